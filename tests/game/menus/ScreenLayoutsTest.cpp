#include <array>
#include <functional>
#include <string>

#include "game/menus/MenuTestEnv.h"
#include "menus/DungeonSelectWidgets.h"
#include "menus/MainUIWidgets.h"
#include "platform/FileUtils.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/TextAtlas.h"

namespace {

using eng::ui::Widget;

class ScreenLayoutsTest : public MenuTest {};

// A screen's named widgets and those it makes names for (islands, path markers, pips).
template <size_t N>
std::vector<const char*> withNames(const std::array<const char*, N>& named,
                                   std::initializer_list<const char*> made) {
    std::vector<const char*> all(named.begin(), named.end());
    all.insert(all.end(), made);
    return all;
}

// Every picture the shop, chart, daily and stage-page layouts name is shipped, and every name
// the screens look up is there.
TEST_F(ScreenLayoutsTest, LayoutsHaveTheirPicturesAndNames) {
    struct Case {
        const char* file;
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {"ui/Brindleway_shop.json", {"ScrollView_3377", "ImageView_3396", "Panel_continue"}},
        {"ui/Brindleway_shop_item.json",
         {"ImageView_icon", "Label_des", "LabelAtlas_price", "LabelAtlas_nums", "Panel_buy"}},
        {DungeonSelectWidgets::kLayout,
         withNames(DungeonSelectWidgets::kLookedUp,
                   {"ImageView_551", "ImageView_560", "wp_0", "wp_9"})},
        {MainUIWidgets::kLayout, withNames(MainUIWidgets::kLookedUp, {"ImageView_39"})},
        {"ui/Brindleway_daily_awards.json",
         {"Panel_4083", "Panel_4086", "Panel_4092", "Panel_4098", "Panel_4104", "Panel_4110",
          "Panel_4117", "ImageView_4078", "ImageView_4089", "ImageView_4095", "ImageView_4101",
          "ImageView_4107", "ImageView_4114", "ImageView_4120", "Panel_4122"}},
        {"ui/BrindlewaySim_select.json",
         {"ImageView_7427", "ImageView_7428", "ImageView_7429", "ImageView_7430", "Label_7431",
          "Label_7432"}},
        {"ui/BrindlewaySim_start.json",
         {"ImageView_7434", "ImageView_7435", "Label_7436", "Label_7437", "ImageView_7442",
          "ImageView_7438"}},
        {"ui/BrindlewaySim_endless.json", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::shared_ptr<Widget> root = eng::ui::loadLayout(c.file);
        ASSERT_NE(root, nullptr);
        for (const char* name : c.names)
            EXPECT_NE(eng::ui::seekWidgetByName(root.get(), name), nullptr) << name;
        std::function<void(Widget*)> visit = [&](Widget* w) {
            if (auto* image = dynamic_cast<eng::ui::ImageView*>(w)) {
                EXPECT_NE(image->getRenderer(), nullptr) << image->getTextureFile();
            }
            if (auto* button = dynamic_cast<eng::ui::Button*>(w)) {
                EXPECT_NE(button->getShownRenderer(), nullptr) << button->getNormalFile();
            }
            if (auto* digits = dynamic_cast<eng::ui::TextAtlas*>(w)) {
                EXPECT_TRUE(eng::FileUtils::getInstance().isFileExist(digits->getCharMapFile()));
            }
            for (const auto& child : w->getChildren())
                if (auto* sub = dynamic_cast<Widget*>(child.get())) visit(sub);
        };
        visit(root.get());
    }
}

}  // namespace
