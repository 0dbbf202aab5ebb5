// The revival screen: a revival item brings the hero back, or the countdown ends the run.
#include <algorithm>

#include "base/MsgFormat.h"
#include "bridge/UMSDK.h"
#include "config/ContentTables.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "core/Director.h"
#include "fight/GameCtrl.h"
#include "fight/PauseUI.h"
#include "fight/PauseWidgets.h"
#include "ui/Text.h"

namespace {

constexpr uint16_t kReviveItem = 9;
constexpr unsigned kAskMsg = 130, kNoneSoldMsg = 131, kNoneMsg = 132;

// What the board says: the item the player would use and how many are left, or that there is
// none and what one costs in the shop (when the shop sells it).
std::string revivalQuestion(uint32_t owned) {
    const ITEM_CFG* item = CONFIG::getItemCfg(kReviveItem);
    const std::string name = item ? item->name : "";
    if (owned > 0) return BASE::formatMsg(CONFIG::msgText(kAskMsg), name, owned);
    const auto& shop = CONFIG::getMainShop();
    if (item && std::find(shop.begin(), shop.end(), kReviveItem) != shop.end())
        return BASE::formatMsg(CONFIG::msgText(kNoneSoldMsg), name, item->coinValue);
    return BASE::formatMsg(CONFIG::msgText(kNoneMsg), name);
}

}  // namespace

void PauseUI::initRevival() {
    reviveRoot = loadLayout(PauseWidgets::kRevivalLayout);
    bindScreenButton(PauseWidgets::kRevive, [this] { fruitRelive(); });
    bindScreenButton(
        PauseWidgets::kGiveUp, [this] { giveUpRevival(); }, true);
    defaultButton = PauseWidgets::kRevive;
    const uint32_t owned = pkBlob->getItemNums(kReviveItem);
    if (auto* ask = dynamic_cast<eng::ui::Text*>(layoutWidget(PauseWidgets::kQuestion)))
        ask->setString(revivalQuestion(owned));
    // Without a revival item Revive is greyed and takes no touch (nor Enter); the countdown
    // runs on to the loss.
    if (eng::ui::Widget* revive = layoutWidget(PauseWidgets::kRevive); revive && owned == 0) {
        revive->setTouchEnabled(false);
        revive->setGrey(true);
    }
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
