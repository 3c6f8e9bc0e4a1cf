/*
 * Turns a polyline into a triangle mesh and hands it to the draw context. EmitStyledLine measures
 * the points, gives each a width and colour by its fraction of the length, decides whether the
 * growing layout may be used and calls BuildLineMesh. That drops repeated points, works out u and
 * the segment directions, then emits joints, segments and caps through Builder, which sorts the
 * triangles by place for a growing line. The working lists are thread_local, so each call
 * overwrites what the previous one on the same thread left in them.
 */
#include "engine/render/LineGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A quarter turn anticlockwise with y up, so the result points to the left of travel: (1, 0) gives
// (0, 1).
Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }

// A run of triangles by its place along the line (each place has one), for the order of a growing line.
struct LineUnit {
    // Segment s has key 2s+1, a joint fan at point i has 2i, the start cap -1 and the end cap 2n.
    // Three points with caps and one fan give -1, 1, 2, 3, 6.
    float key;
    size_t first, end;
};

// Kept from line to line: lines are built again every frame.
std::vector<LineUnit>& UnitBuffer() {
    thread_local std::vector<LineUnit> units;
    return units;
}

// assign(n, value) into a kept list whose room doubles as push_back's does: a line growing by a point a
// frame reallocates now and then, not every frame.
template <class T> void Fill(std::vector<T>& list, size_t n, const T& value) {
    if (n > list.capacity()) list.reserve(std::max(n, 2 * list.capacity()));
    list.assign(n, value);
}

// The mesh must be empty when this is made, because unitStart begins at 0. The unit list is shared
// by the whole thread, so only one Builder may be in use on it at a time.
struct Builder {
    explicit Builder(LineMesh& mesh) : m(mesh), units(UnitBuffer()) { units.clear(); }
    LineMesh& m;
    std::vector<LineUnit>& units;
    size_t unitStart = 0;
    // Closes the run of indices added since the last Mark. A call with nothing new adds no unit,
    // and triangles left unmarked belong to none.
    void Mark(float key) {
        if (m.indices.size() > unitStart) units.push_back({key, unitStart, m.indices.size()});
        unitStart = m.indices.size();
    }
    // The triangles by place: from the first point on, or from the last back.
    void Order(bool fromLast) {
        // The sort need not be stable, since no two units of an open line share a key.
        std::sort(units.begin(), units.end(), [fromLast](const LineUnit& a, const LineUnit& b) { return fromLast ? a.key > b.key : a.key < b.key; });
        thread_local std::vector<uint32_t> ordered;
        ordered.clear();
        for (const LineUnit& u : units)
            ordered.insert(ordered.end(), m.indices.begin() + static_cast<std::ptrdiff_t>(u.first), m.indices.begin() + static_cast<std::ptrdiff_t>(u.end));
        // Copied back only if the units cover every index; otherwise the triangles keep the order
        // they were emitted in.
        if (ordered.size() == m.indices.size()) std::copy(ordered.begin(), ordered.end(), m.indices.begin());
    }
    uint32_t Add(Vec2 p, float u, float v, Color c) {
        Vertex vx;
        vx.x = p.x, vx.y = p.y, vx.u = u, vx.v = v, vx.lu = u, vx.lv = v;
        vx.SetColor(c);
        m.vertices.push_back(vx);
        return static_cast<uint32_t>(m.vertices.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
    // Triangles from `apex` to an arc around `center` from angle a0 to a1 (radians), `steps` in between.
    void Fan(Vec2 apex, Vec2 center, float radius, float a0, float a1, int steps, float u, Color c) {
        uint32_t mid = Add(apex, u, 0.5f, c);
        uint32_t prev = Add(center + Vec2{std::cos(a0), std::sin(a0)} * radius, u, 0.f, c);
        // `steps` counts the points between the two ends, so 2 steps over a half turn make 3
        // triangles of 60 degrees each.
        int n = steps + 1;
        for (int i = 1; i <= n; ++i) {
            float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
            uint32_t cur = Add(center + Vec2{std::cos(a), std::sin(a)} * radius, u, 1.f, c);
            Tri(mid, prev, cur);
            prev = cur;
        }
    }
};
} // namespace

bool LineUSeen(const DrawState& s) {
    const Material* m = s.material;
    return s.texture || (m && (m->maskTexture || m->shineEnabled || m->fillEnabled || m->waterLineEnabled));
}

bool LineOrderFree(const DrawState& s, const std::vector<Color>& colors) {
    // Added light sums the same in any order (and clamps the same).
    if (s.blend == BlendMode::Additive) return true;
    // One opaque colour over the whole line: every pixel it covers gets that colour, whoever draws it.
    const Material* m = s.material;
    if (s.blend != BlendMode::Alpha || s.texture || LineUSeen(s) || (m && m->color.a < 1.f)) return false;
    // With no colours the loop does not run, so front() is never called on an empty list.
    for (const Color& c : colors)
        if (!(c == colors.front()) || c.a < 1.f) return false;
    return true;
}

void EmitStyledLine(DrawContext& ctx, const std::vector<Vec2>& pts, const LineStyle& st, bool loop, LineMesh& mesh,
                    const DrawState& state, LineGrowth grows) {
    // Lines are drawn every frame: these lists (and the mesh's) keep their room between frames.
    thread_local std::vector<float> widths, along;
    thread_local std::vector<Color> colors;
    Fill(widths, pts.size(), 0.f);
    Fill(colors, pts.size(), Color{});
    Fill(along, pts.size(), 0.f);
    // Points (0,0), (3,4), (3,10) give 0, 5, 11, so the middle one is styled at t = 5/11. A loop's
    // closing segment is not counted: t reaches 1 at the last point, and that segment blends back
    // to the first point's style.
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
    float total = pts.empty() ? 0.f : along.back();
    for (size_t i = 0; i < pts.size(); ++i) {
        float t = total > 0 ? along[i] / total : 0.f;
        widths[i] = EvaluateKeys(st.widthCurve, t, st.startWidth + (st.endWidth - st.startWidth) * t) * st.widthMultiplier;
        colors[i] = EvaluateColorKeys(st.colorKeys, t, Color::Lerp(st.startColor, st.endColor, t));
    }
    // Must follow the loop above, which fills `colors`. The last test decides only for additive
    // lines, because LineOrderFree already refuses an alpha line whose u shows.
    if (loop || !LineOrderFree(state, colors) || (st.textureMode != LineTextureMode::Tile && LineUSeen(state))) grows = LineGrowth::None;
    BuildLineMesh(pts, widths, colors, st.numCornerVertices, st.numCapVertices, loop, mesh, grows);
    ctx.AddTriangles(mesh.vertices.data(), mesh.vertices.size(), mesh.indices.data(), mesh.indices.size(), state);
}

// Keys must be in ascending time, as the first one at or after t ends the span. Two keys at the
// same time make a step: exactly there the earlier one holds, just past it the later.
Color EvaluateColorKeys(const std::vector<LineColorKey>& keys, float t, Color fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            return Color::Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1.f);
        }
    return keys.back().color;
}

// The same search as EvaluateColorKeys, with x as the time and y as the value: keys (0, 1) and (1,
// 3) at t = 0.25 give 1.5.
float EvaluateKeys(const std::vector<Vec2>& keys, float t, float fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].x) {
            float span = keys[i].x - keys[i - 1].x;
            float k = span > 0 ? (t - keys[i - 1].x) / span : 1.f;
            return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * k;
        }
    return keys.back().y;
}

void BuildLineMesh(const std::vector<Vec2>& in, const std::vector<float>& widths, const std::vector<Color>& colors,
                   int corners, int caps, bool loop, LineMesh& out, LineGrowth growth) {
    out.Clear();
    // Drop repeated points; their direction is undefined.
    thread_local std::vector<Vec2> pts;
    thread_local std::vector<float> w;
    thread_local std::vector<Color> col;
    pts.clear(), w.clear(), col.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        // Measured from the last point kept, not the last one read, so a run of tiny steps still
        // yields a point once it has moved about 1e-6. A dropped point takes its width and colour
        // with it.
        if (!pts.empty() && (in[i] - pts.back()).SqrLength() < 1e-12f) continue;
        pts.push_back(in[i]);
        // A list shorter than the points carries on its last value; an empty one means width 1 and
        // white.
        w.push_back(i < widths.size() ? widths[i] : (widths.empty() ? 1.f : widths.back()));
        col.push_back(i < colors.size() ? colors[i] : (colors.empty() ? Color::White() : colors.back()));
    }
    // A loop whose input repeats its first point at the end would otherwise get a closing segment
    // of no length.
    if (loop && pts.size() > 2 && (pts.front() - pts.back()).SqrLength() < 1e-12f) {
        pts.pop_back(), w.pop_back(), col.pop_back();
    }
    size_t n = pts.size();
    if (n < 2) return;
    // Two points cannot enclose anything, so the line is built open, and may then have caps and
    // keep its growth.
    if (loop && n < 3) loop = false;
    if (loop) growth = LineGrowth::None;
    size_t segs = loop ? n : n - 1;

    thread_local std::vector<float> u;
    // The extra entry is for a loop, whose closing segment ends at u[n].
    Fill(u, n + 1, 0.f);
    // Points at x = 0, 2, 5 get u = 5, 3, 0; a new one at -1 puts a 6 in front and leaves the
    // others alone.
    if (growth == LineGrowth::AtStart) {
        // Summed from the last point, which stays, so each point keeps its u as points come before it.
        for (size_t i = n - 1; i-- > 0;) u[i] = u[i + 1] + Vec2::Distance(pts[i], pts[i + 1]);
    } else {
        float total = 0;
        for (size_t i = 0; i < segs; ++i) {
            total += Vec2::Distance(pts[i], pts[(i + 1) % n]);
            u[i + 1] = total;
        }
        if (growth == LineGrowth::None)
            for (auto& x : u) x = total > 0 ? x / total : 0;
    }
    const float uFirst = growth == LineGrowth::None ? 0.f : u[0], uLast = growth == LineGrowth::None ? 1.f : u[n - 1];

    Builder b(out);
    thread_local std::vector<Vec2> dir;
    Fill(dir, segs, Vec2{});
    // Each segment has a length here because repeated points are gone, so Normalized has a real
    // direction to work on.
    for (size_t i = 0; i < segs; ++i) dir[i] = (pts[(i + 1) % n] - pts[i]).Normalized();

    if (corners <= 0) {
        // One strip with mitred joints.
        size_t count = loop ? n + 1 : n;
        uint32_t prevL = 0, prevR = 0;
        for (size_t k = 0; k < count; ++k) {
            size_t i = k % n;
            Vec2 normal;
            bool hasPrev = loop || i > 0, hasNext = loop || i < n - 1;
            Vec2 dPrev = hasPrev ? dir[(i + segs - 1) % segs] : dir[0];
            Vec2 dNext = hasNext ? dir[i % segs] : dir[segs - 1];
            Vec2 nPrev = Perp(dPrev), nNext = Perp(dNext);
            float scale = 1.f;
            if (hasPrev && hasNext) {
                normal = (nPrev + nNext).Normalized();
                // On a full turn back the two normals cancel out; the next segment's normal stands
                // in, which makes c and the scale 1.
                if (normal.SqrLength() < 1e-6f) normal = nNext;
                float c = Vec2::Dot(normal, nNext);
                // Lengthening by 1/c keeps the segments at full width through the joint: a
                // right-angle turn has c of about 0.71 and a scale of about 1.41. From a turn of
                // about 151 degrees on, c is at most 0.25 and the scale is held at 4.
                scale = c > 0.25f ? 1.f / c : 4.f;
            } else {
                normal = hasNext ? nNext : nPrev;
            }
            float half = w[i] * 0.5f * scale;
            // A loop visits point 0 again at k == n and gives it new vertices with u = 1, so the
            // closing segment does not run back to 0.
            float uu = k == n ? 1.f : u[i];
            uint32_t l = b.Add(pts[i] + normal * half, uu, 1.f, col[i]);
            uint32_t r = b.Add(pts[i] - normal * half, uu, 0.f, col[i]);
            if (k > 0) {
                b.Tri(prevL, prevR, r);
                b.Tri(prevL, r, l);
                b.Mark(static_cast<float>(2 * k - 1));
            }
            prevL = l, prevR = r;
        }
    } else {
        // Each joint: the inner side meets at the mitre point, the outer side is a round fan from that
        // point, so nothing is drawn twice and translucent lines stay even.
        struct Pair {
            Vec2 l, r;
        };
        // These hide the parameters of the same names until the block ends; the mesh is reached
        // through `b`. in[i] is the edge where the segment arriving at point i stops, out[i] the
        // edge where the leaving one starts.
        thread_local std::vector<Pair> in, out;
        Fill(in, n, Pair{});
        Fill(out, n, Pair{});
        for (size_t i = 0; i < n; ++i) {
            Vec2 p = pts[i];
            float h = w[i] * 0.5f;
            bool joint = loop || (i > 0 && i < n - 1);
            if (!joint) {
                Vec2 nr = Perp(i == 0 ? dir[0] : dir[segs - 1]);
                in[i] = out[i] = {p + nr * h, p - nr * h};
                continue;
            }
            Vec2 d0 = dir[(i + segs - 1) % segs], d1 = dir[i % segs];
            Vec2 n0 = Perp(d0), n1 = Perp(d1);
            float cross = d0.x * d1.y - d0.y * d1.x;
            // Going almost straight on leaves no gap to fill, so both segments share one edge and
            // there is no fan.
            if (std::fabs(cross) < 1e-5f && Vec2::Dot(d0, d1) > 0) {
                in[i] = out[i] = {p + n1 * h, p - n1 * h};
                continue;
            }
            Vec2 m = (n0 + n1).Normalized();
            if (m.SqrLength() < 1e-6f) m = n1;
            float c = Vec2::Dot(m, n1);
            float scale = c > 0.25f ? 1.f / c : 4.f;
            float side = cross > 0 ? 1.f : -1.f; // +1: turning left, the inner side is the left one
            Vec2 inner = p + m * (h * scale * side);
            Vec2 o0 = p - n0 * (h * side), o1 = p - n1 * (h * side);
            if (side > 0) in[i] = {inner, o0}, out[i] = {inner, o1};
            else in[i] = {o0, inner}, out[i] = {o1, inner};
            Vec2 a = o0 - p, bdir = o1 - p;
            float a0 = std::atan2(a.y, a.x), a1 = std::atan2(bdir.y, bdir.x);
            // Brought into -pi..pi so the fan takes the short way round: from 170 to -170 degrees
            // the raw difference is -340, which becomes 20.
            float delta = a1 - a0;
            while (delta > kPi) delta -= 2 * kPi;
            while (delta < -kPi) delta += 2 * kPi;
            b.Fan(inner, p, h, a0, a0 + delta, corners, u[i], col[i]);
            b.Mark(static_cast<float>(2 * i));
        }
        // Each segment has four vertices of its own, from the `out` edge of its start to the `in`
        // edge of its end, since these differ at a turn.
        for (size_t s = 0; s < segs; ++s) {
            size_t i = s, j = (s + 1) % n;
            float uj = s + 1 == segs && loop ? 1.f : u[s + 1];
            uint32_t a = b.Add(out[i].l, u[s], 1.f, col[i]);
            uint32_t c = b.Add(out[i].r, u[s], 0.f, col[i]);
            uint32_t d = b.Add(in[j].r, uj, 0.f, col[j]);
            uint32_t e = b.Add(in[j].l, uj, 1.f, col[j]);
            b.Tri(a, c, d);
            b.Tri(a, d, e);
            b.Mark(static_cast<float>(2 * s + 1));
        }
    }
    if (!loop && caps > 0) {
        Vec2 n0 = Perp(dir[0]);
        float a0 = std::atan2(n0.y, n0.x);
        // For a line heading along +x the normal is at 90 degrees: this cap sweeps up to 270
        // through 180, behind the start, and the other down to -90 through 0, ahead of the end.
        b.Fan(pts[0], pts[0], w[0] * 0.5f, a0, a0 + kPi, caps, uFirst, col[0]);
        b.Mark(-1.f);
        Vec2 n1 = Perp(dir[segs - 1]);
        float a1 = std::atan2(n1.y, n1.x);
        b.Fan(pts[n - 1], pts[n - 1], w[n - 1] * 0.5f, a1, a1 - kPi, caps, uLast, col[n - 1]);
        b.Mark(static_cast<float>(2 * n));
    }
    if (growth != LineGrowth::None) b.Order(growth == LineGrowth::AtStart);
}

} // namespace engine
