package javafx.application;

// Stands in for JavaFX's Application on the class path: the class loads, but
// the runtime has no JavaFX modules, as with JavaFX's jars put on the class
// path of a runtime without them.
public abstract class Application {}
