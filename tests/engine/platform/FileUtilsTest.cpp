#include "platform/FileUtils.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        start_ = fs::current_path();
        root_ = fs::temp_directory_path() / ("brindleway-files-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        write("Resources/config/game.ini", "[a]\r\nx=1\n");
        write("arm/hero.ExportJson", "arm");
        write("Resources.Sim/hero.ExportJson", "sim");
        write("Resources.Sim/only.txt", std::string("a\0b", 3));
        files().setAssetRoot(root_.string());
        files().setSearchPaths({"Resources", "arm", "Resources.Sim"});
    }
    // Tests that move into the asset folder or read a package come back here, even when one
    // of their checks stopped them halfway.
    void TearDown() override {
        fs::current_path(start_);
        files().setPackagedAssets(false);
        fs::remove_all(root_);
    }

    void write(const std::string& rel, const std::string& bytes) {
        fs::create_directories((root_ / rel).parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement.
        std::ofstream(root_ / rel, std::ios::binary) << bytes;
    }
    static eng::FileUtils& files() { return eng::FileUtils::getInstance(); }

    fs::path root_, start_;
};

TEST_F(FileUtilsTest, AFolderAddedAgainKeepsItsPlace) {
    files().addSearchPath("arm");
    files().addSearchPath("extra");
    EXPECT_EQ(files().getSearchPaths(),
              (std::vector<std::string>{"Resources", "arm", "Resources.Sim", "extra"}));
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    EXPECT_EQ(files().getStringFromFile("hero.ExportJson"), "arm");
    EXPECT_EQ(files().getStringFromFile("config/game.ini"), "[a]\r\nx=1\n") << "no newline change";
    auto bytes = files().getDataFromFile("only.txt");
    ASSERT_TRUE(bytes);
    // All three bytes must arrive, so reading cannot stop at the zero byte.
    EXPECT_EQ(bytes->size(), 3u);
    EXPECT_EQ(files().fullPathForFilename("only.txt"), (root_ / "Resources.Sim/only.txt").string());
    std::string absolute = (root_ / "arm/hero.ExportJson").string();
    EXPECT_EQ(files().fullPathForFilename(absolute), absolute);
}

// A root given relative to where the game starts (--assets assets): what is found under it
// can be read by the path found, as the picture and map loaders do, even after a change of
// working directory.
TEST_F(FileUtilsTest, ARelativeRootIsTakenOnceAgainstTheWorkingDirectory) {
    fs::current_path(root_.parent_path());
    files().setAssetRoot(root_.filename().string());
    fs::current_path(root_ / "arm");
    const std::string found = files().fullPathForFilename("config/game.ini");
    EXPECT_EQ(found, (root_ / "Resources/config/game.ini").string());
    EXPECT_EQ(files().getStringFromFile(found), "[a]\r\nx=1\n");
    EXPECT_EQ(files().getAssetRoot(), root_.string());
}

TEST_F(FileUtilsTest, RelativeNamesResolveOnlyAlongTheSearchPaths) {
    // A stray config/game.ini where the game is started, and a file only the working
    // directory has: neither is seen.
    write("cwd/config/game.ini", "speed=0");
    write("cwd/stray.txt", "x");
    fs::current_path(root_ / "cwd");
    EXPECT_EQ(files().getStringFromFile("config/game.ini"), "[a]\r\nx=1\n");
    EXPECT_FALSE(files().isFileExist("stray.txt"));
    EXPECT_FALSE(files().isFileExist("./stray.txt"));
    fs::current_path(start_);
    EXPECT_EQ(files().getStringFromFile((root_ / "cwd/stray.txt").string()), "x") << "absolute";
}

TEST_F(FileUtilsTest, PackagedAssetsAreReadByNameThroughSdl) {
    // SDL opens a package's names; on the desktop it opens them from the working directory,
    // which stands in for the package here.
    fs::current_path(root_);
    files().setAssetRoot("");
    files().setPackagedAssets(true);
    const std::string found = files().fullPathForFilename("hero.ExportJson");
    EXPECT_EQ(found, "arm/hero.ExportJson");
    EXPECT_EQ(files().fullPathForFilename(found), found) << "a found name stays itself";
    EXPECT_EQ(files().getStringFromFile(found), "arm");
    auto bytes = files().getDataFromFile("only.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 3u);
    EXPECT_FALSE(files().isFileExist("nope.png"));
}

TEST_F(FileUtilsTest, MissingNamesGiveNothing) {
    EXPECT_FALSE(files().isFileExist("nope.png"));
    EXPECT_FALSE(files().getStringFromFile("nope.png"));
    EXPECT_FALSE(files().getDataFromFile(""));
    EXPECT_FALSE(files().getStringFromFile("config")) << "a directory is not a file";
    // Even an absolute path gives an empty string when nothing exists there.
    EXPECT_EQ(files().fullPathForFilename((root_ / "missing").string()), "");
}

TEST_F(FileUtilsTest, WritablePathIsCreatedWithATrailingSlash) {
    // Neither data nor deep exists yet, so both levels have to be created.
    files().setWritablePath((root_ / "data/deep").string());
    EXPECT_EQ(files().getWritablePath(), (root_ / "data/deep").string() + "/");
    EXPECT_TRUE(fs::is_directory(root_ / "data/deep"));
}

}  // namespace
