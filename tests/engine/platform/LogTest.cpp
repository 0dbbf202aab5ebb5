/*
 * Installs a recording log sink, logs through it, then puts the earlier sink back and checks that
 * the recorder saw just the lines in between.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Log, SinkReceivesLinesUntilRestored) {
    struct Line {
        eng::LogLevel level;
        std::string tag, message;
    };
    std::vector<Line> lines;
    eng::LogSink previous =
        eng::setLogSink([&](eng::LogLevel l, const std::string& t, const std::string& m) {
            lines.push_back({l, t, m});
        });
    eng::logWarning("save", "disk full");
    eng::logInfo("audio", "dummy");
    // setLogSink hands back the sink it replaces, so mine is the recorder itself.
    eng::LogSink mine = eng::setLogSink(previous);
    eng::logError("x", "to stderr");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Warning);
    EXPECT_EQ(lines[0].tag, "save");
    EXPECT_EQ(lines[1].message, "dummy");
    EXPECT_TRUE(mine);
}

}  // namespace
