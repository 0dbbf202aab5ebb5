#pragma once

#include "core/EventListener.h"
#include "core/Layer.h"
#include "ui/Widget.h"

// The base of every menu screen, one layer alone in its scene: wires the keyboard (the Back
// key goes to the fight controller's quit rule) and touches, and owns the vitality refill
// panel some screens show.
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
    // The Back key goes to the fight controller's quit rule unless a screen takes it first.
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
};
