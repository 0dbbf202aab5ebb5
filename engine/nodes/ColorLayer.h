#pragma once

#include <memory>

#include "core/Layer.h"

// A layer filled with one colour (RGB as the node colour, alpha as its opacity). Its size is
// the design size unless given.
namespace eng {

class ColorLayer : public Layer {
  public:
    // A width or height of 0 takes the design width or height.
    static std::shared_ptr<ColorLayer> create(Color4B color, float width = 0.f, float height = 0.f);
    static std::shared_ptr<ColorLayer> create();

    void draw(Renderer& renderer, const DrawState& state) override;
};

}  // namespace eng
