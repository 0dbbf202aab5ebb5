/*
 * Breaks the outgoing scene into tiles, strips or bands and removes them to reveal the incoming
 * scene. Each frame paints the whole incoming picture first and then whatever is left of the
 * outgoing one on top, so a piece disappears simply by not being drawn. The fading styles give
 * each piece a delay and let wave() turn it into that piece's own progress. The turn-off style
 * instead reads a shuffled ranking that the constructor prepares once, which keeps a tile gone
 * from one frame to the next.
 */
#include "transitions/TileTransition.h"

#include <algorithm>
#include <cmath>

#include "core/TransitionCanvas.h"

namespace eng {

namespace {

using Picture = TransitionCanvas::Picture;
constexpr int kCols = 12;
constexpr int kRows = 7;
constexpr int kStrips = 12;
constexpr int kSplits = 4;

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// How far the tile at delay d (0 first .. 1 last) has gone at progress t.
float wave(float t, float d) {
    // A piece takes half of the transition to go. With d = 0 it runs from t = 0 to 0.5, with d = 1
    // from 0.5 to 1, and with d = 0.5 it is half gone at t = 0.5.
    return clamp01(t * 2.f - d);
}

// The tile `cell` of the outgoing picture shrunk about its centre to `keep` of its size.
void shrunkTile(TransitionCanvas& canvas, const Rect& cell, float keepX, float keepY) {
    if (keepX <= 0.f || keepY <= 0.f) return;
    float w = cell.size.width * keepX, h = cell.size.height * keepY;
    Rect dst{cell.getMidX() - w * 0.5f, cell.getMidY() - h * 0.5f, w, h};
    // The source stays the full cell while the target shrinks, so the tile's picture is scaled
    // down rather than cropped. Its opacity falls along with the smaller of the two factors.
    canvas.rect(Picture::Out, dst, cell, uint8_t(std::lround(255.f * std::min(keepX, keepY))));
}

}  // namespace

std::shared_ptr<TileTransition> TileTransition::create(Style style, float duration,
                                                       std::shared_ptr<Scene> in) {
    return std::make_shared<TileTransition>(style, duration, std::move(in));
}

TileTransition::TileTransition(Style style, float duration, std::shared_ptr<Scene> in)
    : TransitionScene(duration, std::move(in)), style_(style) {
    // The other styles never read order_, so it stays empty for them.
    if (style_ != Style::TurnOff) return;
    order_.resize(kCols * kRows);
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = uint16_t(i);
    uint32_t seed = 0x2545F491u;
    // Shuffles by swapping each entry, from the last down, with one at or before it, so order_
    // stays a permutation of 0 to 83. The unsigned seed wraps around by design, and its low bits
    // are shifted out because they repeat soonest in this kind of generator.
    for (size_t i = order_.size() - 1; i > 0; --i) {
        seed = seed * 1664525u + 1013904223u;
        std::swap(order_[i], order_[(seed >> 8) % (i + 1)]);
    }
}

void TileTransition::compose(TransitionCanvas& canvas, float t) {
    Size s = canvas.size();
    canvas.rect(Picture::In, canvas.bounds());
    float tw = s.width / kCols, th = s.height / kRows;
    switch (style_) {
        case Style::FadeTowardTopRight:
        case Style::FadeTowardBottomLeft:
            for (int j = 0; j < kRows; ++j)
                for (int i = 0; i < kCols; ++i) {
                    // The delay grows along the diagonal: the tile at column 0, row 0 gets 0 and
                    // the one at column 11, row 6 gets 17 / 17 = 1.
                    float d = float(i + j) / float(kCols + kRows - 2);
                    if (style_ == Style::FadeTowardBottomLeft) d = 1.f - d;
                    float keep = 1.f - wave(t, d);
                    shrunkTile(canvas, {tw * i, th * j, tw, th}, keep, keep);
                }
            return;
        case Style::StripsUp:
        case Style::StripsDown: {
            float sh = s.height / kStrips;
            for (int j = 0; j < kStrips; ++j) {
                float d = float(j) / float(kStrips - 1);
                if (style_ == Style::StripsDown) d = 1.f - d;
                float keep = 1.f - wave(t, d);
                if (keep <= 0.f) continue;
                // Each strip thins toward the side the fade travels to.
                Rect cell{0.f, sh * j, s.width, sh};
                float h = sh * keep;
                // Going up, a strip keeps its top edge and loses height from below; going down, it
                // keeps its bottom edge. Source and target are the same rectangle, so the picture
                // is cropped in place and not squeezed.
                float y = style_ == Style::StripsUp ? cell.getMaxY() - h : cell.getMinY();
                canvas.rect(Picture::Out, {0.f, y, s.width, h}, {0.f, y, s.width, h},
                            uint8_t(std::lround(255.f * keep)));
            }
            return;
        }
        case Style::TurnOff: {
            // This many tiles are gone by now: 42 of the 84 at t = 0.5, and all of them at t = 1.
            int off = int(t * float(order_.size()));
            for (size_t k = 0; k < order_.size(); ++k) {
                // order_[k] is the turn at which tile k goes, not the index of the k-th tile to
                // go. Each tile can thus be tested on its own while the loop walks the grid row by
                // row.
                if (int(order_[k]) < off) continue;
                int i = int(k) % kCols, j = int(k) / kCols;
                canvas.rect(Picture::Out, {tw * i, th * j, tw, th});
            }
            return;
        }
        case Style::SplitRows:
        case Style::SplitColumns: {
            float e = t * t;  // slow start, then the pieces fly off
            for (int k = 0; k < kSplits; ++k) {
                // Neighbouring pieces part in opposite directions, even ones toward negative and
                // odd ones toward positive coordinates. At t = 1 the shift is a full screen, so no
                // piece is left in view.
                float dir = k % 2 ? 1.f : -1.f;
                Rect cell = style_ == Style::SplitRows
                                ? Rect{0.f, s.height / kSplits * k, s.width, s.height / kSplits}
                                : Rect{s.width / kSplits * k, 0.f, s.width / kSplits, s.height};
                Rect dst = cell;
                if (style_ == Style::SplitRows) {
                    dst.origin.x += dir * s.width * e;
                } else {
                    dst.origin.y += dir * s.height * e;
                }
                canvas.rect(Picture::Out, dst, cell);
            }
            return;
        }
    }
}

}  // namespace eng
