/*
 * Interrupts savePkBlob in three ways and then proves that the earlier record still loads. Each
 * test first stores a record with 111 coins through saveOldRecord, provokes a failure while memory
 * holds 999, and ends up in expectOldRecord. The kill test forks a child and uses the hook that
 * runs before the rename; the disk tests work on a tmpfs and skip themselves where mounting is not
 * permitted. A tmpfs has to be mounted before the old record is saved, since mounting also
 * switches the writable directory.
 */
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ConfigTestEnv.h"
#include "config/PkBlob.h"
#include "config/PkBlobFile.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace {

// Saves interrupted by a kill, a full disk or a read-only disk must leave the previous record
// loadable. Each failure is real: a killed process and small tmpfs mounts.
class PkBlobSaveSafety : public ConfigTest {
  protected:
    // The hook is global to the process and would otherwise reach later tests. MNT_DETACH takes
    // the mount out of the directory tree even if a file on it is still open.
    void TearDown() override {
        eng::AtomicFile::setBeforeRenameHook(nullptr);
        if (!mountPoint_.empty()) umount2(mountPoint_.c_str(), MNT_DETACH);
        ConfigTest::TearDown();
    }

    // Mounts a tmpfs of `size` bytes and makes it the writable directory.
    bool mountTmpfs(const char* options) {
        mountPoint_ = (root_ / "mnt").string();
        std::filesystem::create_directories(mountPoint_);
        if (mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, options) != 0) {
            skipReason_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
            // An empty path tells TearDown that there is nothing to unmount.
            mountPoint_.clear();
            return false;
        }
        eng::FileUtils::getInstance().setWritablePath(mountPoint_);
        return true;
    }

    // The record saved on disk with 111 coins.
    void saveOldRecord() {
        ASSERT_EQ(CONFIG::loadPkBlob(), -1);
        pkBlob->coins = 111;
        ASSERT_TRUE(CONFIG::savePkBlob());
    }

    void expectOldRecord() {
        // Clearing the coins in memory first means that 111 can only have come from the file.
        pkBlob->coins = 0;
        EXPECT_EQ(CONFIG::loadPkBlob(), 0);
        EXPECT_EQ(pkBlob->coins, 111u);
    }

    std::string mountPoint_;
    std::string skipReason_;
};

TEST_F(PkBlobSaveSafety, KillBetweenWriteAndRenameKeepsTheOldRecord) {
    saveOldRecord();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set after the fork, so the hook exists in the child alone and the parent's later saves
        // run normally. SIGKILL cannot be caught, so no cleanup code gets a chance to run.
        eng::AtomicFile::setBeforeRenameHook([] { ::kill(::getpid(), SIGKILL); });
        pkBlob->coins = 999;
        CONFIG::savePkBlob();
        // Reached only if the hook did not fire; the parent then sees a normal exit and its signal
        // check fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The full size shows that the kill came after the write and before the rename, not halfway
    // through the data.
    EXPECT_EQ(std::filesystem::file_size(eng::AtomicFile::tempPathFor(CONFIG::pkBlobPath())), 2048u)
        << "the child had written the whole new record when it died";
    expectOldRecord();
    // The leftover temporary file does not disturb the next save.
    pkBlob->coins = 222;
    EXPECT_TRUE(CONFIG::savePkBlob());
    pkBlob->coins = 0;
    EXPECT_EQ(CONFIG::loadPkBlob(), 0);
    EXPECT_EQ(pkBlob->coins, 222u);
}

TEST_F(PkBlobSaveSafety, FullDiskKeepsTheOldRecordAndLogsOneLine) {
    if (!mountTmpfs("size=16k")) GTEST_SKIP() << skipReason_;
    saveOldRecord();
    {
        // Flushing after every small block brings the disk-full error to the stream at once, which
        // ends the loop. The inner scope closes the file before the save is tried.
        std::ofstream filler(mountPoint_ + "/filler", std::ios::binary);
        std::string block(512, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())).flush()) {
        }
    }
    std::vector<std::string> logged;
    eng::LogSink previous = eng::setLogSink(
        [&](eng::LogLevel, const std::string&, const std::string& m) { logged.push_back(m); });
    pkBlob->coins = 999;
    EXPECT_FALSE(CONFIG::savePkBlob());
    // The sink refers to a local vector, so it is taken out before the test can end.
    eng::setLogSink(previous);
    EXPECT_EQ(logged.size(), 1u);
    // A partly written temporary file must not stay behind and use up space.
    EXPECT_FALSE(std::filesystem::exists(eng::AtomicFile::tempPathFor(CONFIG::pkBlobPath())));
    std::filesystem::remove(mountPoint_ + "/filler");
    expectOldRecord();
}

TEST_F(PkBlobSaveSafety, ReadOnlyDiskKeepsTheOldRecord) {
    if (!mountTmpfs("size=64k")) GTEST_SKIP() << skipReason_;
    saveOldRecord();
    // File modes would not stop a test running as root, but a read-only mount does. The load that
    // follows must also manage without writing.
    if (mount(nullptr, mountPoint_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        GTEST_SKIP() << "cannot remount read-only: " << std::strerror(errno);
    pkBlob->coins = 999;
    EXPECT_FALSE(CONFIG::savePkBlob());
    EXPECT_EQ(pkBlob->coins, 999u) << "the record in memory is unchanged";
    expectOldRecord();
}

}  // namespace
