/*
 * Opens the menu and fight screens of two player profiles and reports the drawn texts that do not
 * fit. A test prepares pkBlob and hands walk() a list of named openers; each opener puts its
 * screen into the running scene and lets frames pass, then a TextWalk goes through that scene's
 * tree, comparing labels with their own area, the picture behind them and the window. Misfits are
 * gathered over the screens and reported together at the end. The control bindings and the
 * adventure switch are shared state that openers set, so TearDown() clears both.
 */
#include <functional>
#include <string>
#include <vector>

#include <cstdlib>

#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "core/Director.h"
#include "fight/GameCtrl.h"
#include "fight/PauseMode.h"
#include "game/menus/FakeBindings.h"
#include "game/menus/MenuTestEnv.h"
#include "menus/DailyUI.h"
#include "menus/DungeonSelectUI.h"
#include "menus/LoadingUI.h"
#include "menus/MainUI.h"
#include "menus/MenuPictures.h"
#include "menus/MenuWidgets.h"
#include "menus/ModeUI.h"
#include "nodes/Label.h"
#include "render/ImageLoader.h"
#include "render/SdlRenderer.h"
#include "ui/Button.h"
#include "ui/FocusNavigator.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {

using eng::ui::Widget;

constexpr float kSlack = 1.5f;  // points a drawn text may spill from rounding

// Where the laid-out text of `label` lands in world space: its block placed in the label's
// area by the alignments.
eng::Rect drawnText(const eng::Label& label) {
    const eng::Size area = label.getContentSize(), text = label.getTextSize();
    float x = 0.f, yDown = 0.f;
    if (label.getHorizontalAlignment() == eng::TextHAlignment::Center)
        x = (area.width - text.width) / 2.f;
    if (label.getHorizontalAlignment() == eng::TextHAlignment::Right) x = area.width - text.width;
    if (label.getVerticalAlignment() == eng::TextVAlignment::Center)
        yDown = (area.height - text.height) / 2.f;
    if (label.getVerticalAlignment() == eng::TextVAlignment::Bottom)
        yDown = area.height - text.height;
    // yDown runs from the top of the area, local y from the bottom, so it is turned over here. A
    // 60 x 20 text centred both ways in a 100 x 40 area has x = 20 and yDown = 10, giving y = 40 -
    // 10 - 20 = 10; aligned to the bottom it has yDown = 20 and y = 0.
    const float y = area.height - yDown - text.height;
    const eng::Vec2 a = label.convertToWorldSpace({x, y});
    const eng::Vec2 b = label.convertToWorldSpace({x + text.width, y + text.height});
    // The two corners may change places under a mirrored parent, so the smaller coordinate becomes
    // the origin and the sizes are made positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Each edge may overshoot by kSlack: against an outer range of 0 to 100, an inner one from -1 to
// 101 passes and one from -2 does not.
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kSlack &&
           inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack &&
           inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// Starts at the parent, so a node is never its own owner; null when no ancestor is a widget.
Widget* widgetAbove(const eng::Node* node) {
    for (eng::Node* n = node->getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

bool insideScrollView(const eng::Node* node) {
    for (eng::Node* n = node->getParent(); n; n = n->getParent())
        if (dynamic_cast<eng::ui::ScrollView*>(n)) return true;
    return false;
}

// The border of the framed pictures, where a text must not run.
float frameOf(const Widget& w) {
    const std::string picture = MenuPictures::pictureOf(&w);
    if (picture == "ui/panel_wood.png") return 16.f;
    if (picture == "ui/panel_parchment.png") return 8.f;
    return 0.f;
}

// Walks a screen in drawing order and lists every shown text that spills out of its area, out
// of the picture it is written on (the last one drawn under its anchor, within its frame) or
// off the screen.
class TextWalk {
  public:
    // Misfits are appended to the caller's list, which must outlive the walker. A walker serves
    // one screen, as it never forgets the pictures it has passed.
    TextWalk(std::string screen, std::vector<std::string>& out)
        : screen_(std::move(screen)), out_(out) {}

    // Visits a node before its children, so backings_ holds the pictures passed before the label
    // being checked. They stay in the list after their subtree is done, because a text may be
    // written on a picture that is a sibling rather than a parent. A hidden node or disabled
    // widget ends the descent, so nothing below it is checked or counts as a backing.
    void visit(const eng::Node* node) {
        if (!node->isVisible()) return;
        const auto* w = dynamic_cast<const Widget*>(node);
        if (w && !w->isEnabled()) return;
        if (auto* label = dynamic_cast<const eng::Label*>(node)) check(*label);
        const bool backing = w && (dynamic_cast<const eng::ui::ImageView*>(w) ||
                                   dynamic_cast<const eng::ui::Button*>(w));
        if (backing) backings_.push_back(w);
        for (const auto& child : node->getChildren()) visit(child.get());
    }

  private:
    void check(const eng::Label& label) {
        if (label.getString().empty()) return;
        Widget* owner = widgetAbove(&label);  // the Text widget, or the button of a title
        const std::string where =
            screen_ + " / " + (owner ? owner->getName() : "?") + " \"" + label.getString() + "\": ";
        // A dimension of 0 sets no limit in that direction, so an unsized label cannot be too wide
        // or too tall for its area.
        const eng::Size area = label.getDimensions(), laid = label.getTextSize();
        if (area.width > 0.f && laid.width > area.width + kSlack)
            out_.push_back(where + "wider than its area");
        if (area.height > 0.f && laid.height > area.height + kSlack)
            out_.push_back(where + "taller than its area");
        if (label.breaksWords()) out_.push_back(where + "breaks a word");
        if (insideScrollView(&label)) return;  // scrolled in and out of its view
        const eng::Rect drawn = drawnText(label);
        const eng::Size win = cfg->win_size;
        if (!inside(drawn, {0.f, 0.f, win.width, win.height}))
            out_.push_back(where + "runs off the screen");
        // The anchor's world position decides which picture the text belongs to, even when the
        // text itself spills over that picture's edge.
        const eng::Vec2 at =
            label.convertToWorldSpace({label.getContentSize().width * label.getAnchorPoint().x,
                                       label.getContentSize().height * label.getAnchorPoint().y});
        // Goes from the last picture passed to the first, so the topmost one under the anchor is
        // the one that counts.
        for (auto it = backings_.rbegin(); it != backings_.rend(); ++it) {
            eng::Rect b = eng::worldBox(**it);
            // A picture as large as the window is a background: the screen check above has already
            // covered a text standing on it, so the search ends without looking at pictures drawn
            // earlier.
            if (b.size.width >= win.width && b.size.height >= win.height) break;
            if (!b.containsPoint(at)) continue;
            const float f = frameOf(**it);
            // Takes the frame off all four sides: a 200 x 100 wood panel with its 16 point border
            // leaves 168 x 68 for the text.
            b = {b.origin.x + f, b.origin.y + f, b.size.width - 2.f * f, b.size.height - 2.f * f};
            if (!inside(drawn, b)) out_.push_back(where + "runs over " + (*it)->getName());
            break;
        }
    }

    std::string screen_;
    std::vector<std::string>& out_;
    // Borrowed from the scene; no frame runs during a walk that could change the tree.
    std::vector<const Widget*> backings_;
};

// Walks the screens of a profile. With BRINDLEWAY_SCREEN_SHOTS=DIR set it also draws each one
// into DIR/<profile>_<screen>.png, to look at them.
class TextFitTest : public MenuTest {
  protected:
    static const char* shotDir() { return std::getenv("BRINDLEWAY_SCREEN_SHOTS"); }
    static eng::SdlRenderer* shotRenderer() {
        // Created at the first call and kept for later tests; without the environment variable it
        // is never made.
        static auto r = eng::SdlRenderer::createOffscreen(854, 480);
        return r.get();
    }
    void SetUp() override {
        MenuTest::SetUp();
        if (shotDir()) eng::Director::getInstance().setRenderer(shotRenderer());
        LoadingUI::loadDataNow();
    }
    void TearDown() override {
        setControlBindings(nullptr);
        cfg->adventure = 0;
        MenuTest::TearDown();
    }

    struct Screen {
        const char* name;
        std::function<void()> open;
    };

    static void run(std::shared_ptr<eng::Scene> scene) {
        eng::Director::getInstance().reset();
        show(std::move(scene));
        frames(30);
    }
    static void fight(unsigned stage, int mode) {
        eng::Director::getInstance().reset();
        GameCtrl* ctrl = GameCtrl::getInstance();
        show(ctrl->createFightScene(stage));
        // Waits for the run to start, for at most 600 frames, so a fight that never starts cannot
        // hang the test; the pause comes only after that.
        for (int i = 0; i < 600 && !ctrl->running; ++i) frame();
        if (mode != PAUSE_NONE) ctrl->pause(mode);
        frames(240);  // the result's figures roll for three seconds
    }

    void walk(const char* profile, const std::vector<Screen>& screens) {
        std::vector<std::string> misfits;
        for (const Screen& s : screens) {
            s.open();
            if (shotDir()) {
                eng::Director::getInstance().mainLoop(true);
                eng::Image img;
                shotRenderer()->readPixels(img);
                eng::savePng(img, std::string(shotDir()) + "/" + profile + "_" + s.name + ".png");
            }
            ASSERT_NE(running(), nullptr) << s.name;
            TextWalk(std::string(profile) + " / " + s.name, misfits).visit(running());
        }
        for (const std::string& m : misfits) ADD_FAILURE() << m;
    }
};

TEST_F(TextFitTest, EveryTextOfANewPlayersScreensFits) {
    pkBlob->vitality = 2;
    walk("new player", {
                           {"daily awards", [] { run(DailyUI::createScene()); }},
                           {"hub", [] { run(MainUI::createScene(CREATE_NORMAL)); }},
                           {"chart", [] { run(DungeonSelectUI::createScene(CREATE_NORMAL)); }},
                           {"training card",
                            [] {
                                run(DungeonSelectUI::createScene(CREATE_NORMAL));
                                press("ImageView_2540");
                            }},
                           {"training", [] { fight(0, PAUSE_NONE); }},
                           {"first tutorial gift", [] { fight(0, PAUSE_TEACH_GIFT_1); }},
                           {"second tutorial gift", [] { fight(0, PAUSE_TEACH_GIFT_2); }},
                           {"revival without an item", [] { fight(1, PAUSE_REVIVE); }},
                           {"lost run", [] { fight(1, PAUSE_LOSE); }},
                       });
}

TEST_F(TextFitTest, EveryTextOfAVeteransScreensFits) {
    veteran();
    pkBlob->coins = 123456;
    pkBlob->vitality = 3;
    pkBlob->role2Level = 3;
    pkBlob->curRole = 1;
    pkBlob->addItem(9, 12);
    // Builds an opener that shows the hub and presses one widget. The name is captured as a
    // pointer, so it must be a literal or live as long as the list of screens.
    auto hubWith = [](const char* button) {
        return [button] {
            run(MainUI::createScene(CREATE_NORMAL));
            press(button);
        };
    };
    walk("veteran",
         {
             {"hub", [] { run(MainUI::createScene(CREATE_NORMAL)); }},
             {"settings", hubWith("ImageView_73")},
             {"controls",
              [] {
                  // Static, because setControlBindings() is given its address and the walk runs
                  // after this opener has returned.
                  static FakeBindings bindings;
                  setControlBindings(&bindings);
                  run(MainUI::createScene(CREATE_NORMAL));
                  press("ImageView_73");
                  press("ControlsButton");
              }},
             {"level-up", hubWith("Panel_57")},
             {"pack", hubWith("ImageView_4180")},
             {"pack purchase",
              [] {
                  run(MainUI::createScene(CREATE_NORMAL));
                  press("ImageView_4180");
                  press("ImageView_5379");
              }},
             {"task", hubWith("ImageView_5950")},
             {"role locked", hubWith("ImageView_4184")},
             {"refill",
              [] {
                  run(MainUI::createScene(CREATE_NORMAL));
                  auto* hub = dynamic_cast<MainUI*>(running()->getChildren().front().get());
                  MenuWidgets::show(hub->vitPanel);
              }},
             {"chart", [] { run(DungeonSelectUI::createScene(CREATE_NORMAL)); }},
             {"stage card",
              [] {
                  run(DungeonSelectUI::createScene(CREATE_NORMAL));
                  press("ImageView_" + std::to_string(DungeonSelectUI::kIconBase + 2));
              }},
             {"daily awards", [] { run(DailyUI::createScene()); }},
             {"adventure hub",
              [] {
                  // The switch is on only while the hub is built and its first frames run, then
                  // goes back so that later screens open without it; the walk itself already runs
                  // with it off.
                  cfg->adventure = 1;
                  run(MainUI::createScene(CREATE_NORMAL));
                  cfg->adventure = 0;
              }},
             {"mode pages",
              [] {
                  run(ModeUI::createScene(CREATE_NORMAL));
                  auto* mode = dynamic_cast<ModeUI*>(running()->getChildren().front().get());
                  Widget* cell = mode->stageCells[0];
                  cell->getTouchEventListener()(cell, eng::ui::TouchEventType::ENDED);
                  // The direct listener call runs no frame of its own, so one follows before the
                  // opened start card is walked.
                  frame();
              }},
             {"endless page", [] { run(ModeUI::createScene(CREATE_ALTERNATE)); }},
             {"stage 2", [] { fight(2, PAUSE_NONE); }},
             {"pause", [] { fight(2, PAUSE_MENU); }},
             {"revival", [] { fight(2, PAUSE_REVIVE); }},
             {"won run", [] { fight(2, PAUSE_WIN); }},
             {"lost run", [] { fight(2, PAUSE_LOSE); }},
             {"vitality gift", [] { fight(2, PAUSE_GIFT_VIT); }},
             {"coin gift", [] { fight(2, PAUSE_GIFT_COIN); }},
             {"rush gift", [] { fight(2, PAUSE_GIFT_ITEM); }},
         });
}

}  // namespace
