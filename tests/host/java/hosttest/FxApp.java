package hosttest;

// A JavaFX application with a usable main.
public class FxApp extends javafx.application.Application {
    public static void main(String[] args) {}
}
