/*
 * Checks widgets without running a scene: finding them by name or tag, cloning a tree, leaving
 * disabled ones out of drawing, and passing the state of text, buttons and loading bars on to the
 * node that draws them. The tree tests each load the fixture layout afresh, so changes made in one
 * do not reach the next. The others build widgets in code and ask the drawing node for its
 * texture, dimensions or percentage.
 */
#include "ui/Widget.h"

#include <cmath>

#include "UiTestBase.h"
#include "nodes/Label.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "render/NullRenderer.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

using namespace eng;
using namespace eng::ui;

namespace {

class WidgetTest : public UiTestBase {};

// Draws the tree once into a renderer made for this call, so the count starts fresh and two
// results can be compared directly.
int drawCalls(Widget& root) {
    NullRenderer renderer;
    renderer.beginFrame(Color4B{});
    root.visit(renderer, DrawState{});
    return renderer.getDrawCalls();
}

TEST_F(WidgetTest, SeekWidgetByNameSearchesTheWholeTree) {
    auto root = loadLayout("screen.json");
    ASSERT_TRUE(root);
    EXPECT_EQ(seekWidgetByName(root.get(), "Panel_root"), root.get());
    // Two panels down, and inside a scroll view's inner container.
    Widget* pip = seekWidgetByName(root.get(), "ImageView_39");
    ASSERT_TRUE(pip);
    EXPECT_EQ(pip->getParent()->getName(), "Panel_pips");
    EXPECT_TRUE(seekWidgetByName(root.get(), "Panel_buy"));
    // The tag and the name have to lead to the same widget, not just to some widget each.
    EXPECT_EQ(seekWidgetByTag(root.get(), 101), seekWidgetByName(root.get(), "Panel_buy"));
    EXPECT_EQ(seekWidgetByName(root.get(), "Panel_none"), nullptr);
    // A null root is allowed and finds nothing, so the result of a failed load can be searched
    // without a test first.
    EXPECT_EQ(seekWidgetByName(nullptr, "Panel_root"), nullptr);
}

TEST_F(WidgetTest, CloneCopiesTheSubtreeAndStaysIndependent) {
    auto root = loadLayout("screen.json");
    ASSERT_TRUE(root);
    int presses = 0;
    auto* ok = static_cast<Button*>(seekWidgetByName(root.get(), "Button_ok"));
    // The copy gets this listener as well. It holds presses by reference, so calling it through
    // okCopy below raises this same counter.
    ok->addTouchEventListener([&](Widget*, TouchEventType) { ++presses; });
    ok->addChild(Node::create());  // game-added nodes are not part of the copy

    auto copy = root->clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getName(), "Panel_root");
    EXPECT_TRUE(static_cast<Layout*>(copy.get())->hasBackGroundColor());

    auto* okCopy = dynamic_cast<Button*>(seekWidgetByName(copy.get(), "Button_ok"));
    ASSERT_TRUE(okCopy);
    EXPECT_NE(okCopy, ok);
    EXPECT_EQ(okCopy->getTag(), 7);
    EXPECT_EQ(okCopy->getLocalZOrder(), 3);
    EXPECT_EQ(okCopy->getPosition(), ok->getPosition());
    EXPECT_EQ(okCopy->getContentSize(), Size(40, 20));
    EXPECT_EQ(okCopy->getTitleText(), "OK");
    EXPECT_EQ(okCopy->getPressedFile(), "btn_pressed.png");
    // The plain node added to ok above was not cloned, hence one child less.
    EXPECT_EQ(okCopy->getChildrenCount(), ok->getChildrenCount() - 1);
    okCopy->getTouchEventListener()(okCopy, TouchEventType::ENDED);
    EXPECT_EQ(presses, 1);

    auto* text = dynamic_cast<Text*>(seekWidgetByName(copy.get(), "Label_msg"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_EQ(text->getTextColor(), (Color4B{10, 20, 30, 255}));
    auto* atlas = dynamic_cast<TextAtlas*>(seekWidgetByName(copy.get(), "LabelAtlas_47"));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->getContentSize(), Size(36, 16));
    auto* bar = dynamic_cast<LoadingBar*>(seekWidgetByName(copy.get(), "LoadingBar_1208"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getPercent(), 40.f);

    // Rows of a scroll view stay inside the copy's own inner container.
    auto* scroll = dynamic_cast<ScrollView*>(seekWidgetByName(copy.get(), "ScrollView_3377"));
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(200, 300));
    Widget* buy = seekWidgetByName(copy.get(), "Panel_buy");
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->getParent()->getParent(), scroll->getInnerContainer());
    // The scroll view answers for its inner container: the one child it counts is row_1, although
    // that row's parent is the container.
    EXPECT_EQ(scroll->getChildrenCount(), 1u);
    EXPECT_EQ(scroll->getChildByName("row_1"), buy->getParent());

    // Changing the copy leaves the model alone.
    text->setString("Changed");
    okCopy->setPositionX(5);
    // The original still has its text, and its x is 100 while the copy's is 5, so neither is
    // shared between the trees.
    EXPECT_EQ(static_cast<Text*>(seekWidgetByName(root.get(), "Label_msg"))->getString(), "Hello");
    EXPECT_EQ(ok->getPositionX(), 100.f);
}

TEST_F(WidgetTest, DisabledWidgetsAreNotDrawnNorTheirChildren) {
    auto root = loadLayout("screen.json");
    ASSERT_TRUE(root);
    // The count for the untouched tree is the yardstick. It has to be above zero, or the
    // comparisons below would prove nothing.
    const int all = drawCalls(*root);
    ASSERT_GT(all, 0);

    Widget* icon = seekWidgetByName(root.get(), "ImageView_icon");
    icon->setEnabled(false);
    // The icon takes one draw call, so exactly one goes missing.
    EXPECT_EQ(drawCalls(*root), all - 1);
    // Switched back on so that the next check counts from the full tree again.
    icon->setEnabled(true);

    // The pips panel draws nothing itself; disabling it hides its picture.
    seekWidgetByName(root.get(), "Panel_pips")->setEnabled(false);
    EXPECT_EQ(drawCalls(*root), all - 1);

    // The icon below is enabled again, yet nothing is drawn: a disabled widget cuts off its whole
    // subtree.
    root->setEnabled(false);
    EXPECT_EQ(drawCalls(*root), 0);
}

TEST_F(WidgetTest, TextStopsAdaptingToKeepItsBox) {
    auto text = Text::create("A short text", "", 16);
    const Size natural = text->getContentSize();
    EXPECT_GT(natural.width, 0.f);
    text->setContentSize(Size(376, 150));  // remembered only while adapting
    EXPECT_EQ(text->getContentSize(), natural);

    // The size given earlier takes effect now, without being set again, and goes to the label as
    // its box. From here on a new string leaves it alone.
    text->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(text->getContentSize(), Size(376, 150));
    EXPECT_EQ(text->getRenderer()->getDimensions(), Size(376, 150));
    text->setString("Another text");
    EXPECT_EQ(text->getContentSize(), Size(376, 150));

    text->ignoreContentAdaptWithSize(true);
    // Dimensions of 0 by 0 mean that the label has no box, so the widget's size follows the text
    // again.
    EXPECT_EQ(text->getRenderer()->getDimensions(), Size(0, 0));
    EXPECT_NE(text->getContentSize(), Size(376, 150));
}

TEST_F(WidgetTest, ButtonShowsThePictureOfItsState) {
    auto full = Button::create("btn_normal.png", "btn_pressed.png", "btn_disabled.png");
    full->setBright(false);
    ASSERT_TRUE(full->getShownRenderer());
    // Both sides are the texture the cache holds for that key, so comparing them tells which
    // picture is shown without looking at pixels.
    EXPECT_EQ(full->getShownRenderer()->getTexture(),
              TextureCache::getInstance().getTextureForKey("btn_disabled.png"));
    EXPECT_FALSE(full->getShownRenderer()->isGrey());
    full->setBright(true);
    EXPECT_EQ(full->getShownRenderer()->getTexture(),
              TextureCache::getInstance().getTextureForKey("btn_normal.png"));

    // Without a disabled picture the normal one turns grey, and back.
    auto plain = Button::create("btn_normal.png");
    plain->setBright(false);
    EXPECT_TRUE(plain->getShownRenderer()->isGrey());
    plain->setBright(true);
    EXPECT_FALSE(plain->getShownRenderer()->isGrey());

    // setGrey on a widget greys its own pictures only.
    auto panel = Layout::create();
    auto image = ImageView::create("icon.png");
    // The panel gets a picture of its own, so setGrey has something to act on besides the child.
    panel->setBackGroundImage("icon.png");
    panel->addChild(image);
    panel->setGrey(true);
    EXPECT_FALSE(image->getRenderer()->isGrey());
    image->setGrey(true);
    EXPECT_TRUE(image->getRenderer()->isGrey());
}

TEST_F(WidgetTest, LoadingBarPercentIsClampedAndShown) {
    auto bar = LoadingBar::create("bar.png", 50);
    ASSERT_TRUE(bar->getRenderer());
    // Values outside 0 to 100 go to the nearer end: -3 gives 0 and 250 gives 100. NAN has to be
    // handled on purpose, since ordered comparisons with it are false and a plain clamp can let it
    // through; here it must end as 0. If it were kept, EXPECT_EQ would fail, as NAN does not even
    // equal itself.
    const struct {
        float in, out;
    } cases[] = {{0, 0}, {37.5f, 37.5f}, {100, 100}, {-3, 0}, {250, 100}, {NAN, 0}};
    for (const auto& c : cases) {
        bar->setPercent(c.in);
        EXPECT_EQ(bar->getPercent(), c.out) << c.in;
        // The node that draws must hold the clamped value too, or the picture would disagree with
        // getPercent.
        EXPECT_EQ(bar->getRenderer()->getPercentage(), c.out) << c.in;
    }
    bar->setDirection(LoadingBar::Direction::RIGHT);
    // A midpoint x of 1 is the right edge, the side from which the bar then fills.
    EXPECT_EQ(bar->getRenderer()->getMidpoint().x, 1.f);
}

}  // namespace
