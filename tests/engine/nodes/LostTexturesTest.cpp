// A drawing device that loses every texture (a phone's GL context gone in the background) or
// the contents of its render targets: what was on screen comes back pixel for pixel.
#include <gtest/gtest.h>

#include "core/Scene.h"
#include "engine/nodes/OffscreenFixture.h"
#include "nodes/ColorLayer.h"
#include "nodes/Label.h"
#include "nodes/RenderTexture.h"
#include "nodes/Sprite.h"

namespace {

using namespace eng;
using testing_render::writePng;

class LostTexturesTest : public testing_render::OffscreenTest {
  protected:
    // A screen holding each kind of texture: a picture, the same picture colour-keyed and in
    // grey, a text, and a snapshot of another scene (the pause screen's backdrop).
    std::shared_ptr<Scene> screen() {
        const std::string file = writePng("lost_stripes.png", 64, 32, [](int x, int y) {
            return x < 32 ? Color4B{255, 0, 255, 255}
                          : Color4B{uint8_t(4 * x), uint8_t(8 * y), 90, 200};
        });
        behind_ = Scene::create();
        behind_->addChild(ColorLayer::create({20, 90, 160, 255}));
        auto under = Sprite::create(file);
        under->setPosition(427, 240);
        under->setScale(4.f);
        behind_->addChild(under);

        auto scene = Scene::create();
        scene->addChild(RenderTexture::snapshot(*behind_));
        auto plain = Sprite::create(file);
        plain->setPosition(100, 400);
        scene->addChild(plain);
        auto keyed = Sprite::createWithTexture(
            TextureCache::getInstance().addImageWithColorKey(file, {255, 0, 255}));
        keyed->setPosition(200, 400);
        scene->addChild(keyed);
        auto grey = Sprite::create(file);
        grey->setPosition(300, 400);
        grey->setGrey(true);
        scene->addChild(grey);
        auto text = Label::createWithTTF("Spare Heart x3", "", 28);
        text->setPosition(427, 100);
        scene->addChild(text);
        return scene;
    }
    std::shared_ptr<Scene> behind_;
};

TEST_F(LostTexturesTest, EveryTextureOfAScreenComesBackAfterTheDeviceIsReset) {
    auto scene = screen();
    const Image before = render(*scene);

    const SdlRenderer::Restored done = renderer->recreateTextures();
    EXPECT_TRUE(done.drawable);
    EXPECT_GE(done.textures, 5);  // picture, colour key, grey, text, snapshot
    EXPECT_EQ(done.restored, done.textures);
    const Image after = render(*scene);
    EXPECT_TRUE(after.rgba == before.rgba) << "the screen differs after the reset";
    // And once more: a second loss is no different from the first.
    renderer->recreateTextures();
    EXPECT_TRUE(render(*scene).rgba == before.rgba);
}

TEST_F(LostTexturesTest, ATextureNoOneCanRefillComesBackEmptyAndIsCounted) {
    auto loose = renderer->createTexture(testing_render::solidImage(8, 8, {255, 0, 0, 255}));
    auto sprite = Sprite::createWithTexture(loose);
    sprite->setPosition(427, 240);
    auto scene = Scene::create();
    scene->addChild(sprite);
    EXPECT_EQ(at(render(*scene), 427, 240), (Color4B{255, 0, 0, 255}));

    const SdlRenderer::Restored done = renderer->recreateTextures();
    EXPECT_EQ(done.textures - done.restored, 1);
    const Color4B empty = at(render(*scene), 427, 240);
    EXPECT_EQ((Color3B{empty.r, empty.g, empty.b}), Color3B::black());
}

TEST_F(LostTexturesTest, ASnapshotWhoseSceneIsGoneIsNotCountedAsRestored) {
    auto scene = screen();
    behind_.reset();
    const SdlRenderer::Restored done = renderer->recreateTextures();
    EXPECT_EQ(done.textures - done.restored, 1);
}

TEST_F(LostTexturesTest, TargetsWhoseContentsWereLostAreRedrawn) {
    auto scene = screen();
    const Image before = render(*scene);
    // Spoil the snapshot's target as a device that lost its targets' contents would.
    auto* snapshot = static_cast<Sprite*>(scene->getChildren().front().get());
    renderer->setRenderTarget(snapshot->getTexture().get());
    const Vertex v[3] = {{{0, 0}, {255, 255, 255, 255}, {}},
                         {{854, 0}, {255, 255, 255, 255}, {}},
                         {{0, 480}, {255, 255, 255, 255}, {}}};
    renderer->drawTriangles(nullptr, v, 3, BlendMode::Opaque);
    renderer->setRenderTarget(nullptr);
    ASSERT_FALSE(render(*scene).rgba == before.rgba);

    const SdlRenderer::Restored done = renderer->redrawTargets();
    EXPECT_EQ(done.textures, 1);
    EXPECT_EQ(done.restored, 1);
    EXPECT_TRUE(render(*scene).rgba == before.rgba);
}

}  // namespace
