#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Node.h"

namespace eng {
class EventListenerTouchOneByOne;
class Sprite;
struct Touch;
}  // namespace eng

// The base of every UI widget: a node with a size, a name from its layout, and touch handling
// through the engine's touch dispatch.
//
// A widget takes part in touch dispatch while it is touch-enabled: its one-by-one listener is
// asked topmost first like every other listener, and it claims a touch when it is enabled,
// visible with all its ancestors, not clipped away by a clipping ancestor, and its hit test
// contains the point. Its callback then gets BEGAN, MOVED while the finger moves, and ENDED when
// the finger is lifted inside the widget or CANCELED when it is lifted outside (or the touch is
// cancelled, or taken over by a scroll view). A disabled widget is neither drawn nor touched,
// and neither are its children.
//
// Pictures and texts are drawn by "renderer" child nodes that each widget class manages; they
// draw below the widget's own children and are not part of the widget tree (clone, name search).
namespace eng::ui {

enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };

class Widget;
using WidgetPtr = std::shared_ptr<Widget>;
// Runs on the main thread from inside touch dispatch; the sender stays alive for the call even
// when the callback removes it from its parent.
using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;

class Widget : public Node {
  public:
    static std::shared_ptr<Widget> create();
    Widget();
    ~Widget() override;

    // --- State -------------------------------------------------------------------------
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Adds or removes this widget's touch listener.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A widget that is not bright shows its disabled look (grey, or a button's disabled picture).
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    // True while a touch that began on the widget is inside it.
    bool isHighlighted() const { return highlighted_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // Greys this widget's own pictures and texts (not its child widgets).
    void setGrey(bool grey) override;

    // --- Size --------------------------------------------------------------------------
    // While adapting, the content size follows the widget's picture or text and a size set
    // with setContentSize is only remembered; otherwise the content size is the set size and
    // pictures are stretched (texts wrap) to it. Panels and scroll views never adapt.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;
    const Size& getCustomSize() const { return customSize_; }

    // --- Touch -------------------------------------------------------------------------
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    const TouchCallback& getTouchEventListener() const { return touchCallback_; }
    // Whether a point in world (design) space lies on the widget: its content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // False when a clipping ancestor (a scroll view, a clipping panel) hides the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // True for widgets that clip their children to their own rectangle.
    virtual bool isClippingChildren() const { return false; }
    // Enabled and visible, with every ancestor visible and every ancestor widget enabled.
    bool isShownInTree() const;
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }
    // Ends the current touch on this widget with CANCELED; later moves and the release of
    // that touch are still passed to the ancestors but send nothing to this widget's callback.
    void cancelTouch();
    // Called on each ancestor widget, nearest first, for every touch event a descendant
    // receives; a scroll view uses it to take over a drag that began on one of its buttons.
    // The default passes the call on to the parent widget.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch);

    // --- Tree --------------------------------------------------------------------------
    // The nearest ancestor that is a widget, or null.
    Widget* getParentWidget() const;
    // A deep copy: properties, callbacks and child widgets (renderers are rebuilt, other
    // nodes added by the game are not copied). The copy is not attached anywhere.
    std::shared_ptr<Widget> clone() const;
    // Adds the clones of `model`'s child widgets to this widget (used by clone()).
    virtual void copyClonedWidgetChildren(const Widget* model);

    // A disabled widget draws nothing, children included.
    void visit(Renderer& renderer, const DrawState& parent) override;

  protected:
    // A new, empty widget of the same class; clone() fills it with copyProperties.
    virtual std::shared_ptr<Widget> createCloneInstance() const;
    // Copies this class's properties from `model` (same class); overrides call the base.
    virtual void copyProperties(const Widget* model);

    // The size of the picture or text; the content size while adapting.
    virtual Size getNaturalSize() const { return customSize_; }
    // Called after the content size changed, to lay out and stretch the renderers.
    virtual void onSizeChanged() {}
    // Called when highlighted or bright change, to pick a picture.
    virtual void onPressStateChanged() {}
    // Renderers call this when their natural size changed (new picture, new text).
    void naturalSizeChanged();

    // Adds a renderer below every child widget; `order` ranks renderers among themselves.
    void addRenderer(const NodePtr& renderer, int order);
    void removeRenderer(Node* renderer);
    // Replaces the picture renderer held in `slot` by one of `picture` ("" leaves none) and
    // remembers the picture's name in `file`.
    void replacePictureRenderer(Sprite*& slot, std::string& file, const std::string& picture,
                                int order);

    // Touch handlers; overrides call the base. onTouchBegan decides the claim.
    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool bright_ = true;
    bool highlighted_ = false;
    bool ignoreSize_ = false;
    Size customSize_;

  private:
    void sendTouchEvent(TouchEventType type);
    void propagateTouchEvent(TouchEventType type, const Touch& touch);
    void setHighlighted(bool on);

    bool swallowTouches_ = true;
    bool touchStolen_ = false;  // the current touch was cancelled by cancelTouch()
    TouchCallback touchCallback_;
    std::shared_ptr<EventListenerTouchOneByOne> touchListener_;
    std::vector<Node*> renderers_;  // children drawn as this widget's own look
    Vec2 touchBeganPosition_, touchMovePosition_, touchEndPosition_;
};

// The first widget named `name` in a depth-first search of `root` and its child widgets
// (root included); null when there is none.
Widget* seekWidgetByName(Widget* root, const std::string& name);
// The first widget with the tag, searched the same way.
Widget* seekWidgetByTag(Widget* root, int tag);

}  // namespace eng::ui
