#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace RyxBase::Core::Scripts {

// Core of a game template: an init event on its first frame and a completion event at its end.
class MiniGame : public engine::Component {
public:
    using AudioClipPtr = std::shared_ptr<engine::AudioClip>;

    engine::BindableEvent<> onGameInit;
    engine::BindableEvent<> onGameComplete;

    void Awake() override;
    void Start() override;

    virtual void InitGame();
    void EndGame();
    void EndGame(float delay);
    void PlaySound(AudioClipPtr audioClip);
    void PlayBgSound(AudioClipPtr audioClip);

    // The play-time bucket name of `time` seconds: each bucket runs from the previous threshold
    // (inclusive) up to its own (exclusive).
    static std::string GetTimeGroups(float time);

    float startTime() const { return miniGameStartTime; }

protected:
    float miniGameStartTime = 0;
};

} // namespace RyxBase::Core::Scripts
