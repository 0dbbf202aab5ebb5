/*
 * Checks what a menu screen gets from the common base: the vitality refill and its price, the
 * message dialog, and the back key that ends the game. Each test opens a bare screen in a fresh
 * scene, sets the player's record, presses widgets by name and reads the outcome from the record,
 * the dialog or the director. The record and the GameCtrl instance are shared state, so a case
 * sets the fields it depends on before it presses anything.
 */
#include <string>

#include "config/MsgTable.h"
#include "fight/GameCtrl.h"
#include "game/menus/MenuTestEnv.h"
#include "menus/CommonDlg.h"
#include "menus/CommonLayer.h"
#include "menus/MenuWidgets.h"
#include "ui/Text.h"

namespace {

// A bare screen on the common base, as each menu screen builds it.
class PlainScreen : public CommonLayer {
  public:
    PlainScreen(bool withInput, bool withVitPanel) { initCommonUI(withInput, withVitPanel); }
    void updateUI() override {}
};

class CommonLayerTest : public MenuTest {
  protected:
    // The pointer is borrowed: the scene keeps the layer alive once the local shared_ptr is gone.
    // Take a new pointer from each call, as the next one resets the director.
    PlainScreen* open(bool withInput, bool withVitPanel) {
        eng::Director::getInstance().reset();
        auto scene = eng::Scene::create();
        auto layer = std::make_shared<PlainScreen>(withInput, withVitPanel);
        scene->addChild(layer);
        show(scene);
        return layer.get();
    }
    // Looks at direct children only and returns the first match; null is how the tests see that no
    // dialog is up.
    static CommonDlg* dialogOf(eng::Node* parent) {
        for (const auto& child : parent->getChildren())
            if (auto* dlg = dynamic_cast<CommonDlg*>(child.get())) return dlg;
        return nullptr;
    }
    static std::string dialogText(CommonDlg* dlg) {
        auto* label = MenuWidgets::find<eng::ui::Text>(dlg->dialogRoot, "Label_888");
        return label ? label->getString() : "";
    }
};

TEST_F(CommonLayerTest, RefillChargesFiveThousandOnlyBelowTheCapAndWhenCoinsSuffice) {
    struct Case {
        const char* what;
        unsigned coins, vit;
        unsigned coinsAfter, vitAfter;
        bool notice;
    };
    cfg->max_vit = 10;
    // The price is 5000 whatever the gain: 12000 coins with 9 of 10 points pay it in full for one
    // point and keep 7000. A player above the cap is brought down from 13 to 10 at no charge.
    const Case cases[] = {
        {"exactly the price", 5000, 2, 0, 10, false},   {"one coin short", 4999, 2, 4999, 2, false},
        {"plenty of coins", 12000, 9, 7000, 10, false}, {"already full", 8000, 10, 8000, 10, true},
        {"above the cap", 8000, 13, 8000, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlainScreen* screen = open(true, true);
        pkBlob->coins = c.coins;
        pkBlob->vitality = static_cast<uint16_t>(c.vit);
        MenuWidgets::show(screen->vitPanel);
        ASSERT_TRUE(press("Panel_3387"));
        EXPECT_EQ(pkBlob->coins, c.coinsAfter);
        EXPECT_EQ(pkBlob->vitality, c.vitAfter);
        EXPECT_FALSE(screen->vitPanel->isVisible());
        CommonDlg* dlg = dialogOf(screen);
        // Too few coins close the panel without a word; only a full or overfull player gets the
        // notice.
        ASSERT_EQ(dlg != nullptr, c.notice);
        if (dlg) {
            EXPECT_EQ(dialogText(dlg), CONFIG::msgText(75));
            EXPECT_FALSE(pressable("Panel_806"));
        }
    }
}

TEST_F(CommonLayerTest, ClosingTheRefillPanelChangesNothing) {
    PlainScreen* screen = open(true, true);
    pkBlob->coins = 9000;
    pkBlob->vitality = 1;
    EXPECT_FALSE(pressable("Panel_3387"));  // hidden until a screen shows it
    MenuWidgets::show(screen->vitPanel);
    ASSERT_TRUE(press("ImageView_3396"));
    EXPECT_EQ(pkBlob->coins, 9000u);
    EXPECT_EQ(pkBlob->vitality, 1u);
    EXPECT_FALSE(pressable("Panel_3387"));
}

TEST_F(CommonLayerTest, DialogsShowOneCentredOrTwoButtonsAndCloseOnEither) {
    struct Case {
        uint16_t single;
        const char* pressed;
        bool withCallback;
    };
    const Case cases[] = {{1, "Panel_805", true}, {0, "Panel_806", true}, {0, "Panel_805", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pressed) + (c.single ? " of one" : " of two"));
        PlainScreen* screen = open(false, false);
        std::string heard;
        eng::ui::TouchCallback callback;
        if (c.withCallback) callback = [&heard](eng::ui::Widget* w, auto) { heard = w->getName(); };
        CommonDlg::createDlg(screen, "Land ho!", c.single, callback);
        frame();
        CommonDlg* dlg = dialogOf(screen);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->getLocalZOrder(), CommonDlg::Z_DIALOG);
        EXPECT_EQ(dialogText(dlg), "Land ho!");
        EXPECT_EQ(pressable("Panel_806"), c.single == 0);
        if (c.single) {
            eng::ui::Widget* ok = MenuWidgets::find(dlg->dialogRoot, "Panel_805");
            // Takes the position as the button's left edge, so half the width added gives its
            // middle: a button 100 wide has to stand at 377.
            EXPECT_FLOAT_EQ(ok->getPositionX() + ok->getContentSize().width / 2.f, 427.f);
        }
        ASSERT_TRUE(press(c.pressed));
        EXPECT_EQ(heard, c.withCallback ? c.pressed : "");
        // The dialog may be destroyed by now, so its closing is checked by a new search of the
        // screen and not through dlg.
        EXPECT_EQ(dialogOf(screen), nullptr);
    }
}

TEST_F(CommonLayerTest, BackKeyQuitsOnASecondPressOnlyOnScreensWithInput) {
    for (bool withInput : {true, false}) {
        SCOPED_TRACE(withInput ? "with input" : "without input");
        PlainScreen* screen = open(withInput, withInput);
        // Forgets a press left by an earlier case; otherwise the first press below could already
        // count as the second.
        GameCtrl::getInstance()->lastBackPress = 0;
        EXPECT_EQ(screen->vitPanel != nullptr, withInput);
        auto& events = eng::Director::getInstance().getEventDispatcher();
        for (int i = 0; i < 2; ++i) {
            events.dispatchKeyPressed(eng::KeyCode::Back);
            events.dispatchKeyReleased(eng::KeyCode::Back);
        }
        EXPECT_EQ(eng::Director::getInstance().isEnded(), withInput);
    }
}

}  // namespace
