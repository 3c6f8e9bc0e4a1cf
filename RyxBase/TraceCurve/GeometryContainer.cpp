/*
 * Turns the figure's shapes into the world-space point lists that tracing walks along. Update does
 * the work once per raised UpdateSegmentsData flag, so a later change to a shape or to the
 * transform shows after the flag is raised again or UpdateSegments is called directly. Lines and
 * dots give two points, curves are sampled.
 */
#include "RyxBase/TraceCurve/GeometryContainer.h"

#include "RyxBase/TraceCurve/MathHelper.h"
#include "engine/core/Transform.h"

namespace TraceCurve {

using engine::Vec3;

void GeometryContainer::UpdateSegments() {
    // Local scale with world rotation and position: a scaled parent does not scale the figure.
    engine::Quat rotation = transform()->rotation();
    Vec3 scale = MathHelper::GetNonZeroVector(transform()->localScale());
    Vec3 position = transform()->position();
    auto place = [&](Vec3 p) { return MathHelper::TransformPoint(p, rotation, scale, position); };

    // Built aside and moved in at the end. A skipped slot leaves no entry, so an index into
    // SegmentsData need not match the same index in Objects.
    std::vector<GeometryData> segments;
    for (const auto& ref : Objects) {
        Geometry* g = ref.get();
        if (!g) continue;
        GeometryData data{engine::Ref<Geometry>(g), {}};
        switch (g->CurveType()) {
        case Geometry::Type::Curve: {
            auto* c = static_cast<Curve*>(g);
            Vec3 s = place(c->Start), t1 = place(c->StartTangent), t2 = place(c->EndTangent), e = place(c->End);
            int n = MathHelper::GetCurveSegmentsCount(*c);
            data.Points.reserve(static_cast<size_t>(n) + 1);
            for (int i = 0; i <= n; ++i)
                data.Points.push_back(MathHelper::CalculateCubicBezierPoint(static_cast<float>(i) / n, s, t1, t2, e));
            data.Points.front() = s;
            data.Points.back() = e;
            break;
        }
        case Geometry::Type::Line:
        case Geometry::Type::Dot: data.Points = {place(g->Start), place(g->End)}; break;
        default: continue;
        }
        segments.push_back(std::move(data));
    }
    SegmentsData = std::move(segments);
}

void GeometryContainer::Update() {
    if (!UpdateSegmentsData) return;
    UpdateSegmentsData = false;
    UpdateSegments();
}

} // namespace TraceCurve
