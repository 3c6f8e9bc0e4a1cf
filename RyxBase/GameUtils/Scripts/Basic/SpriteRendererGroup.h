#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace RyxBase::GameUtils::Scripts {

// All sprite renderers of an object and its descendants handled as one: getters read the first
// renderer, setters and fades write every one. An empty group reads as enabled, white, layer ""
// and order 0.
class SpriteRendererGroup : public engine::Component {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    bool populateOnStart = false;

    void Awake() override;

    void PopulateSpriteRenderersWithChildren();

    bool Enabled() const;
    void SetEnabled(bool value);
    float Alpha() const;
    void SetAlpha(float alpha);
    engine::Color Color() const;
    void SetColor(engine::Color color);
    void DoColor(engine::Color color, float duration);
    std::string SortingLayer() const;
    void SetSortingLayer(const std::string& layerName);
    int SortingOrder() const;
    void SetSortingOrder(int sortingOrder);
    void FadeOut(float duration);
    void FadeIn(float duration);
    void FadeIn(float duration, float fromAlpha, float toAlpha);

    bool useSortingGroup() const { return _useSortingGroup; }

private:
    engine::SpriteRenderer* First() const;
    template <class F> void Each(F&& f) {
        for (auto& r : spriteRenderers)
            if (r) f(*r);
    }
    void FadeTo(float alpha, float duration);

    bool _useSortingGroup = false;
    engine::Ref<engine::SortingGroup> _sortingGroup;
};

} // namespace RyxBase::GameUtils::Scripts
