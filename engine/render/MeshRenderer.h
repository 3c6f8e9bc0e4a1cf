#pragma once
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a Mesh (its own, or the MeshFilter's on the same object) with a texture (its own, else the
// material's main texture), tinted by `color`. Its mesh may be rewritten in place every step: drawing
// reuses this renderer's buffers, so a mesh of unchanged size costs no allocation.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Texture> texture;
    Color color = Color::White();
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    Bounds bounds() const override;
    bool cullable() const override { return true; }
    void Emit(DrawContext& ctx) override;
    const Texture* sortTexture() const override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<MeshRenderer>(); }

private:
    const Mesh* CurrentMesh() const;
    Texture* CurrentTexture() const;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

} // namespace engine
