/*
 * Geometry on simple polygons for filling and clipping. Nearly all of it rests on the sign of
 * cross(): positive means a point lies left of a directed edge, which for a counter-clockwise
 * outline is the inner side. normalize() brings raw points into that winding, and the
 * triangulating, clipping and containment functions expect it without checking. clipLeft() is the
 * basic cut that clipConvex() and subtractConvex() repeat for each edge.
 */
#include "nodes/PolygonMath.h"

#include <algorithm>
#include <cmath>

namespace eng::poly {

namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) {
    // Twice the signed area of the triangle o, a, b: (0, 0), (1, 0), (0, 1) gives 1, and swapping
    // a and b gives -1.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Points on an edge count as inside, so a corner that touches a possible ear blocks it.
    return cross(a, b, p) >= 0.f && cross(b, c, p) >= 0.f && cross(c, a, p) >= 0.f;
}

}  // namespace

float signedArea2(const Vec2* pts, int n) {
    float a = 0.f;
    for (int i = 0; i < n; ++i) {
        const Vec2& p = pts[i];
        const Vec2& q = pts[(i + 1) % n];
        // Summed over all edges this is twice the area, positive for counter-clockwise points: a
        // unit square gives 2.
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

bool isConvex(const Vec2* pts, int n) {
    if (n < 3) return false;
    bool pos = false, neg = false;
    for (int i = 0; i < n; ++i) {
        float c = cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]);
        // Turns within the tolerance count as straight, so extra points along an edge do not make
        // a polygon concave.
        if (c > 1e-6f) pos = true;
        if (c < -1e-6f) neg = true;
        if (pos && neg) return false;
    }
    return true;
}

void normalize(std::vector<Vec2>& pts) {
    size_t kept = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2 p = pts[i];
        // Dropped before the duplicate test, so equal points with a bad one between them still
        // merge.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (kept > 0 && pts[kept - 1] == p) continue;
        pts[kept++] = p;
    }
    pts.resize(kept);
    while (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    // Fewer than three points have no winding and stay as they are; callers check the size.
    if (pts.size() >= 3 && signedArea2(pts.data(), int(pts.size())) < 0.f) {
        std::reverse(pts.begin(), pts.end());
    }
}

std::vector<Vec2> normalized(const Vec2* pts, int n) {
    std::vector<Vec2> out(pts, pts + std::max(n, 0));
    normalize(out);
    return out;
}

void triangulate(const std::vector<Vec2>& ccw, std::vector<int>& indices) {
    const int n = int(ccw.size());
    if (n < 3) return;
    if (isConvex(ccw.data(), n)) {
        // A fan from corner 0: four corners give (0, 1, 2) and (0, 2, 3).
        for (int i = 1; i + 1 < n; ++i) indices.insert(indices.end(), {0, i, i + 1});
        return;
    }
    // The corners still to be cut, as indices into ccw. Each ear removed gives one triangle and
    // the fan at the end covers the rest, so n corners give n - 2 triangles.
    std::vector<int> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[size_t(i)] = i;
    int guard = 2 * n * n;
    while (v.size() > 3 && guard-- > 0) {
        const int m = int(v.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            int ia = v[size_t((i + m - 1) % m)], ib = v[size_t(i)], ic = v[size_t((i + 1) % m)];
            Vec2 a = ccw[size_t(ia)], b = ccw[size_t(ib)], c = ccw[size_t(ic)];
            if (cross(a, b, c) <= 0.f) continue;  // reflex or flat corner
            bool empty = true;
            for (int j = 0; j < m && empty; ++j) {
                int ip = v[size_t(j)];
                if (ip == ia || ip == ib || ip == ic) continue;
                // Another corner inside the triangle means the cut from a to c could cross the
                // outline.
                if (insideTriangle(ccw[size_t(ip)], a, b, c)) empty = false;
            }
            if (!empty) continue;
            indices.insert(indices.end(), {ia, ib, ic});
            v.erase(v.begin() + i);
            clipped = true;
            // Erasing shifts the neighbours, so the search starts over on the shorter list.
            break;
        }
        if (!clipped) break;  // not simple: fan the rest
    }
    for (size_t i = 1; i + 1 < v.size(); ++i) indices.insert(indices.end(), {v[0], v[i], v[i + 1]});
}

void clipLeft(const std::vector<Vec2>& in, Vec2 a, Vec2 b, std::vector<Vec2>& out) {
    // `out` is emptied before `in` is read, so the two must be different vectors.
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = in[i], q = in[(i + 1) % n];
        float dp = cross(a, b, p), dq = cross(a, b, q);
        // A point exactly on the line is kept here and fails the strict tests below, so it is not
        // added a second time as a crossing.
        if (dp >= 0.f) out.push_back(p);
        if ((dp > 0.f && dq < 0.f) || (dp < 0.f && dq > 0.f)) {
            // The share of the way from p to q at which the distance reaches zero: dp = 3 and dq =
            // -1 give 0.75.
            float t = dp / (dp - dq);
            out.push_back(p + (q - p) * t);
        }
    }
    // Slivers left on the cutting line carry no area.
    if (out.size() < 3 || std::fabs(signedArea2(out.data(), int(out.size()))) < 1e-4f) out.clear();
}

void clipConvex(const std::vector<Vec2>& in, const std::vector<Vec2>& clip, std::vector<Vec2>& out,
                std::vector<Vec2>& tmp) {
    out = in;
    // Each pass keeps what is left of one clip edge, so `clip` must be convex and
    // counter-clockwise. An empty `clip` leaves the input whole.
    for (size_t i = 0; i < clip.size() && !out.empty(); ++i) {
        clipLeft(out, clip[i], clip[(i + 1) % clip.size()], tmp);
        out.swap(tmp);
    }
}

void subtractConvex(const std::vector<Vec2>& in, const std::vector<Vec2>& hole,
                    std::vector<Vec2>& pieces, std::vector<int>& starts,
                    std::vector<Vec2>& scratchA, std::vector<Vec2>& scratchB) {
    // Walking the hole's edges: what lies right of an edge is outside the hole; what lies left
    // goes on to the next edge. The pieces found this way do not overlap.
    scratchA = in;
    for (size_t i = 0; i < hole.size() && !scratchA.empty(); ++i) {
        Vec2 a = hole[i], b = hole[(i + 1) % hole.size()];
        // Swapping the end points turns the left-hand cut into a right-hand one.
        clipLeft(scratchA, b, a, scratchB);  // right of a -> b
        if (!scratchB.empty()) {
            // Marks where a piece begins; it ends at the next start or at the end of `pieces`.
            // Both vectors are appended to, not cleared. A hole in the middle of a square gives
            // four pieces.
            starts.push_back(int(pieces.size()));
            pieces.insert(pieces.end(), scratchB.begin(), scratchB.end());
        }
        clipLeft(scratchA, a, b, scratchB);
        // What is still here after the last edge lies inside the hole and is dropped.
        scratchA.swap(scratchB);
    }
}

bool containsConvex(const std::vector<Vec2>& ccw, Vec2 p) {
    for (size_t i = 0; i < ccw.size(); ++i) {
        // Only a point strictly to the right of an edge is outside, so the border belongs to the
        // polygon.
        if (cross(ccw[i], ccw[(i + 1) % ccw.size()], p) < 0.f) return false;
    }
    return !ccw.empty();
}

}  // namespace eng::poly
