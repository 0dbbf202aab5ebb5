// libbrindleway.so, the phone's game. SDL's activity runs SDL_main on its own thread; it plays
// the game through the hosts' shared frame loop until the game ends (the second Back on the
// hub) and returns, and a later launch in the same process (Android keeps it after finish())
// starts the game afresh. The natives kept for tests drive the same loop, one iteration per
// frame, from the thread that started them; a call from any other thread is refused.

#include <jni.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#ifdef __ANDROID__
#include <android/log.h>
#endif

#include "app/GameApplication.h"
#include "audio/Audio.h"
#include "audio/SdlAudio.h"
#include "base/AssetFolders.h"
#include "bridge/JavaHost.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "core/Scene.h"
#include "host/Autoplay.h"
#include "host/FrameLoop.h"
#include "host/GamePicture.h"
#include "host/JniJavaHost.h"
#include "host/ScreenName.h"
#include "host/SdlInput.h"
#include "host/Teardown.h"
#include "host/WidgetPress.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "render/SdlRenderer.h"

namespace {

constexpr const char* kActivityClass = "com/brindleway/game/BrindlewayActivity";

JavaVM* cachedVm = nullptr;

// The phone's additions to the loop: the pilot, when a test turns it on, and a picture for
// every step a test runs on a real surface.
class PhoneHooks : public host::FrameHooks {
  public:
    bool beforeStep() override {
        if (autoplay) autoplay->beforeFrame(press, [](eng::KeyCode) {});
        return true;
    }
    bool mustDraw() override { return drawEveryStep; }

    std::unique_ptr<host::Autoplay> autoplay;
    bool drawEveryStep = false;

  private:
    static void press(eng::KeyCode key) {
        auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
        dispatcher.dispatchKeyPressed(key);
        dispatcher.dispatchKeyReleased(key);
    }
};

struct PhoneGame {
    std::unique_ptr<eng::SdlRenderer> renderer;
    std::unique_ptr<GameApplication> app;
    host::SdlInput input;
    PhoneHooks hooks;
    std::unique_ptr<host::FrameLoop> loop;
    bool sdlStarted = false;
};

struct Launch {
    std::string assetRoot;    // empty: the assets in the app's package
    std::string writableDir;  // empty: the app's internal storage
    bool headless = false;    // an offscreen picture (tests) instead of SDL's window
};

// The one game of the process and the thread it runs on; natives from any other thread are
// refused without touching it.
std::mutex gameMutex;
std::unique_ptr<PhoneGame> game;
std::thread::id gameThread;

#ifdef __ANDROID__
void logToLogcat(eng::LogLevel level, const std::string& tag, const std::string& message) {
    int priority = ANDROID_LOG_DEBUG;
    if (level == eng::LogLevel::Info) priority = ANDROID_LOG_INFO;
    if (level == eng::LogLevel::Warning) priority = ANDROID_LOG_WARN;
    if (level == eng::LogLevel::Error) priority = ANDROID_LOG_ERROR;
    __android_log_write(priority, tag.c_str(), message.c_str());
}
#endif

std::string javaText(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string out = chars;
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

// An asset folder with the game's resources in it (or the package's).
bool assetsThere(const std::string& root) {
    if (root.empty()) return eng::FileUtils::getInstance().isFileExist("config/game.ini");
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::path(root) / "Resources", ec);
}

// Everything the game made, in the order the engine needs: the scene first, the renderer's
// textures before the renderer, SDL last.
void stop(PhoneGame& g) {
    eng::Director::getInstance().reset();
    g.hooks.autoplay.reset();
    g.loop.reset();
    g.app.reset();
    BRIDGE::setJavaHost(nullptr);
    host::releasePictureAndSound(g.renderer);
    if (g.sdlStarted) SDL_Quit();
}

// Starts the game on this thread, or logs why it cannot and gives nothing. `activity` is the
// class whose static methods the bridge calls.
std::unique_ptr<PhoneGame> start(JNIEnv* env, jclass activity, const Launch& launch,
                                 host::FrameLoop::Pace pace) {
    auto g = std::make_unique<PhoneGame>();
    auto& files = eng::FileUtils::getInstance();
    files.setAssetRoot(launch.assetRoot);
    files.setPackagedAssets(launch.assetRoot.empty());
    files.setSearchPaths(BASE::assetSearchPaths());
    if (!assetsThere(launch.assetRoot)) {
        eng::logError("main", "no game assets in '" + launch.assetRoot + "'");
        return nullptr;
    }
    std::string writable = launch.writableDir;
#ifdef __ANDROID__
    if (writable.empty()) {
        if (const char* internal = SDL_AndroidGetInternalStoragePath()) writable = internal;
    }
#endif
    if (!writable.empty()) files.setWritablePath(writable);
    // The back key is the game's (its first press asks, the second quits), not the activity's.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (launch.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    const Uint32 subsystems =
        SDL_INIT_VIDEO | SDL_INIT_EVENTS | (launch.headless ? 0u : SDL_INIT_GAMECONTROLLER);
    if (SDL_Init(subsystems) != 0) {
        eng::logError("main", std::string("SDL could not start: ") + SDL_GetError());
        return nullptr;
    }
    g->sdlStarted = true;
    g->renderer = host::createGamePicture(launch.headless, false);
    if (!g->renderer) {
        stop(*g);
        return nullptr;
    }
    if (auto audio = eng::SdlAudio::open()) eng::Audio::setInstance(std::move(audio));
    eng::Director::getInstance().setRenderer(g->renderer.get());
    BRIDGE::setJavaHost(std::make_unique<JniJavaHost>(cachedVm, env, activity));
    eng::logDebug("main", "creating the application");
    g->app = std::make_unique<GameApplication>();
    if (!g->app->applicationDidFinishLaunching()) {
        eng::logError("main", "the game did not start");
        stop(*g);
        return nullptr;
    }
    g->hooks.drawEveryStep = !launch.headless && pace == host::FrameLoop::Pace::EveryCall;
    g->loop = std::make_unique<host::FrameLoop>(*g->app, *g->renderer, g->input, g->hooks, pace);
    g->loop->setLoadsFinishBeforeEachStep(pace == host::FrameLoop::Pace::EveryCall);
    return g;
}

// The running game when this thread owns it; otherwise null, with a log line.
PhoneGame* ownGame(const char* call) {
    std::lock_guard lock(gameMutex);
    if (game && std::this_thread::get_id() == gameThread) return game.get();
    eng::logWarning(
        "main", std::string(call) + " refused: the game is not running or runs on another thread");
    return nullptr;
}

// Ends the game this thread owns, so that a later start makes a new one.
void endGame() {
    std::lock_guard lock(gameMutex);
    if (!game) return;
    stop(*game);
    game.reset();
    gameThread = {};
}

bool claimAndStart(JNIEnv* env, jclass activity, const Launch& launch, host::FrameLoop::Pace pace) {
    std::lock_guard lock(gameMutex);
    if (game) {
        if (std::this_thread::get_id() != gameThread) {
            eng::logWarning("main", "start refused: the game runs on another thread");
            return false;
        }
        return !game->loop->ended();
    }
    if (!cachedVm && env->GetJavaVM(&cachedVm) != JNI_OK) return false;
    game = start(env, activity, launch, pace);
    if (game) gameThread = std::this_thread::get_id();
    return game != nullptr;
}

JNIEnv* threadEnv() {
    void* env = nullptr;
    if (!cachedVm || cachedVm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    if (!cachedVm) cachedVm = vm;
#ifdef __ANDROID__
    eng::setLogSink(logToLogcat);
#endif
    return JNI_VERSION_1_6;
}

// SDL's activity calls this on its own thread with the activity's arguments: none on a phone
// (the package's assets, the app's internal storage); a test gives ASSET_ROOT WRITABLE_DIR
// and "headless". Returns when the game has ended: 0, or 1 when it could not start.
JNIEXPORT int SDL_main(int argc, char* argv[]) {
    JNIEnv* env = threadEnv();
    if (!env) {
        eng::logError("main", "SDL_main runs on a thread the Java VM does not know");
        return 1;
    }
    Launch launch;
    if (argc > 1) launch.assetRoot = argv[1];
    if (argc > 2) launch.writableDir = argv[2];
    launch.headless = argc > 3 && std::string(argv[3]) == "headless";
    jclass activity = env->FindClass(kActivityClass);
    if (!activity) {
        env->ExceptionClear();
        eng::logError("main", std::string("no class ") + kActivityClass);
        return 1;
    }
    const bool started = claimAndStart(env, activity, launch, host::FrameLoop::Pace::Clock);
    env->DeleteLocalRef(activity);
    if (!started) return 1;
    if (PhoneGame* g = ownGame("SDL_main")) g->loop->run();
    endGame();
    return 0;
}

// The test start: the game on this thread, stepped by nativeStep. Later calls on the same
// thread report whether it runs. `headless` draws offscreen; an empty `assetRoot` reads the
// package's assets (on the desktop: relative to the working directory).
JNIEXPORT jboolean JNICALL Java_com_brindleway_game_BrindlewayActivity_nativeStart(
    JNIEnv* env, jclass activity, jstring assetRoot, jstring writableDir, jboolean headless) {
    const Launch launch{javaText(env, assetRoot), javaText(env, writableDir), headless == JNI_TRUE};
    return claimAndStart(env, activity, launch, host::FrameLoop::Pace::EveryCall) ? JNI_TRUE
                                                                                  : JNI_FALSE;
}

// Runs `frames` iterations of the loop (SDL's events, then one step of 1/60 s unless the app
// is in the background); returns the steps run so far, or -1 once the game has ended, when it
// is also torn down so that nativeStart can begin again.
JNIEXPORT jint JNICALL Java_com_brindleway_game_BrindlewayActivity_nativeStep(JNIEnv*, jclass,
                                                                              jint frames) {
    PhoneGame* g = ownGame("nativeStep");
    if (!g) return -1;
    for (jint i = 0; i < frames && g->loop->iterate(); ++i) {
    }
    if (g->loop->ended()) {
        endGame();
        return -1;
    }
    return static_cast<jint>(g->loop->frame());
}

// The running screen's name ("MainUI", "GameCtrl", ...), for tests.
JNIEXPORT jstring JNICALL Java_com_brindleway_game_BrindlewayActivity_nativeScreen(JNIEnv* env,
                                                                                   jclass) {
    PhoneGame* g = ownGame("nativeScreen");
    const std::string name =
        g ? host::screenName(eng::Director::getInstance().getRunningScene()) : "";
    return env->NewStringUTF(name.c_str());
}

// Where the pressable widget `name` of the running screen is, as SDL gives a finger: {x, y}
// from 0 to 1 across the picture, y down; null when the screen has none.
JNIEXPORT jfloatArray JNICALL
Java_com_brindleway_game_BrindlewayActivity_nativeWidgetPoint(JNIEnv* env, jclass, jstring name) {
    PhoneGame* g = ownGame("nativeWidgetPoint");
    if (!g) return nullptr;
    std::string error;
    auto at = host::pressPoint(eng::Director::getInstance().getRunningScene(), javaText(env, name),
                               error);
    if (!at) return nullptr;
    // Through the letterbox, as a finger there would land on it.
    const eng::SdlRenderer& picture = *g->renderer;
    const eng::Size size = picture.getOutputSize();
    const eng::Vec2 corner = picture.getViewportOrigin();
    const float designHeight = eng::Director::getInstance().getWinSize().height;
    const jfloat xy[2] = {(corner.x + at->x * picture.getScale()) / size.width,
                          (corner.y + (designHeight - at->y) * picture.getScale()) / size.height};
    jfloatArray out = env->NewFloatArray(2);
    if (out) env->SetFloatArrayRegion(out, 0, 2, xy);
    return out;
}

// The pilot plays the fights from now on (true) or no longer (false), for tests.
JNIEXPORT void JNICALL Java_com_brindleway_game_BrindlewayActivity_nativeAutoplay(JNIEnv*, jclass,
                                                                                  jboolean on) {
    if (PhoneGame* g = ownGame("nativeAutoplay"))
        g->hooks.autoplay = on == JNI_TRUE ? std::make_unique<host::Autoplay>() : nullptr;
}
}
