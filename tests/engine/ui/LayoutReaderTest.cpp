/*
 * Builds widget trees from JSON layouts and checks both the resulting widgets and the log lines
 * written on the way. One test loads a well-formed screen from a file and reads its widgets back
 * by name, one asks for a file that does not exist, and one runs a table of malformed texts
 * through the string loader. The rule behind the table is that a fault costs as little as
 * possible: a bad field falls back to its default and a bad child is dropped, while a layout
 * without a usable root gives null. The captured log is shared by all cases of the table, so it
 * has to be emptied before each load.
 */
#include "ui/LayoutReader.h"

#include <functional>

#include "UiTestBase.h"
#include "nodes/Label.h"
#include "nodes/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LoadingBar.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/TextArea.h"
#include "ui/TextAtlas.h"

using namespace eng;
using namespace eng::ui;

namespace {

class LayoutReaderTest : public UiTestBase {};

// Gives null both when no widget has the name and when the one found is not a T, so a single
// ASSERT_TRUE covers presence and type. The pointer is borrowed from the tree and is valid only
// while root keeps that widget alive.
template <class T>
T* find(const std::shared_ptr<Widget>& root, const std::string& name) {
    return dynamic_cast<T*>(seekWidgetByName(root.get(), name));
}

TEST_F(LayoutReaderTest, BuildsEveryWidgetTypeWithItsFields) {
    auto root = loadLayout("screen.json");
    ASSERT_TRUE(root);
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty log.
    EXPECT_TRUE(logs.empty()) << logs.front();

    auto* panel = dynamic_cast<Layout*>(root.get());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getContentSize(), Size(854, 480));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_TRUE(panel->hasBackGroundColor());
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 128);

    auto* ok = find<Button>(root, "Button_ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->getTag(), 7);
    EXPECT_EQ(ok->getLocalZOrder(), 3);
    EXPECT_EQ(ok->getPosition(), Vec2(100, 100));
    EXPECT_EQ(ok->getContentSize(), Size(40, 20));  // from the normal picture
    EXPECT_EQ(ok->getTitleText(), "OK");
    EXPECT_EQ(ok->getTitleColor(), (Color3B{255, 0xEE, 0}));
    EXPECT_TRUE(ok->isTouchEnabled());

    auto* icon = find<ImageView>(root, "ImageView_icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getContentSize(), Size(32, 32));
    EXPECT_EQ(icon->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(icon->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(icon->getOpacity(), 200);
    EXPECT_FALSE(icon->isTouchEnabled());

    // A sprite-sheet frame, stretched to the size the layout gives.
    auto* star = find<ImageView>(root, "ImageView_star");
    ASSERT_TRUE(star && star->getRenderer());
    EXPECT_EQ(star->getContentSize(), Size(48, 48));
    // A scale of 2 on a widget 48 wide means the frame itself is 24 wide.
    EXPECT_FLOAT_EQ(star->getRenderer()->getScaleX(), 2.f);

    auto* msg = find<Text>(root, "Label_msg");
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->getString(), "Hello");
    EXPECT_EQ(msg->getFontSize(), 18.f);
    EXPECT_EQ(msg->getTextColor(), (Color4B{10, 20, 30, 255}));
    EXPECT_EQ(msg->getTextHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_GT(msg->getContentSize().width, 0.f);  // adapts to the text

    auto* area = find<TextArea>(root, "TextArea_441");
    ASSERT_TRUE(area);
    EXPECT_EQ(area->getContentSize(), Size(200, 60));
    // The box has to reach the inner label too; the widget's own size alone would not show that
    // the text is laid out within it.
    EXPECT_EQ(area->getRenderer()->getDimensions(), Size(200, 60));

    auto* coins = find<TextAtlas>(root, "LabelAtlas_47");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->getString(), "123");
    EXPECT_EQ(coins->getStartChar(), '0');
    // Three characters across 36 make each glyph 12 wide and 16 high.
    EXPECT_EQ(coins->getContentSize(), Size(36, 16));

    auto* bar = find<LoadingBar>(root, "LoadingBar_1208");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getPercent(), 40.f);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getContentSize(), Size(100, 10));

    auto* slider = find<Slider>(root, "Slider_speed");
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->getPercent(), 30);

    auto* scroll = find<ScrollView>(root, "ScrollView_3377");
    ASSERT_TRUE(scroll);
    // With content 300 high, the offset of -200 expected below puts its top edge at 300 - 200 =
    // 100.
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(200, 300));
    // Starts showing the top of its content.
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -200));
    auto* buy = find<Button>(root, "Panel_buy");
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->getTag(), 101);
    // Children of a scroll view are attached to its inner container, so the button's grandparent
    // is that container and not the scroll view itself.
    EXPECT_EQ(buy->getParent()->getParent(), scroll->getInnerContainer());

    auto* hidden = find<Layout>(root, "Panel_hidden");
    ASSERT_TRUE(hidden);
    // A hidden widget is still built and can be found by name; only its flags differ.
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(hidden->isEnabled());
}

TEST_F(LayoutReaderTest, MissingFileGivesNullAndOneLogLine) {
    EXPECT_EQ(loadLayout("no_such_layout.json"), nullptr);
    // Asserted rather than expected, because the next line indexes the first entry.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("no_such_layout.json"), std::string::npos);
}

// Wraps the innermost panel from the inside out, so the result has depth + 1 levels: nested(1) is
// one panel holding "deepest". It returns a bare widget object, which the caller must still put
// under "root".
std::string nested(int depth) {
    std::string s = R"({"type": "Panel", "name": "deepest"})";
    for (int i = 0; i < depth; ++i) s = R"({"type": "Panel", "children": [)" + s + "]}";
    return s;
}

// Returns a complete document, root included, with count flat children named "0" to count - 1. The
// comma goes before each child but the first, which keeps the list valid JSON.
std::string manyChildren(int count) {
    std::string s = R"({"root": {"type": "Panel", "children": [)";
    for (int i = 0; i < count; ++i)
        s += std::string(i ? "," : "") + R"({"type": "Panel", "name": ")" + std::to_string(i) +
             "\"}";
    return s + "]}}";
}

struct BadLayout {
    const char* what;
    std::string text;
    bool loads;
    // One fragment expected in the log; a layout with several faults is checked for just this one.
    const char* logPart;
    // Left null where nothing loads, since there is no tree to inspect.
    std::function<void(Widget* root)> check;
};

TEST_F(LayoutReaderTest, BadLayoutsLoadWhatTheyCanAndLogTheRest) {
    // Only the first three cases expect null; the others must still yield a root.
    const std::vector<BadLayout> cases = {
        {"not JSON", "{\"root\": ", false, "not a layout", nullptr},
        {"no root", R"({"version": 1})", false, "no \"root\"", nullptr},
        {"root not an object", R"({"root": [1, 2]})", false, "no \"root\"", nullptr},
        {"unknown type keeps its children", R"({"root": {"type": "Buton", "name": "a",
            "children": [{"type": "Button", "name": "inner", "normal": "btn_normal.png"}]}})",
         true, "unknown type \"Buton\"",
         [](Widget* root) {
             // The misspelt type falls back to a plain Layout, which can hold the children.
             EXPECT_TRUE(dynamic_cast<Layout*>(root));
             EXPECT_TRUE(dynamic_cast<Button*>(seekWidgetByName(root, "inner")));
         }},
        {"missing type", R"({"root": {"name": "a", "size": [5, 5]}})", true, "missing \"type\"",
         [](Widget* root) { EXPECT_EQ(root->getContentSize(), Size(5, 5)); }},
        {"wrong kinds keep defaults", R"({"root": {"type": "ImageView", "name": "a",
            "position": "left", "tag": 1.5, "visible": "yes", "image": "icon.png"}})",
         true, "a: field \"position\"",
         [](Widget* root) {
             EXPECT_EQ(root->getPosition(), Vec2(0, 0));
             EXPECT_EQ(root->getTag(), Node::INVALID_TAG);
             EXPECT_TRUE(root->isVisible());
             // The valid "image" beside three bad fields is still applied, so the size comes from
             // the picture.
             EXPECT_EQ(root->getContentSize(), Size(32, 32));
         }},
        {"bad colour", R"({"root": {"type": "Panel", "backgroundColor": "#12"}})", true,
         "\"backgroundColor\"",
         [](Widget* root) { EXPECT_FALSE(static_cast<Layout*>(root)->hasBackGroundColor()); }},
        {"children not a list", R"({"root": {"type": "Panel", "children": {"type": "Panel"}}})",
         true, "\"children\"", [](Widget* root) { EXPECT_TRUE(root->getChildren().empty()); }},
        {"a child that is not an object is skipped", R"({"root": {"type": "Panel", "children":
            [3, {"type": "Panel", "name": "b"}]}})",
         true, "#0: a widget should be an object",
         [](Widget* root) { EXPECT_TRUE(seekWidgetByName(root, "b")); }},
        {"atlas without a character map", R"({"root": {"type": "LabelAtlas", "text": "42"}})", true,
         "missing \"charMap\"",
         [](Widget* root) { EXPECT_EQ(static_cast<TextAtlas*>(root)->getString(), "42"); }},
        {"missing picture", R"({"root": {"type": "ImageView", "image": "nothing.png"}})", true,
         "nothing.png",
         [](Widget* root) {
             EXPECT_EQ(root->getContentSize(), Size(0, 0));
             EXPECT_FALSE(static_cast<ImageView*>(root)->getRenderer());
         }},
        {"unknown sprite frame", R"({"root": {"type": "Button", "normal": "#nothing.png"}})", true,
         "nothing.png", [](Widget* root) { EXPECT_EQ(root->getContentSize(), Size(0, 0)); }},
        {"bad direction", R"({"root": {"type": "LoadingBar", "direction": "up"}})", true,
         "one of left, right",
         [](Widget* root) {
             // LEFT is the fallback; the well-formed screen covers RIGHT.
             EXPECT_EQ(static_cast<LoadingBar*>(root)->getDirection(), LoadingBar::Direction::LEFT);
         }},
        {"negative size", R"({"root": {"type": "Panel", "size": [-5, 10]}})", true, "\"size\"",
         [](Widget* root) { EXPECT_EQ(root->getContentSize(), Size(0, 0)); }},
        {"absurd sizes are refused before anything is drawn that big",
         R"({"root": {"type": "TextArea", "text": "x", "size": [1e9, 1e9], "fontSize": 1e7,
            "outline": {"width": 100000}, "shadow": {"offset": [1e6, 0]}}})",
         true, "\"fontSize\"",
         [](Widget* root) {
             auto* area = static_cast<TextArea*>(root);
             EXPECT_EQ(area->getContentSize(), Size(0, 0));
             EXPECT_EQ(area->getFontSize(), 20.f);
             // Outline and shadow have no check of their own: either one, if accepted, would widen
             // the image far past 64.
             EXPECT_LE(area->getRenderer()->getRenderedImage().width, 64);
         }},
        {"nesting too deep is cut", "{\"root\": " + nested(100) + "}", true, "deeper than",
         [](Widget* root) { EXPECT_FALSE(seekWidgetByName(root, "deepest")); }},
        {"nesting far too deep is cut", "{\"root\": " + nested(20000) + "}", true, "deeper than",
         [](Widget* root) { EXPECT_FALSE(seekWidgetByName(root, "deepest")); }},
        {"widgets beyond the first 4,096 are skipped", manyChildren(5000), true,
         "more than 4096 widgets",
         [](Widget* root) {
             EXPECT_EQ(root->getChildren().size(), 4095u);  // the root is one of them
             // Names start at 0, so the 4095 children kept are "0" to "4094" and "4095" is the
             // first one skipped.
             EXPECT_TRUE(seekWidgetByName(root, "4094"));
             EXPECT_FALSE(seekWidgetByName(root, "4095"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a line left by an earlier case could satisfy the log check of this one.
        logs.clear();
        auto root = loadLayoutFromString(c.text, "bad.json");
        // Expected rather than asserted, so one failing case does not stop those after it.
        EXPECT_EQ(root != nullptr, c.loads);
        EXPECT_TRUE(logged(c.logPart)) << (logs.empty() ? "no log line" : logs.front());
        if (root && c.check) c.check(root.get());
    }
}

}  // namespace
