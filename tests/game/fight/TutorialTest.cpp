/*
 * Checks when the training stage's lessons start, what they show and which commands answer them.
 * Instead of running the whole course, the tests put the controller into a lesson and status with
 * setTeachStage. They then call tutorial() with a hero position, which may start the next lesson
 * and freeze the fight, or onCmd() with a command, which may end the lesson and release it. A
 * lesson begins once the one before is TEACH_OVER and its own condition holds: a place, a
 * monster's distance, or the state of the hero and the boss.
 */
#include "FightTestEnv.h"
#include "anim/Armature.h"
#include "fight/PauseUI.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"

namespace {

// The darkening hangs on the HUD under this tag, and its presence is how the tests tell that a
// lesson is on screen.
constexpr int kMaskTag = 39612;

class TutorialTest : public FightTest {
  protected:
    // The blob has to be reset before the fight starts, because that is when teachDone decides
    // whether a tutorial layer is made.
    void SetUp() override {
        FightTest::SetUp();
        pkBlob->initBlob(false);  // a new player: no stage won yet
        startFight(0);
        ASSERT_NE(ctrl->tutorialLayer, nullptr);
    }
    // The tutorial's view of one frame with the hero at x.
    void step(float x) { ctrl->tutorial(x, 1.f / 60.f); }
    bool masked() const { return ctrl->hud->getChildByTag(kMaskTag) != nullptr; }
    // A stand-in figure on the play field, as the stage's enemies and the boss are.
    eng::Armature* standIn(const char* armature, const char* movement, float x, int frame = 0) {
        // The movement is chosen first and then held at the given frame, so a test can put the
        // figure on an exact frame. The layer keeps the figure alive after the local pointer is
        // gone, and the caller gets a plain pointer that it must not release.
        auto arm = eng::Armature::create(armature);
        arm->getAnimation()->play(movement, -1, 1);
        arm->getAnimation()->gotoAndPause(frame);
        arm->setPosition(x, 300.f);
        layer->addChild(arm, 2);
        return arm.get();
    }
    void addAxeLight(float x) {
        auto arm = eng::Armature::create("TEXIAO");
        arm->getAnimation()->play("AxeLight", -1, 1);
        arm->setPosition(x, 270.f);
        layer->addChild(arm, 2);
        // The axe is entered in the enemy table as well, keyed by its raw pointer and marked
        // active, besides being a child of the layer.
        layer->enemies.emplace(arm.get(), ARM_INFO(10004, layer, arm, ARM_ACTIVATED));
    }
};

// The four controls start hidden on a new player's training stage. The loop then shows that either
// condition is enough to do without lessons: stage 1 for a player without a win, and stage 0 for
// one who has won.
TEST_F(TutorialTest, HudHidesTheControlsUntilTheLessonsShowThem) {
    PkStatusLayer& hud = *ctrl->hud;
    for (eng::Node* n : std::initializer_list<eng::Node*>{hud.leftButton, hud.rightButton,
                                                          hud.skillButton, hud.skillCooldown})
        EXPECT_FALSE(n->isVisible());
    // Another stage, or a player who has won once, sees every control and no lessons.
    for (bool won : {false, true}) {
        pkBlob->setFlag(PK_BLOB::teachDone, won);
        startFight(won ? 0 : 1);
        EXPECT_EQ(ctrl->tutorialLayer, nullptr);
        EXPECT_TRUE(ctrl->hud->rightButton->isVisible());
        EXPECT_TRUE(ctrl->hud->skillButton->isVisible());
        eng::Director::getInstance().reset();
    }
}

// For each row the lesson before is marked over and the hero is put one unit short of the place,
// where nothing may start, and then on it. The skill lesson is absent because it waits for a
// monster and has its own test.
TEST_F(TutorialTest, LessonsStartAtTheirPlacesInOrder) {
    struct Case {
        E_TEACH_STAGE after;  // the lesson over before
        float x;
        E_TEACH_STAGE lesson;
        int screen;  // the gift dialog it opens, or 0 for a darkening around a control
    };
    // The fruit row is tried at 9399.5 and 9400.5, so its bound lies between the two, while the
    // other rows start exactly at the x given.
    const Case cases[] = {
        {TEACH_JUMP, 3640.f, TEACH_DOUBLE_JUMP, 0},
        {TEACH_DOUBLE_JUMP, 3840.f, TEACH_DOUBLE_JUMP_2, 0},
        {TEACH_DOUBLE_JUMP_2, 4400.f, TEACH_GIFT_1, PAUSE_TEACH_GIFT_1},
        {TEACH_GIFT_1, 4800.f, TEACH_ATTACK, 0},
        {TEACH_ATTACK, 5120.f, TEACH_ATTACK_2, 0},
        {TEACH_ATTACK_2, 5680.f, TEACH_GIFT_2, PAUSE_TEACH_GIFT_2},
        {TEACH_SKILL, 9400.5f, TEACH_FRUIT, 0},
    };
    // The first: nothing before 1720, then the jump.
    step(1719.f);
    EXPECT_TRUE(ctrl->isStageOnGoing(TEACH_START));
    step(1720.f);
    EXPECT_TRUE(ctrl->isStageOnGoing(TEACH_JUMP));
    EXPECT_TRUE(ctrl->frozen);
    EXPECT_TRUE(masked());
    EXPECT_TRUE(ctrl->hud->rightButton->isVisible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // No command answers the lessons here, so the freeze left by the one before is lifted by
        // hand.
        ctrl->frozen = 0;
        ctrl->setTeachStage(c.after, TEACH_OVER);
        step(c.x - 1.f);
        EXPECT_TRUE(ctrl->isStageOver(c.after)) << "too early";
        step(c.x);
        EXPECT_EQ(ctrl->teachStage, c.lesson);
        // A lesson that opens a gift dialog counts as over at once, since the dialog and not a
        // command finishes it.
        EXPECT_EQ(ctrl->teachStatus, c.screen ? TEACH_OVER : TEACH_ONGOING);
        EXPECT_EQ(ctrl->getPauseMode(), c.screen ? c.screen : PAUSE_NONE);
        if (!c.screen) {
            EXPECT_TRUE(ctrl->frozen);
            EXPECT_TRUE(masked());
        }
        // Takes a gift dialog off the scene stack, so the next row begins in the fight.
        eng::Director::getInstance().popToRootScene();
        frame();
    }
}

TEST_F(TutorialTest, SkillLessonWaitsForTheSecondMonster) {
    eng::Armature* monster = layer->tutorialMonsterB;
    ASSERT_NE(monster, nullptr) << "the training stage has a monster at 9100";
    ctrl->setTeachStage(TEACH_GIFT_2, TEACH_OVER);
    // The lesson begins within 350 of the monster: at 351 nothing happens, at 349 it starts.
    step(monster->getPositionX() - 351.f);
    EXPECT_TRUE(ctrl->isStageOver(TEACH_GIFT_2));
    step(monster->getPositionX() - 349.f);
    EXPECT_TRUE(ctrl->isStageOnGoing(TEACH_SKILL));
    EXPECT_EQ(ctrl->hud->getSkillPercent(), 0);
    EXPECT_TRUE(ctrl->hud->skillButton->isVisible());
    EXPECT_TRUE(ctrl->ghostMonster->isVisible());
    // The layer gives up its pointer when the lesson starts, and the ghost monster is the one on
    // show.
    EXPECT_EQ(layer->tutorialMonsterB, nullptr);
}

TEST_F(TutorialTest, BossLessonsWaitForTheAxeTheApexTheChargeAndTheRun) {
    eng::Armature* boss = standIn("boss01", "run", 0.f);
    layer->boss1Arm = boss;
    const float x = layer->getRoleX();
    boss->setPositionX(x + 400.f);

    // The dodge waits, frame after frame, for an axe less than 240 ahead.
    ctrl->setTeachStage(TEACH_FRUIT, TEACH_OVER);
    // An axe 300 ahead is too far and leaves the fruit lesson as the last one. The one added next,
    // at 200, is inside the 240 and starts the dodge.
    addAxeLight(x + 300.f);
    step(x);
    EXPECT_TRUE(ctrl->isStageOver(TEACH_FRUIT));
    addAxeLight(x + 200.f);
    step(x);
    ASSERT_TRUE(ctrl->isStageOnGoing(TEACH_DODGE));
    EXPECT_NE(ctrl->axeLight, nullptr);
    EXPECT_TRUE(ctrl->axeLightCopy->isVisible());
    // The boss and the axe are shown by copies during the lesson, and the real boss is hidden
    // meanwhile.
    EXPECT_TRUE(ctrl->ghostBoss->isVisible());
    EXPECT_FALSE(boss->isVisible());

    struct Wait {
        E_TEACH_STAGE after;
        const char* movement;
        int frame;
        float ySpeed;
        bool starts;
        E_TEACH_STAGE lesson;
    };
    // The rows come in pairs, one where the lesson must wait and one where it starts. A speed of 3
    // is still too fast for the top of the jump but 0.5 will do; frame 35 of act02 is one too
    // early; and the attack lesson needs the boss running.
    const Wait waits[] = {
        {TEACH_DODGE, "run", 0, 3.f, false, TEACH_DODGE_2},  // still rising
        {TEACH_DODGE, "run", 0, 0.5f, true, TEACH_DODGE_2},  // at the top of the jump
        {TEACH_DODGE_2, "act02", 35, 0.f, false, TEACH_BOSS_JUMP},
        {TEACH_DODGE_2, "act02", 36, 0.f, true, TEACH_BOSS_JUMP},
        {TEACH_BOSS_JUMP, "run", 0, -0.5f, false, TEACH_BOSS_JUMP_2},  // falling
        {TEACH_BOSS_JUMP, "run", 0, 0.f, true, TEACH_BOSS_JUMP_2},
        {TEACH_BOSS_JUMP_2, "act01", 0, 0.f, false, TEACH_BOSS_ATTACK},
        {TEACH_BOSS_JUMP_2, "run", 0, 0.f, true, TEACH_BOSS_ATTACK},
    };
    for (const Wait& w : waits) {
        SCOPED_TRACE(std::string(w.movement) + " " + std::to_string(w.frame));
        // A lesson that started in the row before has frozen the fight and may have hidden the
        // boss; both are undone before the next try.
        ctrl->frozen = 0;
        ctrl->teachTimer = 0.5f;
        ctrl->setTeachStage(w.after, TEACH_OVER);
        boss->setVisible(true);
        boss->getAnimation()->play(w.movement, -1, 1);
        boss->getAnimation()->gotoAndPause(w.frame);
        layer->heroMotion.ySpeed = w.ySpeed;
        step(x);
        EXPECT_EQ(ctrl->isStageOnGoing(w.lesson), w.starts);
        EXPECT_EQ(bool(ctrl->frozen), w.starts);
        if (w.starts) {
            // The controller notes the frame at which the boss was stopped, 36 for the charge.
            EXPECT_EQ(ctrl->bossFrame, w.frame);
        }
    }
}

// The three results are independent. A jump during the attack lesson makes the hero jump but does
// not answer it, while an attack that takes the fruit ends the lesson without a blow.
struct Answer {
    const char* name;
    E_TEACH_STAGE lesson;
    E_TEACH_STAGE_STATUS status;
    FIGHT_CMD cmd;
    bool over;     // the lesson is answered
    bool jumps;    // the hero is asked to jump
    bool attacks;  // the hero is asked to attack
};

TEST_F(TutorialTest, CommandsAnswerTheLessonShownOrAreIgnored) {
    const Answer answers[] = {
        {"jump before the first lesson", TEACH_START, TEACH_ONGOING, CMD_JUMP, false, false, false},
        {"jump lesson", TEACH_JUMP, TEACH_ONGOING, CMD_JUMP, true, true, false},
        {"attack during the jump lesson", TEACH_JUMP, TEACH_ONGOING, CMD_ATTACK, false, false,
         false},
        {"attack during the double jump", TEACH_DOUBLE_JUMP_2, TEACH_ONGOING, CMD_ATTACK, false,
         false, false},
        {"double jump lesson", TEACH_DOUBLE_JUMP, TEACH_ONGOING, CMD_JUMP, true, true, false},
        {"attack lesson", TEACH_ATTACK, TEACH_ONGOING, CMD_ATTACK, true, false, true},
        {"jump during the attack lesson", TEACH_ATTACK, TEACH_ONGOING, CMD_JUMP, false, true,
         false},
        {"second attack lesson", TEACH_ATTACK_2, TEACH_ONGOING, CMD_ATTACK, true, false, true},
        {"any command takes the fruit", TEACH_FRUIT, TEACH_ONGOING, CMD_ATTACK, true, false, false},
        {"jump waiting for the axe", TEACH_FRUIT, TEACH_OVER, CMD_JUMP, false, false, false},
        {"jump after the second dodge", TEACH_DODGE_2, TEACH_OVER, CMD_JUMP, false, false, false},
        {"attack between lessons", TEACH_ATTACK_2, TEACH_OVER, CMD_ATTACK, false, false, true},
        {"boss jump", TEACH_BOSS_JUMP, TEACH_ONGOING, CMD_JUMP, true, true, false},
        {"boss attack", TEACH_BOSS_ATTACK, TEACH_ONGOING, CMD_ATTACK, true, false, true},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        ctrl->setTeachStage(a.lesson, a.status);
        // TEACH_START counts as ongoing although no lesson is on screen yet, so the fight is not
        // frozen for it.
        const bool held = a.status == TEACH_ONGOING && a.lesson != TEACH_START;
        ctrl->frozen = held;
        // Without this the jump asked for by one row would still be set in the next, where an
        // attack must not cause one.
        layer->heroMotion.jumpPressed = false;
        layer->setAttacking(false);
        ctrl->onCmd(a.cmd);
        EXPECT_EQ(ctrl->teachStatus, a.over ? TEACH_OVER : a.status);
        EXPECT_EQ(bool(ctrl->frozen), held && !a.over);
        EXPECT_EQ(layer->heroMotion.jumpPressed, a.jumps);
        EXPECT_EQ(layer->attackRequest1, a.attacks);
    }
}

// The second jump ends the lesson at both places, but at 4120 the jump itself is dropped, while at
// 4100 it is still carried out.
TEST_F(TutorialTest, SecondJumpPastTheGapIsDropped) {
    for (float x : {4100.f, 4120.f}) {
        ctrl->setTeachStage(TEACH_DOUBLE_JUMP_2, TEACH_ONGOING);
        ctrl->frozen = 1;
        layer->setRolePos({x, 300.f});
        layer->heroMotion.jumpPressed = false;
        ctrl->onCmd(CMD_JUMP);
        EXPECT_TRUE(ctrl->isStageOver(TEACH_DOUBLE_JUMP_2));
        EXPECT_EQ(layer->heroMotion.jumpPressed, x < 4120.f) << x;
    }
}

TEST_F(TutorialTest, PauseIsRefusedWhileALessonDarkensTheScreen) {
    step(1720.f);
    ASSERT_TRUE(masked());
    ctrl->onCmd(CMD_PAUSE);
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_NONE);
    // The jump answers the lesson and removes the darkening at once, so the pause that follows is
    // accepted without a frame in between.
    ctrl->onCmd(CMD_JUMP);
    EXPECT_FALSE(masked());
    ctrl->onCmd(CMD_PAUSE);
    EXPECT_EQ(ctrl->getPauseMode(), PAUSE_MENU);
}

TEST_F(TutorialTest, TheLessonMonstersLeftBehindAreForgotten) {
    // A player who has won once runs the training stage without lessons and passes both.
    pkBlob->setFlag(PK_BLOB::teachDone, true);
    // This replaces the fight begun in SetUp, which still had its lessons.
    startFight(0);
    ASSERT_NE(layer->tutorialMonsterB, nullptr);
    // More than a screen's width beyond the second monster, so both have been left behind.
    const float past = layer->tutorialMonsterB->getPositionX() + cfg->win_size.width + 10.f;
    for (int i = 0; i < 600 && layer->getRoleX() < past + 3000.f; ++i) {
        // The hero is set down at that spot if he is short of it, then runs on for up to 3000
        // units or 600 frames. A frozen fight would not carry him further, so the loop ends there.
        if (layer->getRoleX() < past) placeHero(past, 400.f);
        frame();
        if (ctrl->frozen) break;
    }
    EXPECT_EQ(layer->tutorialMonsterA, nullptr);
    EXPECT_EQ(layer->tutorialMonsterB, nullptr);
}

}  // namespace
