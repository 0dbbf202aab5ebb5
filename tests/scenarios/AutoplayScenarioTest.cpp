// The autoplay pilot wins the stages, and it plays only through the input a player has: the
// recording of an autoplayed run replays to the same end without the pilot.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HeadlessGame.h"

namespace {

namespace fs = std::filesystem;

class AutoplayTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("brindleway-autoplay-" + std::to_string(::getpid()) +
                                            "-" + std::to_string(GetParam()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A headless run of the stage with a fresh profile, in a process of its own (the game
    // reads its tables and saved record once per process); returns its report.
    nlohmann::json run(const std::string& tag, bool autoplay, const std::string& input = {},
                       const std::string& record = {}, long frames = 20000, bool fair = false) {
        HeadlessGame game;
        game.frames = frames;
        game.stage = GetParam();
        game.autoplay = autoplay;
        game.fair = fair;
        game.dataDir = (dir_ / (tag + "-data")).string();
        game.input = input;
        game.record = record;
        game.report = (dir_ / (tag + ".json")).string();
        return game.play(tag);
    }

    fs::path dir_;
};

constexpr int kPauseWin = 3;

TEST_P(AutoplayTest, WinsTheStage) {
    // A fixed seed and clock: the same gifts and shots every time.
    std::ofstream(dir_ / "seed.txt") << "seed 1\ntime 1766476800\n";
    const nlohmann::json r = run("auto", true, (dir_ / "seed.txt").string());
    ASSERT_FALSE(r.is_discarded());
    EXPECT_EQ(r.value("pauseMode", -1), kPauseWin)
        << "stage " << GetParam() << ": autoplay could not win; the hero stopped at x "
        << r.value("heroX", -1.f) << " (pause mode " << r.value("pauseMode", -1) << ", hp "
        << r.value("hp", -1) << ")";
}

INSTANTIATE_TEST_SUITE_P(Stages, AutoplayTest, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10),
                         [](const auto& info) { return "stage" + std::to_string(info.param); });

// On a fresh profile the training stage carries the lessons: the pilot answers each and wins,
// and the win marks the tutorial done.
using AutoplayTrainingTest = AutoplayTest;

TEST_P(AutoplayTrainingTest, AnswersEveryLessonAndWins) {
    const nlohmann::json r = run("auto", true);
    ASSERT_FALSE(r.is_discarded());
    EXPECT_EQ(r.value("pauseMode", -1), kPauseWin)
        << "the hero stopped at x " << r.value("heroX", -1.f) << " in lesson "
        << r.value("lesson", -1);
    EXPECT_EQ(r.value("lesson", -1), 14);
    EXPECT_EQ(r.value("teachDone", -1), 1);
    EXPECT_EQ(r.value("firstWinDone", -1), 1);
}

INSTANTIATE_TEST_SUITE_P(Training, AutoplayTrainingTest, ::testing::Values(0),
                         [](const auto& info) { return "stage" + std::to_string(info.param); });

// The fair pilot, which plays within a person's limits, wins the training stage (lessons and
// all) and the first stage on a few fixed seeds; a seed plays the same run again.
using FairAutoplayTest = AutoplayTest;

TEST_P(FairAutoplayTest, WinsOnFixedSeedsAndASeedRepeatsItsRun) {
    nlohmann::json first;
    for (int seed : {1, 2, 3}) {
        const std::string script = (dir_ / ("seed" + std::to_string(seed))).string();
        std::ofstream(script) << "seed " << seed << "\ntime 1766476800\n";
        const nlohmann::json r = run("fair" + std::to_string(seed), true, script, {}, 20000, true);
        ASSERT_FALSE(r.is_discarded());
        EXPECT_EQ(r.value("pauseMode", -1), kPauseWin)
            << "stage " << GetParam() << " seed " << seed << ": the hero stopped at x "
            << r.value("heroX", -1.f) << " (hp " << r.value("hp", -1) << ")";
        if (seed == 1) first = r;
    }
    const nlohmann::json again =
        run("fair1-again", true, (dir_ / "seed1").string(), {}, 20000, true);
    for (const char* key : {"frames", "heroX", "heroY", "coinCountB", "killCount", "damageTaken"})
        EXPECT_EQ(first[key], again[key]) << key;
}

INSTANTIATE_TEST_SUITE_P(TrainingAndFirstStage, FairAutoplayTest, ::testing::Values(0, 1),
                         [](const auto& info) { return "stage" + std::to_string(info.param); });

using AutoplayRecordingTest = AutoplayTest;

TEST_P(AutoplayRecordingTest, TheRecordingReplaysTheSameRunWithoutThePilot) {
    const nlohmann::json played = run("auto", true, {}, (dir_ / "rec.txt").string());
    const nlohmann::json replayed =
        run("replay", false, (dir_ / "rec.txt").string(), {}, played.value("frames", 1L));
    for (const char* key : {"frames", "heroX", "heroY", "pauseMode", "coinCountA", "coinCountB",
                            "killCount", "fruitCount", "damageTaken", "hp"})
        EXPECT_EQ(played[key], replayed[key]) << key;
}

INSTANTIATE_TEST_SUITE_P(Stage, AutoplayRecordingTest, ::testing::Values(3),
                         [](const auto& info) { return "stage" + std::to_string(info.param); });

}  // namespace
