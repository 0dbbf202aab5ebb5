/*
 * Runs the game inside a browser page. start() builds the host's parts in the order they depend on
 * each other, from clock and storage to picture, input and application, and hands this object to
 * loop_ as its FrameHooks. iterate() then runs the loop once per shown frame, while the hooks set
 * the clock, drive the pilot and bound the run. A file write only raises wroteFile_, which
 * iterate() turns into a store of the browser's file system. report() sums up the run as JSON.
 */
#include "web/WebHost.h"

#include <emscripten.h>
#include <emscripten/heap.h>

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>

#include "anim/ArmatureDataManager.h"
#include "app/GameApplication.h"
#include "audio/Audio.h"
#include "audio/SdlAudio.h"
#include "base/Random.h"
#include "base/Time.h"
#include "bridge/JavaHost.h"
#include "bridge/StandInJavaHost.h"
#include "config/PkBlobFile.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "core/Scene.h"
#include "host/Autoplay.h"
#include "host/BindingsEditor.h"
#include "host/GamePicture.h"
#include "host/ScreenName.h"
#include "host/SdlInput.h"
#include "menus/ControlBindings.h"
#include "platform/AtomicFile.h"
#include "platform/FileUtils.h"
#include "platform/RunReport.h"
#include "render/SdlRenderer.h"
#include "render/TextureCache.h"
#include "web/WebPage.h"

namespace web {

namespace {

// Where the data file's folders and the browser's storage appear in the game's file system.
constexpr const char* kAssetRoot = "/assets";
constexpr const char* kWritableDir = "/save/";

int32_t clampedTime(int64_t seconds) {
    // A time before 1970 becomes 0, and one past the 32-bit range stays at 2147483647 instead of
    // wrapping.
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, 0, INT32_MAX));
}

}  // namespace

WebHost::WebHost(WebOptions options) : options_(std::move(options)) {}

WebHost::~WebHost() {
    // The hook captures this object, so it is removed before any member goes.
    eng::AtomicFile::setWrittenHook(nullptr);
    // The loop was built on the application, renderer, input and this object, so it goes before
    // them.
    loop_.reset();
    autoplay_.reset();
    app_.reset();
    BRIDGE::setJavaHost(nullptr);
    eng::Director::getInstance().setRenderer(nullptr);
    eng::Audio::setInstance(nullptr);
    renderer_.reset();
    // The bindings pointer is raw, so it is cleared before the editor dies. The editor was built
    // on input_, so it goes first of those two.
    setControlBindings(nullptr);
    bindingsEditor_.reset();
    input_.reset();
    // The time source reads now_ through this object. It stays until the application is gone, so
    // code that runs during the teardown can still ask the time.
    BASE::setTimeSource(nullptr);
    // Comes last, since dropping input_ closes its controllers through SDL.
    SDL_Quit();
}

bool WebHost::start() {
    const int64_t startTime = options_.startTime.value_or(std::time(nullptr));
    // Without a seed the start time is used, so a given start time alone also fixes the seed.
    BASE::seedRandom(options_.seed.value_or(static_cast<uint32_t>(startTime)));
    now_ = clampedTime(startTime);
    // The game reads now_ and not the system clock; beforeStep() moves it on, so the time holds
    // still within a step.
    BASE::setTimeSource([this] { return now_; });

    auto& files = eng::FileUtils::getInstance();
    files.setAssetRoot(kAssetRoot);
    files.setWritablePath(kWritableDir);
    eng::AtomicFile::setWrittenHook([this](const std::string&) { wroteFile_ = true; });

    // Each failure from here on returns with loop_ still empty, so iterate() gives false and
    // report() says finished.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        showNotice(std::string("The game could not start: ") + SDL_GetError());
        return false;
    }
    // The canvas is the window; the page sizes it and SDL follows, at the pixel ratio.
    renderer_ = host::createGamePicture(false, true);
    if (!renderer_) {
        showNotice("This browser could not draw the game (WebGL is off or unavailable).");
        return false;
    }
    // The browser lets sound start with the player's first tap or key.
    if (auto audio = eng::SdlAudio::open()) eng::Audio::setInstance(std::move(audio));
    eng::Director::getInstance().setRenderer(renderer_.get());

    // The keys and pad buttons, in settings.ini beside the record as on the desktop.
    const std::string settingsFile = std::string(kWritableDir) + "settings.ini";
    host::LoadedSettings loaded = host::loadSettings(settingsFile);
    settings_ = loaded.settings;
    input_ = std::make_unique<host::SdlInput>(settings_.bindings);
    bindingsEditor_ = std::make_unique<host::BindingsEditor>(
        settings_, *input_, loaded.savable ? settingsFile : std::string());
    setControlBindings(bindingsEditor_.get());
    BRIDGE::setJavaHost(std::make_unique<StandInJavaHost>());
    if (options_.autoplay) autoplay_ = std::make_unique<host::Autoplay>();
    auto app = std::make_unique<GameApplication>();
    if (options_.stage >= 0) app->setStartStage(options_.stage);
    app_ = std::move(app);
    if (!app_->applicationDidFinishLaunching()) {
        showNotice("The game could not start: its files are damaged. Reload the page.");
        return false;
    }
    noticeRecord();
    host::FrameHooks& hooks = *this;
    loop_ = std::make_unique<host::FrameLoop>(*app_, *renderer_, *input_, hooks,
                                              host::FrameLoop::Pace::Clock);
    return true;
}

void WebHost::noticeRecord() const {
    switch (CONFIG::lastPkBlobFound()) {
        case CONFIG::PK_BLOB_FOUND::Valid:
            return;
        case CONFIG::PK_BLOB_FOUND::Missing:
            showNotice("No saved game was found in this browser, so a new one begins.");
            return;
        case CONFIG::PK_BLOB_FOUND::Damaged:
            showNotice(
                "The saved game in this browser was damaged or not this game's, so a new one "
                "begins. The old bytes are kept in the browser's storage as " +
                CONFIG::pkBlobPath() + ".bad1.");
            return;
        case CONFIG::PK_BLOB_FOUND::Unusable:
            showNotice(
                "The saved game in this browser could not be read. It is left as it is, and "
                "this session's progress will not be saved.");
            return;
    }
}

bool WebHost::iterate() {
    if (!loop_) return false;
    Shown& shown = shown_[shownCount_++ % kFrameTimes];
    shown.began = emscripten_get_now();
    shown.steps = loop_->frame();
    const bool going = loop_->iterate();
    shown.took = emscripten_get_now() - shown.began;
    // Stored before the next screen: the frame that wrote a file starts its store now.
    if (wroteFile_) {
        // Cleared before the store, so a write that lands afterwards raises it again. However many
        // files a frame writes, one store follows.
        wroteFile_ = false;
        flushStorage();
    }
    // The closing flush and message come once even if iterate() is called again. A run that stops
    // while the director has not ended, as at its frame limit, gets the flush but no message.
    if (!going && !endTold_) {
        endTold_ = true;
        flushStorage();
        if (eng::Director::getInstance().isEnded())
            gameEnded("You left the game; your progress is saved. Reload the page to play again.");
    }
    return going;
}

bool WebHost::captureInput(const SDL_Event& event) {
    return bindingsEditor_->capture(event);
}

bool WebHost::beforeStep() {
    const long frame = loop_->frame();
    // A reproducible run counts time in steps, 60 to the second: at step 150 the clock is 2
    // seconds past the start. startTime must be set whenever reproducible() is true.
    now_ = options_.reproducible() ? clampedTime(*options_.startTime + frame / 60)
                                   : clampedTime(std::time(nullptr));
    if (autoplay_ && autoplay_->finished()) {
        // The player takes over from the result screen; the page's tests read this line.
        std::printf("brindleway: the pilot's fight ended at frame %ld\n", frame);
        autoplay_.reset();
        pilotDone_ = true;
    }
    if (autoplay_) {
        // Press and release go out together in the first callback, so the second has nothing to
        // do.
        autoplay_->beforeFrame(
            [](eng::KeyCode key) {
                auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
                dispatcher.dispatchKeyPressed(key);
                dispatcher.dispatchKeyReleased(key);
            },
            [](eng::KeyCode) {});
    }
    // As the desktop's headless runs: pictures loading in the background are in before the
    // frame, so the frame is the one the desktop shows (and the pilot sees what it plans on).
    if (options_.reproducible() || options_.autoplay) {
        eng::ArmatureDataManager::getInstance().waitForAsync();
        eng::TextureCache::getInstance().waitForAsync();
    }
    return true;
}

bool WebHost::mustDraw() {
    // With frames at 600 this is true at count 599, so the last step before finished() turns true
    // is drawn.
    return options_.frames > 0 && loop_->frame() + 1 == options_.frames;
}

void WebHost::afterStep(bool drawn) {
    if (drawn && !firstFrameShown_) {
        firstFrameShown_ = true;
        firstFrameShown();
    }
}

bool WebHost::finished() const {
    return options_.frames > 0 && loop_ && loop_->frame() >= options_.frames;
}

nlohmann::json WebHost::report() const {
    nlohmann::json report;
    report["frames"] = loop_ ? loop_->frame() : 0;
    report["clock"] = now_;
    report["scene"] = host::screenName(eng::Director::getInstance().getRunningScene());
    eng::RunReport::fill(report);
    const size_t seen = std::min(shownCount_, kFrameTimes);
    double sum = 0, most = 0;
    for (size_t i = 0; i < seen; ++i) {
        sum += shown_[i].took;
        most = std::max(most, shown_[i].took);
    }
    report["frameMsMean"] = seen ? sum / double(seen) : 0.0;
    report["frameMsMax"] = most;
    if (seen > 1) {
        // Until the ring is full, seen equals shownCount_ and the index is 0; after that it is the
        // slot to be overwritten next. If the ring held 4, after 6 frames the oldest would be in
        // slot 2 and the newest in slot 1.
        const Shown& oldest = shown_[shownCount_ % seen];
        const Shown& newest = shown_[(shownCount_ - 1) % kFrameTimes];
        const double seconds = (newest.began - oldest.began) / 1000.0;
        if (seconds > 0) {
            // A number of starts encloses one gap fewer: 61 starts spread over one second make 60
            // a second.
            report["shownPerSecond"] = double(seen - 1) / seconds;
            report["stepsPerSecond"] = double(newest.steps - oldest.steps) / seconds;
        }
    }
    report["heapBytes"] = emscripten_get_heap_size();
    report["finished"] = loop_ ? loop_->ended() : true;
    report["pilotDone"] = pilotDone_;
    report["storage"] = CONFIG::pkBlobSavingBlocked() ? "blocked" : "saving";
    return report;
}

}  // namespace web
