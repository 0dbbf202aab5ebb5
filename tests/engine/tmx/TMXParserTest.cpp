/*
 * Feeds TMX text to TMXParser::parse and checks the plain data or the error text that comes back,
 * without drawing anything. Input is either a fixture file, read through parseFixture, or XML put
 * together by the small string helpers further down. The same readFile supplies the fixture's text
 * and serves as the parser's callback for external tilesets and object templates. Refusals run
 * through one table and one loop, which look for a piece of the message. Several tests share
 * encoding_csv.tmx, so a change to that fixture shows up in more than one of them.
 */
#include "tmx/TMXParser.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

using namespace eng;

namespace {

const std::string kDir = std::string(BRINDLEWAY_FIXTURES_DIR) + "/tmx/";

// Returns nullopt for a file that cannot be opened, which is how the parser learns that a tileset
// or template is missing. Binary mode hands over the bytes unchanged, so line ends stay as they
// are in the file.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parses a fixture under its full path, because the parser resolves pictures, tilesets and
// templates relative to that path. A missing fixture becomes an empty text, which the parser
// refuses, so it is reported here as a failed expectation with the parser's reason. The function
// returns a value and so cannot use ASSERT: after a failure the caller still gets whatever `info`
// holds, which is why callers check sizes before they index.
TMXMapInfo parseFixture(const std::string& name) {
    TMXMapInfo info;
    std::string error;
    std::string path = kDir + name;
    EXPECT_TRUE(TMXParser::parse(readFile(path).value_or(""), path, readFile, info, error))
        << name << ": " << error;
    return info;
}

// Returns the first group of that name, or nullptr. The pointer leads into `m`, so the map info
// must outlive it and its group list must not change meanwhile.
const TMXObjectGroupInfo* group(const TMXMapInfo& m, const std::string& name) {
    for (const auto& g : m.objectGroups)
        if (g.name == name) return &g;
    return nullptr;
}

}  // namespace

TEST(TMXParser, EveryEncodingGivesTheSameGids) {
    // The cells of a 4 x 3 layer, row by row from the top. Index 7 is column 3 of row 1 and holds
    // gid 6 with the horizontal flip bit set in its top bit, so each encoding must carry all 32
    // bits through unsigned.
    const std::vector<uint32_t> coin = {0, 3, 4, 0, 0, 0, 5, 0x80000006u, 0, 0, 0, 0};
    for (const char* enc : {"csv", "base64", "zlib", "gzip", "xml"}) {
        SCOPED_TRACE(enc);
        TMXMapInfo m = parseFixture(std::string("encoding_") + enc + ".tmx");
        ASSERT_EQ(m.layers.size(), 2u);
        EXPECT_EQ(m.layers[1].name, "coin");
        EXPECT_EQ(m.layers[1].gids, coin);
        // Index 8 is 2 * 4 + 0: the first cell of the bottom row.
        EXPECT_EQ(m.layers[0].gids[8], 1u);
    }
}

TEST(TMXParser, ReadsSizesTilesetsAndTheirOwners) {
    TMXMapInfo m = parseFixture("encoding_csv.tmx");
    EXPECT_EQ(m.width, 4);
    EXPECT_EQ(m.height, 3);
    EXPECT_EQ(m.tileSize, Size(32, 32));
    ASSERT_EQ(m.tilesets.size(), 2u);
    // The external set's picture is found next to the .tsx, not next to the map.
    EXPECT_EQ(m.tilesets[1].imagePath, kDir + "tilesets/coins.png");
    EXPECT_EQ(m.tilesets[0].imagePath, kDir + "ground.png");

    // Gid 0 means an empty cell and has no owner. Here "ground" starts at gid 1 and "coins" at 3,
    // so gids 2 and 3 test both sides of the border between the two sets.
    EXPECT_EQ(m.tilesetForGid(0), nullptr);
    EXPECT_EQ(m.tilesetForGid(2)->name, "ground");
    EXPECT_EQ(m.tilesetForGid(3)->name, "coins");
    // The flip bits have to be masked off before the search, since they are not part of the tile
    // number.
    EXPECT_EQ(m.tilesetForGid(6 | kTMXFlipHorizontal)->name, "coins");
    // gid 6 is the coin sheet's fourth tile: second column of the second row.
    EXPECT_EQ(m.tilesets[1].rectForGid(6, {64, 64}), Rect(32, 32, 32, 32));
}

TEST(TMXParser, ReadsTypedPropertiesOfMapLayersAndTiles) {
    TMXMapInfo m = parseFixture("encoding_csv.tmx");
    const ValueMap& p = m.properties;
    EXPECT_EQ(valueAt(p, "speed"), Value(7));
    EXPECT_EQ(valueAt(p, "gravity"), Value(-0.75));
    EXPECT_EQ(valueAt(p, "night"), Value(true));
    EXPECT_EQ(valueAt(p, "title"), Value("Harbour"));
    // Colours stay text. A file property stays as it was written too: unlike a tileset's picture,
    // it is not joined to the map's folder.
    EXPECT_EQ(valueAt(p, "tint"), Value("#ff336699"));
    EXPECT_EQ(valueAt(p, "music"), Value("music/sea.ogg"));
    EXPECT_EQ(valueAt(p, "note"), Value("first line\nsecond line"));
    EXPECT_EQ(valueAt(m.layers[0].properties, "depth"), Value(2));

    const auto& coins = m.tilesets[1].tileProperties;
    // The keys are tile ids local to the set and start at 0, not gids. With "coins" starting at 3,
    // at(0) describes gid 3 and at(3) describes gid 6.
    EXPECT_EQ(valueAt(coins.at(0), "prize"), Value(1));
    EXPECT_EQ(valueAt(coins.at(2), "prize"), Value(0));
    EXPECT_EQ(valueAt(coins.at(3), "glow"), Value(0.5));
    EXPECT_EQ(valueAt(m.tilesets[0].tileProperties.at(1), "solid"), Value(true));
}

TEST(TMXParser, ObjectsComeOutLowerLeftWithYUp) {
    TMXMapInfo m = parseFixture("encoding_csv.tmx");
    const TMXObjectGroupInfo* block = group(m, "block");
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->objects.size(), 2u);
    // Map height 96 px: a 32 px block whose top edge is at y-down 64 sits on the bottom.
    const ValueMap& ground = block->objects[0];
    // 96 - 64 - 32 = 0: map height, less the top edge, less the object's own height.
    EXPECT_FLOAT_EQ(valueAt(ground, "y").asFloat(), 0.f);
    EXPECT_FLOAT_EQ(valueAt(ground, "width").asFloat(), 128.f);
    const ValueMap& ledge = block->objects[1];
    EXPECT_FLOAT_EQ(valueAt(ledge, "x").asFloat(), 32.f);
    // The ledge is 20 px high with its top edge 10 px below the map's top, so its lower edge is at
    // 96 - 10 - 20 = 66 and its top at 86.
    EXPECT_FLOAT_EQ(valueAt(ledge, "y").asFloat(), 66.f);
    EXPECT_FLOAT_EQ(valueAt(ledge, "y").asFloat() + valueAt(ledge, "height").asFloat(), 86.f);
    EXPECT_EQ(valueAt(ledge, "type"), Value("platform"));  // written as class by Tiled 1.9

    const TMXObjectGroupInfo* enemy = group(m, "enemy");
    ASSERT_NE(enemy, nullptr);
    const ValueMap& boss = enemy->objects[0];
    // The object's name is text made of digits, which asInt turns into a number.
    EXPECT_EQ(valueAt(boss, "name").asInt(), 1001);
    EXPECT_EQ(valueAt(boss, "type"), Value("boss"));
    EXPECT_FLOAT_EQ(valueAt(boss, "y").asFloat(), 56.f);
    EXPECT_EQ(valueAt(boss, "hp"), Value(30));
    // A custom property never overrides the geometry.
    EXPECT_FLOAT_EQ(valueAt(boss, "x").asFloat(), 100.f);
    // Tile objects are anchored bottom-left in the file already.
    const ValueMap& box = enemy->objects[1];
    EXPECT_EQ(valueAt(box, "gid"), Value(3));
    // For a tile object y is the map height minus the file's y and nothing more. Taking off the
    // height as well, as for a plain rectangle, would put the box too low by its own height.
    EXPECT_FLOAT_EQ(valueAt(box, "y").asFloat(), 36.f);
    EXPECT_EQ(valueAt(group(m, "block")->properties, "solid"), Value(true));
}

TEST(TMXParser, GroupLayersAreFlattenedWithTheirOffsets) {
    const std::string xml = R"(<map width="2" height="2" tilewidth="10" tileheight="10">
      <group name="g" offsetx="5" offsety="3">
        <layer name="inner" width="2" height="2"><data encoding="csv">0,0,0,0</data></layer>
        <objectgroup name="things" offsetx="1"><object x="2" y="4" width="1" height="1"/></objectgroup>
      </group>
      <imagelayer name="sky"><image source="sky.png"/></imagelayer>
    </map>)";
    TMXMapInfo m;
    std::string error;
    // The reader may be null here because this map names no external tileset or template. The
    // picture of the image layer is not opened by the parser.
    ASSERT_TRUE(TMXParser::parse(xml, "m.tmx", nullptr, m, error)) << error;
    // Only the tile layer inside the group counts. The image layer adds no entry to `layers`.
    ASSERT_EQ(m.layers.size(), 1u);
    // The group's offset passes down to the layer. Its y changes sign because the file counts
    // downwards and the engine upwards.
    EXPECT_EQ(m.layers[0].offset, Vec2(5, -3));
    const ValueMap& o = m.objectGroups.at(0).objects.at(0);
    // 2 from the object, 5 from the outer group and 1 from the object group itself.
    EXPECT_FLOAT_EQ(valueAt(o, "x").asFloat(), 8.f);
    // 20 is the map height in pixels, 5 the object's y of 4 plus its height of 1, and 3 the outer
    // group's downward offset, which leaves 12.
    EXPECT_FLOAT_EQ(valueAt(o, "y").asFloat(), 20.f - 5.f - 3.f);
}

namespace {

// One document that must be refused. `xml` owns its text because many cases are joined together at
// run time, while the other two fields point to literals.
struct Hostile {
    const char* what;
    std::string xml;
    const char* expected;  // a part of the error text
};

// Puts both parts in as they are, without escaping, so a case can leave out, repeat or spoil an
// attribute at will.
std::string mapWith(const std::string& attrs, const std::string& body) {
    return "<map " + attrs + ">" + body + "</map>";
}

// A valid 2 x 2 map, so a layer needs 4 gids, or 16 bytes once decoded. Cases built on it fail for
// the one thing they add.
const std::string kMap = R"(width="2" height="2" tilewidth="8" tileheight="8")";
// Two tiles starting at gid 1, so gids 1 and 2 are valid and 3 is the first that belongs to no
// set.
const std::string kSet =
    R"(<tileset firstgid="1" name="s" tilewidth="8" tileheight="8" tilecount="2" columns="2"><image source="s.png" width="16" height="8"/></tileset>)";

// Brings its own tileset, so the gids 1 and 2 in the data are valid and only the data can be at
// fault. Adding kSet to the same map again would trip the check for two sets with the same first
// gid.
std::string layer(const std::string& data) {
    return kSet + R"(<layer name="L" width="2" height="2">)" + data + "</layer>";
}

// Layers that only claim their size: the limit must stop them before any data is read.
std::string manyLayers(int n) {
    // The layers give no width or height and so count with the map's. In a 2048 x 2048 map five of
    // them stand for 5 * 4194304 = 20971520 tiles, though each carries a single csv number. One
    // such layer alone is not what is refused: the expected message speaks of the tiles together.
    std::string s;
    for (int i = 0; i < n; ++i) s += R"(<layer name="L"><data encoding="csv">0</data></layer>)";
    return s;
}

// Opens all groups before closing them, so the XML stays well formed and the nesting depth is the
// only reason left to refuse it.
std::string deepGroups(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<group>";
    for (int i = 0; i < depth; ++i) s += "</group>";
    return s;
}

}  // namespace

TEST(TMXParser, RefusesBrokenAndHostileFilesWithAReason) {
    // The expected texts are pieces of the parser's messages, so rewording a message means
    // changing them here too. Positions in them can be worked out from the data: in "1,2,3,0" the
    // gid 3 has index 2, which in a layer two tiles wide is column 0, row 1. Paths appear after
    // they have been resolved against "maps/hostile.tmx": "..\sets/./gone.tsx" has its backslash
    // read as a slash, leaves the maps folder, and is reported as "sets/gone.tsx".
    const Hostile cases[] = {
        {"empty file", "", "not valid XML"},
        {"not xml", "\x89PNG\r\n", "not valid XML"},
        {"truncated", "<map width=\"2\"", "not valid XML"},
        {"wrong root", "<tileset/>", "no <map>"},
        {"no width", mapWith(R"(height="2" tilewidth="8" tileheight="8")", ""), "no width"},
        {"zero tile size", mapWith(R"(width="2" height="2" tilewidth="0" tileheight="8")", ""),
         "tilewidth=\"0\" is outside"},
        {"negative size", mapWith(R"(width="-4" height="2" tilewidth="8" tileheight="8")", ""),
         "outside"},
        {"size not a number", mapWith(R"(width="4x" height="2" tilewidth="8" tileheight="8")", ""),
         "not a whole number"},
        {"huge map", mapWith(R"(width="65536" height="65536" tilewidth="8" tileheight="8")", ""),
         "more than a map may have"},
        {"huge layer", mapWith(kMap, R"(<layer name="L" width="60000" height="60000"/>)"),
         "more than a map may have"},
        {"many huge layers",
         mapWith(R"(width="2048" height="2048" tilewidth="8" tileheight="8")",
                 "<group>" + kSet + manyLayers(5) + "</group>"),
         "tiles together, more than a map may have"},
        {"isometric", mapWith(R"(orientation="isometric" )" + kMap, ""), "only orthogonal"},
        {"infinite", mapWith(R"(infinite="1" )" + kMap, ""), "infinite"},
        {"layer without data", mapWith(kMap, layer("")), "has no <data>"},
        {"csv short", mapWith(kMap, layer(R"(<data encoding="csv">1,2,1</data>)")),
         "holds 3 tiles, the layer needs 4"},
        {"csv long", mapWith(kMap, layer(R"(<data encoding="csv">1,2,1,2,1</data>)")),
         "more than the layer's 4"},
        {"csv junk", mapWith(kMap, layer(R"(<data encoding="csv">1,2,x,2</data>)")),
         "tile 3 is not a number"},
        {"csv overflow", mapWith(kMap, layer(R"(<data encoding="csv">1,2,99999999999,2</data>)")),
         "too large"},
        {"gid beyond sets", mapWith(kMap, layer(R"(<data encoding="csv">1,2,3,0</data>)")),
         "gid 3 at column 0, row 1 belongs to no tileset"},
        {"gid without sets",
         mapWith(kMap, R"(<layer name="L"><data encoding="csv">0,0,0,7</data></layer>)"), "gid 7"},
        {"bad base64", mapWith(kMap, layer(R"(<data encoding="base64">AAAA!AAA</data>)")),
         "character '!'"},
        {"base64 short", mapWith(kMap, layer(R"(<data encoding="base64">AQAAAA==</data>)")),
         "holds 4 bytes, the layer needs 16"},
        {"bad zlib",
         mapWith(kMap, layer(R"(<data encoding="base64" compression="zlib">AAAAAAAA</data>)")),
         "zlib data is damaged"},
        {"gzip sent as zlib",
         mapWith(
             kMap,
             layer(
                 R"(<data encoding="base64" compression="zlib">H4sIAAAAAAACA2NkYGBgAmJGKA0AToxLyBAAAAA=</data>)")),
         "zlib data is damaged"},
        {"zlib short",
         mapWith(kMap,
                 layer(R"(<data encoding="base64" compression="zlib">eJxjZGBgAAAACAAC</data>)")),
         "holds 4 bytes, the layer needs 16"},
        {"zlib long",
         mapWith(
             kMap,
             layer(
                 R"(<data encoding="base64" compression="zlib">eJxjZGBgYAJiRiQaAABoAAg=</data>)")),
         "more than the layer's 4"},
        {"zstd", mapWith(kMap, layer(R"(<data encoding="base64" compression="zstd">AAAA</data>)")),
         "compression 'zstd' is not supported"},
        {"unknown encoding", mapWith(kMap, layer(R"(<data encoding="hex">00</data>)")),
         "encoding 'hex'"},
        {"chunks",
         mapWith(
             kMap,
             layer(
                 R"(<data encoding="csv"><chunk x="0" y="0" width="-2" height="2">1</chunk></data>)")),
         "infinite maps"},
        {"tileset without firstgid", mapWith(kMap, R"(<tileset tilewidth="8" tileheight="8"/>)"),
         "no firstgid"},
        {"tileset zero tiles",
         mapWith(kMap, R"(<tileset firstgid="1" tilewidth="0" tileheight="8"/>)"), "outside"},
        {"duplicate firstgid", mapWith(kMap, kSet + kSet), "two tilesets start at gid 1"},
        {"missing tsx", mapWith(kMap, R"(<tileset firstgid="1" source="..\sets/./gone.tsx"/>)"),
         "tileset file 'sets/gone.tsx' cannot be read"},
        {"object coordinate",
         mapWith(kMap, R"(<objectgroup name="block"><object x="nan"/></objectgroup>)"),
         "object group 'block': <object> attribute x=\"nan\" is not a finite number"},
        {"bad int property",
         mapWith(kMap,
                 R"(<properties><property name="speed" type="int" value="fast"/></properties>)"),
         "property 'speed' of the map: \"fast\" is not a whole number"},
        {"bad bool property",
         mapWith(kMap, R"(<properties><property name="on" type="bool" value="yes"/></properties>)"),
         "true or false"},
        {"nameless property", mapWith(kMap, R"(<properties><property value="1"/></properties>)"),
         "has no name"},
        {"deep groups", mapWith(kMap, deepGroups(40)), "nest too deeply"},
        {"colour key not a colour",
         mapWith(
             kMap,
             R"(<tileset firstgid="1" name="s" tilewidth="8" tileheight="8"><image source="s.png" trans="pink"/></tileset>)"),
         "tileset 's' has <image trans=\"pink\">, which is not a colour like ff00ff"},
        {"missing template",
         mapWith(kMap, R"(<objectgroup name="g"><object template="gone.tx"/></objectgroup>)"),
         "object group 'g': object template 'maps/gone.tx' cannot be read"},
        {"template of a tileset the map lacks",
         mapWith(kMap, kSet + R"(<objectgroup name="g"><object template=")" + kDir +
                           R"(templates/crate.tx"/></objectgroup>)"),
         "templates/objs.tsx', which the map does not have"},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        // A new map and error text for each case, so a message from the case before cannot satisfy
        // the search below.
        TMXMapInfo m;
        std::string error;
        // "maps/hostile.tmx" is never opened, since the text is passed in directly. It is only the
        // base for relative names, which is why "gone.tx" is reported as "maps/gone.tx".
        EXPECT_FALSE(TMXParser::parse(c.xml, "maps/hostile.tmx", readFile, m, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << "error was: " << error;
    }
}

// Checks how an object is merged with its template: what the object states wins, and the rest is
// filled in from the template. Custom properties are merged one by one, not as a whole list.
TEST(TMXParser, ObjectsTakeWhatTheyDoNotSayFromTheirTemplate) {
    TMXMapInfo m = parseFixture("templates/templated.tmx");
    const TMXObjectGroupInfo* crates = group(m, "crates");
    ASSERT_NE(crates, nullptr);
    ASSERT_EQ(crates->objects.size(), 3u);
    const ValueMap& plain = crates->objects[0];
    EXPECT_EQ(valueAt(plain, "name").asString(), "crate");
    EXPECT_EQ(valueAt(plain, "type").asString(), "block");
    EXPECT_EQ(valueAt(plain, "width").asDouble(), 32.0);
    // The template's gid 2 counts from its own firstgid 1; the map has that set at 5.
    EXPECT_EQ(valueAt(plain, "gid").asInt(), 6);
    EXPECT_EQ(valueAt(plain, "y").asDouble(), 0.0);  // a tile object: y is its bottom
    EXPECT_EQ(valueAt(plain, "weight").asInt(), 3);
    EXPECT_EQ(valueAt(plain, "colour").asString(), "brown");

    const ValueMap& big = crates->objects[1];  // says its own name, size and weight
    EXPECT_EQ(valueAt(big, "name").asString(), "big crate");
    EXPECT_EQ(valueAt(big, "width").asDouble(), 64.0);
    EXPECT_EQ(valueAt(big, "weight").asInt(), 9);
    // The object replaces the template's weight but says nothing of colour, so this one still
    // comes through.
    EXPECT_EQ(valueAt(big, "colour").asString(), "brown");

    // Only a gid that comes from a template is moved to the map's numbering. Moving this one too
    // would make it point to another tile.
    EXPECT_EQ(valueAt(crates->objects[2], "gid").asInt(), 1);  // its own gid is the map's
}
