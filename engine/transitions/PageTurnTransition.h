#pragma once

#include <memory>

#include "core/TransitionScene.h"

// Transition: the incoming scene turned over the old one like a page, from the left edge.
namespace eng {

class PageTurnTransition : public TransitionScene {
  public:
    enum class Style { Backward };
    static std::shared_ptr<PageTurnTransition> create(Style style, float duration,
                                                      std::shared_ptr<Scene> in);
    PageTurnTransition(Style style, float duration, std::shared_ptr<Scene> in);
    Style getStyle() const { return style_; }

  protected:
    void compose(TransitionCanvas& canvas, float t) override;

  private:
    Style style_;
};

}  // namespace eng
