#pragma once

#include <string>

namespace eng {
class Scene;
}

namespace host {

// The screen's name for reports and tests: the name a scene was given, else the class of its
// screen (a menu screen is the one layer of its scene). During a transition, the screen
// arriving.
std::string screenName(const eng::Scene* scene);

}  // namespace host
