package com.example.greeter;

import javax.swing.JOptionPane;

/**
 * The sample product of tavo-pack: one main class for both executables.
 * Started from a console (Greeter.com, or with arguments) it prints its
 * greeting and exits with 0; started by a double click (Greeter.exe) it shows
 * the greeting in a window.
 */
public final class Greeter {
    private Greeter() {}

    static String greeting(String[] args) {
        String name = args.length > 0 ? String.join(" ", args) : System.getProperty("user.name", "world");
        return "Hello, " + name + "!";
    }

    public static void main(String[] args) {
        String text = greeting(args);
        if (System.console() != null || args.length > 0) {
            System.out.println(text);
        } else {
            JOptionPane.showMessageDialog(null, text, "Tavo Greeter", JOptionPane.INFORMATION_MESSAGE);
        }
    }
}
