/*
 * Checks which part of a picture a progress timer draws, by setting up a white square per case,
 * rendering it on black and probing eight fixed points. Each case lists the expected result of the
 * probes as a string, so bar and radial timers share one test body. A separate test covers the
 * percentage limits without drawing.
 */
#include "nodes/ProgressTimer.h"

#include <gtest/gtest.h>

#include "engine/nodes/OffscreenFixture.h"
#include "nodes/Sprite.h"

namespace {

using namespace eng;
using testing_render::near;
using testing_render::str;
using testing_render::writePng;

// Probe points of a 200 x 200 white timer centred at (400, 240), as (s, t) of the picture:
// the four quadrant centres and points near the edges, off the axes so no probe sits on a
// boundary of the cases below.
struct Probe {
    const char* name;
    // Fractions of the picture from its lower left: (0.75, 0.75) lands on design point (450, 290).
    float s, t;
};
const Probe kProbes[] = {{"top-right", 0.75f, 0.75f},   {"bottom-right", 0.75f, 0.25f},
                         {"bottom-left", 0.25f, 0.25f}, {"top-left", 0.25f, 0.75f},
                         {"left edge", 0.05f, 0.4f},    {"right edge", 0.95f, 0.6f},
                         {"top edge", 0.4f, 0.95f},     {"bottom edge", 0.6f, 0.05f}};

struct TimerCase {
    const char* name;
    ProgressTimer::Type type;
    // For bars, the midpoint is the side the bar grows from and the rate picks the axis: midpoint
    // (1, 0) with rate (1, 0) fills from the right, rate (0, 1) fills upward.
    Vec2 midpoint, rate;
    // The effect depends on the type: a reversed bar shows the part that would be missing, while a
    // reversed radial timer sweeps the other way, so 25 percent lights the top-left quarter.
    bool reverse;
    float percent;
    // Letters follow the order of kProbes. A half bar from the left gives 00111010: every probe
    // with s below 0.5 is lit, including the top edge at 0.4 but not the bottom edge at 0.6.
    const char* lit;  // one letter per probe: 1 drawn, 0 not
};

class ProgressTimerShape : public testing_render::OffscreenTest,
                           public ::testing::WithParamInterface<TimerCase> {};

TEST_P(ProgressTimerShape, CoversTheExpectedPart) {
    const TimerCase c = GetParam();
    // Two pixels a side, scaled by 100 below, make the 200 x 200 square the probes expect.
    writePng("progress_white.png", 2, 2, [](int, int) { return Color4B{255, 255, 255, 255}; });
    auto timer = ProgressTimer::create(Sprite::create("progress_white.png"));
    timer->setType(c.type);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setReverseDirection(c.reverse);
    timer->setPercentage(c.percent);
    timer->setScale(100.f);
    timer->setPosition(400, 240);
    auto root = Node::create();
    root->addChild(timer);
    Image img = render(*root);
    for (size_t i = 0; i < std::size(kProbes); ++i) {
        const Probe& p = kProbes[i];
        // The square's lower left is its centre minus half its size: (400 - 100, 240 - 100).
        Color4B got = at(img, 300 + p.s * 200, 140 + p.t * 200);
        bool drawn = near(got, {255, 255, 255, 255});
        EXPECT_EQ(drawn, c.lit[i] == '1') << c.name << ": " << p.name << " " << str(got);
    }
}

using T = ProgressTimer::Type;
//                                                                    TR BR BL TL l r t b
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProgressTimerShape,
    ::testing::Values(
        TimerCase{"bar from the left, half", T::Bar, {0, 0}, {1, 0}, false, 50, "00111010"},
        TimerCase{"bar from the right, half", T::Bar, {1, 0}, {1, 0}, false, 50, "11000101"},
        TimerCase{"bar upward, half", T::Bar, {0, 0}, {0, 1}, false, 50, "01101001"},
        TimerCase{"bar full", T::Bar, {0, 0}, {1, 0}, false, 100, "11111111"},
        TimerCase{"bar empty", T::Bar, {0, 0}, {1, 0}, false, 0, "00000000"},
        TimerCase{"bar reversed shows the rest", T::Bar, {0, 0}, {1, 0}, true, 50, "11000101"},
        TimerCase{
            "radial quarter clockwise", T::Radial, {0.5f, 0.5f}, {1, 1}, false, 25, "10000100"},
        TimerCase{"radial quarter reversed", T::Radial, {0.5f, 0.5f}, {1, 1}, true, 25, "00010010"},
        TimerCase{"radial three quarters", T::Radial, {0.5f, 0.5f}, {1, 1}, false, 75, "11101101"},
        TimerCase{"radial full", T::Radial, {0.5f, 0.5f}, {1, 1}, false, 100, "11111111"},
        TimerCase{"radial nothing", T::Radial, {0.5f, 0.5f}, {1, 1}, false, 0, "00000000"}));

TEST(ProgressTimerNode, PercentageIsClampedAndDrivesAsAProgressNode) {
    auto timer = ProgressTimer::create(Sprite::create());
    // Writing through the base reference and reading from the timer shows that both reach the same
    // value.
    ProgressNode& node = *timer;
    node.setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100.f);
    node.setPercentage(-3);
    EXPECT_EQ(node.getPercentage(), 0.f);
    // A value just below the limit must stay as it is, not round up to 100.
    node.setPercentage(99.99f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 99.99f);
    EXPECT_EQ(timer->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

}  // namespace
