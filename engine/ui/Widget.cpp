/*
 * Implements the sizing, touch and cloning steps that widget classes plug into through virtual
 * methods. Size changes end in onSizeChanged(), with getNaturalSize() supplying the size while
 * adapting. Touches arrive through a listener made on first use; onTouchBegan() decides the claim,
 * and the handlers then update the highlight, run the widget's callback and pass the event up the
 * ancestor widgets. cancelTouch() mutes the callback for the rest of a touch through touchStolen_.
 * clone() asks the class for an empty instance, copies the properties, then recurses into child
 * widgets.
 */
#include "ui/Widget.h"

#include <limits>

#include "core/EventListener.h"
#include "nodes/Sprite.h"
#include "ui/Picture.h"

namespace eng::ui {

namespace {
// Renderers sit below every child a layout or the game can add.
constexpr int kRendererZ = std::numeric_limits<int>::min();
}  // namespace

std::shared_ptr<Widget> Widget::create() {
    return std::make_shared<Widget>();
}

Widget::Widget() {
    anchor_ = Vec2(0.5f, 0.5f);
    cascadeColor_ = true;
    cascadeOpacity_ = true;
}

Widget::~Widget() = default;

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A touch in progress is not dropped here; its release reaches onTouchEnded(), which reports
    // CANCELED because a disabled widget fails isShownInTree().
    if (!enabled) setHighlighted(false);
}

void Widget::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (enabled) {
        // The listener outlives its removal from the node, so a callback may turn touch off
        // while its own listener is running.
        if (!touchListener_) {
            touchListener_ = EventListenerTouchOneByOne::create();
            // Applies a swallow setting made before the listener existed; setSwallowTouches()
            // updates it from then on.
            touchListener_->setSwallowTouches(swallowTouches_);
            touchListener_->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
            touchListener_->onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
            touchListener_->onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
            touchListener_->onTouchCancelled = [this](Touch& t) { onTouchCancelled(t); };
        }
        addEventListener(touchListener_);
    } else {
        removeEventListener(touchListener_.get());
    }
}

void Widget::setBright(bool bright) {
    if (bright_ == bright) return;
    bright_ = bright;
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

void Widget::setGrey(bool grey) {
    Node::setGrey(grey);
    for (Node* r : renderers_) r->setGrey(grey);
    onPressStateChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    Node::setContentSize(ignore ? getNaturalSize() : customSize_);
    onSizeChanged();
}

// The requested size is remembered even while adapting. With a 60x20 text, setting 100x40 leaves
// the content at 60x20, and turning adapting off later makes it 100x40.
void Widget::setContentSize(const Size& size) {
    customSize_ = size;
    Node::setContentSize(ignoreSize_ ? getNaturalSize() : size);
    onSizeChanged();
}

void Widget::naturalSizeChanged() {
    if (ignoreSize_) Node::setContentSize(getNaturalSize());
    // Runs even if the content size stayed the same, since a new or changed renderer still has to
    // be placed and fitted.
    onSizeChanged();
}

void Widget::addRenderer(const NodePtr& renderer, int order) {
    // The widget's colour and opacity reach its pictures and texts.
    renderer->setCascadeColorEnabled(true);
    renderer->setCascadeOpacityEnabled(true);
    renderer->setGrey(grey_);
    // `order` must not be negative: kRendererZ is the smallest int, so anything below 0 would
    // overflow.
    Node::addChild(renderer, kRendererZ + order);
    renderers_.push_back(renderer.get());
}

void Widget::removeRenderer(Node* renderer) {
    if (!renderer) return;
    // setGrey() walks this list of plain pointers, so the entry goes before the node is released.
    std::erase(renderers_, renderer);
    Node::removeChild(renderer, true);
}

// Leaves the content size alone, so callers that need it refreshed must do that themselves. `file`
// keeps the name even when no sprite could be made and `slot` stays null.
void Widget::replacePictureRenderer(Sprite*& slot, std::string& file, const std::string& picture,
                                    int order) {
    removeRenderer(slot);
    slot = nullptr;
    file = picture;
    if (auto sprite = createPictureSprite(picture)) {
        slot = sprite.get();
        addRenderer(sprite, order);
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    // In local space the rectangle starts at (0, 0) whatever the anchor; a 100x40 widget covers x
    // 0 to 100 and y 0 to 40.
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* n = parent_; n; n = n->getParent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (w && w->isClippingChildren() && !w->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isShownInTree() const {
    if (!enabled_ || !visible_) return false;
    for (Node* n = parent_; n; n = n->getParent()) {
        // Plain nodes between widgets count for visibility too, while the enabled state exists on
        // widgets alone.
        if (!n->isVisible()) return false;
        auto* w = dynamic_cast<Widget*>(n);
        if (w && !w->isEnabled()) return false;
    }
    return true;
}

Widget* Widget::getParentWidget() const {
    for (Node* n = parent_; n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

void Widget::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    onPressStateChanged();
}

void Widget::sendTouchEvent(TouchEventType type) {
    if (touchStolen_ || !touchCallback_) return;
    // A copy, so the callback may replace itself.
    TouchCallback callback = touchCallback_;
    callback(this, type);
}

void Widget::propagateTouchEvent(TouchEventType type, const Touch& touch) {
    if (Widget* p = getParentWidget()) p->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
    if (Widget* p = getParentWidget()) p->interceptTouchEvent(type, sender, touch);
}

void Widget::cancelTouch() {
    if (touchStolen_) return;
    auto keep = getShared();
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
    // Set after the callback has run, because sendTouchEvent() drops everything once this flag is
    // on.
    touchStolen_ = true;
}

bool Widget::onTouchBegan(Touch& touch) {
    // Cleared before the claim is decided, so a cancel left over from earlier cannot mute a new
    // touch.
    touchStolen_ = false;
    const Vec2 p = touch.getLocation();
    if (!touchEnabled_ || !isShownInTree() || !hitTest(p) || !isClippingParentContainsPoint(p))
        return false;
    auto keep = getShared();  // the callback may remove this widget from its parent
    touchBeganPosition_ = p;
    setHighlighted(true);
    sendTouchEvent(TouchEventType::BEGAN);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    return true;
}

void Widget::onTouchMoved(Touch& touch) {
    auto keep = getShared();
    const Vec2 p = touch.getLocation();
    touchMovePosition_ = p;
    // Sliding off the widget clears the highlight and sliding back restores it, unless the touch
    // was cancelled.
    if (!touchStolen_) setHighlighted(hitTest(p) && isClippingParentContainsPoint(p));
    sendTouchEvent(TouchEventType::MOVED);
    propagateTouchEvent(TouchEventType::MOVED, touch);
}

void Widget::onTouchEnded(Touch& touch) {
    auto keep = getShared();
    const Vec2 p = touch.getLocation();
    touchEndPosition_ = p;
    // Released inside and still touchable: the press counts. Anything else cancels it.
    const bool inside =
        touchEnabled_ && isShownInTree() && hitTest(p) && isClippingParentContainsPoint(p);
    setHighlighted(false);
    sendTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
    // Ancestors are told ENDED even when this widget's own callback got CANCELED, since for them
    // the finger was lifted either way.
    propagateTouchEvent(TouchEventType::ENDED, touch);
    touchStolen_ = false;
}

void Widget::onTouchCancelled(Touch& touch) {
    auto keep = getShared();
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    touchStolen_ = false;
}

void Widget::visit(Renderer& renderer, const DrawState& parent) {
    if (!enabled_) return;
    Node::visit(renderer, parent);
}

std::shared_ptr<Widget> Widget::createCloneInstance() const {
    return Widget::create();
}

void Widget::copyProperties(const Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    setScale(model->getScaleX(), model->getScaleY());
    setRotation(model->getRotation());
    setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    setVisible(model->isVisible());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setGrey(model->isGrey());
    setLocalZOrder(model->getLocalZOrder());
    setEnabled(model->isEnabled());
    setSwallowTouches(model->isSwallowTouches());
    setTouchEnabled(model->isTouchEnabled());
    setBright(model->isBright());
    touchCallback_ = model->touchCallback_;
    // Must precede setContentSize(), which reads it to choose between natural and given size. The
    // custom size is copied rather than the content size, so a size remembered while adapting
    // survives.
    ignoreSize_ = model->ignoreSize_;
    setContentSize(model->getCustomSize());
}

std::shared_ptr<Widget> Widget::clone() const {
    // A class whose copyProperties() casts the model to its own type must also override this, or
    // the copy would be of a base class and lack those fields.
    auto copy = createCloneInstance();
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

void Widget::copyClonedWidgetChildren(const Widget* model) {
    for (const NodePtr& child : model->getChildren()) {
        // Renderers and other plain nodes fail the cast and are left out, along with any widgets
        // beneath them.
        if (auto* w = dynamic_cast<Widget*>(child.get())) addChild(w->clone(), w->getLocalZOrder());
    }
}

namespace {
// Descends through widgets alone: a widget under a plain node is not found. The root itself is
// tested first, and a null root gives null.
template <class Match>
Widget* seekWidget(Widget* root, const Match& match) {
    if (!root) return nullptr;
    if (match(*root)) return root;
    for (const NodePtr& child : root->getChildren()) {
        if (auto* w = dynamic_cast<Widget*>(child.get()))
            if (Widget* found = seekWidget(w, match)) return found;
    }
    return nullptr;
}
}  // namespace

Widget* seekWidgetByName(Widget* root, const std::string& name) {
    return seekWidget(root, [&](const Widget& w) { return w.getName() == name; });
}

Widget* seekWidgetByTag(Widget* root, int tag) {
    return seekWidget(root, [&](const Widget& w) { return w.getTag() == tag; });
}

}  // namespace eng::ui
