#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

namespace Tinyvale::Games::Common::Scripts {

// Plays a clip by index, for animation events.
class EventAudioHandler : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> _audioClips; // template data

    // An index outside the list is logged and plays nothing.
    void PlayAudio(int index);
};

} // namespace Tinyvale::Games::Common::Scripts
