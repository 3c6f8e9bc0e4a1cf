#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tinyvale::Games::Pop_Learn::Common::Scripts {

class CountPop;

// The learning pop-its' manager: shows the shapes of its list in turn, a character cheering after each.
class PopItShapeHandler : public engine::Component {
public:
    static constexpr float kCharacterSeconds = 4.f, kShrinkSeconds = 0.2f;

    std::vector<std::string> originalPuzzleList;
    engine::Ref<engine::Transform> _puzzlesParent;
    std::shared_ptr<engine::AudioClip> popSound;
    std::function<void()> animatedChar;
    engine::Ref<engine::GameObject> animatedCharacter;
    engine::Ref<CountPop> countPop;
    int currentIndex = 0;

    // The live manager: set when one is created unless one is live already.
    static PopItShapeHandler* Instance() { return instance_.get(); }

    void Awake() override;
    void Start() override;
    void GetNextPuzzle();
    void NextAnimatedChar();
    void Exit();
    int shapesShown() const { return shown_; }

private:
    static engine::Ref<PopItShapeHandler> instance_;
    int shown_ = 0;
};

} // namespace Tinyvale::Games::Pop_Learn::Common::Scripts
