/*
 * Turns the stencil's node tree into convex polygons on each visit and draws the children through
 * a ClipRenderer that cuts against them. collectStencil walks the tree, addPiece transforms and
 * splits each outline, and nextPiece hands out storage kept from earlier frames. The stencil is
 * not a child, so this node passes enter and exit on to it. The pieces must be complete and
 * trimmed before the children draw, as the renderer reads the same vector.
 */
#include "nodes/ClippingNode.h"

#include "nodes/ColorLayer.h"
#include "nodes/DrawNode.h"
#include "nodes/PolygonMath.h"
#include "nodes/Sprite.h"

namespace eng {

std::shared_ptr<ClippingNode> ClippingNode::create() {
    return std::make_shared<ClippingNode>();
}

std::shared_ptr<ClippingNode> ClippingNode::create(std::shared_ptr<Node> stencil) {
    auto c = create();
    c->setStencil(std::move(stencil));
    return c;
}

void ClippingNode::setStencil(std::shared_ptr<Node> stencil) {
    // The old stencil is exited before it is let go, and the new one entered only if this node
    // runs, so both stay in step with it.
    if (stencil_ && running_) stencil_->onExit();
    stencil_ = std::move(stencil);
    if (stencil_ && running_) stencil_->onEnter();
}

// The stencil runs its actions (a growing hole, say) while the clipping node runs.
void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

// The reference holds until the next call, which may grow pieces_ and move its elements.
std::vector<Vec2>& ClippingNode::nextPiece() {
    if (used_ == pieces_.size()) pieces_.emplace_back();
    std::vector<Vec2>& piece = pieces_[used_++];
    piece.clear();
    return piece;
}

void ClippingNode::addPiece(const Vec2* pts, size_t n, const AffineTransform& m) {
    outline_.clear();
    for (size_t i = 0; i < n; ++i) outline_.push_back(m.apply(pts[i]));
    poly::normalize(outline_);
    // Fewer than three points enclose no area.
    if (outline_.size() < 3) return;
    if (poly::isConvex(outline_.data(), int(outline_.size()))) {
        nextPiece().assign(outline_.begin(), outline_.end());
        return;
    }
    indices_.clear();
    poly::triangulate(outline_, indices_);
    // The renderer needs convex pieces, so a concave outline is split: an L with six corners
    // becomes four triangles, each a piece of its own.
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        std::vector<Vec2>& piece = nextPiece();
        for (size_t k = 0; k < 3; ++k) piece.push_back(outline_[size_t(indices_[i + k])]);
    }
}

void ClippingNode::collectStencil(Node& node, const AffineTransform& parentToWorld) {
    // A hidden node takes its whole subtree out of the shape.
    if (!node.isVisible()) return;
    const AffineTransform m = parentToWorld * node.getNodeToParentTransform();
    if (auto* draw = dynamic_cast<DrawNode*>(&node)) {
        for (const auto& polygon : draw->getPolygons()) addPiece(polygon.data(), polygon.size(), m);
    } else if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        // Transparent texels would drop out under an alpha threshold; the rectangle stands in.
        if (sprite->getTexture()) {
            const Vec2 q[4] = {sprite->quadPosition(0, 0), sprite->quadPosition(1, 0),
                               sprite->quadPosition(1, 1), sprite->quadPosition(0, 1)};
            addPiece(q, 4, m);
        }
    } else if (dynamic_cast<ColorLayer*>(&node)) {
        const Size s = node.getContentSize();
        const Vec2 q[4] = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
        addPiece(q, 4, m);
    }
    // Runs for every visible node, so plain container nodes still contribute through their
    // children.
    for (const auto& child : node.getChildren()) collectStencil(*child, m);
}

void ClippingNode::visit(Renderer& renderer, const DrawState& parent) {
    if (!visible_) return;
    if (!stencil_ || !stencil_->isVisible()) {
        // No shape: nothing is inside it, so only an inverted node shows its children.
        if (inverted_) Node::visit(renderer, parent);
        return;
    }
    used_ = 0;
    // Starting from this node's own transform puts the stencil in the same space as the children's
    // triangles.
    collectStencil(*stencil_, parent.transform * getNodeToParentTransform());
    // Drops pieces left from a frame with a larger shape, which would otherwise still cut.
    pieces_.resize(used_);
    clip_.reset(renderer, pieces_, inverted_);
    // A clipping node among the children wraps this renderer in its own, so nested shapes combine.
    Node::visit(clip_, parent);
}

}  // namespace eng
