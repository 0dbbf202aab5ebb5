/*
 * Puts unusual things at the path of the saved record and checks what CONFIG::loadPkBlob and
 * savePkBlob do with them. Where the file cannot be read as a record at all, the session must run
 * on a fresh one with saving blocked; expectBlockedSession holds those checks. A file that is
 * readable but damaged is copied aside first, and saving stays open only if that copy succeeds.
 * Log lines gather in logs_ through a sink that lives from SetUp to TearDown.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "ConfigTestEnv.h"
#include "config/ContentTables.h"
#include "config/PkBlob.h"
#include "config/PkBlobFile.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;

// What sits where the saved record should be is outside the game's control: another program,
// a mistaken copy or a broken disk may have put anything there. None of it may hang the game
// or cost the player the progress in that file.
class PkBlobHostileFile : public ConfigTest {
  protected:
    void SetUp() override {
        ConfigTest::SetUp();
        asset("config/task.ini", "[task_daily]\n7 1 5 0 201 1\n");
        CONFIG::defaultInit();
        fs::remove(dataPath("aroleblob.ini"));
        eng::setLogSink([this](eng::LogLevel, const std::string&, const std::string& m) {
            logs_.push_back(m);
        });
    }
    void TearDown() override {
        // The sink captures this, so it has to go before the fixture is destroyed.
        eng::setLogSink(nullptr);
        ConfigTest::TearDown();
    }

    static std::vector<uint8_t> recordBytes(uint32_t coins) {
        PK_BLOB b;
        b.initBlob(false);
        b.coins = coins;
        // Without this flag the load would repair progress fields, and the byte comparisons with a
        // record built here could fail.
        b.setFlag(PK_BLOB::firstWinDone, true);
        CONFIG::sealPkBlob(b);
        const auto* p = reinterpret_cast<const uint8_t*>(&b);
        return {p, p + sizeof b};
    }

    // Loads, then plays a little: the session runs on a fresh record and never saves.
    void expectBlockedSession() {
        EXPECT_EQ(CONFIG::loadPkBlob(), -1);
        EXPECT_TRUE(CONFIG::pkBlobSavingBlocked());
        EXPECT_EQ(CONFIG::lastPkBlobFound(), CONFIG::PK_BLOB_FOUND::Unusable);
        EXPECT_EQ(pkBlob->coins, 0u);
        // Changes the record so that the two saves below have something to write, and their
        // refusal means something.
        pkBlob->coins = 50;
        EXPECT_FALSE(CONFIG::savePkBlob());
        EXPECT_FALSE(CONFIG::savePkBlob());
        size_t said = 0;
        // Adds 1 for each matching line. The count covers the load and both saves, so a message
        // repeated on every save would fail.
        for (const auto& line : logs_) said += line.find("will not be saved") != std::string::npos;
        EXPECT_EQ(said, 1u) << "the player is told once";
        EXPECT_FALSE(fs::exists(dataPath("aroleblob.ini.bad1")));
    }

    std::vector<std::string> logs_;
};

TEST_F(PkBlobHostileFile, FifoIsNeitherWaitedOnNorWrittenOver) {
    ASSERT_EQ(::mkfifo(dataPath("aroleblob.ini").c_str(), 0644), 0);
    expectBlockedSession();  // returns at all: opening did not wait for a writer
    EXPECT_TRUE(fs::is_fifo(dataPath("aroleblob.ini")));
}

TEST_F(PkBlobHostileFile, DirectoryIsLeftAlone) {
    // The inner directory shows that the content is left alone too, not just the outer name.
    fs::create_directories(dataPath("aroleblob.ini/keep"));
    expectBlockedSession();
    EXPECT_TRUE(fs::is_directory(dataPath("aroleblob.ini/keep")));
}

TEST_F(PkBlobHostileFile, DanglingLinkIsLeftAlone) {
    fs::create_symlink(dataPath("elsewhere"), dataPath("aroleblob.ini"));
    expectBlockedSession();
    EXPECT_TRUE(fs::is_symlink(dataPath("aroleblob.ini")));
    // A save that followed the link would have created this target.
    EXPECT_FALSE(fs::exists(dataPath("elsewhere")));
}

TEST_F(PkBlobHostileFile, LinkedRecordLoadsAndSavesThroughTheLink) {
    writeData("synced.ini", recordBytes(777));
    fs::create_symlink(dataPath("synced.ini"), dataPath("aroleblob.ini"));
    EXPECT_EQ(CONFIG::loadPkBlob(), 0);
    EXPECT_EQ(pkBlob->coins, 777u);
    pkBlob->coins = 778;
    EXPECT_TRUE(CONFIG::savePkBlob());
    // Renaming a new file onto the link's own name would turn it into a plain file; the link must
    // survive and its target receive the bytes.
    EXPECT_TRUE(fs::is_symlink(dataPath("aroleblob.ini")));
    // Whole files are compared, so the load and save may change nothing but the coins and the
    // digest that follows from them.
    EXPECT_EQ(readData("synced.ini"), recordBytes(778));
}

TEST_F(PkBlobHostileFile, UnreadableRecordIsNeverOverwritten) {
    writeData("aroleblob.ini", recordBytes(4321));
    ::chmod(dataPath("aroleblob.ini").c_str(), 0);
    if (::geteuid() != 0) {
        expectBlockedSession();
    } else {
        // Root reads any file: the player's own session is an unprivileged one.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group goes first: after setuid the process would no longer be allowed to change
            // it. Status 77 tells the parent that the switch failed, which it turns into a skip.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(77);
            // Failures recorded here stay in the child's memory, so they travel back as its exit
            // status. It leaves through _exit to avoid running the parent's cleanup a second time.
            expectBlockedSession();
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot switch to an unprivileged user";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged session failed its checks";
    }
    ::chmod(dataPath("aroleblob.ini").c_str(), 0644);
    EXPECT_EQ(readData("aroleblob.ini"), recordBytes(4321));
}

TEST_F(PkBlobHostileFile, EachDamagedRecordKeepsItsOwnCopyUpToTheLimit) {
    std::vector<std::vector<uint8_t>> damaged;
    // Two records more than the limit, so the oldest two copies must drop out.
    for (int i = 0; i < CONFIG::kPkBlobBadCopies + 2; ++i) {
        damaged.push_back(recordBytes(100 + i));
        // Byte 30 lies in the hashed range, so the digest no longer matches.
        damaged.back()[30] ^= 0xFF;
        writeData("aroleblob.ini", damaged.back());
        EXPECT_EQ(CONFIG::loadPkBlob(), -1);
        EXPECT_FALSE(CONFIG::pkBlobSavingBlocked());
    }
    // Copy 1 is the newest. With a limit of 3, for example, five records are written and copies 1,
    // 2 and 3 hold the fifth, fourth and third.
    for (int n = 1; n <= CONFIG::kPkBlobBadCopies; ++n)
        EXPECT_EQ(readData("aroleblob.ini.bad" + std::to_string(n)), damaged[damaged.size() - n])
            << "copy " << n;
    EXPECT_FALSE(
        fs::exists(dataPath("aroleblob.ini.bad" + std::to_string(CONFIG::kPkBlobBadCopies + 1))));
}

TEST_F(PkBlobHostileFile, DamagedRecordThatCannotBeCopiedIsKept) {
    std::vector<uint8_t> bytes = recordBytes(5);
    bytes[40] ^= 1;
    writeData("aroleblob.ini", bytes);
    // A directory where the copy's temporary file goes: the copy cannot be written.
    fs::create_directories(dataPath("aroleblob.ini.bad1.tmp"));
    EXPECT_EQ(CONFIG::loadPkBlob(), -1);
    // Saving would destroy the only remaining bytes, so it stays blocked until the end of this
    // session.
    EXPECT_TRUE(CONFIG::pkBlobSavingBlocked());
    EXPECT_FALSE(CONFIG::savePkBlob());
    EXPECT_EQ(readData("aroleblob.ini"), bytes);
    bool logged = false;
    for (const auto& line : logs_) logged |= line.find("cannot keep a copy") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
