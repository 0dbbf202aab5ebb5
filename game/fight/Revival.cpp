// The revival screen: a revival item brings the hero back, or the countdown ends the run.
#include "bridge/UMSDK.h"
#include "config/PkBlob.h"
#include "core/Director.h"
#include "fight/GameCtrl.h"
#include "fight/PauseUI.h"

namespace {
constexpr uint16_t kReviveItem = 9;
}

void PauseUI::initRevival() {
    reviveRoot = loadLayout("ui/Brindleway_continue.json");
    // Without a revival item the panel is put away and the countdown runs on to the loss.
    bindScreenButton("Panel_589", [this] { fruitRelive(); });
    bindScreenButton(
        "ImageView_591", [this] { giveUpRevival(); }, true);
    defaultButton = "Panel_589";
    GameCtrl::getInstance()->reviveGranted = 0;
    countDown(nullptr, 3);
}

bool PauseUI::fruitRelive() {
    if (leaving || !pkBlob->delItem(kReviveItem, 1)) return false;
    GameCtrl* ctrl = GameCtrl::getInstance();
    ctrl->reviveGranted = 1;
    UMSDK::umUse(kReviveItem, 1, 0);
    eng::Director::getInstance().resume();
    resumeFight();
    ctrl->revivePending = 1;
    return true;
}

void PauseUI::giveUpRevival() {
    if (leaving) return;
    leaving = true;
    eng::Director::getInstance().popScene();
    GameCtrl::getInstance()->pause(PAUSE_LOSE);
}
