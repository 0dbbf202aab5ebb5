/*
 * Loads the layout files of the menus and of the fight's result and gift screens, and checks them
 * against the names and pictures the code relies on. A table pairs each file with its expected
 * names. For each row the layout is loaded, the names are sought in its tree, and a recursive walk
 * then checks the pictures of the image, button and digit widgets it meets.
 */
#include <array>
#include <functional>
#include <string>

#include "fight/GiftWidgets.h"
#include "fight/ResultWidgets.h"
#include "game/menus/MenuTestEnv.h"
#include "menus/ControlsWidgets.h"
#include "menus/DailyUIWidgets.h"
#include "menus/DungeonSelectWidgets.h"
#include "menus/MainUIWidgets.h"
#include "menus/ModeUIWidgets.h"
#include "menus/ShopUIWidgets.h"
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
    // Only the pointers are copied, so the names must outlive the returned vector, as literals and
    // static arrays do.
    std::vector<const char*> all(named.begin(), named.end());
    all.insert(all.end(), made);
    return all;
}

// Every picture the menus' and the fight's result and gift layouts name is shipped, and every name
// the screens look up is there.
TEST_F(ScreenLayoutsTest, LayoutsHaveTheirPicturesAndNames) {
    struct Case {
        const char* file;
        std::vector<const char*> names;
    };
    // A layout is checked only if it has a row here. The lookup arrays are used as they are, so a
    // name added to one is covered at once, while the extra names are kept up by hand.
    const Case cases[] = {
        {ShopUIWidgets::kLayout, withNames(ShopUIWidgets::kLookedUp, {})},
        {ShopUIWidgets::kRowLayout, withNames(ShopUIWidgets::kRowLookedUp, {})},
        {DungeonSelectWidgets::kLayout,
         withNames(DungeonSelectWidgets::kLookedUp,
                   {"ImageView_551", "ImageView_560", "wp_0", "wp_9"})},
        {MainUIWidgets::kLayout, withNames(MainUIWidgets::kLookedUp, {"ImageView_39"})},
        {MainUIWidgets::kLevelUpLayout,
         withNames(MainUIWidgets::kLevelUpLookedUp,
                   {MainUIWidgets::kLevelUpCaptions[0], MainUIWidgets::kLevelUpCaptions[1],
                    MainUIWidgets::kLevelUpCaptions[2]})},
        {DailyUIWidgets::kLayout,
         withNames(DailyUIWidgets::kCovers,
                   {DailyUIWidgets::kMarks[0], DailyUIWidgets::kMarks[1], DailyUIWidgets::kMarks[2],
                    DailyUIWidgets::kMarks[3], DailyUIWidgets::kMarks[4], DailyUIWidgets::kMarks[5],
                    DailyUIWidgets::kMarks[6], DailyUIWidgets::kClaim})},
        {ModeUIWidgets::kSelectLayout,
         withNames(ModeUIWidgets::kSelectLookedUp, {ModeUIWidgets::kBack})},
        {ModeUIWidgets::kStartLayout, withNames(ModeUIWidgets::kStartLookedUp, {"ImageView_7434"})},
        {ModeUIWidgets::kEndlessLayout, {ModeUIWidgets::kBack}},
        {ControlsWidgets::kLayout, withNames(ControlsWidgets::kLookedUp, {})},
        {ResultWidgets::kLayout, withNames(ResultWidgets::kLookedUp, {})},
        {GiftWidgets::kFullTeachLayout,
         withNames(GiftWidgets::kLookedUp, {GiftWidgets::kFrame, GiftWidgets::kTeachExtraPicture})},
        {GiftWidgets::kSmallTeachLayout,
         withNames(GiftWidgets::kLookedUp, {GiftWidgets::kFrame, GiftWidgets::kTeachExtraPicture,
                                            GiftWidgets::kTeachSecondExtraPicture})},
        {GiftWidgets::kRunLayout,
         withNames(GiftWidgets::kLookedUp, {GiftWidgets::kCoinPicture, GiftWidgets::kItemPicture})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::shared_ptr<Widget> root = eng::ui::loadLayout(c.file);
        // A layout that does not load ends the whole test here, because the steps below need its
        // root; a missing name or picture lets the rest go on.
        ASSERT_NE(root, nullptr);
        for (const char* name : c.names)
            EXPECT_NE(eng::ui::seekWidgetByName(root.get(), name), nullptr) << name;
        // The lambda calls itself through the std::function, which it captures by reference, so it
        // can only be used while `visit` is in scope.
        std::function<void(Widget*)> visit = [&](Widget* w) {
            if (auto* image = dynamic_cast<eng::ui::ImageView*>(w)) {
                EXPECT_NE(image->getRenderer(), nullptr) << image->getTextureFile();
            }
            // Only the renderer the button shows in its present state is checked, not one picture
            // for each state.
            if (auto* button = dynamic_cast<eng::ui::Button*>(w)) {
                EXPECT_NE(button->getShownRenderer(), nullptr) << button->getNormalFile();
            }
            // Digit strips are checked by file alone: the character map has to be found on the
            // search path.
            if (auto* digits = dynamic_cast<eng::ui::TextAtlas*>(w)) {
                EXPECT_TRUE(eng::FileUtils::getInstance().isFileExist(digits->getCharMapFile()));
            }
            // Children that are not widgets are passed over with everything below them.
            for (const auto& child : w->getChildren())
                if (auto* sub = dynamic_cast<Widget*>(child.get())) visit(sub);
        };
        visit(root.get());
    }
}

}  // namespace
