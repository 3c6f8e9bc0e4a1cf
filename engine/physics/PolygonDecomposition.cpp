/*
 * Cuts an outline into convex pieces in stages: clean it, turn it counter-clockwise, clip it into
 * triangles, then join pieces across shared edges while the result stays convex and small enough.
 * The stages depend on that winding, since the corner tests read a positive cross product as a
 * left turn. No state is kept between calls, and an outline with fewer than three corners after
 * cleaning gives an empty result.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine::polygon {
namespace {
// Twice the signed area of the triangle o, a, b, positive for a left turn: (0,0), (1,0), (1,1)
// gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Boundary points count as inside so that touching vertices block an ear.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Returns poly.size() when the point is absent, which the caller checks for.
size_t Index(const std::vector<Vec2>& poly, Vec2 p) {
    for (size_t i = 0; i < poly.size(); ++i)
        if (poly[i] == p) return i;
    return poly.size();
}

// Merges two counter-clockwise pieces sharing the edge a->b (in `p`) / b->a (in `q`); empty if not.
std::vector<Vec2> MergeAlongSharedEdge(const std::vector<Vec2>& p, const std::vector<Vec2>& q) {
    size_t n = p.size(), m = q.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n];
        size_t jb = Index(q, b);
        // Both pieces run counter-clockwise, so a shared edge is walked in opposite directions: in
        // q the corner after b must be a.
        if (jb == m || q[(jb + 1) % m] != a) continue;
        std::vector<Vec2> out;
        // For p = {A, B, C} and q = {B, A, D} the shared edge is A->B, and the result is B, C, A,
        // D: n + m - 2 corners, with neither end repeated.
        for (size_t k = 0; k < n; ++k) out.push_back(p[(i + 1 + k) % n]); // b ... a
        for (size_t k = 2; k < m; ++k) out.push_back(q[(jb + k) % m]);   // after a, before b
        return out;
    }
    return {};
}
} // namespace

float SignedArea(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        Vec2 p = pts[i], q = pts[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

bool IsConvex(const std::vector<Vec2>& pts) {
    size_t n = pts.size();
    if (n < 3) return false;
    // The small negative tolerance lets straight corners and rounding noise pass. A clockwise
    // outline fails, so orient it first.
    for (size_t i = 0; i < n; ++i)
        if (Cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

std::vector<Vec2> Clean(const std::vector<Vec2>& pts, float weld) {
    std::vector<Vec2> out;
    // Each point is compared with the last one kept, not the last one read, so a long run of tiny
    // steps still leaves points behind.
    for (Vec2 p : pts)
        if (out.empty() || Vec2::Distance(out.back(), p) > weld) out.push_back(p);
    while (out.size() > 1 && Vec2::Distance(out.front(), out.back()) <= weld) out.pop_back();
    // Removing a point gives its neighbours new neighbours, which may now be in line, so passes
    // repeat until one removes nothing.
    bool changed = true;
    while (changed && out.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            size_t n = out.size();
            Vec2 a = out[(i + n - 1) % n], b = out[i], c = out[(i + 1) % n];
            float len = Vec2::Distance(a, c);
            // The cross product is len times b's distance from the line a-c, so this drops b when
            // it lies within weld of that line. The first test catches spikes, where a and c
            // nearly coincide.
            if (len <= weld || std::fabs(Cross(a, b, c)) <= weld * len) {
                out.erase(out.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    return out;
}

std::vector<std::vector<Vec2>> Triangulate(const std::vector<Vec2>& points) {
    std::vector<std::vector<Vec2>> tris;
    std::vector<Vec2> poly = Clean(points);
    if (poly.size() < 3) return tris;
    if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    while (poly.size() > 3) {
        size_t n = poly.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue; // reflex or flat
            bool blocked = false;
            for (size_t k = 0; k < n && !blocked; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                Vec2 p = poly[k];
                // An outline may pass through the same spot twice; such a copy of a corner would
                // count as inside and block the ear.
                if (p == a || p == b || p == c) continue;
                blocked = InTriangle(p, a, b, c);
            }
            if (blocked) continue;
            tris.push_back({a, b, c});
            poly.erase(poly.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) {
            // Self-intersecting outline: no ear left; cut the flattest corner to make progress.
            size_t best = 0;
            float bestCross = -1e30f;
            for (size_t i = 0; i < n; ++i) {
                float cr = Cross(poly[(i + n - 1) % n], poly[i], poly[(i + 1) % n]);
                if (cr > bestCross) { bestCross = cr; best = i; }
            }
            // The chosen corner has the largest cross product. It yields a triangle only if it
            // turns left but is removed either way, so every round shortens the outline and the
            // loop ends.
            if (bestCross > 0) tris.push_back({poly[(best + n - 1) % n], poly[best], poly[(best + 1) % n]});
            poly.erase(poly.begin() + static_cast<long>(best));
        }
        // Clipping can leave straight corners, and cleaning may take the outline below three
        // points, hence the size check after the loop.
        poly = Clean(poly);
    }
    if (poly.size() == 3 && SignedArea(poly) > 0) tris.push_back(poly);
    return tris;
}

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& points, int maxVertices) {
    maxVertices = std::max(3, maxVertices);
    std::vector<Vec2> clean = Clean(points);
    if (clean.size() < 3) return {};
    if (SignedArea(clean) < 0) std::reverse(clean.begin(), clean.end());
    if (IsConvex(clean) && static_cast<int>(clean.size()) <= maxVertices) return {clean};

    std::vector<std::vector<Vec2>> pieces = Triangulate(clean);
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                std::vector<Vec2> u = MergeAlongSharedEdge(pieces[i], pieces[j]);
                if (u.empty()) continue;
                // Corners that the join left straight go before counting against maxVertices; the
                // finer weld keeps real corners in place.
                u = Clean(u, 1e-6f);
                if (static_cast<int>(u.size()) > maxVertices || !IsConvex(u)) continue;
                pieces[i] = std::move(u);
                // j is greater than i, so the erase leaves piece i where it is. The search then
                // restarts, as the larger piece may fit others.
                pieces.erase(pieces.begin() + static_cast<long>(j));
                merged = true;
            }
        }
    }
    return pieces;
}

} // namespace engine::polygon
