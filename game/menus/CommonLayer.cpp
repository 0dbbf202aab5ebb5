/*
 * Gives a menu screen its input wiring, its Back key behaviour and the vitality refill panel. Key
 * events go through listeners to virtual handlers, so a screen's overrides take effect. A Back
 * press is remembered and acted on at release, when the node tree is searched for the topmost open
 * popup. If one is found, its close button is tapped through its ordinary touch listener, so Back
 * and a finger share one path; otherwise the screen's own Back rule runs.
 */
#include "menus/CommonLayer.h"

#include "config/GameCfg.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "fight/GameCtrl.h"
#include "menus/CommonDlg.h"
#include "menus/CommonWidgets.h"
#include "menus/MenuWidgets.h"
#include "ui/LayoutReader.h"

using eng::ui::TouchEventType;
using eng::ui::Widget;

bool CommonLayer::onTouchBegan(eng::Touch&) {
    return true;
}

void CommonLayer::onTouchMoved(eng::Touch&) {}

void CommonLayer::onTouchEnded(eng::Touch&) {}

namespace {

bool isBack(eng::KeyCode key) {
    return key == eng::KeyCode::Back || key == eng::KeyCode::Escape;
}

// Presses `w` as a finger lifted on it does; false when it takes no touch now.
bool tap(Widget* w) {
    if (!w || !w->isTouchEnabled() || !w->isShownInTree() || !w->getTouchEventListener())
        return false;
    // Only ENDED is sent, with no began event before it, so a close button's handler has to do its
    // work on ENDED.
    w->getTouchEventListener()(w, TouchEventType::ENDED);
    return true;
}

// The close button of a message box: Cancel when it has one, else OK.
Widget* closeOf(const CommonDlg& dialog) {
    // A single-button box hides its cancel widget but keeps it in the layout, so finding it is not
    // enough: it must also be shown.
    Widget* cancel = MenuWidgets::find(dialog.dialogRoot, CommonWidgets::kDialogCancel);
    return cancel && cancel->isShownInTree()
               ? cancel
               : MenuWidgets::find(dialog.dialogRoot, CommonWidgets::kDialogConfirm);
}

}  // namespace

void CommonLayer::onKeyPressed(eng::KeyCode key) {
    if (isBack(key)) backHeld_ = true;
}

void CommonLayer::onKeyReleased(eng::KeyCode key) {
    if (!isBack(key) || !backHeld_) return;
    // Cleared before acting, so one press leads to at most one close or exit.
    backHeld_ = false;
    if (!closeTopPopup()) backWithoutPopup();
}

void CommonLayer::backWithoutPopup() {
    GameCtrl::getInstance()->gameExit();
}

void CommonLayer::addBackClosable(Widget* popup, Widget* close) {
    if (popup) backClosables_.emplace_back(popup, close);
}

bool CommonLayer::closeTopPopup() {
    // Walks the screen in drawing order: the last open popup met is the one on top.
    bool open = false;
    Widget* close = nullptr;
    auto walk = [&](auto& self, eng::Node* node) -> void {
        // A hidden node ends the walk of its whole branch, so a popup left visible inside a hidden
        // parent does not count as open. A disabled widget cuts its branch off in the same way.
        if (!node->isVisible()) return;
        if (auto* w = dynamic_cast<Widget*>(node); w && !w->isEnabled()) return;
        if (auto* dialog = dynamic_cast<CommonDlg*>(node)) {
            open = true;
            close = closeOf(*dialog);
        }
        for (const auto& [popup, button] : backClosables_)
            if (popup == node) {
                open = true;
                close = button;
            }
        for (const auto& child : node->getChildren()) self(self, child.get());
    };
    walk(walk, this);
    // The tap waits until the walk is over, because a dialog's handler removes the dialog from the
    // child list being iterated. The result is `open`, not what tap returned, so Back is used up
    // even when the close button takes no touch.
    if (open) tap(close);
    return open;
}

void CommonLayer::initCommonUI(bool withInput, bool withVitPanel) {
    if (withInput) {
        auto keys = eng::EventListenerKeyboard::create();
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
        auto panel = eng::ui::loadLayout(CommonWidgets::kVitPanelLayout);
        if (!panel) return;
        vitPanel = panel.get();
        auto handler = [this](Widget* w, TouchEventType t) { buyVit_buyCoin222222222(w, t); };
        MenuWidgets::bind(
            MenuWidgets::find(MenuWidgets::find(vitPanel, CommonWidgets::kVitPanelBody),
                              CommonWidgets::kVitPanelBuy),
            handler);
        MenuWidgets::bind(vitPanel, CommonWidgets::kVitPanelClose, handler);
        MenuWidgets::hide(vitPanel);
        // Registered once while hidden; the walk skips it until a screen shows it, so it needs no
        // unregistering on close.
        addBackClosable(vitPanel, MenuWidgets::find(vitPanel, CommonWidgets::kVitPanelClose));
        addChild(panel, Z_VIT_PANEL);
    }
}

void CommonLayer::buyVit_buyCoin222222222(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MenuWidgets::playButtonEffect();
    MenuWidgets::hide(vitPanel);
    if (sender->getName() == CommonWidgets::kVitPanelClose) return;
    const auto maxVit = static_cast<uint16_t>(cfg->max_vit);
    if (pkBlob->vitality < maxVit) {
        // Refused without a word when the coins fall short.
        if (pkBlob->coins >= kRefillPrice) {
            pkBlob->vitality = maxVit;
            pkBlob->coins = pkBlob->coins - kRefillPrice;
            updateUI();
        }
    } else {
        // No coins are taken here. A value above the maximum is brought down to it: 120 with a
        // maximum of 100 becomes 100.
        pkBlob->vitality = maxVit;
        CommonDlg::createDlg(this, CONFIG::msgText(75), 1);
    }
}
