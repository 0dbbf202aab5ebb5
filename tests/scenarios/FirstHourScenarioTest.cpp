// A new player's first hour, played as a player would from the screens' buttons: the loading
// picture, today's award, the hub's sail guide, the sea chart's first-visit guide into the
// training stage; the training stage won (by the autoplay pilot); then back at the hub with
// everything open, a shop purchase and the sail to the chart.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "desktop/DesktopHost.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "seed 1\ntime 1766476800\n";
constexpr int kPauseWin = 3;
constexpr unsigned kCoverPrice = 300;  // item 1, the first row of the shop

class FirstHourScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("brindleway-first-hour-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One sitting on the same profile, in a process of its own (the game reads the saved
    // record once per process); returns the report.
    nlohmann::json sitting(const std::string& tag, const std::string& presses, long frames,
                           int stage = -1, bool autoplay = false) {
        std::ofstream(dir_ / (tag + ".txt")) << kHeader << presses;
        desktop::Options o;
        o.headless = true;
        o.stage = stage;
        o.autoplay = autoplay;
        o.frames = frames;
        o.assets = BRINDLEWAY_ASSETS_DIR;
        o.dataDir = (dir_ / "profile").string();
        o.input = (dir_ / (tag + ".txt")).string();
        o.report = (dir_ / (tag + ".json")).string();
        const pid_t child = ::fork();
        if (child == 0) ::_exit(desktop::DesktopHost(o).run());
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << tag << ": status " << status;
        std::ifstream in(o.report);
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path dir_;
};

TEST_F(FirstHourScenario, FromTheFirstStartThroughTheTrainingWinToTheChart) {
    // Loading, today's award and its notice, the hub (only the sail button is live), the chart
    // (only the training cove), its card, and the training run starts.
    auto first = sitting("first",
                         "100 press Panel_4122\n"
                         "130 press Panel_805\n"
                         "250 press Panel_65\n"
                         "400 press ImageView_2540\n"
                         "430 press Panel_442\n",
                         520);
    ASSERT_FALSE(first.is_discarded());
    EXPECT_EQ(first["scene"], "GameCtrl");
    EXPECT_EQ(first["stageId"], 0);
    EXPECT_EQ(first["dailyClaimed"], 1);
    EXPECT_EQ(first["coins"], 100);  // day one's coin pouch
    EXPECT_EQ(first["vit"], 1);      // the training stage is free

    auto training = sitting("training", "", 20000, 0, true);
    ASSERT_FALSE(training.is_discarded());
    ASSERT_EQ(training["pauseMode"], kPauseWin);
    EXPECT_EQ(training["adventureProgress"], 1);
    const unsigned coins = training["coins"];

    // The same day again: straight to the hub, now fully open; one bubble shield from the
    // shop, then the chart.
    auto back = sitting("back",
                        "100 press Panel_buy\n"
                        "130 press Panel_65\n",
                        220);
    ASSERT_FALSE(back.is_discarded());
    EXPECT_EQ(back["scene"], "DungeonSelectUI");
    EXPECT_EQ(back["coins"], coins - kCoverPrice);
    EXPECT_EQ(back["dailyClaimed"], 1);
    EXPECT_EQ(back["adventureProgress"], 1);
}

}  // namespace
