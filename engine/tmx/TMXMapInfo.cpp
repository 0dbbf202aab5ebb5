#include "tmx/TMXMapInfo.h"

namespace eng {

const TMXTilesetInfo* TMXMapInfo::tilesetForGid(uint32_t gid) const {
    gid &= ~kTMXFlagsMask;
    if (gid == 0) return nullptr;
    // Sets are sorted by firstGid; maps have a handful, so a backward scan is quickest.
    for (auto it = tilesets.rbegin(); it != tilesets.rend(); ++it)
        if (it->firstGid <= gid) return &*it;
    return nullptr;
}

}  // namespace eng
