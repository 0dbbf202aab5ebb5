// The hero step on a copy of the state (what the stage validator and the autoplay pilot run)
// must predict exactly what the play field then does.
#include "play/HeroStep.h"

#include "PlayTestEnv.h"

namespace {

using HeroStepTest = PlayTest;

TEST_F(HeroStepTest, ACopySteppedAheadPredictsTheLayerFrameByFrame) {
    // Over steps, ceilings, a gap and fragment borders, with jumps and second jumps pressed at
    // varied moments, and once through a rush over planks.
    struct Case {
        const char* what;
        std::vector<std::string> fragments;
        bool rush;
    };
    const Case cases[] = {
        {"terrain and gaps", {"play/terrain.tmx", "play/gap.tmx", "play/flat.tmx"}, false},
        {"a rush over planks", {"play/flat.tmx", "play/gap.tmx", "play/flat.tmx"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.fragments);
        if (c.rush) layer->changeFruitStatus(FRUIT_RUSH, FRUIT_ACTIVE);
        for (int frame = 0; frame < 400; ++frame) {
            if (frame % 37 == 5 || frame % 37 == 19) layer->keyUP();
            HERO_MOTION predicted = layer->motion();
            HeroStep::frame(predicted, layer->terrainView(layer->getCurMap()), *cfg, kDt);
            const float dx = step();
            ASSERT_EQ(predicted.x, layer->getRoleX()) << "frame " << frame;
            ASSERT_EQ(predicted.y, layer->getRoleY()) << "frame " << frame;
            ASSERT_EQ(predicted.roleState, layer->getRoleState()) << "frame " << frame;
            ASSERT_EQ(predicted.xSpeed, dx) << "frame " << frame;
            if (layer->getRoleY() < 0.f) break;  // fell into the water
        }
    }
}

}  // namespace
