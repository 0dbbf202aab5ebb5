#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "tmx/TMXTilesetInfo.h"
#include "tmx/Value.h"

// A Tiled map as plain data, read by TMXParser and turned into nodes by TMXTiledMap.
// Tile coordinates count from the top-left like the editor: column 0 on the left, row 0 on
// top; tile data is row-major from there. Objects are already in y-up map space.
namespace eng {

// The flag bits the editor stores in the top of a gid.
constexpr uint32_t kTMXFlipHorizontal = 0x80000000u;
constexpr uint32_t kTMXFlipVertical = 0x40000000u;
constexpr uint32_t kTMXFlipDiagonal = 0x20000000u;
constexpr uint32_t kTMXRotateHex120 = 0x10000000u;
constexpr uint32_t kTMXFlagsMask = 0xF0000000u;

// One tile layer.
struct TMXLayerInfo {
    std::string name;
    int width = 0;               // tiles
    int height = 0;              // tiles
    std::vector<uint32_t> gids;  // width * height raw gids, flag bits kept
    bool visible = true;
    uint8_t opacity = 255;
    Vec2 offset;  // pixels, y up
    ValueMap properties;
};

// One object group; each object is a property map with "id", "name", "type", "x", "y",
// "width", "height" (x, y: the lower-left corner, y up, in map pixels), "rotation", "visible",
// "gid" for tile objects, and the object's own properties.
struct TMXObjectGroupInfo {
    std::string name;
    ValueMap properties;
    std::vector<ValueMap> objects;
};

struct TMXMapInfo {
    std::string filename;  // the path the map was read from (may be empty)
    int width = 0;         // tiles
    int height = 0;        // tiles
    Size tileSize;         // pixels
    ValueMap properties;
    std::vector<TMXTilesetInfo> tilesets;  // ordered by firstGid
    std::vector<TMXLayerInfo> layers;      // in drawing order
    std::vector<TMXObjectGroupInfo> objectGroups;

    // The set owning `gid` (flags masked off): the largest firstGid not above it; null for 0
    // or a gid below every set.
    const TMXTilesetInfo* tilesetForGid(uint32_t gid) const;
};

}  // namespace eng
