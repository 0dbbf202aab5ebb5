/*
 * Shows the key and gamepad bindings in a fixed grid of cells and lets the player change them. The
 * page keeps no copy of the bindings: a pressed cell asks the provider to listen, and a scheduled
 * refresh reads the provider's rows and outcome back into the widgets. Whether the page is open is
 * simply the visibility of its root widget.
 */
#include "menus/ControlsPage.h"

#include <array>
#include <string>

#include "menus/ControlsWidgets.h"
#include "menus/MenuWidgets.h"
#include "ui/Button.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using eng::ui::TouchEventType;
using eng::ui::Widget;
using MenuWidgets::find;

namespace {

// The key cells set the row count, 5 here. The gamepad cells are indexed with the same row, so
// both arrays must stay equally long and in the same order.
constexpr size_t kRows = ControlsWidgets::kKeyCells.size();

const char* cellName(size_t row, ControlDevice device) {
    return device == ControlDevice::Keyboard ? ControlsWidgets::kKeyCells[row]
                                             : ControlsWidgets::kPadCells[row];
}

}  // namespace

std::unique_ptr<ControlsPage> ControlsPage::create(ControlBindings& bindings) {
    auto root = eng::ui::loadLayout(ControlsWidgets::kLayout);
    if (!root) return nullptr;
    MenuWidgets::hide(root.get());
    return std::unique_ptr<ControlsPage>(new ControlsPage(bindings, std::move(root)));
}

ControlsPage::ControlsPage(ControlBindings& bindings, std::shared_ptr<Widget> root)
    : bindings_(bindings), root_(std::move(root)) {
    for (size_t row = 0; row < kRows; ++row)
        for (ControlDevice device : {ControlDevice::Keyboard, ControlDevice::Gamepad})
            MenuWidgets::bind(root_.get(), cellName(row, device),
                              [this, row, device](Widget*, TouchEventType type) {
                                  if (type == TouchEventType::ENDED) cellPressed(row, device);
                              });
    MenuWidgets::bind(root_.get(), ControlsWidgets::kClose, [this](Widget*, TouchEventType type) {
        if (type != TouchEventType::ENDED) return;
        MenuWidgets::playButtonEffect();
        close();
    });
    // The provider changes the bindings between frames (a key pressed while waiting).
    root_->schedule([this](float) { refresh(); }, 0.f, "refreshControls");
}

ControlsPage::~ControlsPage() {
    // The root is shared and may outlive the page, so the scheduled refresh, which captures
    // `this`, has to be taken off it.
    root_->unschedule("refreshControls");
}

bool ControlsPage::isOpen() const {
    return root_->isVisible();
}

void ControlsPage::open() {
    // Shown before the refresh, which does nothing on a hidden page.
    MenuWidgets::show(root_.get());
    refresh();
}

void ControlsPage::close() {
    // Stops a pending wait, so a key pressed after the page has closed is not taken as a binding.
    bindings_.stopListening();
    MenuWidgets::hide(root_.get());
}

bool ControlsPage::back() {
    if (!isOpen()) return false;
    // While a cell waits, the first Back only ends the wait and a second one closes the page.
    if (bindings_.listening())
        bindings_.stopListening();
    else
        close();
    refresh();
    return true;
}

void ControlsPage::cellPressed(size_t row, ControlDevice device) {
    MenuWidgets::playButtonEffect();
    bindings_.listen(row, device);
    refresh();
}

void ControlsPage::refresh() {
    if (!isOpen()) return;
    const auto rows = bindings_.rows();
    for (size_t row = 0; row < kRows; ++row) {
        // If the provider lists 3 actions, rows 3 and 4 show "-"; actions past the last cell row
        // are not shown.
        const bool known = row < rows.size();
        for (ControlDevice device : {ControlDevice::Keyboard, ControlDevice::Gamepad}) {
            auto* cell = find<eng::ui::Button>(root_.get(), cellName(row, device));
            // Testing `known` first keeps the index within `rows`. The mixed operands yield a
            // temporary string, which the const reference keeps alive.
            const std::string& name = !known                              ? std::string("-")
                                      : device == ControlDevice::Keyboard ? rows[row].key
                                                                          : rows[row].button;
            if (cell && cell->getTitleText() != name) cell->setTitleText(name);
        }
    }
    auto* hint = find<eng::ui::Text>(root_.get(), ControlsWidgets::kHint);
    // The texts are compared first because this runs repeatedly while the page is open, and an
    // unchanged label needs no new text.
    if (const std::string outcome = bindings_.outcome(); hint && hint->getString() != outcome)
        MenuWidgets::setLabel(hint, outcome, 0);
}
