/*
 * Decides whether a key change drives the focus ring rather than the game, and whether it becomes
 * a tap. handle() asks the running scene which rules apply: with the fight HUD up it takes no
 * press, with the pause screen up it leaves the fight's own keys alone, and elsewhere arrows, Tab,
 * Enter and Space are its own. Each press it takes goes into held_, which later settles who gets
 * the release.
 */
#include "host/MenuNavigation.h"

#include "core/Director.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "fight/HudControls.h"
#include "fight/PauseUI.h"
#include "ui/Widget.h"

namespace host {

namespace {

std::optional<eng::FocusNavigator::Move> moveFor(eng::KeyCode key) {
    using M = eng::FocusNavigator::Move;
    switch (key) {
        case eng::KeyCode::Up:
            return M::Up;
        case eng::KeyCode::Down:
            return M::Down;
        case eng::KeyCode::Left:
            return M::Left;
        case eng::KeyCode::Right:
            return M::Right;
        case eng::KeyCode::Tab:
            return M::Next;
        default:
            return std::nullopt;
    }
}

// The centre of `w` when the player can press it now.
std::optional<eng::Vec2> pressableCentre(eng::Scene* scene, eng::ui::Widget* w, eng::Size screen) {
    if (!w) return std::nullopt;
    // Looking the widget up in the navigator's own list keeps a tap from landing on a button that
    // is present but cannot take the focus now.
    for (eng::ui::Widget* f : eng::FocusNavigator::focusables(scene, screen))
        if (f == w) {
            const eng::Rect box = eng::worldBox(*w);
            return eng::Vec2(box.getMidX(), box.getMidY());
        }
    return std::nullopt;
}

}  // namespace

MenuNavigation::Outcome MenuNavigation::handle(const KeyChange& change) {
    // A release is judged before the scene is looked at, so a press taken on a menu has its
    // release taken too, even if a fight has started since.
    if (!change.down) return {held_.erase(change.key) > 0, std::nullopt};
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* scene = director.getRunningScene();
    if (!scene || scene->getChildByTag(GameCtrl::TAG_HUD)) return {};
    Outcome out;
    if (auto* fightScreen = scene->getChildByTag<PauseUI>(GameCtrl::TAG_PAUSE_UI)) {
        eng::ui::Widget* main = fightScreen->mainButton();
        if (change.key == eng::KeyCode::Space) {
            out.tap = navigator_.pressPoint(scene);
            if (!out.tap) out.tap = pressableCentre(scene, main, director.getWinSize());
            out.consumed = out.tap.has_value();
        } else if (auto move = moveFor(change.key);
                   move && hudCommandForKey(change.key) == CMD_NONE) {
            out.consumed = navigator_.move(scene, *move, director.getWinSize(), main);
        }
    } else if (auto move = moveFor(change.key)) {
        out.consumed = navigator_.move(scene, *move, director.getWinSize());
    } else if (change.key == eng::KeyCode::Enter || change.key == eng::KeyCode::Space) {
        out.tap = navigator_.pressPoint(scene);
        out.consumed = out.tap.has_value();
    }
    if (out.consumed) held_.insert(change.key);
    return out;
}

}  // namespace host
