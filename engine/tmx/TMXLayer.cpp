/*
 * Keeps one tile layer as a row-major array of raw gids, flip bits included and row 0 at the top,
 * and draws the cells in view as textured quads gathered into one vertex batch per texture. A cell
 * can also be handed over to a Sprite: its gid then becomes 0, so the batched drawing skips it,
 * and a weak entry in tileSprites_ finds the sprite made by getTileAt again. Gid lookups rely on
 * the tilesets staying sorted by first gid, which the constructor sets up before it sizes the
 * batches.
 */
#include "tmx/TMXLayer.h"

#include <algorithm>
#include <cmath>

#include "core/Director.h"
#include "nodes/QuadTriangles.h"
#include "nodes/Sprite.h"
#include "tmx/TMXTileset.h"

namespace eng {

std::shared_ptr<TMXLayer> TMXLayer::create(
    const TMXLayerInfo& info, Size mapTileSize,
    std::vector<std::shared_ptr<const TMXTileset>> tilesets) {
    return std::make_shared<TMXLayer>(info, mapTileSize, std::move(tilesets));
}

TMXLayer::TMXLayer(const TMXLayerInfo& info, Size mapTileSize,
                   std::vector<std::shared_ptr<const TMXTileset>> tilesets)
    : layerName_(info.name),
      width_(std::max(info.width, 0)),
      height_(std::max(info.height, 0)),
      mapTileSize_(mapTileSize),
      properties_(info.properties),
      gids_(info.gids),
      tilesets_(std::move(tilesets)) {
    // Parsed layers always match; hand-made ones must not make a lookup run off the end.
    gids_.resize(size_t(width_) * size_t(height_), 0);
    // Lookups scan from the back and take the first tileset whose firstGid is not above the gid,
    // so ascending order is required. With first gids 1 and 101, gid 100 belongs to the first and
    // gid 150 to the second.
    std::sort(tilesets_.begin(), tilesets_.end(), [](const auto& a, const auto& b) {
        return a->getInfo().firstGid < b->getInfo().firstGid;
    });
    setName(info.name);
    setContentSize({float(width_) * mapTileSize.width, float(height_) * mapTileSize.height});
    setVisible(info.visible);
    setOpacity(info.opacity);
    for (const auto& ts : tilesets_) {
        const TMXTilesetInfo& t = ts->getInfo();
        // The margin is how far a picture may reach out of its cell: a 32x64 tile with offset (0,
        // -8) asks for 64 + 0 + 8 = 72.
        cullMargin_ =
            std::max(cullMargin_, std::max(t.tileSize.width, t.tileSize.height) +
                                      std::abs(t.tileOffset.x) + std::abs(t.tileOffset.y));
    }
    // Comes last because it reads gids_, the sorted tilesets_ and the finished cullMargin_.
    reserveBatches();
}

void TMXLayer::reserveBatches() {
    // Room for what one screen shows of each tileset, made with the layer: a fragment coming
    // into view draws without allocating.
    const Size view = Director::getInstance().getVisibleSize();
    if (!(view.width > 0.f && view.height > 0.f) || mapTileSize_.width <= 0.f ||
        mapTileSize_.height <= 0.f)
        return;
    // Cells one screen axis can touch, capped at the layer's own count; the 2 extra cover partly
    // visible cells at the ends. A length of 320 with tiles of 32 and a margin of 32 gives 384 /
    // 32 + 2 = 14. It is only a starting size: a layer scaled down shows more cells and the
    // vectors grow.
    auto cellsAcross = [this](float length, float tile, int cells) {
        return std::min<size_t>(size_t(cells),
                                size_t(std::ceil((length + 2.f * cullMargin_) / tile)) + 2);
    };
    const size_t onScreen = cellsAcross(view.width, mapTileSize_.width, width_) *
                            cellsAcross(view.height, mapTileSize_.height, height_);
    std::vector<size_t> cells(tilesets_.size(), 0);
    for (uint32_t raw : gids_) {
        const uint32_t gid = raw & ~kTMXFlagsMask;
        for (size_t i = tilesets_.size(); gid && i-- > 0;)
            if (tilesets_[i]->getInfo().firstGid <= gid) {
                ++cells[i];
                break;
            }
    }
    // Six vertices per cell, and no batch for a tileset without cells. These batches carry no
    // texture yet; draw claims them as textures turn up.
    for (size_t used : cells)
        if (used) batches_.emplace_back().vertices.reserve(std::min(used, onScreen) * 6);
}

TMXLayer::~TMXLayer() = default;

// Row-major index, or -1 outside the layer, which callers must test before indexing: in a layer 10
// wide, column 3 of row 2 is 23.
long TMXLayer::cellIndex(const Vec2& tileCoord) const {
    const long c = columnOf(tileCoord.x), r = rowOf(tileCoord.y);
    return c < 0 || r < 0 ? -1 : r * width_ + c;
}

// Expects the flip bits already masked off, since they would enlarge the number and pick a later
// tileset. Null when the gid lies below every firstGid; the pointer stays owned by tilesets_.
const TMXTileset* TMXLayer::tilesetFor(uint32_t gid) const {
    for (auto it = tilesets_.rbegin(); it != tilesets_.rend(); ++it)
        if ((*it)->getInfo().firstGid <= gid) return it->get();
    return nullptr;
}

// Outside the layer both the gid and the flags read 0, just like an empty cell or one whose tile
// went to a sprite.
uint32_t TMXLayer::getTileGIDAt(const Vec2& tileCoord, uint32_t* flags) const {
    long i = cellIndex(tileCoord);
    uint32_t raw = i < 0 ? 0 : gids_[size_t(i)];
    if (flags) *flags = raw & kTMXFlagsMask;
    return raw & ~kTMXFlagsMask;
}

// Bottom-left corner of the cell in node space, where y points up while rows count down: with 10
// rows of height 32, row 0 gives y 288 and row 9 gives 0. Coordinates outside the layer are not
// rejected.
Vec2 TMXLayer::getPositionAt(const Vec2& tileCoord) const {
    float c = std::floor(tileCoord.x), r = std::floor(tileCoord.y);
    return {c * mapTileSize_.width, (float(height_) - 1.f - r) * mapTileSize_.height};
}

void TMXLayer::removeTileAt(const Vec2& tileCoord) {
    long i = cellIndex(tileCoord);
    if (i < 0) return;
    gids_[size_t(i)] = 0;
    auto it = tileSprites_.find(i);
    if (it == tileSprites_.end()) return;
    // A sprite that has since moved to another parent is left there; only the entry is dropped.
    if (auto sprite = it->second.lock(); sprite && sprite->getParent() == this)
        removeChild(sprite.get());
    tileSprites_.erase(it);
}

// Sprites made by getTileAt go first, or their tiles would show twice once the gids return.
// Sprites filled directly through takeTileInto are not tracked and stay. The layer keeps its size:
// surplus gids are ignored, missing ones become 0.
void TMXLayer::restoreTiles(const TMXLayerInfo& info) {
    for (auto& [cell, made] : tileSprites_)
        if (auto sprite = made.lock(); sprite && sprite->getParent() == this)
            removeChild(sprite.get());
    tileSprites_.clear();
    const size_t kept = std::min(info.gids.size(), gids_.size());
    std::copy_n(info.gids.begin(), kept, gids_.begin());
    std::fill(gids_.begin() + long(kept), gids_.end(), 0u);
}

// The first call turns the cell into a child sprite, and later calls return that sprite while it
// remains a child here. Once it has left, the cell reads as empty and the result is null until
// restoreTiles brings the gid back.
Sprite* TMXLayer::getTileAt(const Vec2& tileCoord) {
    long i = cellIndex(tileCoord);
    if (i < 0) return nullptr;
    if (auto it = tileSprites_.find(i); it != tileSprites_.end()) {
        if (auto sprite = it->second.lock(); sprite && sprite->getParent() == this)
            return sprite.get();
        tileSprites_.erase(it);
    }
    auto sprite = Sprite::create();
    if (!takeTileInto(tileCoord, *sprite)) return nullptr;
    addChild(sprite);
    tileSprites_[i] = sprite;
    return sprite.get();
}

// On false, for a cell that is outside, empty or without a tileset, neither the sprite nor the
// layer has changed.
bool TMXLayer::takeTileInto(const Vec2& tileCoord, Sprite& sprite) {
    long i = cellIndex(tileCoord);
    if (i < 0) return false;
    uint32_t raw = gids_[size_t(i)];
    uint32_t gid = raw & ~kTMXFlagsMask;
    const TMXTileset* ts = gid ? tilesetFor(gid) : nullptr;
    if (!ts) return false;

    Rect rect;
    const std::shared_ptr<Texture>& texture = ts->textureFor(gid, rect);
    const TMXTilesetInfo& info = ts->getInfo();
    sprite.setTexture(texture);
    if (!texture) {
        // No picture (logic tests, a missing file): the sprite still stands for the tile.
        sprite.setContentSize(info.tileSize);
    } else if (rect.size.width > 0.f && rect.size.height > 0.f) {
        sprite.setTextureRect(rect);
    } else {
        sprite.setTextureRect(
            Rect(0.f, 0.f, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
    }
    // The editor applies the diagonal flip first, then the horizontal and vertical ones. A
    // diagonal flip is a quarter turn clockwise of the picture flipped vertically; moving the
    // later flips through the turn swaps their axes.
    bool h = raw & kTMXFlipHorizontal, v = raw & kTMXFlipVertical;
    // The diagonal bit alone gives the turn plus a Y flip; diagonal with horizontal leaves both
    // flips off, a plain quarter turn clockwise.
    if (raw & kTMXFlipDiagonal) {
        sprite.setRotation(90.f);
        sprite.setFlippedX(v);
        sprite.setFlippedY(!h);
    } else {
        sprite.setRotation(0.f);
        sprite.setFlippedX(h);
        sprite.setFlippedY(v);
    }
    Vec2 corner = getPositionAt(tileCoord);
    sprite.setScale(1.f);
    sprite.setAnchorPoint({0.5f, 0.5f});
    // The centre anchor lets turns and flips happen in place. The tile offset counts y downwards,
    // hence the minus: corner y 288, offset 8 and tile height 48 give 288 - 8 + 24 = 304.
    sprite.setPosition(corner.x + info.tileOffset.x + info.tileSize.width * 0.5f,
                       corner.y - info.tileOffset.y + info.tileSize.height * 0.5f);
    sprite.setOpacity(getOpacity());
    // Cleared only once the sprite is complete; from here draw skips the cell and a second take
    // returns false.
    gids_[size_t(i)] = 0;
    return true;
}

void TMXLayer::draw(Renderer& renderer, const DrawState& state) {
    const AffineTransform& t = state.transform;
    // A zero determinant has no inverse, which the view calculation below needs.
    if (t.a * t.d - t.b * t.c == 0.f || width_ == 0 || height_ == 0) return;

    // The visible part of the screen in node space, widened by how far a tile can reach out
    // of its cell, then cut to whole cells.
    Director& director = Director::getInstance();
    Rect screen(director.getVisibleOrigin(), director.getVisibleSize());
    Rect view = t.inverse().applyRect(screen);
    const float tw = mapTileSize_.width, th = mapTileSize_.height;
    const float top = float(height_) * th;
    // NaN (a broken transform) counts as 0, so nothing is drawn rather than anything read.
    auto clampTo = [](float v, int hi) { return v > 0.f ? int(std::min(v, float(hi))) : 0; };
    int c0 = clampTo(std::floor((view.getMinX() - cullMargin_) / tw), width_);
    int c1 = clampTo(std::ceil((view.getMaxX() + cullMargin_) / tw), width_);
    // Rows run down from the top edge, so the view's highest y gives the first row. With top 320,
    // view y 0 to 100, margin 32 and tiles of 32, r0 is floor(5.875) = 5 and r1 is 11 cut to 10
    // rows, exclusive.
    int r0 = clampTo(std::floor((top - view.getMaxY() - cullMargin_) / th), height_);
    int r1 = clampTo(std::ceil((top - view.getMinY() + cullMargin_) / th), height_);
    if (c0 >= c1 || r0 >= r1) return;

    // Clearing keeps each batch's capacity and texture, so the next frame finds the same batch
    // again.
    for (Batch& b : batches_) b.vertices.clear();
    const Color4B color{state.color.r, state.color.g, state.color.b, state.opacity};
    uint32_t lastGid = 0;
    const TMXTileset* ts = nullptr;
    const Texture* texture = nullptr;
    Rect rect;
    Batch* batch = nullptr;
    for (int r = r0; r < r1; ++r) {
        const uint32_t* row = &gids_[size_t(r) * size_t(width_)];
        const float y = (float(height_) - 1.f - float(r)) * th;
        for (int c = c0; c < c1; ++c) {
            const uint32_t raw = row[c];
            const uint32_t gid = raw & ~kTMXFlagsMask;
            if (gid == 0) continue;
            // Runs of the same gid reuse the tileset, texture and rect. A gid without a texture
            // leaves null here, and the check after this block skips its repeats.
            if (gid != lastGid) {
                lastGid = gid;
                ts = tilesetFor(gid);
                texture = ts ? ts->textureFor(gid, rect).get() : nullptr;
                if (!texture) continue;
                if (!batch || batch->texture != texture) {
                    auto it = std::find_if(batches_.begin(), batches_.end(),
                                           [&](const Batch& b) { return b.texture == texture; });
                    if (it == batches_.end())  // a batch made ready with the layer, or a new one
                        it = std::find_if(batches_.begin(), batches_.end(),
                                          [](const Batch& b) { return !b.texture; });
                    // Inserting may move the batches, so the pointer is taken afresh right after.
                    if (it == batches_.end()) it = batches_.insert(batches_.end(), Batch{});
                    it->texture = texture;
                    batch = &*it;
                }
            }
            if (!texture) continue;

            const TMXTilesetInfo& info = ts->getInfo();
            const float x0 = float(c) * tw + info.tileOffset.x;
            const float y0 = y - info.tileOffset.y;
            const float x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
            const float u0 = rect.getMinX() / float(texture->getPixelsWide());
            const float u1 = rect.getMaxX() / float(texture->getPixelsWide());
            const float v0 = rect.getMinY() / float(texture->getPixelsHigh());
            const float v1 = rect.getMaxY() / float(texture->getPixelsHigh());
            // Texture coordinate shown at a display corner (right?, bottom?): the flips undone
            // in reverse order of the editor's (diagonal, horizontal, vertical).
            auto uv = [&](bool right, bool bottom) {
                if (raw & kTMXFlipVertical) bottom = !bottom;
                if (raw & kTMXFlipHorizontal) right = !right;
                // With only the diagonal bit, the display's top right corner (true, false) becomes
                // (false, true) and shows the texture's bottom left.
                if (raw & kTMXFlipDiagonal) std::swap(right, bottom);
                return Vec2(right ? u1 : u0, bottom ? v1 : v0);
            };
            const size_t at = batch->vertices.size();
            // Grown before the address is taken, because resizing can move the vertices.
            batch->vertices.resize(at + 6);
            quadTriangles({t.apply({x0, y0}), color, uv(false, true)},
                          {t.apply({x1, y0}), color, uv(true, true)},
                          {t.apply({x1, y1}), color, uv(true, false)},
                          {t.apply({x0, y1}), color, uv(false, false)}, &batch->vertices[at]);
        }
    }
    // Batches are submitted in their stored order, so where tiles of two textures overlap, that
    // order counts and not the cells' order.
    for (const Batch& b : batches_)
        if (!b.vertices.empty())
            renderer.drawTriangles(b.texture, b.vertices.data(), int(b.vertices.size()),
                                   BlendMode::Alpha);
}

}  // namespace eng
