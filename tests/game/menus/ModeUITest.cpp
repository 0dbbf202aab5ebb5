/*
 * Checks the paged stage screen: which cells a given progress unlocks, how the page arrows and the
 * start card respond, and where the exits lead. The player's record is shared state, so a test
 * that depends on progress or vitality writes pkBlob before calling open(), which builds a new
 * scene and returns the screen layer in it. Input goes in as taps, keys or direct listener calls,
 * and results are read from the layer's fields, its message dialog, the record and the running
 * scene.
 */
#include <string>

#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "core/EventDispatcher.h"
#include "fight/GameCtrl.h"
#include "game/menus/ScreenTestEnv.h"
#include "menus/MenuPictures.h"
#include "menus/ModeUI.h"
#include "ui/Text.h"

namespace {

using eng::ui::Widget;

class ModeUITest : public ScreenTest {
  protected:
    ModeUI* open(CREATE_TYPE type) {
        eng::Director::getInstance().reset();
        show(ModeUI::createScene(type));
        return screen<ModeUI>();
    }
    static std::string textOf(Widget* root, const char* name) {
        return MenuWidgets::find<eng::ui::Text>(root, name)->getString();
    }
    static std::string iconOf(Widget* cell) {
        return MenuPictures::pictureOf(MenuWidgets::find(cell, "ImageView_7430"));
    }
    // Calls the cell's touch listener directly, with no hit testing and no frame; a test that
    // needs a frame runs it itself. `i` counts within the current page: on page 1, cell 2 is stage
    // 9 + 2 + 1 = 12.
    static void pressCell(ModeUI* mode, unsigned i) {
        Widget* cell = mode->stageCells[i];
        cell->getTouchEventListener()(cell, eng::ui::TouchEventType::ENDED);
    }
};

TEST_F(ModeUITest, PagesOfNineCellsLockWhatIsBeyondTheProgress) {
    pkBlob->adventureProgress = 10;
    ModeUI* mode = open(CREATE_NORMAL);
    ASSERT_NE(mode, nullptr);
    // Pages count from 0 and hold nine stages: 1 to 9 are on page 0, so stage 10 is the first cell
    // of page 1.
    EXPECT_EQ(mode->page, 1u) << "the page of the newest stage comes first";
    for (unsigned i = 0; i < ModeUI::kCellsPerPage; ++i) {
        Widget* cell = mode->stageCells[i];
        ASSERT_NE(cell, nullptr);
        // Label_7431 numbers the cell within its page and starts again at 01, while Label_7432
        // carries the running stage number: cell 0 here shows STAGE 01 and 10.
        EXPECT_EQ(textOf(cell, "Label_7431"), "STAGE 0" + std::to_string(i + 1));
        EXPECT_EQ(textOf(cell, "Label_7432"), std::to_string(10 + i));
        EXPECT_EQ(iconOf(cell), i == 0 ? "ui/icon_w_10.png" : "ui/icon_locked.png") << i;
        EXPECT_EQ(cell->isGrey(), i != 0) << i;
    }
    // Three rows of three, left to right, top to bottom.
    const eng::Size size = mode->stageCells[0]->getContentSize();
    EXPECT_FLOAT_EQ(mode->stageCells[1]->getPositionX() - mode->stageCells[0]->getPositionX(),
                    size.width + 4.f);
    // Cells 0 and 3 start the first two rows; y grows upwards, so the lower row has the smaller y
    // and the difference is positive.
    EXPECT_FLOAT_EQ(mode->stageCells[0]->getPositionY() - mode->stageCells[3]->getPositionY(),
                    size.height + 2.f);

    ASSERT_TRUE(press("ImageView_7428"));
    EXPECT_EQ(dialogText(mode), CONFIG::msgText(10002)) << "no page beyond the newest stage";
    ASSERT_TRUE(press("Panel_805"));
    ASSERT_TRUE(press("ImageView_7427"));
    EXPECT_EQ(mode->page, 0u);
    for (unsigned i = 0; i < ModeUI::kCellsPerPage; ++i) {
        EXPECT_EQ(iconOf(mode->stageCells[i]), "ui/icon_w_0" + std::to_string(i + 1) + ".png");
        EXPECT_FALSE(mode->stageCells[i]->isGrey()) << "cell " << i << " is unlocked here";
    }
    // Page 0 is already shown, so a further step back only brings up the message and must not take
    // the page number below zero.
    ASSERT_TRUE(press("ImageView_7427"));
    EXPECT_EQ(dialogText(mode), CONFIG::msgText(10001));
    EXPECT_EQ(mode->page, 0u);
}

TEST_F(ModeUITest, ANewPlayerSeesTheFirstPageLocked) {
    pkBlob->adventureProgress = 0;
    ModeUI* mode = open(CREATE_NORMAL);
    EXPECT_EQ(mode->page, 0u);
    EXPECT_EQ(iconOf(mode->stageCells[0]), "ui/icon_locked.png");
    pressCell(mode, 0);
    EXPECT_FALSE(mode->startPanel->isEnabled()) << "a locked cell opens nothing";
    ASSERT_TRUE(press("ImageView_7428"));
    EXPECT_EQ(dialogText(mode), CONFIG::msgText(10002));
}

TEST_F(ModeUITest, TheStartCardShowsTheChosenStageAndSetsSail) {
    pkBlob->adventureProgress = 4;
    pkBlob->vitality = 1;
    ModeUI* mode = open(CREATE_NORMAL);
    EXPECT_FALSE(pressable("ImageView_7442"));
    pressCell(mode, 2);
    frame();
    ASSERT_TRUE(mode->startPanel->isEnabled());
    EXPECT_EQ(MenuPictures::pictureOf(MenuWidgets::find(mode->startPanel, "ImageView_7435")),
              "ui/icon_w_03.png");
    EXPECT_EQ(textOf(mode->startPanel, "Label_7436"), "STAGE 03");
    EXPECT_EQ(textOf(mode->startPanel, "Label_7437"), "3");
    ASSERT_TRUE(press("ImageView_7438"));
    EXPECT_FALSE(mode->startPanel->isEnabled());

    pressCell(mode, 3);
    // The first card was closed and another cell chosen, so the start must use the later choice,
    // cell 3 and thus stage 4, and take the single point of vitality.
    ASSERT_TRUE(press("ImageView_7442"));
    frame();
    EXPECT_EQ(running()->getName(), "GameCtrl");
    EXPECT_EQ(GameCtrl::getInstance()->stageId, 4u);
    EXPECT_EQ(pkBlob->vitality, 0u);
}

TEST_F(ModeUITest, WithoutVitalityTheStartCardSaysSo) {
    pkBlob->adventureProgress = 4;
    pkBlob->vitality = 0;
    ModeUI* mode = open(CREATE_NORMAL);
    pressCell(mode, 0);
    ASSERT_TRUE(press("ImageView_7442"));
    EXPECT_EQ(dialogText(mode), CONFIG::msgText(3));
    EXPECT_EQ(running()->getName(), "");
}

TEST_F(ModeUITest, CellsPastTheLastStageStartNothing) {
    pkBlob->adventureProgress = 14;  // a progress beyond the ten stages
    pkBlob->vitality = 3;
    ModeUI* mode = open(CREATE_NORMAL);
    EXPECT_EQ(mode->page, 1u);
    // Progress 14 leaves stage 12 unlocked, so the card opens; the refusal comes only when the
    // start is pressed, and costs no vitality.
    pressCell(mode, 2);  // stage 12
    ASSERT_TRUE(press("ImageView_7442"));
    EXPECT_EQ(dialogText(mode), CONFIG::msgText(5));
    EXPECT_EQ(pkBlob->vitality, 3u);
}

TEST_F(ModeUITest, TheAlternateOpeningShowsTheEndlessPage) {
    ModeUI* mode = open(CREATE_ALTERNATE);
    EXPECT_NE(mode->endlessRoot, nullptr);
    EXPECT_EQ(mode->selectRoot, nullptr);
    EXPECT_EQ(mode->startPanel, nullptr);
    ASSERT_TRUE(press("Button_back"));
    EXPECT_TRUE(reachesHub());
}

TEST_F(ModeUITest, BackAndEscapeReturnToTheHub) {
    // The screen is opened again for each key, since the first key has already left it for the
    // hub.
    for (eng::KeyCode key : {eng::KeyCode::Escape, eng::KeyCode::Back}) {
        open(CREATE_NORMAL);
        auto& events = eng::Director::getInstance().getEventDispatcher();
        events.dispatchKeyPressed(key);
        events.dispatchKeyReleased(key);
        EXPECT_TRUE(reachesHub()) << int(key);
        EXPECT_EQ(hubType, CREATE_NORMAL);
    }
}

}  // namespace
