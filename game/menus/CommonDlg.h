#pragma once

#include <cstdint>
#include <string>

#include "core/Layer.h"
#include "ui/Widget.h"

// The message box of the menus: a text and one (confirm) or two (confirm, cancel) buttons. It
// takes every touch over the screen while it is up and closes when either button is pressed.
class CommonDlg : public eng::Layer {
  public:
    // Local z-order of a dialog over the screen that opened it.
    static constexpr int Z_DIALOG = 100;

    // Builds a dialog showing `text` and adds it to `parent`, which owns it. `onButton`, when
    // set, hears which button was pressed ("Panel_805" confirm, "Panel_806" cancel).
    static void createDlg(eng::Node* parent, const std::string& text, uint16_t singleButton,
                          eng::ui::TouchCallback onButton = {});

    CommonDlg(const std::string& text, uint16_t singleButton, eng::ui::TouchCallback onButton);

    // Handler of both buttons.
    virtual void dialogBtnClicked(eng::ui::Widget* sender, eng::ui::TouchEventType type);

    eng::ui::Widget* dialogRoot = nullptr;
    eng::ui::TouchCallback onButton;
};
