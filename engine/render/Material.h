#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode : uint8_t { Alpha, Additive };

// The few shader inputs the sprite shader has: a main texture, a tint, a mask texture that multiplies
// alpha (in the quad's own 0..1 space), a moving highlight band and additive blending. Properties are
// also reachable by their shader names ("_MainTex", "_Color", "_MaskTex", "_ShineLocation", "_ShineWidth",
// "_ShineStrength") so tweens and scripts can drive them.
class Material {
public:
    Material() = default;
    explicit Material(std::string n) : name(std::move(n)) {}
    static std::shared_ptr<Material> Create(std::string name = "Material") { return std::make_shared<Material>(std::move(name)); }

    std::string name;
    std::shared_ptr<Texture> mainTexture;
    Color color = Color::White();
    std::shared_ptr<Texture> maskTexture;
    bool shineEnabled = false;
    // Position of the band across the quad, 0 (left) to 1 (right); outside that range it is off-quad.
    float shineLocation = -1.f;
    float shineWidth = 0.12f;
    float shineStrength = 0.7f;
    Color shineColor = Color::White();
    BlendMode blend = BlendMode::Alpha;

    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property) const;
    void SetColor(const std::string& property, Color value);
    Color GetColor(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

private:
    std::map<std::string, float> floats_; // properties the shader does not read, kept for scripts
};

} // namespace engine
