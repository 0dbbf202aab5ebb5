/*
 * Drives a FocusNavigator over a small screen of buttons and checks where the focus goes, when
 * there is a point to press and which widgets can take the focus. SetUp builds the screen and runs
 * the director once; the tests then send moves and read the result back by widget name. The
 * navigator is given the scene with each call, and a focus counts just for the scene it was set
 * in.
 */
#include "ui/FocusNavigator.h"

#include "core/Scene.h"
#include "engine/ui/UiTestBase.h"
#include "ui/Button.h"
#include "ui/Layout.h"

using namespace eng;
using namespace eng::ui;

namespace {

class FocusNavigatorTest : public UiTestBase {
  protected:
    void SetUp() override {
        UiTestBase::SetUp();
        scene = Scene::create();
        // A full-screen panel that only swallows stray touches, under a grid of buttons:
        //   a(200,300)  b(500,300)
        //   c(200,100)  d(hidden)
        auto panel = Layout::create();
        panel->setContentSize({854.f, 480.f});
        panel->setTouchEnabled(true);
        scene->addChild(panel);
        for (auto [name, x, y] : {std::tuple{"a", 200.f, 300.f}, std::tuple{"b", 500.f, 300.f},
                                  std::tuple{"c", 200.f, 100.f}, std::tuple{"d", 500.f, 100.f}}) {
            auto b = Button::create("btn_normal.png");
            b->setName(name);
            b->setPosition({x, y});
            b->setTouchEnabled(true);
            panel->addChild(b);
            // The letter picks the slot, so "c" lands at index 2. The raw pointers stay good
            // because the panel keeps the buttons and the scene keeps the panel.
            buttons[name[0] - 'a'] = b.get();
        }
        buttons[3]->setVisible(false);
        Director::getInstance().runWithScene(scene);
        Director::getInstance().mainLoop(false);
    }

    std::string focusedName() {
        Widget* w = nav.focused(scene.get());
        return w ? w->getName() : "";
    }
    bool go(FocusNavigator::Move m) { return nav.move(scene.get(), m, {854.f, 480.f}); }

    std::shared_ptr<Scene> scene;
    Button* buttons[4] = {};
    FocusNavigator nav;
};

TEST_F(FocusNavigatorTest, MovesToTheNearestShownWidgetThatWay) {
    using M = FocusNavigator::Move;
    // a, b and c count. The panel takes touches too but is left out, as is the hidden d.
    EXPECT_EQ(FocusNavigator::focusables(scene.get(), {854.f, 480.f}).size(), 3u);
    EXPECT_FALSE(nav.pressPoint(scene.get()));  // no ring yet: confirm keys stay the game's
    struct Step {
        M move;
        const char* focused;
    };
    // The first Right only places the focus, on a. Down from b goes to c although that lies off to
    // the left, and Up from c then picks a, straight above, not b. Next runs a, b, c and wraps
    // round to a.
    const Step steps[] = {
        {M::Right, "a"}, {M::Right, "b"}, {M::Right, "b"},  // nothing further right
        {M::Down, "c"},                                     // d is hidden: c is what lies below
        {M::Up, "a"},    {M::Down, "c"},  {M::Left, "c"},  {M::Next, "a"},
        {M::Next, "b"},  {M::Next, "c"},  {M::Next, "a"},
    };
    for (const Step& s : steps) {
        // A move reports true even when the focus has nowhere to go, as with the third Right,
        // which stays on b.
        EXPECT_TRUE(go(s.move));
        EXPECT_EQ(focusedName(), s.focused);
    }
    // The steps end on a, so the point to press is the middle of that button in world space.
    auto point = nav.pressPoint(scene.get());
    ASSERT_TRUE(point);
    EXPECT_EQ(*point,
              buttons[0]->convertToWorldSpace({buttons[0]->getContentSize().width * 0.5f,
                                               buttons[0]->getContentSize().height * 0.5f}));
    Director::getInstance().mainLoop(false);
    EXPECT_NE(scene->getChildByTag(FocusNavigator::kRingTag), nullptr);
}

TEST_F(FocusNavigatorTest, AFocusedWidgetThatGoesAwayTakesTheRingWithIt) {
    go(FocusNavigator::Move::Right);
    // The navigator is not told of this change; it has to notice when it is next asked.
    buttons[0]->setEnabled(false);
    EXPECT_EQ(nav.focused(scene.get()), nullptr);
    EXPECT_FALSE(nav.pressPoint(scene.get()));
    go(FocusNavigator::Move::Right);  // starts again on what is left
    EXPECT_EQ(focusedName(), "b");
    auto other = Scene::create();
    EXPECT_EQ(nav.focused(other.get()), nullptr);  // a new screen starts without a focus
}

TEST_F(FocusNavigatorTest, ADialogOnTopKeepsTheFocusToItself) {
    auto dim = Layout::create();  // the dialog's dimming panel swallows touches on the screen
    dim->setContentSize({854.f, 480.f});
    dim->setTouchEnabled(true);
    auto ok = Button::create("btn_normal.png");
    ok->setName("ok");
    ok->setPosition({427.f, 200.f});
    ok->setTouchEnabled(true);
    dim->addChild(ok);
    scene->addChild(dim);
    auto shown = FocusNavigator::focusables(scene.get(), {854.f, 480.f});
    // The three buttons below are still visible and enabled, so a count of 1 means that covered
    // widgets are dropped. The dimming panel is no target either.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], ok.get());
    go(FocusNavigator::Move::Left);
    EXPECT_EQ(focusedName(), "ok");
}

}  // namespace
