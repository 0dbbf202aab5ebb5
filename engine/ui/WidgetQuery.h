#pragma once

#include <string>
#include <vector>

#include "core/Geometry.h"

namespace eng {
class Node;
}

// Finding the widgets a player could press right now, for scripted input and tests: a widget
// counts when it is touch-enabled and shown (enabled and visible, with its ancestors).
namespace eng::ui {

class Widget;

// The first pressable widget named `name` under `root` (depth first, any node kind between),
// or null.
Widget* findPressableWidget(Node* root, const std::string& name);
// The names of every pressable widget under `root`, sorted, each once; unnamed ones left out.
std::vector<std::string> pressableWidgetNames(Node* root);
// The centre of the widget's content rectangle in design space.
Vec2 widgetCentre(const Widget& widget);

}  // namespace eng::ui
