/*
 * Gives menu screens their shared input and refill panel. initCommonUI() wires whichever of the
 * two a screen asks for, and the panel's buttons both end in buyVit_buyCoin222222222(), which
 * tells them apart by name and works directly on the coins and vitality in pkBlob.
 */
#include "menus/CommonLayer.h"

#include "config/GameCfg.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "fight/GameCtrl.h"
#include "menus/CommonDlg.h"
#include "menus/MenuWidgets.h"
#include "ui/LayoutReader.h"

using eng::ui::TouchEventType;
using eng::ui::Widget;

bool CommonLayer::onTouchBegan(eng::Touch&) {
    return true;
}

void CommonLayer::onTouchMoved(eng::Touch&) {}

void CommonLayer::onTouchEnded(eng::Touch&) {}

void CommonLayer::onKeyPressed(eng::KeyCode) {}

void CommonLayer::onKeyReleased(eng::KeyCode key) {
    GameCtrl::getInstance()->onKeyReleased(key);
}

void CommonLayer::initCommonUI(bool withInput, bool withVitPanel) {
    if (withInput) {
        auto keys = eng::EventListenerKeyboard::create();
        // The listeners call the virtual methods through this, so a screen's overrides take
        // effect.
        keys->onKeyPressed = [this](eng::KeyCode key) { onKeyPressed(key); };
        keys->onKeyReleased = [this](eng::KeyCode key) { onKeyReleased(key); };
        addEventListener(keys);
        auto touches = eng::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](eng::Touch& t) { return onTouchBegan(t); };
        touches->onTouchMoved = [this](eng::Touch& t) { onTouchMoved(t); };
        touches->onTouchEnded = [this](eng::Touch& t) { onTouchEnded(t); };
        addEventListener(touches);
    }
    if (withVitPanel) {
        auto panel = eng::ui::loadLayout("ui/Brindleway_Physical.json");
        if (!panel) return;
        vitPanel = panel.get();
        auto handler = [this](Widget* w, TouchEventType t) { buyVit_buyCoin222222222(w, t); };
        // Panel_3387 is looked up inside ImageView_3378, not in the whole panel.
        MenuWidgets::bind(
            MenuWidgets::find(MenuWidgets::find(vitPanel, "ImageView_3378"), "Panel_3387"),
            handler);
        MenuWidgets::bind(vitPanel, "ImageView_3396", handler);
        MenuWidgets::hide(vitPanel);
        addChild(panel, Z_VIT_PANEL);
    }
}

void CommonLayer::buyVit_buyCoin222222222(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MenuWidgets::playButtonEffect();
    // Hidden first, so the panel closes whatever the outcome.
    MenuWidgets::hide(vitPanel);
    if (sender->getName() == "ImageView_3396") return;
    const auto maxVit = static_cast<uint16_t>(cfg->max_vit);
    if (pkBlob->vitality < maxVit) {
        // Refused without a word when the coins fall short.
        if (pkBlob->coins >= kRefillPrice) {
            // The price is the same however much is missing: with a maximum of 5, vitality 3 and
            // 6000 coins become 5 and 1000.
            pkBlob->vitality = maxVit;
            pkBlob->coins = pkBlob->coins - kRefillPrice;
        }
    } else {
        // Already full: no coins are taken, and a message appears instead.
        pkBlob->vitality = maxVit;
        CommonDlg::createDlg(this, CONFIG::msgText(75), 1);
    }
}
