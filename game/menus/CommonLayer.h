#pragma once

#include <utility>
#include <vector>

#include "core/EventListener.h"
#include "core/Layer.h"
#include "ui/Widget.h"

// The base of every menu screen, one layer alone in its scene: wires the keyboard and
// touches, and owns the vitality refill panel some screens show. The Back key closes the
// topmost popup first (a message box, or a panel the screen named with addBackClosable); only
// on a screen with no popup open does it go on (the fight controller's quit rule, unless the
// screen leads elsewhere).
class CommonLayer : public eng::Layer {
  public:
    // What a full refill of the vitality panel costs, in coins.
    static constexpr unsigned kRefillPrice = 5000;
    // Local z-order of the refill panel over the screen's own widgets.
    static constexpr int Z_VIT_PANEL = 88;

    // The layer keeps every touch no widget took.
    virtual bool onTouchBegan(eng::Touch& touch);
    virtual void onTouchMoved(eng::Touch& touch);
    virtual void onTouchEnded(eng::Touch& touch);
    virtual void onKeyPressed(eng::KeyCode key);
    // Back acts when it is let go, and only when this screen saw it pressed: the release of
    // the press that opened the screen is not a second press.
    virtual void onKeyReleased(eng::KeyCode key);
    // Brings the screen's figures up to date with the saved record.
    virtual void updateUI() = 0;

    // Handler of both buttons of the refill panel.
    void buyVit_buyCoin222222222(eng::ui::Widget* sender, eng::ui::TouchEventType type);

    // The refill panel, or null when the screen has none; hidden until a screen shows it.
    eng::ui::Widget* vitPanel = nullptr;

  protected:
    // Each screen calls this before building its own widgets.
    void initCommonUI(bool withInput, bool withVitPanel);
    // While `popup` is shown, Back closes it as a tap on `close` does; while `close` takes no
    // touch (a guide holds the screen) Back does nothing. Both live as long as the screen.
    void addBackClosable(eng::ui::Widget* popup, eng::ui::Widget* close);
    // Back on the screen with no popup open: the fight controller's quit rule.
    virtual void backWithoutPopup();

  private:
    // Closes the popup drawn on top; false when no popup is open.
    bool closeTopPopup();

    std::vector<std::pair<eng::ui::Widget*, eng::ui::Widget*>> backClosables_;
    bool backHeld_ = false;
};
