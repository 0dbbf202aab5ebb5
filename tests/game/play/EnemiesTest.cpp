#include <vector>

#include "PlayTestEnv.h"
#include "anim/Armature.h"
#include "anim/ArmatureData.h"

namespace {

using EnemiesTest = PlayTest;

std::vector<eng::Armature*> monsters(const GameLayer& layer) {
    std::vector<eng::Armature*> found;
    for (const auto& c : layer.getChildren())
        if (auto* a = dynamic_cast<eng::Armature*>(c.get()))
            if (a->getArmatureData() && a->getArmatureData()->name.rfind("monster-", 0) == 0)
                found.push_back(a);
    return found;
}

TEST_F(EnemiesTest, MonstersStandOnTheNearestBlockUntilLeftBehind) {
    // terrain.tmx: a monster of look 2 at (800, 100), a boss and an object naming no monster.
    start({"play/terrain.tmx"});
    auto found = monsters(*layer);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->getArmatureData()->name, "monster-02");
    EXPECT_FLOAT_EQ(found[0]->getPositionX(), 800.f);
    EXPECT_FLOAT_EQ(found[0]->getPositionY(), kGroundTop + 95.f);  // look 2 stands 95 high

    place(1600.f, kGroundTop + 200.f, ROLE_AIRBORNE);
    step();
    EXPECT_EQ(monsters(*layer).size(), 1u);  // 800 behind: still on screen
    place(1700.f, kGroundTop + 200.f, ROLE_AIRBORNE);
    step();
    EXPECT_TRUE(monsters(*layer).empty());
}

}  // namespace
