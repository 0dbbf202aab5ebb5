package bridgetest;

// An activity class without "openSNS" and "showQuitMsg", whose "umEnd" throws.
public class NoShareActivity {
    public static void updateScroe(String score) { Recorder.record("updateScroe", score); }
    public static void umEnd() {
        Recorder.record("umEnd");
        throw new IllegalStateException("analytics are down");
    }
}
