#pragma once
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "utils/GameUtils/Vector3Extension.h"

namespace Library::Extensions {

// The game's copy adds random vectors and component-wise scaling to the shared helpers.
class Vector3Extension : public NUX::GameUtils::Vector3Extension {
public:
    // Drawn x, then y, then z from the app-wide generator, each between min and max inclusive.
    static engine::Vec3 Random(engine::Vec3, engine::Vec3 min, engine::Vec3 max) {
        float x = engine::Random::Range(min.x, max.x);
        float y = engine::Random::Range(min.y, max.y);
        float z = engine::Random::Range(min.z, max.z);
        return {x, y, z};
    }
    static void MultiplyMagnitude(engine::Vec3& a, engine::Vec3 b) { a = engine::Vec3::Scale(a, b); }
    static engine::Vec2 xz(engine::Vec3 v) { return {v.x, v.z}; }
};

using Vector2Extension = NUX::GameUtils::Vector2Extension;

} // namespace Library::Extensions
