/*
 * Checks two optional parts of the settings panel, the Controls page and the picture scaling
 * switch, which appear only when the host has key bindings or a window to offer. Both are
 * installed as global pointers to objects local to a test, and the tests install them before
 * openSettings() builds a new hub.
 */
#include "menus/ControlsPage.h"

#include <string>
#include <vector>

#include "game/menus/FakeBindings.h"
#include "game/menus/MenuTestEnv.h"
#include "menus/ControlBindings.h"
#include "menus/ControlsWidgets.h"
#include "menus/MainUI.h"
#include "menus/MenuWidgets.h"
#include "menus/WindowScaling.h"
#include "ui/Button.h"

namespace {

class ControlsPageTest : public MenuTest {
  protected:
    // The installed objects were locals of the test body and are already destroyed here, so both
    // pointers are cleared before the base teardown runs.
    void TearDown() override {
        setControlBindings(nullptr);
        WindowScaling::install(nullptr);
        MenuTest::TearDown();
    }
    MainUI* openSettings() {
        veteran();
        eng::Director::getInstance().reset();
        auto scene = MainUI::createScene(CREATE_NORMAL);
        auto* hub = dynamic_cast<MainUI*>(scene->getChildren().front().get());
        show(scene);
        EXPECT_TRUE(press("ImageView_73"));
        return hub;
    }
    static std::string title(const char* name) {
        auto* b = dynamic_cast<eng::ui::Button*>(eng::ui::findPressableWidget(running(), name));
        return b ? b->getTitleText() : "<none>";
    }
};

TEST_F(ControlsPageTest, WithoutBindingsTheSettingsPanelHasNoControlsPage) {
    MainUI* hub = openSettings();
    EXPECT_TRUE(pressable("Label_1174"));
    EXPECT_FALSE(pressable("ControlsButton"));
    EXPECT_EQ(hub->controlsPage, nullptr);
}

TEST_F(ControlsPageTest, ACellWaitsForItsKeyAndBackLeavesStepByStep) {
    FakeBindings bindings;
    setControlBindings(&bindings);
    MainUI* hub = openSettings();
    ASSERT_TRUE(press("ControlsButton"));
    EXPECT_EQ(title(ControlsWidgets::kJumpKey), "Space");
    EXPECT_EQ(title(ControlsWidgets::kPausePad), "Start");

    ASSERT_TRUE(press(ControlsWidgets::kAttackPad));
    ASSERT_EQ(bindings.asked.size(), 1u);
    // The pair proves that both the row and the column of the pressed cell reach the bindings.
    EXPECT_EQ(bindings.asked[0], std::make_pair(size_t{1}, ControlDevice::Gamepad));

    // Back first stops the wait, then leaves the page (and never asks to quit the game).
    auto& events = eng::Director::getInstance().getEventDispatcher();
    // Only releases are sent, so both steps back have to hang on the release of the key.
    events.dispatchKeyReleased(eng::KeyCode::Escape);
    frame();
    EXPECT_FALSE(bindings.listening());
    EXPECT_TRUE(hub->controlsPage->isOpen());
    events.dispatchKeyReleased(eng::KeyCode::Escape);
    frame();
    EXPECT_FALSE(hub->controlsPage->isOpen());
    EXPECT_FALSE(pressable(ControlsWidgets::kJumpKey));
    EXPECT_TRUE(pressable("Label_1174")) << "back on the settings panel";

    ASSERT_TRUE(press("ControlsButton"));
    ASSERT_TRUE(press(ControlsWidgets::kClose));
    EXPECT_FALSE(pressable(ControlsWidgets::kClose));
}

// The settings panel's switch between filling the window and whole multiples: only where the
// host has a window to scale, captioned with what is in use, flipped by a tap.
TEST_F(ControlsPageTest, TheScalingSwitchIsThereOnlyWithAWindowAndFlipsTheScaling) {
    openSettings();
    EXPECT_FALSE(pressable("ScalingButton"));

    // Keeps the choice in a plain flag, so the test sees each tap reach the host: false reads as
    // smooth, true as sharp.
    struct Window : WindowScaling {
        bool whole = false;
        bool wholeMultiples() const override { return whole; }
        void setWholeMultiples(bool on) override { whole = on; }
    } window;
    WindowScaling::install(&window);
    // Opened anew, because the panel from the first call was built while there was no window.
    openSettings();
    EXPECT_EQ(title("ScalingButton"), "Picture: smooth");
    ASSERT_TRUE(press("ScalingButton"));
    EXPECT_TRUE(window.whole);
    EXPECT_EQ(title("ScalingButton"), "Picture: sharp");
    ASSERT_TRUE(press("ScalingButton"));
    EXPECT_FALSE(window.whole);
}

}  // namespace
