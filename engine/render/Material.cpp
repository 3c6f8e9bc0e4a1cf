/*
 * Maps shader property names onto a material's fields, so callers holding only a string can read
 * and set them. Floats with no field of their own go into a map, while unknown colour and texture
 * names are logged and dropped. Some setters also switch on the effect they belong to, which code
 * such as LineUSeen then tests.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

void Material::SetFloat(const std::string& p, float v) {
    if (p == "_ShineLocation") {
        shineLocation = v;
        // Setting the location is what turns the shine on here; width and strength alone do not.
        shineEnabled = true;
    } else if (p == "_ShineWidth") {
        shineWidth = v;
    } else if (p == "_ShineStrength") {
        shineStrength = v;
    } else if (p == "_Tiling") {
        textureScale.x = v;
    } else if (p == "_FillingValue") {
        // The sign flips on the way in and back in GetFloat: -0.25 is stored as 0.25 and read as
        // -0.25.
        fillAmount = -v;
        fillEnabled = true;
    } else if (p == "_FloatPoint") {
        waterLine = v;
        waterLineEnabled = true;
    } else {
        floats_[p] = v;
    }
}

float Material::GetFloat(const std::string& p) const {
    if (p == "_ShineLocation") return shineLocation;
    if (p == "_ShineWidth") return shineWidth;
    if (p == "_ShineStrength") return shineStrength;
    if (p == "_Tiling") return textureScale.x;
    if (p == "_FillingValue") return -fillAmount;
    if (p == "_FloatPoint") return waterLine;
    // Uses find, not operator[], so reading a missing name adds no entry that HasProperty would
    // then report.
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.f : it->second;
}

void Material::SetColor(const std::string& p, Color v) {
    if (p == "_Color") color = v;
    else if (p == "_ShineColor") shineColor = v;
    else if (p == "_Tint") {
        waterTint = v;
        waterLineEnabled = true;
    } else Log::Warning("Material " + name + " has no colour " + p);
}

Color Material::GetColor(const std::string& p) const {
    if (p == "_ShineColor") return shineColor;
    if (p == "_Tint") return waterTint;
    return color;
}

void Material::SetTexture(const std::string& p, std::shared_ptr<Texture> t) {
    if (p == "_MaskTex") maskTexture = std::move(t);
    else if (p == "_MainTex") mainTexture = std::move(t);
    else Log::Warning("Material " + name + " has no texture " + p);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& p) const {
    if (p == "_MaskTex") return maskTexture;
    if (p == "_MainTex") return mainTexture;
    return nullptr;
}

void Material::SetTextureScale(const std::string& p, Vec2 scale) {
    if (p == "_MainTex") textureScale = scale;
    else Log::Warning("Material " + name + " has no texture " + p);
}

void Material::SetTextureOffset(const std::string& p, Vec2 offset) {
    if (p == "_MainTex") textureOffset = offset;
    else Log::Warning("Material " + name + " has no texture " + p);
}

// Other names get the scale that changes nothing.
Vec2 Material::GetTextureScale(const std::string& p) const { return p == "_MainTex" ? textureScale : Vec2{1, 1}; }

Vec2 Material::GetTextureOffset(const std::string& p) const { return p == "_MainTex" ? textureOffset : Vec2{0, 0}; }

bool Material::HasProperty(const std::string& p) const {
    // Must be kept in step with the names the accessors compare against, since those values never
    // reach floats_.
    static const char* known[] = {"_MainTex", "_Color", "_MaskTex", "_ShineLocation", "_ShineWidth",
                                  "_ShineStrength", "_ShineColor", "_Tiling", "_FillingValue", "_FloatPoint", "_Tint"};
    for (const char* k : known)
        if (p == k) return true;
    return floats_.count(p) > 0;
}

} // namespace engine
