#pragma once

#include <memory>
#include <vector>

#include "core/Node.h"
#include "core/Renderer.h"
#include "nodes/ClipRenderer.h"

// Shows its children only inside the stencil's shape, or, inverted, everywhere except inside
// it (the dark guide mask with a hole). The stencil is a node drawn in this node's space but
// never shown; its shape is the union of the filled polygons of its draw nodes and the
// rectangles of its other drawn nodes (a sprite's alpha threshold is approximated by its
// rectangle). The children's triangles are cut against that shape as they are drawn.
namespace eng {

class ClippingNode : public Node {
  public:
    static std::shared_ptr<ClippingNode> create();
    static std::shared_ptr<ClippingNode> create(std::shared_ptr<Node> stencil);

    void setStencil(std::shared_ptr<Node> stencil);
    const std::shared_ptr<Node>& getStencil() const { return stencil_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // 1 keeps the whole stencil shape; lower values are accepted and approximated.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    void visit(Renderer& renderer, const DrawState& parent) override;
    void onEnter() override;
    void onExit() override;

    // Convex pieces of the stencil shape in design space, counter-clockwise, as of the last
    // visit.
    const std::vector<std::vector<Vec2>>& getStencilPieces() const { return pieces_; }

  private:
    void collectStencil(Node& node, const AffineTransform& parentToWorld);
    void addPiece(const Vec2* pts, size_t n, const AffineTransform& m);
    std::vector<Vec2>& nextPiece();

    std::shared_ptr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1.f;
    // Rebuilt every visit into the same storage: the first `used_` entries are this frame's.
    std::vector<std::vector<Vec2>> pieces_;
    size_t used_ = 0;
    std::vector<Vec2> outline_;
    std::vector<int> indices_;
    ClipRenderer clip_;
};

}  // namespace eng
