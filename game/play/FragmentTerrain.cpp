/*
 * Reads a fragment's object groups into rectangles and indexes each group by x in two passes, one
 * that counts and one that fills a flat item array. The constructor fixes the cell count first,
 * because both builds and every later query clamp to it. Both builds raise the same highest y, so
 * it covers blocks and floors together.
 */
#include "play/FragmentTerrain.h"

#include <algorithm>
#include <cmath>

FragmentTerrain::FragmentTerrain(const std::vector<eng::ValueMap>* blocks,
                                 const std::vector<eng::ValueMap>* floors, float width)
    : width_(width), hasFloorGroup_(floors != nullptr) {
    // A hostile width must not make the index huge: beyond this the cells just grow wider.
    const float span = std::isfinite(width) && width > 0.f ? std::min(width, 1e6f) : 0.f;
    // A width of 640 gives 640 / 64 + 1 = 11 cells; a width of 0 still gives one.
    cells_ = static_cast<uint32_t>(span / kCell) + 1;
    build(sets_[BLOCKS], blocks);
    build(sets_[FLOORS], floors);
}

void FragmentTerrain::build(Index& s, const std::vector<eng::ValueMap>* objects) {
    if (!objects) return;
    s.rects.reserve(objects->size());
    for (const eng::ValueMap& o : *objects) {
        s.rects.push_back({eng::valueAt(o, "x").asFloat(), eng::valueAt(o, "y").asFloat(),
                           eng::valueAt(o, "width").asFloat(),
                           eng::valueAt(o, "height").asFloat()});
        const TERRAIN_RECT& r = s.rects.back();
        const float y2 = r.y + r.height;  // as the collision tests add it
        // One NaN sticks for good, where std::max alone could drop it.
        highestY_ = std::isnan(r.y) || std::isnan(y2) || std::isnan(highestY_)
                        ? NAN
                        : std::max({highestY_, r.y, y2});
    }
    const uint32_t n = static_cast<uint32_t>(s.rects.size());
    s.firstCell.assign(n, 0);
    std::vector<uint32_t> lastCell(n, 0), counts(cells_ + 1, 0);
    for (uint32_t i = 0; i < n; ++i) {
        const TERRAIN_RECT& r = s.rects[i];
        const float right = r.x + r.width;
        const bool finite = std::isfinite(r.x) && std::isfinite(right);
        const uint32_t a = cellOf(std::min(r.x, right)), b = cellOf(std::max(r.x, right));
        // Cells 0 to 64 already count as wide. UINT32_MAX then keeps the rectangle out of the
        // second pass.
        if (!finite || b - a >= kWideCells) {
            s.wide.push_back(i);
            s.firstCell[i] = UINT32_MAX;
            continue;
        }
        s.firstCell[i] = a;
        lastCell[i] = b;
        for (uint32_t c = a; c <= b; ++c) ++counts[c + 1];
    }
    // Running sums turn counts into offsets: cells holding 2, 0 and 1 items give 0, 2, 2, 3.
    for (uint32_t c = 0; c < cells_; ++c) counts[c + 1] += counts[c];
    s.start = counts;
    s.items.resize(counts[cells_]);
    for (uint32_t i = 0; i < n; ++i) {
        if (s.firstCell[i] == UINT32_MAX) continue;
        // Here counts[c] is the write position of cell c, which is why start was copied before.
        for (uint32_t c = s.firstCell[i]; c <= lastCell[i]; ++c) s.items[counts[c]++] = i;
    }
}
