#include "platform/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("brindleway-atomic-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "record.bin").string();
    }
    void TearDown() override {
        eng::AtomicFile::setBeforeRenameHook(nullptr);
        eng::AtomicFile::setWrittenHook(nullptr);
        fs::remove_all(dir_);
    }
    std::string contents() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
    ASSERT_TRUE(eng::AtomicFile::write(path_, "a long first version", 20));
    // Shorter than the first version on purpose: overwriting in place without cutting the file
    // would leave "shortg first version".
    ASSERT_TRUE(eng::AtomicFile::write(path_, "short", 5));
    EXPECT_EQ(contents(), "short");
    EXPECT_FALSE(fs::exists(eng::AtomicFile::tempPathFor(path_)));
}

TEST_F(AtomicFileTest, TargetKeepsOldContentsUntilTheRename) {
    ASSERT_TRUE(eng::AtomicFile::write(path_, "old", 3));
    std::string seen;
    eng::AtomicFile::setBeforeRenameHook([&] { seen = contents(); });
    ASSERT_TRUE(eng::AtomicFile::write(path_, "new", 3));
    EXPECT_EQ(seen, "old");
    EXPECT_EQ(contents(), "new");
}

TEST_F(AtomicFileTest, FailureIsReportedAndChangesNothing) {
    std::string error;
    EXPECT_FALSE(eng::AtomicFile::write((dir_ / "no/such/dir/x").string(), "x", 1, &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;

    ASSERT_TRUE(eng::AtomicFile::write(path_, "old", 3));
    fs::create_directories(dir_ / "busy");
    std::string target = (dir_ / "busy").string();  // a directory cannot be renamed over
    EXPECT_FALSE(eng::AtomicFile::write(target, "x", 1, &error));
    // A failed rename must also clean up the temporary file that was already written.
    EXPECT_FALSE(fs::exists(eng::AtomicFile::tempPathFor(target)));
    EXPECT_TRUE(fs::is_directory(target));
}

// A save that a link leads to a device or a pipe fails and leaves it what it was: a rename
// would have put a plain file in its place. (A pipe stands in for a device: a broken check
// must not cost the machine its /dev/null.)
TEST_F(AtomicFileTest, WhatIsNoRegularFileIsNeverReplaced) {
    const std::string pipe = (dir_ / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    std::string error;
    EXPECT_FALSE(eng::AtomicFile::write(pipe, "x", 1, &error));
    EXPECT_TRUE(fs::is_fifo(pipe)) << error;
    EXPECT_FALSE(fs::exists(eng::AtomicFile::tempPathFor(pipe)));
}

// The browser stores its folder after each write: the hook hears of every file written whole,
// with the new contents in place, and of none that failed.
TEST_F(AtomicFileTest, TheWrittenHookHearsOfEachCompleteWriteOnly) {
    std::vector<std::string> heard;
    eng::AtomicFile::setWrittenHook([&](const std::string& path) {
        heard.push_back(path + "=" + (path == path_ ? contents() : ""));
    });
    ASSERT_TRUE(eng::AtomicFile::write(path_, "one", 3));
    EXPECT_FALSE(eng::AtomicFile::write((dir_ / "missing/x").string(), "x", 1));
    ASSERT_TRUE(eng::AtomicFile::write(path_, "two", 3));
    EXPECT_EQ(heard, (std::vector<std::string>{path_ + "=one", path_ + "=two"}));
}

}  // namespace
