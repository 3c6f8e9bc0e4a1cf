#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Text;
}

namespace Tinyvale::MainApp::Scripts::Common {

// Gives a row of labels one font size: the size the reference label fits itself to.
class TextResizer : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _referenceText;
    std::vector<engine::Ref<engine::ui::Text>> _textsToResize;

    void Start() override;
    void Apply();
    // The reference's fitted size (its font size before it has been drawn).
    int ReferenceSize() const;
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<TextResizer>(); }

private:
    // The reference knows its fitted size only once it has been drawn, at the end of the first frame.
    engine::Routine ApplyAfterFirstDraw();
};

} // namespace Tinyvale::MainApp::Scripts::Common
