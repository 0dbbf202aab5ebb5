#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "anim/Armature.h"
#include "anim/ArmatureData.h"
#include "anim/ArmatureDataManager.h"
#include "core/Director.h"
#include "platform/FileUtils.h"
#include "render/SpriteFrameCache.h"

using namespace eng;

namespace {

// The armatures the game creates by name, with the movements it plays and the frame events it
// acts on (an empty event name: any event will do).
struct Shipped {
    const char* name;
    std::vector<const char*> movements;
};

const Shipped SHIPPED[] = {
    {"lufy0", {"RUN", "JUMP", "JUMP_down", "JUMP_2", "RUSHpose", "ACT-03", "ACT-04", "ACT-05"}},
    {"Zoro00", {"RUN", "JUMP", "JUMP_down", "JUMP_2", "RUSHpose", "ACT-03", "ACT-04", "ACT-05"}},
    {"monster-01", {"Standby", "Act", "Hit", "Bullet"}},
    {"monster-02", {"Standby", "Act", "Hit"}},
    {"monster-03", {"Standby", "Act", "Hit"}},
    {"monster-04", {"Standby", "Act", "Hit"}},
    {"boss01", {"run", "act01", "act02", "hit", "dead"}},
    {"boss02", {"run", "act01", "act02", "hit", "dead"}},
    {"XIANJIN", {"DICI", "TIEQIU"}},
    {"ScreenTX", {"speedline", "RENspeedline"}},
    {"TXzuiweiSmoke", {"SMOKE"}},
    {"TX-JUMP2", {"JUMP2"}},
    {"TX-readygo", {"ready"}},
    {"TX-lufyact",
     {"TX-lufyact", "TX-lufyact-perfect", "TX-lufyact-04", "TX-lufyactyuan", "TX-zoroactyuan",
      "TX-skill", "SKILL-texiezoro", "SKILL-texielufy", "TX-lufyact-05"}},
    {"TXGetcoin", {"getcoin"}},
    {"Magnet", {"Magnet", "COVER", "RUSH", "COVERdead", "rushover2"}},
    {"FruitFly", {"magnet", "golden", "cover", "rush"}},
    {"TX-WIN", {"win"}},
    {"TX-pingji", {"B", "A", "S", "guangxiao"}},
    {"TX-LVup", {"LVup", "Light"}},
    {"TX-map", {"Animation1"}},
    {"TX-map2", {"standby", "xiaosan"}},
    {"Yindao-Ludian", {"Jump1", "Jump2-1", "Jump2-2"}},
    {"TEXIAO", {"AxeLight", "yanchen", "AXEtexiao"}},
    {"TXBossSmoke", {"BossSmoke"}},
    {"TXBoss2-ACT", {"Boss2-ACT1"}},
    {"TXflashball", {"flashball1", "flashball2"}},
};

// Movements whose frame events make the game act: monsters fire, boss 2 attacks.
const std::map<std::pair<std::string, std::string>, std::string> EVENTS = {
    {{"monster-01", "Act"}, ""},
    {{"monster-03", "Act"}, ""},
    {{"boss02", "act01"}, "act01"},
    {{"TXflashball", "flashball1"}, ""},
};

class ShippedArmaturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::getInstance().setAssetRoot(BRINDLEWAY_ASSETS_DIR);
        FileUtils::getInstance().setSearchPaths({"Resources", "arm", "Resources.Sim"});
    }
    void TearDown() override {
        ArmatureDataManager::getInstance().removeAll();
        SpriteFrameCache::getInstance().removeAllSpriteFrames();
        Director::getInstance().reset();
    }
};

TEST_F(ShippedArmaturesTest, EveryNamedArmatureHasItsMovementsEventsAndPictures) {
    auto& manager = ArmatureDataManager::getInstance();
    for (const Shipped& s : SHIPPED) {
        const std::string name = s.name;
        // Registered the way the game does: "<name>0.png", "<name>0.plist", "<name>.ExportJson".
        ASSERT_TRUE(
            manager.addArmatureFileInfo(name + "0.png", name + "0.plist", name + ".ExportJson"))
            << name;
        auto data = manager.getArmatureData(name);
        ASSERT_NE(data, nullptr) << name << ": the file declares another armature name";
        for (const char* m : s.movements)
            EXPECT_GE(data->findMovement(m), 0) << name << " lacks movement " << m;
        for (const MovementData& m : data->movements) {
            auto it = EVENTS.find({name, m.name});
            if (it == EVENTS.end()) continue;
            bool found = false;
            for (const FrameEventData& e : m.events)
                found |= it->second.empty() || e.name == it->second;
            EXPECT_TRUE(found) << name << " " << m.name << " lacks its frame events";
        }
        // Every display is a frame of the armature's sheet.
        for (const BoneData& b : data->bones)
            for (const DisplayData& d : b.displays)
                EXPECT_NE(SpriteFrameCache::getInstance().getSpriteFrameByName(d.frameName),
                          nullptr)
                    << name << ": no picture " << d.frameName;
    }
}

TEST_F(ShippedArmaturesTest, FiguresStandOnTheirFeet) {
    // Placed by their top centre at the standing offset above a block, the heroes' boxes reach
    // down to about the block (within a fifth of the offset), at the game's scale 0.6666. The
    // monsters' looks are checked against their table by the play tests.
    const std::pair<const char*, float> standing[] = {{"lufy0", 90.f}, {"Zoro00", 90.f}};
    auto& manager = ArmatureDataManager::getInstance();
    for (auto [name, offset] : standing) {
        std::string n = name;
        ASSERT_TRUE(manager.addArmatureFileInfo("", "", n + ".ExportJson"));
        auto a = Armature::create(n);
        a->setScale(0.6666f);
        EXPECT_NEAR(a->getContentSize().height * 0.6666f, offset, offset * 0.2f) << n;
    }
}

}  // namespace
