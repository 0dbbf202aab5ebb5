// The stage fragments we ship must load in the game and open in the Tiled editor.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/FileUtils.h"
#include "render/TextureCache.h"
#include "tmx/TMXLayer.h"
#include "tmx/TMXObjectGroup.h"
#include "tmx/TMXParser.h"
#include "tmx/TMXTiledMap.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

// Lists the .tmx files directly inside the map folder, not in subfolders. A missing folder gives
// an empty list, which both tests turn into a skip. directory_iterator returns entries in no fixed
// order, so the sort keeps the order of failures the same from run to run.
std::vector<fs::path> shippedMaps() {
    std::vector<fs::path> maps;
    fs::path dir = fs::path(BRINDLEWAY_ASSETS_DIR) / "Resources" / "map";
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".tmx") maps.push_back(e.path());
    std::sort(maps.begin(), maps.end());
    return maps;
}

// Gives nullopt when the file cannot be opened and an empty string when it is empty. Its signature
// lets it double as the callback through which the parser opens further files.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ShippedMaps, EveryFragmentLoadsWithTheLayersTheGameUses) {
    auto maps = shippedMaps();
    if (maps.empty()) GTEST_SKIP() << "no maps in assets/Resources/map yet";
    for (const fs::path& p : maps) {
        SCOPED_TRACE(p.filename().string());
        auto map = TMXTiledMap::create(p.string());
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getTileSize(), Size(32, 32));
        EXPECT_EQ(map->getMapSize().height, 15.f);
        EXPECT_NE(map->getLayer("coin"), nullptr);
        EXPECT_NE(map->getObjectGroup("block"), nullptr);
        EXPECT_NE(map->getObjectGroup("enemy"), nullptr);
        // Every tileset picture must be there, or tiles go missing without a failure.
        TMXMapInfo info;
        std::string error;
        // The map is parsed a second time only to learn the picture paths of its tilesets, which
        // then serve as keys into the texture cache while `map` is still alive.
        ASSERT_TRUE(TMXParser::parse(*readFile(p.string()), p.string(), readFile, info, error));
        for (const TMXTilesetInfo& ts : info.tilesets) {
            // A collection has one picture per tile instead of a single sheet, so its paths are
            // checked through tileImages below.
            if (!ts.isCollection()) {
                EXPECT_NE(TextureCache::getInstance().getTextureForKey(ts.imagePath), nullptr)
                    << ts.imagePath;
            }
            for (const auto& [id, path] : ts.tileImages)
                EXPECT_NE(TextureCache::getInstance().getTextureForKey(path), nullptr) << path;
        }
    }
}

TEST(ShippedMaps, TheTiledEditorRendersEveryFragment) {
    if (std::system("command -v tmxrasterizer >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmxrasterizer is not installed (Debian package 'tiled'); not checked";
    auto maps = shippedMaps();
    if (maps.empty()) GTEST_SKIP() << "no maps in assets/Resources/map yet";
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path out =
        fs::temp_directory_path() / ("brindleway_tmxrasterizer-" + std::to_string(::getpid()));
    fs::create_directories(out);
    for (const fs::path& p : maps) {
        SCOPED_TRACE(p.filename().string());
        fs::path png = out / (p.stem().string() + ".png");
        // A picture left from before would satisfy the existence check below even if the tool
        // wrote nothing.
        fs::remove(png);
        std::string cmd = "QT_QPA_PLATFORM=offscreen tmxrasterizer '" + p.string() + "' '" +
                          png.string() + "' >/dev/null 2>&1";
        // EXPECT rather than ASSERT, so one bad map neither hides the others nor skips the
        // clean-up after the loop.
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        EXPECT_TRUE(fs::exists(png) && fs::file_size(png) > 0);
    }
    fs::remove_all(out);
}
