#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Toggle;
}

namespace Tinyvale::MainApp::Scripts::Common {

// A master toggle that sets a group of toggles to its own state.
class AllToggleSelector : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Toggle>> togglesToTurnOn;

    void Start() override;
    void ToggleAll();
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<AllToggleSelector>(); }

private:
    engine::Ref<engine::ui::Toggle> _toggle;
};

} // namespace Tinyvale::MainApp::Scripts::Common
