#pragma once

#include <memory>
#include <string>

#include "core/Geometry.h"

namespace eng {
class Action;
class ClippingNode;
class DrawNode;
class Node;
class ProgressTimer;
class Scene;
}  // namespace eng

// Screen helpers every screen shares: scene transitions by number, guide masks that dim the
// screen except a hole around one control, pulsing tips with a bobbing arrow, bar progress
// timers with a background, and grey rendering. They only build scene-graph nodes.
namespace CocoUtil {

// Tags of what the guide functions add, so clearMask can find them.
constexpr int TAG_TIP = 4660;
constexpr int TAG_ARROW = 22136;
constexpr int TAG_MASK = 39612;
constexpr int Z_MASK = 1000;
constexpr int Z_TIP = 1001;

// The transition `code` (1-33) to `scene` over `duration` seconds; any other code gives the
// scene itself, which then replaces the old one at once.
std::shared_ptr<eng::Scene> selectTrans(std::shared_ptr<eng::Scene> scene, int code,
                                        float duration);

// Adds to `parent` (z 1000, tag 39612) an inverted clipping node holding a full-screen black
// layer of `opacity`, and returns it; the caller sets the stencil (the hole).
eng::ClippingNode* getClipperWithMask(eng::Node* parent, uint8_t opacity);
// A filled 200-vertex polygon approximating a circle, placed at `centre`.
std::shared_ptr<eng::DrawNode> getDrawNodeCircle(eng::Vec2 centre, float radius);
// A filled rectangle over the target's rectangle (4 points taller for a (0, 0) anchor).
std::shared_ptr<eng::DrawNode> getDrawNodeRect(const eng::Node& target);
// Dims `parent` at opacity 127 except a circular hole; returns the parent.
eng::Node* initOneCircleMask2(eng::Node* parent, eng::Vec2 centre, float radius);
eng::Node* initOneCircleMask(eng::Node* parent, const eng::Node& target, float radius);
eng::Node* initOneRectMask(eng::Node* parent, const eng::Node& target);
// A pulsing tip picture at `picPos`, `tipScale` times its size, and, unless either arrow
// coordinate is -1, a bobbing arrow at `arrowPos`; a non-zero `arrowScaleY` becomes the
// arrow's vertical scale.
void showTips(const std::string& picture, eng::Node* parent, eng::Vec2 picPos, eng::Vec2 arrowPos,
              float arrowScaleY, float tipScale = 1.f);
// How far a tip picture grows in its pulse.
constexpr float kTipPulse = 1.3f;
// How far the tip's arrow bobs up from where it stands and back, 0.7 seconds each way.
constexpr float kArrowBob = 30.f;
// The pulse of a tip picture: to kTipPulse times its size and back, a second each way, forever.
std::shared_ptr<eng::Action> tipPulse(float size = 1.f);
// Removes the tip, arrow and mask children of `parent`, where present.
void clearMask(eng::Node* parent);
// A left-to-right bar over the frame `bar` at pos + offset (z + 2), with a background sprite
// of the frame `bg` at pos (z + 1). The bar's user data points at its background, so whoever
// removes the bar can remove the background too.
eng::ProgressTimer* createProgressTimer(eng::Node* parent, int z, const std::string& bg,
                                        const std::string& bar, eng::Vec2 pos, eng::Vec2 offset);
// Draws the node in grey from now on.
void graySprite(eng::Node* node);

}  // namespace CocoUtil
