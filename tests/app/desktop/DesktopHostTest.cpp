#include "desktop/DesktopHost.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "base/Random.h"
#include "base/Time.h"
#include "config/PkBlob.h"
#include "desktop/StopSignals.h"
#include "platform/AtomicFile.h"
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
        // Window runs keep their settings here, never in the profile of whoever runs the tests.
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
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

    // The game itself from a fresh profile, headless. The record is read once per process,
    // so the one in memory is made fresh too.
    desktop::Options headlessGame(long frames, const std::string& script) {
        BASE::setTimeSource({});
        pkBlob->initBlob(false);
        auto o = headlessDemo(frames);
        o.demo = false;
        std::ofstream(dir_ / "in.txt") << script;
        o.input = (dir_ / "in.txt").string();
        o.report = (dir_ / "report.json").string();
        return o;
    }
    nlohmann::json report() const { return nlohmann::json::parse(readFile(dir_ / "report.json")); }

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

// Outside input the host is handed: each case is a script, a flag or an output path that
// once made a run crash, hang, read without end or report success after a failure.
TEST_F(DesktopHostTest, HostileScriptsFlagsAndOutputsGiveTheirExitStatus) {
    std::ofstream(dir_ / "huge-time.txt") << "time 9223372036854775807\n";
    std::ofstream(dir_ / "late-time.txt") << "time 2100000001\n";
    std::ofstream(dir_ / "far-frame.txt") << "1000000001 tap 1 1\n";
    std::ofstream(dir_ / "far-point.txt") << "1 tap 1e300 1\n";
    std::ofstream(dir_ / "ok.txt")
        << "time 2100000000\n2 screenshot " << (dir_ / "no-such-dir/s.png").string() << "\n";
    std::ofstream(dir_ / "full.txt") << "2 screenshot /dev/full\n";
    // The record's temporary file cannot be made where a folder has its name, even as root.
    fs::create_directories(dir_ / "unsavable/aroleblob.ini.tmp");
    fs::create_directories(dir_ / "a-folder");
    fs::create_directories(dir_ / "no-resources");
    {  // a sparse file just over the script limit
        std::ofstream big(dir_ / "big.txt");
        big.seekp(long(desktop::kMaxScriptBytes));
        big << '\n';
    }
    struct Case {
        const char* name;
        std::function<void(desktop::Options&)> set;
        int status;
    };
    const std::string d = dir_.string();
    const Case cases[] = {
        {"time beyond 64 bits", [&](auto& o) { o.input = d + "/huge-time.txt"; }, 2},
        {"time beyond the clock", [&](auto& o) { o.input = d + "/late-time.txt"; }, 2},
        {"frame beyond the limit", [&](auto& o) { o.input = d + "/far-frame.txt"; }, 2},
        {"point far off screen", [&](auto& o) { o.input = d + "/far-point.txt"; }, 2},
        {"endless device", [&](auto& o) { o.input = "/dev/zero"; }, 2},
        {"folder as script", [&](auto& o) { o.input = d + "/a-folder"; }, 2},
        {"script over the size limit", [&](auto& o) { o.input = d + "/big.txt"; }, 2},
        {"missing asset folder", [&](auto& o) { o.assets = d + "/missing"; }, 2},
        {"asset folder without Resources", [&](auto& o) { o.assets = d + "/no-resources"; }, 2},
        {"asset path is a file", [&](auto& o) { o.assets = d + "/ok.txt"; }, 2},
        {"report on a full disk", [&](auto& o) { o.report = "/dev/full"; }, 1},
        {"report in a missing folder", [&](auto& o) { o.report = d + "/x/r.json"; }, 1},
        {"recording on a full disk", [&](auto& o) { o.record = "/dev/full"; }, 1},
        {"screenshot in a missing folder", [&](auto& o) { o.screenshot = d + "/x/s.png"; }, 1},
        {"screenshot on a full disk", [&](auto& o) { o.screenshot = "/dev/full"; }, 1},
        {"scripted screenshot on a full disk", [&](auto& o) { o.input = d + "/full.txt"; }, 1},
        {"scripted screenshot not written", [&](auto& o) { o.input = d + "/ok.txt"; }, 1},
    };
    for (const auto& c : cases) {
        auto o = headlessDemo(4);
        c.set(o);
        EXPECT_EQ(desktop::DesktopHost(o).run(), c.status) << c.name;
    }
    // A game of its own: the record is read, and a fresh one first saved, once per process.
    EXPECT_EQ(runGame({"--headless", "--frames", "4", "--assets", BRINDLEWAY_ASSETS_DIR,
                       "--data-dir", d + "/unsavable"}),
              1)
        << "record save failing";
}

// A settings file the window cannot use is never written over, even when the window changed
// (a --window size here) and would save; a link is followed and its target written.
TEST_F(DesktopHostTest, HostileSettingsFilesAreLeftAsTheyWere) {
    const fs::path folder = dir_ / "config/brindleway";
    const fs::path file = folder / "settings.ini";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> check;
    };
    const std::string oversized(64 * 1024 + 1, '#');
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         [&] { EXPECT_TRUE(fs::is_fifo(file)); }},
        {"folder", [&] { fs::create_directories(file); },
         [&] { EXPECT_TRUE(fs::is_directory(file)); }},
        {"over 64 KiB", [&] { std::ofstream(file) << oversized; },
         [&] { EXPECT_EQ(readFile(file), oversized); }},
        {"link to a file elsewhere",
         [&] {
             std::ofstream(dir_ / "real.ini") << "[keys]\njump = J\n";
             fs::create_symlink(dir_ / "real.ini", file);
         },
         [&] {
             EXPECT_TRUE(fs::is_symlink(file));
             const std::string saved = readFile(dir_ / "real.ini");
             EXPECT_NE(saved.find("size = 1000x600"), std::string::npos) << saved;
             EXPECT_NE(saved.find("jump = J"), std::string::npos) << saved;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ / "config");
        fs::remove_all(dir_ / "real.ini");
        fs::create_directories(folder);
        c.make();
        auto o = headlessDemo(3);
        o.headless = false;
        o.windowWidth = 1000;
        o.windowHeight = 600;
        EXPECT_EQ(desktop::DesktopHost(o).run(), 0);
        c.check();
    }
}

// Which file the path names and when it was written: a save replaces the file, and two saves
// in a row may hand the first file's freed inode number to the second, so the time counts too.
std::pair<ino_t, long long> versionOf(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return {0, 0};
    return {st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

// Runs the host in a child process until its saved record exists, sends `signal`, and returns
// the child's wait status; `savedAgain` tells whether the record was written after the signal
// (saves replace the file).
int stopRunWithSignal(desktop::Options o, int signal, bool& savedAgain,
                      const std::function<void()>& inChild = {}) {
    fs::path record = fs::path(o.dataDir) / "aroleblob.ini";
    pid_t child = ::fork();
    if (child == 0) {
        if (inChild) inChild();
        ::_exit(desktop::DesktopHost(std::move(o)).run());
    }
    for (int i = 0; i < 3000 && !fs::exists(record); ++i) ::usleep(10000);
    ::usleep(200000);
    auto before = versionOf(record);
    ::kill(child, signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    savedAgain = before.first != 0 && versionOf(record) != before;
    return status;
}

TEST_F(DesktopHostTest, StopSignalsSaveTheRecordAndExitWith128PlusTheSignal) {
    struct Case {
        bool headless;
        int signal;
    };
    for (Case c :
         {Case{true, SIGTERM}, Case{true, SIGINT}, Case{true, SIGHUP}, Case{false, SIGTERM}}) {
        desktop::Options o = headlessDemo(desktop::kMaxScriptFrame);
        o.demo = false;
        o.stage = 1;
        o.headless = c.headless;
        o.dataDir =
            (dir_ / ("data" + std::to_string(c.signal) + (c.headless ? "h" : "w"))).string();
        bool saved = false;
        int status = stopRunWithSignal(o, c.signal, saved);
        ASSERT_TRUE(WIFEXITED(status)) << "killed instead of stopping, signal " << c.signal;
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << (c.headless ? "headless" : "window");
        EXPECT_TRUE(saved) << "signal " << c.signal;
    }
}

// The player presses Ctrl+C again while the game is saving: the save still ends.
TEST_F(DesktopHostTest, ASecondSignalDuringTheSaveDoesNotCutItShort) {
    desktop::Options o = headlessDemo(desktop::kMaxScriptFrame);
    o.demo = false;
    o.stage = 1;
    o.dataDir = (dir_ / "data").string();
    bool saved = false;
    int status = stopRunWithSignal(o, SIGINT, saved, [] {
        eng::AtomicFile::setBeforeRenameHook([] {
            if (desktop::StopSignals::received()) ::raise(SIGINT);
        });
    });
    ASSERT_TRUE(WIFEXITED(status)) << "killed during the save";
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);
    EXPECT_TRUE(saved);
}

// Live play reads the real clock, also across a minimised spell (vitality keeps coming back);
// its recording holds the readings, so a headless replay ends on the same clock.
TEST_F(DesktopHostTest, LiveClockRunsWhileMinimisedAndReplaysFromTheRecording) {
    auto o = headlessDemo(90);
    o.headless = false;
    o.record = (dir_ / "live.txt").string();
    o.report = (dir_ / "live.json").string();
    std::thread minimiser([] {
        while (!SDL_WasInit(SDL_INIT_EVENTS)) ::usleep(1000);
        ::usleep(200000);
        auto push = [](Uint8 what) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = what;
            SDL_PushEvent(&e);
        };
        push(SDL_WINDOWEVENT_MINIMIZED);
        ::usleep(2300000);
        push(SDL_WINDOWEVENT_RESTORED);
    });
    int status = desktop::DesktopHost(o).run();
    minimiser.join();
    ASSERT_EQ(status, 0);
    auto live = nlohmann::json::parse(readFile(dir_ / "live.json"));
    std::string error;
    auto recording = desktop::parseInputScript(readFile(dir_ / "live.txt"), error);
    ASSERT_TRUE(recording) << error;
    ASSERT_TRUE(recording->startTime);
    ASSERT_FALSE(recording->clock.empty());
    // 90 frames are 1.5 s; with 2.3 s minimised the real clock moved at least 3 s.
    EXPECT_GE(live["clock"].get<int64_t>() - *recording->startTime, 3);

    auto replay = headlessDemo(90);
    replay.input = o.record;
    replay.report = (dir_ / "replay.json").string();
    ASSERT_EQ(desktop::DesktopHost(replay).run(), 0);
    EXPECT_EQ(nlohmann::json::parse(readFile(dir_ / "replay.json"))["clock"], live["clock"]);
}

// A script's gamepad goes through SDL's game-controller events: A jumps, Start pauses, and
// the recording keeps the pad lines.
TEST_F(DesktopHostTest, AScriptedGamepadPlaysTheFight) {
    std::ofstream(dir_ / "pad.txt") << "time 0\n300 pad a\n320 pad start\n";
    auto o = headlessDemo(340);
    o.demo = false;
    o.stage = 1;
    o.input = (dir_ / "pad.txt").string();
    o.report = (dir_ / "report.json").string();
    o.record = (dir_ / "rec.txt").string();
    ASSERT_EQ(desktop::DesktopHost(o).run(), 0);
    auto report = nlohmann::json::parse(readFile(dir_ / "report.json"));
    EXPECT_EQ(report["pauseMode"], 2);
    EXPECT_NE(report["jumpPhase"], 0);
    EXPECT_NE(readFile(dir_ / "rec.txt").find("300 pad a\n320 pad start\n"), std::string::npos);
}

TEST_F(DesktopHostTest, EscapeTwiceWithinASecondEndsTheGame) {
    // Frame 300 is in second 5 of the run, 350 too: the second press quits. Frames 290 and 400
    // are two seconds apart: the second press only asks again. (From frame 430 on the hero has
    // fallen behind and the revival screen ignores keys.)
    struct Case {
        const char* script;
        long frames;
    };
    for (const Case& c : {Case{"300 key escape\n350 key escape\n", 351},
                          Case{"290 key escape\n400 key escape\n", 600}}) {
        SCOPED_TRACE(c.script);
        std::ofstream(dir_ / "esc.txt") << "time 0\n" << c.script;
        auto o = headlessDemo(600);
        o.demo = false;
        o.stage = 1;
        o.input = (dir_ / "esc.txt").string();
        o.report = (dir_ / "report.json").string();
        EXPECT_EQ(desktop::DesktopHost(o).run(), 0);
        EXPECT_EQ(nlohmann::json::parse(readFile(dir_ / "report.json"))["frames"], c.frames);
    }
}

TEST_F(DesktopHostTest, PressTapsTheNamedWidgetAndTheReportNamesScreenAndRecord) {
    // A fresh start: the loading picture, today's award, then the hub with its sail guide.
    EXPECT_EQ(desktop::DesktopHost(headlessGame(1, "")).run(), 0);
    EXPECT_EQ(report()["scene"], "LoadingUI");
    EXPECT_EQ(desktop::DesktopHost(headlessGame(160, "")).run(), 0);
    EXPECT_EQ(report()["scene"], "DailyUI");
    EXPECT_EQ(report()["widgets"], nlohmann::json::array({"Panel_4122", "Panel_daily"}));

    const std::string claim = "160 press Panel_4122\n190 press Panel_805\n";
    EXPECT_EQ(desktop::DesktopHost(headlessGame(310, claim)).run(), 0);
    auto hub = report();
    EXPECT_EQ(hub["scene"], "MainUI");
    EXPECT_EQ(hub["widgets"],
              nlohmann::json::array({"ImageView_45", "Panel_65", "ScrollView_3377"}));
    for (const char* key :
         {"coins", "vit", "vitClock", "role1Level", "role2Level", "curRole", "adventureProgress",
          "flags", "taskId", "taskProgress", "taskPrizesToday", "dailyStart", "dailyClaimed"})
        EXPECT_TRUE(hub.contains(key)) << key;
    EXPECT_EQ(hub["dailyClaimed"], 1);
    EXPECT_EQ(hub["role1Level"], 1);

    EXPECT_EQ(desktop::DesktopHost(headlessGame(360, claim + "310 press Panel_65\n")).run(), 0);
    EXPECT_EQ(report()["scene"], "DungeonSelectUI");
}

TEST_F(DesktopHostTest, AHeadlessStartWithoutAScriptLeavesTheLoadingSceneAtTheSameFrame) {
    // Headless frames run far faster than a worker thread loads; the loading scene must
    // still move on exactly when a scripted run's does.
    auto o = headlessGame(160, "");
    o.input.clear();
    EXPECT_EQ(desktop::DesktopHost(o).run(), 0);
    EXPECT_EQ(report()["scene"], "DailyUI");
}

TEST_F(DesktopHostTest, PressOfAWidgetNotThereNamesTheLineAndTheWidgetsThere) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(desktop::DesktopHost(headlessGame(300, "# first\n160 press Panel_57\n")).run(), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("in.txt: line 2: no widget 'Panel_57' to press here; there are: "
                       "Panel_4122, Panel_daily"),
              std::string::npos)
        << err;
    // The run stops at the bad line; the report still tells where it stood.
    EXPECT_EQ(report()["frames"], 160);
}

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
    // The saved record is read once per process: each run starts from a fresh one, made as a
    // first start with the script's seed and clock would make it.
    auto freshRecord = [] {
        BASE::setTimeSource([] { return int32_t{1766476800}; });
        BASE::seedRandom(9);
        pkBlob->initBlob(false);
    };
    freshRecord();
    run(true, "every");
    freshRecord();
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

}  // namespace
