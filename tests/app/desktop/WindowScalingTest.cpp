#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "desktop/WindowMode.h"
#include "host/Settings.h"
#include "render/SdlRenderer.h"

namespace {

struct Output {
    int w, h;
};

class WindowScalingTest : public ::testing::TestWithParam<Output> {};

// The picture fills the output keeping its shape by default: the borders are only what the
// output's other shape leaves, on one axis. Whole multiples, the other choice, leave more.
TEST_P(WindowScalingTest, FillsKeepingItsShapeOrTakesWholeMultiples) {
    const Output out = GetParam();
    auto r = eng::SdlRenderer::createOffscreen(out.w, out.h);
    ASSERT_TRUE(r);
    r->setDesignSize({854, 480});
    const float fill = std::min(out.w / 854.f, out.h / 480.f);

    host::Settings settings;
    desktop::applyScaling(*r, settings);
    EXPECT_FLOAT_EQ(r->getScale(), fill);
    const eng::Vec2 origin = r->getViewportOrigin();
    EXPECT_TRUE(std::fabs(origin.x) < 0.5f || std::fabs(origin.y) < 0.5f)
        << "borders on both sides: " << origin.x << ", " << origin.y;

    desktop::ScalingSwitch toggle(*r, settings);
    toggle.setWholeMultiples(true);
    EXPECT_TRUE(toggle.wholeMultiples());
    EXPECT_FALSE(settings.smooth);  // what settings.ini keeps
    EXPECT_FLOAT_EQ(r->getScale(), std::floor(fill));
    EXPECT_FLOAT_EQ(r->getViewportOrigin().x, (out.w - 854.f * std::floor(fill)) / 2.f);

    toggle.setWholeMultiples(false);
    EXPECT_FLOAT_EQ(r->getScale(), fill);
}

INSTANTIATE_TEST_SUITE_P(Outputs, WindowScalingTest,
                         ::testing::Values(Output{854, 480}, Output{1280, 720}, Output{1920, 1080},
                                           Output{1111, 777}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

}  // namespace
