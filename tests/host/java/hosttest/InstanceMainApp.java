package hosttest;

// A main method that is not static.
public class InstanceMainApp {
    public void main(String[] args) {}
}
