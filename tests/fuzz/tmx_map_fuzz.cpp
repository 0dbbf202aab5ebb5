// libFuzzer entry for the map nodes: whatever the loader accepts must build, draw and give up
// its tiles without faults. Input as for the parser fuzzer (map, optional NUL + tileset text).
// Picture paths are replaced, so an input cannot make the texture cache read real files.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "nodes/Sprite.h"
#include "platform/Log.h"
#include "render/NullRenderer.h"
#include "tmx/TMXLayer.h"
#include "tmx/TMXParser.h"
#include "tmx/TMXTiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const char* text = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(text, 0, size);
    size_t mapSize = nul ? size_t(static_cast<const char*>(nul) - text) : size;
    std::string tileset = nul ? std::string(text + mapSize + 1, size - mapSize - 1) : std::string();
    eng::TMXParser::FileReader reader = [&](const std::string&) -> std::optional<std::string> {
        if (!nul) return std::nullopt;
        return tileset;
    };
    eng::TMXMapInfo info;
    std::string error;
    if (!eng::TMXParser::parse(std::string(text, mapSize), "map/fuzz.tmx", reader, info, error))
        return 0;
    for (auto& ts : info.tilesets) {
        if (!ts.imagePath.empty()) ts.imagePath = "fuzz-missing.png";
        for (auto& [id, path] : ts.tileImages) path = "fuzz-missing.png";
    }
    auto map = eng::TMXTiledMap::createWithMapInfo(info);
    eng::NullRenderer renderer;
    for (float x : {0.f, -1000.f, 3e9f}) {
        map->setPosition(x, 0.f);
        map->visit(renderer, eng::DrawState{});
    }
    // A copy: taking tiles out adds sprites to the layers, not to the map, but stay safe.
    const std::vector<eng::NodePtr> children = map->getChildren();
    for (const eng::NodePtr& child : children) {
        auto* layer = dynamic_cast<eng::TMXLayer*>(child.get());
        if (!layer) continue;
        eng::Size s = layer->getLayerSize();
        int cells = 0;
        for (int r = -1; r <= int(s.height) && cells < 512; ++r)
            for (int c = -1; c <= int(s.width) && cells < 512; ++c, ++cells) {
                uint32_t gid = layer->getTileGIDAt({float(c), float(r)});
                (void)map->getPropertiesForGID(gid);
                if ((c + r) % 2) {
                    layer->getTileAt({float(c), float(r)});
                } else {
                    layer->removeTileAt({float(c), float(r)});
                }
            }
        layer->visit(renderer, eng::DrawState{});
    }
    return 0;
}
