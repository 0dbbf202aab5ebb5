// The x buckets of a fragment's shapes must find every shape a full scan finds, each once.
#include "play/FragmentTerrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

namespace {

eng::ValueMap object(float x, float y, float w, float h) {
    return {{"x", eng::Value(x)},
            {"y", eng::Value(y)},
            {"width", eng::Value(w)},
            {"height", eng::Value(h)}};
}

TEST(FragmentTerrainTest, VisitsEveryShapeAFullScanWouldMeetAndEachOnce) {
    // The seed is fixed, so a shape that fails here fails again on the next run.
    std::mt19937 rng(7);
    // Shapes may start before the fragment's left edge or past its 6400 width, so the outermost x
    // buckets are tested too.
    std::uniform_real_distribution<float> xs(-200.f, 6600.f), ws(0.f, 700.f);
    std::vector<eng::ValueMap> blocks;
    for (int i = 0; i < 400; ++i) blocks.push_back(object(xs(rng), 0.f, ws(rng), 64.f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    blocks.push_back(object(0.f, 0.f, 6400.f, 32.f));     // spans the whole fragment
    blocks.push_back(object(3000.f, 0.f, -500.f, 32.f));  // negative width
    // Both comparisons in the scan below are false for NaN, so this shape counts as met by every
    // query and must be visited each time.
    blocks.push_back(object(nan, 0.f, 10.f, 32.f));
    blocks.push_back(object(1e30f, 0.f, 10.f, 32.f));
    blocks.push_back(object(-1e30f, 0.f, 2e30f, 32.f));
    FragmentTerrain terrain(&blocks, nullptr, 6400.f);
    const auto& rects = terrain.rects(FragmentTerrain::BLOCKS);
    ASSERT_EQ(rects.size(), blocks.size());

    for (int q = 0; q < 2000; ++q) {
        // Queries start between -520 and 6960, beyond both ends of the fragment, and are less than
        // 120 wide. The shape of width -500 would need one at least 500 wide, so for it only the
        // limit of one visit is tested.
        const float left = xs(rng) * 1.1f - 300.f, right = left + std::fmod(ws(rng), 120.f);
        // A multiset keeps repeats, so a shape listed in several buckets and visited twice counts
        // as 2.
        std::multiset<uint32_t> seen;
        terrain.forEachNear(FragmentTerrain::BLOCKS, left, right,
                            [&](uint32_t i) { seen.insert(i); });
        for (uint32_t i = 0; i < rects.size(); ++i) {
            const TERRAIN_RECT& r = rects[i];
            const bool meets = !(right < r.x || left > r.x + r.width);
            // Edges that just touch count as meeting. A visited shape that does not meet the query
            // is no failure, since buckets are coarser than shapes.
            if (meets) {
                EXPECT_EQ(seen.count(i), 1u) << "shape " << i << " at " << left;
            }
            EXPECT_LE(seen.count(i), 1u) << "shape " << i << " visited twice at " << left;
        }
    }
    EXPECT_TRUE(terrain.rects(FragmentTerrain::FLOORS).empty());
}

TEST(FragmentTerrainTest, NoShapeOfEitherSetReachesAboveItsHighestY) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<eng::ValueMap> blocks, floors;
        float highest;  // NaN: no bound, every frame takes the full test
    };
    // The top of a shape is the higher of its y and y + height: 64 + 160 gives 224, while 300 with
    // height -80 stays 300. One NaN height makes the whole result NaN, even beside a shape with a
    // proper top of 64.
    const Case cases[] = {
        {"none", {}, {}, -inf},
        {"the tallest block", {object(0, 0, 600, 64), object(700, 64, 100, 160)}, {}, 224},
        {"a floor above the blocks", {object(0, 0, 600, 64)}, {object(100, 200, 300, 20)}, 220},
        {"a block of negative height", {object(0, 300, 100, -80)}, {}, 300},
        {"a height that is not a number", {object(0, 0, 600, 64), object(0, 0, 10, nan)}, {}, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FragmentTerrain terrain(&c.blocks, &c.floors, 3000.f);
        if (std::isnan(c.highest)) {
            EXPECT_TRUE(std::isnan(terrain.highestY()));
        } else {
            EXPECT_EQ(terrain.highestY(), c.highest);
        }
    }
}

TEST(FragmentTerrainTest, AnEmptyOrMissingGroupVisitsNothing) {
    const std::vector<eng::ValueMap> none;
    // Zero, negative and infinite widths cannot be cut into ordinary buckets, yet construction and
    // both queries must still finish, the second on a group passed as null.
    for (float width : {0.f, -5.f, std::numeric_limits<float>::infinity(), 960.f}) {
        FragmentTerrain terrain(&none, nullptr, width);
        int visits = 0;
        terrain.forEachNear(FragmentTerrain::BLOCKS, -1e9f, 1e9f, [&](uint32_t) { ++visits; });
        terrain.forEachNear(FragmentTerrain::FLOORS, 0.f, 10.f, [&](uint32_t) { ++visits; });
        EXPECT_EQ(visits, 0) << width;
    }
}

}  // namespace
