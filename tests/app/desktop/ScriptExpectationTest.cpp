// `expect` lines turn a replay into a test: parsed with the script, checked as frames end.
#include "desktop/ScriptExpectation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "desktop/DesktopHost.h"
#include "desktop/InputScript.h"

namespace {

namespace fs = std::filesystem;

// Each line passes through the script parser before it is compared, so parsing and checking are
// covered together. checkExpectation returns the reason for a failure, and an empty string means
// the expectation is met.
TEST(ScriptExpectation, ComparesValuesOfEveryKindWithTheLinesTolerance) {
    const nlohmann::json report = {
        {"heroX", 1200.25},
        {"running", 1},
        {"scene", "Fight"},
        {"frozen", false},
        {"fruitStatus", {0, 1, 0, 2}},
    };
    struct Case {
        const char* line;
        bool meets;
    };
    // heroX is 1200.25, so an expected 1200.5 is off by 0.25: too far for 0.001, near enough for
    // 0.3.
    const Case cases[] = {
        {"5 expect heroX 1200.25", true},
        {"5 expect heroX 1200.5", false},     // default tolerance 0.001
        {"5 expect heroX 1200.5 0.3", true},  // the line's own tolerance
        {"5 expect running true", true},      // flags are reported as 0/1
        {"5 expect frozen 0", true},
        {"5 expect scene Fight", true},
        {"5 expect scene Menu", false},
        {"5 expect fruitStatus [0,1,0,2]", true},
        {"5 expect fruitStatus [0,1,0]", false},
        {"5 expect bossHp 0", false},  // not in the report
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = desktop::parseInputScript(c.line, error);
        ASSERT_TRUE(script) << c.line << ": " << error;
        // Must be fatal: the lines below read element 0.
        ASSERT_EQ(script->expectations.size(), 1u);
        EXPECT_EQ(desktop::checkExpectation(script->expectations[0], report).empty(), c.meets)
            << c.line;
        // The source line is kept word for word because failure messages quote it.
        EXPECT_EQ(script->expectations[0].text, c.line);
    }
}

TEST(ScriptExpectation, BadLinesNameTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"3 expect heroX\n",
         "line 1: expect takes a report key, a value and an optional tolerance"},
        {"\n3 expect heroX 1 -2\n", "line 2: bad tolerance '-2'"},
        {"3 expect s [1,\n", "line 1: bad list '[1,'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(desktop::parseInputScript(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScriptExpectation, AFailedExpectationEndsTheRunWithStatusOneAndSaysWhy) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    const fs::path dir =
        fs::temp_directory_path() / ("brindleway-expect-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* script;
        int status;
        const char* message;  // in stderr
        long frames;          // run before the end
    };
    // Frames are numbered from 0 and checked as they end, so at frame 3 the count is already 4.
    // The second case fails as frame 5 ends, after 6 frames. The third never reaches frame 30, so
    // all 12 frames run and the unmet line fails the run at its end.
    const Case cases[] = {
        {"3 expect frames 4\n9 expect scene EngineDemo\n", 0, "", 12},
        {"3 expect frames 4\n5 expect scene Menu   # wrong\n", 1,
         "line 2: 5 expect scene Menu: expected \"Menu\", got \"EngineDemo\"", 6},
        {"30 expect frames 31\n", 1,
         "line 1: 30 expect frames 31: the run ended before frame 30 did", 12},
    };
    for (const Case& c : cases) {
        // The unnamed stream closes at the end of this statement, so the script is fully written
        // before the host opens it.
        std::ofstream(dir / "in.txt") << c.script;
        desktop::Options o;
        o.headless = true;
        o.demo = true;
        o.frames = 12;
        o.assets = BRINDLEWAY_ASSETS_DIR;
        o.dataDir = (dir / "data").string();
        o.input = (dir / "in.txt").string();
        o.report = (dir / "report.json").string();
        ::testing::internal::CaptureStderr();
        // The host is a temporary too: it is destroyed before the capture is read, so output from
        // its teardown is included.
        const int status = desktop::DesktopHost(o).run();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.script << err;
        // An empty message is found at position 0, so the passing case accepts whatever stderr
        // holds.
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // The report has to be written for failed runs as well, since its frame count shows where
        // the run stopped.
        std::ifstream in(dir / "report.json");
        const auto report = nlohmann::json::parse(in);
        EXPECT_EQ(report["frames"], c.frames) << c.script;
    }
    fs::remove_all(dir);
}

}  // namespace
