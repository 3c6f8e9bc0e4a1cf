#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem;

enum class ParticleSystemRenderMode { Billboard };
enum class ParticleSystemSortMode { None, OldestInFront, YoungestInFront };

// Draws the particles of the ParticleSystem on its object as camera-facing quads of one sprite (or of the
// material's main texture), all in one batch; trails, when on, go underneath in a second one.
// A particle's rotation turns its quad counter-clockwise, and its size is the quad's longer side.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    ParticleSystemSortMode sortMode = ParticleSystemSortMode::None;
    std::shared_ptr<Sprite> sprite; // null: the material's main texture, or plain white squares
    BlendMode blendMode = BlendMode::Alpha;
    // Largest and smallest drawn size as a share of the view's height.
    float maxParticleSize = 0.5f;
    float minParticleSize = 0.f;

    // A sprite from the sprite cache by name ("Circle", "Star", "Confetti_1", "emoji:⭐", ...).
    void SetSprite(const std::string& name, int pixelHeight = 64);

    Bounds bounds() const override;
    void Emit(DrawContext& ctx) override;
    const Texture* sortTexture() const override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<ParticleSystemRenderer>(); }

private:
    ParticleSystem* System() const;
    Texture* DrawTexture() const;
    void EmitTrails(DrawContext& ctx, ParticleSystem& ps, const Mat4& toWorld);

    mutable Ref<ParticleSystem> system_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<uint32_t> order_;
};

} // namespace engine
