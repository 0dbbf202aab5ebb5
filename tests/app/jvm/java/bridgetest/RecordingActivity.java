package bridgetest;

// An activity class offering every method the game calls.
public class RecordingActivity {
    public static void umLogin(String user, String level, String channel, int coins) {
        Recorder.record("umLogin", user, level, channel, coins);
    }
    public static void umStartLevel(String stage) { Recorder.record("umStartLevel", stage); }
    public static void umFinishLevel(String stage) { Recorder.record("umFinishLevel", stage); }
    public static void umFailLevel(String stage) { Recorder.record("umFailLevel", stage); }
    public static void umBuy(String item, int count, double price) {
        Recorder.record("umBuy", item, count, price);
    }
    public static void umUse(String item, int count, double price) {
        Recorder.record("umUse", item, count, price);
    }
    public static void umEnd() { Recorder.record("umEnd"); }
    public static void umApplicationDidEnterBackground() {
        Recorder.record("umApplicationDidEnterBackground");
    }
    public static void umApplicationWillEnterForeground() {
        Recorder.record("umApplicationWillEnterForeground");
    }
    public static void updateScroe(String score) { Recorder.record("updateScroe", score); }
    public static void openSNS() { Recorder.record("openSNS"); }
    public static void showQuitMsg(String text) { Recorder.record("showQuitMsg", text); }
}
