/*
 * Draws a small scene through the renderer that has no output and checks what it still tracks:
 * texture sizes, draw calls and vertices.
 */
#include "render/NullRenderer.h"

#include <gtest/gtest.h>

#include "core/Director.h"
#include "core/Scene.h"
#include "nodes/ColorLayer.h"
#include "nodes/Sprite.h"

namespace {

using namespace eng;

TEST(NullRenderer, CountsDrawsAndKeepsTextureSizes) {
    NullRenderer r;
    Image img;
    img.width = 3;
    img.height = 7;
    img.rgba.resize(3 * 7 * 4);
    auto t = r.createTexture(img);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getContentSize(), Size(3, 7));
    EXPECT_EQ(r.createTexture(Image{}), nullptr);
    EXPECT_EQ(r.createRenderTarget(0, 5), nullptr);

    auto scene = Scene::create();
    scene->addChild(ColorLayer::create({1, 2, 3, 255}));
    auto sprite = Sprite::createWithTexture(t);
    scene->addChild(sprite);
    auto hidden = Sprite::createWithTexture(t);
    hidden->setVisible(false);
    scene->addChild(hidden);
    r.beginFrame({});
    scene->visit(r, DrawState{});
    // The layer and the visible sprite make one call of six vertices each, two triangles per quad;
    // the hidden sprite adds nothing.
    EXPECT_EQ(r.getDrawCalls(), 2);
    EXPECT_EQ(r.getVertexCount(), 12);
    Image out;
    // There are no pixels to read, so the call reports failure.
    EXPECT_FALSE(r.readPixels(out));
    r.beginFrame({});
    EXPECT_EQ(r.getDrawCalls(), 0);
}

}  // namespace
