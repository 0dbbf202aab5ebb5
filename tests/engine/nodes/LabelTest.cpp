/*
 * Checks how labels turn text into pictures: size, wrapping, alignment, effects, the fallback font
 * and the limits on size. The plain tests read the label's rendered image directly and count its
 * pixels by colour, while the LabelDrawn test draws through an offscreen renderer to cover the
 * texture as well. The render count shows whether a change made the label draw its text again or
 * left the picture as it was.
 */
#include "nodes/Label.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/nodes/OffscreenFixture.h"
#include "render/FontLocator.h"

namespace {

using namespace eng;
using testing_render::near;

// Counts the picture's pixels near a colour, in a column range.
int countNear(const Image& img, Color4B c, int x0 = 0, int x1 = -1, int tolerance = 40) {
    // A negative x1 stands for the full width; x1 itself is not included in the range.
    if (x1 < 0) x1 = img.width;
    int n = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Only nearly opaque pixels count, which leaves out the soft edges of the glyphs.
            if (testing_render::pixel(img, x, y).a > 200 &&
                near(testing_render::pixel(img, x, y), c, tolerance)) {
                ++n;
            }
        }
    }
    return n;
}

TEST(LabelTTF, DefaultFontIsFound) {
    std::string path = defaultFontPath();
    ASSERT_FALSE(path.empty());
    EXPECT_NE(path.find("DejaVuSans.ttf"), std::string::npos);
}

TEST(LabelTTF, SizeFollowsTextAndRendersOnlyOnChange) {
    auto label = Label::createWithTTF("Coins", "", 20);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 30.f);
    EXPECT_GT(one.height, 15.f);
    EXPECT_EQ(label->getRenderCount(), 1);

    label->setString("Coins");  // same text: nothing to do
    // White is already the text colour, so this changes nothing either and the count stays at 1.
    label->setTextColor({255, 255, 255, 255});
    EXPECT_EQ(label->getRenderCount(), 1);
    label->setString("Coins Coins");
    EXPECT_EQ(label->getRenderCount(), 2);
    // Twice the word plus a space is more than double the width; 1.8 leaves room for rounding.
    EXPECT_GT(label->getContentSize().width, one.width * 1.8f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, one.height);
    label->setString("Coins\nCoins");
    EXPECT_NEAR(label->getContentSize().height, one.height * 2, 2.f);
    label->setSystemFontSize(40);
    // Two lines at twice the font size come to about four times the first height.
    EXPECT_GT(label->getContentSize().height, one.height * 3.5f);
    // One render at creation and one for each of the three real changes: two new strings and the
    // font size.
    EXPECT_EQ(label->getRenderCount(), 4);

    label->setString("");
    EXPECT_EQ(label->getRenderedImage().width, 0);
}

TEST(LabelTTF, AreaWrapsWordsAndAligns) {
    const std::string text = "one two three four five six seven eight";
    // A height of 0 leaves the height to the text, while the width stays fixed at 120 and forces
    // the wrapping.
    auto wrapped = Label::createWithTTF(text, "", 20, Size(120, 0));
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 120.f);
    auto single = Label::createWithTTF("one", "", 20);
    EXPECT_GE(wrapped->getContentSize().height, single->getContentSize().height * 3);

    // A fixed box keeps its size; the text sits by the alignment.
    auto box = Label::createWithTTF("ab", "", 20, Size(200, 100), TextHAlignment::Right,
                                    TextVAlignment::Bottom);
    EXPECT_EQ(box->getContentSize(), Size(200, 100));
    const Image& img = box->getRenderedImage();
    const Color4B white{255, 255, 255, 255};
    EXPECT_EQ(countNear(img, white, 0, 100), 0);
    EXPECT_GT(countNear(img, white, 100, 200), 20);
    // Rows count from the top, so the topmost text row is the smallest y. Starting at the
    // picture's height lets the first opaque pixel found replace it.
    int lowest = -1, highest = img.height;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (testing_render::pixel(img, x, y).a > 128) {
                lowest = std::max(lowest, y);
                highest = std::min(highest, y);
            }
        }
    }
    EXPECT_GT(highest, 50);  // nothing in the upper half

    box->setAlignment(TextHAlignment::Left, TextVAlignment::Top);
    EXPECT_GT(countNear(box->getRenderedImage(), white, 0, 100), 20);

    // A word wider than the box is broken, not lost.
    auto longWord = Label::createWithTTF("abcdefghijklmnopqrstuvwxyz", "", 20, Size(60, 0));
    EXPECT_GT(longWord->getContentSize().height, single->getContentSize().height * 3);
}

// A megabyte of text in a box is laid out only down to the picture's cut: the cost follows
// what can be shown, not the text's length.
TEST(LabelTTF, TextPastTheCutIsNeitherLaidOutNorDrawn) {
    std::string text;
    while (text.size() < (1u << 20)) text += "ahoy matey ";
    // With no fixed height the text decides, up to a limit of 4096 pixels.
    auto label = Label::createWithTTF(text, "", 20, {300, 0});
    const size_t fit = label->getLineCount();
    EXPECT_FLOAT_EQ(label->getContentSize().height, 4096.f);
    // 4096 / 10 gives 409, so this holds when the lines are on average more than 10 pixels high.
    // Laying out the whole megabyte at this width would give far more lines.
    EXPECT_LT(fit, 4096u / 10);
    EXPECT_EQ(label->getRenderedImage().height, 4096);
    label->setString(text + "\n" + text);  // a second paragraph below the cut adds nothing
    EXPECT_EQ(label->getLineCount(), fit);
}

TEST(LabelTTF, OutlineAndShadowAddTheirColours) {
    auto label = Label::createWithTTF("Win", "", 30);
    label->setTextColor({255, 255, 255, 255});
    const Size plain = label->getContentSize();
    const Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    EXPECT_EQ(countNear(label->getRenderedImage(), red), 0);

    label->enableOutline(red, 2);
    // An outline of 2 widens the text on both sides, hence 4.
    EXPECT_FLOAT_EQ(label->getContentSize().width, plain.width + 4);
    EXPECT_GT(countNear(label->getRenderedImage(), red), 50);
    EXPECT_GT(countNear(label->getRenderedImage(), white), 50);

    label->enableShadow(blue, Size(2, -2));
    EXPECT_GT(countNear(label->getRenderedImage(), blue), 5);
    // The shadow lies beyond the area: the picture grows, the content size does not.
    EXPECT_EQ(label->getRenderedImage().width, int(label->getContentSize().width) + 2);

    label->disableEffects();
    EXPECT_EQ(countNear(label->getRenderedImage(), red), 0);
    EXPECT_EQ(countNear(label->getRenderedImage(), blue), 0);
}

TEST(LabelTTF, MissingFontFallsBackToTheDefault) {
    auto fallback = Label::createWithTTF("Menu", "fonts/not_a_font.ttf", 20);
    auto normal = Label::createWithTTF("Menu", "", 20);
    // Equal sizes show that the unknown path led to the default font rather than to an empty
    // label.
    EXPECT_EQ(fallback->getContentSize(), normal->getContentSize());
}

class LabelDrawn : public testing_render::OffscreenTest {};

TEST_F(LabelDrawn, TextureIsUploadedOnceAndDrawnGreyOnRequest) {
    auto label = Label::createWithTTF("MMMM", "", 60);
    label->setTextColor({255, 0, 0, 255});
    label->setPosition(427, 240);
    auto root = Node::create();
    root->addChild(label);
    Image img = render(*root);
    EXPECT_GT(countNear(img, {255, 0, 0, 255}, 0, -1, 10), 200);
    label->setGrey(true);
    img = render(*root);
    EXPECT_EQ(countNear(img, {255, 0, 0, 255}, 0, -1, 10), 0);
    // Grey is the weighted brightness of the colour: pure red gives 0.299 * 255, about 76, in all
    // three channels.
    EXPECT_GT(countNear(img, {76, 76, 76, 255}, 0, -1, 10), 200);
    // Moving the label, switching it to grey and drawing it twice leave the count alone, so grey
    // is applied without rendering the text again.
    EXPECT_EQ(label->getRenderCount(), 2);  // created, then the colour: never per frame

    // A new renderer (quite likely at the old one's address) gets a texture of its own.
    label->setGrey(false);
    // The director lets go of the renderer before it is destroyed, so it does not keep a dangling
    // pointer. The old one is freed before the new one is created, which makes reuse of its
    // address likely; a label that compared only addresses would then keep a texture of the dead
    // renderer.
    Director::getInstance().setRenderer(nullptr);
    renderer.reset();
    renderer = SdlRenderer::createOffscreen(854, 480);
    Director::getInstance().setRenderer(renderer.get());
    img = render(*root);
    EXPECT_GT(countNear(img, {255, 0, 0, 255}, 0, -1, 10), 200);
}

TEST(LabelTTF, AbsurdSizesFromDataAreBounded) {
    // A comparison with NaN is false, so the checks below also fail if the NaN height reaches the
    // content size.
    auto label = Label::createWithTTF("x", "", 1e7f, Size(1e9f, NAN));
    EXPECT_LE(label->getContentSize().width, 4096.f);
    EXPECT_LE(label->getContentSize().height, 4096.f);
    label->enableShadow({0, 0, 0, 255}, Size(1e9f, -1e9f));
    label->enableOutline({0, 0, 0, 255}, 1 << 20);
    // Effects may enlarge the picture beyond the 4096 limit, but by no more than 64 pixels each
    // way, even with an outline of 1 << 20.
    EXPECT_LE(label->getRenderedImage().width, 4096 + 64);
    EXPECT_LE(label->getRenderedImage().height, 4096 + 64);
}

}  // namespace
