// A small known scene drawn offscreen and checked at a few pixels: a colour layer, a sprite, a
// polygon and a label, in z order.
#include <gtest/gtest.h>

#include "core/Scene.h"
#include "engine/nodes/OffscreenFixture.h"
#include "nodes/ColorLayer.h"
#include "nodes/DrawNode.h"
#include "nodes/Label.h"
#include "nodes/Sprite.h"

namespace {

using namespace eng;
using testing_render::near;
using testing_render::str;
using testing_render::writePng;

class KnownScene : public testing_render::OffscreenTest {};

TEST_F(KnownScene, LayersSpritePolygonAndLabelLandWhereExpected) {
    // 20 x 10 picture: left half green, right half blue.
    writePng("known_sprite.png", 20, 10, [](int x, int) {
        return x < 10 ? Color4B{0, 255, 0, 255} : Color4B{0, 0, 255, 255};
    });
    auto scene = Scene::create();
    scene->addChild(ColorLayer::create({40, 40, 40, 255}));
    auto half = ColorLayer::create({255, 255, 255, 128}, 100, 50);
    half->setPosition(700, 400);
    scene->addChild(half);

    auto sprite = Sprite::create("known_sprite.png");
    sprite->setPosition(200, 200);  // centred: covers 190..210 x 195..205
    sprite->setScale(4.f);          // now 160..240 x 180..220
    scene->addChild(sprite, 2);

    auto poly = DrawNode::create();
    const Vec2 tri[3] = {{400, 100}, {500, 100}, {400, 200}};
    poly->drawPolygon(tri, 3, {1, 0, 0, 1}, 0, {});
    scene->addChild(poly, 1);

    auto label = Label::createWithTTF("HHHH", "", 40);
    label->setTextColor({255, 255, 0, 255});
    label->setAnchorPoint({0, 0});
    label->setPosition(600, 100);
    scene->addChild(label, 3);

    Image img = render(*scene);
    EXPECT_TRUE(near(at(img, 10, 10), {40, 40, 40, 255}));
    EXPECT_TRUE(near(at(img, 750, 425), {148, 148, 148, 255}, 4)) << str(at(img, 750, 425));
    EXPECT_TRUE(near(at(img, 170, 200), {0, 255, 0, 255})) << str(at(img, 170, 200));
    EXPECT_TRUE(near(at(img, 230, 200), {0, 0, 255, 255})) << str(at(img, 230, 200));
    EXPECT_TRUE(near(at(img, 200, 230), {40, 40, 40, 255}));
    EXPECT_TRUE(near(at(img, 420, 120), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 480, 180), {40, 40, 40, 255}));  // beyond the hypotenuse

    // Somewhere inside the label's box the yellow text shows; outside it nothing does.
    const Size ls = label->getContentSize();
    ASSERT_GT(ls.width, 60.f);
    ASSERT_GT(ls.height, 30.f);
    int yellow = 0;
    for (int y = 100; y < 100 + int(ls.height); ++y) {
        for (int x = 600; x < 600 + int(ls.width); ++x) {
            if (near(at(img, float(x), float(y)), {255, 255, 0, 255}, 10)) ++yellow;
        }
    }
    EXPECT_GT(yellow, 100);
    EXPECT_TRUE(near(at(img, 600 + ls.width + 5, 110), {40, 40, 40, 255}));

    // Opacity and colour of the node tint what is drawn.
    sprite->setColor({255, 0, 0});
    sprite->setOpacity(0);
    img = render(*scene);
    EXPECT_TRUE(near(at(img, 170, 200), {40, 40, 40, 255})) << str(at(img, 170, 200));
    sprite->setOpacity(255);
    img = render(*scene);
    EXPECT_TRUE(near(at(img, 230, 200), {0, 0, 0, 255})) << str(at(img, 230, 200));
}

}  // namespace
