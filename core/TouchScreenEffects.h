/*
 * Declares a component that keeps its effect settings apart from the state of the current hold;
 * the settings are what CopyFieldsFrom carries to another instance.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

// A burst where a finger lands on the effect layers, and a trail that follows it while it is held.
class TouchScreenEffects : public engine::Component {
public:
    // Empty means no tap effect, even while it is allowed.
    std::string tapEffectTemplate;
    float tapEffectDestroyTime = 1.f;
    engine::Ref<engine::Transform> tapEffectParent;
    std::string dragEffectTemplate;
    float dragEffectDestroyTime = 1.f;
    engine::Ref<engine::Transform> dragEffectParent;
    // The live trail; null once the hold ends or when no drag effect was made.
    engine::Ref<engine::GameObject> dragEffectObject;
    // World positions, or screen positions when there is no main camera.
    engine::Vec2 dragStartPos{}, dragUpdatePos{}, dragEndPos{};
    bool isHolded = false;
    // All bits set, so every layer accepts a press until narrowed.
    int effectLayerMask = ~0;

    bool CanShowTapEffect() const { return _canShowTapEffect; }
    void SetCanShowTapEffect(bool v) { _canShowTapEffect = v; }
    bool CanShowDragEffect() const { return _canShowDragEffect; }
    void SetCanShowDragEffect(bool v) { _canShowDragEffect = v; }

    void Update() override;
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<TouchScreenEffects>(); }

private:
    void Begin(engine::Vec2 screen);
    void ShowTapEffect(engine::Vec2 world);
    void ShowDragEffect(engine::Vec2 world);
    static engine::Vec2 ToWorld(engine::Vec2 screen);

    bool _canShowTapEffect = true;
    bool _canShowDragEffect = true;
};
