/*
 * Keeps a line's points and flattens them to 2D world points whenever it is measured or drawn.
 * bounds() boxes them and pads by half the width; Emit passes them, with this object as the style,
 * to EmitStyledLine. Both fill one list per thread, so its contents last only until the next such
 * call.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// A negative count is taken as 0; points below the new count keep their values.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer.SetPosition index out of range");
        return;
    }
    positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vec3>& p) { positions_ = p; }

void LineRenderer::WorldPoints(std::vector<Vec2>& pts) const {
    pts.clear();
    const Mat4& m = transform()->localToWorldMatrix();
    for (const Vec3& p : positions_) pts.push_back(useWorldSpace ? p.xy() : m.MultiplyPoint(p).xy());
}

namespace {
// The points of the line being measured or drawn: kept between frames, so they keep their room.
std::vector<Vec2>& PointsScratch() {
    thread_local std::vector<Vec2> pts;
    return pts;
}
} // namespace

Bounds LineRenderer::bounds() const {
    std::vector<Vec2>& pts = PointsScratch();
    WorldPoints(pts);
    // With no points the box is empty and sits at the transform's position.
    if (pts.empty()) return Bounds(transform()->position(), {});
    Bounds b(Vec3(pts[0], 0), {});
    for (Vec2 p : pts) b.Encapsulate(Vec3(p, 0));
    float pad = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
    b.extents += Vec3{pad, pad, 0};
    return b;
}

void LineRenderer::Emit(DrawContext& ctx) {
    std::vector<Vec2>& pts = PointsScratch();
    WorldPoints(pts);
    if (pts.size() < 2) return;
    // AtEnd is only an offer: EmitStyledLine falls back to None when the difference would show.
    EmitStyledLine(ctx, pts, *this, loop, mesh_, BaseState(material ? material->mainTexture.get() : nullptr), LineGrowth::AtEnd);
}

bool LineRenderer::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const LineRenderer*>(&other);
    if (!o) return false;
    CopyRendererFields(*o);
    // Copies the whole LineStyle base at once, so a field added there comes along. mesh_ is left
    // out because Emit rebuilds it.
    static_cast<LineStyle&>(*this) = *o;
    useWorldSpace = o->useWorldSpace;
    loop = o->loop;
    positions_ = o->positions_;
    return true;
}

const Texture* LineRenderer::sortTexture() const { return material ? material->mainTexture.get() : nullptr; }

} // namespace engine
