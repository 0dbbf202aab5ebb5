/*
 * Renders clipped scenes offscreen and checks single pixels against the colours they should have.
 * Most tests hand a stencil to maskScene, which lays a half-dark layer, clipped by that stencil,
 * over a white backdrop: a bright pixel means the layer was cut away there, a dim one that it was
 * drawn. Inverted clipping keeps the layer outside the stencil, normal clipping inside it. Sample
 * points use the same coordinates as node positions, with y pointing up.
 */
#include "nodes/ClippingNode.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/nodes/OffscreenFixture.h"
#include "nodes/ColorLayer.h"
#include "nodes/DrawNode.h"
#include "nodes/Sprite.h"

namespace {

using namespace eng;
using testing_render::near;
using testing_render::str;

std::shared_ptr<DrawNode> circleNode(Vec2 centre, float r) {
    std::vector<Vec2> pts;
    // 200 steps of pi / 100 make one full turn without repeating the first point. At radius 50 the
    // polygon's edges stray less than 0.01 pixel from the true circle.
    for (int i = 0; i < 200; ++i) {
        float a = float(i) * (3.14159265f / 100.f);
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    auto d = DrawNode::create();
    d->drawPolygon(pts.data(), int(pts.size()), {1, 0, 0, 1}, 0, {});
    d->setPosition(centre);
    return d;
}

class ClippingNodeTest : public testing_render::OffscreenTest {
  protected:
    // A white backdrop with a clipping node of a half-dark full-screen layer over it.
    std::shared_ptr<Node> maskScene(std::shared_ptr<Node> stencil, bool inverted) {
        auto root = Node::create();
        root->addChild(ColorLayer::create({255, 255, 255, 255}));
        // Kept in the fixture so a test can ask for the stencil pieces after rendering; each call
        // replaces it.
        clip = ClippingNode::create();
        clip->setInverted(inverted);
        clip->addChild(ColorLayer::create({0, 0, 0, 127}));
        clip->setStencil(stencil);
        // The high z puts the clipped layer above the backdrop, which stays at 0.
        root->addChild(clip, 1000);
        return root;
    }
    std::shared_ptr<ClippingNode> clip;
    const Color4B lit{255, 255, 255, 255};
    // Black at alpha 127 over white: 255 * (1 - 127 / 255) = 128.
    const Color4B dim{128, 128, 128, 255};
};

TEST_F(ClippingNodeTest, InvertedCircleLeavesAHoleInTheDarkLayer) {
    auto stencil = Node::create();
    stencil->addChild(circleNode({300, 200}, 50));
    auto scene = maskScene(stencil, true);
    Image img = render(*scene);
    EXPECT_TRUE(near(at(img, 300, 200), lit)) << str(at(img, 300, 200));
    // 40 from the centre and so inside the radius of 50; the point at x 360 is 60 away and
    // outside.
    EXPECT_TRUE(near(at(img, 340, 200), lit));
    EXPECT_TRUE(near(at(img, 300, 160), lit));
    EXPECT_TRUE(near(at(img, 360, 200), dim, 4)) << str(at(img, 360, 200));
    EXPECT_TRUE(near(at(img, 10, 10), dim, 4));
    EXPECT_TRUE(near(at(img, 840, 470), dim, 4));
    EXPECT_EQ(clip->getStencilPieces().size(), 1u);  // the circle stays one convex piece

    // No seams: every pixel clear of the rim is exactly lit or exactly dimmed.
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 854; ++x) {
            // Distance is taken from the pixel's centre, hence the half. Pixels less than 2 from
            // the rim are skipped, as they may be partly covered.
            float d = std::hypot(float(x) + 0.5f - 300.f, float(y) + 0.5f - 200.f);
            if (std::fabs(d - 50.f) < 2.f) continue;
            if (!near(at(img, float(x), float(y)), d < 50.f ? lit : dim, 4)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ClippingNodeTest, RectangleHoleFollowsTheStencilTransform) {
    // A 40 x 24 rectangle at (100, 50), inside a stencil node moved by (200, 100).
    auto stencil = Node::create();
    stencil->setPosition(200, 100);
    auto rect = DrawNode::create();
    const Vec2 corners[4] = {{100, 50}, {140, 50}, {140, 74}, {100, 74}};
    rect->drawPolygon(corners, 4, {1, 0, 0, 1}, 0, {});
    stencil->addChild(rect);
    // The temporary scene lives until the end of this statement, so the tree lasts through the
    // render.
    Image img = render(*maskScene(stencil, true));
    EXPECT_TRUE(near(at(img, 320, 160), lit));
    // The hole spans 300..340 x 150..174. This point and the next lie 2 pixels inside opposite
    // corners; the two after them lie 3 pixels outside an edge.
    EXPECT_TRUE(near(at(img, 302, 152), lit));
    EXPECT_TRUE(near(at(img, 338, 172), lit));
    EXPECT_TRUE(near(at(img, 297, 160), dim, 4));
    EXPECT_TRUE(near(at(img, 320, 177), dim, 4));
    EXPECT_TRUE(near(at(img, 120, 60), dim, 4));  // where it would be without the move
}

TEST_F(ClippingNodeTest, NotInvertedShowsOnlyInsideAndConcaveShapesWork) {
    // An L shape: the notch must stay clipped away.
    auto stencil = DrawNode::create();
    const Vec2 l[6] = {{100, 100}, {300, 100}, {300, 150}, {150, 150}, {150, 300}, {100, 300}};
    stencil->drawPolygon(l, 6, {1, 1, 1, 1}, 0, {});
    Image img = render(*maskScene(stencil, false));
    EXPECT_TRUE(near(at(img, 120, 250), dim, 4));
    EXPECT_TRUE(near(at(img, 250, 120), dim, 4));
    // Inside the L's bounding box of 100..300 on both axes but outside the L itself, so clipping
    // to the box would dim it.
    EXPECT_TRUE(near(at(img, 250, 250), lit)) << str(at(img, 250, 250));  // the notch
    EXPECT_TRUE(near(at(img, 400, 400), lit));

    // Inverted, the same L is the only bright part.
    img = render(*maskScene(stencil, true));
    EXPECT_TRUE(near(at(img, 120, 250), lit));
    EXPECT_TRUE(near(at(img, 250, 250), dim, 4));
}

// Without a usable stencil there is no inside: inverted clipping draws the whole layer and normal
// clipping draws none of it. The hidden circle covers the sampled point, so a lit pixel there
// would mean it had still been applied.
TEST_F(ClippingNodeTest, MissingOrHiddenStencil) {
    Image img = render(*maskScene(nullptr, true));
    EXPECT_TRUE(near(at(img, 400, 240), dim, 4));
    img = render(*maskScene(nullptr, false));
    EXPECT_TRUE(near(at(img, 400, 240), lit));
    auto hidden = circleNode({400, 240}, 100);
    hidden->setVisible(false);
    img = render(*maskScene(hidden, true));
    EXPECT_TRUE(near(at(img, 400, 240), dim, 4));
}

TEST_F(ClippingNodeTest, SpriteStencilUsesItsRectangleAndTexturesStayMapped) {
    testing_render::writeCells("clip_quarters.png", 2, 2, 20, [](int x, int y) {
        return (x + y) % 2 ? Color4B{0, 0, 255, 255} : Color4B{255, 0, 0, 255};
    });
    auto picture = Sprite::create("clip_quarters.png");  // red top-left and bottom-right
    picture->setScale(5);
    picture->setPosition(400, 240);  // covers 300..500 x 140..340
    // Only this sprite's rectangle matters as a stencil; its own colours do not appear. The
    // 40-pixel image at scale 2.5 is 100 wide.
    auto window = Sprite::create("clip_quarters.png");
    window->setScale(2.5f);
    window->setPosition(400, 240);  // 350..450 x 190..290
    auto root = Node::create();
    auto c = ClippingNode::create(window);
    c->addChild(picture);
    root->addChild(c);
    Image img = render(*root);
    EXPECT_TRUE(near(at(img, 360, 280), {255, 0, 0, 255})) << str(at(img, 360, 280));
    EXPECT_TRUE(near(at(img, 440, 280), {0, 0, 255, 255})) << str(at(img, 440, 280));
    EXPECT_TRUE(near(at(img, 440, 200), {255, 0, 0, 255}));
    // There is no backdrop layer in this scene, so what is clipped away shows the black the image
    // starts with.
    EXPECT_TRUE(near(at(img, 320, 320), {0, 0, 0, 255}));  // picture, but outside the window
}

}  // namespace
