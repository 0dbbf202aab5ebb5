#pragma once

#include <optional>
#include <string>

#include "core/Geometry.h"

namespace eng {
class Node;
}

namespace host {

// Where a scripted `press NAME` taps: the centre of the pressable widget named `name` on the
// running screen. Without one, nothing, and `error` says so and lists the names there are.
std::optional<eng::Vec2> pressPoint(eng::Node* scene, const std::string& name, std::string& error);

}  // namespace host
