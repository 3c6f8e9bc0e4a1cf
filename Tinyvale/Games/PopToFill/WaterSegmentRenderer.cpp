#include "Tinyvale/Games/PopToFill/WaterSegmentRenderer.h"

#include <algorithm>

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
    // down to the bottom) and the band stays thin.
    if (!started_ || surface < bandBottom_) bandBottom_ = surface - bandRoom;
    started_ = true;
    const float c = std::max(bandBottom_, v[2].y);
    engine::Mesh& b = *band_;
    // The quad's corners keep their places; 4 and 5 are the band's lower corners on its sides.
    b.vertices.assign({v[0], v[1], v[2], v[3], {v[0].x, c, v[0].z}, {v[1].x, c, v[1].z}});
    // Untextured, the corners' texture places change nothing drawn: the band's own corners take the
    // bottom's, so they stay the same while the surface moves.
    b.uv.clear();
    if (quad.uv.size() == 4) b.uv.assign({quad.uv[0], quad.uv[1], quad.uv[2], quad.uv[3], quad.uv[2], quad.uv[3]});
    // The band above, then the still water; each turns the way the quad's own triangles do.
    b.triangles.assign({0, 1, 5, 5, 4, 0, 4, 5, 3, 3, 2, 4});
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
    if (auto* o = dynamic_cast<const WaterSegmentRenderer*>(&other)) bandRoom = o->bandRoom;
    started_ = false;
    return true;
}

} // namespace PopToFill::Scripts
