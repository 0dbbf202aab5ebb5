package bridgetest;

// Every call the game makes arrives here as one line, the method and its arguments, and is
// printed too (for runs of the game with --java-classpath).
public final class Recorder {
    private static final StringBuilder calls = new StringBuilder();

    static void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method);
        for (Object arg : args) line.append('|').append(arg);
        calls.append(line).append('\n');
        System.out.println("java: " + line);
    }

    // The lines recorded since the last call, and a fresh start.
    public static String takeCalls() {
        String text = calls.toString();
        calls.setLength(0);
        return text;
    }
}
