package hosttest;

// Compiled for the classes that name it, then removed from the class path.
public class Unlinked {}
