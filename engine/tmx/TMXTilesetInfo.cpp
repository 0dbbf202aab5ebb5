/*
 * Does the gid arithmetic of one tileset: whether a gid belongs to it, and where that tile lies in
 * its picture.
 */
#include "tmx/TMXTilesetInfo.h"

namespace eng {

bool TMXTilesetInfo::containsGid(uint32_t gid) const {
    if (gid < firstGid) return false;
    // Unsigned subtraction would wrap for a smaller gid, so the test above must come first.
    uint32_t id = gid - firstGid;
    // Ids in a collection may have gaps, so the id itself is looked up instead of being compared
    // with a count.
    if (isCollection()) return tileImages.count(id) != 0;
    return tileCount <= 0 || id < static_cast<uint32_t>(tileCount);
}

Rect TMXTilesetInfo::rectForGid(uint32_t gid, Size pictureSize) const {
    uint32_t id = gid - firstGid;
    if (isCollection()) return {0.f, 0.f, pictureSize.width, pictureSize.height};
    int cols = columns;
    if (cols <= 0) {
        // The last column has no spacing after it, so one spacing is added back before dividing. A
        // 136 px picture with margin 1, spacing 2 and 32 px tiles gives 136 / 34 = 4 columns.
        float usable = pictureSize.width - 2.f * float(margin) + float(spacing);
        float step = tileSize.width + float(spacing);
        cols = step > 0.f ? static_cast<int>(usable / step) : 0;
    }
    // Keeps the modulo and division below from dividing by zero when the picture is narrower than
    // one tile.
    if (cols <= 0) cols = 1;
    uint32_t col = id % uint32_t(cols), row = id / uint32_t(cols);
    return {float(margin) + float(col) * (tileSize.width + float(spacing)),
            float(margin) + float(row) * (tileSize.height + float(spacing)), tileSize.width,
            tileSize.height};
}

}  // namespace eng
