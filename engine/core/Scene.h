#pragma once

#include <memory>

#include "core/Node.h"

// The root of one screen. The director runs one scene at a time (the top of its stack); a
// scene's content size is the design size and its origin sits at (0, 0) whatever its anchor.
namespace eng {

class Scene : public Node {
  public:
    static std::shared_ptr<Scene> create();
    Scene();
};

}  // namespace eng
