#include "nodes/Sprite.h"

#include <gtest/gtest.h>

#include "engine/core/RecordingRenderer.h"
#include "engine/nodes/OffscreenFixture.h"
#include "render/SpriteFrame.h"

namespace {

using namespace eng;
using testing_render::near;
using testing_render::str;
using testing_render::writeCells;
using testing_render::writePng;

// A 4 x 2 picture of distinct colours: row 0 (top) R G B W, row 1 C M Y K.
Color4B quadColour(int x, int y) {
    static const Color4B c[2][4] = {
        {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}},
        {{0, 255, 255, 255}, {255, 0, 255, 255}, {255, 255, 0, 255}, {0, 0, 0, 255}}};
    return c[y][x];
}

class SpriteNode : public testing_render::OffscreenTest {
  protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        writeCells("sprite_cells.png", 4, 2, kCell, quadColour);
    }
    // Draws the sprite scaled by 2 around (400, 240) and returns its colour at the centre of
    // cell (col, row) of what is shown, counted from the top-left.
    Color4B shown(const std::shared_ptr<Sprite>& s, int col, int row) {
        s->setPosition(400, 240);
        s->setScale(2.f);
        auto root = Node::create();
        root->addChild(s);
        Image img = render(*root);
        const Size cs = s->getContentSize();
        float x = 400 - cs.width + (col + 0.5f) * 2 * kCell;
        float y = 240 + cs.height - (row + 0.5f) * 2 * kCell;
        return at(img, x, y);
    }
    static constexpr int kCell = 10;
};

TEST_F(SpriteNode, FileAndSubRectangle) {
    auto whole = Sprite::create("sprite_cells.png");
    EXPECT_EQ(whole->getContentSize(), Size(40, 20));
    EXPECT_EQ(whole->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(near(shown(whole, 0, 0), quadColour(0, 0)));
    EXPECT_TRUE(near(shown(whole, 3, 1), quadColour(3, 1)));

    auto part = Sprite::create("sprite_cells.png", Rect(10, 10, 20, 10));  // M Y
    EXPECT_EQ(part->getContentSize(), Size(20, 10));
    EXPECT_TRUE(near(shown(part, 0, 0), quadColour(1, 1)));
    EXPECT_TRUE(near(shown(part, 1, 0), quadColour(2, 1)));
}

TEST_F(SpriteNode, MissingPictureGivesAnEmptySprite) {
    auto s = Sprite::create("not_there.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    auto root = Node::create();
    root->addChild(s);
    EXPECT_TRUE(near(at(render(*root), 400, 240), {0, 0, 0, 255}));
    EXPECT_TRUE(Sprite::createWithSpriteFrameName("no frame"));
}

struct FlipCase {
    bool x, y;
    int col, row;  // picture cell shown at the top-left
};

class SpriteFlip : public SpriteNode, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlip, FlipsMirrorThePicture) {
    const FlipCase c = GetParam();
    auto s = Sprite::create("sprite_cells.png");
    s->setFlippedX(c.x);
    s->setFlippedY(c.y);
    Color4B got = shown(s, 0, 0);
    EXPECT_TRUE(near(got, quadColour(c.col, c.row))) << str(got);
}

INSTANTIATE_TEST_SUITE_P(Flips, SpriteFlip,
                         ::testing::Values(FlipCase{false, false, 0, 0},
                                           FlipCase{true, false, 3, 0}, FlipCase{false, true, 0, 1},
                                           FlipCase{true, true, 3, 1}));

TEST_F(SpriteNode, RotatedFrameIsShownUpright) {
    // An upright 2 wide, 4 tall picture of eight colours, packed turned a quarter clockwise
    // into a 4 x 2 area: its top row runs down the area's right column, so sheet cell (x, y)
    // holds picture cell (y, 3 - x).
    writeCells("sprite_turned.png", 4, 2, kCell, [](int x, int y) {
        int px = y, py = 3 - x;
        return quadColour(px + 2 * (py / 2), py % 2);
    });
    auto sheet = TextureCache::getInstance().addImage("sprite_turned.png");
    auto frame = SpriteFrame::create(sheet, Rect(0, 0, 2 * kCell, 4 * kCell), true);
    auto s = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(s->getContentSize(), Size(2 * kCell, 4 * kCell));
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 2; ++col) {
            Color4B want = quadColour(col + 2 * (row / 2), row % 2);
            Color4B got = shown(s, col, row);
            EXPECT_TRUE(near(got, want)) << col << "," << row << " " << str(got);
        }
    }
}

TEST_F(SpriteNode, TrimmedFrameSitsInsideItsOriginalSize) {
    auto sheet = TextureCache::getInstance().addImage("sprite_cells.png");
    // The red cell of an original picture of 4 x 4 cells, half a cell right of and above the
    // centre: it fills the cells' third column and second row.
    auto frame = SpriteFrame::create(sheet, Rect(0, 0, kCell, kCell), false,
                                     Vec2(kCell * 0.5f, kCell * 0.5f), Size(4 * kCell, 4 * kCell));
    auto s = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(s->getContentSize(), Size(4 * kCell, 4 * kCell));
    EXPECT_EQ(s->quadPosition(0, 0), Vec2(2 * kCell, 2 * kCell));
    EXPECT_TRUE(near(shown(s, 2, 1), {255, 0, 0, 255})) << str(shown(s, 2, 1));
    EXPECT_TRUE(near(shown(s, 1, 1), {0, 0, 0, 255}));
    EXPECT_TRUE(s->isFrameDisplayed(frame));
    EXPECT_EQ(s->getSpriteFrame(), frame);
    s->setTextureRect(Rect(kCell, 0, kCell, kCell));
    EXPECT_FALSE(s->isFrameDisplayed(frame));
    EXPECT_EQ(s->getContentSize(), Size(kCell, kCell));
}

}  // namespace

TEST(SpriteBlending, PicturesWithoutTransparencyDrawUnblendedAtFullOpacity) {
    using testing_support::RecordingRenderer;
    struct Case {
        uint8_t pictureAlpha;
        uint8_t opacity;
        BlendMode asked;
        BlendMode drawn;
    } cases[] = {
        {255, 255, BlendMode::Alpha, BlendMode::Opaque},
        {255, 128, BlendMode::Alpha, BlendMode::Alpha},  // fading needs the blend
        {254, 255, BlendMode::Alpha, BlendMode::Alpha},  // one see-through texel is enough
        {255, 255, BlendMode::Additive, BlendMode::Additive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.pictureAlpha) * 1000 + c.opacity);
        RecordingRenderer r;
        Image image = testing_render::solidImage(4, 4, {10, 20, 30, 255});
        image.rgba[7] = c.pictureAlpha;
        auto sprite = Sprite::createWithTexture(r.createTexture(image));
        sprite->setOpacity(c.opacity);
        sprite->setBlendMode(c.asked);
        sprite->visit(r, DrawState{});
        ASSERT_EQ(r.calls.size(), 1u);
        EXPECT_EQ(r.calls[0].blend, c.drawn);
    }
}

TEST_F(SpriteNode, GreyShowsTheTintedPictureInGrey) {
    // grey = 0.299 R + 0.587 G + 0.114 B of the picture's colour times the tint.
    struct Case {
        int col, row;  // a cell of the picture
        Color3B tint;
        uint8_t grey;
    } cases[] = {
        {3, 0, {255, 255, 255}, 255},  // white untinted
        {3, 0, {255, 0, 0}, 76},       // white tinted red: the grey of red
        {3, 0, {0, 0, 255}, 29},
        {0, 0, {0, 255, 0}, 0},       // red tinted green shows nothing of either
        {1, 0, {128, 128, 128}, 75},  // green at half tint: 0.587 * 128
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col * 1000 + c.tint.r);
        auto s = Sprite::create("sprite_cells.png");
        s->setColor(c.tint);
        s->setGrey(true);
        Color4B got = shown(s, c.col, c.row);
        EXPECT_TRUE(near(got, {c.grey, c.grey, c.grey, 255}, 2)) << str(got);
    }
}
