#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class AudioClip;
}

namespace Tinyvale::MainApp::Scripts::TestScene {

// Runs a game on its own in a test scene: on its first frame it starts, on every active object,
// the first component that implements the game contract. No reveal, music, ads or analytics.
class TestEnvironmentHandler : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> _bgArray; // template data, not read

    void Start() override;

private:
    engine::Routine StartGames();
};

} // namespace Tinyvale::MainApp::Scripts::TestScene
