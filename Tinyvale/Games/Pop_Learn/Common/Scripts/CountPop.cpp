/*
 * Runs one shape from its first pop to its end. Start gathers the bubbles among the children and
 * subscribes to their pops; each pop then moves the tutorial hint to the next bubble still up.
 * When the count reaches the total, the sound and the victory animation play, the end tween runs,
 * and AnimatedCharacter is called.
 */
#include "Tinyvale/Games/Pop_Learn/Common/Scripts/CountPop.h"

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopLearnUtils.h"
#include "Tinyvale/Games/Squishle/Common/Scripts/PopChangeBehaviour.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace Tinyvale::Games::Pop_Learn::Common::Scripts {

using Squishle::Common::Scripts::PopChangeBehaviour;

void AnimationTweenHandler::PlayTweenSequence(std::function<void()> onTweenComplete) {
    engine::DoMoveY(transform(), _yPosition, _tweenTime);
    // Both tweens start together and last equally long, so the callback on the scale alone marks
    // the end of both.
    engine::DoScale(transform(), _scale, _tweenTime).OnComplete(std::move(onTweenComplete));
}

void CountPop::Start() {
    animationTweenHandler = engine::Ref<AnimationTweenHandler>(GetComponent<AnimationTweenHandler>());
    pops.clear();
    for (auto* p : GetComponentsInChildren<PopChangeBehaviour>()) {
        pops.emplace_back(p);
        p->CountPop = engine::Ref<CountPop>(this);
        // The callback holds a checked reference, so a pop raised after this shape is gone does
        // nothing.
        engine::Ref<CountPop> self(this);
        p->OnPop.Add(this, [self] {
            if (self) self->CheckForGameComplete();
        });
    }
    totalPop = static_cast<int>(pops.size());
    PointHintAtNext();
}

PopChangeBehaviour* CountPop::FirstUnpopped() const {
    for (const auto& p : pops)
        if (p && !p->IsPopped) return p.get();
    return nullptr;
}

void CountPop::PointHintAtNext() {
    auto* next = FirstUnpopped();
    PopLearnUtils::SetTutorialMode(Tinyvale::Games::Common::Scripts::TutorialMode::Tap, next ? next->transform() : nullptr, nullptr);
}

void CountPop::CheckForGameComplete() {
    ++currentPopCount;
    // With three bubbles, pops one and two only move the hint and the third goes on to the ending.
    // FirstUnpopped reads IsPopped, so a bubble has to set it before raising OnPop, or the hint
    // would stay on it.
    if (currentPopCount < totalPop) {
        PointHintAtNext();
        return;
    }
    engine::Log::Info("pop-it learning: " + gameObject()->name + " complete");
    if (auto* app = PluginManager::Instance()) app->PlaySound(numberSound);
    if (auto* victory = Tinyvale::Games::Common::Scripts::VictoryAnimationHandler::Instance()) victory->VictoryAnim();
    engine::Ref<CountPop> self(this);
    auto done = [self] {
        if (self && self->AnimatedCharacter) self->AnimatedCharacter();
    };
    // Without a tween component the handover happens at once, so the sequence does not stall.
    if (auto* tween = animationTweenHandler.get()) tween->PlayTweenSequence(done);
    else done();
}

engine::GameObject* CountPop::PlayAnimation(engine::Transform* parent) {
    return _animatedObject.empty() ? nullptr : engine::Instantiate(_animatedObject, parent);
}

} // namespace Tinyvale::Games::Pop_Learn::Common::Scripts
