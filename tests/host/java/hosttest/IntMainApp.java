package hosttest;

// A static main that returns a value.
public class IntMainApp {
    public static int main(String[] args) {
        return 0;
    }
}
