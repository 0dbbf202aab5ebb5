/*
 * Checks how SDL's controller and keyboard events become the game's key changes, and what those
 * keys do in a fight or on a menu. The pad is a virtual joystick: a test sets a button or an axis,
 * SDL_JoystickUpdate() turns that into events, and SdlInput::translate() answers each with a key
 * change or nothing. Depending on the test, the change goes to the director's dispatcher, to
 * MenuNavigation or into a list. Device events must pass through the same SdlInput, because it
 * keeps count of the open pads.
 */
#include "host/SdlInput.h"

#include <SDL.h>

#include <functional>
#include <string>

#include "anim/Armature.h"
#include "anim/ArmatureAnimation.h"
#include "config/PkBlob.h"
#include "core/EventDispatcher.h"
#include "fight/PauseMode.h"
#include "fight/PauseUI.h"
#include "game/fight/FightTestEnv.h"
#include "host/MenuNavigation.h"
#include "ui/Button.h"

namespace {

using host::KeyChange;
using host::SdlInput;

// Every SDL event pending, through `input`; the game keys it gave go to the director.
void pump(SdlInput& input) {
    // Turns what was set on the virtual joystick into queued events before the queue is read.
    SDL_JoystickUpdate();
    SDL_Event event;
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    while (SDL_PollEvent(&event)) {
        if (auto change = input.translate(event)) {
            if (change->down)
                dispatcher.dispatchKeyPressed(change->key);
            else
                dispatcher.dispatchKeyReleased(change->key);
        }
    }
}

// A gamepad plugged in through SDL's virtual joystick, with a fight running.
class GamepadFightTest : public FightTest {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
        plugIn();
    }
    void TearDown() override {
        // unplug() still needs input_ to translate the removal, so input_ is dropped after it, but
        // before SDL_Quit() takes down the subsystem its pads belong to.
        unplug();
        input_.reset();
        SDL_Quit();
        FightTest::TearDown();
    }
    void plugIn() {
        // With as many axes and buttons as the controller enums have, the enum constants serve
        // directly as the indices for press() and tilt().
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                            SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(joystick_, nullptr);
        // Lets input_ see the device arrive, so it has the pad open before a test presses
        // anything.
        pump(*input_);
    }
    void unplug() {
        // A null joystick_ means nothing is plugged in, so TearDown() can call this after a test
        // has pulled the pad out itself or plugIn() has failed.
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(device_);
        pump(*input_);
    }
    // Each half is followed by a frame, so the game sees the button down for one frame before it
    // comes up.
    void press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick_, button, 1);
        pump(*input_);
        frame();
        SDL_JoystickSetVirtualButton(joystick_, button, 0);
        pump(*input_);
        frame();
    }
    // Positive is down, as SDL counts it. The events are only queued here; the caller has to drain
    // them.
    void tilt(int y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
        SDL_JoystickUpdate();
    }

    // Made with the fixture, before SetUp() starts SDL, and held by pointer so that TearDown() can
    // destroy it before SDL stops.
    std::unique_ptr<SdlInput> input_ = std::make_unique<SdlInput>();
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(GamepadFightTest, ButtonsJumpAttackFireTheSkillAndPause) {
    ASSERT_EQ(input_->openPads(), 1u);
    startFight(1);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_NE(layer->getJumpPhase(), 0);
    for (int i = 0; i < 120; ++i) frame();  // back on the beach

    press(SDL_CONTROLLER_BUTTON_X);
    EXPECT_NE(layer->getRoleArm()->getAnimation()->getCurrentMovementID(), "RUN");
    for (int i = 0; i < 60; ++i) frame();

    ctrl->hud->updateSkillTimer(0);  // cooled down
    press(SDL_CONTROLLER_BUTTON_Y);
    // The skill may take some frames to pause the fight. The wait ends at the first pause of any
    // mode, and running out of frames fails the check below.
    for (int i = 0; i < 30 && ctrl->getPauseMode() == 0; ++i) frame();
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_SKILL);
}

TEST_F(GamepadFightTest, StartPausesTheRun) {
    startFight(1);
    press(SDL_CONTROLLER_BUTTON_START);
    for (int i = 0; i < 30 && ctrl->getPauseMode() == 0; ++i) frame();
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_MENU);
}

TEST_F(GamepadFightTest, PadsComeAndGoWhileTheGameRuns) {
    std::vector<KeyChange> seen;
    // Like pump(), but the changes are kept for inspection instead of being dispatched.
    auto keep = [&seen](SdlInput& input) {
        SDL_JoystickUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (auto change = input.translate(event)) seen.push_back(*change);
    };
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 1);
    keep(*input_);
    // Done by hand, because unplug() would pump the removal through and send the key change to the
    // director instead of `seen`.
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(device_);
    keep(*input_);
    // Pulled out with A held: the jump key is let go, not left down.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].key, eng::KeyCode::Space);
    EXPECT_FALSE(seen[1].down);
    EXPECT_EQ(input_->openPads(), 0u);
    // The same SdlInput must pick up a pad that comes back.
    plugIn();
    EXPECT_EQ(input_->openPads(), 1u);
}

TEST_F(GamepadFightTest, TheStickPressesArrowsWithoutChattering) {
    std::vector<std::string> seen;
    auto keys = eng::EventListenerKeyboard::create();
    auto node = eng::Scene::create();
    eng::Director::getInstance().runWithScene(node);
    frame();
    keys->onKeyPressed = [&](eng::KeyCode k) { seen.push_back("down " + std::to_string(int(k))); };
    keys->onKeyReleased = [&](eng::KeyCode k) { seen.push_back("up " + std::to_string(int(k))); };
    node->addEventListener(keys);
    // 20000 presses Down; 12000 and the second 20000 change nothing; 9000 releases it; -30000
    // presses Up and 0 releases that. Six positions give four key changes.
    for (int y : {20000, 12000, 20000, 9000, -30000, 0}) {
        tilt(y);
        pump(*input_);
    }
    const std::string down = std::to_string(int(eng::KeyCode::Down));
    const std::string up = std::to_string(int(eng::KeyCode::Up));
    // 12000 still holds Down (under the press threshold, over the release one); 9000 lets go.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"down " + down, "up " + down, "down " + up, "up " + up}));
}

// A menu walked with the pad alone: the d-pad moves the focus ring, A presses the widget.
TEST_F(GamepadFightTest, TheDpadAndAChooseOnAMenu) {
    auto scene = eng::Scene::create();
    std::vector<std::string> pressed;
    for (auto [name, x] : {std::pair{"left", 200.f}, std::pair{"right", 600.f}}) {
        auto b = eng::ui::Button::create();
        b->setContentSize({120.f, 60.f});
        b->ignoreContentAdaptWithSize(false);
        b->setPosition({x, 240.f});
        b->setTouchEnabled(true);
        // The callback outlives this pass of the loop, so it keeps its own copy of the name.
        b->addTouchEventListener(
            [&pressed, n = std::string(name)](eng::ui::Widget*, eng::ui::TouchEventType t) {
                if (t == eng::ui::TouchEventType::ENDED) pressed.push_back(n);
            });
        scene->addChild(b);
    }
    eng::Director::getInstance().runWithScene(scene);
    frame();
    host::MenuNavigation menus;
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    // Sends a press and a release through the menu navigation. Where that answers with a point to
    // tap, the point becomes a touch that begins and ends there, as the host would deliver it.
    auto tap = [&](SDL_GameControllerButton button) {
        for (int down : {1, 0}) {
            SDL_JoystickSetVirtualButton(joystick_, button, static_cast<Uint8>(down));
            SDL_JoystickUpdate();
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                auto change = input_->translate(event);
                if (!change) continue;
                auto nav = menus.handle(*change);
                ASSERT_TRUE(nav.consumed);  // nothing reaches the screen's own keys
                if (nav.tap) {
                    dispatcher.dispatchTouchBegan(0, *nav.tap);
                    dispatcher.dispatchTouchEnded(0, *nav.tap);
                }
            }
            frame();
        }
    };
    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // the ring appears on the first button
    // Moves the ring from the button at x 200 to the one at 600, so A must press "right" and
    // nothing else.
    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(pressed, std::vector<std::string>{"right"});
}

TEST_F(FightTest, OnTheFightScreensUpIsAJumpKeyAndLeavesTheRingAlone) {
    for (int mode : {PAUSE_REVIVE, PAUSE_LOSE}) {
        SCOPED_TRACE(mode);
        pkBlob->addItem(9, 1);  // a revival item: the board's main button is there
        startFight(1);
        ctrl->pause(mode);
        // The pause screen counts as shown once its PauseUI exists and sits directly in the
        // running scene.
        auto shown = [this] {
            PauseUI* ui = ctrl->getPauseUI();
            return ui && eng::Director::getInstance().getRunningScene() == ui->getParent();
        };
        for (int i = 0; i < 300 && !shown(); ++i) frame();
        ASSERT_TRUE(shown());
        host::MenuNavigation menus;
        // Not consumed, so the key is left for the fight to use as a jump; Right still belongs to
        // the menu.
        EXPECT_FALSE(menus.handle({eng::KeyCode::Up, true}).consumed);
        EXPECT_TRUE(menus.handle({eng::KeyCode::Right, true}).consumed);
        // The second mode starts from a reset director, not on top of the first one's screens.
        eng::Director::getInstance().reset();
    }
}

TEST(SdlInput, BoundKeysPressTheirActionAndMovedOnesPressNothing) {
    host::Bindings bindings = host::Bindings::defaults();
    // Replaces the whole list of keys for jumping, which is why Space stops working.
    bindings.keys[size_t(host::Action::Jump)] = {SDLK_j};
    SdlInput input(bindings);
    // Folds "no change" into KeyCode::None, so both outcomes can be compared in one line.
    auto key = [&](SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        auto change = input.translate(e);
        return change ? change->key : eng::KeyCode::None;
    };
    EXPECT_EQ(key(SDLK_j), eng::KeyCode::Space);     // jump now on J
    EXPECT_EQ(key(SDLK_SPACE), eng::KeyCode::None);  // and no longer on Space
    EXPECT_EQ(key(SDLK_x), eng::KeyCode('x'));
    EXPECT_EQ(key(SDLK_UP), eng::KeyCode::Up);
    EXPECT_EQ(key(SDLK_RETURN), eng::KeyCode::Enter);
    EXPECT_EQ(key(SDLK_F1), eng::KeyCode::None);
}

}  // namespace
