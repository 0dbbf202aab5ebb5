/*
 * Clips whatever is drawn through it to a shape made of convex polygons, or to everything outside
 * that shape, before passing the remaining triangles to an inner renderer; other calls are
 * forwarded. reset must come first, since each method works through the pointers it stores.
 * Untextured triangles of one colour are cut into pixel-high rectangles by drawRows; others are
 * cut polygon by polygon and rebuilt by emitPiece. Both paths gather their result in one shared
 * scratch buffer and send it as a single batch, or send nothing when it is empty.
 */
#include "nodes/ClipRenderer.h"

#include <algorithm>
#include <cmath>

#include "core/Director.h"
#include "nodes/PolygonMath.h"
#include "nodes/QuadTriangles.h"

namespace eng {

namespace {

struct Box {
    float x0, y0, x1, y1;
};

// Reads p[0] unconditionally, so n must be at least 1; this goes for the shape's pieces too.
Box boundsOf(const Vec2* p, size_t n) {
    Box b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (size_t i = 1; i < n; ++i) {
        b.x0 = std::min(b.x0, p[i].x);
        b.y0 = std::min(b.y0, p[i].y);
        b.x1 = std::max(b.x1, p[i].x);
        b.y1 = std::max(b.y1, p[i].y);
    }
    return b;
}

// Strict comparisons: boxes that merely share an edge have no common area and don't count.
bool overlaps(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Adding 0.5 makes the cast round to nearest: weights 0.5, 0.5, 0 over 0 and 255 give 128. The
// clamp absorbs weights that rounding pushes slightly outside 0..1, which would otherwise wrap or
// overflow the byte.
uint8_t mix(float a, float b, float c, uint8_t x, uint8_t y, uint8_t z) {
    return uint8_t(std::clamp(a * x + b * y + c * z + 0.5f, 0.f, 255.f));
}

}  // namespace

// Keeps only the addresses: the renderer and the pieces must outlive the draws that follow, and
// edits to the pieces show in the next draw.
void ClipRenderer::reset(Renderer& inner, const std::vector<std::vector<Vec2>>& pieces,
                         bool inverted) {
    inner_ = &inner;
    pieces_ = &pieces;
    inverted_ = inverted;
}

std::shared_ptr<Texture> ClipRenderer::createTexture(const Image& image) {
    return inner_->createTexture(image);
}
std::shared_ptr<Texture> ClipRenderer::createRenderTarget(int width, int height) {
    return inner_->createRenderTarget(width, height);
}
bool ClipRenderer::updateTexture(Texture& texture, const Image& image) {
    return inner_->updateTexture(texture, image);
}
void ClipRenderer::setDesignSize(Size designSize) {
    inner_->setDesignSize(designSize);
}
Size ClipRenderer::getOutputSize() const {
    return inner_->getOutputSize();
}
void ClipRenderer::beginFrame(Color4B clear) {
    inner_->beginFrame(clear);
}
void ClipRenderer::endFrame() {
    inner_->endFrame();
}
// Applied by the inner renderer, so a rectangle narrows the result further on top of the shape.
void ClipRenderer::pushClipRect(const Rect& r) {
    inner_->pushClipRect(r);
}
void ClipRenderer::popClipRect() {
    inner_->popClipRect();
}
void ClipRenderer::setRenderTarget(Texture* target) {
    inner_->setRenderTarget(target);
}
bool ClipRenderer::readPixels(Image& out) {
    return inner_->readPixels(out);
}

// Expects a convex polygon of at least one point lying in the plane of tri; results are appended
// to out_.
void ClipRenderer::emitPiece(const Vec2* pts, int n, const Vertex* tri) {
    // Barycentric weights against the source triangle carry its colours and uvs over.
    const Vec2 a = tri[0].pos, b = tri[1].pos, c = tri[2].pos;
    const float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // det is twice the signed area of the source triangle. Without this exit a degenerate triangle
    // would divide by almost zero below.
    if (std::fabs(det) < 1e-12f) return;
    auto vertexAt = [&](Vec2 p) {
        // For the triangle (0,0), (4,0), (0,4) and p = (1,2), det is 16, wb = 4/16 = 0.25, wc =
        // 8/16 = 0.5 and wa = 0.25. The sign of det cancels, so either winding works.
        float wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / det;
        float wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / det;
        float wa = 1.f - wb - wc;
        Vertex v;
        v.pos = p;
        v.color = {mix(wa, wb, wc, tri[0].color.r, tri[1].color.r, tri[2].color.r),
                   mix(wa, wb, wc, tri[0].color.g, tri[1].color.g, tri[2].color.g),
                   mix(wa, wb, wc, tri[0].color.b, tri[1].color.b, tri[2].color.b),
                   mix(wa, wb, wc, tri[0].color.a, tri[1].color.a, tri[2].color.a)};
        v.uv = tri[0].uv * wa + tri[1].uv * wb + tri[2].uv * wc;
        return v;
    };
    const Vertex first = vertexAt(pts[0]);
    // A fan around the first point, valid because the polygon is convex: five points give
    // triangles 0-1-2, 0-2-3 and 0-3-4. Fewer than three points give none.
    for (int i = 1; i + 1 < n; ++i) {
        out_.push_back(first);
        out_.push_back(vertexAt(pts[i]));
        out_.push_back(vertexAt(pts[i + 1]));
    }
}

namespace {

// Where the horizontal line at y crosses the convex polygon; false when it misses.
bool crossing(const Vec2* p, size_t n, float y, float& x0, float& x1) {
    bool hit = false;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n];
        // Half-open test: a vertex exactly on the line counts as below it, and a horizontal edge
        // never matches, which keeps b.y - a.y nonzero in the division.
        if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) {
            float x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (!hit) {
                x0 = x1 = x;
                hit = true;
            } else {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
        }
    }
    return hit && x1 > x0;
}

}  // namespace

// Returns false, having drawn nothing, when the colours differ or there is no usable scale; the
// caller then clips by polygon. True means the draw is dealt with, even if nothing was visible.
bool ClipRenderer::drawRows(const Vertex* vertices, int count, BlendMode blend) {
    const Color4B c = vertices[0].color;
    float ymin = vertices[0].pos.y, ymax = ymin;
    for (int i = 0; i < count; ++i) {
        if (!(vertices[i].color == c)) return false;
        ymin = std::min(ymin, vertices[i].pos.y);
        ymax = std::max(ymax, vertices[i].pos.y);
    }
    // Rows one output pixel high on a grid shared by every draw, so neighbours meet exactly.
    const Size out = inner_->getOutputSize();
    const Size design = Director::getInstance().getWinSize();
    // The uniform letterbox scale. A 960x640 output for a 480x320 design gives scale 2 and rows
    // 0.5 design points high.
    const float scale = std::min(out.width / design.width, out.height / design.height);
    if (!(scale > 0.f)) return false;
    const float row = 1.f / scale;
    // Only the design area is ever seen (the output and render targets show exactly it).
    ymin = std::max(ymin, 0.f);
    ymax = std::min(ymax, design.height);
    const auto& pieces = *pieces_;
    out_.clear();
    // Starts at the grid row containing ymin: with rows of 0.5, ymin 3.2 gives k = 6, the row from
    // 3.0 to 3.5. Multiplying k each time avoids accumulated rounding error.
    for (long k = long(std::floor(ymin / row)); float(k) * row < ymax; ++k) {
        // A row is judged by its centre line alone, so its full height is either filled or left
        // out at a given x.
        const float y0 = float(k) * row, y1 = float(k + 1) * row, yc = (float(k) + 0.5f) * row;
        // The drawn area on this row: the triangles' spans, merged.
        spans_.clear();
        for (int t = 0; t + 2 < count; t += 3) {
            const Vec2 tri[3] = {vertices[t].pos, vertices[t + 1].pos, vertices[t + 2].pos};
            Span s;
            if (crossing(tri, 3, yc, s.x0, s.x1)) spans_.push_back(s);
        }
        if (spans_.empty()) continue;
        std::sort(spans_.begin(), spans_.end(), [](Span a, Span b) { return a.x0 < b.x0; });
        merged_.clear();
        for (Span s : spans_) {
            // Overlapping triangles become one span, so a translucent colour is blended once; the
            // tolerance closes rounding gaps between adjacent triangles.
            if (!merged_.empty() && s.x0 <= merged_.back().x1 + 1e-3f) {
                merged_.back().x1 = std::max(merged_.back().x1, s.x1);
            } else {
                merged_.push_back(s);
            }
        }
        // The shape on this row, merged the same way.
        cut_.clear();
        for (const auto& piece : pieces) {
            Span s;
            if (crossing(piece.data(), piece.size(), yc, s.x0, s.x1)) cut_.push_back(s);
        }
        std::sort(cut_.begin(), cut_.end(), [](Span a, Span b) { return a.x0 < b.x0; });
        // The drawn spans now live in merged_, which frees spans_ to hold the merged shape.
        spans_.clear();
        for (Span s : cut_) {
            if (!spans_.empty() && s.x0 <= spans_.back().x1 + 1e-3f) {
                spans_.back().x1 = std::max(spans_.back().x1, s.x1);
            } else {
                spans_.push_back(s);
            }
        }
        auto emitSpan = [&](float a, float b) {
            // Whole pixels: SDL truncates a rectangle's position and width separately.
            a = std::round(a / row) * row;
            b = std::round(b / row) * row;
            // Also drops reversed spans, which the callers below pass when two ranges don't meet.
            // With rows of 0.5, 10.3 to 10.6 snaps to 10.5 at both ends and vanishes.
            if (b - a < row * 0.5f) return;
            out_.resize(out_.size() + 6);
            // The pointer is taken after the resize, which may move the storage.
            quadTriangles({{a, y0}, c, {}}, {{b, y0}, c, {}}, {{b, y1}, c, {}}, {{a, y1}, c, {}},
                          &out_[out_.size() - 6]);
        };
        for (Span d : merged_) {
            if (inverted_) {
                // x marks how far the span is settled; this relies on the holes being sorted and
                // disjoint. Span 0..10 with holes 2..4 and 6..12 emits 0..2 and 4..6, then the
                // final call gets 12..10 and draws nothing.
                float x = d.x0;
                for (Span h : spans_) {
                    if (h.x1 <= x || h.x0 >= d.x1) continue;
                    emitSpan(x, std::min(h.x0, d.x1));
                    x = std::max(x, h.x1);
                }
                emitSpan(x, d.x1);
            } else {
                for (Span h : spans_) emitSpan(std::max(d.x0, h.x0), std::min(d.x1, h.x1));
            }
        }
    }
    if (!out_.empty()) inner_->drawTriangles(nullptr, out_.data(), int(out_.size()), blend);
    return true;
}

void ClipRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int count,
                                 BlendMode blend) {
    if (count < 3) return;
    if (!texture && drawRows(vertices, count, blend)) return;
    out_.clear();
    const auto& pieces = *pieces_;
    for (int t = 0; t + 2 < count; t += 3) {
        const Vertex* tri = vertices + t;
        tri_.assign({tri[0].pos, tri[1].pos, tri[2].pos});
        // Gives the clipping a consistent winding. emitPiece still receives the original vertices,
        // as it weighs by position and not by order.
        if (poly::signedArea2(tri_.data(), 3) < 0.f) std::swap(tri_[1], tri_[2]);
        const Box box = boundsOf(tri_.data(), 3);
        if (!inverted_) {
            for (const auto& piece : pieces) {
                if (!overlaps(box, boundsOf(piece.data(), piece.size()))) continue;
                poly::clipConvex(tri_, piece, clipped_, tmp_);
                if (!clipped_.empty()) emitPiece(clipped_.data(), int(clipped_.size()), tri);
            }
            continue;
        }
        // Inverted: cut every piece of the shape out of what is left of the triangle.
        cur_ = tri_;
        // cur_ packs the remaining polygons end to end and curStarts_ holds where each begins:
        // starts 0 and 4 with seven points mean points 0..3 and 4..6.
        curStarts_.assign({0});
        for (const auto& piece : pieces) {
            // Nothing is left of the triangle, so further pieces can't change it.
            if (curStarts_.empty()) break;
            const Box pieceBox = boundsOf(piece.data(), piece.size());
            next_.clear();
            nextStarts_.clear();
            for (size_t k = 0; k < curStarts_.size(); ++k) {
                int begin = curStarts_[k];
                int end = k + 1 < curStarts_.size() ? curStarts_[k + 1] : int(cur_.size());
                a_.assign(cur_.begin() + begin, cur_.begin() + end);
                if (!overlaps(boundsOf(a_.data(), a_.size()), pieceBox)) {
                    // Recorded before the insertion, so it indexes the polygon's first point. A
                    // polygon clear of this piece survives whole.
                    nextStarts_.push_back(int(next_.size()));
                    next_.insert(next_.end(), a_.begin(), a_.end());
                    continue;
                }
                // The input moves to clipped_ because a_ is itself passed to the call as a
                // separate buffer.
                clipped_ = a_;
                poly::subtractConvex(clipped_, piece, next_, nextStarts_, a_, b_);
            }
            // What survived this piece becomes the input for the next; swapping reuses both
            // buffers' storage.
            cur_.swap(next_);
            curStarts_.swap(nextStarts_);
        }
        for (size_t k = 0; k < curStarts_.size(); ++k) {
            int begin = curStarts_[k];
            int end = k + 1 < curStarts_.size() ? curStarts_[k + 1] : int(cur_.size());
            emitPiece(cur_.data() + begin, end - begin, tri);
        }
    }
    if (!out_.empty()) inner_->drawTriangles(texture, out_.data(), int(out_.size()), blend);
}

}  // namespace eng
