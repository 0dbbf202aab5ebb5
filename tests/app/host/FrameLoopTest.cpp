/*
 * Feeds host::FrameLoop with events pushed onto SDL's own queue and checks what comes out: touches
 * and keys at a scene's listeners, life-cycle calls on the application, records given to the
 * hooks, and the frame count. A test queues its events first and then calls iterate(), so the
 * order of the pushes is the order expected in the logs. The fixture builds the loop only when a
 * test first asks for it, which leaves room to set up the hooks or the director beforehand.
 */
#include "host/FrameLoop.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "core/Application.h"
#include "core/EventListener.h"
#include "core/Scene.h"
#include "engine/core/DirectorFixture.h"
#include "render/SdlRenderer.h"

namespace {

// The life-cycle calls the loop makes, in order.
class LoggingApp : public eng::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { log.push_back("background"); }
    void applicationWillEnterForeground() override { log.push_back("foreground"); }
    void applicationDidLoseFocus() override { log.push_back("focus lost"); }
    std::vector<std::string> log;
};

// Claims events of one SDL type and records what the loop delivers. A takenType of 0 matches no
// event pushed in these tests, so by default nothing is claimed.
class TakingHooks : public host::FrameHooks {
  public:
    bool takeEvent(const SDL_Event& event) override { return event.type == takenType; }
    void delivered(const host::Delivered& given) override { given_.push_back(given); }
    Uint32 takenType = 0;
    std::vector<host::Delivered> given_;
};

// The loop over an offscreen picture of the design size, with a scene whose listener writes
// down every touch ("began 1 427,240") and key ("key 8").
class FrameLoopTest : public DirectorTest {
  protected:
    void SetUp() override {
        DirectorTest::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        renderer_ = eng::SdlRenderer::createOffscreen(854, 480);
        ASSERT_TRUE(renderer_);
        // The director gets a plain pointer and the fixture stays the owner, so TearDown() has to
        // clear it before the renderer goes.
        director().setRenderer(renderer_.get());
        auto scene = eng::Scene::create();
        auto touches = eng::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](eng::Touch& t) {
            seen("began", t);
            return true;
        };
        touches->onTouchMoved = [this](eng::Touch& t) { seen("moved", t); };
        touches->onTouchEnded = [this](eng::Touch& t) { seen("ended", t); };
        auto keys = eng::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](eng::KeyCode k) {
            log_.push_back("key " + std::to_string(int(k)));
        };
        scene->addEventListener(touches);
        scene->addEventListener(keys);
        director().runWithScene(scene);
        director().mainLoop(false);
        // Drops whatever starting SDL and the turn above have queued, so the tests see their own
        // events only.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The loop was built on the renderer, so it goes first; then the director lets go of the
    // renderer, and SDL shuts down only once the renderer is destroyed.
    void TearDown() override {
        loop_.reset();
        director().setRenderer(nullptr);
        renderer_.reset();
        SDL_Quit();
        DirectorTest::TearDown();
    }
    // The pace counts only on the call that builds the loop; later calls return the same one
    // whatever they pass. After loop_.reset() the next call builds a new loop, with its frame
    // count back at 0.
    host::FrameLoop& loop(host::FrameLoop::Pace pace = host::FrameLoop::Pace::EveryCall) {
        if (!loop_)
            loop_ = std::make_unique<host::FrameLoop>(app_, *renderer_, input_, hooks_, pace);
        return *loop_;
    }
    void seen(const char* phase, const eng::Touch& t) {
        log_.push_back(std::string(phase) + " " + std::to_string(t.id) + " " +
                       std::to_string(int(t.location.x)) + "," + std::to_string(int(t.location.y)));
    }
    // SDL copies the event into its queue, so a local is enough. It returns 0 for a filtered event
    // and a negative number on an error, hence the exact 1. A failure leaves push() only, not the
    // test that called it.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // x and y are fractions of the picture, with y counted from the top. The default device only
    // has to differ from SDL_MOUSE_TOUCHID.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y,
                            SDL_TouchID device = 3) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position must be written through the member that belongs to
        // the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x, e.button.y = y;
        }
        return e;
    }
    static SDL_Event key(SDL_Keycode sym, Uint32 type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }
    static SDL_Event app(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    std::unique_ptr<eng::SdlRenderer> renderer_;
    LoggingApp app_;
    host::SdlInput input_;
    TakingHooks hooks_;
    std::unique_ptr<host::FrameLoop> loop_;
    std::vector<std::string> log_;
};

// SDL counts y downwards and the game upwards: the finger at 0.25, 0.75 is at 213.5 and 480 - 360,
// logged as 213,120 because the casts cut the fraction. The mouse comes in pixels, so 0,480
// becomes 0,0. Finger 70 gets number 1 and 71 gets 2; lifting 70 frees 1 for finger 72.
TEST_F(FrameLoopTest, FingersAreTouchesOfTheirOwnAndTheMouseIsTouchZero) {
    push(finger(SDL_FINGERDOWN, 70, 0.5f, 0.5f));
    push(finger(SDL_FINGERDOWN, 71, 0.25f, 0.75f));
    push(finger(SDL_FINGERMOTION, 70, 0.75f, 0.5f));
    push(finger(SDL_FINGERUP, 70, 0.75f, 0.5f));
    push(finger(SDL_FINGERDOWN, 72, 0.f, 0.f));  // takes the number the first one left
    // What SDL makes up from the other kind of contact is not a second touch.
    push(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    push(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
    push(mouse(SDL_MOUSEMOTION, 5, 5));  // no button held
    push(mouse(SDL_MOUSEBUTTONDOWN, 0, 480));
    push(mouse(SDL_MOUSEMOTION, 854, 0));
    push(mouse(SDL_MOUSEBUTTONUP, 854, 0));
    push(finger(SDL_FINGERUP, 99, 0.5f, 0.5f));  // never went down
    ASSERT_TRUE(loop().iterate());
    const std::vector<std::string> want = {"began 1 427,240", "began 2 213,120", "moved 1 640,240",
                                           "ended 1 640,240", "began 1 0,480",   "began 0 0,0",
                                           "moved 0 854,480", "ended 0 854,480"};
    EXPECT_EQ(log_, want);
    // One record for each logged touch, and none for the events that were dropped.
    ASSERT_EQ(hooks_.given_.size(), want.size());
    EXPECT_EQ(hooks_.given_[1].kind, host::Delivered::Kind::TouchBegan);
    EXPECT_EQ(hooks_.given_[1].touch, 2);
}

// The phone's key arrives as 8 and Escape as 27, so the game can tell them apart. The hook claims
// the release, which leaves two records for three events.
TEST_F(FrameLoopTest, ThePhonesBackKeyIsBackAndAHookCanTakeAnEvent) {
    hooks_.takenType = SDL_KEYUP;
    push(key(SDLK_AC_BACK));
    push(key(SDLK_AC_BACK, SDL_KEYUP));
    push(key(SDLK_ESCAPE));
    loop().iterate();
    EXPECT_EQ(log_, (std::vector<std::string>{"key 8", "key 27"}));
    ASSERT_EQ(hooks_.given_.size(), 2u);
    EXPECT_EQ(hooks_.given_[0].kind, host::Delivered::Kind::KeyDown);
}

TEST_F(FrameLoopTest, TheBackgroundPausesAndSavesOnceAndStopsTheSteps) {
    auto& l = loop();
    l.iterate();
    ASSERT_EQ(l.frame(), 1);
    // SDL's phone backend says it three ways; the game hears it once.
    push(window(SDL_WINDOWEVENT_MINIMIZED));
    push(app(SDL_APP_WILLENTERBACKGROUND));
    push(app(SDL_APP_DIDENTERBACKGROUND));
    // The loop has not ended, so each turn still returns true; only the frame count stands still.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(l.iterate());
    EXPECT_TRUE(l.inBackground());
    EXPECT_EQ(l.frame(), 1);
    EXPECT_EQ(app_.log, (std::vector<std::string>{"focus lost", "background"}));

    // Coming back is also said three ways and heard once. The turn that reads these events already
    // takes a step, hence frame 2.
    push(app(SDL_APP_WILLENTERFOREGROUND));
    push(app(SDL_APP_DIDENTERFOREGROUND));
    push(window(SDL_WINDOWEVENT_RESTORED));
    l.iterate();
    EXPECT_FALSE(l.inBackground());
    EXPECT_EQ(l.frame(), 2);
    EXPECT_EQ(app_.log.back(), "foreground");
    EXPECT_EQ(app_.log.size(), 3u);
    // A window shown while the game runs (as at start) changes nothing.
    push(window(SDL_WINDOWEVENT_SHOWN));
    l.iterate();
    EXPECT_EQ(app_.log.size(), 3u);
}

TEST_F(FrameLoopTest, TheLoopEndsOnAQuitTheAppsEndOrTheGamesEnd) {
    struct Case {
        const char* what;
        Uint32 event;  // 0: the director ends
        std::vector<std::string> calls;
    };
    // Only termination by the system brings the focus and background calls; the other two endings
    // leave the log empty.
    const std::vector<Case> cases = {
        {"quit", SDL_QUIT, {}},
        {"terminating", SDL_APP_TERMINATING, {"focus lost", "background"}},
        {"the game's end", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // loop() builds only when there is none, so the finished loop of the previous case has to
        // go first.
        loop_.reset();
        app_.log.clear();
        director().runWithScene(eng::Scene::create());
        if (c.event)
            push(app(c.event));
        else
            director().end();
        auto& l = loop();
        // The turn that meets the ending takes no step, so the frame count is still 0.
        EXPECT_FALSE(l.iterate());
        EXPECT_TRUE(l.ended());
        EXPECT_EQ(l.frame(), 0);
        EXPECT_EQ(app_.log, c.calls);
        l.run();  // returns at once
    }
}

TEST_F(FrameLoopTest, TheClockRunsTheFirstStepAtOnceAndDrawsIt) {
    struct Drawn : TakingHooks {
        void afterStep(bool drawn) override { draws.push_back(drawn); }
        std::vector<bool> draws;
    } drawn;
    // Built here and not through loop(), which would pass hooks_ instead of the hooks that record
    // the draws.
    host::FrameLoop clocked(app_, *renderer_, input_, drawn, host::FrameLoop::Pace::Clock);
    EXPECT_TRUE(clocked.iterate());
    EXPECT_EQ(clocked.frame(), 1);
    EXPECT_EQ(drawn.draws, std::vector<bool>{true});
}

TEST_F(FrameLoopTest, ALostDeviceOrLostTargetsGiveTheTexturesTheirPixelsBack) {
    // What each texture was asked to restore, in order.
    std::vector<std::string> asked;
    // The callback only notes the name and reports success. `asked` is captured by reference and
    // declared before the textures, so it outlives them.
    auto keep = [&](std::shared_ptr<eng::Texture> t, const char* name) {
        t->setRestore([&asked, name](eng::Renderer&, eng::Texture&) {
            asked.push_back(name);
            return true;
        });
        return t;
    };
    eng::Image red;
    red.width = red.height = 2;
    // Two by two pixels of four bytes each make 16.
    red.rgba.assign(16, 255);
    // The target is created before the picture, so the pictures-first order expected below cannot
    // be the order of creation.
    auto target = keep(renderer_->createRenderTarget(4, 4), "target");
    auto picture = keep(renderer_->createTexture(red), "picture");
    auto& l = loop();
    push(app(SDL_RENDER_DEVICE_RESET));
    EXPECT_TRUE(l.iterate());
    EXPECT_EQ(asked, (std::vector<std::string>{"picture", "target"}));  // pictures first
    asked.clear();
    // This event means that only render targets lost their contents, so the picture is not asked
    // again.
    push(app(SDL_RENDER_TARGETS_RESET));
    EXPECT_TRUE(l.iterate());
    EXPECT_EQ(asked, std::vector<std::string>{"target"});
    EXPECT_EQ(l.frame(), 2);  // the game goes on
}

}  // namespace
