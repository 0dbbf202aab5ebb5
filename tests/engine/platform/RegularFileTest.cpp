/*
 * Checks that a read bounded by a byte limit hands back the leading bytes and says apart from them
 * whether the file went on, and that it trusts the content over the stated size.
 */
#include "platform/RegularFile.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(RegularFileTest, ReadsUpToTheLimitAndSaysWhenTheFileIsLonger) {
    const fs::path dir =
        fs::temp_directory_path() / ("brindleway-regular-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    constexpr size_t kLimit = 5000;
    struct Case {
        size_t size;
        eng::RegularFileStatus status;
    };
    const Case cases[] = {
        {0, eng::RegularFileStatus::Read},
        {7, eng::RegularFileStatus::Read},
        {kLimit, eng::RegularFileStatus::Read},
        {kLimit + 1, eng::RegularFileStatus::TooLarge},
        {3 * kLimit, eng::RegularFileStatus::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::string bytes(c.size, '\0');
        // Letters repeat every 26 bytes, so a block lost or read twice shifts the text: a slip of
        // 4096 bytes moves it 14 letters.
        for (size_t i = 0; i < c.size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
        const fs::path path = dir / "file.txt";
        std::ofstream(path, std::ios::binary) << bytes;
        const eng::RegularFileRead r = eng::readRegularFile(path.string(), kLimit);
        EXPECT_EQ(r.status, c.status);
        // A file of 5001 bytes is TooLarge yet still yields its first 5000; substr leaves shorter
        // contents whole.
        EXPECT_EQ(r.bytes, bytes.substr(0, kLimit));
    }
    fs::remove_all(dir);
}

TEST(RegularFileTest, AFileLongerThanItsSizeSaysIsReadWhole) {
    // The kernel's files say they are empty and are not.
    const eng::RegularFileRead r = eng::readRegularFile("/proc/self/status", 1 << 20);
    ASSERT_EQ(r.status, eng::RegularFileStatus::Read);
    EXPECT_EQ(r.bytes.rfind("Name:", 0), 0u);
    // This field stands well after the first line.
    EXPECT_NE(r.bytes.find("VmPeak:"), std::string::npos);
}

}  // namespace
