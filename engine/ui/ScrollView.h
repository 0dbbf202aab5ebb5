#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Layout.h"

// A clipped window onto an inner container that the player drags. Widgets added to the scroll
// view go into the inner container, whose size is at least the view's; it starts with its top
// edge at the view's top. A drag that begins on a button inside takes over once the finger has
// moved a few points: the button gets CANCELED and the content follows the finger. Without
// bounce the content stops at its edges; with bounce it may be pulled past them and springs
// back after release. Touch-enabled when created.
namespace eng::ui {

class ScrollView : public Layout {
  public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    // Distance in points a finger moves on a child, along the scroll direction, before the
    // view takes the drag over (so a slider in a vertical list still slides sideways).
    static constexpr float kDragThreshold = 8.f;

    static std::shared_ptr<ScrollView> create();
    ScrollView();

    Layout* getInnerContainer() const { return inner_.get(); }
    // Grown to at least the view's size on each axis; keeps the content's top-left corner.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // The inner container's lower-left corner in the view's space; moved within the scroll
    // range unless bounce lets it overshoot.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled);
    bool isBounceEnabled() const { return bounce_; }
    bool isDragging() const { return dragging_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 = top (left), 100 = bottom (right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);

    // Children go into the inner container.
    void addChild(const NodePtr& child) override;
    void addChild(const NodePtr& child, int localZOrder) override;
    void addChild(const NodePtr& child, int localZOrder, int tag) override;
    void addChild(const NodePtr& child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    // Through a ScrollView these see the inner container's children (the rows); through a Node
    // pointer the view's only child is the inner container.
    const std::vector<NodePtr>& getChildren() const { return inner_->getChildren(); }
    size_t getChildrenCount() const { return inner_->getChildrenCount(); }
    Node* getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
    Node* getChildByName(const std::string& name) const { return inner_->getChildByName(name); }
    void removeChildByTag(int tag, bool cleanup = true) { inner_->removeChildByTag(tag, cleanup); }
    void removeAllChildrenWithCleanup(bool cleanup) {
        inner_->removeAllChildrenWithCleanup(cleanup);
    }

    void copyClonedWidgetChildren(const Widget* model) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) override;
    // Springs back from an overshoot after release (with bounce).
    void update(float dt) override;

  protected:
    std::shared_ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    void onSizeChanged() override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;

  private:
    // The inner container's lowest and highest positions.
    Vec2 minPosition() const;
    Vec2 maxPosition() const;
    Vec2 clampPosition(Vec2 p) const;
    void dragBy(Vec2 delta);
    // How far a finger moved along the directions this view scrolls in, in points.
    float dragDistance(Vec2 moved) const;

    std::shared_ptr<Layout> inner_;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    bool dragging_ = false;
    bool childTouch_ = false;  // a touch that began on a child is being watched
    Vec2 childTouchStart_;
};

}  // namespace eng::ui
