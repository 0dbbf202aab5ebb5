/*
 * Runs the game once on the desktop, from the checks before start-up to the exit status. run()
 * loads the script first, because init() takes the seed and the clock from it, then hands control
 * to the shared frame loop. The loop calls back here: beforeStep plays the script's and the
 * pilot's input, mustDraw asks for a picture, and afterStep writes screenshots and checks
 * expectations. Input from the player, the script and the pilot ends in record(), which feeds
 * --record. Screenshots and the report need the live scene and renderer, so run() writes them
 * before shutdown().
 */
#include "desktop/DesktopHost.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "audio/Audio.h"
#include "audio/SdlAudio.h"
#include "base/Random.h"
#include "base/Time.h"
#include "bridge/JavaHost.h"
#include "config/PkBlobFile.h"
#include "core/Application.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "core/Scene.h"
#include "desktop/AppFactory.h"
#include "desktop/AssetRoot.h"
#include "desktop/FrameRateDisplay.h"
#include "desktop/JavaSide.h"
#include "desktop/OutputFile.h"
#include "desktop/StopSignals.h"
#include "desktop/VirtualPad.h"
#include "desktop/WindowMode.h"
#include "host/Autoplay.h"
#include "host/BindingsEditor.h"
#include "host/GamePicture.h"
#include "host/ScreenName.h"
#include "host/SdlInput.h"
#include "host/Teardown.h"
#include "host/WidgetPress.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"
#include "platform/RunReport.h"
#include "render/ImageLoader.h"
#include "render/SdlRenderer.h"
#include "render/TextureCache.h"

namespace desktop {

namespace {

// Scripted touches share one finger, so a Down, its Moves and its Up belong to the same touch.
constexpr int kTouchId = 0;

// A touch or key the shared loop gave the game, as the recording keeps it.
InputEvent asInputEvent(const host::Delivered& given, long frame) {
    using Kind = host::Delivered::Kind;
    using Type = InputEvent::Type;
    // Starts as a Tap, which is why the Tap case below changes nothing. The point and the key are
    // copied for all kinds; the type tells which of them counts.
    InputEvent ev{frame, Type::Tap, given.point};
    switch (given.kind) {
        case Kind::TouchBegan:
            ev.type = Type::Down;
            break;
        case Kind::TouchMoved:
            ev.type = Type::Move;
            break;
        case Kind::TouchEnded:
            ev.type = Type::Up;
            break;
        case Kind::Tap:
            break;
        case Kind::KeyDown:
            ev.type = Type::KeyDown;
            break;
        case Kind::KeyUp:
            ev.type = Type::KeyUp;
            break;
    }
    ev.key = given.key;
    return ev;
}

}  // namespace

DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
    shutdown();
}

bool DesktopHost::loadScript(std::string& error) {
    // Without --input the script stays empty and there are no expectations, which is why later
    // code tests expectations_ for null.
    if (options_.input.empty()) return true;
    auto file = eng::readRegularFile(options_.input, kMaxScriptBytes);
    if (file.status != eng::RegularFileStatus::Read) {
        error = "cannot read the input file '" + options_.input + "'" +
                (file.error.empty() ? "" : ": " + file.error);
        return false;
    }
    std::string parseError;
    auto script = parseInputScript(file.bytes, parseError);
    if (!script) {
        error = options_.input + ": " + parseError;
        return false;
    }
    script_ = std::move(*script);
    // Built from the member, since the local script has been moved from and ends with this
    // function.
    expectations_ = std::make_unique<ExpectationCheck>(script_.expectations, options_.input);
    return true;
}

bool DesktopHost::init(std::string& error) {
    // The counter runs on across games in the same process, so run() compares against this
    // starting value.
    failedSavesBefore_ = CONFIG::pkBlobFailedSaves();
    // Seeds and the clock: from the script when it has them, so a recorded run replays exactly.
    unsigned long seed = script_.seed.value_or(static_cast<unsigned long>(std::time(nullptr)));
    int64_t startTime = script_.startTime.value_or(static_cast<int64_t>(std::time(nullptr)));
    // The recording gets the values in use, even when they came from a script, so recording a
    // replay keeps its seed and start time.
    recording_.seed = seed;
    recording_.startTime = startTime;
    BASE::seedRandom(static_cast<unsigned>(seed));
    bool liveClock = !options_.headless && options_.input.empty();
    clock_.start(startTime, script_.clock, liveClock);
    // beginFrame reports a reading when it changes, so the first one is written here, for frame 0.
    if (liveClock) recording_.clock.emplace_back(0, startTime);
    // The lambda holds `this`; shutdown() has to remove it before the host goes.
    BASE::setTimeSource([this] { return clock_.now(); });

    auto& files = eng::FileUtils::getInstance();
    files.setAssetRoot(options_.assets.empty() ? defaultAssetRoot() : options_.assets);
    if (!options_.dataDir.empty()) files.setWritablePath(options_.dataDir);

    // Headless runs are tests and screenshots: no display or sound device is looked for (the
    // probe of a desktop session's display complains where there is none).
    if (options_.headless && !std::getenv("SDL_AUDIODRIVER"))
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // A driver named in the environment wins over the hint, here and for sound above.
    if (options_.headless && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // SDL would turn SIGINT/SIGTERM into a quit event, which headless runs never look at.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Gamepads are looked for in the window only; headless runs take scripted input.
    const Uint32 subsystems =
        SDL_INIT_VIDEO | SDL_INIT_EVENTS | (options_.headless ? 0u : SDL_INIT_GAMECONTROLLER);
    // SDL chooses its drivers and installs its signal handling while it starts, so the hints above
    // must be set before this call.
    if (SDL_Init(subsystems) != 0) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    renderer_ = host::createGamePicture(options_.headless, true);
    if (!renderer_) {
        error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    // No mixer at all (not even the dummy driver) keeps the silent default.
    if (auto audio = eng::SdlAudio::open()) eng::Audio::setInstance(std::move(audio));

    auto& director = eng::Director::getInstance();
    director.setRenderer(renderer_.get());
    // Undrawn frames need only the pictures' sizes: each is decoded when first drawn.
    eng::TextureCache::getInstance().setDecodeWhenDrawn(options_.headless && !options_.drawEvery);
    frameRate_ = std::make_unique<FrameRateDisplay>();
    // The drawer uses frameRate_ through `this`, so shutdown() takes it off the director before
    // freeing frameRate_.
    director.setStatsDrawer([this](eng::Renderer& renderer) {
        frameRate_->draw(renderer, eng::Director::getInstance().getTotalFrames());
    });
    if (!options_.headless) {
        host::LoadedSettings loaded = host::loadSettings(host::settingsPath());
        // startSettings_ keeps what was loaded, before the command line changes settings_. With
        // 1280x720 remembered and --window 1600x900 given, the two differ, so shutdown() saves the
        // new size; this is how the options come to be remembered.
        startSettings_ = settings_ = loaded.settings;
        settingsSavable_ = loaded.savable;
        // A width of 0 means --window was not given. Asking for a size also leaves a remembered
        // fullscreen.
        if (options_.windowWidth > 0) {
            settings_.windowWidth = options_.windowWidth;
            settings_.windowHeight = options_.windowHeight;
            settings_.fullscreen = false;
        }
        // Tested after the size, so with both options the window starts fullscreen and the size
        // stays in the settings.
        if (options_.fullscreen) settings_.fullscreen = true;
        applyWindowSettings(*renderer_, settings_);
    }
    input_ = std::make_unique<host::SdlInput>(settings_.bindings);
    bindingsEditor_ = std::make_unique<host::BindingsEditor>(
        settings_, *input_, settingsSavable_ ? host::settingsPath() : "");
    // The game is given a bare pointer while the host keeps ownership, as with the scaling switch
    // below. shutdown() clears both before freeing the objects.
    setControlBindings(bindingsEditor_.get());
    scalingSwitch_ = std::make_unique<ScalingSwitch>(*renderer_, settings_);
    WindowScaling::install(scalingSwitch_.get());
    // Installed before the application is created, so the Java side is there when the game
    // launches.
    if (!installJavaSide(options_, error)) return false;
    // The fair pilot starts from the run's seed, so a run can be repeated by giving the same one.
    if (options_.autoplay)
        autoplay_ = options_.fairAutoplay
                        ? std::make_unique<host::Autoplay>(static_cast<uint32_t>(seed))
                        : std::make_unique<host::Autoplay>();
    app_ = createApplication(options_);
    if (!app_ || !app_->applicationDidFinishLaunching()) {
        error = "the game did not start";
        // Tells run() that the game turned its content down, which exits with 2, where a failure
        // of SDL or the renderer exits with 1.
        launchRefused_ = true;
        return false;
    }
    host::FrameHooks& hooks = *this;
    // The loop works on the application, the renderer, the input and this host, so it is made
    // after them and shutdown() drops it before them.
    loop_ = std::make_unique<host::FrameLoop>(
        *app_, *renderer_, *input_, hooks,
        options_.headless ? host::FrameLoop::Pace::EveryCall : host::FrameLoop::Pace::Clock);
    // A headless, scripted or autoplayed run waits for background loads, so the script's
    // presses find the screens at the same frames on every machine.
    loop_->setLoadsFinishBeforeEachStep(options_.headless || !options_.input.empty() || autoplay_);
    return true;
}

void DesktopHost::shutdown() {
    // The renderer marks that there is something to take down. run() calls this and the destructor
    // calls it again, so releasePictureAndSound must leave renderer_ empty for the second call to
    // do nothing.
    if (!renderer_) return;
    // A headless run has no window and saves nothing. An unchanged file is not rewritten, nor is
    // one that loading marked as not savable.
    if (renderer_->getWindow() && settingsSavable_ && settings_ != startSettings_)
        host::saveSettings(host::settingsPath(), settings_);
    // The scene goes first, while the application, renderer and sound it may use still exist.
    eng::Director::getInstance().reset();
    eng::Director::getInstance().setStatsDrawer(nullptr);
    frameRate_.reset();
    autoplay_.reset();
    loop_.reset();
    app_.reset();
    BRIDGE::setJavaHost(nullptr);
    host::releasePictureAndSound(renderer_);
    // The cache outlives this host, so its mode is put back for a later run in the process.
    eng::TextureCache::getInstance().setDecodeWhenDrawn(false);
    virtualPad_.reset();
    setControlBindings(nullptr);
    bindingsEditor_.reset();
    WindowScaling::install(nullptr);
    scalingSwitch_.reset();
    input_.reset();
    BASE::setTimeSource(nullptr);
    // Last, after the pad, the input, the sound and the renderer, which work through SDL.
    SDL_Quit();
}

int DesktopHost::run() {
    std::string error;
    // Bad input is found before a window opens, and exits with 2.
    if (!checkAssetRoot(options_.assets, error) || !loadScript(error)) {
        std::fprintf(stderr, "brindleway: %s\n", error.c_str());
        return 2;
    }
    if (!init(error)) {
        std::fprintf(stderr, "brindleway: %s\n", error.c_str());
        shutdown();
        // The game refuses content it cannot run on, like any other bad input.
        return launchRefused_ ? 2 : 1;
    }
    loop_->run();
    int status = 0;
    if (int signal = StopSignals::received()) {
        // Stopped from outside: keep the player's progress as a quit would.
        if (!options_.demo) CONFIG::savePkBlob();
        // The shell's convention for a run ended by a signal: SIGINT, 2, gives 130 and SIGTERM,
        // 15, gives 143.
        status = 128 + signal;
    }
    if (!scriptError_.empty()) {
        std::fprintf(stderr, "brindleway: %s\n", scriptError_.c_str());
        status = 2;
    }
    // From here on a failure sets 1 over whatever status stood before, so a run stopped by SIGTERM
    // whose record could not be saved exits with 1, not 143.
    if (outputFailed_) status = 1;
    // Failures left from an earlier run in this process are not this run's.
    if (CONFIG::pkBlobFailedSaves() > failedSavesBefore_) {
        std::fprintf(stderr, "brindleway: the saved record could not be written\n");
        status = 1;
    }
    // Lets the check report what is still open when the run ends, including when it ended early.
    if (expectations_ && !expectations_->atEnd()) status = 1;
    if (!options_.screenshot.empty()) {
        // A run that ended before its last frame was drawn shows the state it ended in.
        if (lastDrawnFrame_ != frame() - 1) eng::Director::getInstance().drawScene();
        if (!saveScreenshot(options_.screenshot)) status = 1;
    }
    if (!options_.record.empty() &&
        !writeOutputFile(options_.record, formatInputScript(recording_))) {
        std::fprintf(stderr, "brindleway: cannot write the recording '%s'\n",
                     options_.record.c_str());
        status = 1;
    }
    // The report names the running scene, so it must be built before shutdown() resets the
    // director.
    if (!writeReport()) status = 1;
    shutdown();
    return status;
}

bool DesktopHost::finished() const {
    // Frames count from 0: with --frames 60 the run ends once frame() is 60, after frames 0 to 59.
    // A negative limit means none. A script error or a failed expectation ends the run at once
    // instead of playing on.
    return !scriptError_.empty() || (options_.frames >= 0 && frame() >= options_.frames) ||
           StopSignals::received() || (expectations_ && expectations_->failed()) ||
           (autoplay_ && autoplay_->finished());
}

bool DesktopHost::takeEvent(const SDL_Event& event) {
    // The size is noted and the event still goes on, since this branch does not return true.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        rememberWindowSize(*renderer_, settings_);
    // Both the press and the release are claimed though the press alone toggles; otherwise the
    // game would get the release of a key it never saw pressed.
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && isFullscreenToggle(event.key)) {
        if (event.type == SDL_KEYDOWN) toggleFullscreen(*renderer_, settings_);
        return true;
    }
    return false;
}

bool DesktopHost::captureInput(const SDL_Event& event) {
    return bindingsEditor_->capture(event);
}

void DesktopHost::delivered(const host::Delivered& given) {
    // Stamped with the current frame, the one at which beforeStep will play the line in a replay.
    record(asInputEvent(given, frame()));
}

void DesktopHost::pressVirtualPad(const InputEvent& ev) {
    // The pad's events go through at once, like a plugged-in pad's (the first ones plug it
    // in); the script line is what the recording keeps.
    auto deliverPadEvents = [this] {
        SDL_PumpEvents();
        SDL_Event event;
        // Takes the game controller events alone and leaves window, key and other events queued
        // for the loop.
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                              SDL_CONTROLLERSENSORUPDATE) == 1)
            loop_->deliver(event, false);
    };
    // The pad is made at the first pad line, so a script without one runs with no virtual gamepad.
    // Its arrival is delivered before the first button, which would otherwise come from a pad the
    // input does not know yet.
    if (!virtualPad_) {
        virtualPad_ = std::make_unique<VirtualPad>();
        deliverPadEvents();
    }
    const auto button = static_cast<SDL_GameControllerButton>(ev.button);
    // A Pad line goes through both turns, press then release. PadDown skips the turn where `down`
    // is false, and PadUp the one where it is true.
    for (bool down : {true, false}) {
        if (ev.type != InputEvent::Type::Pad && down != (ev.type == InputEvent::Type::PadDown))
            continue;
        virtualPad_->set(button, down);
        deliverPadEvents();
    }
}

void DesktopHost::record(InputEvent event) {
    // Without --record nothing is kept, so a long run does not pile up events.
    if (!options_.record.empty()) recording_.events.push_back(std::move(event));
}

void DesktopHost::dispatchScripted(const InputEvent& ev) {
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    switch (ev.type) {
        case InputEvent::Type::Tap:
            // Both halves of a tap reach the game in the same frame, with no step between them.
            dispatcher.dispatchTouchBegan(kTouchId, ev.point);
            dispatcher.dispatchTouchEnded(kTouchId, ev.point);
            break;
        case InputEvent::Type::Down:
            dispatcher.dispatchTouchBegan(kTouchId, ev.point);
            break;
        case InputEvent::Type::Move:
            dispatcher.dispatchTouchMoved(kTouchId, ev.point);
            break;
        case InputEvent::Type::Up:
            dispatcher.dispatchTouchEnded(kTouchId, ev.point);
            break;
        case InputEvent::Type::Key:
            dispatcher.dispatchKeyPressed(ev.key);
            dispatcher.dispatchKeyReleased(ev.key);
            break;
        case InputEvent::Type::KeyDown:
            dispatcher.dispatchKeyPressed(ev.key);
            break;
        case InputEvent::Type::KeyUp:
            dispatcher.dispatchKeyReleased(ev.key);
            break;
        case InputEvent::Type::Screenshot:
            // The picture has to wait until this frame is played: the waiting name makes mustDraw
            // ask for a drawing, and afterStep writes the file. It returns rather than breaks
            // because a screenshot is not input and stays out of the recording.
            pendingScreenshots_.push_back(ev.file);
            return;
        case InputEvent::Type::Pad:
        case InputEvent::Type::PadDown:
        case InputEvent::Type::PadUp:
            pressVirtualPad(ev);
            break;
        case InputEvent::Type::Press: {
            std::string error;
            // The widget is looked up when the line is played, on the screen running then, so the
            // script needs no coordinates. The recording keeps the widget's name as well, not the
            // point found.
            auto at =
                host::pressPoint(eng::Director::getInstance().getRunningScene(), ev.widget, error);
            if (!at) {
                // beforeStep sees this text and stops the run, and run() prints it and exits with
                // 2. The failed press is not recorded.
                scriptError_ = options_.input + ": line " + std::to_string(ev.line) + ": " + error;
                return;
            }
            dispatcher.dispatchTouchBegan(kTouchId, *at);
            dispatcher.dispatchTouchEnded(kTouchId, *at);
            break;
        }
    }
    record(ev);
}

bool DesktopHost::beforeStep() {
    const long at = frame();
    // The clock moves before the input is played, so whatever a press sets off reads this frame's
    // time.
    if (auto reading = clock_.beginFrame(at)) recording_.clock.emplace_back(at, *reading);
    // Plays the lines due by now, in script order, and stops at the first one for a later frame.
    // scriptError_ is tested again for each line, so nothing after a failed press is played.
    while (scriptError_.empty() && nextScripted_ < script_.events.size() &&
           script_.events[nextScripted_].frame <= at)
        dispatchScripted(script_.events[nextScripted_++]);
    if (!scriptError_.empty()) return false;
    // The pilot comes after the script's lines and so decides on the state they left.
    if (autoplay_) {
        // The pilot's two ways to act: `press` still has to be given to the game, and
        // dispatchScripted also records it; `gave` reports a command the fight already has, so it
        // is recorded and not dispatched a second time.
        auto press = [this, at](eng::KeyCode key) {
            InputEvent ev{at, InputEvent::Type::Key};
            ev.key = key;
            dispatchScripted(ev);
        };
        auto gave = [this, at](eng::KeyCode key) {
            InputEvent ev{at, InputEvent::Type::Key};
            ev.key = key;
            record(ev);
        };
        autoplay_->beforeFrame(press, gave);
    }
    return true;
}

bool DesktopHost::mustDraw() {
    // Headless, only frames someone looks at are drawn: screenshots and the last one. The
    // pause screens' snapshot draws the fight into its own picture when it is taken.
    const bool headlessDraw =
        options_.headless && (options_.drawEvery || frame() + 1 == options_.frames);
    // Only asks for frames that must be drawn. In a window that means the ones with a screenshot
    // waiting; the rest is left to the loop.
    return headlessDraw || !pendingScreenshots_.empty();
}

void DesktopHost::afterStep(bool drawn) {
    // frame() has already moved on to the next frame here, so the one just played is one less.
    if (drawn) lastDrawnFrame_ = frame() - 1;
    // A failed file does not stop the run; run() turns the flag into status 1 at the end.
    for (const auto& file : pendingScreenshots_)
        if (!saveScreenshot(file)) outputFailed_ = true;
    pendingScreenshots_.clear();
    // The report is passed as a function, so the check can build it just for the frames that need
    // it.
    if (expectations_) expectations_->afterFrames(frame(), [this] { return buildReport(); });
}

bool DesktopHost::saveScreenshot(const std::string& file) {
    eng::Image image;
    // Reads back what the renderer last drew, so the frame wanted must have been drawn before this
    // call.
    if (!renderer_->readPixels(image) || !eng::savePng(image, file)) {
        std::fprintf(stderr, "brindleway: cannot write the screenshot '%s'\n", file.c_str());
        return false;
    }
    return true;
}

// Serves both --report and the script's expectations, so an expectation is checked against the
// same fields the file would show.
nlohmann::json DesktopHost::buildReport() const {
    nlohmann::json report;
    report["frames"] = frame();
    report["clock"] = clock_.now();
    report["scene"] = host::screenName(eng::Director::getInstance().getRunningScene());
    eng::RunReport::fill(report);
    return report;
}

bool DesktopHost::writeReport() {
    // No --report counts as success, so run() can treat false as a failed write.
    if (options_.report.empty()) return true;
    if (writeOutputFile(options_.report, buildReport().dump(2) + '\n')) return true;
    std::fprintf(stderr, "brindleway: cannot write the report '%s'\n", options_.report.c_str());
    return false;
}

}  // namespace desktop
