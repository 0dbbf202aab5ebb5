package org.libsdl.app;

// The natives of SDL's activity that the phone-host test drives, as SDLActivity declares them
// (SDL2 2.26.5); a desktop stand-in library implements them over SDL's event queue.
public class SDLActivity {
    public static native void onNativeTouch(int touchDevId, int pointerFingerId, int action,
                                            float x, float y, float p);
    public static native void onNativeKeyDown(int keycode);
    public static native void onNativeKeyUp(int keycode);
    public static native void nativeFocusChanged(boolean hasFocus);
    public static native void nativePause();
    public static native void nativeResume();
    public static native void nativeLowMemory();
    public static native void nativeSendQuit();
    public static native int nativeRunMain(String library, String function, Object arguments);
}
