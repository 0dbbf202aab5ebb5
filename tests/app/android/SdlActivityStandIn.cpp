// The natives of SDL's Java activity (org.libsdl.app.SDLActivity) as SDL's Android backend has
// them, for a desktop JVM: each puts on SDL's event queue what the backend would (a finger on
// the glass, the back key, the app leaving and coming back, low memory, the activity's end),
// and nativeRunMain runs a library's SDL_main on the calling thread, as SDLActivity's own
// thread does. Built for the phone-host test only; on a phone libSDL2.so has the real ones.

#include <dlfcn.h>
#include <jni.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace {

// android.view.MotionEvent's actions and android.view.KeyEvent's back key.
constexpr jint kActionDown = 0, kActionUp = 1, kActionMove = 2, kActionPointerDown = 5,
               kActionPointerUp = 6;
constexpr jint kKeycodeBack = 4;

void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

void pushWindow(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

void pushKey(jint keycode, bool down) {
    if (keycode != kKeycodeBack) return;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_libsdl_app_SDLActivity_onNativeTouch(JNIEnv*, jclass, jint device,
                                                                     jint finger, jint action,
                                                                     jfloat x, jfloat y, jfloat p) {
    SDL_Event e{};
    if (action == kActionDown || action == kActionPointerDown)
        e.type = SDL_FINGERDOWN;
    else if (action == kActionUp || action == kActionPointerUp)
        e.type = SDL_FINGERUP;
    else if (action == kActionMove)
        e.type = SDL_FINGERMOTION;
    else
        return;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = p;
    SDL_PushEvent(&e);
}

JNIEXPORT void JNICALL Java_org_libsdl_app_SDLActivity_onNativeKeyDown(JNIEnv*, jclass,
                                                                       jint keycode) {
    pushKey(keycode, true);
}

JNIEXPORT void JNICALL Java_org_libsdl_app_SDLActivity_onNativeKeyUp(JNIEnv*, jclass,
                                                                     jint keycode) {
    pushKey(keycode, false);
}

JNIEXPORT void JNICALL Java_org_libsdl_app_SDLActivity_nativeFocusChanged(JNIEnv*, jclass,
                                                                          jboolean focus) {
    pushWindow(focus ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

// What the backend's event pump sends once the pause or resume semaphore is signalled.
JNIEXPORT void JNICALL Java_org_libsdl_app_SDLActivity_nativePause(JNIEnv*, jclass) {
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
}

JNIEXPORT void JNICALL Java_org_libsdl_app_SDLActivity_nativeResume(JNIEnv*, jclass) {
    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
}

JNIEXPORT void JNICALL Java_org_libsdl_app_SDLActivity_nativeLowMemory(JNIEnv*, jclass) {
    push(SDL_APP_LOWMEMORY);
}

JNIEXPORT void JNICALL Java_org_libsdl_app_SDLActivity_nativeSendQuit(JNIEnv*, jclass) {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    push(SDL_QUIT);
    push(SDL_APP_TERMINATING);
}

JNIEXPORT jint JNICALL Java_org_libsdl_app_SDLActivity_nativeRunMain(JNIEnv* env, jclass,
                                                                     jstring library,
                                                                     jstring function,
                                                                     jobjectArray arguments) {
    auto text = [env](jstring s) {
        const char* chars = s ? env->GetStringUTFChars(s, nullptr) : nullptr;
        std::string out = chars ? chars : "";
        if (chars) env->ReleaseStringUTFChars(s, chars);
        return out;
    };
    void* lib = dlopen(text(library).c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return -1;
    using Main = int (*)(int, char**);
    auto main = reinterpret_cast<Main>(dlsym(lib, text(function).c_str()));
    int status = -1;
    if (main) {
        std::vector<std::string> args = {"app_process"};
        const jsize count = arguments ? env->GetArrayLength(arguments) : 0;
        for (jsize i = 0; i < count; ++i) {
            auto arg = static_cast<jstring>(env->GetObjectArrayElement(arguments, i));
            args.push_back(text(arg));
            env->DeleteLocalRef(arg);
        }
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        status = main(static_cast<int>(args.size()), argv.data());
    }
    dlclose(lib);
    return status;
}
}
