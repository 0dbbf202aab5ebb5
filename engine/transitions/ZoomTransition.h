#pragma once

#include <memory>

#include "core/TransitionScene.h"

// Transition scale effects: the old scene shrinking while the new one grows, a rotate-and-zoom,
// and a jump-and-zoom.
namespace eng {

class ZoomTransition : public TransitionScene {
  public:
    enum class Style { ShrinkGrow, RotateZoom, JumpZoom };
    static std::shared_ptr<ZoomTransition> create(Style style, float duration,
                                                  std::shared_ptr<Scene> in);
    ZoomTransition(Style style, float duration, std::shared_ptr<Scene> in);
    Style getStyle() const { return style_; }

  protected:
    void compose(TransitionCanvas& canvas, float t) override;

  private:
    Style style_;
};

}  // namespace eng
