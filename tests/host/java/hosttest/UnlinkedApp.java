package hosttest;

// Loads and has a usable main, but another method's signature names a class
// that is not on the class path.
public class UnlinkedApp {
    public static void main(String[] args) {}

    public static void use(Unlinked unlinked) {}
}
