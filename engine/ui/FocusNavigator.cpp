/*
 * Moves a visible focus over a scene's widgets for keys or a gamepad. Each move walks the node
 * tree afresh for pressable widgets, picks one by order or by distance, and hands it to a ring
 * node that redraws itself from a scheduled callback. Between calls only the scene, the screen
 * size and the target are kept, the first and last through weak pointers, so a destroyed widget
 * just loses the focus. focused() and pressPoint() answer from what the last successful move()
 * stored, and test again that the widget can still be pressed.
 */
#include "ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Scene.h"
#include "nodes/DrawNode.h"
#include "ui/Widget.h"

namespace eng {

namespace {

// Share of the screen's area at which a widget's box is too big to be focused: on a 1000 x 500
// screen that is 300000 square points and up.
constexpr float kMostOfTheScreen = 0.6f;
constexpr float kRingWidth = 3.f;
constexpr float kRingMargin = 4.f;
constexpr int kRingZ = 1000000;

Vec2 centreOf(const Rect& r) {
    return {r.origin.x + r.size.width * 0.5f, r.origin.y + r.size.height * 0.5f};
}

// Every widget that takes touches, in drawing order.
void collect(Node* node, std::vector<ui::Widget*>& out) {
    // A hidden node ends the walk for its whole subtree, so nothing below it is listed.
    if (!node->isVisible()) return;
    if (auto* w = dynamic_cast<ui::Widget*>(node); w && w->isTouchEnabled() && w->isShownInTree())
        out.push_back(w);
    for (const auto& child : node->getChildren()) collect(child.get(), out);
}

// True when a touchable widget drawn after `w` and outside it lies over `point`: a dialog or
// its dimming panel would take the tap. `after` turns true once `w` is passed.
bool coveredAt(const Node* node, const ui::Widget* w, Vec2 point, bool& after) {
    if (!node->isVisible()) return false;
    // Ancestors are passed before `w` is reached, so a touch-enabled panel holding `w` does not
    // count as covering it. `after` is shared by the whole recursion and stays true for all
    // branches that follow.
    if (node == w) {
        after = true;
        return false;  // its own children are part of it
    }
    if (after) {
        auto* o = dynamic_cast<const ui::Widget*>(node);
        if (o && o->isTouchEnabled() && o->isShownInTree() && worldBox(*o).containsPoint(point))
            return true;
    }
    for (const auto& child : node->getChildren())
        if (coveredAt(child.get(), w, point, after)) return true;
    return false;
}

// Whether the player can press `w` on `root` now.
bool pressable(const Node* root, const ui::Widget* w, Size screen) {
    if (!w->isRunning() || !w->isTouchEnabled() || !w->isShownInTree()) return false;
    const Rect box = worldBox(*w);
    const float area = box.size.width * box.size.height;
    if (area <= 0.f || area >= kMostOfTheScreen * screen.width * screen.height) return false;
    // Only the centre is tested, because that is where pressPoint() taps. A widget with a covered
    // edge but a free centre still counts.
    bool after = false;
    return !coveredAt(root, w, centreOf(box), after);
}

// How far `to` lies from `from` going `move`: distance along the way plus twice the distance
// across it; infinite when it is not that way at all.
float cost(Vec2 from, Vec2 to, FocusNavigator::Move move) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    float along = 0.f, across = 0.f;
    switch (move) {
        case FocusNavigator::Move::Up:
            // World y grows upwards, so Up is a positive dy.
            along = dy, across = dx;
            break;
        case FocusNavigator::Move::Down:
            along = -dy, across = dx;
            break;
        case FocusNavigator::Move::Right:
            along = dx, across = dy;
            break;
        case FocusNavigator::Move::Left:
            along = -dx, across = dy;
            break;
        case FocusNavigator::Move::Next:
            break;
    }
    // A lead of one point or less is no direction, which keeps widgets of the same row out of Up
    // and Down.
    if (along <= 1.f) return std::numeric_limits<float>::infinity();
    // Going right, a widget 100 ahead and 10 aside costs 120, while one 60 ahead and 40 aside
    // costs 140, so the better aligned one wins although it is farther.
    return along + 2.f * std::fabs(across);
}

}  // namespace

Rect worldBox(const Node& node) {
    const Size s = node.getContentSize();
    // All four corners are needed: under rotation or mirroring any of them can be the extreme one.
    const Vec2 corners[] = {
        node.convertToWorldSpace({0.f, 0.f}), node.convertToWorldSpace({s.width, 0.f}),
        node.convertToWorldSpace({0.f, s.height}), node.convertToWorldSpace({s.width, s.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

std::vector<ui::Widget*> FocusNavigator::focusables(Node* root, Size screen) {
    std::vector<ui::Widget*> touchable, out;
    if (!root) return out;
    collect(root, touchable);
    for (ui::Widget* w : touchable)
        if (pressable(root, w, screen)) out.push_back(w);
    return out;
}

ui::Widget* FocusNavigator::focused(Scene* scene) const {
    // Focus belongs to one scene; asked about another, or after the stored one is gone, the answer
    // is null.
    if (!scene || scene_.lock().get() != scene) return nullptr;
    auto widget = std::dynamic_pointer_cast<ui::Widget>(target_->lock());
    return widget && pressable(scene, widget.get(), screen_) ? widget.get() : nullptr;
}

bool FocusNavigator::move(Scene* scene, Move move, Size screen, ui::Widget* first) {
    screen_ = screen;
    const std::vector<ui::Widget*> all = focusables(scene, screen);
    if (all.empty()) return false;
    ui::Widget* current = focused(scene);
    ui::Widget* next = all.front();
    // `first` matters only while nothing is focused. If it cannot be pressed the call fails and no
    // ring is placed.
    if (!current && first) {
        if (std::find(all.begin(), all.end(), first) == all.end()) return false;
        next = first;
    }
    if (current && move == Move::Next) {
        auto it = std::find(all.begin(), all.end(), current);
        next = (it == all.end() || it + 1 == all.end()) ? all.front() : *(it + 1);
    } else if (current) {
        const Vec2 from = centreOf(worldBox(*current));
        float best = std::numeric_limits<float>::infinity();
        next = current;  // nothing that way: the focus stays
        for (ui::Widget* w : all) {
            // The current widget is given the best cost so far and so never beats it. The strict
            // comparison also turns down infinite costs and keeps the earlier widget on a tie.
            const float c = w == current ? best : cost(from, centreOf(worldBox(*w)), move);
            if (c < best) best = c, next = w;
        }
    }
    placeRing(scene, next);
    return true;
}

std::optional<Vec2> FocusNavigator::pressPoint(Scene* scene) const {
    ui::Widget* widget = focused(scene);
    if (!widget) return std::nullopt;
    return centreOf(worldBox(*widget));
}

void FocusNavigator::placeRing(Scene* scene, ui::Widget* widget) {
    scene_ = scene->shared_from_this();
    *target_ = widget->shared_from_this();
    // An existing ring needs no more than the new target written above, since its callback reads
    // the same shared pointer.
    if (scene->getChildByTag(kRingTag)) return;
    auto ring = DrawNode::create();
    // The callback captures a raw pointer, as a shared one would make the ring keep itself alive.
    DrawNode* drawn = ring.get();
    // The ring follows its widget (screens slide and bounce) and hides while it is not shown.
    ring->schedule(
        [drawn, target = target_, screen = screen_](float) {
            // Cleared before the checks, so that returning early leaves the ring invisible.
            drawn->clear();
            auto w = std::dynamic_pointer_cast<ui::Widget>(target->lock());
            if (!w || !drawn->getParent() || !pressable(drawn->getParent(), w.get(), screen))
                return;
            const Rect b = worldBox(*w);
            const float m = kRingMargin;
            const Vec2 p[] = {{b.origin.x - m, b.origin.y - m},
                              {b.origin.x + b.size.width + m, b.origin.y - m},
                              {b.origin.x + b.size.width + m, b.origin.y + b.size.height + m},
                              {b.origin.x - m, b.origin.y + b.size.height + m}};
            for (int i = 0; i < 4; ++i)
                drawn->drawSegment(p[i], p[(i + 1) % 4], kRingWidth, {1.f, 0.86f, 0.2f, 1.f});
        },
        0.f, "focus-ring");
    scene->addChild(ring, kRingZ, kRingTag);
}

}  // namespace eng
