#pragma once

#include <memory>

#include "core/Node.h"
#include "core/Renderer.h"

// An off-screen picture that nodes are drawn into, shown through a sprite child. Like the
// screen, the target's whole area shows the whole design space, so a target of the design size
// holds a pixel-for-pixel snapshot of a scene. Made with the director's renderer (a null one,
// which keeps sizes only, when none is set).
namespace eng {

class Sprite;

class RenderTexture : public Node {
  public:
    // Null (with a log line) when the renderer cannot make the target.
    static std::shared_ptr<RenderTexture> create(int width, int height);

    // Redirects drawing into the target and clears it to `clear`.
    void begin(Color4B clear = {0, 0, 0, 0});
    // Draws `node` (with its own transform, from design space) into the target; between begin
    // and end.
    void visitNode(Node& node);
    // Back to the screen.
    void end();
    void clear(Color4B color);

    const std::shared_ptr<Sprite>& getSprite() const { return sprite_; }
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

    // Draws `scene` into a new target of the design size and returns a sprite of it, centred on
    // the screen; null when the target cannot be made.
    static std::shared_ptr<Sprite> snapshot(Node& scene);

  private:
    Renderer* renderer_ = nullptr;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Sprite> sprite_;
    bool active_ = false;  // between begin and end
};

}  // namespace eng
