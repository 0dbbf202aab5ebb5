/*
 * Checks tile maps from loading to drawn triangles without a screen. Maps come either from fixture
 * files or from a description built in memory, and are visited with a null renderer that counts
 * vertices or a subclass that keeps them. Because a drawn tile is two triangles, six vertices, the
 * counts tell how many tiles a layer drew. The layer tests follow a cell as it is read, emptied,
 * turned into a sprite and restored, and require the picture to stay the same on the way. Tests
 * that change search paths, asset root or working directory restore them before their assertions,
 * because a failed ASSERT returns at once.
 */
#include "tmx/TMXTiledMap.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <unistd.h>
#include <limits>

#include "nodes/Sprite.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "render/NullRenderer.h"
#include "tmx/TMXLayer.h"
#include "tmx/TMXObjectGroup.h"
#include "tmx/TMXParser.h"

using namespace eng;

namespace {

const std::string kDir = std::string(BRINDLEWAY_FIXTURES_DIR) + "/tmx/";

// Keeps the vertices of every draw call.
class RecordingRenderer : public NullRenderer {
  public:
    void drawTriangles(const Texture* texture, const Vertex* vertices, int count,
                       BlendMode blend) override {
        // The base class still does its own counting, so this renderer can be used wherever the
        // plain one is.
        NullRenderer::drawTriangles(texture, vertices, count, blend);
        // Copies the vertices, as the pointer belongs to the caller. Successive draw calls are
        // joined into one list in drawing order.
        recorded.insert(recorded.end(), vertices, vertices + count);
    }
    std::vector<Vertex> recorded;
};

// Visits the node alone with a fresh renderer and a default DrawState, so transforms and siblings
// above it play no part and each call counts from zero.
int drawnVertices(Node& node) {
    NullRenderer r;
    r.beginFrame({});
    node.visit(r, DrawState{});
    return r.getVertexCount();
}

// Captures log lines while alive.
struct LogCapture {
    LogCapture() {
        // Takes lines of every level, so a test that expects exactly one line also fails on a
        // stray informational message.
        previous = setLogSink([this](LogLevel, const std::string& tag, const std::string& m) {
            lines.push_back(tag + ": " + m);
        });
    }
    ~LogCapture() { setLogSink(previous); }
    LogSink previous;
    std::vector<std::string> lines;
};

// A one-layer map of `w` x `h` tiles of 32 px, every cell showing `gid` of one 64 x 64 sheet.
TMXMapInfo filledMap(int w, int h, uint32_t gid) {
    TMXMapInfo info;
    info.width = w;
    info.height = h;
    info.tileSize = {32, 32};
    TMXTilesetInfo ts;
    ts.name = "coins";
    ts.tileSize = {32, 32};
    // Four tiles in two columns: gids 1 and 2 are the upper row of the sheet, 3 and 4 the lower
    // one.
    ts.tileCount = 4;
    ts.columns = 2;
    ts.imagePath = kDir + "tilesets/coins.png";
    info.tilesets.push_back(ts);
    TMXLayerInfo layer;
    layer.name = "coin";
    layer.width = w;
    layer.height = h;
    // One entry per cell, and the gid may carry flip bits in its high end. The sizes are widened
    // before the multiplication so that the product isn't computed as an int.
    layer.gids.assign(size_t(w) * size_t(h), gid);
    info.layers.push_back(layer);
    return info;
}

}  // namespace

TEST(TMXTiledMap, LoadsLayersGroupsAndProperties) {
    auto map = TMXTiledMap::create(kDir + "encoding_zlib.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(4, 3));
    EXPECT_EQ(map->getTileSize(), Size(32, 32));
    // Map size times tile size: 4 x 32 = 128 and 3 x 32 = 96.
    EXPECT_EQ(map->getContentSize(), Size(128, 96));
    EXPECT_EQ(map->getProperty("speed").asInt(), 7);

    TMXLayer* coin = map->getLayer("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getLayerSize(), Size(4, 3));
    EXPECT_EQ(map->getLayer("ground")->getProperty("depth").asInt(), 2);
    EXPECT_EQ(map->getLayer("block"), nullptr);  // a group, not a layer

    TMXObjectGroup* block = map->getObjectGroup("block");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getObjects().size(), 2u);
    EXPECT_FLOAT_EQ(valueAt(block->getObject("ledge"), "y").asFloat(), 66.f);
    // An unknown object gives an empty set of values, whereas an unknown group, like an unknown
    // layer, gives null.
    EXPECT_TRUE(block->getObject("nobody").empty());
    EXPECT_EQ(map->getObjectGroup("floor"), nullptr);

    EXPECT_EQ(valueAt(map->getPropertiesForGID(3), "prize").asInt(), 1);
    EXPECT_EQ(valueAt(map->getPropertiesForGID(4), "prize").asInt(), 2);
    // Flip bits are masked off before the lookup, so a gid can be passed just as it is stored in a
    // cell.
    EXPECT_EQ(valueAt(map->getPropertiesForGID(6 | kTMXFlipHorizontal), "prize").asInt(), 1);
    EXPECT_TRUE(map->getPropertiesForGID(1).empty());
    // Gid 0 marks an empty cell and belongs to no tile, so it has no properties.
    EXPECT_TRUE(map->getPropertiesForGID(0).empty());
}

TEST(TMXTiledMap, FindsTilesetsAndPicturesNextToTheFoundFile) {
    // Given by a name along the search paths, not by its full path.
    FileUtils& files = FileUtils::getInstance();
    const std::vector<std::string> saved = files.getSearchPaths();
    files.setSearchPaths({BRINDLEWAY_FIXTURES_DIR});
    auto map = TMXTiledMap::create("tmx/encoding_gzip.tmx");
    // Put back before the first assertion, because the paths are global. It also means that the
    // map must have worked out where its files are during create.
    files.setSearchPaths(saved);
    ASSERT_NE(map, nullptr);
    Sprite* coin = map->getLayer("coin")->getTileAt({1, 0});
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->getTexture(), nullptr);  // tilesets/coins.png, beside tilesets/coins.tsx
}

TEST(TMXTiledMap, ARelativeAssetRootFindsTheMapAndItsPictures) {
    FileUtils& files = FileUtils::getInstance();
    const std::vector<std::string> savedPaths = files.getSearchPaths();
    const std::string savedRoot = files.getAssetRoot();
    const std::filesystem::path fixtures = BRINDLEWAY_FIXTURES_DIR,
                                previous = std::filesystem::current_path();
    // With the parent directory as the working directory, the bare name of the fixture directory
    // is a valid relative asset root.
    std::filesystem::current_path(fixtures.parent_path());
    files.setAssetRoot(fixtures.filename().string());
    files.setSearchPaths({"tmx"});
    auto map = TMXTiledMap::create("encoding_gzip.tmx");
    files.setSearchPaths(savedPaths);
    files.setAssetRoot(savedRoot);
    // All three settings belong to the whole process, so they are restored before an ASSERT can
    // leave the test.
    std::filesystem::current_path(previous);
    ASSERT_NE(map, nullptr);
    Sprite* coin = map->getLayer("coin")->getTileAt({1, 0});
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->getTexture(), nullptr);
}

TEST(TMXTiledMap, MissingOrBrokenFilesGiveNullAndOneLogLine) {
    // The process id keeps test processes running side by side from overwriting each other's file.
    auto tmp = std::filesystem::temp_directory_path() /
               ("tmx_broken_test-" + std::to_string(::getpid()) + ".tmx");
    // The map names gid 1 but declares no tileset, so it is well-formed XML that fails only when
    // its cells are checked.
    std::ofstream(tmp) << R"(<map width="2" height="1" tilewidth="8" tileheight="8">
        <layer name="coin"><data encoding="csv">1,0</data></layer></map>)";
    struct Case {
        std::string file;
        std::string says;
    } cases[] = {{kDir + "no_such_map.tmx", "not found"},
                 {tmp.string(), "gid 1 at column 0, row 0 belongs to no tileset"}};
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one line applies to this file alone.
        LogCapture log;
        EXPECT_EQ(TMXTiledMap::create(c.file), nullptr);
        ASSERT_EQ(log.lines.size(), 1u) << c.file;
        EXPECT_NE(log.lines[0].find(c.file), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.says), std::string::npos) << log.lines[0];
    }
    std::filesystem::remove(tmp);
}

TEST(TMXLayer, ReadsGidsCountedFromTheTopLeft) {
    auto map = TMXTiledMap::create(kDir + "encoding_csv.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* coin = map->getLayer("coin");
    uint32_t flags = 0;
    EXPECT_EQ(coin->getTileGIDAt({1, 0}), 3u);
    // (2.9, 1.2) is cut down to column 2, row 1.
    EXPECT_EQ(coin->getTileGIDAt({2.9f, 1.2f}), 5u);  // floored to its tile
    // The stored value is 6 with the horizontal flip bit. The gid comes back without the bit,
    // which is reported through the optional pointer instead.
    EXPECT_EQ(coin->getTileGIDAt({3, 1}, &flags), 6u);
    EXPECT_EQ(flags, kTMXFlipHorizontal);
    // -0.5 has to floor to -1; cutting off the fraction would give column 0 and a real tile. The
    // map is 4 x 3, so column 4 and row 3 are the first ones outside.
    for (Vec2 outside : {Vec2(-0.5f, 0), Vec2(4, 0), Vec2(0, 3), Vec2(0, -1)})
        EXPECT_EQ(coin->getTileGIDAt(outside), 0u) << outside.x << "," << outside.y;
    // Row 0 is the top row: its lower-left corner is two tiles up in y-up space.
    EXPECT_EQ(coin->getPositionAt({1, 0}), Vec2(32, 64));
}

TEST(TMXLayer, ACellFoundByColumnAndRowHoldsTheGidOfItsCoordinates) {
    auto map = TMXTiledMap::create(kDir + "encoding_csv.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* coin = map->getLayer("coin");
    coin->removeTileAt({1, 0});  // an emptied cell reads empty both ways
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The values lie on, just below and beyond the cell borders, with 1e9 and NaN as inputs that
    // can't simply be converted to an integer column.
    for (float x : {-1.5f, -0.5f, 0.f, 0.999f, 1.f, 2.9f, 3.f, 3.999f, 4.f, 1e9f, nan})
        for (float y : {-1.f, -0.25f, 0.f, 0.5f, 1.f, 1.2f, 2.f, 2.999f, 3.f, nan}) {
            const long column = coin->columnOf(x), row = coin->rowOf(y);
            // gidAtCell is given the column and row unchecked, so it must answer 0 for the
            // negative ones that stand for outside.
            EXPECT_EQ(coin->gidAtCell(column, row), coin->getTileGIDAt({x, y})) << x << "," << y;
            const bool inside = x >= 0.f && x < 4.f && y >= 0.f && y < 3.f;
            // Coordinates past the far edge must give a negative index too: x = 4 may not come
            // back as column 4. Comparisons with NaN are false, so it counts as outside.
            EXPECT_EQ(column >= 0 && row >= 0, inside) << x << "," << y;
        }
}

TEST(TMXLayer, RemovingATileStopsDrawingIt) {
    auto map = TMXTiledMap::create(kDir + "encoding_csv.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* coin = map->getLayer("coin");
    // Four of the twelve cells hold a tile; empty cells add no vertices.
    EXPECT_EQ(drawnVertices(*coin), 4 * 6);
    coin->removeTileAt({1, 0});
    coin->removeTileAt({7, 7});  // outside: nothing happens
    EXPECT_EQ(coin->getTileGIDAt({1, 0}), 0u);
    EXPECT_EQ(drawnVertices(*coin), 3 * 6);
}

TEST(TMXLayer, GetTileAtTakesTheTileOutAsItsOwnSprite) {
    auto map = TMXTiledMap::create(kDir + "encoding_csv.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* coin = map->getLayer("coin");

    Sprite* s = coin->getTileAt({1, 0});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getParent(), coin);
    // The tile's lower-left corner is (32, 64), and half a tile more each way gives (48, 80).
    EXPECT_EQ(s->getPosition(), Vec2(48, 80));  // centre of the tile
    EXPECT_EQ(s->getContentSize(), Size(32, 32));
    EXPECT_NE(s->getTexture(), nullptr);
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 32, 32));
    EXPECT_EQ(coin->getTileGIDAt({1, 0}), 0u);  // the cell is empty now
    EXPECT_EQ(coin->getTileAt({1, 0}), s);      // same sprite while it is still ours
    EXPECT_EQ(drawnVertices(*coin), 4 * 6);     // 3 batched + the sprite

    // Flying off to another parent: the layer forgets it.
    auto shared = s->getShared();
    auto elsewhere = Node::create();
    shared->removeFromParent();
    elsewhere->addChild(shared);
    // The cell was emptied when the sprite was made, so with the sprite gone there is nothing left
    // to build a new one from.
    EXPECT_EQ(coin->getTileAt({1, 0}), nullptr);
    // Must leave the sprite alone, as it is now another node's child.
    coin->removeTileAt({1, 0});
    EXPECT_EQ(shared->getParent(), elsewhere.get());

    Sprite* flipped = coin->getTileAt({3, 1});
    ASSERT_NE(flipped, nullptr);
    // The flip bit of the cell has become the sprite's own flip setting.
    EXPECT_TRUE(flipped->isFlippedX());
    EXPECT_FALSE(flipped->isFlippedY());
    coin->removeTileAt({3, 1});
    EXPECT_EQ(coin->getChildrenCount(), 0u);      // its sprite went with it
    EXPECT_EQ(coin->getTileAt({0, 0}), nullptr);  // empty cell
}

TEST(TMXLayer, RestoringACopyBringsBackEveryTileAsInANewCopy) {
    const std::string path = kDir + "encoding_csv.tmx";
    TMXMapInfo info;
    std::string error;
    // The parser reads through this function, so it gets the files a map refers to in the same way
    // as the map itself.
    auto read = [](const std::string& p) { return FileUtils::getInstance().getStringFromFile(p); };
    ASSERT_TRUE(TMXParser::parse(*read(path), path, read, info, error)) << error;
    auto copy = TMXTiledMap::createWithMapInfo(info);
    ASSERT_NE(copy, nullptr);
    TMXLayer* coin = copy->getLayer("coin");
    // The three statements from here empty one cell each in a different way: removed outright,
    // taken out as a child sprite, and moved into a sprite owned by the caller.
    coin->removeTileAt({1, 0});
    ASSERT_NE(coin->getTileAt({3, 1}), nullptr);
    Sprite flying;
    ASSERT_TRUE(coin->takeTileInto({2, 1}, flying));

    // Takes the cells from the same description the copy was made from, which the changes to the
    // copy have not touched.
    copy->restoreTiles(info);
    const auto fresh = TMXTiledMap::createWithMapInfo(info);
    for (Vec2 cell : {Vec2(1, 0), Vec2(2, 1), Vec2(3, 1)})
        EXPECT_EQ(coin->getTileGIDAt(cell), fresh->getLayer("coin")->getTileGIDAt(cell))
            << cell.x << "," << cell.y;
    EXPECT_EQ(coin->getChildrenCount(), 0u) << "the sprite of the taken tile went";
    // Comparing vertex counts with an untouched copy also covers the cells not checked one by one,
    // and would reveal a taken tile drawn twice.
    EXPECT_EQ(drawnVertices(*coin), drawnVertices(*fresh->getLayer("coin")));
}

TEST(TMXLayer, FlipFlagsTurnTheTextureCoordinates) {
    // Tile gid 2 is the top-right quarter of the sheet: u 0.5..1, v 0..0.5.
    struct Case {
        uint32_t flags;
        // Worked out by undoing the flips at the lower-left corner, which is (0, 1) within the
        // tile as v counts downwards. The diagonal swaps the two to (1, 0), the sheet's (1, 0).
        // With the horizontal flip as well, (0, 1) first becomes (1, 1) and the swap leaves it so,
        // giving (1, 0.5).
        Vec2 uvAtLowerLeft;
    } cases[] = {
        {0, {0.5f, 0.5f}},
        {kTMXFlipHorizontal, {1.f, 0.5f}},
        {kTMXFlipVertical, {0.5f, 0.f}},
        {kTMXFlipDiagonal, {1.f, 0.f}},
        {kTMXFlipHorizontal | kTMXFlipVertical, {1.f, 0.f}},
        {kTMXFlipDiagonal | kTMXFlipHorizontal, {1.f, 0.5f}},  // a quarter turn clockwise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        auto map = TMXTiledMap::createWithMapInfo(filledMap(1, 1, 2 | c.flags));
        RecordingRenderer r;
        map->visit(r, DrawState{});
        ASSERT_EQ(r.recorded.size(), 6u);
        // The first vertex of a tile is its lower-left corner, which the expected coordinates rely
        // on.
        EXPECT_EQ(r.recorded[0].pos, Vec2(0, 0));
        EXPECT_EQ(r.recorded[0].uv, c.uvAtLowerLeft);
    }
}

TEST(TMXLayer, DrawsOnlyTheTilesOnScreen) {
    // A stage fragment: 200 x 15 tiles, far wider than the 854 px screen.
    auto map = TMXTiledMap::createWithMapInfo(filledMap(200, 15, 3));
    // A whole column is 15 tiles of 6 vertices, 90 in all.
    const int perColumn = 15 * 6;
    const int onScreen = 27 * perColumn;  // 854 / 32 = 26.7 columns
    struct Case {
        float x;
        float scale;
        // A range rather than an exact count, because a layer may draw a column or so beyond the
        // screen edge. The map is 200 x 32 = 6400 px wide, so at x = -6000 its last 400 px show:
        // 12.5 columns, hence at least 13. At half scale a tile is 16 px and 854 / 16 = 53.4 needs
        // 54.
        int atLeast, atMost;
    } cases[] = {
        {0.f, 1.f, onScreen, onScreen + 2 * perColumn},
        {-3200.f, 1.f, onScreen, onScreen + 3 * perColumn},
        {-6400.f + 400.f, 1.f, 13 * perColumn, 16 * perColumn},  // the last 400 px
        {-7000.f, 1.f, 0, 0},                                    // scrolled past
        {900.f, 1.f, 0, 0},                                      // not yet on screen
        {0.f, 0.5f, 54 * perColumn, 56 * perColumn},             // zoomed out: twice as many
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        map->setPosition(c.x, 0);
        map->setScale(c.scale);
        int n = drawnVertices(*map);
        EXPECT_GE(n, c.atLeast);
        EXPECT_LE(n, c.atMost);
    }
}

TEST(TMXLayer, ATileTakenOutShowsThePictureAsItWasInTheLayer) {
    // For every flip combination, the texture coordinate at each corner of the tile on screen
    // must be the same whether the layer draws it or its sprite does.
    auto uvAtCorners = [](Node& node) {
        RecordingRenderer r;
        node.visit(r, DrawState{});
        std::vector<Vec2> uvs;
        // The four corners of a 32 px tile whose lower-left corner is at (100, 100), upper pair
        // first.
        for (Vec2 corner : {Vec2(100, 132), Vec2(132, 132), Vec2(100, 100), Vec2(132, 100)}) {
            // Searches by position because the layer and the sprite may list their corners in
            // different orders. The small tolerance allows for rounding in the sprite's transform.
            auto it = std::find_if(r.recorded.begin(), r.recorded.end(), [&](const Vertex& v) {
                return std::abs(v.pos.x - corner.x) < 1e-3f && std::abs(v.pos.y - corner.y) < 1e-3f;
            });
            // (-1, -1) lies outside the 0 to 1 range of the sheet, so a corner without a vertex
            // can't pass for a real coordinate.
            uvs.push_back(it == r.recorded.end() ? Vec2(-1, -1) : it->uv);
        }
        return uvs;
    };
    // One sprite reused for every case, carrying the turn, flips, scale and place of the
    // tile before, as a pooled coin does.
    auto holder = Node::create();
    // The same place as the maps below, so that the reused sprite's corners land where the layer
    // drew them.
    holder->setPosition(100, 100);
    auto reused = Sprite::create();
    holder->addChild(reused);
    for (uint32_t flags = 0; flags < 8; ++flags) {
        SCOPED_TRACE(flags);
        // The three flip flags are the top bits of a gid, so counting 0 to 7 and shifting by 29
        // covers every combination: 5 gives 0xA0000002 with gid 2.
        auto map = TMXTiledMap::createWithMapInfo(filledMap(1, 1, 2 | flags << 29));
        map->setPosition(100, 100);
        // Must be measured before getTileAt, which empties the cell and leaves the drawing to the
        // sprite.
        std::vector<Vec2> batched = uvAtCorners(*map);
        ASSERT_NE(map->getLayer("coin")->getTileAt({0, 0}), nullptr);
        std::vector<Vec2> sprite = uvAtCorners(*map);

        // A second map is needed because the cell of the first one is already empty.
        auto other = TMXTiledMap::createWithMapInfo(filledMap(1, 1, 2 | flags << 29));
        ASSERT_TRUE(other->getLayer("coin")->takeTileInto({0, 0}, *reused));
        EXPECT_EQ(other->getLayer("coin")->getTileGIDAt({0, 0}), 0u);
        EXPECT_FALSE(other->getLayer("coin")->takeTileInto({0, 0}, *reused));  // now empty
        std::vector<Vec2> filled = uvAtCorners(*holder);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(sprite[i].x, batched[i].x, 1e-5f) << "corner " << i;
            EXPECT_NEAR(sprite[i].y, batched[i].y, 1e-5f) << "corner " << i;
            EXPECT_NEAR(filled[i].x, batched[i].x, 1e-5f) << "reused, corner " << i;
            EXPECT_NEAR(filled[i].y, batched[i].y, 1e-5f) << "reused, corner " << i;
        }
        // Unless the next takeTileInto sets scale and position afresh, the corners land elsewhere
        // and the lookup yields (-1, -1).
        reused->setScale(0.8f);
        reused->setPosition(-50, 7);
    }
}
