#pragma once

#include <memory>

#include "core/Node.h"

// A full-screen container (design size) that screens derive from; its origin sits at its
// position whatever its anchor, so scaling and rotating turn it about its centre.
namespace eng {

class Layer : public Node {
  public:
    static std::shared_ptr<Layer> create();
    Layer();
};

}  // namespace eng
