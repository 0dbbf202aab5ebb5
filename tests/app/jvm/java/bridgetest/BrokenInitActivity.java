package bridgetest;

// An activity class whose static initialiser throws.
public class BrokenInitActivity {
    static {
        if (Boolean.parseBoolean("true")) throw new IllegalStateException("the harbour is closed");
    }

    public static void showQuitMsg(String text) {}
}
