#pragma once

#include <memory>

#include "core/TransitionScene.h"

// Transition wipes that uncover the incoming scene: a radial sweep (either way round), a bar
// from the left or the bottom, a rectangle growing from the centre or shrinking from the edges.
namespace eng {

class WipeTransition : public TransitionScene {
  public:
    enum class Style {
        RadialCounterClockwise,
        RadialClockwise,
        Horizontal,
        Vertical,
        FromCentre,
        FromEdges
    };
    static std::shared_ptr<WipeTransition> create(Style style, float duration,
                                                  std::shared_ptr<Scene> in);
    WipeTransition(Style style, float duration, std::shared_ptr<Scene> in);
    Style getStyle() const { return style_; }

  protected:
    void compose(TransitionCanvas& canvas, float t) override;

  private:
    Style style_;
};

}  // namespace eng
