/*
 * Drives widgets with made-up touches sent straight to the director's event dispatcher and checks
 * which of them answer, in what order, and how far they scroll or slide. A fixture puts an empty
 * scene on the director; each test hangs widgets in it, then plays begin, move and end calls that
 * share one touch id. Listeners append the sender's name and the event type to a shared list,
 * which is compared whole, so an extra or missing event fails too. Tests that play several
 * gestures clear that list in between.
 */
#include "ui/Widget.h"

#include <functional>

#include "UiTestBase.h"
#include "core/EventDispatcher.h"
#include "core/EventListener.h"
#include "core/Scene.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"

using namespace eng;
using namespace eng::ui;

namespace {

using Events = std::vector<std::pair<std::string, TouchEventType>>;

class WidgetTouchTest : public UiTestBase {
  protected:
    void SetUp() override {
        UiTestBase::SetUp();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        // One frame runs here so that the director has processed the new scene before a test
        // dispatches touches to it.
        Director::getInstance().mainLoop(false);
    }
    EventDispatcher& input() { return Director::getInstance().getEventDispatcher(); }
    // The listener keeps a pointer to the fixture and logs the sender's name, so a widget needs
    // its name set for its entries to be told apart.
    void record(Widget* w) {
        w->addTouchEventListener([this](Widget* sender, TouchEventType type) {
            events.push_back({sender->getName(), type});
        });
    }
    std::shared_ptr<Button> button(const std::string& name, Vec2 at) {
        auto b = Button::create("btn_normal.png");
        b->setName(name);
        b->setPosition(at);
        record(b.get());
        return b;
    }

    std::shared_ptr<Scene> scene;
    Events events;
};

constexpr auto B = TouchEventType::BEGAN;
constexpr auto M = TouchEventType::MOVED;
constexpr auto E = TouchEventType::ENDED;
constexpr auto C = TouchEventType::CANCELED;

TEST_F(WidgetTouchTest, TouchGoesToTheTopmostTouchableWidget) {
    struct Case {
        const char* what;
        std::function<void(Button& upper, Layout& holder)> change;
        const char* receiver;
    };
    // The upper button is centred at x 105 and the lower at x 100, both 40 wide, so the touch at x
    // 102 lies inside both (85..125 and 80..120). Each change takes the upper one, or its holder,
    // out of the running, and the same touch must then land on the named receiver.
    const Case cases[] = {
        {"the upper button wins", [](Button&, Layout&) {}, "upper"},
        {"disabled", [](Button& u, Layout&) { u.setEnabled(false); }, "lower"},
        {"invisible", [](Button& u, Layout&) { u.setVisible(false); }, "lower"},
        {"not touchable", [](Button& u, Layout&) { u.setTouchEnabled(false); }, "lower"},
        {"parent disabled", [](Button&, Layout& h) { h.setEnabled(false); }, "lower"},
        {"parent invisible", [](Button&, Layout& h) { h.setVisible(false); }, "lower"},
        {"drawn below by z", [](Button&, Layout& h) { h.setLocalZOrder(-1); }, "lower"},
        {"nothing touchable: the scene's own listener",
         [](Button& u, Layout&) {
             u.setTouchEnabled(false);
             // The button's parent is the holder and the holder's parent is the root, so two steps
             // up reach the tree that also contains the lower button.
             seekWidgetByName(static_cast<Widget*>(u.getParent()->getParent()), "lower")
                 ->setTouchEnabled(false);
         },
         "scene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        // The scene is reused by all cases. The previous case's listener refers to a string that
        // lived only in that iteration, so it has to go before another touch is dispatched.
        scene->removeAllEventListeners();
        events.clear();
        std::string sceneGot;
        auto ground = EventListenerTouchOneByOne::create();
        // This listener stands behind the widgets: it sets the string only if the touch gets past
        // them, which is how the test sees whether a widget kept the touch to itself.
        ground->onTouchBegan = [&](Touch&) {
            sceneGot = "scene";
            return true;
        };
        scene->addEventListener(ground);

        auto root = Layout::create();
        root->setContentSize(Size(854, 480));
        root->setName("root");
        root->addChild(button("lower", Vec2(100, 100)));
        auto holder = Layout::create();
        holder->setContentSize(Size(854, 480));
        holder->addChild(button("upper", Vec2(105, 100)));
        // The holder is added after the lower button and so is drawn over it at equal z; the case
        // that sets z to -1 reverses exactly this order.
        root->addChild(holder);
        scene->addChild(root);
        c.change(*static_cast<Button*>(seekWidgetByName(holder.get(), "upper")), *holder);

        input().dispatchTouchBegan(1, Vec2(102, 100));
        input().dispatchTouchEnded(1, Vec2(102, 100));
        // The conversion to a string makes this compare text; two plain character pointers would
        // be compared by address.
        if (std::string(c.receiver) == "scene") {
            EXPECT_TRUE(events.empty());
            EXPECT_EQ(sceneGot, "scene");
        } else {
            EXPECT_EQ(events, (Events{{c.receiver, B}, {c.receiver, E}}));
            EXPECT_EQ(sceneGot, "");
        }
    }
}

TEST_F(WidgetTouchTest, EndedOnlyWhenReleasedInside) {
    // The button covers x 80..120, y 90..110.
    struct Step {
        char kind;  // m move, e end, c cancel
        Vec2 at;
    };
    // The wanted lists start with BEGAN because the loop below sends that touch itself before the
    // steps. In "back inside before release", (300, 300) is outside and (110, 95) is inside
    // 80..120 by 90..110, so both moves are reported and the release counts as ENDED, whereas a
    // release at (300, 300) gives CANCELED.
    const struct {
        const char* what;
        std::vector<Step> steps;
        std::vector<TouchEventType> want;
    } cases[] = {
        {"tap", {{'e', {101, 101}}}, {B, E}},
        {"released outside", {{'m', {300, 300}}, {'e', {300, 300}}}, {B, M, C}},
        {"back inside before release",
         {{'m', {300, 300}}, {'m', {110, 95}}, {'e', {110, 95}}},
         {B, M, M, E}},
        {"cancelled by the system", {{'c', {100, 100}}}, {B, C}},
    };
    // One button serves every case, so each gesture has to leave it unhighlighted and ready for
    // the next press.
    auto b = button("b", Vec2(100, 100));
    scene->addChild(b);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        input().dispatchTouchBegan(1, Vec2(100, 100));
        EXPECT_TRUE(b->isHighlighted());
        for (const Step& s : c.steps) {
            if (s.kind == 'm') input().dispatchTouchMoved(1, s.at);
            if (s.kind == 'e') input().dispatchTouchEnded(1, s.at);
            if (s.kind == 'c') input().dispatchTouchCancelled(1, s.at);
        }
        std::vector<TouchEventType> got;
        for (const auto& e : events) got.push_back(e.second);
        EXPECT_EQ(got, c.want);
        EXPECT_FALSE(b->isHighlighted());
    }
}

TEST_F(WidgetTouchTest, AButtonMayRemoveItsDialogFromItsOwnHandler) {
    auto dialog = Layout::create();
    dialog->setContentSize(Size(854, 480));
    dialog->setTouchEnabled(true);
    auto ok = button("ok", Vec2(100, 100));
    // The sender's parent is the dialog, so the handler detaches the tree holding the very button
    // whose event is still being delivered.
    ok->addTouchEventListener([](Widget* sender, TouchEventType type) {
        if (type == E) sender->getParent()->removeFromParent();
    });
    dialog->addChild(ok);
    scene->addChild(dialog);
    std::weak_ptr<Layout> alive = dialog;
    // With the test's own pointers dropped, the dialog is kept alive through the scene. The weak
    // pointer can therefore show that nothing still holds it once the dispatch has returned.
    dialog.reset();
    ok.reset();

    input().dispatchTouchBegan(1, Vec2(100, 100));
    input().dispatchTouchEnded(1, Vec2(100, 100));
    EXPECT_TRUE(alive.expired());
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(WidgetTouchTest, ScrollViewClipsAndTakesOverDragsFromItsButtons) {
    auto root = loadLayout("screen.json");
    ASSERT_TRUE(root);
    scene->addChild(root);
    auto* scroll = static_cast<ScrollView*>(seekWidgetByName(root.get(), "ScrollView_3377"));
    Widget* buy = seekWidgetByName(root.get(), "Panel_buy");
    record(buy);
    // The view covers x 600..800, y 50..150; the buy button sits at (700, 100) in the world.
    ASSERT_EQ(buy->convertToWorldSpaceAR(Vec2()), Vec2(700, 100));

    // Sideways moves do not scroll a vertical view: the press stays the button's.
    input().dispatchTouchBegan(1, Vec2(700, 100));
    input().dispatchTouchMoved(1, Vec2(760, 102));
    input().dispatchTouchMoved(1, Vec2(705, 100));
    input().dispatchTouchEnded(1, Vec2(705, 100));
    EXPECT_EQ(events,
              (Events{{"Panel_buy", B}, {"Panel_buy", M}, {"Panel_buy", M}, {"Panel_buy", E}}));
    // The offset runs from -200, where the view starts at the top of its content, to 0 at the
    // bottom. Still being at -200 shows the sideways drag moved nothing.
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -200));
    events.clear();

    input().dispatchTouchBegan(1, Vec2(700, 100));
    input().dispatchTouchMoved(1, Vec2(700, 105));  // within the threshold: still the button's
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -200));
    input().dispatchTouchMoved(1, Vec2(700, 130));
    input().dispatchTouchEnded(1, Vec2(700, 130));
    // The move that crosses the threshold still reaches the button, then the view takes over.
    EXPECT_EQ(events,
              (Events{{"Panel_buy", B}, {"Panel_buy", M}, {"Panel_buy", M}, {"Panel_buy", C}}));
    // Only the move that crosses the threshold scrolls, and by its own step: from y 105 to 130 is
    // 25, so -200 becomes -175. Counting from the press at y 100 would give -170.
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -175));

    // Dragging the view itself stops at the content's edges.
    input().dispatchTouchBegan(2, Vec2(610, 60));
    // The finger travels 340 points up, which would take the offset from -175 to 165; it is held
    // at 0.
    input().dispatchTouchMoved(2, Vec2(610, 400));
    input().dispatchTouchEnded(2, Vec2(610, 400));
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, 0));

    // Scrolled to the bottom, the button is above the view: a touch there misses it.
    events.clear();
    // Scrolling by 200 has carried the button from y 100 to y 300, outside the view's 50..150. The
    // button's own hit test still succeeds there, so the silence below must come from the view's
    // clipping.
    ASSERT_TRUE(buy->hitTest(Vec2(700, 300)));
    input().dispatchTouchBegan(3, Vec2(700, 300));
    input().dispatchTouchEnded(3, Vec2(700, 300));
    EXPECT_TRUE(events.empty());
}

TEST_F(WidgetTouchTest, BouncingScrollViewSpringsBackAfterRelease) {
    auto view = ScrollView::create();
    view->setContentSize(Size(200, 100));
    view->setInnerContainerSize(Size(200, 300));
    view->setBounceEnabled(true);
    scene->addChild(view);
    // Content 300 tall in a view 100 tall rests at 100 - 300 = -200 when its top is showing.
    ASSERT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));

    input().dispatchTouchBegan(1, Vec2(50, 50));
    input().dispatchTouchMoved(1, Vec2(50, 10));  // pulled 40 points past the top
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -240));
    Director::getInstance().mainLoop(false);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -240));  // held while dragging
    input().dispatchTouchEnded(1, Vec2(50, 10));

    Director::getInstance().mainLoop(false);
    // A value strictly between -240 and -200 shows that the return is spread over frames and has
    // begun by the first frame after release.
    const float afterOneFrame = view->getInnerContainerPosition().y;
    EXPECT_GT(afterOneFrame, -240.f);
    EXPECT_LT(afterOneFrame, -200.f);
    // The extra frames give the spring time to finish, after which the offset must be exactly at
    // rest.
    for (int i = 0; i < 120; ++i) Director::getInstance().mainLoop(false);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
}

TEST_F(WidgetTouchTest, SliderFollowsTheFingerAndReportsChanges) {
    auto root = loadLayout("screen.json");
    ASSERT_TRUE(root);
    scene->addChild(root);
    auto* slider = static_cast<Slider*>(seekWidgetByName(root.get(), "Slider_speed"));
    std::vector<std::pair<SliderEventType, int>> got;
    slider->addEventListener([&](Slider* s, SliderEventType type) {
        got.push_back({type, s->getPercent()});
    });

    // The bar covers x 377..477 at y 400.
    input().dispatchTouchBegan(1, Vec2(452, 400));
    input().dispatchTouchMoved(1, Vec2(600, 402));  // past the end: 100
    input().dispatchTouchMoved(1, Vec2(650, 401));  // no change, no event
    input().dispatchTouchEnded(1, Vec2(650, 401));
    using S = SliderEventType;
    // The ball-down event still carries the old value, 30, because it is sent before the touch
    // position is applied. Then x 452 on the bar 377..477 gives (452 - 377) / 100 = 75 percent.
    const std::vector<std::pair<SliderEventType, int>> want = {{S::ON_SLIDEBALL_DOWN, 30},
                                                               {S::ON_PERCENTAGE_CHANGED, 75},
                                                               {S::ON_PERCENTAGE_CHANGED, 100},
                                                               {S::ON_SLIDEBALL_UP, 100}};
    EXPECT_EQ(got, want);
}

}  // namespace
