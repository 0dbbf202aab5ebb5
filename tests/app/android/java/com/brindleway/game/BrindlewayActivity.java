package com.brindleway.game;

import java.io.File;

// A stand-in for the phone's activity class: the same native entry points and the static
// methods the game calls, driven from main() the way the activity drives its game thread.
// Usage: BrindlewayActivity LIBRARY ASSET_ROOT DATA_DIR
public class BrindlewayActivity {
    private static final StringBuilder calls = new StringBuilder();

    static native boolean nativeStart(String assetRoot, String writableDir, boolean headless);
    static native int nativeStep(int frames);
    static native void nativeBackPressed();
    static native void nativePause();
    static native void nativeResume();

    public static void umLogin(String user, String level, String channel, int coins) {
        calls.append("umLogin\n");
    }
    public static void umStartLevel(String stage) { calls.append("umStartLevel|" + stage + "\n"); }
    public static void showQuitMsg(String text) { calls.append("showQuitMsg|" + text + "\n"); }

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.out.println("native start: FAILED: " + what + "; calls: " + calls);
            System.exit(1);
        }
    }

    public static void main(String[] args) {
        System.load(args[0]);
        check(nativeStart(args[1], args[2], true), "the application runs after the native start");
        check(nativeStart(args[1], args[2], true), "a second start keeps the one application");
        check(nativeStep(300) >= 300, "frames run");
        nativePause();
        nativeResume();
        check(calls.length() == 0, "with pay_sdk 0 no analytics reach Java");
        // A fresh profile opens on today's award, which takes no keys: the back key neither
        // asks nor quits there.
        nativeBackPressed();
        nativeBackPressed();
        check(calls.length() == 0, "the daily award screen ignores the back key");
        check(nativeStep(1) >= 1, "the game runs on after back presses on the daily award");
        check(new File(args[2], "aroleblob.ini").isFile(), "the record is saved");
        System.out.println("native start: all checks passed");
    }
}
