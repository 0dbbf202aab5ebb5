#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tmx/TMXMapInfo.h"

// Reads a map saved by the Tiled editor into plain data: orthogonal, finite maps; layer data
// in csv, base64, base64 + zlib or base64 + gzip (and the old one-element-per-tile form);
// embedded and external tilesets; properties of the map, tilesets' tiles, layers, object
// groups and objects; group layers are flattened. Unknown elements and attributes are
// ignored. A file that is not such a map, or that is damaged or hostile (absurd sizes, gids
// outside every tileset, data not matching the layer), is refused with a reason.
namespace eng {

class TMXParser {
  public:
    // Returns the text of a file the map refers to (an external tileset), or nothing.
    using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

    // Limits that keep a hostile file from asking for absurd amounts of memory.
    static constexpr int kMaxTilesPerLayer = 1 << 22;
    static constexpr long long kMaxTilesPerMap = 1 << 24;  // all layers together
    static constexpr int kMaxSide = 1 << 16;               // tiles along one side, pixels of a tile
    static constexpr int kMaxGroupDepth = 16;              // nested group layers

    // Parses `xml`, the text of the map at `path`. Tileset and picture paths in the file are
    // resolved relative to `path` (or to the external tileset's own path). On failure returns
    // false with `error` saying what is wrong and where; `out` is then unspecified.
    static bool parse(const std::string& xml, const std::string& path, const FileReader& reader,
                      TMXMapInfo& out, std::string& error);
};

}  // namespace eng
