/*
 * Scrolls by moving one inner container inside the clipped view. Drags on the view itself and
 * drags taken over from a child both end in dragBy, which moves the container through
 * setInnerContainerPosition. That call clamps to the scroll range except during a bouncing drag,
 * and update later eases any overshoot back. The range relies on the container being at least as
 * large as the view, so a change of either size goes through setInnerContainerSize.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "core/EventListener.h"

namespace eng::ui {

namespace {
// Share of the remaining overshoot recovered per second of spring-back, and the distance in
// points below which the content snaps to its edge.
constexpr float kSpringRate = 12.f;
constexpr float kSnapDistance = 0.5f;
}  // namespace

std::shared_ptr<ScrollView> ScrollView::create() {
    auto view = std::make_shared<ScrollView>();
    view->setTouchEnabled(true);
    return view;
}

ScrollView::ScrollView() : inner_(Layout::create()) {
    setClippingEnabled(true);
    // The Node version is named because this class's own addChild would put the container into
    // itself.
    Node::addChild(inner_, 0);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    // Keep what is at the view's top-left corner there.
    const float top = inner_->getPositionY() + inner_->getContentSize().height;
    inner_->setContentSize(
        Size(std::max(size.width, contentSize_.width), std::max(size.height, contentSize_.height)));
    // With a container 300 high at y -200 the top is at 100; growing it to 500 gives y -400, so
    // the top stays at 100. The result is still clamped to the new range.
    setInnerContainerPosition(Vec2(inner_->getPositionX(), top - inner_->getContentSize().height));
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    // During a drag with bounce the position is taken as it is, so content can be pulled past its
    // edges.
    inner_->setPosition(bounce_ && dragging_ ? position : clampPosition(position));
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

void ScrollView::setBounceEnabled(bool enabled) {
    bounce_ = enabled;
    // Switching bounce off leaves the update scheduled; update then returns at once.
    if (enabled) scheduleUpdate();
}

Vec2 ScrollView::minPosition() const {
    // Zero or negative on both axes: a view 100 high with a container 300 high gives -200, where
    // the top edges meet. At 0 the bottom edges meet.
    return Vec2(contentSize_.width - inner_->getContentSize().width,
                contentSize_.height - inner_->getContentSize().height);
}

Vec2 ScrollView::maxPosition() const {
    return Vec2(0.f, 0.f);
}

Vec2 ScrollView::clampPosition(Vec2 p) const {
    const Vec2 lo = minPosition(), hi = maxPosition();
    // std::clamp needs lo <= hi, which holds while the container is no smaller than the view.
    return Vec2(std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y));
}

void ScrollView::jumpToTop() {
    inner_->setPositionY(minPosition().y);
}
void ScrollView::jumpToBottom() {
    inner_->setPositionY(maxPosition().y);
}
void ScrollView::jumpToLeft() {
    inner_->setPositionX(maxPosition().x);
}
void ScrollView::jumpToRight() {
    inner_->setPositionX(minPosition().x);
}

void ScrollView::jumpToPercentVertical(float percent) {
    const float t = std::clamp(percent, 0.f, 100.f) / 100.f;
    // The vertical percentage counts down from the top, while y grows upwards, hence 1 - t. With a
    // lowest y of -200, 25 percent gives -150.
    inner_->setPositionY(minPosition().y * (1.f - t));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    const float t = std::clamp(percent, 0.f, 100.f) / 100.f;
    inner_->setPositionX(minPosition().x * t);
}

void ScrollView::addChild(const NodePtr& child) {
    inner_->addChild(child);
}
void ScrollView::addChild(const NodePtr& child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}
void ScrollView::addChild(const NodePtr& child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(const NodePtr& child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Only the container's direct children are removed from it; null and other nodes go to the
    // base class.
    if (child && child->getParent() == inner_.get())
        inner_->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren() {
    inner_->removeAllChildren();
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // Applying the current size again grows the container if the view has outgrown it and clamps
    // its position to the new range.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

// Movement across the scroll direction does not count: in a vertical view a finger that went 20
// points sideways and 3 up has moved 3, which is below the threshold.
float ScrollView::dragDistance(Vec2 moved) const {
    switch (direction_) {
        case Direction::NONE:
            return 0.f;
        case Direction::VERTICAL:
            return std::abs(moved.y);
        case Direction::HORIZONTAL:
            return std::abs(moved.x);
        case Direction::BOTH:
            break;
    }
    return moved.length();
}

void ScrollView::dragBy(Vec2 delta) {
    if (direction_ == Direction::NONE) return;
    if (direction_ == Direction::VERTICAL) delta.x = 0.f;
    if (direction_ == Direction::HORIZONTAL) delta.y = 0.f;
    setInnerContainerPosition(inner_->getPosition() + delta);
}

bool ScrollView::onTouchBegan(Touch& touch) {
    if (!Layout::onTouchBegan(touch)) return false;
    // A touch on the view itself drags from the first move, without the threshold used for touches
    // on children.
    dragging_ = true;
    return true;
}

void ScrollView::onTouchMoved(Touch& touch) {
    Layout::onTouchMoved(touch);
    if (dragging_) dragBy(touch.getDelta());
}

void ScrollView::onTouchEnded(Touch& touch) {
    // Cleared before the base class handles the release, so code run from there no longer sees a
    // drag in progress.
    dragging_ = false;
    Layout::onTouchEnded(touch);
}

void ScrollView::onTouchCancelled(Touch& touch) {
    dragging_ = false;
    Layout::onTouchCancelled(touch);
}

// Watches a touch that began on a child and turns it into a drag once it has gone far enough. The
// distance is measured from the starting point, so many small moves add up.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            childTouch_ = true;
            childTouchStart_ = touch.getLocation();
            break;
        case TouchEventType::MOVED:
            if (!childTouch_) break;
            if (!dragging_ &&
                dragDistance(touch.getLocation() - childTouchStart_) > kDragThreshold) {
                dragging_ = true;
                // The child gives up the touch, so that it does not also act on the finger the
                // view now follows.
                sender->cancelTouch();
            }
            // Moves by this event's step alone; the distance covered before the takeover is not
            // made up, so the content does not jump.
            if (dragging_) dragBy(touch.getDelta());
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            // The end of a touch that was not being watched must not stop a drag made on the view
            // itself.
            if (childTouch_) dragging_ = false;
            childTouch_ = false;
            break;
    }
}

// Each step recovers a share of the remaining gap, so the spring-back slows as it nears the edge.
// At 60 frames a second the share is 12 / 60 = 0.2, so a 50 point overshoot shrinks by 10. The
// share is capped at 1 so that a long frame cannot throw the content past its target, and the snap
// ends what would otherwise be ever smaller steps.
void ScrollView::update(float dt) {
    if (!bounce_ || dragging_) return;
    const Vec2 p = inner_->getPosition();
    const Vec2 target = clampPosition(p);
    if (p == target) return;
    const Vec2 gap = target - p;
    if (gap.length() < kSnapDistance)
        inner_->setPosition(target);
    else
        inner_->setPosition(p + gap * std::min(1.f, kSpringRate * dt));
}

std::shared_ptr<Widget> ScrollView::createCloneInstance() const {
    return ScrollView::create();
}

void ScrollView::copyProperties(const Widget* model) {
    Layout::copyProperties(model);
    const auto* m = static_cast<const ScrollView*>(model);
    direction_ = m->direction_;
    setBounceEnabled(m->bounce_);
    setInnerContainerSize(m->getInnerContainerSize());
    // Set after the size, because resizing moves the container, and set directly so that the
    // model's position is taken without clamping.
    inner_->setPosition(m->getInnerContainerPosition());
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
    const auto* m = static_cast<const ScrollView*>(model);
    // Copies from container to container, since the clone's constructor has already made its own.
    inner_->copyClonedWidgetChildren(m->inner_.get());
}

}  // namespace eng::ui
