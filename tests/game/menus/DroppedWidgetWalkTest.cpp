#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/menus/MenuTestEnv.h"
#include "menus/CommonWidgets.h"
#include "menus/DailyUI.h"
#include "menus/DailyUIWidgets.h"
#include "menus/DungeonSelectUI.h"
#include "menus/DungeonSelectWidgets.h"
#include "menus/MainUI.h"
#include "menus/MainUIWidgets.h"
#include "menus/MenuWidgets.h"
#include "menus/ModeUI.h"
#include "menus/ModeUIWidgets.h"
#include "menus/ShopUIWidgets.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;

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

// Each screen is opened with each widget it looks up taken out of its layout in turn, and
// every button it then offers is pressed (each on a freshly opened screen): no press may
// crash.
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

    // `players` set up the record before each opening (a newcomer's screen looks up other
    // widgets than a veteran's).
    void walk(const std::string& layout, const std::vector<const char*>& names,
              const std::function<std::shared_ptr<eng::Scene>()>& open,
              const std::vector<std::function<void()>>& players) {
        for (const char* name : names) {
            SCOPED_TRACE(name);
            cutOut(layout, name);
            log_.clear();
            for (const auto& player : players) {
                player();
                show(open());
                frames(200);  // past the hub's refresh of its numbers
                for (const std::string& button : pressables()) {
                    SCOPED_TRACE(button);
                    player();
                    show(open());
                    press(button);
                    frames(3);
                }
            }
            fs::remove_all(cut_);
        }
    }

    fs::path cut_;
    std::string log_;
    eng::LogSink previous_;
};

TEST_F(DroppedWidgetWalkTest, AMissingNameIsLoggedOnce) {
    auto root = eng::ui::Widget::create();
    root->setName("Panel_root");
    EXPECT_EQ(MenuWidgets::find(root.get(), "Panel_nowhere"), nullptr);
    EXPECT_EQ(MenuWidgets::find(root.get(), "Panel_nowhere"), nullptr);
    EXPECT_EQ(log_,
              "no widget 'Panel_nowhere' under 'Panel_root'; the screen goes on without it\n");
}

TEST_F(DroppedWidgetWalkTest, TheSeaChart) {
    std::vector<const char*> names(DungeonSelectWidgets::kLookedUp.begin(),
                                   DungeonSelectWidgets::kLookedUp.end());
    walk(DungeonSelectWidgets::kLayout, names,
         [] { return DungeonSelectUI::createScene(CREATE_NORMAL); },
         {[] { pkBlob->initBlob(false); }, veteran});
}

TEST_F(DroppedWidgetWalkTest, TheHub) {
    std::vector<const char*> names(MainUIWidgets::kLookedUp.begin(),
                                   MainUIWidgets::kLookedUp.end());
    walk(MainUIWidgets::kLayout, names, [] { return MainUI::createScene(CREATE_NORMAL); },
         {veteran});
    // The level-up page opens from the hub.
    walk(MainUIWidgets::kLevelUpLayout,
         std::vector<const char*>(MainUIWidgets::kLevelUpLookedUp.begin(),
                                  MainUIWidgets::kLevelUpLookedUp.end()),
         [] { return MainUI::createScene(CREATE_NORMAL); }, {veteran});
    // So do the pack and task pages.
    walk(MainUIWidgets::kPackLayout,
         std::vector<const char*>(MainUIWidgets::kPackLookedUp.begin(),
                                  MainUIWidgets::kPackLookedUp.end()),
         [] { return MainUI::createScene(CREATE_NORMAL); }, {veteran});
    walk(MainUIWidgets::kTaskLayout,
         std::vector<const char*>(MainUIWidgets::kTaskLookedUp.begin(),
                                  MainUIWidgets::kTaskLookedUp.end()),
         [] { return MainUI::createScene(CREATE_NORMAL); }, {veteran});
}

TEST_F(DroppedWidgetWalkTest, TheDailyAwards) {
    std::vector<const char*> names{DailyUIWidgets::kClaim};
    names.insert(names.end(), DailyUIWidgets::kCovers.begin(), DailyUIWidgets::kCovers.end());
    names.insert(names.end(), DailyUIWidgets::kMarks.begin(), DailyUIWidgets::kMarks.end());
    walk(DailyUIWidgets::kLayout, names, [] { return DailyUI::createScene(); }, {veteran});
}

// The shop lives in the hub.
TEST_F(DroppedWidgetWalkTest, TheShopAndItsRows) {
    auto hub = [] { return MainUI::createScene(CREATE_NORMAL); };
    walk(ShopUIWidgets::kLayout,
         std::vector<const char*>(ShopUIWidgets::kLookedUp.begin(), ShopUIWidgets::kLookedUp.end()),
         hub, {veteran});
    walk(ShopUIWidgets::kRowLayout,
         std::vector<const char*>(ShopUIWidgets::kRowLookedUp.begin(),
                                  ShopUIWidgets::kRowLookedUp.end()),
         hub, {veteran});
}

TEST_F(DroppedWidgetWalkTest, TheAdventureModeScreen) {
    auto open = [] { return ModeUI::createScene(CREATE_NORMAL); };
    using namespace ModeUIWidgets;
    walk(kSelectLayout, std::vector<const char*>(kSelectLookedUp.begin(), kSelectLookedUp.end()),
         open, {veteran});
    walk(kStartLayout, std::vector<const char*>(kStartLookedUp.begin(), kStartLookedUp.end()), open,
         {veteran});
    walk(kEndlessLayout, {kBack}, [] { return ModeUI::createScene(CREATE_ALTERNATE); }, {veteran});
}

// The message dialog and the vitality panel every menu screen shares, through the sea chart
// (its fight button opens the dialog when a stage is locked or vitality runs out).
TEST_F(DroppedWidgetWalkTest, TheSharedDialogAndVitalityPanel) {
    auto chart = [] { return DungeonSelectUI::createScene(CREATE_NORMAL); };
    auto outOfVitality = [] {
        veteran();
        pkBlob->vitality = 0;
    };
    using namespace CommonWidgets;
    walk(kDialogLayout, std::vector<const char*>(kDialogLookedUp.begin(), kDialogLookedUp.end()),
         chart, {outOfVitality});
    walk(kVitPanelLayout,
         std::vector<const char*>(kVitPanelLookedUp.begin(), kVitPanelLookedUp.end()), chart,
         {outOfVitality});
}

}  // namespace
