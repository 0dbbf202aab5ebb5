#include "desktop/DesktopHost.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "render/ImageLoader.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("brindleway-host-" + std::to_string(::getpid()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    desktop::Options headlessDemo(long frames) {
        desktop::Options o;
        o.headless = true;
        o.demo = true;
        o.frames = frames;
        o.assets = BRINDLEWAY_ASSETS_DIR;
        o.dataDir = (dir_ / "data").string();
        return o;
    }

    fs::path dir_;
};

TEST_F(DesktopHostTest, HeadlessRunWritesScreenshotsAndReport) {
    std::ofstream(dir_ / "in.txt") << "seed 5\ntime 1000\n3 tap 740 420\n"
                                   << "4 screenshot " << (dir_ / "mid.png").string() << "\n";
    auto o = headlessDemo(12);
    o.input = (dir_ / "in.txt").string();
    o.screenshot = (dir_ / "last.png").string();
    o.report = (dir_ / "report.json").string();
    o.record = (dir_ / "rec.txt").string();
    EXPECT_EQ(desktop::DesktopHost(o).run(), 0);

    auto report = nlohmann::json::parse(readFile(dir_ / "report.json"));
    EXPECT_EQ(report["frames"], 12);
    EXPECT_EQ(report["scene"], "EngineDemo");
    for (const char* shot : {"mid.png", "last.png"}) {
        auto bytes = readFile(dir_ / shot);
        eng::Image image;
        ASSERT_TRUE(eng::loadImage({bytes.begin(), bytes.end()}, image, nullptr)) << shot;
        EXPECT_EQ(image.width, 854);
        EXPECT_EQ(image.height, 480);
    }
    // The recording keeps the script's seed and clock and the input it played.
    EXPECT_EQ(readFile(dir_ / "rec.txt"), "seed 5\ntime 1000\n3 tap 740 420\n");
}

TEST_F(DesktopHostTest, BadInputScriptExitsWithStatusTwo) {
    std::ofstream(dir_ / "bad.txt") << "1 tap 3\n";
    auto o = headlessDemo(5);
    o.input = (dir_ / "bad.txt").string();
    EXPECT_EQ(desktop::DesktopHost(o).run(), 2);
    o.input = (dir_ / "missing.txt").string();
    EXPECT_EQ(desktop::DesktopHost(o).run(), 2);
}

}  // namespace

TEST_F(DesktopHostTest, DrawingOnlyTheFramesLookedAtChangesNeitherTheRunNorItsPictures) {
    // A stretch of stage 1 with jumps, the pause screen over its snapshot of the fight, and
    // screenshots of the run and of the pause screen.
    auto run = [&](bool drawEvery, const std::string& tag) {
        std::ofstream script(dir_ / (tag + ".txt"));
        script << "seed 9\ntime 1766476800\n";
        for (int f = 300; f < 640; f += 25) script << f << " key space\n";
        script << "500 screenshot " << (dir_ / (tag + "-run.png")).string() << "\n"
               << "640 key p\n"
               << "660 screenshot " << (dir_ / (tag + "-pause.png")).string() << "\n";
        script.close();
        desktop::Options o;
        o.headless = true;
        o.stage = 1;
        o.frames = 700;
        o.drawEvery = drawEvery;
        o.assets = BRINDLEWAY_ASSETS_DIR;
        o.dataDir = (dir_ / (tag + "-data")).string();
        o.input = (dir_ / (tag + ".txt")).string();
        o.report = (dir_ / (tag + ".json")).string();
        o.screenshot = (dir_ / (tag + "-last.png")).string();
        EXPECT_EQ(desktop::DesktopHost(o).run(), 0);
    };
    run(true, "every");
    run(false, "needed");
    auto every = nlohmann::json::parse(readFile(dir_ / "every.json"));
    EXPECT_EQ(every, nlohmann::json::parse(readFile(dir_ / "needed.json")));
    EXPECT_NE(every["pauseMode"], 0);  // the pause screen was up
    for (const char* shot : {"-run.png", "-pause.png", "-last.png"}) {
        SCOPED_TRACE(shot);
        eng::Image a, b;
        auto bytesA = readFile(dir_ / (std::string("every") + shot));
        auto bytesB = readFile(dir_ / (std::string("needed") + shot));
        ASSERT_TRUE(eng::loadImage({bytesA.begin(), bytesA.end()}, a, nullptr));
        ASSERT_TRUE(eng::loadImage({bytesB.begin(), bytesB.end()}, b, nullptr));
        EXPECT_TRUE(a.rgba == b.rgba);
    }
}
