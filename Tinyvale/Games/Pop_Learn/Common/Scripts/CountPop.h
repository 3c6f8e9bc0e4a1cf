#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tinyvale::Games::Squishle::Common::Scripts {
class PopChangeBehaviour;
}

namespace Tinyvale::Games::Pop_Learn::Common::Scripts {

// The shape's end: it glides to a height and grows, together, in half a second.
class AnimationTweenHandler : public engine::Component {
public:
    static constexpr float _tweenTime = 0.5f;
    float _yPosition = 0;
    float _scale = 1.2f;
    void PlayTweenSequence(std::function<void()> onTweenComplete);
};

// One learning shape (a numeral or a letter): counts its bubbles' pops; the last one speaks the shape,
// bursts the stars and, after the end glide, hands over to the character.
class CountPop : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> numberSound;
    int totalPop = 0;
    std::vector<engine::Ref<Squishle::Common::Scripts::PopChangeBehaviour>> pops;
    engine::Ref<AnimationTweenHandler> animationTweenHandler;
    std::string _animatedObject;  // the character's template
    int currentPopCount = 0;
    std::function<void()> AnimatedCharacter;

    void Start() override;
    engine::GameObject* PlayAnimation(engine::Transform* parent);
    void CheckForGameComplete();
    // The first bubble still up, in bubble order; null when all are popped.
    Squishle::Common::Scripts::PopChangeBehaviour* FirstUnpopped() const;

private:
    void PointHintAtNext();
};

} // namespace Tinyvale::Games::Pop_Learn::Common::Scripts
