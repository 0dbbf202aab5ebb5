#pragma once

#include <string>

#include "ui/Widget.h"

// What every menu screen does to the widgets of its layouts: find them by name, show and hide
// them, bind button handlers, and dress labels. To show a widget is to make it enabled,
// visible and touchable; to hide it is the reverse (a disabled widget is not drawn either).
namespace MenuWidgets {

using eng::ui::TouchEventType;
using eng::ui::Widget;

// The widget named `name` under `root`, or null (also for a null root). A name that is not
// there is logged, once per name: the caller goes on without the widget.
Widget* find(Widget* root, const std::string& name);
template <class T>
T* find(Widget* root, const std::string& name) {
    return dynamic_cast<T*>(find(root, name));
}

void show(Widget* widget);
void hide(Widget* widget);
// Makes the widget touchable and gives it `handler`; returns it (null when absent).
Widget* bind(Widget* widget, eng::ui::TouchCallback handler);
Widget* bind(Widget* root, const std::string& name, eng::ui::TouchCallback handler);
void setTouchable(Widget* root, const std::string& name, bool touchable);

// The click every button makes.
void playButtonEffect();

// A label's text, with a black outline of `width` (0: none).
void setLabel(Widget* label, const std::string& text, int outlineWidth = 1);
// Gives a label a black outline without changing its text.
void outline(Widget* label, int width = 1);
// Anchors the widget at its middle, at the middle of its parent widget, and centres its lines.
void centreInParent(Widget* widget);
// A digit label's text.
void setDigits(Widget* atlas, const std::string& text);

}  // namespace MenuWidgets
