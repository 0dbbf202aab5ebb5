#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/Geometry.h"

// Moving between the widgets of a screen without a mouse: arrow keys, Tab or a gamepad's d-pad
// move a visible focus ring from widget to widget, and a confirm key presses the focused one
// by a tap at its centre, so it takes the same touch path a finger does.
namespace eng {

class DrawNode;
class Node;
class Scene;
namespace ui {
class Widget;
}

class FocusNavigator {
  public:
    enum class Move { Up, Down, Left, Right, Next };

    // The widgets a player can press below `root`: shown, touch enabled, and smaller than
    // most of the screen (a panel that only swallows stray touches is not one), in drawing
    // order.
    static std::vector<ui::Widget*> focusables(Node* root, Size screen);

    // Moves the focus on `scene`'s widgets: the first move of a screen focuses `first` (when
    // given; nothing when it cannot be pressed) or else the screen's first widget, later ones
    // the nearest widget that way (Next: the following one, round). False when nothing was
    // focused.
    bool move(Scene* scene, Move move, Size screen, ui::Widget* first = nullptr);
    // Where a tap presses the focused widget (its centre); nothing while the ring is not shown
    // on `scene`.
    std::optional<Vec2> pressPoint(Scene* scene) const;
    ui::Widget* focused(Scene* scene) const;

    // The ring's tag on the scene.
    static constexpr int kRingTag = 910001;

  private:
    void placeRing(Scene* scene, ui::Widget* widget);

    std::weak_ptr<Node> scene_;
    Size screen_;
    // Shared with the ring, which may outlive the navigator on a scene still shown.
    std::shared_ptr<std::weak_ptr<Node>> target_ = std::make_shared<std::weak_ptr<Node>>();
};

// A widget's box in world (design) space.
Rect worldBox(const Node& node);

}  // namespace eng
