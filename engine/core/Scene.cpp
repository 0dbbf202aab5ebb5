/*
 * Builds a screen's root node, taking its size from the director once, at construction.
 */
#include "core/Scene.h"

#include "core/Director.h"

namespace eng {

std::shared_ptr<Scene> Scene::create() {
    return std::make_shared<Scene>();
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getWinSize());
}

}  // namespace eng
