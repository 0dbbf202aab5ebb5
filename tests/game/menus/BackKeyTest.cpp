#include <functional>
#include <string>

#include "config/PkBlob.h"
#include "core/EventDispatcher.h"
#include "fight/GameCtrl.h"
#include "game/menus/ScreenTestEnv.h"
#include "menus/CommonDlg.h"
#include "menus/DungeonSelectUI.h"
#include "menus/MainUI.h"
#include "menus/MenuWidgets.h"
#include "menus/ModeUI.h"

namespace {

using eng::ui::Widget;

// Back on a menu screen closes the popup on top, as phones and desktop games do; only a
// screen with no popup open arms the quit ("Press back again to quit.").
class BackKeyTest : public ScreenTest {
  protected:
    static void back() {
        auto& events = eng::Director::getInstance().getEventDispatcher();
        events.dispatchKeyPressed(eng::KeyCode::Escape);
        events.dispatchKeyReleased(eng::KeyCode::Escape);
        frame();
    }
    static bool quitArmed() { return GameCtrl::getInstance()->lastBackPress != 0; }
    static bool dialogUp() {
        for (const auto& layer : running()->getChildren())
            for (const auto& child : layer->getChildren())
                if (dynamic_cast<CommonDlg*>(child.get())) return true;
        return false;
    }
    static MainUI* hub() {
        veteran();
        pkBlob->coins = 10000;
        return openHub();
    }
};

TEST_F(BackKeyTest, BackClosesTheTopmostPopupBeforeItArmsTheQuit) {
    struct Case {
        const char* popup;
        // Opens the screen and its popup; returns whether the popup is open.
        std::function<bool()> open;
        const char* stillPressable;  // a widget of the screen under the popup, after Back
    };
    const Case cases[] = {
        {"settings",
         [] {
             hub();
             return press("ImageView_73") && pressable("Label_1174");
         },
         nullptr},
        {"level-up",
         [] {
             MainUI* ui = hub();
             return press("Panel_57") && ui->levelUpRoot->isShownInTree();
         },
         nullptr},
        {"pack",
         [] {
             MainUI* ui = hub();
             return press("ImageView_4180") && ui->packRoot->isShownInTree();
         },
         nullptr},
        {"the pack's purchase window, over the pack",
         [] {
             MainUI* ui = hub();
             return press("ImageView_4180") && press("ImageView_5379") &&
                    MenuWidgets::find(ui->packRoot, "Panel_5402")->isShownInTree();
         },
         "ImageView_5384"},
        {"task",
         [] {
             MainUI* ui = hub();
             return press("ImageView_5950") && ui->taskRoot->isShownInTree();
         },
         nullptr},
        {"vitality refill",
         [] {
             MainUI* ui = hub();
             MenuWidgets::show(ui->vitPanel);
             return pressable("ImageView_3396");
         },
         nullptr},
        {"message box",
         [] {
             hub();
             return press("ImageView_4184") && dialogUp();
         },
         nullptr},
        {"stage card",
         [] {
             veteran();
             eng::Director::getInstance().reset();
             show(DungeonSelectUI::createScene(CREATE_NORMAL));
             return press("ImageView_" + std::to_string(DungeonSelectUI::kIconBase + 1)) &&
                    pressable("Panel_443");
         },
         "Panel_507"},
        {"mode screen's start card",
         [] {
             pkBlob->adventureProgress = 3;
             eng::Director::getInstance().reset();
             show(ModeUI::createScene(CREATE_NORMAL));
             auto* mode = screen<ModeUI>();
             Widget* cell = mode->stageCells[0];
             cell->getTouchEventListener()(cell, eng::ui::TouchEventType::ENDED);
             frame();
             return pressable("ImageView_7438");
         },
         "ImageView_7428"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        ASSERT_TRUE(c.open());
        eng::Scene* screenScene = running();
        const auto before = pressables();
        GameCtrl::getInstance()->lastBackPress = 0;
        back();
        EXPECT_FALSE(quitArmed());
        EXPECT_EQ(running(), screenScene) << "Back stays on the screen";
        EXPECT_NE(pressables(), before) << "the popup is closed";
        if (c.stillPressable) {
            EXPECT_TRUE(pressable(c.stillPressable));
        }
    }
}

TEST_F(BackKeyTest, WithNoPopupOpenTheHubArmsTheQuitAndTheModeScreenGoesHome) {
    hub();
    GameCtrl::getInstance()->lastBackPress = 0;
    back();
    EXPECT_TRUE(quitArmed());

    // The mode screen leads home, and the hub it opens is not told to quit.
    eng::Director::getInstance().reset();
    show(ModeUI::createScene(CREATE_NORMAL));
    GameCtrl::getInstance()->lastBackPress = 0;
    back();
    EXPECT_TRUE(reachesHub());
    EXPECT_FALSE(quitArmed());
}

// A Back let go on a screen that did not see it pressed (the screen came up meanwhile) is not
// a press of its own.
TEST_F(BackKeyTest, AReleaseWithoutItsPressDoesNothing) {
    hub();
    GameCtrl::getInstance()->lastBackPress = 0;
    eng::Director::getInstance().getEventDispatcher().dispatchKeyReleased(eng::KeyCode::Escape);
    EXPECT_FALSE(quitArmed());
}

}  // namespace
