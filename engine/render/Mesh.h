#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

// A dynamic 2D mesh in local space: positions, optional UVs and colours per vertex, triangles as index
// triples.
class Mesh {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;

    void Clear() { vertices.clear(), uv.clear(), colors.clear(), triangles.clear(); }
    Bounds bounds() const {
        if (vertices.empty()) return {};
        Bounds b(vertices[0], {});
        for (const Vec3& v : vertices) b.Encapsulate(v);
        return b;
    }
};

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;

    bool CopyFieldsFrom(const Component& other) override {
        auto* o = dynamic_cast<const MeshFilter*>(&other);
        if (o) mesh = o->mesh;
        return o != nullptr;
    }
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<MeshFilter>(); }
};

} // namespace engine
