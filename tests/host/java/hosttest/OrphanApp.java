package hosttest;

// Its superclass is not on the class path: it does not load.
public class OrphanApp extends Unlinked {
    public static void main(String[] args) {}
}
