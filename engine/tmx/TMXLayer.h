#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Node.h"
#include "core/Renderer.h"
#include "tmx/TMXMapInfo.h"
#include "tmx/Value.h"

// One tile layer of a map. The tiles are drawn in batches, one draw call per picture, and only
// those inside the visible part of the screen (found through the layer's world transform).
//
// Tile coordinates count like the editor: column 0 on the left, row 0 at the top; fractional
// coordinates are floored to their tile, so anything left of or above the layer is outside.
// In node space (y up) the tile (c, r) has its lower-left corner at getPositionAt({c, r}).
namespace eng {

class Sprite;
class TMXTileset;

class TMXLayer : public Node {
  public:
    // Made by TMXTiledMap from the layer's data and the map's tilesets.
    static std::shared_ptr<TMXLayer> create(
        const TMXLayerInfo& info, Size mapTileSize,
        std::vector<std::shared_ptr<const TMXTileset>> tilesets);
    TMXLayer(const TMXLayerInfo& info, Size mapTileSize,
             std::vector<std::shared_ptr<const TMXTileset>> tilesets);
    ~TMXLayer() override;

    const std::string& getLayerName() const { return layerName_; }
    Size getLayerSize() const { return {float(width_), float(height_)}; }  // tiles
    Size getMapTileSize() const { return mapTileSize_; }                   // pixels
    const ValueMap& getProperties() const { return properties_; }
    const Value& getProperty(std::string_view name) const { return valueAt(properties_, name); }

    // The gid at a tile, flag bits masked off (they go to `flags` when given); 0 for an empty
    // tile or a coordinate outside the layer.
    uint32_t getTileGIDAt(const Vec2& tileCoord, uint32_t* flags = nullptr) const;
    // The column (or row) a tile coordinate falls in, as getTileGIDAt floors it; -1 outside
    // the layer's width (or height).
    long columnOf(float x) const { return indexWithin(x, width_); }
    long rowOf(float y) const { return indexWithin(y, height_); }
    // The gid, flag bits masked off, at a column and row of columnOf and rowOf: that of
    // getTileGIDAt for the coordinates they came from, without flooring them again; 0 for -1.
    uint32_t gidAtCell(long column, long row) const {
        if (column < 0 || row < 0) return 0;
        return gids_[size_t(row) * size_t(width_) + size_t(column)] & ~kTMXFlagsMask;
    }
    // Empties the tile, and drops its sprite if getTileAt made one that is still a child.
    void removeTileAt(const Vec2& tileCoord);
    // Takes the tile out of the batched drawing: the cell becomes empty (getTileGIDAt gives 0)
    // and the tile is shown by a Sprite child of this layer, anchored at its centre and placed
    // where the tile was, free to be moved, animated or re-parented. Asking again for the same
    // cell while the sprite is still a child returns it; an empty cell or a coordinate outside
    // gives null.
    Sprite* getTileAt(const Vec2& tileCoord);
    // The same without a new sprite: empties the cell and makes `sprite` (which the caller
    // owns and places) show the tile as getTileAt's sprite would, placed in this layer's
    // space. False, and the sprite untouched, for an empty cell or a coordinate outside.
    bool takeTileInto(const Vec2& tileCoord, Sprite& sprite);
    // Back to the tiles of `info` (the data it was made from), as a layer just made: emptied
    // cells are filled again and the sprites getTileAt made that are still children go. A
    // map copy run over again (a looping fragment) shows all of its tiles once more.
    void restoreTiles(const TMXLayerInfo& info);
    // Lower-left corner of a tile in node space.
    Vec2 getPositionAt(const Vec2& tileCoord) const;

    void draw(Renderer& renderer, const DrawState& state) override;

  private:
    // The set owning a gid (flags off), or null.
    const TMXTileset* tilesetFor(uint32_t gid) const;
    // Index of the cell, or -1 outside.
    long cellIndex(const Vec2& tileCoord) const;
    static long indexWithin(float coord, int count) {
        const float c = std::floor(coord);
        return c >= 0.f && c < float(count) ? long(c) : -1;
    }
    void reserveBatches();

    struct Batch {
        const Texture* texture = nullptr;
        std::vector<Vertex> vertices;  // capacity kept from frame to frame
    };

    std::string layerName_;
    int width_ = 0, height_ = 0;
    Size mapTileSize_;
    ValueMap properties_;
    std::vector<uint32_t> gids_;  // raw, flags kept
    std::vector<std::shared_ptr<const TMXTileset>> tilesets_;
    float cullMargin_ = 0.f;  // how far a tile can reach out of its cell, pixels
    std::vector<Batch> batches_;
    std::unordered_map<long, std::weak_ptr<Sprite>> tileSprites_;  // by cell index
};

}  // namespace eng
