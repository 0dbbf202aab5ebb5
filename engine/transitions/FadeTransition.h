#pragma once

#include <memory>

#include "core/TransitionScene.h"

// Transition fades: a cross-fade of the two scenes, or the old scene fading out to black and
// the new one fading in from it.
namespace eng {

class FadeTransition : public TransitionScene {
  public:
    enum class Style { Cross, ThroughColour };
    static std::shared_ptr<FadeTransition> create(Style style, float duration,
                                                  std::shared_ptr<Scene> in);
    FadeTransition(Style style, float duration, std::shared_ptr<Scene> in);
    Style getStyle() const { return style_; }

  protected:
    void compose(TransitionCanvas& canvas, float t) override;

  private:
    Style style_;
};

}  // namespace eng
