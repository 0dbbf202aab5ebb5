#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/MissingWidgets.h"
#include "fight/GameCtrl.h"
#include "fight/GiftWidgets.h"
#include "fight/PauseMode.h"
#include "fight/PauseUI.h"
#include "fight/PauseWidgets.h"
#include "fight/ResultWidgets.h"
#include "game/menus/FakeBindings.h"
#include "game/menus/MenuTestEnv.h"
#include "menus/CommonWidgets.h"
#include "menus/ControlsWidgets.h"
#include "menus/DailyUI.h"
#include "menus/DailyUIWidgets.h"
#include "menus/DungeonSelectUI.h"
#include "menus/DungeonSelectWidgets.h"
#include "menus/LoadingUI.h"
#include "menus/MainUI.h"
#include "menus/MainUIWidgets.h"
#include "menus/MenuWidgets.h"
#include "menus/ModeUI.h"
#include "menus/ModeUIWidgets.h"
#include "menus/ShopUIWidgets.h"
#include "menus/WindowScaling.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The names of several lists, one after another.
template <class... Lists>
Names names(const Lists&... lists) {
    Names all;
    (all.insert(all.end(), std::begin(lists), std::end(lists)), ...);
    return all;
}

// Takes the first widget named `name` (depth first) out of a layout's tree.
bool dropWidget(nlohmann::json& widget, const std::string& name) {
    auto children = widget.find("children");
    if (children == widget.end() || !children->is_array()) return false;
    for (auto it = children->begin(); it != children->end(); ++it) {
        if (it->value("name", "") == name) {
            children->erase(it);
            return true;
        }
        if (dropWidget(*it, name)) return true;
    }
    return false;
}

// One layout of a screen and how the screen is reached: `open` makes it the running screen,
// once for each record `players` set up (a newcomer's screen looks up other widgets than a
// veteran's).
struct Screen {
    const char* layout;
    Names names;
    std::function<void()> open;
    std::vector<std::function<void()>> players;
    // Frames the opened screen runs before its buttons are collected (the hub refreshes its
    // numbers, the result rolls its figures before the rank; the revival board counts down).
    int settle = 200;
    // Presses in a row from the opened screen: two reach the pages its buttons open.
    size_t depth = 2;
    // Presses that open the page the layout holds; the walk starts there, on the buttons the
    // page brought up.
    Names path = {};
};

// A press of the back key, in the walk's list of presses.
constexpr const char* kBackKey = "the back key";

// Each widget a screen looks up is taken out of its layout in turn; the screen is opened,
// every button it offers is pressed, and the back key, and every button a page opened by that
// press offers, and so on to the screen's depth (each on a freshly opened screen). No press
// may crash, and the missing widget is said exactly once.
class DroppedWidgetWalkTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        cut_ = data_ / "cut";
        auto& files = eng::FileUtils::getInstance();
        std::vector<std::string> paths = files.getSearchPaths();
        paths.insert(paths.begin(), cut_.string());
        files.setSearchPaths(paths);
        previous_ = eng::setLogSink(
            [this](eng::LogLevel, const std::string&, const std::string& m) { log_ += m + '\n'; });
    }
    void TearDown() override {
        eng::setLogSink(previous_);
        setControlBindings(nullptr);
        WindowScaling::install(nullptr);
        MenuTest::TearDown();
    }

    // Writes `layout` without `name` where the search paths find it first.
    void cutOut(const std::string& layout, const std::string& name) {
        auto text = eng::FileUtils::getInstance().getStringFromFile(layout);
        ASSERT_TRUE(text) << layout;
        nlohmann::json tree = nlohmann::json::parse(*text);
        ASSERT_TRUE(dropWidget(tree["root"], name)) << name << " is not in " << layout;
        fs::create_directories((cut_ / layout).parent_path());
        std::ofstream(cut_ / layout) << tree.dump();
    }

    // The screen opened for `player`, then `presses` pressed one after another.
    static void reach(const Screen& screen, const std::function<void()>& player,
                      const std::vector<std::string>& presses) {
        player();
        GameCtrl::getInstance()->lastBackPress = 0;  // one back press never quits
        screen.open();
        for (const std::string& button : presses) {
            if (button == kBackKey) {
                auto& events = eng::Director::getInstance().getEventDispatcher();
                events.dispatchKeyPressed(eng::KeyCode::Escape);
                events.dispatchKeyReleased(eng::KeyCode::Escape);
            } else {
                press(button);
            }
            frames(3);
        }
    }
    static std::string runningName() { return running() ? running()->getName() : ""; }
    static void hub() { openHub(); }

    // Presses, each on a freshly reached screen, the back key and every button `presses`
    // brought up beyond `offered`, and goes on into the pages those buttons open on the same
    // screen, up to the screen's depth.
    static void pressOn(const Screen& screen, const std::function<void()>& player,
                        const Names& presses, const Names& offered, const std::string& scene) {
        Names now = pressables();
        now.push_back(kBackKey);
        for (const std::string& button : now) {
            if (std::find(offered.begin(), offered.end(), button) != offered.end()) continue;
            SCOPED_TRACE(button);
            Names deeper = presses;
            deeper.push_back(button);
            reach(screen, player, deeper);
            if (button != kBackKey && deeper.size() - screen.path.size() < screen.depth &&
                runningName() == scene)
                pressOn(screen, player, deeper, now, scene);
        }
    }

    void walk(const Screen& screen) {
        for (const std::string& name : screen.names) {
            SCOPED_TRACE(name);
            cutOut(screen.layout, name);
            if (HasFatalFailure()) return;
            BASE::forgetMissingWidgets();
            log_.clear();
            for (const auto& player : screen.players) {
                reach(screen, player, {});
                frames(screen.settle);
                Names before;
                if (!screen.path.empty()) {
                    before = pressables();
                    for (const std::string& button : screen.path) {
                        press(button);
                        frames(3);
                    }
                }
                pressOn(screen, player, screen.path, before, runningName());
            }
            const std::string said = "'" + name + "'";
            size_t lines = 0;
            for (size_t at = log_.find(said); at != std::string::npos; at = log_.find(said, at + 1))
                ++lines;
            EXPECT_EQ(lines, 1u) << log_;
            fs::remove_all(cut_);
        }
    }

    fs::path cut_;
    std::string log_;
    eng::LogSink previous_;
};

TEST_F(DroppedWidgetWalkTest, AMissingNameIsLoggedOnceUntilForgotten) {
    auto root = eng::ui::Widget::create();
    root->setName("Panel_root");
    const std::string line =
        "no widget 'Panel_nowhere' under 'Panel_root'; the screen goes on without it\n";
    EXPECT_EQ(MenuWidgets::find(root.get(), "Panel_nowhere"), nullptr);
    EXPECT_EQ(MenuWidgets::find(root.get(), "Panel_nowhere"), nullptr);
    EXPECT_EQ(log_, line);
    BASE::forgetMissingWidgets();
    EXPECT_EQ(MenuWidgets::find(root.get(), "Panel_nowhere"), nullptr);
    EXPECT_EQ(log_, line + line);
}

TEST_F(DroppedWidgetWalkTest, TheSeaChart) {
    using namespace DungeonSelectWidgets;
    Names islands;
    for (int stage = 1; stage <= 10; ++stage)
        islands.push_back(kIconPrefix + std::to_string(DungeonSelectUI::kIconBase + stage));
    // The path markers are not looked up by name: the chart shows what its marker panel holds.
    walk({kLayout,
          names(kLookedUp, islands),
          [] { show(DungeonSelectUI::createScene(CREATE_NORMAL)); },
          {[] { pkBlob->initBlob(false); }, veteran}});
}

TEST_F(DroppedWidgetWalkTest, TheHubAndItsPages) {
    using namespace MainUIWidgets;
    // The vitality pips the bar hides and shows, 39 to 43 (44 is the full mark).
    Names pips;
    for (int n = 39; n <= 43; ++n) pips.push_back(kPipPrefix + std::to_string(n));
    walk({kLayout, names(kLookedUp, pips), hub, {veteran}});
    walk({kLevelUpLayout,
          names(kLevelUpLookedUp, kLevelUpCaptions),
          hub,
          {veteran},
          200,
          2,
          {kLevelUpEntry}});
    // With coins for a purchase, which opens the pack's detail window.
    walk({kPackLayout,
          names(kPackLookedUp),
          hub,
          {[] {
              veteran();
              pkBlob->coins = 5000;
          }},
          200,
          2,
          {kShop}});
    walk({kTaskLayout, names(kTaskLookedUp, kTaskCaptions), hub, {veteran}, 200, 2, {kTasks}});
}

// The settings page with a host that has key bindings and a window to scale, and its
// Controls page.
TEST_F(DroppedWidgetWalkTest, TheSettingsAndControlsPages) {
    FakeBindings bindings;
    setControlBindings(&bindings);
    struct : WindowScaling {
        bool wholeMultiples() const override { return false; }
        void setWholeMultiples(bool) override {}
    } window;
    WindowScaling::install(&window);
    using namespace MainUIWidgets;
    walk({kSettingsLayout,
          {kSettingsClose, kMusicTitle, kMusicSwitch, kEffectsTitle, kEffectsSwitch, kTapSidesTitle,
           kTapSidesSwitch, kControlsEntry, kScalingSwitch},
          hub,
          {veteran},
          200,
          1,
          {kSettings}});
    walk({ControlsWidgets::kLayout,
          names(ControlsWidgets::kLookedUp),
          hub,
          {veteran},
          200,
          2,
          {kSettings, kControlsEntry}});
}

TEST_F(DroppedWidgetWalkTest, TheAdventureHub) {
    using namespace MainUIWidgets;
    walk({kAdventureLayout, {kNormalMode, kAlternateMode}, hub, {[] {
              veteran();
              cfg->adventure = 1;
          }}});
}

TEST_F(DroppedWidgetWalkTest, TheDailyAwards) {
    using namespace DailyUIWidgets;
    walk({kLayout,
          names(kCovers, kMarks, Names{kClaim}),
          [] { show(DailyUI::createScene()); },
          {veteran}});
}

// The shop lives in the hub.
TEST_F(DroppedWidgetWalkTest, TheShopAndItsRows) {
    walk({ShopUIWidgets::kLayout, names(ShopUIWidgets::kLookedUp), hub, {veteran}});
    walk({ShopUIWidgets::kRowLayout, names(ShopUIWidgets::kRowLookedUp), hub, {veteran}});
}

TEST_F(DroppedWidgetWalkTest, TheAdventureModeScreen) {
    using namespace ModeUIWidgets;
    auto open = [] { show(ModeUI::createScene(CREATE_NORMAL)); };
    walk({kSelectLayout, names(kSelectLookedUp, Names{kBack}), open, {veteran}});
    walk({kStartLayout, names(kStartLookedUp), open, {veteran}});
    walk({kEndlessLayout, {kBack}, [] { show(ModeUI::createScene(CREATE_ALTERNATE)); }, {veteran}});
}

// The message dialog and the vitality panel every menu screen shares, through the sea chart
// (its fight button opens the dialog when a stage is locked or vitality runs out).
TEST_F(DroppedWidgetWalkTest, TheSharedDialogAndVitalityPanel) {
    auto chart = [] { show(DungeonSelectUI::createScene(CREATE_NORMAL)); };
    auto outOfVitality = [] {
        veteran();
        pkBlob->vitality = 0;
    };
    using namespace CommonWidgets;
    // An island opens its card, whose button opens the dialog: three presses to its buttons.
    walk({kDialogLayout, names(kDialogLookedUp), chart, {outOfVitality}, 200, 3});
    walk({kVitPanelLayout, names(kVitPanelLookedUp), chart, {outOfVitality}, 200, 3});
}

// The fight's screens, each pushed over a running fight.
class FightScreensWalkTest : public DroppedWidgetWalkTest {
  protected:
    void SetUp() override {
        DroppedWidgetWalkTest::SetUp();
        LoadingUI::loadDataNow();
    }

    // Opens the screen of `mode` over a fight of `stage`, started anew unless one is running.
    static std::function<void()> over(int mode, unsigned stage = 1) {
        return [mode, stage] {
            GameCtrl* ctrl = GameCtrl::getInstance();
            if (!ctrl->running || ctrl->stageId != stage || runningName() != "GameCtrl") {
                eng::Director::getInstance().reset();
                show(ctrl->createFightScene(stage));
                for (int i = 0; i < 600 && !ctrl->running; ++i) frame();
            }
            ctrl->pause(mode);
            for (int i = 0; i < 300 && runningName() != "PauseUI"; ++i) frame();
        };
    }
};

TEST_F(FightScreensWalkTest, PauseAndRevival) {
    using namespace PauseWidgets;
    walk({kPauseLayout, {kResume, kLeave}, over(PAUSE_MENU), {veteran}, 3});
    walk({kRevivalLayout,
          {kRevive, kGiveUp, kQuestion},
          over(PAUSE_REVIVE),
          {veteran,
           [] {
               veteran();
               pkBlob->addItem(9, 1);
           }},
          3});
}

TEST_F(FightScreensWalkTest, TheResult) {
    auto newcomer = [] { pkBlob->initBlob(false); };
    auto beforeTheLevelUpGuide = [] {
        veteran();
        pkBlob->setFlag(PK_BLOB::levelUpTeachDone, false);
    };
    const Names all = names(ResultWidgets::kLookedUp, ResultWidgets::kCaptions);
    walk({ResultWidgets::kLayout, all, over(PAUSE_WIN), {veteran}});
    // A loss shows the level-up hint, its guide or neither, by how far the player is.
    walk({ResultWidgets::kLayout,
          all,
          over(PAUSE_LOSE),
          {newcomer, beforeTheLevelUpGuide, veteran}});
}

TEST_F(FightScreensWalkTest, TheGifts) {
    using namespace GiftWidgets;
    auto edition = [](int appType) {
        return [appType] {
            pkBlob->initBlob(false);
            cfg->app_type = appType;
        };
    };
    for (int mode : {PAUSE_TEACH_GIFT_1, PAUSE_TEACH_GIFT_2}) {
        SCOPED_TRACE(mode);
        walk({kFullTeachLayout,
              names(kLookedUp, Names{kFrame, kTeachExtraPicture}),
              over(mode, 0),
              {edition(1)},
              3});
        walk({kSmallTeachLayout,
              names(kLookedUp, Names{kFrame, kTeachExtraPicture, kTeachSecondExtraPicture}),
              over(mode, 0),
              {edition(2)},
              3});
    }
    for (int mode : {PAUSE_GIFT_VIT, PAUSE_GIFT_COIN, PAUSE_GIFT_ITEM}) {
        SCOPED_TRACE(mode);
        walk({kRunLayout,
              names(kLookedUp, Names{kCoinPicture, kItemPicture}),
              over(mode),
              {veteran},
              3});
    }
}

}  // namespace
