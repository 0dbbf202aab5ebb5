/*
 * Makes the menu scenes a fight leads back to through makers registered at run time, so the fight
 * code never includes the menus. Both public creators go through menuScene, which falls back to a
 * labelled plain scene.
 */
#include "fight/MenuScreens.h"

#include <string>

#include "config/GameCfg.h"
#include "core/Scene.h"
#include "nodes/Label.h"

namespace {

std::shared_ptr<eng::Scene> namedScene(const char* name, CREATE_TYPE type) {
    auto scene = eng::Scene::create();
    scene->setName(name);
    // Shows the name and the numeric type, for instance "MainUI 1" for CREATE_NORMAL.
    auto label =
        eng::Label::createWithSystemFont(std::string(name) + " " + std::to_string(type), 32);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(cfg->win_size.width * 0.5f, cfg->win_size.height * 0.5f);
    scene->addChild(label);
    return scene;
}

std::shared_ptr<eng::Scene> menuScene(
    const std::function<std::shared_ptr<eng::Scene>(CREATE_TYPE)>& maker, const char* name,
    CREATE_TYPE type) {
    // A maker that returns null falls through to the plain scene too.
    if (maker)
        if (auto scene = maker(type)) return scene;
    return namedScene(name, type);
}

}  // namespace

MenuScreens& menuScreens() {
    // Built on the first call, so makers can register during static initialisation in any order.
    static MenuScreens screens;
    return screens;
}

std::shared_ptr<eng::Scene> createMainUI(CREATE_TYPE type) {
    return menuScene(menuScreens().mainUI, "MainUI", type);
}

std::shared_ptr<eng::Scene> createDungeonSelectUI(CREATE_TYPE type) {
    return menuScene(menuScreens().dungeonSelectUI, "DungeonSelectUI", type);
}
