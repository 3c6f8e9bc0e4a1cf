#pragma once
#include <concepts>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class BoxCollider2D;
class PolygonCollider2D;
class CircleCollider2D;
} // namespace engine

namespace NUX::GameUtils {

// An axis-aligned box with min() and max() corners, as colliders report their bounds.
template <class B>
concept BoundsLike = requires(const B& b) {
    { b.min() } -> std::convertible_to<engine::Vec3>;
    { b.max() } -> std::convertible_to<engine::Vec3>;
};

// Shape copies and overlap tests on 2D colliders. The collider types are template parameters
// only so that this header needs no physics include; callers use the defaults.
class Collider2DExtension {
public:
    // Copies the source's shape (box size, polygon points or circle radius; nothing for other
    // kinds) and then its offset. A destination of another kind is refused with a log line.
    template <class Collider = engine::Collider2D, class Box = engine::BoxCollider2D, class Polygon = engine::PolygonCollider2D,
              class Circle = engine::CircleCollider2D>
    static void CopyFrom(std::type_identity_t<Collider>* destCollider, const std::type_identity_t<Collider>* sourceCollider) {
        if (!engine::IsAlive(destCollider) || !engine::IsAlive(sourceCollider)) {
            engine::Log::Error("Collider2DExtension.CopyFrom needs two live colliders");
            return;
        }
        if (!CopyShape<Box>(destCollider, sourceCollider, [](Box* d, const Box* s) { d->SetSize(s->size()); }) ||
            !CopyShape<Polygon>(destCollider, sourceCollider, [](Polygon* d, const Polygon* s) { d->SetPoints(s->points()); }) ||
            !CopyShape<Circle>(destCollider, sourceCollider, [](Circle* d, const Circle* s) { d->SetRadius(s->radius()); }))
            return;
        destCollider->SetOffset(sourceCollider->offset());
    }

    // Overlap (touching counts) of two boxes, with the first box's depth widened to -999..999 so
    // that, in effect, only x and y matter.
    template <BoundsLike B>
    static bool IsOverlapping(const B& thisBounds, const B& otherBounds) {
        engine::Vec3 a0 = thisBounds.min(), a1 = thisBounds.max();
        engine::Vec3 b0 = otherBounds.min(), b1 = otherBounds.max();
        a0.z = -999.f;
        a1.z = 999.f;
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    template <class Collider = engine::Collider2D>
    static bool IsOverlapping(const std::type_identity_t<Collider>* thisCollider, const std::type_identity_t<Collider>* otherCollider) {
        if (!engine::IsAlive(thisCollider) || !engine::IsAlive(otherCollider)) return false;
        return IsOverlapping(thisCollider->bounds(), otherCollider->bounds());
    }

private:
    // False when the source is of this kind and the destination is not.
    template <class Kind, class Collider, class Copy>
    static bool CopyShape(Collider* dest, const Collider* source, Copy copy) {
        const Kind* s = dynamic_cast<const Kind*>(source);
        if (!s) return true;
        Kind* d = dynamic_cast<Kind*>(dest);
        if (!d) {
            engine::Log::Error("Collider2DExtension.CopyFrom: the destination is not the same kind of collider as the source");
            return false;
        }
        copy(d, s);
        return true;
    }
};

} // namespace NUX::GameUtils
