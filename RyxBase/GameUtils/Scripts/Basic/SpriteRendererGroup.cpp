/*
 * Lets a set of sprite renderers be handled as one: setters and tweens go to every listed
 * renderer, while getters answer from the first. Awake looks up an optional sorting group and may
 * fill the list from the hierarchy. When that sorting group exists, layer and order changes are
 * passed to it as well.
 */
#include "RyxBase/GameUtils/Scripts/Basic/SpriteRendererGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "utils/GameUtils/TransformExtension.h"

namespace RyxBase::GameUtils::Scripts {

namespace {
// The tween can outlive its renderer, so both callbacks test the handle; once the renderer is
// gone, reads give white and writes do nothing.
engine::Tween RendererColorTween(engine::SpriteRenderer& r, engine::Color to, float duration) {
    engine::Ref<engine::SpriteRenderer> ref(&r);
    return engine::DoColor([ref] { return ref ? ref->color : engine::Color::White(); },
                           [ref](engine::Color c) { if (ref) ref->color = c; }, to, duration)
        .SetTarget(&r);
}
// Touches alpha alone, so the red, green and blue values can be changed by other code during the
// fade.
engine::Tween RendererFadeTween(engine::SpriteRenderer& r, float to, float duration) {
    engine::Ref<engine::SpriteRenderer> ref(&r);
    return engine::DoFade([ref] { return ref ? ref->color.a : 0.f; },
                          [ref](float a) { if (ref) ref->color.a = a; }, to, duration)
        .SetTarget(&r);
}
} // namespace

void SpriteRendererGroup::Awake() {
    _sortingGroup = GetComponent<engine::SortingGroup>();
    // Decided once here; a sorting group added to the object later is not picked up.
    _useSortingGroup = static_cast<bool>(_sortingGroup);
    if (populateOnStart) PopulateSpriteRenderersWithChildren();
}

void SpriteRendererGroup::PopulateSpriteRenderersWithChildren() {
    // Clearing first lets the method be called again after children change, without listing a
    // renderer twice.
    spriteRenderers.clear();
    // The object itself first, then its descendants depth-first, inactive ones included.
    for (auto* r : GetComponents<engine::SpriteRenderer>()) spriteRenderers.emplace_back(r);
    for (auto* r : NUX::GameUtils::TransformExtension::GetAllDeepChildrenComponent<engine::SpriteRenderer>(transform()))
        spriteRenderers.emplace_back(r);
}

// Null for an empty list and also when the first renderer has been destroyed. The getters then
// fall back to enabled, opaque white, an empty layer name and order 0.
engine::SpriteRenderer* SpriteRendererGroup::First() const {
    return spriteRenderers.empty() ? nullptr : spriteRenderers.front().get();
}

bool SpriteRendererGroup::Enabled() const { return First() ? First()->enabled() : true; }
void SpriteRendererGroup::SetEnabled(bool value) { Each([&](engine::SpriteRenderer& r) { r.SetEnabled(value); }); }

float SpriteRendererGroup::Alpha() const { return First() ? First()->color.a : 1.f; }
void SpriteRendererGroup::SetAlpha(float alpha) { Each([&](engine::SpriteRenderer& r) { r.color.a = alpha; }); }

engine::Color SpriteRendererGroup::Color() const { return First() ? First()->color : engine::Color::White(); }
void SpriteRendererGroup::SetColor(engine::Color color) { Each([&](engine::SpriteRenderer& r) { r.color = color; }); }

// Each renderer gets its own tween from its own current colour, so differing colours meet at the
// target together.
void SpriteRendererGroup::DoColor(engine::Color color, float duration) {
    Each([&](engine::SpriteRenderer& r) { RendererColorTween(r, color, duration); });
}

std::string SpriteRendererGroup::SortingLayer() const { return First() ? First()->sortingLayerName() : std::string(); }

void SpriteRendererGroup::SetSortingLayer(const std::string& layerName) {
    Each([&](engine::SpriteRenderer& r) { r.SetSortingLayerName(layerName); });
    if (_useSortingGroup && _sortingGroup) {
        engine::Log::Info("SET zala GROUP---------------");
        _sortingGroup->SetSortingLayerName(layerName);
    }
}

int SpriteRendererGroup::SortingOrder() const {
    // The sorting group takes precedence: with the group at 5 and the first renderer at 2, the
    // result is 5.
    if (_useSortingGroup && _sortingGroup) return _sortingGroup->sortingOrder;
    return First() ? First()->sortingOrder : 0;
}

void SpriteRendererGroup::SetSortingOrder(int sortingOrder) {
    // Every renderer receives the same number, so orders 0, 1 and 2 all become 10 after a call
    // with 10.
    Each([&](engine::SpriteRenderer& r) { r.sortingOrder = sortingOrder; });
    if (_useSortingGroup && _sortingGroup) _sortingGroup->sortingOrder = sortingOrder;
}

void SpriteRendererGroup::FadeTo(float alpha, float duration) {
    Each([&](engine::SpriteRenderer& r) { RendererFadeTween(r, alpha, duration); });
}

// Only alpha reaches zero; the renderers stay enabled.
void SpriteRendererGroup::FadeOut(float duration) { FadeTo(0, duration); }
void SpriteRendererGroup::FadeIn(float duration) { FadeTo(1, duration); }

void SpriteRendererGroup::FadeIn(float duration, float fromAlpha, float toAlpha) {
    // Set before the fade is created, so it runs from fromAlpha whatever the alpha was:
    // FadeIn(0.5, 0.2, 0.8) jumps to 0.2, then rises to 0.8.
    SetAlpha(fromAlpha);
    FadeTo(toAlpha, duration);
}

} // namespace RyxBase::GameUtils::Scripts
