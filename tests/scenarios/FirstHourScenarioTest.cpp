// A new player's first hour, played as a player would from the screens' buttons: the loading
// picture, today's award, the hub's sail guide, the sea chart's first-visit guide into the
// training stage; the training stage won (played by the autoplay pilot, whose recording then
// replays it); the result's level-up button, the level-up guide to level 3, a shop purchase
// and the sail back to the chart with the first stage revealed.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HeadlessGame.h"
#include "fight/ResultWidgets.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "seed 1\ntime 1766476800\n";
constexpr int kPauseWin = 3;
constexpr unsigned kCoverPrice = 300;        // item 1, the first row of the shop
constexpr unsigned kLevelTwoAndThree = 460;  // 210 to level 2, 250 to level 3
constexpr unsigned kLevelUpTeachDone = 1 << 5;

class FirstHourScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("brindleway-first-hour-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One sitting on the same profile, in a process of its own (the game reads the saved
    // record once per process); returns the report. The script gets the fixed seed and clock
    // unless it is a recording, which carries its own.
    nlohmann::json sitting(const std::string& tag, const std::string& presses, long frames,
                           int stage = -1, bool autoplay = false, bool record = false) {
        const bool ownHeader = presses.rfind("seed ", 0) == 0;
        std::ofstream(dir_ / (tag + ".txt")) << (ownHeader ? "" : kHeader) << presses;
        HeadlessGame game;
        game.frames = frames;
        game.stage = stage;
        game.autoplay = autoplay;
        game.dataDir = profile().string();
        game.input = (dir_ / (tag + ".txt")).string();
        game.report = (dir_ / (tag + ".json")).string();
        if (record) game.record = (dir_ / (tag + ".rec")).string();
        return game.play(tag);
    }

    std::string read(const fs::path& file) const {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path profile() const { return dir_ / "profile"; }

    fs::path dir_;
};

TEST_F(FirstHourScenario, FromTheFirstStartThroughTheTrainingWinToTheChart) {
    // Loading, today's award and its notice, the hub (only the sail button is live), the chart
    // (only the training cove), its card, and the training run starts.
    auto first = sitting("first",
                         "160 press Panel_4122\n"
                         "190 press Panel_805\n"
                         "310 press Panel_65\n"
                         "460 press ImageView_2540\n"
                         "490 press Panel_442\n",
                         580);
    ASSERT_FALSE(first.is_discarded());
    EXPECT_EQ(first["scene"], "GameCtrl");
    EXPECT_EQ(first["stageId"], 0);
    EXPECT_EQ(first["dailyClaimed"], 1);
    EXPECT_EQ(first["coins"], 100);  // day one's coin pouch
    EXPECT_EQ(first["vit"], 1);      // the training stage is free

    // The pilot wins the training stage; its recording replays the same run on the profile as
    // it was, and the player goes on from the result screen.
    fs::copy(profile(), dir_ / "before-training", fs::copy_options::recursive);
    auto training = sitting("training", "", 20000, 0, true, true);
    ASSERT_FALSE(training.is_discarded());
    ASSERT_EQ(training["pauseMode"], kPauseWin);
    const long won = training["frames"];
    const unsigned coins = training["coins"];
    fs::remove_all(profile());
    fs::copy(dir_ / "before-training", profile(), fs::copy_options::recursive);
    std::string script = read(dir_ / "training.rec");
    for (auto [after, widget] :
         {std::pair{300, ResultWidgets::kLevelUp},  // the result's level-up button
          {460, "Panel_57"},                        // the hub's guide: level up
          {500, "Panel_1219"},                      // to level 2
          {540, "Panel_1219"},                      // to level 3: the guide ends
          {580, "Panel_1231"},                      // close the panel
          {620, "Panel_buy"},                       // a bubble shield
          {660, "Panel_65"}})                       // and sail
        script += std::to_string(won + after) + " press " + widget + "\n";
    auto back = sitting("back", script, won + 800, 0);
    ASSERT_FALSE(back.is_discarded());
    EXPECT_EQ(back["scene"], "DungeonSelectUI");
    EXPECT_EQ(back["role1Level"], 3);
    EXPECT_EQ(back["coins"], coins - kLevelTwoAndThree - kCoverPrice);
    const unsigned flags = back["flags"];
    EXPECT_TRUE(flags & kLevelUpTeachDone);
    EXPECT_EQ(back["adventureProgress"], 1);  // the first stage is open on the chart
}

}  // namespace
