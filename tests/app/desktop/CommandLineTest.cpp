/*
 * Checks the desktop command-line parser from three sides: hand-written argument lists with the
 * fields or refusals they must give, the option table the parser exposes, and the option list in
 * README.md. A small helper turns each list into a call shaped like the arguments of main, and the
 * tests look at the returned options or at the error text. The last two tests draw on the table
 * and its help text, so an option added there is covered without a new case here.
 */
#include "desktop/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

// Takes the list by value because it puts a program name in front, so the callers write only what
// follows it.
std::optional<desktop::Options> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "brindleway");
    return desktop::parseCommandLine(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto o = parse(
        {"--headless", "--frames",        "120",     "--screenshot", "out.png",  "--data-dir",
         "/d",         "--assets",        "/a",      "--stage",      "3",        "--input",
         "in.txt",     "--record",        "rec.txt", "--report",     "r.json",   "--java-classpath",
         "/j",         "--java-activity", "a.B",     "--fullscreen", "--window", "1280x720",
         "--version",  "--help"},
        error);
    // Stops the test here on a refusal, since the lines below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->dataDir, "/d");
    EXPECT_EQ(o->assets, "/a");
    EXPECT_EQ(o->stage, 3);
    EXPECT_EQ(o->input, "in.txt");
    EXPECT_EQ(o->record, "rec.txt");
    EXPECT_EQ(o->report, "r.json");
    EXPECT_EQ(o->javaClassPath, "/j");
    EXPECT_EQ(o->javaActivity, "a.B");
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->windowWidth, 1280);
    EXPECT_EQ(o->windowHeight, 720);
    EXPECT_TRUE(o->version);
    EXPECT_TRUE(o->help);
}

TEST(CommandLine, RejectsUnknownFlagsAndBadValues) {
    // Each row is one whole command line. The two Java flags are refused here because each stands
    // alone; together they pass in the test above.
    const std::vector<std::vector<const char*>> bad = {
        {"--full-screen"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "12x"},
        {"--stage", "11"},
        {"--stage", "-1"},
        {"--screenshot"},
        {"--data-dir", ""},
        {"stray"},
        {"--java-classpath", "/j"},
        {"--java-activity", "a.B"},
        {"--window", "1280"},
        {"--window", "100x100"},
        {"--window", "1280x720x3"},
        {"--window", "99999x720"},
        {"--window", "-1280x720"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace

TEST(CommandLine, DrawEveryFrameIsAnOptIn) {
    std::string error;
    EXPECT_FALSE(parse({"--headless"}, error)->drawEvery);
    EXPECT_TRUE(parse({"--headless", "--draw-every"}, error)->drawEvery);
}

TEST(CommandLine, AutoplayTakesTheFairPilotAsAChoice) {
    struct Case {
        std::vector<const char*> args;
        bool autoplay, fair;
        int stage;
    };
    // The word after --autoplay is optional: in the second row "--stage" must not be swallowed as
    // its value, so the stage still comes out as 2.
    const Case cases[] = {
        {{"--stage", "2"}, false, false, 2},
        {{"--autoplay", "--stage", "2"}, true, false, 2},
        {{"--autoplay", "fair", "--stage", "2"}, true, true, 2},
        {{"--stage", "2", "--autoplay", "fair"}, true, true, 2},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = parse(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->autoplay, c.autoplay);
        EXPECT_EQ(o->fairAutoplay, c.fair);
        EXPECT_EQ(o->stage, c.stage);
    }
}

// README.md lists the options between these markers as --help prints them, so the two
// cannot drift from the table the parser reads. After changing the table,
// BRINDLEWAY_UPDATE_DOCS=1 rewrites the list.
TEST(CommandLine, ReadmeListsTheOptionsAsHelpDoes) {
    constexpr std::string_view kBegin =
        "<!-- options: written from app/desktop/CommandLine.cpp -->\n";
    constexpr std::string_view kEnd = "<!-- end of options -->\n";
    const std::string path = BRINDLEWAY_SOURCE_DIR "/README.md";
    std::ifstream in(path, std::ios::binary);
    std::string doc{std::istreambuf_iterator<char>(in), {}};
    size_t begin = doc.find(kBegin);
    const size_t end = doc.find(kEnd);
    // A README that cannot be opened leaves the text empty and fails here too.
    ASSERT_NE(begin, std::string::npos) << path << " lacks the start marker";
    ASSERT_NE(end, std::string::npos) << path << " lacks the end marker";
    // Moves past the start marker, so a rewrite replaces only what lies between the markers and
    // the next run finds both again.
    begin += kBegin.size();
    const std::string block =
        "```\n" + desktop::usageText() + "\n" + desktop::optionsText() + "```\n";
    // The variable only has to be set, whatever its value; such a run rewrites the file and
    // compares nothing.
    if (std::getenv("BRINDLEWAY_UPDATE_DOCS")) {
        doc.replace(begin, end - begin, block);
        std::ofstream(path, std::ios::binary) << doc;
        return;
    }
    EXPECT_EQ(doc.substr(begin, end - begin), block)
        << "run with BRINDLEWAY_UPDATE_DOCS=1 to rewrite " << path;
}

TEST(CommandLine, EveryOptionOfTheTableIsInTheUsageAndParses) {
    for (const desktop::CommandLineOption& option : desktop::commandLineOptions()) {
        SCOPED_TRACE(option.flag);
        EXPECT_NE(desktop::usageText().find(option.flag), std::string::npos);
        std::vector<const char*> args = {option.flag};
        // An optional value is passed as the table spells it. For a required one the table holds a
        // placeholder, so a size gets "640x360" and the rest get "1".
        if (option.optionalValue)
            args.push_back(option.value);
        else if (option.value)
            args.push_back(std::string_view(option.value) == "WxH" ? "640x360" : "1");
        // One Java flag without the other is refused, so both are added. For --java-classpath the
        // line becomes "--java-classpath 1 --java-classpath /j --java-activity a.B", so this also
        // needs a repeated flag to be accepted.
        if (std::string_view(option.flag).starts_with("--java-"))
            for (const char* arg : {"--java-classpath", "/j", "--java-activity", "a.B"})
                args.push_back(arg);
        std::string error;
        EXPECT_TRUE(parse(args, error)) << error;
    }
}
