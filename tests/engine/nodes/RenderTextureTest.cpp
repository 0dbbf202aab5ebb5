/*
 * Checks drawing into a texture instead of the screen. A snapshot of a scene is placed in a second
 * scene and must show the same picture there; the begin, visitNode and end sequence is tested by
 * reading pixels before the target is switched back. The last test takes a snapshot with no
 * renderer installed.
 */
#include "nodes/RenderTexture.h"

#include <gtest/gtest.h>

#include "core/Scene.h"
#include "engine/nodes/OffscreenFixture.h"
#include "nodes/ColorLayer.h"
#include "nodes/Sprite.h"

namespace {

using namespace eng;
using testing_render::near;
using testing_render::str;

class RenderTextureTest : public testing_render::OffscreenTest {};

TEST_F(RenderTextureTest, SnapshotOfASceneShowsItAgainWhenDrawn) {
    auto fight = Scene::create();
    fight->addChild(ColorLayer::create({0, 0, 255, 255}));
    auto corner = ColorLayer::create({255, 255, 0, 255}, 100, 50);
    // 754 + 100 and 430 + 50 reach the screen's edges, so a flipped or shifted snapshot would put
    // the yellow elsewhere.
    corner->setPosition(754, 430);  // upper-right corner
    fight->addChild(corner);

    auto snap = RenderTexture::snapshot(*fight);
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->getContentSize(), Size(854, 480));
    EXPECT_EQ(snap->getPosition(), Vec2(427, 240));
    EXPECT_EQ(snap->getParent(), nullptr);

    // The pause screen: the snapshot under a half-dark layer.
    auto pause = Scene::create();
    pause->addChild(snap);
    pause->addChild(ColorLayer::create({0, 0, 0, 128}));
    // Red is in neither scene, so any spot the snapshot fails to cover stands out.
    Image img = render(*pause, {255, 0, 0, 255});
    // Black at alpha 128 leaves 127 of 255 of the blue beneath it.
    EXPECT_TRUE(near(at(img, 100, 100), {0, 0, 127, 255}, 4)) << str(at(img, 100, 100));
    EXPECT_TRUE(near(at(img, 800, 460), {127, 127, 0, 255}, 4)) << str(at(img, 800, 460));
    EXPECT_TRUE(near(at(img, 700, 460), {0, 0, 127, 255}, 4));
}

TEST_F(RenderTextureTest, BeginClearsAndEndReturnsToTheScreen) {
    auto rt = RenderTexture::create(854, 480);
    ASSERT_TRUE(rt);
    auto square = ColorLayer::create({0, 255, 0, 255}, 10, 10);
    square->setPosition(20, 20);
    rt->begin({255, 255, 255, 255});
    rt->visitNode(*square);
    Image inside;
    // Must come before end(), while the texture is still the target being read.
    ASSERT_TRUE(renderer->readPixels(inside));
    rt->end();
    EXPECT_TRUE(near(at(inside, 25, 25), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(inside, 50, 50), {255, 255, 255, 255}));

    rt->clear({0, 0, 0, 0});  // outside begin/end: still clears the target only
    rt->setPosition(427, 240);
    auto root = Node::create();
    root->addChild(rt);
    Image img = render(*root, {9, 9, 9, 255});
    // The background shows through only if the green square was wiped from the texture.
    EXPECT_TRUE(near(at(img, 25, 25), {9, 9, 9, 255})) << str(at(img, 25, 25));
}

TEST(RenderTextureLogic, SnapshotWithoutARendererStillGivesASizedSprite) {
    Director::getInstance().setRenderer(nullptr);
    auto scene = Scene::create();
    auto snap = RenderTexture::snapshot(*scene);
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->getContentSize(), Director::getInstance().getWinSize());
}

}  // namespace
