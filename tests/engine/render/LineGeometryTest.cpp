/*
 * Checks that a line mesh built for growth keeps its earlier triangles byte for byte when a point
 * is added, and that two predicates tell when a line's drawing order and its u coordinate matter
 * to the pixels. Meshes are compared as triangles, counted from the front up to the first
 * difference. Strokes come from a formula of the point's index, so a longer one begins with the
 * same points as a shorter one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/render/LineGeometry.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {
// The triangles of a mesh as their corners' bytes, in drawing order.
std::vector<std::array<Vertex, 3>> Triangles(const LineMesh& m) {
    std::vector<std::array<Vertex, 3>> out;
    // Corners are looked up through the indices, so equal triangles compare equal even if their
    // index values differ.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        out.push_back({m.vertices[m.indices[i]], m.vertices[m.indices[i + 1]], m.vertices[m.indices[i + 2]]});
    return out;
}

size_t SharedFront(const LineMesh& a, const LineMesh& b) {
    auto ta = Triangles(a), tb = Triangles(b);
    // Bytes are compared without a tolerance, so a change in any vertex field, u included, ends
    // the run.
    size_t n = 0;
    while (n < ta.size() && n < tb.size() && std::memcmp(&ta[n], &tb[n], sizeof ta[n]) == 0) ++n;
    return n;
}

// A wiggly stroke of `count` points.
std::vector<Vec2> Stroke(int count) {
    std::vector<Vec2> p;
    for (int i = 0; i < count; ++i) p.push_back({0.1f * i, 0.3f * std::sin(0.7f * i)});
    return p;
}
} // namespace

TEST(LineGeometry, AGrowingLineKeepsWhatItBuiltAndOnlyItsNewEndChanges) {
    struct Case {
        int corners, caps;
        LineGrowth growth;
    } cases[] = {{0, 0, LineGrowth::AtEnd}, {4, 0, LineGrowth::AtEnd}, {3, 4, LineGrowth::AtEnd},
                 {0, 0, LineGrowth::AtStart}, {4, 0, LineGrowth::AtStart}, {3, 4, LineGrowth::AtStart}};
    for (const Case& c : cases) {
        std::vector<Vec2> before = Stroke(30), after = Stroke(31);
        if (c.growth == LineGrowth::AtStart) {
            // A trail: newest first, the new point in front.
            std::reverse(before.begin(), before.end());
            std::reverse(after.begin(), after.end());
        }
        LineMesh a, b;
        // With AtStart the points come newest first, yet the count still runs from the first
        // triangle, so the old end has to be built first.
        BuildLineMesh(before, {0.2f}, {Color::White()}, c.corners, c.caps, false, a, c.growth);
        BuildLineMesh(after, {0.2f}, {Color::White()}, c.corners, c.caps, false, b, c.growth);
        const size_t trianglesA = a.indices.size() / 3;
        // What changes: the last two points' joints and segments and the cap at that end.
        const size_t changing = 2 * (static_cast<size_t>(c.corners) + 1 + 2) + static_cast<size_t>(c.caps) + 1;
        // With 3 corners and 4 caps, changing is 2 * (3 + 1 + 2) + 4 + 1 = 17. The subtraction is
        // unsigned, so the stroke must have more triangles than that.
        EXPECT_GE(SharedFront(a, b), trianglesA - changing) << c.corners << " corners, " << c.caps << " caps";
        // Built as before, the new point changes every triangle's u.
        BuildLineMesh(before, {0.2f}, {Color::White()}, c.corners, c.caps, false, a);
        BuildLineMesh(after, {0.2f}, {Color::White()}, c.corners, c.caps, false, b);
        EXPECT_LT(SharedFront(a, b), trianglesA / 2);
    }
}

TEST(LineGeometry, ALineIsBuiltGrowingOnlyWhereThatDrawsTheSamePixels) {
    Texture2D profile(4, 8, 0xFFFFFFFFu);
    Material tinted, masked;
    tinted.color = Color(1, 1, 1, 0.5f);
    masked.maskTexture = std::make_shared<Texture2D>(4, 4, 0xFFFFFFFFu);
    auto state = [](BlendMode blend, Texture* texture, const Material* material) {
        DrawState s;
        s.blend = blend, s.texture = texture, s.material = material;
        return s;
    };
    const std::vector<Color> one(3, Color(0.2f, 0.6f, 1, 1)), two = {Color(1, 0, 0, 1), Color(0, 0, 1, 1), Color(0, 0, 1, 1)};
    const std::vector<Color> seeThrough(3, Color(1, 1, 1, 0.5f));
    struct Case {
        DrawState state;
        const std::vector<Color>* colors;
        // orderFree: overlapping triangles may be drawn in any order. uSeen: a change of u would
        // show.
        bool orderFree, uSeen;
    } cases[] = {
        {state(BlendMode::Additive, &profile, nullptr), &two, true, true}, // added light: any order
        {state(BlendMode::Alpha, nullptr, nullptr), &one, true, false},    // one opaque colour, untextured
        {state(BlendMode::Alpha, nullptr, nullptr), &two, false, false},   // colours overlap in order
        {state(BlendMode::Alpha, nullptr, nullptr), &seeThrough, false, false},
        {state(BlendMode::Alpha, &profile, nullptr), &one, false, true},
        {state(BlendMode::Alpha, nullptr, &tinted), &one, false, false},
        {state(BlendMode::Alpha, nullptr, &masked), &one, false, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The tinted row has opaque vertex colours and fails through the material's alpha of 0.5;
        // the masked row has no main texture, but its mask still makes u count.
        EXPECT_EQ(LineOrderFree(cases[i].state, *cases[i].colors), cases[i].orderFree) << i;
        EXPECT_EQ(LineUSeen(cases[i].state), cases[i].uSeen) << i;
    }
}
