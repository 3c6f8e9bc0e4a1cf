#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode : uint8_t { Alpha, Additive };

// The few shader inputs the sprite shader has: a main texture with a scale and offset of its coordinates,
// a tint, a mask texture that multiplies alpha (in the quad's own 0..1 space), a moving highlight band, a
// fill and additive blending. Properties are also reachable by their shader names ("_MainTex", "_Color",
// "_MaskTex", "_ShineLocation", "_ShineWidth", "_ShineStrength", "_Tiling", "_FillingValue", "_FloatPoint", "_Tint") so tweens and
// scripts can drive them.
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
    // Texture coordinates as drawn are uv * textureScale + textureOffset. Past 0..1 the texture repeats
    // only when its wrap mode is Repeat, so tiled materials take a texture of their own, not an atlas page.
    // "_Tiling" sets the scale along the length (x).
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};
    // A fill along the quad's or line's own 0..1 length (x): the part from 0 up to fillAmount draws in the
    // filled look, the texture's shape in the tint colour; the rest draws plain, the texture untinted.
    // "_FillingValue" v sets fillAmount to -v (0 empty, -1 full), so a fill runs as the value falls.
    bool fillEnabled = false;
    float fillAmount = 0.f;
    // A water line: what is drawn below world height waterLine ("_FloatPoint") leans towards waterTint
    // ("_Tint") by the tint's alpha. Either property switches it on.
    bool waterLineEnabled = false;
    float waterLine = 0.f;
    Color waterTint{0.2f, 0.55f, 0.9f, 0.5f};

    bool textureTransformed() const { return textureScale != Vec2{1, 1} || textureOffset != Vec2{0, 0}; }
    void SetTextureScale(const std::string& property, Vec2 scale);
    void SetTextureOffset(const std::string& property, Vec2 offset);
    Vec2 GetTextureScale(const std::string& property) const;
    Vec2 GetTextureOffset(const std::string& property) const;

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
