/*
 * Searches a node tree for widgets that can be pressed and locates their centres. Both searches
 * share forEachWidget(), which also descends through plain nodes and stops once its visitor
 * returns true; it needs a non-null node, so the callers check the root.
 */
#include "ui/WidgetQuery.h"

#include <algorithm>
#include <functional>

#include "ui/Widget.h"

namespace eng::ui {

namespace {

bool isPressable(const Widget& widget) {
    return widget.isTouchEnabled() && widget.isShownInTree();
}

// Visits the widgets under `node` depth first until `visit` returns true.
bool forEachWidget(Node* node, const std::function<bool(Widget&)>& visit) {
    if (auto* widget = dynamic_cast<Widget*>(node); widget && visit(*widget)) return true;
    for (const auto& child : node->getChildren())
        if (forEachWidget(child.get(), visit)) return true;
    return false;
}

}  // namespace

Widget* findPressableWidget(Node* root, const std::string& name) {
    Widget* found = nullptr;
    if (root)
        forEachWidget(root, [&](Widget& w) {
            // A hidden or disabled namesake does not end the search; a later pressable one can
            // still match.
            if (w.getName() != name || !isPressable(w)) return false;
            found = &w;
            return true;
        });
    return found;
}

std::vector<std::string> pressableWidgetNames(Node* root) {
    std::vector<std::string> names;
    if (root)
        forEachWidget(root, [&](Widget& w) {
            if (!w.getName().empty() && isPressable(w)) names.push_back(w.getName());
            // Returning false keeps the walk going through the whole tree.
            return false;
        });
    std::sort(names.begin(), names.end());
    // std::unique drops adjacent repeats, hence the sort first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

Vec2 widgetCentre(const Widget& widget) {
    const Size& size = widget.getContentSize();
    return widget.convertToWorldSpace({size.width / 2.f, size.height / 2.f});
}

}  // namespace eng::ui
