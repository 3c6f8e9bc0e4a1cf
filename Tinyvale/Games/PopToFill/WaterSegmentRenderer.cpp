#include "Tinyvale/Games/PopToFill/WaterSegmentRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace PopToFill::Scripts {

namespace {
// A segment quad as the water builds it: top left, top right, bottom left, bottom right, drawn as the
// triangles (0, 1, 3) and (3, 2, 0), its top above its bottom and its sides upright.
bool IsSegmentQuad(const engine::Mesh& m) {
    static const std::vector<int> kTriangles{0, 1, 3, 3, 2, 0};
    if (m.vertices.size() != 4 || m.triangles != kTriangles || !m.colors.empty()) return false;
    const auto& v = m.vertices;
    return v[0].x == v[2].x && v[1].x == v[3].x && v[2].y == v[3].y && v[0].y >= v[2].y && v[1].y >= v[3].y;
}

} // namespace

bool WaterSegmentRenderer::BuildBand(const engine::Mesh& quad) {
    if (!IsSegmentQuad(quad)) return false;
    const auto& v = quad.vertices;
    const float surface = std::min(v[0].y, v[1].y);
    // Lowered with room to spare, so the still part changes seldom (each change repaints the segment
    // down to the bottom).
    if (!started_ || surface < bandBottom_) bandBottom_ = surface - bandRoom;
    if (!started_ || surface > bandTop_) bandTop_ = surface + bandRoom;
    started_ = true;
    const float c = std::max(bandBottom_, v[2].y);
    // The steps reach over the highest surface so far with the same room, so their number changes as
    // seldom as the bottom does (a change moves the triangles of the segments drawn after this one,
    // which then repaint whole).
    constexpr int kMostSteps = 48;
    const int steps = stepHeight > 0 ? std::clamp(static_cast<int>(std::ceil((bandTop_ - c) / stepHeight)), 0, kMostSteps) : 0;
    // A level's height from its number alone, so a step's edge and the next one's meet exactly and stay
    // the same bits from frame to frame.
    auto level = [&](int k) { return k == 0 ? c : c + static_cast<float>(k) * stepHeight; };
    // The whole steps: those under the surface's lower end.
    int under = steps > 0 ? std::clamp(static_cast<int>(std::floor((surface - c) / stepHeight)), 0, steps) : 0;
    while (under > 0 && level(under) > surface) --under;
    const float base = level(under);
    engine::Mesh& b = *band_;
    const float x0 = v[0].x, x1 = v[1].x, z = v[0].z;
    // The quad's corners keep their places; 4 and 5 are the still part's top, 6 and 7 the top part's
    // bottom, then four corners a step (bottom left, bottom right, top left, top right).
    b.vertices.assign({v[0], v[1], v[2], v[3], {x0, c, z}, {x1, c, z}, {x0, base, z}, {x1, base, z}});
    for (int k = 0; k < steps; ++k) {
        const float lo = level(k), hi = k < under ? level(k + 1) : lo; // folded flat above the surface
        b.vertices.insert(b.vertices.end(), {{x0, lo, z}, {x1, lo, z}, {x0, hi, z}, {x1, hi, z}});
    }
    // Untextured, the corners' texture places change nothing drawn: the inner corners take the
    // bottom's, so they stay the same while the surface moves.
    b.uv.clear();
    if (quad.uv.size() == 4) {
        b.uv.assign({quad.uv[0], quad.uv[1], quad.uv[2], quad.uv[3]});
        for (size_t i = 4; i < b.vertices.size(); i += 2) b.uv.insert(b.uv.end(), {quad.uv[2], quad.uv[3]});
    }
    // The part under the surface, the still water, then the steps; each turns the way the quad's own
    // triangles do.
    b.triangles.assign({0, 1, 7, 7, 6, 0, 4, 5, 3, 3, 2, 4});
    for (int k = 0; k < steps; ++k) {
        const int s0 = 8 + 4 * k;
        b.triangles.insert(b.triangles.end(), {s0 + 2, s0 + 3, s0 + 1, s0 + 1, s0, s0 + 2});
    }
    return true;
}

void WaterSegmentRenderer::Emit(engine::DrawContext& ctx) {
    std::shared_ptr<engine::Mesh> own = mesh;
    const engine::Mesh* quad = own.get();
    if (!quad)
        if (auto* f = gameObject()->GetComponent<engine::MeshFilter>()) quad = f->mesh.get();
    // A textured quad is drawn whole: its picture is spread over the quad's own two triangles.
    if (!quad || texture || (material && material->mainTexture) || !BuildBand(*quad)) {
        MeshRenderer::Emit(ctx);
        return;
    }
    mesh = band_;
    MeshRenderer::Emit(ctx);
    mesh = std::move(own);
}

bool WaterSegmentRenderer::CopyFieldsFrom(const engine::Component& other) {
    if (!MeshRenderer::CopyFieldsFrom(other)) return false;
    if (auto* o = dynamic_cast<const WaterSegmentRenderer*>(&other)) bandRoom = o->bandRoom, stepHeight = o->stepHeight;
    started_ = false;
    return true;
}

} // namespace PopToFill::Scripts
