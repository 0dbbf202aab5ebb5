/*
 * Checks the sea chart on which a player picks a stage: which islands are clouded, lit or marked
 * at a given progress, how a newly won stage is revealed, and what the stage card's fight button
 * does. Each test fills in the player's record before it calls open(), because the chart takes its
 * state from there, then presses widgets by name and reads the chart, the record and the running
 * scene. Effects are tied to an island by their position.
 */
#include <set>
#include <string>

#include "anim/Armature.h"
#include "anim/ArmatureAnimation.h"
#include "base/CocoUtilScreen.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "core/TransitionScene.h"
#include "fight/GameCtrl.h"
#include "game/menus/ScreenTestEnv.h"
#include "menus/DungeonSelectUI.h"
#include "menus/MenuPictures.h"
#include "ui/Text.h"

namespace {

using eng::ui::Widget;

class DungeonSelectUITest : public ScreenTest {
  protected:
    DungeonSelectUI* open(CREATE_TYPE type) {
        eng::Director::getInstance().reset();
        show(DungeonSelectUI::createScene(type));
        return screen<DungeonSelectUI>();
    }
    // Islands are numbered from 550 up: stage 1 is ImageView_551 and stage 10 is ImageView_560.
    // Stage 0 does not follow this rule; its island is ImageView_2540.
    static Widget* icon(DungeonSelectUI* map, unsigned stage) {
        return MenuWidgets::find(map->mapRoot, "ImageView_" + std::to_string(550 + stage));
    }
    // Effect armatures playing `movement` at the icon of `stage`.
    static int effectsAt(DungeonSelectUI* map, unsigned stage,
                         std::initializer_list<const char*> movements) {
        int found = 0;
        for (const auto& child : map->mapRoot->getChildren()) {
            auto* arm = dynamic_cast<eng::Armature*>(child.get());
            // The positions have to be equal, so an effect set even slightly off its island counts
            // as absent.
            if (!arm || arm->getPosition() != icon(map, stage)->getPosition()) continue;
            for (const char* m : movements)
                if (arm->getAnimation()->getCurrentMovementID() == m) ++found;
        }
        return found;
    }
    // True for a cloud at rest and for one that is dispersing; a test that must tell them apart
    // asks effectsAt() for "xiaosan" alone.
    static bool clouded(DungeonSelectUI* map, unsigned stage) {
        return effectsAt(map, stage, {"standby", "xiaosan"}) > 0;
    }
    static bool lit(DungeonSelectUI* map, unsigned stage) {
        return effectsAt(map, stage, {"Animation1"}) > 0;
    }
    static std::set<int> visibleMarkers(DungeonSelectUI* map) {
        std::set<int> shown;
        for (int n = 0; n < 10; ++n)
            if (MenuWidgets::find(map->mapRoot, "wp_" + std::to_string(n))->isVisible())
                shown.insert(n);
        return shown;
    }
    // Opens the card of `stage`, checks the name it shows and presses its fight button (the
    // screen may be gone afterwards).
    void setSail(DungeonSelectUI* map, unsigned stage) {
        // A failed ASSERT leaves only this helper, and the calling test goes on with its own
        // checks.
        ASSERT_TRUE(press(stage == 0 ? "ImageView_2540" : icon(map, stage)->getName()));
        // Read before the fight button is pressed, since that press can take the card away with
        // its screen.
        auto* name = MenuWidgets::find<eng::ui::Text>(map->stagePopup, "TextArea_441");
        EXPECT_EQ(name->getString(), CONFIG::getDungeonCfg(stage)->name);
        ASSERT_TRUE(press("Panel_442"));
    }
    bool fightOf(unsigned stage) {
        // Lets a scene change asked for by the last press take effect. The stage id alone would
        // not do, as it can be left over from an earlier fight, so the scene's name is checked
        // too.
        frame();
        return running() && running()->getName() == "GameCtrl" &&
               GameCtrl::getInstance()->stageId == stage;
    }
};

TEST_F(DungeonSelectUITest, CloudsHighlightsAndMarkersFollowTheProgress) {
    struct Case {
        unsigned progress;
        std::set<int> markers;
    };
    // Progress p shows markers 0 to p - 1, so progress 3 shows 0, 1 and 2.
    const Case cases[] = {{1, {0}}, {3, {0, 1, 2}}, {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    pkBlob->setFlag(PK_BLOB::teachDone, true);
    pkBlob->setFlag(PK_BLOB::mapRevealPending, false);  // a fresh record has one pending
    for (const Case& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        pkBlob->adventureProgress = static_cast<uint16_t>(c.progress);
        DungeonSelectUI* map = open(CREATE_NORMAL);
        ASSERT_NE(map, nullptr);
        for (unsigned s = 1; s <= 10; ++s) {
            // At progress 3, stages 1 to 3 are clear, 4 to 10 are clouded and only 3 is lit; at 10
            // no cloud is left.
            EXPECT_EQ(clouded(map, s), s > c.progress) << "stage " << s;
            EXPECT_EQ(lit(map, s), s == c.progress) << "stage " << s;
            const std::string letter = s == c.progress ? "A.png" : "N.png";
            const std::string shown = MenuPictures::pictureOf(icon(map, s));
            // Compares the last five characters of the picture's name. A name shorter than that
            // would make substr throw, as the unsigned subtraction wraps round.
            EXPECT_EQ(shown.substr(shown.size() - 5), letter) << "stage " << s;
        }
        EXPECT_EQ(visibleMarkers(map), c.markers);
    }
}

TEST_F(DungeonSelectUITest, TheNewestStageIsRevealedAfterAWin) {
    pkBlob->setFlag(PK_BLOB::teachDone, true);
    pkBlob->setFlag(PK_BLOB::mapRevealPending, true);
    pkBlob->adventureProgress = 4;
    DungeonSelectUI* map = open(CREATE_NORMAL);
    EXPECT_TRUE(clouded(map, 4));
    EXPECT_TRUE(lit(map, 4));
    // The cloud found above is therefore still at rest and the reveal has not begun.
    EXPECT_EQ(effectsAt(map, 4, {"xiaosan"}), 0);
    // Turns seconds into frames at 60 a second. With a sail time of 1 the delay is 2 seconds, or
    // 120 frames, and the checks fall at 115 and 125; the margin absorbs rounding and the frames
    // spent on opening.
    const int revealFrames = int(DungeonSelectUI::revealDelay() * 60.f);
    EXPECT_FLOAT_EQ(DungeonSelectUI::revealDelay(), cfg->scene_main_2_sail_time + 1.f);
    frames(revealFrames - 5);
    EXPECT_TRUE(pkBlob->hasFlag(PK_BLOB::mapRevealPending)) << "too early";
    frames(10);
    EXPECT_EQ(effectsAt(map, 4, {"xiaosan"}), 1) << "the cloud disperses";
    // The flag goes down with the reveal, so a chart opened later has nothing left to reveal.
    EXPECT_FALSE(pkBlob->hasFlag(PK_BLOB::mapRevealPending));
    EXPECT_TRUE(clouded(map, 5)) << "the stages beyond stay hidden";
}

TEST_F(DungeonSelectUITest, AfterALostRunTheStageJustPlayedIsLit) {
    struct Case {
        bool revealPending;
        bool newestLit;
    };
    pkBlob->setFlag(PK_BLOB::teachDone, true);
    pkBlob->adventureProgress = 6;
    // The stage just played comes from GameCtrl and not from the record, so it can lie behind the
    // progress: here 4 against 6.
    GameCtrl::getInstance()->stageId = 4;
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.revealPending ? "reveal pending" : "nothing to reveal");
        pkBlob->setFlag(PK_BLOB::mapRevealPending, c.revealPending);
        DungeonSelectUI* map = open(CREATE_ALTERNATE);
        EXPECT_TRUE(lit(map, 4));
        EXPECT_EQ(lit(map, 6), c.newestLit);
        EXPECT_FALSE(clouded(map, 4));
    }
}

TEST_F(DungeonSelectUITest, SettingSailSpendsVitalityExceptOnTheTrainingStage) {
    struct Case {
        const char* what;
        bool teachDone;
        unsigned progress, stage, vit;
        bool sails;
        unsigned vitAfter;
        int message;  // shown instead of sailing
    };
    // Sailing takes one point, so the last one leaves 0, while the training stage sails with none.
    // Message 3 refuses for lack of vitality and 5 for a stage beyond the progress, which leaves
    // the 4 points alone. The 0 in the sailing rows is not read.
    const Case cases[] = {
        {"last point", true, 3, 2, 1, true, 0, 0},
        {"training with none", false, 0, 0, 0, true, 0, 0},
        {"no vitality", true, 3, 3, 0, false, 0, 3},
        {"under the clouds", true, 3, 5, 4, false, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pkBlob->setFlag(PK_BLOB::teachDone, c.teachDone);
        pkBlob->adventureProgress = static_cast<uint16_t>(c.progress);
        pkBlob->vitality = static_cast<uint16_t>(c.vit);
        DungeonSelectUI* map = open(CREATE_NORMAL);
        setSail(map, c.stage);
        EXPECT_EQ(pkBlob->vitality, c.vitAfter);
        if (c.sails) {
            // The fight replaces the chart directly, without a transition scene in between. This
            // comes before fightOf(), which runs a frame and could hide a short transition.
            EXPECT_EQ(dynamic_cast<eng::TransitionScene*>(running()), nullptr);
            EXPECT_TRUE(fightOf(c.stage)) << "a fight of stage " << c.stage << " at once";
            // The chart is no longer the running screen, so map must not be used past this point
            // in a sailing case.
            continue;
        }
        EXPECT_EQ(dialogText(map), CONFIG::msgText(c.message));
        ASSERT_TRUE(press("Panel_805"));
        // Out of vitality, the dialog leads to the refill panel.
        EXPECT_EQ(map->vitPanel->isVisible(), c.message == 3);
        // Runs one more frame, so a fight that starts only after the dialog closes is caught as
        // well.
        EXPECT_FALSE(fightOf(c.stage));
    }
}

// The card's cost line says what the player has, also after a refill from the card.
TEST_F(DungeonSelectUITest, TheCostLineFollowsARefill) {
    cfg->max_vit = 10;
    pkBlob->setFlag(PK_BLOB::teachDone, true);
    pkBlob->adventureProgress = 3;
    pkBlob->vitality = 0;
    // Exactly one refill, so the purchase below can go through.
    pkBlob->coins = CommonLayer::kRefillPrice;
    DungeonSelectUI* map = open(CREATE_NORMAL);
    auto costLine = [map] {
        return MenuWidgets::find<eng::ui::Text>(map->stagePopup, "Label_cost")->getString();
    };
    setSail(map, 2);
    EXPECT_EQ(costLine(), "Costs 1 vitality (you have 0)");
    ASSERT_TRUE(press("Panel_805"));  // out of vitality: on to the refill
    ASSERT_TRUE(press("Panel_3387"));
    EXPECT_EQ(pkBlob->vitality, 10u);
    // The card was not opened again, so the refill itself has to renew the line.
    EXPECT_EQ(costLine(), "Costs 1 vitality (you have 10)");
}

TEST_F(DungeonSelectUITest, ACardNamingNoStageNeverSetsSail) {
    pkBlob->setFlag(PK_BLOB::teachDone, true);
    // Fits the 16-bit field and keeps the progress from being what stops the player, so the
    // refusal below has to come from the name.
    pkBlob->adventureProgress = 60000;  // beyond every stage
    pkBlob->vitality = 5;
    DungeonSelectUI* map = open(CREATE_NORMAL);
    ASSERT_TRUE(press("ImageView_551"));
    // The card was opened for stage 1, which could be played. Changing only the label is enough to
    // stop the fight, so the button goes by the name on show.
    MenuWidgets::setLabel(MenuWidgets::find(map->stagePopup, "TextArea_441"), "Atlantis");
    ASSERT_TRUE(press("Panel_442"));
    EXPECT_EQ(dialogText(map), CONFIG::msgText(5));
    EXPECT_EQ(pkBlob->vitality, 5u);
    EXPECT_FALSE(fightOf(11));
}

TEST_F(DungeonSelectUITest, TheFirstVisitLeadsToTheTrainingStage) {
    pkBlob->adventureProgress = 0;
    // With no vitality at all, the fight at the end also proves that training is free.
    pkBlob->vitality = 0;
    DungeonSelectUI* map = open(CREATE_NORMAL);
    // Only the training cove reacts; the tip and the arrow point at it.
    EXPECT_TRUE(pressable("ImageView_2540"));
    EXPECT_FALSE(pressable("Panel_507"));
    for (unsigned s = 1; s <= 10; ++s) EXPECT_FALSE(pressable(icon(map, s)->getName()));
    ASSERT_NE(map->getChildByTag(CocoUtil::TAG_TIP), nullptr);
    ASSERT_NE(map->getChildByTag(CocoUtil::TAG_ARROW), nullptr);
    Widget* training = MenuWidgets::find(map->mapRoot, "ImageView_2540");
    eng::Node* arrow = map->getChildByTag(CocoUtil::TAG_ARROW);
    // The arrow hangs on the screen and the island is found under mapRoot, so comparing the plain
    // values counts on both sharing an origin.
    EXPECT_EQ(arrow->getPositionX(), training->getPositionX());
    // Nothing else is lit, and the bobbing arrow never strays over another island or its
    // cloud, where it would send a newcomer to a locked stage.
    eng::Rect sweep = arrow->getBoundingBox();  // wherever the bob is, up or down
    // Widens the box by 30 at the foot and, through the 60 added to the height, by 30 at the top:
    // 100 to 150 becomes 70 to 180.
    sweep.origin.y -= 30.f;
    sweep.size.height += 60.f;
    for (unsigned s = 1; s <= 10; ++s) {
        EXPECT_FALSE(lit(map, s)) << "stage " << s;
        EXPECT_FALSE(sweep.intersectsRect(icon(map, s)->getBoundingBox())) << "stage " << s;
    }
    // Clouds have bounds of their own, so clearing the islands is not enough. Nothing is lit at
    // the islands, as checked above, so the armatures met here are taken for clouds.
    for (const auto& child : map->mapRoot->getChildren()) {
        if (!dynamic_cast<eng::Armature*>(child.get())) continue;
        EXPECT_FALSE(sweep.intersectsRect(child->getBoundingBox()))
            << "a cloud at " << child->getPositionX() << "," << child->getPositionY();
    }

    ASSERT_TRUE(press("ImageView_2540"));
    EXPECT_EQ(MenuWidgets::find<eng::ui::Text>(map->stagePopup, "TextArea_441")->getString(),
              CONFIG::getDungeonCfg(0)->name);
    EXPECT_FALSE(pressable("Panel_443")) << "the card cannot be closed on the first visit";
    // The card's arrow, just shown and so at the foot of its bob, leaves the cost readable.
    eng::Rect cardSweep = map->getChildByTag(CocoUtil::TAG_ARROW)->getBoundingBox();
    // At the foot of the bob the arrow can only rise, so the box gains 2 below and 30 above: 100
    // to 150 becomes 98 to 180.
    cardSweep.origin.y -= 2.f;
    cardSweep.size.height += 32.f;
    EXPECT_FALSE(cardSweep.intersectsRect(
        MenuWidgets::find(map->stagePopup, "Label_cost")->getBoundingBox()));
    EXPECT_TRUE(pressable("Panel_442"));
    EXPECT_NE(map->getChildByTag(CocoUtil::TAG_MASK), nullptr);
    ASSERT_TRUE(press("Panel_442"));
    EXPECT_TRUE(fightOf(0));
    EXPECT_EQ(pkBlob->vitality, 0u);
}

TEST_F(DungeonSelectUITest, TheCardClosesAndTheBackButtonLeadsHome) {
    pkBlob->setFlag(PK_BLOB::teachDone, true);
    pkBlob->adventureProgress = 2;
    DungeonSelectUI* map = open(CREATE_NORMAL);
    EXPECT_FALSE(pressable("ImageView_2540")) << "the training stage is behind the player";
    ASSERT_TRUE(press("ImageView_551"));
    EXPECT_TRUE(map->stagePopup->isVisible());
    EXPECT_EQ(map->stagePopup->getLocalZOrder(), DungeonSelectUI::Z_CARD);
    ASSERT_TRUE(press("Panel_443"));
    // Closing hides the card and does not destroy it, so stagePopup stays usable, and the islands
    // under it react again.
    EXPECT_FALSE(map->stagePopup->isVisible());
    EXPECT_TRUE(pressable("ImageView_552"));
    ASSERT_TRUE(press("Panel_507"));
    EXPECT_TRUE(reachesHub());
    EXPECT_EQ(hubType, CREATE_NORMAL);
}

TEST_F(DungeonSelectUITest, WidgetNamesPickTheirStage) {
    // Only 551 to 560 give a stage from 1 to 10. Numbers just outside, a bare prefix and a tail
    // that is not a number all give 0, the same as the training island, so 0 alone does not prove
    // that a name was recognised.
    const std::pair<const char*, unsigned> cases[] = {
        {"ImageView_551", 1}, {"ImageView_560", 10}, {"ImageView_2540", 0}, {"ImageView_550", 0},
        {"ImageView_561", 0}, {"ImageView_549", 0},  {"ImageView_", 0},     {"ImageView_55x", 0},
    };
    for (const auto& [name, stage] : cases)
        EXPECT_EQ(DungeonSelectUI::stageOfWidget(name), stage) << name;
}

}  // namespace
