#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tmx/Value.h"

// A solid rectangle of a fragment in fragment space: lower-left corner, y up, as the map
// file gives it. Kept as the four numbers of the file so world coordinates come out of the
// same additions the collision rules have always made.
struct TERRAIN_RECT {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
};

// The solid shapes of one fragment: its "block" group and its "floor" group (solid only
// within a rush's plank zone). Built once when the fragment is loaded and bucketed by x, so a
// collision test looks only at the shapes near the hero however many the fragment holds.
class FragmentTerrain {
  public:
    enum Set : int { BLOCKS = 0, FLOORS = 1 };

    // `blocks`, `floors`: the objects of the groups (either may be null for a missing group);
    // `width`: the fragment's width in pixels.
    FragmentTerrain(const std::vector<eng::ValueMap>* blocks,
                    const std::vector<eng::ValueMap>* floors, float width);

    // In the order of the file.
    const std::vector<TERRAIN_RECT>& rects(Set set) const { return sets_[set].rects; }
    float width() const { return width_; }
    bool hasFloorGroup() const { return hasFloorGroup_; }
    // No shape of either set reaches above this y (NaN when a shape's height is not a number).
    float highestY() const { return highestY_; }

    // Calls f(index) once for every rectangle of `set` whose x extent may meet [left, right]
    // (fragment space), in no particular order; the caller applies its exact test.
    template <class F>
    void forEachNear(Set set, float left, float right, F&& f) const {
        const Index& s = sets_[set];
        for (uint32_t i : s.wide) f(i);
        if (s.start.size() < 2) return;
        const uint32_t lo = cellOf(left - kMargin), hi = cellOf(right + kMargin);
        for (uint32_t c = lo; c <= hi; ++c)
            for (uint32_t k = s.start[c]; k < s.start[c + 1]; ++k) {
                const uint32_t i = s.items[k];
                // A rectangle spanning several cells is visited from the first one in range.
                if (c == std::max(s.firstCell[i], lo)) f(i);
            }
    }

  private:
    // Cells of this width along x; a rectangle wider than kWideCells cells is checked always.
    static constexpr float kCell = 64.f;
    static constexpr uint32_t kWideCells = 64;
    // Slack for the rounding of world-to-fragment coordinates at cell borders.
    static constexpr float kMargin = 2.f;

    struct Index {
        std::vector<TERRAIN_RECT> rects;
        std::vector<uint32_t> firstCell;  // per rectangle
        std::vector<uint32_t> start;      // cell c holds items[start[c] .. start[c + 1])
        std::vector<uint32_t> items;
        std::vector<uint32_t> wide;  // rectangles checked whatever the query
    };

    void build(Index& s, const std::vector<eng::ValueMap>* objects);
    // Inline: every collision test of every frame asks it twice.
    uint32_t cellOf(float x) const {
        if (!(x > 0.f)) return 0;  // also NaN
        const float c = x / kCell;
        return c >= static_cast<float>(cells_ - 1) ? cells_ - 1 : static_cast<uint32_t>(c);
    }

    float width_ = 0.f;
    float highestY_ = -INFINITY;
    bool hasFloorGroup_ = false;
    uint32_t cells_ = 0;
    Index sets_[2];
};
