/*
 * Gives a new layer a centred anchor and the design size, read once at construction.
 */
#include "core/Layer.h"

#include "core/Director.h"

namespace eng {

std::shared_ptr<Layer> Layer::create() {
    return std::make_shared<Layer>();
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getWinSize());
}

}  // namespace eng
