package bridgetest;

// An activity class without "umEnd", and with "umStartLevel" taking the wrong arguments.
public class NoEndActivity {
    public static void umStartLevel(int stage) { Recorder.record("umStartLevel", stage); }
    public static void umFinishLevel(String stage) { Recorder.record("umFinishLevel", stage); }
    public static void showQuitMsg(String text) { Recorder.record("showQuitMsg", text); }
}
