// libFuzzer entry for the map loader. The input is a map file, optionally followed by a NUL
// byte and the text every external tileset of the map reads as, so both documents are fuzzed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "tmx/TMXParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(text, 0, size);
    size_t mapSize = nul ? size_t(static_cast<const char*>(nul) - text) : size;
    std::string map(text, mapSize);
    std::string tileset = nul ? std::string(text + mapSize + 1, size - mapSize - 1) : std::string();
    eng::TMXParser::FileReader reader = [&](const std::string&) -> std::optional<std::string> {
        if (!nul) return std::nullopt;
        return tileset;
    };
    eng::TMXMapInfo info;
    std::string error;
    if (eng::TMXParser::parse(map, "map/fuzz.tmx", reader, info, error)) {
        // Touch what a loaded map hands to the nodes and the game.
        auto readAll = [](const eng::ValueMap& m) {
            for (const auto& [k, v] : m) (void)(v.asInt() + v.asFloat() + v.asString().size());
        };
        readAll(info.properties);
        for (const auto& g : info.objectGroups)
            for (const auto& o : g.objects) readAll(o);
        for (const auto& layer : info.layers)
            for (uint32_t gid : layer.gids)
                if (const auto* ts = info.tilesetForGid(gid)) (void)ts->rectForGid(gid, {64, 64});
    }
    return 0;
}
