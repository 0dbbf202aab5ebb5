package com.brindleway.game;

import java.io.File;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import org.libsdl.app.SDLActivity;

// A stand-in for the phone's activity: the game's natives, the static methods the game calls
// (each written down), and a player who drives the game through SDL's event queue with
// SDLActivity's own natives, the way a phone's activity would, on the game's thread.
// Usage: BrindlewayActivity STANDIN_LIBRARY GAME_LIBRARY ASSET_ROOT DATA_DIR play|unwritable|damaged
// (the record is read once per process, so each kind of bad storage gets a process of its own).
public class BrindlewayActivity extends SDLActivity {
    private static final List<String> calls = new ArrayList<>();
    private static final int KEYCODE_BACK = 4;
    private static final int ACTION_DOWN = 0, ACTION_UP = 1;

    static native boolean nativeStart(String assetRoot, String writableDir, boolean headless);
    static native int nativeStep(int frames);
    static native String nativeScreen();
    static native float[] nativeWidgetPoint(String name);
    static native void nativeAutoplay(boolean on);

    private static synchronized void call(String line) { calls.add(line); }
    private static synchronized int count(String prefix) {
        int n = 0;
        for (String c : calls) if (c.startsWith(prefix)) ++n;
        return n;
    }

    public static void umLogin(String user, String level, String channel, int coins) {
        call("umLogin|" + user + "|" + level + "|" + channel + "|" + coins);
    }
    public static void umStartLevel(String stage) { call("umStartLevel|" + stage); }
    public static void umFinishLevel(String stage) { call("umFinishLevel|" + stage); }
    public static void umFailLevel(String stage) { call("umFailLevel|" + stage); }
    public static void umBuy(String item, int count, double price) { call("umBuy|" + item); }
    public static void umUse(String item, int count, double price) { call("umUse|" + item); }
    public static void umEnd() { call("umEnd"); }
    public static void umApplicationDidEnterBackground() { call("umBackground"); }
    public static void umApplicationWillEnterForeground() { call("umForeground"); }
    public static void updateScroe(String level) { call("updateScroe|" + level); }
    public static void openSNS() { call("openSNS"); }
    public static void showQuitMsg(String text) { call("showQuitMsg|" + text); }

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.out.println("phone host: FAILED: " + what + " (screen " + nativeScreen()
                               + "); calls: " + calls);
            System.exit(1);
        }
        System.out.println("phone host: ok: " + what);
    }

    // Steps until `done` holds; false after `frames` steps without it.
    private interface Condition { boolean holds(); }
    private static boolean stepUntil(Condition done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done.holds()) return true;
            if (nativeStep(1) < 0) return false;
        }
        return done.holds();
    }

    // A finger down and up on the widget, read by the game's loop.
    private static void touch(String widget) {
        check(stepUntil(() -> nativeWidgetPoint(widget) != null, 600), widget + " appears");
        float[] at = nativeWidgetPoint(widget);
        SDLActivity.onNativeTouch(1, 0, ACTION_DOWN, at[0], at[1], 1f);
        nativeStep(1);
        SDLActivity.onNativeTouch(1, 0, ACTION_UP, at[0], at[1], 1f);
        nativeStep(1);
    }

    private static void back() {
        SDLActivity.onNativeKeyDown(KEYCODE_BACK);
        SDLActivity.onNativeKeyUp(KEYCODE_BACK);
    }

    private static int otherThreadStep;
    private static String otherThreadScreen;

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        final String library = args[1], assets = args[2];
        final File data = new File(args[3]);
        final File record = new File(data, "aroleblob.ini");
        System.load(library);
        if (!args[4].equals("play")) {
            badInput(args[4], assets, data);
        } else {
            play(library, assets, data, record);
        }
        System.out.println("phone host: all checks passed");
    }

    private static void play(String library, String assets, File data, File record)
        throws Exception {
        // A fresh profile: the game logs in with its level, channel and coins.
        check(nativeStart(assets, data.getPath(), true), "the game starts");
        check(nativeStart(assets, data.getPath(), true), "a second start keeps the one game");
        check(calls.contains("umLogin||1|desktop|0"), "umLogin gets \"\", the level, the channel, the coins");
        check(record.isFile(), "the fresh record is saved");
        check(stepUntil(() -> nativeWidgetPoint("Panel_4122") != null, 600), "today's award shows");
        back();
        back();
        nativeStep(5);
        check(count("showQuitMsg") == 0, "the award screen takes no back key");

        Thread other = new Thread(() -> {
            otherThreadStep = nativeStep(1);
            otherThreadScreen = nativeScreen();
        });
        other.start();
        other.join();
        check(otherThreadStep == -1 && otherThreadScreen.isEmpty(), "another thread is refused");

        // The award by touch, the hub, the chart, the training cove's card, the run.
        touch("Panel_4122");
        touch("Panel_805");
        touch("Panel_65");
        touch("ImageView_2540");
        touch("Panel_442");
        check(stepUntil(() -> nativeScreen().equals("GameCtrl"), 300), "the training run starts");
        nativeAutoplay(true);
        check(stepUntil(() -> nativeWidgetPoint("Panel_3512") != null, 20000), "the pilot wins training");
        nativeAutoplay(false);
        check(count("umFinishLevel|0") == 1, "the win is reported");
        // The result's level-up button leads home, where a guide shows the first level-up.
        touch("Panel_3512");
        check(stepUntil(() -> nativeScreen().equals("MainUI"), 300), "home on the hub");
        for (String widget : new String[] {"Panel_57", "Panel_1219", "Panel_1219", "Panel_1231"})
            touch(widget);
        nativeStep(60);

        // To the background and back: the game stands still and its record is saved.
        Files.delete(record.toPath());
        SDLActivity.nativeFocusChanged(false);
        SDLActivity.nativePause();
        final int before = nativeStep(1);
        check(nativeStep(60) == before, "no steps in the background");
        check(record.isFile(), "the record is saved on entering the background");
        check(count("umBackground") == 1, "the background is reported once");
        SDLActivity.nativeLowMemory();
        SDLActivity.nativeResume();
        SDLActivity.nativeFocusChanged(true);
        check(nativeStep(10) > before, "the game runs again in the foreground");
        check(count("umForeground") == 1, "the return is reported once");

        // Back on the hub: the first asks, the second ends the game.
        back();
        check(nativeStep(5) > 0 && count("showQuitMsg|") == 1, "the first Back shows the quit message");
        back();
        int last = 0;
        for (int i = 0; i < 30 && last >= 0; ++i) last = nativeStep(1);
        check(last == -1, "the second Back ends the game");
        check(record.isFile(), "the record is kept");

        // A second launch in the same process, as SDL's activity makes it: SDL_main on a thread
        // of its own, in real time, reading the assets by name from the working directory.
        final int[] status = {-2};
        Thread sdl = new Thread(() -> status[0] = SDLActivity.nativeRunMain(
            library, "SDL_main", new String[] {"", data.getPath(), "headless"}), "SDLThread");
        sdl.start();
        for (int i = 0; i < 600 && sdl.isAlive(); ++i) {
            back();  // asks once the hub is up, and quits on the next
            sdl.join(200);
        }
        check(!sdl.isAlive() && status[0] == 0, "SDL_main plays a second game to its end");
        // A machine that stalls between two presses may be asked more than once.
        check(count("showQuitMsg|") >= 2, "the second game asked before quitting");
        check(count("umLogin||") == 2, "the second game logged in");
    }

    // Bad input: the game says why and never crashes. Storage it cannot write and a damaged
    // record each leave a fresh record in memory.
    private static void badInput(String part, String assets, File data) throws Exception {
        File storage = data;
        if (part.equals("unwritable")) {
            check(!nativeStart(new File(data, "nowhere").getPath(), data.getPath(), true),
                  "a missing asset folder does not start");
            File blocked = new File(data, "blocked");
            Files.write(blocked.toPath(), new byte[] {1});
            storage = new File(blocked, "sub");
        } else {
            Files.write(new File(data, "aroleblob.ini").toPath(), new byte[100]);
        }
        check(nativeStart(assets, storage.getPath(), true), "starts with " + part + " storage");
        check(stepUntil(() -> nativeWidgetPoint("Panel_4122") != null, 600),
              "a fresh record in memory: today's award shows");
        SDLActivity.nativeSendQuit();
        check(nativeStep(5) == -1, "the activity's end ends the game");
        if (part.equals("damaged"))
            check(new File(data, "aroleblob.ini.bad1").isFile(), "the damaged record is kept aside");
    }
}
