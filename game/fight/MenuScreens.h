#pragma once

#include <functional>
#include <memory>

namespace eng {
class Scene;
}

// How a menu screen is opened: the value every menu screen is created with.
enum CREATE_TYPE : int {
    CREATE_NORMAL = 1,
    CREATE_LEVEL_UP_GUIDE = 3,  // main screen runs the level-up guide; shop buttons start locked
    CREATE_LEVEL_UP = 4,        // main screen opens with the level-up panel
    CREATE_ALTERNATE =
        5,  // stage map after a lost run with no vitality; mode screen's endless page
};

// The menu screens a fight leads back to (pause quit, result buttons). The menus sit above
// the fight, so they register their scene makers here at start-up; until they do, each maker
// is empty.
struct MenuScreens {
    std::function<std::shared_ptr<eng::Scene>(CREATE_TYPE)> mainUI;
    std::function<std::shared_ptr<eng::Scene>(CREATE_TYPE)> dungeonSelectUI;
};

// The process-wide registry.
MenuScreens& menuScreens();

// The scene of each menu screen, made by its registered maker; while none is registered, a
// plain scene named after the screen ("MainUI", "DungeonSelectUI") that says which it is.
std::shared_ptr<eng::Scene> createMainUI(CREATE_TYPE type);
std::shared_ptr<eng::Scene> createDungeonSelectUI(CREATE_TYPE type);
