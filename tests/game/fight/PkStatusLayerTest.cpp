/*
 * Tests the fight's HUD without a running fight: points, keys and percentages go in, and commands,
 * pictures and bar positions come out. makeHud() sets the tapRightJumps flag before it creates the
 * layer, so the flag is in place when the buttons get their pictures. Commands appear as bare
 * numbers: 0 jumps, 1 attacks, 3 pauses, 4 fires the skill and -1 does nothing.
 */
#include "FightTestEnv.h"
#include "anim/Armature.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "render/SpriteFrameCache.h"

namespace {

class PkStatusLayerTest : public FightTest {
  protected:
    // The fixture's pointer keeps the layer alive, so a reference from an earlier call must not be
    // used after the next one.
    PkStatusLayer& makeHud(bool tapRightJumps) {
        pkBlob->setFlag(PK_BLOB::tapRightJumps, tapRightJumps);
        hud = PkStatusLayer::create();
        return *hud;
    }
    std::shared_ptr<PkStatusLayer> hud;
};

bool shows(const eng::Sprite* sprite, const char* frame) {
    return sprite->getSpriteFrame() ==
           eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
}

TEST_F(PkStatusLayerTest, TapsBecomeCommandsBySideAndButton) {
    struct Tap {
        const char* where;
        eng::Vec2 p;
        int rightJumps, leftJumps;  // command with tapRightJumps set / clear
    };
    // The centre line is x = 427, half of 854, and belongs to neither side. The pause point at x =
    // 768.6 lies in the right half, yet gives 3 for both settings: the button goes before the
    // side.
    const Tap taps[] = {
        {"left half", {200.f, 300.f}, 1, 0},
        {"right half", {650.f, 300.f}, 0, 1},
        {"centre line", {427.f, 300.f}, -1, -1},
        {"pause button", {854.f * 0.9f, 480.f * 0.9f}, 3, 3},
    };
    for (bool rightJumps : {true, false}) {
        SCOPED_TRACE(rightJumps ? "right jumps" : "left jumps");
        PkStatusLayer& h = makeHud(rightJumps);
        for (const Tap& t : taps)
            EXPECT_EQ(h.commandAt(t.p), rightJumps ? t.rightJumps : t.leftJumps) << t.where;
        EXPECT_LT(h.leftButton->getPositionX(), h.rightButton->getPositionX());
        EXPECT_TRUE(shows(h.rightButton, rightJumps ? "jump.png" : "attack.png"));
        // The skill button answers only when the skill is ready, and never jumps or attacks.
        const eng::Vec2 skill = h.skillButton->getPosition();
        EXPECT_EQ(h.commandAt(skill), -1);
        // Zero per cent left means the skill is ready, and only then does the same point give a
        // command.
        h.updateSkillTimer(0);
        EXPECT_EQ(h.commandAt(skill), 4);
    }
}

TEST_F(PkStatusLayerTest, DesktopKeysPressTheButtons) {
    const std::pair<eng::KeyCode, int> keys[] = {
        {eng::KeyCode::Space, 0}, {eng::KeyCode::Up, 0},    {eng::KeyCode('x'), 1},
        {eng::KeyCode('c'), 4},   {eng::KeyCode('p'), 3},   {eng::KeyCode::Escape, -1},
        {eng::KeyCode::Back, -1}, {eng::KeyCode::Down, -1},
    };
    for (auto [key, cmd] : keys) EXPECT_EQ(hudCommandForKey(key), cmd) << static_cast<int>(key);
}

TEST_F(PkStatusLayerTest, SkillCooldownStepsPerDefeatAndGlowsWhenReady) {
    struct Step {
        int start, value, after;
        bool glow;
    };
    // A value of zero or more sets the percentage, while -1 takes ten off and stops at zero: 15
    // becomes 5, and 5 becomes 0. The glow shows at zero only.
    const Step steps[] = {{15, -1, 5, false},
                          {10, -1, 0, true},
                          {5, -1, 0, true},
                          {0, -1, 0, true},
                          {40, 100, 100, false}};
    PkStatusLayer& h = makeHud(true);
    EXPECT_EQ(h.getSkillPercent(), 100);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.start);
        h.updateSkillTimer(s.start);
        h.updateSkillTimer(s.value);
        EXPECT_EQ(h.getSkillPercent(), s.after);
        EXPECT_EQ(h.skillReadyArm->isVisible(), s.glow);
        // A full cooldown is drawn as 99.99, just short of the whole circle.
        EXPECT_FLOAT_EQ(h.skillCooldown->getPercentage(), s.after == 100 ? 99.99f : s.after);
    }
}

TEST_F(PkStatusLayerTest, ProgressMovesBarAndIconButIgnoresTheLastHalfPercent) {
    PkStatusLayer& h = makeHud(true);
    // The bar's position is its centre, so half its width is taken off to find where the icon
    // starts.
    const float left = h.progressBar->getPositionX() - h.progressBar->getContentSize().width / 2;
    h.updateProgress(50.f);
    EXPECT_FLOAT_EQ(h.progressBar->getPercentage(), 50.f);
    EXPECT_FLOAT_EQ(h.playerIcon->getPositionX(), left + 150.f);
    // Both values are dropped, not clamped, so bar and icon keep the places they got at 50.
    for (float p : {99.5f, 120.f}) {
        h.updateProgress(p);
        EXPECT_FLOAT_EQ(h.progressBar->getPercentage(), 50.f) << p;
        EXPECT_FLOAT_EQ(h.playerIcon->getPositionX(), left + 150.f) << p;
    }
}

}  // namespace
