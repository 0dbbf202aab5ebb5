/*
 * Drives the input script parser and formatter with text held in the tests and with fixture files.
 * Parsing yields either a script, with seed, start time and events, or an empty result and a
 * message in the caller's error string. The tests pin the accepted syntax, the exact wording and
 * line number of refusals, and the limits on what a script may contain. The formatter is checked
 * by feeding its output back through the parser, so a change to the syntax has to be made on both
 * sides.
 */
#include "desktop/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using desktop::InputEvent;

TEST(InputScript, ParsesEveryEventKindAndHeader) {
    std::string error;
    auto script = desktop::parseInputScript(
        "# a comment\n"
        "seed 42\n"
        "time 1766476800\n"
        "30 up 1 2\n"
        "10 tap 700 240.5   # trailing comment\n"
        "10 key space\n"
        "11 keydown x\n"
        "12 keyup 7\n"
        "20 down 100 100\n"
        "25 move 120 100\n"
        "90 screenshot shot.png\n",
        error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->seed, 42u);
    EXPECT_EQ(script->startTime, 1766476800);
    // Ten lines carry data, but seed and time fill the header, which leaves eight events. The "30
    // up" line comes first in the text and ends up at index 6, after the events of frames 10 to
    // 25.
    ASSERT_EQ(script->events.size(), 8u);
    // Sorted by frame, file order kept within a frame.
    EXPECT_EQ(script->events[0].type, InputEvent::Type::Tap);
    // 240.5 has an exact float value, so plain equality works here, and the comment after it must
    // not reach the number.
    EXPECT_EQ(script->events[0].point, eng::Vec2(700, 240.5f));
    EXPECT_EQ(script->events[1].key, eng::KeyCode::Space);
    // A digit key uses its character code as key code, so "7" has to give '7' and not the number
    // 7.
    EXPECT_EQ(script->events[3].key, static_cast<eng::KeyCode>('7'));
    EXPECT_EQ(script->events[6].type, InputEvent::Type::Up);
    EXPECT_EQ(script->events[7].file, "shot.png");
}

TEST(InputScript, BadLinesNameTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"10 tap 1\n", "line 1: tap takes X and Y"},
        {"\n\n5 jump\n", "line 3: unknown event 'jump'"},
        {"x tap 1 2\n", "line 1: expected a frame number, 'seed' or 'time', got 'x'"},
        {"-1 tap 1 2\n", "line 1: expected a frame number, 'seed' or 'time', got '-1'"},
        {"3 key f1\n", "line 1: unknown key 'f1'"},
        {"3 key\n", "line 1: key takes one key name"},
        {"seed abc\n", "line 1: bad seed 'abc'"},
        {"time 1 2\n", "line 1: 'time' takes one number"},
        {"4 tap 1 nan\n", "line 1: bad coordinates '1 nan'"},
        {"4 screenshot\n", "line 1: screenshot takes one file name"},
        {"\n6 press\n", "line 2: press takes one widget name"},
        {"6 press Panel_65 Panel_57\n", "line 1: press takes one widget name"},
        {"7\n", "line 1: missing event after the frame number"},
        {"time 9223372036854775807\n", "line 1: bad time '9223372036854775807'"},
        {"time 2100000001\n", "line 1: bad time '2100000001'"},
        {"1000000001 key a\n",
         "line 1: expected a frame number, 'seed' or 'time', got "
         "'1000000001'"},
        {"4 tap 1 1e7\n", "line 1: bad coordinates '1 1e7'"},
        {"4 clock\n", "line 1: clock takes one time"},
        {"4 clock -5\n", "line 1: clock takes one time"},
        {"4 pad turbo\n", "line 1: pad takes one gamepad button name such as a or start"},
        {"4 paddown\n", "line 1: paddown takes one gamepad button name such as a or start"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(desktop::parseInputScript(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// What a script may cost is bounded: each case stays just within a limit and then goes past.
TEST(InputScript, CostlyScriptsAreRefusedWithTheirLine) {
    auto repeat = [](const std::string& line, size_t n) {
        std::string text;
        for (size_t i = 0; i < n; ++i) text += line;
        return text;
    };
    // Depth 2 gives "5 expect frames [[]]".
    auto deepList = [](size_t depth) {
        return "5 expect frames " + std::string(depth, '[') + std::string(depth, ']') + "\n";
    };
    struct Case {
        const char* what;
        std::string within, beyond;
        std::string error;
    };
    // The counted limits are tested one step past the edge. The list goes from 32 levels to
    // 100000, so a parser that recursed to the bottom before checking the depth could run out of
    // stack instead of returning an error.
    const Case cases[] = {
        {"screenshots", repeat("1 screenshot s.png\n", desktop::kMaxScriptScreenshots),
         repeat("1 screenshot s.png\n", desktop::kMaxScriptScreenshots + 1),
         "line 1001: more than 1000 screenshots in one script"},
        {"events", repeat("1 key a\n", desktop::kMaxScriptEvents),
         repeat("1 key a\n", desktop::kMaxScriptEvents + 1),
         "line 1000001: more than 1000000 events in one script"},
        {"nested lists", deepList(32), deepList(100000),
         "line 1: a list nested deeper than 32 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_TRUE(desktop::parseInputScript(c.within, error)) << error;
        EXPECT_FALSE(desktop::parseInputScript(c.beyond, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScript, FormatRoundTrips) {
    std::string error;
    // The text must already be in the formatter's own layout, header first and events by frame,
    // because the result is compared character by character. The move coordinates need more than
    // six significant digits: cut to six, 740.3125 would not come back the same.
    const char* text =
        "seed 7\ntime 100\n0 clock 100\n0 tap 1.5 2\n3 keydown up\n4 clock 101\n4 keyup up\n"
        "5 move 740.3125 0.00012345679\n9 screenshot a.png\n10 pad start\n11 paddown dpleft\n"
        "11 padup dpleft\n12 clock 105\n"
        "12 press Panel_65\n";
    auto script = desktop::parseInputScript(text, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(desktop::formatInputScript(*script), text);
}

// Scripts the fuzzer found (tests/fixtures/scripts): each is refused, or formats back to a
// script that reads the same. The first was a coordinate of 5.5e85, which became an infinite
// float and was written out as "inf".
TEST(InputScript, FuzzFoundScriptsAreRefusedOrRoundTrip) {
    for (const auto& entry :
         std::filesystem::directory_iterator(BRINDLEWAY_FIXTURES_DIR "/scripts")) {
        // Binary mode hands the parser the fixture's bytes as they are, with no line ending
        // translation.
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        std::string error;
        auto script = desktop::parseInputScript(text, error);
        // Refusal is a valid outcome for a fixture, so only accepted scripts go on to be formatted
        // and parsed again.
        if (!script) continue;
        auto again = desktop::parseInputScript(desktop::formatInputScript(*script), error);
        ASSERT_TRUE(again) << entry.path() << ": " << error;
        // This has to stop the test on a mismatch, since the loop below indexes both event lists
        // by the same i.
        ASSERT_EQ(again->events.size(), script->events.size()) << entry.path();
        for (size_t i = 0; i < script->events.size(); ++i)
            EXPECT_EQ(again->events[i].point, script->events[i].point) << entry.path();
    }
    std::string error;
    // The loop skips refused scripts and so can't tell that one had to be refused. This case
    // demands it for the huge coordinate, and for the right reason.
    EXPECT_FALSE(desktop::parseInputScript(
        [] {
            std::ifstream in(BRINDLEWAY_FIXTURES_DIR "/scripts/huge-coordinate.txt");
            return std::string{std::istreambuf_iterator<char>(in), {}};
        }(),
        error));
    EXPECT_NE(error.find("bad coordinates"), std::string::npos) << error;
}

}  // namespace
