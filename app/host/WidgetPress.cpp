/*
 * Turns a widget's name into the point to tap, or, when no such widget can be pressed, into a
 * message built from the names that can.
 */
#include "host/WidgetPress.h"

#include "ui/Widget.h"
#include "ui/WidgetQuery.h"

namespace host {

std::optional<eng::Vec2> pressPoint(eng::Node* scene, const std::string& name, std::string& error) {
    if (eng::ui::Widget* widget = eng::ui::findPressableWidget(scene, name))
        return eng::ui::widgetCentre(*widget);
    std::string there;
    for (const std::string& n : eng::ui::pressableWidgetNames(scene))
        there += (there.empty() ? "" : ", ") + n;
    // Ends in "there are none" when the list is empty, else in the form "there are: a, b".
    error = "no widget '" + name + "' to press here; there " +
            (there.empty() ? std::string("are none") : "are: " + there);
    return std::nullopt;
}

}  // namespace host
