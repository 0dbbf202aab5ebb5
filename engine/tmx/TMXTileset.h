#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/Geometry.h"
#include "tmx/TMXTilesetInfo.h"

// A tileset with its pictures loaded through the texture cache, shared by the layers of one
// map. A picture that is missing or damaged leaves its tiles undrawn (the cache logs it once);
// the map still loads.
namespace eng {

class Texture;

class TMXTileset {
  public:
    explicit TMXTileset(TMXTilesetInfo info);

    const TMXTilesetInfo& getInfo() const { return info_; }
    // The picture of a gid of this set (flags masked off) and the tile's rectangle in its
    // pixels, top-left origin; null when the picture did not load.
    const std::shared_ptr<Texture>& textureFor(uint32_t gid, Rect& rect) const;

  private:
    TMXTilesetInfo info_;
    std::shared_ptr<Texture> texture_;                           // one picture for the whole set
    std::map<uint32_t, std::shared_ptr<Texture>> tileTextures_;  // collections, by local id
};

}  // namespace eng
