#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "utils/GameUtils/SafeAreaAnchors.h"

namespace NUX::GameUtils {

// Keeps a UI panel inside the screen's safe area (clear of notches), on one axis or both.
class ExtendedSafeArea : public engine::Component {
public:
    SafeAreaType safeAreaType = SafeAreaType::FullScreen;

    static engine::Rect GetSafeArea();

    void Awake() override;
    void Update() override;
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<ExtendedSafeArea>(); }

private:
    engine::Ref<engine::ui::RectTransform> _panel;
    SafeAreaFitter fitter_;
};

} // namespace NUX::GameUtils
