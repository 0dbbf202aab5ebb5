// Loading one stage fragment: 200 x 15 tiles of 32 px and 200 objects, as the stages ship them
// (target: under 5 ms per fragment); and a large map (2000 x 200 tiles, two layers, 2000
// objects) against a bare XML parse of the same text (targets: our parse at most 8 times the
// bare one for csv, 6 times for base64).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <pugixml.hpp>

#include "tmx/TMXParser.h"
#include "tmx/TMXTiledMap.h"

namespace {

// Builds the small map as text: one coin layer, then 200 objects in three groups. With csv set the
// gids go in as comma-separated numbers, otherwise as base64 of the same gids, so the two timings
// differ only in how the tile data is decoded.
std::string fragmentXml(bool csv) {
    // The header text below repeats these two sizes as literals, so a change here has to be made
    // there too, or the number of gids no longer fits the declared layer.
    const int w = 200, h = 15;
    std::string xml =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="200" height="15" tilewidth="32" tileheight="32" infinite="0">
 <tileset firstgid="1" name="coins" tilewidth="32" tileheight="32" tilecount="4" columns="2">
  <image source=")" +
        std::string(BRINDLEWAY_FIXTURES_DIR) + R"(/tmx/tilesets/coins.png" width="64" height="64"/>
  <tile id="0"><properties><property name="prize" type="int" value="1"/></properties></tile>
  <tile id="1"><properties><property name="prize" type="int" value="2"/></properties></tile>
 </tileset>
 <layer id="1" name="coin" width="200" height="15">
)";
    std::string gids;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            // Only rows 7 to 9 hold coins, with every third column left empty: columns 0 to 5 give
            // 0, 2, 1, 0, 1, 2. That makes 133 coins a row, 399 in all.
            int gid = (r > 6 && r < 10 && c % 3 != 0) ? 1 + (c % 2) : 0;
            gids += std::to_string(gid);
            // The comma follows each gid but the last of the layer, so a row ends in a comma and
            // then the line break.
            if (r != h - 1 || c != w - 1) gids += ',';
            if (c == w - 1) gids += '\n';
        }
    if (csv) {
        xml += "  <data encoding=\"csv\">\n" + gids + "</data>\n";
    } else {
        // Uncompressed base64 of the same gids (zlib would only add the inflate time).
        static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string bytes;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                // This has to stay the same formula as in the csv loop above, or the two encodings
                // describe different maps.
                int gid = (r > 6 && r < 10 && c % 3 != 0) ? 1 + (c % 2) : 0;
                // Each gid is four bytes, low byte first. One byte carries the value because no
                // gid here exceeds 2; the other three are zero.
                bytes += char(gid);
                bytes += std::string(3, '\0');
            }
        std::string b64;
        // The 3,000 tiles make 12,000 bytes, a multiple of 3, so i + 2 stays in range and no '='
        // padding is needed. The coin at row 7, column 1 starts a triple 2, 0, 0, which becomes
        // "AgAA".
        for (size_t i = 0; i < bytes.size(); i += 3) {
            uint32_t v =
                uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8 | uint8_t(bytes[i + 2]);
            b64 += k[v >> 18 & 63];
            b64 += k[v >> 12 & 63];
            b64 += k[v >> 6 & 63];
            b64 += k[v & 63];
        }
        xml += "  <data encoding=\"base64\">" + b64 + "</data>\n";
    }
    xml += " </layer>\n";
    const char* groups[] = {"block", "floor", "enemy"};
    // Object ids run on through the groups, from 1 to 200; the group ids start at 2 because the
    // layer has id 1.
    int id = 1;
    for (int g = 0; g < 3; ++g) {
        xml += std::string(" <objectgroup id=\"") + std::to_string(g + 2) + "\" name=\"" +
               groups[g] + "\">\n";
        int count = g == 0 ? 100 : 50;
        for (int i = 0; i < count; ++i, ++id) {
            // Objects are 96 px wide but 64 px apart, so neighbours in a group overlap by 32 px.
            float x = float(i) * 64.f;
            xml += "  <object id=\"" + std::to_string(id) + "\" name=\"" +
                   (g == 2 ? std::to_string(1 + i % 4) : std::string()) + "\" x=\"" +
                   std::to_string(x) + "\" y=\"416.5\" width=\"96\" height=\"64\"/>\n";
        }
        xml += " </objectgroup>\n";
    }
    return xml + "</map>\n";
}

// The file name depends only on the encoding, so a second call with the same flag overwrites the
// first file. The caller removes it.
std::string writeFragment(bool csv) {
    auto path = std::filesystem::temp_directory_path() /
                (csv ? "bench_fragment_csv.tmx" : "bench_fragment_b64.tmx");
    // The stream is a temporary, closed at the end of this statement, so the text is on file
    // before the path is returned.
    std::ofstream(path) << fragmentXml(csv);
    return path.string();
}

// Times the parser on text already in memory, which is built once before the loop. The map info is
// new in each iteration, so creating and destroying it is part of the figure.
void BM_ParseFragment(benchmark::State& state) {
    const std::string xml = fragmentXml(state.range(0) != 0);
    for (auto _ : state) {
        eng::TMXMapInfo info;
        std::string error;
        bool ok = eng::TMXParser::parse(xml, "map/bench.tmx", nullptr, info, error);
        if (!ok) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(info);
    }
}
// Argument 1 is csv and 0 is base64, here and in the other benchmarks that take one.
BENCHMARK(BM_ParseFragment)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The whole load the game does per fragment: read the file, parse, build the nodes.
void BM_LoadFragment(benchmark::State& state) {
    // Written once before timing starts and removed after the loop, so only the loads are
    // measured.
    const std::string path = writeFragment(state.range(0) != 0);
    for (auto _ : state) {
        auto map = eng::TMXTiledMap::create(path);
        if (!map) state.SkipWithError("fragment did not load");
        benchmark::DoNotOptimize(map);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadFragment)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A fragment as the stages ship it, when the assets have it.
void BM_LoadShippedFragment(benchmark::State& state) {
    const std::string path = std::string(BRINDLEWAY_ASSETS_DIR) + "/Resources/map/stage1_1.tmx";
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("assets/Resources/map/stage1_1.tmx is missing");
        return;
    }
    for (auto _ : state) {
        auto map = eng::TMXTiledMap::create(path);
        if (!map) state.SkipWithError("fragment did not load");
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_LoadShippedFragment)->Unit(benchmark::kMillisecond);

// Encodes any number of bytes, padding the end with '='; an empty input gives an empty string.
std::string base64Of(const std::string& bytes) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    b64.reserve(bytes.size() / 3 * 4 + 4);
    size_t i = 0;
    // Comparing i + 2 with the size, rather than i with size - 2, keeps the unsigned arithmetic
    // from wrapping on inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts matter where char is signed: a byte of 128 or more would otherwise be
        // sign-extended and spoil the bits above it.
        uint32_t v = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8 | uint8_t(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) b64 += k[v >> shift & 63];
    }
    // One or two bytes are left over: 1 alone gives "AQ==", and 1, 2 gives "AQI=". A large-map
    // layer has 1,600,000 bytes, which leaves one.
    if (i < bytes.size()) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= uint8_t(bytes[i + 1]) << 8;
        b64 += k[v >> 18 & 63];
        b64 += k[v >> 12 & 63];
        b64 += i + 1 < bytes.size() ? k[v >> 6 & 63] : '=';
        b64 += '=';
    }
    return b64;
}

// 2000 x 200 tiles in two layers (ground rows and scattered coins, gids up to 3 digits), and
// 2000 objects in two groups.
std::string largeMapXml(bool csv) {
    const int w = 2000, h = 200;
    std::string xml =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="2000" height="200" tilewidth="32" tileheight="32" infinite="0">
 <tileset firstgid="1" name="terrain" tilewidth="32" tileheight="32" tilecount="400" columns="20">
  <image source="terrain.png" width="640" height="640"/>
 </tileset>
)";
    for (int layer = 0; layer < 2; ++layer) {
        xml += " <layer id=\"" + std::to_string(layer + 1) + "\" name=\"layer" +
               std::to_string(layer) + "\" width=\"2000\" height=\"200\">\n";
        std::string gids, bytes;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                // The first layer fills rows 151 to 199 with gids 1 to 400, the full range of the
                // tileset; row 151, column 0 gets 258. The second fills one cell in five with gids
                // 1 to 40.
                uint32_t gid = layer == 0 ? (r > 150 ? 1 + (r * 7 + c) % 400 : 0)
                                          : ((c * 31 + r * 17) % 5 == 0 ? 1 + c % 40 : 0);
                gids += std::to_string(gid);
                if (r != h - 1 || c != w - 1) gids += ',';
                if (c == w - 1) gids += '\n';
                // Low byte first, so 258 is stored as 2, 1, 0, 0.
                for (int b = 0; b < 4; ++b) bytes += char(gid >> (8 * b) & 0xff);
            }
        // The base64 text is set between line breaks and spaces, so a reader has to skip the white
        // space around it.
        if (csv)
            xml += "  <data encoding=\"csv\">\n" + gids + "</data>\n";
        else
            xml += "  <data encoding=\"base64\">\n   " + base64Of(bytes) + "\n  </data>\n";
        xml += " </layer>\n";
    }
    int id = 1;
    for (int g = 0; g < 2; ++g) {
        xml += " <objectgroup id=\"" + std::to_string(g + 3) + "\" name=\"group" +
               std::to_string(g) + "\">\n";
        // The x text is a whole number with ".5" appended, so i = 1 gives 64.5. Ids continue from
        // one group to the next, up to 2000.
        for (int i = 0; i < 1000; ++i, ++id)
            xml += "  <object id=\"" + std::to_string(id) + "\" name=\"" + std::to_string(i % 4) +
                   "\" type=\"block\" x=\"" + std::to_string(i * 64) +
                   ".5\" y=\"416\" width=\"96\" height=\"64\"/>\n";
        xml += " </objectgroup>\n";
    }
    return xml + "</map>\n";
}

void BM_ParseLargeMap(benchmark::State& state) {
    const std::string xml = largeMapXml(state.range(0) != 0);
    for (auto _ : state) {
        eng::TMXMapInfo info;
        std::string error;
        if (!eng::TMXParser::parse(xml, "map/large.tmx", nullptr, info, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(BM_ParseLargeMap)->ArgName("csv")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The floor under any loader: pugixml reading the same text into its tree, nothing more.
void BM_BareXmlParseLargeMap(benchmark::State& state) {
    // Has to be the same text as in BM_ParseLargeMap for the same argument, since the targets are
    // ratios of the two times.
    const std::string xml = largeMapXml(state.range(0) != 0);
    for (auto _ : state) {
        pugi::xml_document doc;
        // load_buffer works on its own copy, so the text stays intact for the next iteration and
        // the copying counts in the time.
        if (!doc.load_buffer(xml.data(), xml.size())) state.SkipWithError("not XML");
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_BareXmlParseLargeMap)->ArgName("csv")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
