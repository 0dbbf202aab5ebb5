/*
 * Tests the rules that change the player's record during play: vitality over time, the daily
 * reset, the item stock, task counting and prizes, and which sounds are heard. The tests set
 * fields of the shared pkBlob directly, move the clock through now_ and call the rule. Whether a
 * rule also saved the record is seen by changing the coins in memory and reading them back from
 * the file. The task table has to be in place before defaultInit, and the record is loaded after
 * that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "ConfigTestEnv.h"
#include "config/ContentTables.h"
#include "config/PkBlob.h"
#include "config/PkBlobFile.h"
#include "config/Sound.h"
#include "config/Tasks.h"
#include "config/Vitality.h"

namespace {

// Vitality, the daily reset, the item stock, tasks and sound, on a loaded fresh record.
class PlayerRulesTest : public ConfigTest {
  protected:
    void SetUp() override {
        ConfigTest::SetUp();
        // In each row the first four numbers are the task id, the kind of event, the target count
        // and the parameter the event must carry, where 0 accepts any. Row 2 thus needs two events
        // of kind 1 with parameter 1001.
        asset("config/task.ini",
              "[task_daily]\n"
              "1 1 3 0 201 1\n"
              "2 1 2 1001 9 1\n"
              "3 6 2 1002 9 1\n"
              "4 6 2 0 9 1\n"
              "5 7 1 0 1 1\n");
        CONFIG::defaultInit();
        CONFIG::loadPkBlob();
    }

    uint32_t savedCoins() const {
        std::vector<uint8_t> f = readData("aroleblob.ini");
        // The coins are four bytes from offset 26, low byte first. They are read from the file and
        // not from pkBlob, so the result shows the last save.
        return uint32_t(f[26]) | uint32_t(f[27]) << 8 | uint32_t(f[28]) << 16 |
               uint32_t(f[29]) << 24;
    }
};

TEST_F(PlayerRulesTest, VitalityRegeneratesInWholePeriods) {
    struct Case {
        uint16_t vitality;
        int32_t elapsed;
        uint16_t expected;
        int32_t clockMoved;
    };
    // A period is 900 seconds. After 2000 seconds two whole periods have passed, so 3 becomes 5
    // and the clock moves 1800, leaving 200 seconds counted towards the next point. At or above
    // the cap of 10 the clock still moves, and a clock set back changes nothing.
    for (Case c : {Case{3, 2000, 5, 1800}, Case{12, 900, 10, 900}, Case{3, 899, 3, 0},
                   Case{10, 4000, 10, 3600}, Case{0, -5000, 0, 0}}) {
        pkBlob->vitality = c.vitality;
        pkBlob->vitClock = kNoon;
        now_ = kNoon + c.elapsed;
        // Keeps the record on the current day, so the daily reset does not mix into these cases.
        pkBlob->dayStamp = now_;
        CONFIG::incVit(0.f);
        EXPECT_EQ(pkBlob->vitality, c.expected) << c.vitality << " after " << c.elapsed;
        EXPECT_EQ(pkBlob->vitClock, kNoon + c.clockMoved) << c.vitality << " after " << c.elapsed;
    }
}

TEST_F(PlayerRulesTest, ClockFarInThePastFillsUpWithoutOverflow) {
    pkBlob->vitality = 2;
    // The distance from here to the present does not fit a signed 32-bit number, so the
    // subtraction needs a wider type.
    pkBlob->vitClock = INT32_MIN + 5;
    CONFIG::incVit(0.f);
    EXPECT_EQ(pkBlob->vitality, 10);
    // The clock ends less than one period behind, as after any ordinary step.
    EXPECT_GT(pkBlob->vitClock, kNoon - CONFIG::kVitPeriod);
    EXPECT_LE(pkBlob->vitClock, kNoon);
}

TEST_F(PlayerRulesTest, SpentPointAtTheCapReturnsWithinAPeriod) {
    pkBlob->vitality = 10;
    // Four steps make 1200 seconds, so the clock has moved 900 and 300 seconds are already
    // counted. The point spent next comes back after 600 more.
    for (int step = 1; step <= 4; ++step) {  // the periodic calls keep the clock current
        now_ = kNoon + step * 300;
        CONFIG::incVit(0.f);
    }
    pkBlob->vitality = 9;  // a stage is started
    int32_t spentAt = now_;
    while (pkBlob->vitality < 10) {
        now_ += 30;
        CONFIG::incVit(0.f);
    }
    EXPECT_LE(now_ - spentAt, CONFIG::kVitPeriod);
}

TEST_F(PlayerRulesTest, VitalityStepIsSaved) {
    pkBlob->vitality = 1;
    pkBlob->coins = 77;
    // Exactly one period, the shortest time that gives a point and with it a save.
    now_ = kNoon + 900;
    CONFIG::incVit(0.f);
    EXPECT_EQ(savedCoins(), 77u);
}

TEST_F(PlayerRulesTest, DayChangeResetsTaskAndReservedBytesWithoutSaving) {
    pkBlob->dayStamp = kNoon - 86400;
    // Only 100 seconds, too little for a point, so the daily reset is the only thing that happens
    // in this call.
    pkBlob->vitClock = kNoon - 100;
    pkBlob->taskPrizesToday = 3;
    pkBlob->taskProgress = 2;
    // Filled with a non-zero pattern so that the clearing can be seen.
    std::memset(pkBlob->dailyReserved, 0xAB, sizeof pkBlob->dailyReserved);
    pkBlob->coins = 55;
    CONFIG::incVit(0.f);
    EXPECT_EQ(pkBlob->dayStamp, kNoon);
    EXPECT_EQ(pkBlob->taskPrizesToday, 0);
    EXPECT_EQ(pkBlob->taskProgress, 0u);
    EXPECT_NE(pkBlob->taskId, 0);
    for (uint8_t b : pkBlob->dailyReserved) EXPECT_EQ(b, 0);
    EXPECT_EQ(pkBlob->reserved64, 1) << "bytes outside 72..105 are untouched";
    EXPECT_NE(savedCoins(), 55u) << "no period elapsed, so nothing was saved";
}

TEST_F(PlayerRulesTest, ItemStock) {
    pkBlob->addItem(3, 600);
    pkBlob->addItem(3, 600);
    // 600 + 600 stops at the limit of 1000 for one item.
    EXPECT_EQ(pkBlob->getItemNums(3), 1000u);
    pkBlob->addItem(4, 2);
    // Asking for more than is held fails as a whole: the two pieces stay.
    EXPECT_FALSE(pkBlob->delItem(4, 3));
    EXPECT_EQ(pkBlob->getItemNums(4), 2u);
    pkBlob->coins = 321;
    EXPECT_TRUE(pkBlob->delItem(4, 2));
    EXPECT_EQ(savedCoins(), 321u) << "removing saves the record";
    EXPECT_EQ(pkBlob->getItemNums(4), 0u);
    EXPECT_EQ(pkBlob->items[1].id, 4) << "an emptied slot keeps its id";

    pkBlob->vitality = 6;
    // These ids are not looked up in the stock: they all stand for the coins, and id 5 below
    // stands for vitality.
    for (uint16_t coinItem : {6, 7, 8, 201, 205}) EXPECT_EQ(pkBlob->getItemNums(coinItem), 321u);
    EXPECT_EQ(pkBlob->getItemNums(5), 6u);
    EXPECT_EQ(pkBlob->getItemNums(9), 0u);
}

TEST_F(PlayerRulesTest, FullStockRefusesANewKind) {
    // These 100 kinds take every slot. The next new kind is dropped without an error, while a kind
    // already held can still grow.
    for (uint16_t id = 1000; id < 1100; ++id) pkBlob->addItem(id, 1);
    pkBlob->addItem(7777, 5);
    EXPECT_EQ(pkBlob->getItemNums(7777), 0u);
    pkBlob->addItem(1099, 1);
    EXPECT_EQ(pkBlob->getItemNums(1099), 2u);
}

TEST_F(PlayerRulesTest, TaskCounting) {
    struct Case {
        uint16_t task;
        uint16_t kind;
        uint16_t param;
        uint32_t progress;  // after three events
    };
    // Three events are sent per case. Task 2 needs two, so its count stops at 2; a different
    // parameter, a different kind, task 0 and an id without a row all leave it at 0.
    for (Case c : {Case{1, 1, 4, 3}, Case{2, 1, 1001, 2}, Case{2, 1, 1002, 0}, Case{1, 2, 0, 0},
                   Case{0, 1, 0, 0}, Case{99, 1, 0, 0}}) {
        pkBlob->taskId = c.task;
        pkBlob->taskProgress = 0;
        bool done = false;
        // Keeps only the last answer, so for task 2 it shows that an event beyond the target still
        // reports the task as complete.
        for (int i = 0; i < 3; ++i) done = CONFIG::incTaskCompleteCount(c.kind, c.param);
        EXPECT_EQ(pkBlob->taskProgress, c.progress) << "task " << c.task << " kind " << c.kind;
        EXPECT_EQ(done, c.progress > 0) << "task " << c.task;
    }
}

TEST_F(PlayerRulesTest, BossHitsTakeBackAvoidProgress) {
    pkBlob->taskId = 3;
    pkBlob->taskProgress = 1;
    // Task 3 names boss 1002, so a hit by 1001 does not count against it.
    CONFIG::decAvoidBossAtk(1001);
    EXPECT_EQ(pkBlob->taskProgress, 1u);
    CONFIG::decAvoidBossAtk(1002);
    CONFIG::decAvoidBossAtk(1002);
    // The second hit finds the count at 0 and must leave it there; an unsigned value would
    // otherwise wrap to a huge one.
    EXPECT_EQ(pkBlob->taskProgress, 0u);
    // Task 4 has parameter 0, so a hit by any boss takes a step back. Task 1, further down, is of
    // another kind and is not affected.
    pkBlob->taskId = 4;
    pkBlob->taskProgress = 2;
    CONFIG::decAvoidBossAtk(1001);
    EXPECT_EQ(pkBlob->taskProgress, 1u);
    pkBlob->taskId = 1;
    CONFIG::decAvoidBossAtk(1001);
    EXPECT_EQ(pkBlob->taskProgress, 1u);
}

TEST_F(PlayerRulesTest, PrizeLimitOfThreePerDay) {
    // Task 5 has a target of 1, so a progress of 1 completes it and only the daily count decides.
    pkBlob->taskId = 5;
    pkBlob->taskProgress = 1;
    pkBlob->taskPrizesToday = 2;
    EXPECT_TRUE(CONFIG::canGetTaskPrize());
    pkBlob->taskPrizesToday = 3;
    EXPECT_FALSE(CONFIG::canGetTaskPrize());
    pkBlob->taskPrizesToday = 0;
    pkBlob->taskProgress = 0;
    EXPECT_FALSE(CONFIG::canGetTaskPrize());
    pkBlob->taskId = 99;  // no row: a zero target passes at once
    EXPECT_TRUE(CONFIG::canGetTaskPrize());
    pkBlob->taskId = 0;
    EXPECT_FALSE(CONFIG::canGetTaskPrize());
}

TEST_F(PlayerRulesTest, RandTaskReplaysFromTheSeedAndCoversTheTable) {
    std::vector<uint16_t> first, second;
    BASE::seedRandom(9);
    for (int i = 0; i < 50; ++i) {
        pkBlob->randTask();
        first.push_back(pkBlob->taskId);
    }
    // The same seed must give the same 50 tasks. It also fixes the draws, so the check that all
    // five ids occur cannot fail by chance.
    BASE::seedRandom(9);
    for (int i = 0; i < 50; ++i) {
        pkBlob->randTask();
        second.push_back(pkBlob->taskId);
    }
    EXPECT_EQ(first, second);
    for (uint16_t id = 1; id <= 5; ++id)
        EXPECT_NE(std::find(first.begin(), first.end(), id), first.end()) << id;
}

TEST_F(PlayerRulesTest, MusicFollowsBothSwitches) {
    // The music to come back to is the process's, kept from whatever played before.
    const std::string before = CONFIG::currentMusic();
    pkBlob->setFlag(PK_BLOB::musicOn, false);
    CONFIG::playMusic("music/sail.mp3");
    EXPECT_EQ(audio_->currentMusic(), "");
    EXPECT_EQ(CONFIG::currentMusic(), before) << "a path given while off is not remembered";

    pkBlob->setFlag(PK_BLOB::musicOn, true);
    CONFIG::playMusic("music/fight.mp3");
    EXPECT_EQ(audio_->currentMusic(), "music/fight.mp3");
    pkBlob->setFlag(PK_BLOB::musicOn, false);
    // The flag alone is not relied on to silence the music. Stopping keeps the remembered path,
    // which playMusic without an argument starts again later.
    CONFIG::stopMusic();
    CONFIG::playMusic("music/sail.mp3");
    pkBlob->setFlag(PK_BLOB::musicOn, true);
    CONFIG::playMusic();
    EXPECT_EQ(audio_->currentMusic(), "music/fight.mp3") << "the music remembered before";

    CONFIG::stopMusic();
    // The record's own switch is still on here, so the silence below comes from the configuration
    // alone.
    cfg->play_music = false;
    CONFIG::playMusic("music/sail.mp3");
    CONFIG::playMusic();
    EXPECT_EQ(audio_->currentMusic(), "");
}

TEST_F(PlayerRulesTest, EffectsFollowTheirSwitch) {
    CONFIG::playEffect("music/Button.ogg");
    pkBlob->setFlag(PK_BLOB::effectsOn, false);
    CONFIG::playEffect("music/jump.ogg");
    EXPECT_EQ(audio_->playedEffects(), std::vector<std::string>{"music/Button.ogg"});
}

}  // namespace
