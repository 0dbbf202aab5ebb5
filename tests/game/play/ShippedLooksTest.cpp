#include <set>
#include <string>

#include "PlayTestEnv.h"
#include "anim/Armature.h"
#include "anim/ArmatureData.h"
#include "anim/ArmatureDataManager.h"

namespace {

using ShippedLooksTest = PlayTest;

bool hasMovement(const eng::Armature& arm, const std::string& name) {
    for (const auto& m : arm.getArmatureData()->movements)
        if (m.name == name) return true;
    return false;
}

TEST_F(ShippedLooksTest, EveryMonsterOfTheTableHasALookWhoseArmatureStandsOnItsFeet) {
    const auto& looks = CONFIG::monsterLookTable();
    ASSERT_FALSE(looks.empty());
    for (const auto& [id, row] : CONFIG::monsterTable())
        EXPECT_TRUE(looks.count(row.look)) << "monster " << id << " has look " << row.look;
    auto& manager = eng::ArmatureDataManager::getInstance();
    for (const auto& [look, row] : looks) {
        SCOPED_TRACE(look);
        if (row.armature.empty()) continue;
        ASSERT_TRUE(manager.addArmatureFileInfo("", "", row.armature + ".ExportJson"));
        auto arm = eng::Armature::create(row.armature);
        ASSERT_TRUE(arm->getArmatureData());
        for (const std::string& m : {row.standby, row.active})
            EXPECT_TRUE(m.empty() || hasMovement(*arm, m)) << row.armature << " lacks " << m;
        // Bosses are shown at scale 1, the others at the game's scale. Placed by its top centre
        // at the standing offset, the figure reaches down to about the block.
        const float scale = isBossLook(look) ? 1.f : cfg->scale;
        EXPECT_NEAR(arm->getContentSize().height * scale, row.standOffset, row.standOffset * 0.2f)
            << row.armature;
    }
}

}  // namespace
