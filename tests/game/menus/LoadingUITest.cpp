/*
 * Tests the loading screen through its static helpers and as a running scene: which armature sets
 * a save record still needs, how long the picture stays up and which scene follows. The helper
 * tests set pkBlob fields or plain times and call LoadingUI directly. The scene tests show
 * createScene() and step frames until the load counters or the running scene change. Their loops
 * stop after 600 frames, so a scene that never moves on fails an expectation instead of looping
 * forever.
 */
#include "anim/ArmatureDataManager.h"
#include "core/TransitionScene.h"
#include "game/menus/MenuTestEnv.h"
#include "menus/DailyUI.h"
#include "menus/LoadingUI.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

namespace {

class LoadingUITest : public MenuTest {
  protected:
    // A frame once the background loads have finished, as the desktop host runs them.
    static void loadingFrame() {
        // Both waits come before the frame so that finished loads are there for it to pick up, and
        // the frame count depends less on how fast the background work runs.
        eng::ArmatureDataManager::getInstance().waitForAsync();
        eng::TextureCache::getInstance().waitForAsync();
        frame();
    }
};
constexpr int32_t kDay = 86400;

TEST_F(LoadingUITest, TutorialSetsLoadOnlyUntilTheFirstWinAndTheTutorialAreDone) {
    struct Case {
        bool firstWin, teach;
        size_t sets;
    };
    // Before the first win the tutorial flag makes no difference and all 14 sets load. The win
    // drops two sets, and a finished tutorial then drops one more, the trailing Yindao-Ludian set,
    // which gives 12 and 11.
    const Case cases[] = {
        {false, false, 14}, {false, true, 14}, {true, false, 12}, {true, true, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "firstWin " << c.firstWin << ", teach " << c.teach);
        pkBlob->setFlag(PK_BLOB::firstWinDone, c.firstWin);
        pkBlob->setFlag(PK_BLOB::teachDone, c.teach);
        auto sets = LoadingUI::dataSets(*pkBlob);
        ASSERT_EQ(sets.size(), c.sets);
        EXPECT_STREQ(sets.front().exportJson, "lufy0.ExportJson");
        EXPECT_STREQ(sets.back().exportJson,
                     c.teach && c.firstWin ? "TX-readygo.ExportJson" : "Yindao-Ludian.ExportJson");

        // A start decodes ahead only the pictures of the sets this record still needs.
        auto& textures = eng::TextureCache::getInstance();
        // The cache is shared between cases, so a picture decoded for an earlier record would
        // still be found and hide a wrong choice in this one.
        textures.removeAllTextures();
        LoadingUI::preloadPicturesFor(*pkBlob);
        textures.waitForAsync();
        textures.deliverAsyncResults();
        // lufy00.png is expected to be absent in each case, although lufy0 heads the list of sets:
        // being in the list does not by itself mean being decoded ahead.
        const std::pair<const char*, bool> pictures[] = {{"lufy00.png", false},
                                                         {"TEXIAO0.png", !c.firstWin},
                                                         {"boss010.png", !c.firstWin},
                                                         {"Yindao-Ludian0.png", c.sets != 11}};
        for (const auto& [png, decoded] : pictures)
            EXPECT_EQ(textures.getTextureForKey(png) != nullptr, decoded) << png;
    }
}

TEST_F(LoadingUITest, ThePictureStaysUpAtLeastOneSecond) {
    struct Case {
        int32_t elapsed;
        bool holds;
    };
    // Times are whole seconds, so a difference of 1 can be a few milliseconds of real time. The
    // picture is released at a difference of 2, the first that guarantees a full second.
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}})
        EXPECT_EQ(LoadingUI::holdsPicture(kNoon, kNoon + c.elapsed), c.holds) << c.elapsed;
}

TEST_F(LoadingUITest, AQuickLoadHoldsThePictureSixtyFramesOfTheGamesClock) {
    pkBlob->dailyClaimed = 1;
    show(LoadingUI::createScene());
    auto* screen = dynamic_cast<LoadingUI*>(running()->getChildren().front().get());
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 600 && screen->loaded != screen->requested; ++i) loadingFrame();
    ASSERT_EQ(screen->loaded, screen->requested);
    // Counting starts once the requested sets are in, so 60 measures the hold alone and not the
    // loading before it.
    int shown = 0;
    for (; shown < 600 && running()->getName() == "LoadingUI"; ++shown) frame();
    EXPECT_EQ(shown, 60);
}

TEST_F(LoadingUITest, TheDailyAwardFollowsWhenTodaysIsUnclaimed) {
    struct Case {
        const char* what;
        int32_t start;
        uint32_t claimed;
        bool daily;
    };
    // dailyClaimed is a bit mask with day 1 in bit 0. A start two days back makes today day 3, bit
    // 2: 0b011 leaves it open and 0b100 has it taken. Six days back is day 7, still open under
    // 0b0111111, while eight days back is past the seven-day cycle. INT32_MAX checks a start to
    // which no day can be added without overflow.
    const Case cases[] = {
        {"cycle starts today, nothing claimed", kNoon, 0, true},
        {"today's claimed", kNoon, 1, false},
        {"day 3, two claimed", kNoon - 2 * kDay, 0b011, true},
        {"day 3 claimed", kNoon - 2 * kDay, 0b100, false},
        {"day 7 unclaimed", kNoon - 6 * kDay, 0b0111111, true},
        {"cycle eight days old", kNoon - 8 * kDay, 0, false},
        {"all seven claimed, whatever the start", kNoon, 127, false},
        {"cycle starts tomorrow", kNoon + kDay, 0, false},
        {"start at the end of the clock", INT32_MAX, 0, false},
    };
    for (const Case& c : cases) {
        pkBlob->dailyStart = c.start;
        pkBlob->dailyClaimed = c.claimed;
        EXPECT_EQ(LoadingUI::dailyAwardClaimable(*pkBlob, kNoon), c.daily) << c.what;
    }
}

TEST_F(LoadingUITest, LoadsEverySetAndTheFightSheetThenOpensTheDailyAwardOrTheHub) {
    auto& arms = eng::ArmatureDataManager::getInstance();
    // Both caches are shared singletons and are emptied first, so that the checks after the hub
    // opens can pass only through what this run loaded.
    arms.removeAll();
    eng::SpriteFrameCache::getInstance().removeAllSpriteFrames();
    pkBlob->dailyClaimed = 1;  // today's award taken: the hub follows
    show(LoadingUI::createScene());
    auto* screen = dynamic_cast<LoadingUI*>(running()->getChildren().front().get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->requested, 14);
    EXPECT_EQ(screen->startTime, kNoon);
    for (int i = 0; i < 600 && running()->getName() != "MainUI"; ++i) loadingFrame();
    EXPECT_EQ(running()->getName(), "MainUI");
    for (const auto& set : LoadingUI::dataSets(*pkBlob))
        EXPECT_TRUE(arms.isArmatureFileInfoLoaded(set.exportJson)) << set.exportJson;
    EXPECT_NE(eng::SpriteFrameCache::getInstance().getSpriteFrameByName("attack.png"), nullptr);

    pkBlob->dailyClaimed = 0;
    eng::Director::getInstance().reset();
    show(LoadingUI::createScene());
    // While scenes change, the running scene is the transition itself, so the incoming scene is
    // inspected instead. The empty check must come first because front() on an empty list is
    // undefined.
    auto daily = [] {
        auto* transition = dynamic_cast<eng::TransitionScene*>(running());
        eng::Scene* screen = transition ? transition->getInScene() : running();
        return !screen->getChildren().empty() &&
               dynamic_cast<DailyUI*>(screen->getChildren().front().get());
    };
    for (int i = 0; i < 600 && !daily(); ++i) loadingFrame();
    EXPECT_TRUE(daily());
}

}  // namespace
