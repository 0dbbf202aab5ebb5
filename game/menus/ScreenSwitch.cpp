#include "menus/ScreenSwitch.h"

#include "base/CocoUtilScreen.h"
#include "config/GameCfg.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/MenuScreens.h"

namespace ScreenSwitch {

void replaceWith(std::shared_ptr<eng::Scene> next, int code, float duration) {
    if (!next) return;
    eng::Director::getInstance().replaceScene(
        CocoUtil::selectTrans(std::move(next), code, duration));
}

// The hub comes from the maker start-up registers, the one the fight's screens use too, so a
// screen and its tests need not build the whole hub.
void backToMainUI() {
    if (!menuScreens().mainUI) return;
    replaceWith(menuScreens().mainUI(CREATE_NORMAL), cfg->scene_sail_2_main,
                cfg->scene_main_2_sail_time);
}

}  // namespace ScreenSwitch
