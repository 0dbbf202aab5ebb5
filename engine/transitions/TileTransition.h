#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/TransitionScene.h"

// Transition: effects on a grid of tiles or strips of the outgoing scene over the incoming one.
namespace eng {

class TileTransition : public TransitionScene {
  public:
    enum class Style {
        FadeTowardTopRight,
        FadeTowardBottomLeft,
        StripsUp,
        StripsDown,
        TurnOff,
        SplitRows,
        SplitColumns
    };
    static std::shared_ptr<TileTransition> create(Style style, float duration,
                                                  std::shared_ptr<Scene> in);
    TileTransition(Style style, float duration, std::shared_ptr<Scene> in);
    Style getStyle() const { return style_; }

  protected:
    void compose(TransitionCanvas& canvas, float t) override;

  private:
    Style style_;
    // Turn-off order of the tiles (a fixed shuffle, the same every run).
    std::vector<uint16_t> order_;
};

}  // namespace eng
