/*
 * Drives one run of the game from start-up to exit status. run() checks the assets and the script,
 * lets init() build the SDL side and the application, and then loops over stepFrame() until
 * framesDone() says stop. Window input, script lines and autoplay keys end up in the director's
 * event dispatcher, stamped with frame_, the number of the step about to run, which is what lets a
 * recording replay on the same frames. Output files are written after the loop and before
 * shutdown(), since they need the renderer and the running scene.
 */
#include "desktop/DesktopHost.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <typeinfo>

#include <cxxabi.h>
#include <nlohmann/json.hpp>

#include "anim/ArmatureDataManager.h"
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
#include "core/TransitionScene.h"
#include "desktop/AppFactory.h"
#include "desktop/AssetRoot.h"
#include "desktop/Autoplay.h"
#include "desktop/BindingsEditor.h"
#include "desktop/DesktopInput.h"
#include "desktop/FrameRateDisplay.h"
#include "desktop/JavaSide.h"
#include "desktop/MenuNavigation.h"
#include "desktop/OutputFile.h"
#include "desktop/StopSignals.h"
#include "desktop/VirtualPad.h"
#include "desktop/WidgetPress.h"
#include "desktop/WindowMode.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"
#include "platform/RunReport.h"
#include "render/ImageLoader.h"
#include "render/SdlRenderer.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

namespace desktop {

namespace {

constexpr int kWindowWidth = 854;
constexpr int kWindowHeight = 480;
// The same 60 steps per second that DesktopClock assumes when it turns frames into seconds.
constexpr double kStep = 1.0 / 60.0;
// The window catches up at most this many simulation steps per displayed frame; beyond that
// the game slows down instead of spiralling.
constexpr int kMaxCatchUpSteps = 4;
// The mouse, scripted touches and menu taps share this one touch id, so to the game they are the
// same finger.
constexpr int kTouchId = 0;

// Takes the object's runtime class, without its namespaces: a node of class desktop::Foo gives
// "Foo". If demangling fails, the mangled name is used instead.
std::string demangledTypeName(const eng::Node& node) {
    int status = 0;
    const char* mangled = typeid(node).name();
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    // __cxa_demangle allocates its result with malloc, so it has to be released with free; on
    // failure this is free(nullptr), which does nothing.
    std::free(plain);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

// The screen's name for the report: the name a scene was given, else the class of its screen.
// During a transition, the screen arriving.
std::string sceneName(const eng::Scene* scene) {
    // This comes before the null check because the arriving scene replaces the pointer and is then
    // tested like any other.
    if (auto* transition = dynamic_cast<const eng::TransitionScene*>(scene))
        scene = transition->getInScene();
    if (!scene) return "";
    if (!scene->getName().empty()) return scene->getName();
    // A menu screen is the one layer of its scene.
    if (!scene->getChildren().empty()) return demangledTypeName(*scene->getChildren().front());
    return demangledTypeName(*scene);
}

}  // namespace

DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
    // After a normal run() the renderer is already gone and this call returns at once.
    shutdown();
}

// Runs before init(), which takes the seed, start time and clock readings from the script. Without
// an input file script_ stays empty and expectations_ stays null, which later code takes as
// nothing to check.
bool DesktopHost::loadScript(std::string& error) {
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
    expectations_ = std::make_unique<ExpectationCheck>(script_.expectations, options_.input);
    return true;
}

// Builds everything the loop needs, in dependency order: random seed and clock, file paths, SDL,
// renderer, director, settings and input, the Java side, and the application last, because its
// launch may use any of the others. On failure it returns false with `error` filled, and run()
// calls shutdown() to undo what was built.
bool DesktopHost::init(std::string& error) {
    // Seeds and the clock: from the script when it has them, so a recorded run replays exactly.
    unsigned long seed = script_.seed.value_or(static_cast<unsigned long>(std::time(nullptr)));
    int64_t startTime = script_.startTime.value_or(static_cast<int64_t>(std::time(nullptr)));
    // The recording keeps the seed and start time really used, even when they came from the real
    // clock, so that its replay starts from the same state.
    recording_.seed = seed;
    recording_.startTime = startTime;
    BASE::seedRandom(static_cast<unsigned>(seed));
    bool liveClock = !options_.headless && options_.input.empty();
    clock_.start(startTime, script_.clock, liveClock);
    // beginFrame() reports only changes, so the value the clock starts with has to be written here
    // as the reading of frame 0.
    if (liveClock) recording_.clock.emplace_back(0, startTime);
    BASE::setTimeSource([this] { return clock_.now(); });

    auto& files = eng::FileUtils::getInstance();
    files.setAssetRoot(options_.assets.empty() ? defaultAssetRoot() : options_.assets);
    if (!options_.dataDir.empty()) files.setWritablePath(options_.dataDir);

    // Headless runs are tests and screenshots: no sound device is looked for.
    if (options_.headless && !std::getenv("SDL_AUDIODRIVER"))
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // SDL would turn SIGINT/SIGTERM into a quit event, which headless runs never look at.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Gamepads are looked for in the window only; headless runs take scripted input.
    const Uint32 subsystems =
        SDL_INIT_VIDEO | SDL_INIT_EVENTS | (options_.headless ? 0u : SDL_INIT_GAMECONTROLLER);
    if (SDL_Init(subsystems) != 0) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    renderer_ = options_.headless ? eng::SdlRenderer::createOffscreen(kWindowWidth, kWindowHeight)
                                  : eng::SdlRenderer::createWindow("Brindleway", kWindowWidth,
                                                                   kWindowHeight, true);
    if (!renderer_) {
        error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    // No mixer at all (not even the dummy driver) keeps the silent default.
    if (auto audio = eng::SdlAudio::open()) eng::Audio::setInstance(std::move(audio));

    auto& director = eng::Director::getInstance();
    // The director gets a plain pointer while renderer_ keeps ownership, so shutdown() must clear
    // it before destroying the renderer.
    director.setRenderer(renderer_.get());
    frameRate_ = std::make_unique<FrameRateDisplay>();
    director.setStatsDrawer([this](eng::Renderer& renderer) {
        frameRate_->draw(renderer, eng::Director::getInstance().getTotalFrames());
    });
    if (!options_.headless) {
        // The start copy is taken before the command line is applied. A size or fullscreen option
        // therefore counts as a change in shutdown() and is saved for the next start.
        startSettings_ = settings_ = loadSettings(settingsPath());
        if (options_.windowWidth > 0) {
            settings_.windowWidth = options_.windowWidth;
            settings_.windowHeight = options_.windowHeight;
            settings_.fullscreen = false;
        }
        // Applied after the size, which switches fullscreen off, so fullscreen wins when both are
        // given and the size is still kept in the settings.
        if (options_.fullscreen) settings_.fullscreen = true;
        applyWindowSettings(*renderer_, settings_);
    }
    input_ = std::make_unique<DesktopInput>(settings_.bindings);
    menus_ = std::make_unique<MenuNavigation>();
    // The editor is given settings_ and *input_, so it is created after both, and shutdown() drops
    // it before input_.
    bindingsEditor_ = std::make_unique<BindingsEditor>(settings_, *input_,
                                                       options_.headless ? "" : settingsPath());
    setControlBindings(bindingsEditor_.get());
    // The Java side has to be in place before the application is created and launched.
    if (!installJavaSide(options_, error)) return false;
    if (options_.autoplay) autoplay_ = std::make_unique<Autoplay>();
    app_ = createApplication(options_);
    if (!app_ || !app_->applicationDidFinishLaunching()) {
        error = "the game did not start";
        return false;
    }
    return true;
}

// Takes things down in an order where nothing outlives what it uses: first the director's scenes,
// then the application, then cached textures, and only then the renderer. A null renderer_ marks a
// host that has nothing to take down, so a second call does nothing.
void DesktopHost::shutdown() {
    if (!renderer_) return;
    // An offscreen renderer has no window, which keeps headless runs from writing the settings
    // file. Unchanged settings are not written either.
    if (renderer_->getWindow() && settings_ != startSettings_)
        saveSettings(settingsPath(), settings_);
    eng::Director::getInstance().reset();
    // The drawer captures this host and uses frameRate_, so it is removed before frameRate_ is
    // destroyed.
    eng::Director::getInstance().setStatsDrawer(nullptr);
    frameRate_.reset();
    autoplay_.reset();
    app_.reset();
    BRIDGE::setJavaHost(nullptr);
    eng::Director::getInstance().setRenderer(nullptr);
    eng::Audio::setInstance(nullptr);
    // Sheets and armatures hold this renderer's textures; a later host must load them anew.
    eng::SpriteFrameCache::getInstance().removeAllSpriteFrames();
    eng::ArmatureDataManager::getInstance().removeAll();
    renderer_.reset();
    virtualPad_.reset();
    setControlBindings(nullptr);
    bindingsEditor_.reset();
    // The destructor of DesktopInput closes the open gamepads, which must happen before
    // SDL_Quit().
    input_.reset();
    // The time source captures this host and reads clock_, so it must not stay installed once the
    // host is gone.
    BASE::setTimeSource(nullptr);
    SDL_Quit();
}

// Once the loop has ended, the checks run in sequence and a later one overwrites the status of an
// earlier one. A run stopped by SIGTERM (15) has 128 + 15 = 143, but becomes 1 if its report
// cannot be written.
int DesktopHost::run() {
    std::string error;
    // Both checks come before init(), so a bad folder or script ends the run before SDL is started
    // or a window opens.
    if (!checkAssetRoot(options_.assets, error) || !loadScript(error)) {
        std::fprintf(stderr, "brindleway: %s\n", error.c_str());
        return 2;
    }
    if (!init(error)) {
        std::fprintf(stderr, "brindleway: %s\n", error.c_str());
        shutdown();
        return 1;
    }
    int status = options_.headless ? runHeadless() : runWindow();
    if (int signal = StopSignals::received()) {
        // Stopped from outside: keep the player's progress as a quit would.
        if (!options_.demo) CONFIG::savePkBlob();
        status = 128 + signal;
    }
    if (!scriptError_.empty()) {
        std::fprintf(stderr, "brindleway: %s\n", scriptError_.c_str());
        status = 2;
    }
    if (outputFailed_) status = 1;
    if (expectations_ && !expectations_->atEnd()) status = 1;
    if (!options_.screenshot.empty()) {
        // A run that ended before its last frame was drawn shows the state it ended in.
        if (lastDrawnFrame_ != frame_ - 1) eng::Director::getInstance().drawScene();
        if (!saveScreenshot(options_.screenshot)) status = 1;
    }
    // Written after the loop so that it holds every recorded event, including those of a run that
    // was stopped by a signal or a script error.
    if (!options_.record.empty() &&
        !writeOutputFile(options_.record, formatInputScript(recording_))) {
        std::fprintf(stderr, "brindleway: cannot write the recording '%s'\n",
                     options_.record.c_str());
        status = 1;
    }
    // The report reads the running scene from the director, so it has to be written before
    // shutdown() resets it.
    if (!writeReport()) status = 1;
    shutdown();
    return status;
}

// Checked before every step, also between the catch-up steps of a window frame, so a run never
// goes past its frame limit. A limit of 0 runs no step at all, and a negative one never ends the
// run.
bool DesktopHost::framesDone() const {
    return !scriptError_.empty() || (options_.frames >= 0 && frame_ >= options_.frames) ||
           eng::Director::getInstance().isEnded() || StopSignals::received() ||
           (expectations_ && expectations_->failed()) || (autoplay_ && autoplay_->finished());
}

int DesktopHost::runHeadless() {
    while (!framesDone()) {
        SDL_Event event;
        // Events are taken and dropped to keep SDL's queue from filling up. Input comes from the
        // script or the pilot here, and a scripted pad press fetches its own events in
        // pressVirtualPad().
        while (SDL_PollEvent(&event)) {
        }
        // Only frames someone looks at are drawn: screenshots (in stepFrame) and the last one.
        // The pause screens' snapshot draws the fight into its own picture when it is taken.
        stepFrame(options_.drawEvery || frame_ + 1 == options_.frames);
    }
    return 0;
}

// Real time is collected in `pending` and spent in steps of kStep, so the game runs at the same
// speed whatever the display rate. Events are handled before the steps, so input takes effect in
// the next step to run.
int DesktopHost::runWindow() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    double pending = kStep;  // the first frame runs at once
    bool quit = false;
    while (!quit && !framesDone()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleWindowEvent(event, quit);
        if (quit) break;

        auto now = clock::now();
        pending += std::chrono::duration<double>(now - last).count();
        last = now;
        if (!eng::Director::getInstance().isAnimating()) {
            // Time that passes while the director is not animating is thrown away; otherwise the
            // game would rush to catch up when it resumes.
            pending = 0;
            SDL_Delay(10);
            continue;
        }
        int steps = 0;
        // With 40 ms pending, two steps of 16.7 ms run and about 6.7 ms stay for the next round.
        while (pending >= kStep && steps < kMaxCatchUpSteps && !framesDone()) {
            pending -= kStep;
            ++steps;
            // Only the last step of a round is drawn, since earlier pictures would be replaced at
            // once.
            bool lastStep = pending < kStep || steps == kMaxCatchUpSteps;
            stepFrame(lastStep);
        }
        // At the limit the remaining time is dropped: of 100 ms, four steps use about 67 ms and
        // the other 33 ms are lost. This also covers the long gap after a minimised window comes
        // back.
        if (steps == kMaxCatchUpSteps) pending = 0;
        // Nothing was due yet, so a short sleep keeps the loop from using a whole processor core.
        if (steps == 0) SDL_Delay(1);
    }
    return 0;
}

// Turns the left mouse button into a touch and leaves keys and gamepads to deliverInput(). It also
// blocks here for as long as the window is minimised or hidden, so no steps run in that time.
void DesktopHost::handleWindowEvent(const SDL_Event& event, bool& quit) {
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The renderer learns of the new size before it is asked for the size to remember.
                renderer_->windowResized();
                rememberWindowSize(*renderer_, settings_);
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app_->applicationDidLoseFocus();
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                // A minimised or hidden window stops the game (and its music) until it is
                // shown again, waiting for events rather than spinning.
                app_->applicationDidEnterBackground();
                SDL_Event wait;
                while (!StopSignals::received()) {
                    // The 100 ms timeout is there for stop signals: they do not arrive as SDL
                    // events, so the loop has to wake up to notice one. Events other than
                    // quitting, restoring and showing are dropped while waiting.
                    if (!SDL_WaitEventTimeout(&wait, 100)) continue;
                    if (wait.type == SDL_QUIT) {
                        quit = true;
                        break;
                    }
                    if (wait.type == SDL_WINDOWEVENT &&
                        (wait.window.event == SDL_WINDOWEVENT_RESTORED ||
                         wait.window.event == SDL_WINDOWEVENT_SHOWN))
                        break;
                }
                // Also reached after a quit or a signal, so each move to the background is paired
                // with a return.
                app_->applicationWillEnterForeground();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                // The point is stored in design coordinates, so a recording does not depend on the
                // size of the window it was made in.
                InputEvent ev{frame_, InputEvent::Type::Down,
                              renderer_->windowToDesign(event.button.x, event.button.y)};
                mouseDown_ = true;
                record(ev);
                dispatcher.dispatchTouchBegan(kTouchId, ev.point);
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves count only between a press and its release, because the game expects a touch
            // to begin before it moves or ends.
            if (mouseDown_) {
                InputEvent ev{frame_, InputEvent::Type::Move,
                              renderer_->windowToDesign(event.motion.x, event.motion.y)};
                record(ev);
                dispatcher.dispatchTouchMoved(kTouchId, ev.point);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                InputEvent ev{frame_, InputEvent::Type::Up,
                              renderer_->windowToDesign(event.button.x, event.button.y)};
                mouseDown_ = false;
                record(ev);
                dispatcher.dispatchTouchEnded(kTouchId, ev.point);
            }
            break;
        default:
            if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
                isFullscreenToggle(event.key)) {
                // The release of the toggle key is swallowed as well, so the game does not see a
                // release without its press.
                if (event.type == SDL_KEYDOWN) toggleFullscreen(*renderer_, settings_);
                break;
            }
            deliverInput(event, true);
            break;
    }
}

// An event passes through up to four stages, and each may end its way: the bindings editor while
// it captures, the translation to a game key, the menus, and at last the game. `recordKeys` is
// false for the virtual pad, whose script line is recorded by dispatchScripted(); recording the
// resulting keys too would play them twice.
void DesktopHost::deliverInput(const SDL_Event& event, bool recordKeys) {
    // Keys and gamepads, through the player's bindings and the menus' focus ring.
    if (bindingsEditor_->capture(event)) return;
    auto change = input_->translate(event);
    if (!change) return;
    const MenuNavigation::Outcome nav = menus_->handle(*change);
    if (nav.tap) {
        InputEvent tap{frame_, InputEvent::Type::Tap, *nav.tap};
        if (recordKeys) {
            // dispatchScripted() both sends and records the tap. The recording thus holds the
            // touched point, and its replay needs neither the key nor the menu focus of this run.
            dispatchScripted(tap);
        } else {
            auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
            dispatcher.dispatchTouchBegan(kTouchId, tap.point);
            dispatcher.dispatchTouchEnded(kTouchId, tap.point);
        }
    }
    if (nav.consumed) return;
    InputEvent ev{frame_, change->down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp};
    // The game's key is recorded, not the physical one, so a replay does not depend on the
    // player's bindings.
    ev.key = change->key;
    if (recordKeys) record(ev);
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    if (change->down)
        dispatcher.dispatchKeyPressed(change->key);
    else
        dispatcher.dispatchKeyReleased(change->key);
}

// Plays a scripted pad button through a virtual gamepad, so that it takes the same way through
// bindings and menus as a real one.
void DesktopHost::pressVirtualPad(const InputEvent& ev) {
    // The pad's events go through at once, like a plugged-in pad's (the first ones plug it
    // in); the script line is what the recording keeps.
    auto deliverPadEvents = [this] {
        SDL_PumpEvents();
        SDL_Event event;
        // Only events in the game controller range are taken out of the queue; others, such as a
        // quit, stay there for the main loop.
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                              SDL_CONTROLLERSENSORUPDATE) == 1)
            deliverInput(event, false);
    };
    if (!virtualPad_) {
        virtualPad_ = std::make_unique<VirtualPad>();
        // The event that announces the new pad is delivered first, so that input_ has opened the
        // pad before its first button event comes.
        deliverPadEvents();
    }
    const auto button = static_cast<SDL_GameControllerButton>(ev.button);
    for (bool down : {true, false}) {
        // Pad runs both passes, a press and then a release. PadDown runs only the pass with `down`
        // true, and PadUp only the one with `down` false.
        if (ev.type != InputEvent::Type::Pad && down != (ev.type == InputEvent::Type::PadDown))
            continue;
        virtualPad_->set(button, down);
        deliverPadEvents();
    }
}

// Without a recording file nothing is kept, so the list does not grow during ordinary play.
void DesktopHost::record(InputEvent event) {
    if (!options_.record.empty()) recording_.events.push_back(std::move(event));
}

// Sends one event to the game and then records it. Besides script lines it also serves the menu
// taps of deliverInput() and the keys of the pilot. Screenshots and presses that fail return early
// and are not recorded.
void DesktopHost::dispatchScripted(const InputEvent& ev) {
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    switch (ev.type) {
        case InputEvent::Type::Tap:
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
            // The picture is only noted here. stepFrame() saves it after this frame is drawn, so
            // it shows the effect of the events sent before it.
            pendingScreenshots_.push_back(ev.file);
            return;
        case InputEvent::Type::Pad:
        case InputEvent::Type::PadDown:
        case InputEvent::Type::PadUp:
            pressVirtualPad(ev);
            break;
        case InputEvent::Type::Press: {
            std::string error;
            // The widget is looked up in the scene running at this moment, so the press follows
            // the widget wherever the layout puts it. If no point is found, the run ends with the
            // script's line number in the message.
            auto at = pressPoint(eng::Director::getInstance().getRunningScene(), ev.widget, error);
            if (!at) {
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

// The order inside a step matters: the clock moves first, then input is sent, then the director
// runs the frame, and only then are screenshots saved and expectations checked.
void DesktopHost::stepFrame(bool draw) {
    if (auto reading = clock_.beginFrame(frame_)) recording_.clock.emplace_back(frame_, *reading);
    // Events go out in list order, and several may fall on one frame. The comparison is `<=`, so
    // an event whose frame has already passed is still sent instead of blocking those behind it.
    while (scriptError_.empty() && nextScripted_ < script_.events.size() &&
           script_.events[nextScripted_].frame <= frame_)
        dispatchScripted(script_.events[nextScripted_++]);
    // Leaves before the frame runs and without counting it; framesDone() then ends the loop.
    if (!scriptError_.empty()) return;
    if (autoplay_) {
        auto deliver = [this](const InputEvent& key) { dispatchScripted(key); };
        // Keys passed to `deliver` are sent and recorded by dispatchScripted(). The events
        // returned are only recorded here, not sent.
        for (InputEvent& given : autoplay_->beforeFrame(frame_, deliver)) record(std::move(given));
    }
    // A headless, scripted or autoplayed run lets background loads finish before each frame,
    // so a screen waiting for them moves on at the same frame on every machine and the
    // script's presses find it (headless frames run far faster than a worker loads).
    if (options_.headless || !options_.input.empty() || autoplay_) {
        eng::ArmatureDataManager::getInstance().waitForAsync();
        eng::TextureCache::getInstance().waitForAsync();
    }
    // A requested screenshot forces this frame to be drawn, even in a headless run or an early
    // catch-up step.
    draw = draw || !pendingScreenshots_.empty();
    eng::Director::getInstance().mainLoop(draw);
    if (draw) lastDrawnFrame_ = frame_;
    for (const auto& file : pendingScreenshots_)
        if (!saveScreenshot(file)) outputFailed_ = true;
    pendingScreenshots_.clear();
    ++frame_;
    // frame_ now counts the finished steps, so the first check gets 1 after frame 0. The report is
    // passed as a function, so it need not be built for steps that have nothing to check.
    if (expectations_) expectations_->afterFrames(frame_, [this] { return buildReport(); });
}

bool DesktopHost::saveScreenshot(const std::string& file) {
    eng::Image image;
    if (!renderer_->readPixels(image) || !eng::savePng(image, file)) {
        std::fprintf(stderr, "brindleway: cannot write the screenshot '%s'\n", file.c_str());
        return false;
    }
    return true;
}

// Serves both the exit report and the script's expectations, so a change to these keys affects
// scripts too.
nlohmann::json DesktopHost::buildReport() const {
    nlohmann::json report;
    report["frames"] = frame_;
    report["clock"] = clock_.now();
    report["scene"] = sceneName(eng::Director::getInstance().getRunningScene());
    eng::RunReport::fill(report);
    return report;
}

// Not asking for a report counts as success.
bool DesktopHost::writeReport() {
    if (options_.report.empty()) return true;
    if (writeOutputFile(options_.report, buildReport().dump(2) + '\n')) return true;
    std::fprintf(stderr, "brindleway: cannot write the report '%s'\n", options_.report.c_str());
    return false;
}

}  // namespace desktop
