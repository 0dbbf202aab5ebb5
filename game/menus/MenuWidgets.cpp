/*
 * Carries out the shared widget operations for the menu screens. They accept a null widget and do
 * nothing with it, so a result of find can be passed straight on and a widget absent from a layout
 * costs a log entry, not a crash. The label helpers also check the widget's type and leave other
 * types alone.
 */
#include "menus/MenuWidgets.h"

#include "base/MissingWidgets.h"
#include "config/Sound.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

namespace MenuWidgets {

Widget* find(Widget* root, const std::string& name) {
    // Must come first, since the report below reads the root's name.
    if (!root) return nullptr;
    Widget* found = eng::ui::seekWidgetByName(root, name);
    if (!found) BASE::reportMissingWidget("menus", name, "under '" + root->getName() + "'");
    return found;
}

void show(Widget* widget) {
    if (!widget) return;
    widget->setEnabled(true);
    widget->setVisible(true);
    widget->setTouchEnabled(true);
}

void hide(Widget* widget) {
    if (!widget) return;
    widget->setEnabled(false);
    widget->setVisible(false);
    widget->setTouchEnabled(false);
}

Widget* bind(Widget* widget, eng::ui::TouchCallback handler) {
    if (!widget) return nullptr;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener(std::move(handler));
    return widget;
}

Widget* bind(Widget* root, const std::string& name, eng::ui::TouchCallback handler) {
    // When the name is not found, the handler is dropped and the caller gets null.
    return bind(find(root, name), std::move(handler));
}

void setTouchable(Widget* root, const std::string& name, bool touchable) {
    if (Widget* w = find(root, name)) w->setTouchEnabled(touchable);
}

void playButtonEffect() {
    CONFIG::playEffect("music/Button.ogg");
}

void setLabel(Widget* label, const std::string& text, int outlineWidth) {
    auto* text_ = dynamic_cast<eng::ui::Text*>(label);
    // A widget that is not a Text keeps its outline as well as its content.
    if (!text_) return;
    text_->setString(text);
    outline(label, outlineWidth);
}

void outline(Widget* label, int width) {
    auto* text = dynamic_cast<eng::ui::Text*>(label);
    if (!text) return;
    // Zero and negative widths both end in the branch that removes the effects.
    if (width > 0)
        text->enableOutline({0, 0, 0, 255}, width);
    else
        text->disableEffects();
}

void centreInParent(Widget* widget) {
    if (!widget) return;
    // The middle anchor makes the position below mean the widget's centre: a parent of 200 by 100
    // puts it at (100, 50).
    widget->setAnchorPoint({0.5f, 0.5f});
    if (Widget* parent = widget->getParentWidget()) {
        const eng::Size& size = parent->getContentSize();
        widget->setPosition({size.width / 2.f, size.height / 2.f});
    }
    if (auto* text = dynamic_cast<eng::ui::Text*>(widget)) {
        text->setTextHorizontalAlignment(eng::TextHAlignment::Center);
        text->setTextVerticalAlignment(eng::TextVAlignment::Center);
    }
}

void setDigits(Widget* atlas, const std::string& text) {
    if (auto* digits = dynamic_cast<eng::ui::TextAtlas*>(atlas)) digits->setString(text);
}

}  // namespace MenuWidgets
