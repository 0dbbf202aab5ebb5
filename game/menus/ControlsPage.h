#pragma once

#include <memory>

#include "core/EventListener.h"
#include "menus/ControlBindings.h"
#include "ui/Widget.h"

// The Controls page over the settings panel: each action's key and gamepad button. Tapping
// (or pressing through the focus ring) one of them waits for the new key or button; the
// bindings provider changes, saves and applies it. Back (Escape, a gamepad's B) or the close
// button leaves the page.
class ControlsPage {
  public:
    // The page's layout, hidden; null when the layout cannot be read.
    static std::unique_ptr<ControlsPage> create(ControlBindings& bindings);
    ~ControlsPage();
    ControlsPage(const ControlsPage&) = delete;
    ControlsPage& operator=(const ControlsPage&) = delete;

    eng::ui::Widget* root() const { return root_.get(); }
    const std::shared_ptr<eng::ui::Widget>& rootNode() const { return root_; }
    bool isOpen() const;
    void open();
    void close();
    // The back key: stops waiting for a key, else leaves the page. False when it is closed.
    bool back();
    // Shows the bindings and what the last press did.
    void refresh();

  private:
    ControlsPage(ControlBindings& bindings, std::shared_ptr<eng::ui::Widget> root);
    void cellPressed(size_t row, ControlDevice device);

    ControlBindings& bindings_;
    std::shared_ptr<eng::ui::Widget> root_;
};
