// The native side of the Android activity (libbrindleway.so): the VM is kept at load time, the
// activity's native start creates the one GameApplication and launches it, and the activity
// then drives frames, the back key and the lifecycle from its game thread. Every entry point
// after the start must come from that thread.

#include <jni.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <thread>

#include "app/GameApplication.h"
#include "audio/Audio.h"
#include "audio/SdlAudio.h"
#include "bridge/JavaHost.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "host/JniJavaHost.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "render/SdlRenderer.h"

namespace {

constexpr int kDesignWidth = 854;
constexpr int kDesignHeight = 480;

JavaVM* cachedVm = nullptr;

struct NativeGame {
    std::thread::id thread;
    std::unique_ptr<eng::SdlRenderer> renderer;
    std::unique_ptr<GameApplication> app;
    bool launched = false;
};
NativeGame* game = nullptr;  // lives until the process ends, as the activity's game does

std::string javaText(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string out = chars;
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

bool onGameThread() {
    if (game && std::this_thread::get_id() == game->thread) return true;
    eng::logWarning("main", "a native call came before the start or from another thread");
    return false;
}

bool launch(const std::string& assetRoot, const std::string& writableDir, bool headless) {
    auto& files = eng::FileUtils::getInstance();
    files.setAssetRoot(assetRoot);
    if (!writableDir.empty()) files.setWritablePath(writableDir);
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::logError("main", std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    game->renderer =
        headless ? eng::SdlRenderer::createOffscreen(kDesignWidth, kDesignHeight)
                 : eng::SdlRenderer::createWindow("Brindleway", kDesignWidth, kDesignHeight, false);
    if (!game->renderer) return false;
    if (auto audio = eng::SdlAudio::open()) eng::Audio::setInstance(std::move(audio));
    eng::Director::getInstance().setRenderer(game->renderer.get());
    return game->app->applicationDidFinishLaunching();
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    if (!cachedVm) cachedVm = vm;
    return JNI_VERSION_1_6;
}

// Creates and launches the game once; this and later calls report whether it runs. `headless`
// draws offscreen (tests); the phone draws into SDL's window.
JNIEXPORT jboolean JNICALL Java_com_brindleway_game_BrindlewayActivity_nativeStart(
    JNIEnv* env, jclass activity, jstring assetRoot, jstring writableDir, jboolean headless) {
    if (!game) {
        if (!cachedVm && env->GetJavaVM(&cachedVm) != JNI_OK) return JNI_FALSE;
        eng::logDebug("main", "creating the application");
        game = new NativeGame{std::this_thread::get_id(), nullptr,
                              std::make_unique<GameApplication>()};
        BRIDGE::setJavaHost(std::make_unique<JniJavaHost>(cachedVm, env, activity));
        game->launched =
            launch(javaText(env, assetRoot), javaText(env, writableDir), headless == JNI_TRUE);
        if (!game->launched) eng::logError("main", "the game did not start");
    }
    if (!onGameThread()) return JNI_FALSE;
    return game->launched && !eng::Director::getInstance().isEnded() ? JNI_TRUE : JNI_FALSE;
}

// Runs `frames` frames; returns the frames run so far, or -1 once the game has ended.
JNIEXPORT jint JNICALL Java_com_brindleway_game_BrindlewayActivity_nativeStep(JNIEnv*, jclass,
                                                                              jint frames) {
    if (!onGameThread() || !game->launched) return -1;
    eng::Director& director = eng::Director::getInstance();
    for (jint i = 0; i < frames && !director.isEnded(); ++i) director.mainLoop(true);
    return director.isEnded() ? -1 : static_cast<jint>(director.getTotalFrames());
}

// The device's back button, pressed and released.
JNIEXPORT void JNICALL Java_com_brindleway_game_BrindlewayActivity_nativeBackPressed(JNIEnv*,
                                                                                     jclass) {
    if (!onGameThread()) return;
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    dispatcher.dispatchKeyPressed(eng::KeyCode::Back);
    dispatcher.dispatchKeyReleased(eng::KeyCode::Back);
}

JNIEXPORT void JNICALL Java_com_brindleway_game_BrindlewayActivity_nativePause(JNIEnv*, jclass) {
    if (onGameThread()) game->app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_brindleway_game_BrindlewayActivity_nativeResume(JNIEnv*, jclass) {
    if (onGameThread()) game->app->applicationWillEnterForeground();
}
}
