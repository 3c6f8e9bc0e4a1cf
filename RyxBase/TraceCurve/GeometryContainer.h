#pragma once
#include <vector>

#include "RyxBase/TraceCurve/Geometry.h"
#include "engine/core/Object.h"

namespace TraceCurve {

// One figure: its shapes in tracing order and their world-space point lists.
class GeometryContainer : public engine::Component {
public:
    // Empty slots (dead or null references) are allowed and skipped.
    std::vector<engine::Ref<Geometry>> Objects;
    // One entry per usable shape, in the order of Objects; replaced (not edited) on every recomputation,
    // so holders of the old list keep the old points.
    std::vector<GeometryData> SegmentsData;
    // Recompute on the next frame.
    bool UpdateSegmentsData = true;

    void UpdateSegments();
    void Update() override;
};

} // namespace TraceCurve
