#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class AudioClip;
} // namespace engine

namespace Tinyvale::Games::Coloring {

class PartWiseColor;

// The root of a part-built character: which part takes the stroke, and its edit and dance modes.
class PaintManagerHandler : public engine::Component {
public:
    std::vector<engine::Ref<PartWiseColor>> partWiseColors;
    engine::Ref<engine::Animator> animator;
    int animNo = 1;
    std::shared_ptr<engine::AudioClip> audioClip;

    void EditMode();
    void AnimMode();
    bool isEditMode() const { return _isEditMode; }
    PartWiseColor* activePart() const { return _activePartWiseColor.get(); }
    // The tap clip chosen by the last AnimMode ("Tap1" ... ).
    const std::string& lastTapState() const { return lastTapState_; }

    void Start() override;
    void Update() override;

private:
    engine::Routine DisableInputAtEndOfFrame();
    engine::Ref<PartWiseColor> _activePartWiseColor;
    bool _isEditMode = false;
    std::string lastTapState_;
};

} // namespace Tinyvale::Games::Coloring
