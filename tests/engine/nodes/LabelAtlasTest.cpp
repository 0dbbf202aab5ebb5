/*
 * Draws text from a character map written to disk in SetUp and samples the rendered cells. A
 * character's cell is its code minus that of the first character, '0', and each cell has its own
 * colour, so a pixel tells which one was drawn. The label's size follows from the text and cell
 * size alone, even when nothing can be drawn.
 */
#include "nodes/LabelAtlas.h"

#include <gtest/gtest.h>

#include "engine/nodes/OffscreenFixture.h"

namespace {

using namespace eng;
using testing_render::near;
using testing_render::str;
using testing_render::writePng;

// A character map of "0123456789:" in 4 x 2 cells of 10 x 10 pixels (one cell empty), each
// cell a flat grey of 20 * (index + 1).
Color4B cellColour(int index) {
    // The value sits in the red channel alone. Adding 1 keeps cell 0 apart from the black
    // background, and index 10 gives 220, within a byte.
    return {uint8_t(20 * (index + 1)), 0, 0, 255};
}

class LabelAtlasNode : public testing_render::OffscreenTest {
  protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        writePng("digits.png", 40, 30, [](int x, int y) {
            // Cells are numbered row by row, four to a row: pixel (25, 13) gives 1 * 4 + 2 = 6.
            int index = y / 10 * 4 + x / 10;
            return index < 11 ? cellColour(index) : Color4B{0, 0, 0, 0};
        });
    }
};

TEST_F(LabelAtlasNode, DrawsEachCharacterFromItsCell) {
    auto label = LabelAtlas::create("907:", "digits.png", 10, 10, '0');
    EXPECT_EQ(label->getContentSize(), Size(40, 10));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0));
    label->setScale(4.f);
    label->setPosition(100, 100);
    auto root = Node::create();
    root->addChild(label);
    Image img = render(*root);
    const int expected[] = {9, 0, 7, 10};
    for (int i = 0; i < 4; ++i) {
        // At scale 4 a cell is 40 wide, so adding 20 samples its middle. ':' follows '9' and lands
        // in cell 10.
        Color4B got = at(img, 100 + i * 40 + 20, 120);
        EXPECT_TRUE(near(got, cellColour(expected[i]))) << i << " " << str(got);
    }
}

TEST_F(LabelAtlasNode, PaddingAndUnknownCharactersLeaveEmptyCells) {
    // "%8u" pads with spaces; they take a cell's width but draw nothing.
    auto label = LabelAtlas::create("      42", "digits.png", 10, 10, '0');
    EXPECT_EQ(label->getContentSize(), Size(80, 10));
    label->setPosition(100, 100);
    label->setScale(2.f);
    auto root = Node::create();
    root->addChild(label);
    Image img = render(*root);
    EXPECT_TRUE(near(at(img, 110, 110), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 100 + 6 * 20 + 10, 110), cellColour(4)));
    EXPECT_TRUE(near(at(img, 100 + 7 * 20 + 10, 110), cellColour(2)));

    // ';' maps to index 11, the transparent cell, and is the one sampled below. Width still counts
    // four characters.
    label->setString("A;~\xff");  // beyond the map's eleven characters
    EXPECT_EQ(label->getContentSize(), Size(40, 10));
    img = render(*root);
    EXPECT_TRUE(near(at(img, 130, 110), {0, 0, 0, 255}));
}

TEST_F(LabelAtlasNode, MissingMapOrBadCellsKeepTheSizeAndDrawNothing) {
    auto missing = LabelAtlas::create("12", "no_digits.png", 10, 10, '0');
    EXPECT_EQ(missing->getContentSize(), Size(20, 10));
    EXPECT_EQ(missing->getString(), "12");
    // A zero cell width cannot divide the map into columns, so this label must draw nothing.
    auto zero = LabelAtlas::create("12", "digits.png", 0, 10, '0');
    auto root = Node::create();
    root->addChild(missing);
    root->addChild(zero);
    EXPECT_TRUE(near(at(render(*root), 5, 5), {0, 0, 0, 255}));
}

}  // namespace
