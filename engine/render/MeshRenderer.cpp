/*
 * Turns a mesh into world-space triangles for the render system, which culls by the bounds, sorts
 * by the texture and then calls Emit. Both lookups, mesh and texture, are shared by these steps,
 * so what is culled and sorted is also what is drawn.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

const Mesh* MeshRenderer::CurrentMesh() const {
    if (mesh) return mesh.get();
    auto* f = gameObject()->GetComponent<MeshFilter>();
    return f ? f->mesh.get() : nullptr;
}

Texture* MeshRenderer::CurrentTexture() const {
    if (texture) return texture.get();
    return material ? material->mainTexture.get() : nullptr;
}

const Texture* MeshRenderer::sortTexture() const { return CurrentTexture(); }

Bounds MeshRenderer::bounds() const {
    const Mesh* m = CurrentMesh();
    // With no vertices the box shrinks to a point at the object's position.
    if (!m || m->vertices.empty()) return Bounds(transform()->position(), {});
    const Mat4& w = transform()->localToWorldMatrix();
    // Starts from a real vertex so that no outside point widens the box; transforming each vertex
    // keeps it tight under rotation.
    Bounds b(w.MultiplyPoint(m->vertices[0]), {});
    for (const Vec3& v : m->vertices) b.Encapsulate(w.MultiplyPoint(v));
    return b;
}

bool MeshRenderer::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const MeshRenderer*>(&other);
    if (!o) return false;
    CopyRendererFields(*o);
    mesh = o->mesh; // shared, like any other asset
    texture = o->texture;
    color = o->color;
    maskInteraction = o->maskInteraction;
    return true;
}

void MeshRenderer::Emit(DrawContext& ctx) {
    const Mesh* m = CurrentMesh();
    if (!m || m->vertices.empty() || m->triangles.size() < 3) return;
    const Mat4& w = transform()->localToWorldMatrix();
    vertices_.resize(m->vertices.size());
    for (size_t i = 0; i < m->vertices.size(); ++i) {
        Vec3 p = w.MultiplyPoint(m->vertices[i]);
        Vertex& v = vertices_[i];
        v.x = p.x, v.y = p.y;
        // UVs may be fewer than vertices: with 4 vertices and 2 UVs, the last two get (0, 0).
        Vec2 t = i < m->uv.size() ? m->uv[i] : Vec2{};
        v.u = v.lu = t.x, v.v = v.lv = t.y;
        v.SetColor(i < m->colors.size() ? m->colors[i] * color : color);
    }
    indices_.clear();
    // A negative index falls back to vertex 0; cast directly, -1 would become 4294967295.
    for (int idx : m->triangles) indices_.push_back(idx >= 0 ? static_cast<uint32_t>(idx) : 0u);
    DrawState s = BaseState(CurrentTexture());
    s.stencil = StencilFor(maskInteraction);
    ctx.AddTriangles(vertices_.data(), vertices_.size(), indices_.data(), indices_.size(), s);
}

} // namespace engine
