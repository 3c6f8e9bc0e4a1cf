#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "utils/GameUtils/SafeAreaAnchors.h"

// Keeps a UI panel inside the screen's safe area and tells a listener each time the area changes.
class SafeArea : public engine::Component {
public:
    std::function<void(engine::Rect)> OnSafeAreaChanged;

    static engine::Rect GetSafeArea();

    void Awake() override;
    void Update() override;
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<SafeArea>(); }

private:
    void Refresh();

    engine::Ref<engine::ui::RectTransform> _panel;
    NUX::GameUtils::SafeAreaFitter fitter_;
};
