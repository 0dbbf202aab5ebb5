#pragma once

#include <memory>

#include "core/TransitionScene.h"

// Transition: the screen turning over (drawn as a squash along the axis of the turn), with or
// without zooming out.
namespace eng {

class FlipTransition : public TransitionScene {
  public:
    enum class Style {
        HorizontalAxis,
        VerticalAxis,
        Angular,
        ZoomHorizontalAxis,
        ZoomVerticalAxis,
        ZoomAngular
    };
    static std::shared_ptr<FlipTransition> create(Style style, float duration,
                                                  std::shared_ptr<Scene> in);
    FlipTransition(Style style, float duration, std::shared_ptr<Scene> in);
    Style getStyle() const { return style_; }

  protected:
    void compose(TransitionCanvas& canvas, float t) override;

  private:
    Style style_;
};

}  // namespace eng
