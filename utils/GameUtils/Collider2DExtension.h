#pragma once
#include "engine/core/Math.h"

namespace NUX::GameUtils {

// An axis-aligned bounding box, as a collider reports its bounds.
struct AxisBox {
    engine::Vec3 min;
    engine::Vec3 max;
};

class Collider2DExtension {
public:
    // Overlap (touching counts) of two colliders' bounds, with the first box's depth widened to
    // -999..999 so that, in effect, only x and y matter.
    static bool IsOverlapping(const AxisBox& thisBounds, const AxisBox& otherBounds) {
        AxisBox a = thisBounds;
        a.min.z = -999.f;
        a.max.z = 999.f;
        const AxisBox& b = otherBounds;
        return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y && a.min.z <= b.max.z &&
               a.max.z >= b.min.z;
    }
};

} // namespace NUX::GameUtils
