/*
 * Puts a message box over a screen and passes on which button was pressed. The static creator
 * builds the box and adds it to the parent, while the constructor loads the layout and wires both
 * buttons to one handler. That handler acts when the finger lifts, runs the caller's callback
 * first and then takes the box off its parent.
 */
#include "menus/CommonDlg.h"

#include "config/GameCfg.h"
#include "menus/CommonWidgets.h"
#include "menus/MenuWidgets.h"
#include "ui/LayoutReader.h"

using eng::ui::TouchEventType;
using eng::ui::Widget;

void CommonDlg::createDlg(eng::Node* parent, const std::string& text, uint16_t singleButton,
                          eng::ui::TouchCallback onButton) {
    if (!parent) return;
    // Must be held by a shared_ptr: the button handler calls shared_from_this, which throws on an
    // object that none owns.
    auto dialog = std::make_shared<CommonDlg>(text, singleButton, std::move(onButton));
    dialog->setName("CommonDlg");
    parent->addChild(dialog, Z_DIALOG);
}

CommonDlg::CommonDlg(const std::string& text, uint16_t singleButton,
                     eng::ui::TouchCallback callback)
    : onButton(std::move(callback)) {
    auto root = eng::ui::loadLayout(CommonWidgets::kDialogLayout);
    if (!root) return;
    dialogRoot = root.get();
    MenuWidgets::show(dialogRoot);
    auto handler = [this](Widget* w, TouchEventType t) { dialogBtnClicked(w, t); };
    Widget* confirm = MenuWidgets::bind(dialogRoot, CommonWidgets::kDialogConfirm, handler);
    Widget* cancel = MenuWidgets::bind(dialogRoot, CommonWidgets::kDialogCancel, handler);
    if (singleButton) {
        // The lone button's x is half the window less half the button: widths 960 and 200 give 480
        // - 100 = 380.
        if (confirm)
            confirm->setPositionX(cfg->win_size.width / 2.f -
                                  confirm->getContentSize().width / 2.f);
        MenuWidgets::hide(cancel);
    }
    Widget* label = MenuWidgets::find(dialogRoot, CommonWidgets::kDialogText);
    MenuWidgets::setLabel(label, text);
    MenuWidgets::centreInParent(label);
    addChild(root);
}

void CommonDlg::dialogBtnClicked(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MenuWidgets::playButtonEffect();
    // Keep the dialog alive while the callback runs, whatever it does to the screen.
    auto self = shared_from_this();
    if (onButton) onButton(sender, type);
    removeFromParent();
}
