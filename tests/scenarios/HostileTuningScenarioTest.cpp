#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "config/TuningKeys.h"
#include "desktop/DesktopHost.h"
#include "render/ImageLoader.h"

namespace {

namespace fs = std::filesystem;

// A game.ini of absurd numbers: every float key nan, inf, -inf, 1e30 or -1e30 in turn, every
// other key a number far beyond an int. Runs of such a file must play as clamped numbers do,
// with no float that cannot be an integer reaching one (the sanitizer build stops on that).
std::string absurdGameIni(size_t shift) {
    const char* floats[] = {"nan", "inf", "-inf", "1e30", "-1e30"};
    std::map<std::string, std::string> sections;
    size_t i = shift;
    for (const CONFIG::TuningKey& key : CONFIG::tuningKeys()) {
        bool isFloat = std::holds_alternative<float GAME_CFG::*>(key.field) ||
                       std::holds_alternative<CONFIG::TruncatedField>(key.field);
        sections[key.section] += std::string(key.key) + " = " +
                                 (isFloat ? floats[i++ % 5] : "-99999999999999999999") + "\n";
    }
    std::string text;
    for (const auto& [name, keys] : sections) text += "[" + name + "]\n" + keys;
    return text;
}

class HostileTuningScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("brindleway-tuning-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Resources");
        // The shipped assets, linked entry by entry, with a config folder of our own and
        // backdrops one pixel wide.
        const fs::path shipped = BRINDLEWAY_ASSETS_DIR;
        for (const auto& top : fs::directory_iterator(shipped)) {
            if (top.path().filename() != "Resources") {
                fs::create_directory_symlink(top.path(), root_ / top.path().filename());
                continue;
            }
            for (const auto& entry : fs::directory_iterator(top.path())) {
                const std::string name = entry.path().filename().string();
                if (name.rfind("bg_", 0) == 0 || name.rfind("mid_", 0) == 0) {
                    eng::Image pixel{1, 1, {40, 90, 160, 255}};
                    ASSERT_TRUE(eng::savePng(pixel, (root_ / "Resources" / name).string()));
                } else if (name != "config") {
                    fs::create_symlink(entry.path(), root_ / "Resources" / name);
                }
            }
        }
        fs::copy(shipped / "Resources/config", root_ / "Resources/config");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(HostileTuningScenario, AbsurdNumbersInGameIniPlayWithoutFault) {
    std::ofstream(root_ / "script.txt") << "seed 3\ntime 1773144000\n"
                                        << "100 tap 700 240\n130 tap 700 240\n200 key space\n"
                                        << "260 key x\n300 key c\n";
    for (size_t shift = 0; shift < 5; ++shift) {
        fs::remove(root_ / "Resources/config/game.ini");
        std::ofstream(root_ / "Resources/config/game.ini") << absurdGameIni(shift);
        for (int stage : {1, 2}) {
            desktop::Options o;
            o.headless = true;
            o.frames = 400;
            o.stage = stage;
            o.assets = root_.string();
            o.dataDir = (root_ / "data").string();
            o.input = (root_ / "script.txt").string();
            o.report = (root_ / "report.json").string();
            ASSERT_EQ(desktop::DesktopHost(o).run(), 0) << "stage " << stage << " shift " << shift;
            std::ifstream in(root_ / "report.json");
            auto report = nlohmann::json::parse(in);
            EXPECT_EQ(report["frames"], 400);
        }
    }
}

}  // namespace
