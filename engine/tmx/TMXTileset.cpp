/*
 * Loads a tileset's pictures when it is constructed and later maps a gid to a texture and a
 * rectangle. A set with one picture fills a single texture, while a collection keeps one texture
 * per local id. The lookup picks between them by the same isCollection() test and leaves the
 * rectangle arithmetic to TMXTilesetInfo.
 */
#include "tmx/TMXTileset.h"

#include "core/Renderer.h"
#include "render/TextureCache.h"

namespace eng {

TMXTileset::TMXTileset(TMXTilesetInfo info) : info_(std::move(info)) {
    TextureCache& cache = TextureCache::getInstance();
    if (!info_.isCollection())
        texture_ = info_.colorKey ? cache.addImageWithColorKey(info_.imagePath, *info_.colorKey)
                                  : cache.addImage(info_.imagePath);
    for (const auto& [id, path] : info_.tileImages) {
        auto key = info_.tileColorKeys.find(id);
        tileTextures_[id] = key == info_.tileColorKeys.end()
                                ? cache.addImage(path)
                                : cache.addImageWithColorKey(path, key->second);
    }
}

// Returns a reference to a stored pointer, hence the static null for an id without a picture.
// `rect` is written only when the result is non-null, so callers must test the result first.
const std::shared_ptr<Texture>& TMXTileset::textureFor(uint32_t gid, Rect& rect) const {
    static const std::shared_ptr<Texture> kNone;
    const std::shared_ptr<Texture>* tex = &texture_;
    if (info_.isCollection()) {
        auto it = tileTextures_.find(gid - info_.firstGid);
        if (it == tileTextures_.end()) return kNone;
        tex = &it->second;
    }
    if (*tex) rect = info_.rectForGid(gid, (*tex)->getContentSize());
    return *tex;
}

}  // namespace eng
