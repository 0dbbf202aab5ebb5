#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/Geometry.h"
#include "tmx/Value.h"

// One tileset of a map as read from the file: either one picture cut into a grid of tiles, or a
// collection of pictures, one per tile. Local tile ids count from 0; the map's gids from
// `firstGid`.
namespace eng {

struct TMXTilesetInfo {
    std::string name;
    std::string sourcePath;  // the resolved .tsx file it was read from; empty when embedded
    uint32_t firstGid = 1;
    Size tileSize;          // pixels of one tile
    int spacing = 0;        // pixels between tiles of the picture
    int margin = 0;         // pixels around the grid
    int tileCount = 0;      // tiles in the set; 0 when the file did not say
    int columns = 0;        // tiles per row of the picture; 0 when unknown
    Vec2 tileOffset;        // drawing offset in pixels, x right, y down (as the file says)
    std::string imagePath;  // resolved picture path; empty for a collection of pictures
    Size imageSize;         // as the file says; 0 when it did not
    std::optional<Color3B> colorKey;  // pixels of this colour in the picture are transparent
    std::map<uint32_t, ValueMap> tileProperties;  // by local id
    std::map<uint32_t, std::string> tileImages;   // collections: local id -> resolved path
    std::map<uint32_t, Color3B> tileColorKeys;    // collections: colour keys of those pictures

    bool isCollection() const { return imagePath.empty(); }
    // True when `gid` (flags masked off) names a tile of this set.
    bool containsGid(uint32_t gid) const;
    // The tile's rectangle in pixels of its picture (top-left origin). `pictureSize` is the
    // loaded picture's size, used when the file gave no column count.
    Rect rectForGid(uint32_t gid, Size pictureSize) const;
};

}  // namespace eng
