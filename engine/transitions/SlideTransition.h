#pragma once

#include <memory>

#include "core/TransitionScene.h"

// Transition: the incoming scene entering from one side, over the old one (move in) or pushing it
// out (slide in).
namespace eng {

class SlideTransition : public TransitionScene {
  public:
    enum class Style {
        MoveInFromLeft,
        MoveInFromRight,
        MoveInFromBottom,
        MoveInFromTop,
        SlideInFromLeft,
        SlideInFromRight,
        SlideInFromTop,
        SlideInFromBottom
    };
    static std::shared_ptr<SlideTransition> create(Style style, float duration,
                                                   std::shared_ptr<Scene> in);
    SlideTransition(Style style, float duration, std::shared_ptr<Scene> in);
    Style getStyle() const { return style_; }

  protected:
    void compose(TransitionCanvas& canvas, float t) override;

  private:
    Style style_;
};

}  // namespace eng
