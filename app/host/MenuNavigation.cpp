#include "host/MenuNavigation.h"

#include "core/Director.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"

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

}  // namespace

MenuNavigation::Outcome MenuNavigation::handle(const KeyChange& change) {
    if (!change.down) return {held_.erase(change.key) > 0, std::nullopt};
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* scene = director.getRunningScene();
    if (!scene || scene->getChildByTag(GameCtrl::TAG_HUD)) return {};
    Outcome out;
    if (auto move = moveFor(change.key)) {
        out.consumed = navigator_.move(scene, *move, director.getWinSize());
    } else if (change.key == eng::KeyCode::Enter || change.key == eng::KeyCode::Space) {
        out.tap = navigator_.pressPoint(scene);
        out.consumed = out.tap.has_value();
    }
    if (out.consumed) held_.insert(change.key);
    return out;
}

}  // namespace host
