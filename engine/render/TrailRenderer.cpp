/*
 * Records where the object has been and draws a line through those places, tapering and fading
 * towards its old end by default. LateUpdate drops expired points, then adds one once the object
 * has moved far enough. points_ stays oldest first, which ageing relies on and Emit reverses.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

TrailRenderer::TrailRenderer() {
    startWidth = 1.f;
    endWidth = 0.f;
    endColor = Color::White().WithAlpha(0.f);
}

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::Age() {
    float now = Time::time();
    size_t dead = 0;
    while (dead < points_.size() && now - points_[dead].born > time) ++dead;
    if (dead) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(dead));
}

void TrailRenderer::LateUpdate() {
    // Runs even when not emitting, so a stopped trail still dies out.
    Age();
    if (!emitting) return;
    Vec2 p = transform()->position().xy();
    if (points_.empty() || Vec2::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, Time::time()});
}

Bounds TrailRenderer::bounds() const {
    Bounds b(transform()->position(), {});
    for (auto& p : points_) b.Encapsulate(Vec3(p.position, b.center.z));
    return b;
}

void TrailRenderer::Emit(DrawContext& ctx) {
    // Newest first, so the style's start is at the object; the head follows the object between points.
    thread_local std::vector<Vec2> pts; // kept between frames
    pts.clear();
    Vec2 head = transform()->position().xy();
    // A stopped trail starts at its newest recorded point instead of stretching to the object.
    if (emitting) pts.push_back(head);
    for (size_t i = points_.size(); i-- > 0;) pts.push_back(points_[i].position);
    if (pts.size() < 2) return;
    EmitStyledLine(ctx, pts, *this, false, mesh_, BaseState(material ? material->mainTexture.get() : nullptr), LineGrowth::AtStart);
}

bool TrailRenderer::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const TrailRenderer*>(&other);
    if (!o) return false;
    CopyRendererFields(*o);
    // Assigns only the LineStyle part; points_ is not copied, so recorded points stay with their
    // own trail.
    static_cast<LineStyle&>(*this) = *o;
    time = o->time;
    minVertexDistance = o->minVertexDistance;
    emitting = o->emitting;
    return true;
}

const Texture* TrailRenderer::sortTexture() const { return material ? material->mainTexture.get() : nullptr; }

} // namespace engine
