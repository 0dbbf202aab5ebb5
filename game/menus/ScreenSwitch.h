#pragma once

#include <memory>

namespace eng {
class Scene;
}

// How the stage map, the mode screen and the daily awards leave for another screen.
namespace ScreenSwitch {

// Replaces the running scene by `next` with the transition `code` (see CocoUtil::selectTrans)
// over `duration` seconds.
void replaceWith(std::shared_ptr<eng::Scene> next, int code, float duration);
// Back to the hub with the sail-to-harbour transition.
void backToMainUI();

}  // namespace ScreenSwitch
