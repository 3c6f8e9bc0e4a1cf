/*
 * Shows the shapes of a list one after another in an endless cycle. GetNextPuzzle creates a shape
 * and gives it a callback; when the shape is finished, NextAnimatedChar swaps it for its
 * character, and after a delay Exit shrinks that character away and asks for the next shape.
 * countPop and animatedCharacter hold what is on screen.
 */
#include "Tinyvale/Games/Pop_Learn/Common/Scripts/PopItShapeHandler.h"

#include "Tinyvale/Games/Pop_Learn/Common/Scripts/CountPop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Tinyvale::Games::Pop_Learn::Common::Scripts {

engine::Ref<PopItShapeHandler> PopItShapeHandler::instance_;

void PopItShapeHandler::Awake() {
    // The first handler to wake keeps the slot while it lives.
    if (!instance_) instance_ = engine::Ref<PopItShapeHandler>(this);
}

void PopItShapeHandler::Start() {
    engine::Ref<PopItShapeHandler> self(this);
    animatedChar = [self] {
        if (self) self->NextAnimatedChar();
    };
    currentIndex = 0;
    GetNextPuzzle();
}

void PopItShapeHandler::GetNextPuzzle() {
    // The previous character, shrunk to nothing by Exit, is removed here.
    if (auto* c = animatedCharacter.get()) engine::Destroy(c);
    animatedCharacter = {};
    if (originalPuzzleList.empty()) {
        engine::Log::Warning("pop-it learning: no shapes");
        return;
    }
    auto* parent = _puzzlesParent ? _puzzlesParent.get() : transform();
    auto* go = engine::Instantiate(originalPuzzleList[static_cast<size_t>(currentIndex)], parent);
    // Moves on after use and wraps: three shapes come up as 0, 1, 2, 0.
    currentIndex = (currentIndex + 1) % static_cast<int>(originalPuzzleList.size());
    countPop = engine::Ref<CountPop>(go ? go->GetComponent<CountPop>() : nullptr);
    if (auto* shape = countPop.get()) shape->AnimatedCharacter = animatedChar;
    ++shown_;
}

void PopItShapeHandler::NextAnimatedChar() {
    auto* shape = countPop.get();
    if (!shape) return;
    // The character must be created before the shape is destroyed, since the shape holds its
    // template. It is parented to this handler and so outlives the shape.
    animatedCharacter = engine::Ref<engine::GameObject>(shape->PlayAnimation(transform()));
    engine::Destroy(shape->gameObject());
    engine::Ref<PopItShapeHandler> self(this);
    engine::Tweens::DelayedCall(kCharacterSeconds, [self] {
        if (self) self->Exit();
    }).SetTarget(this);
}

void PopItShapeHandler::Exit() {
    if (auto* shape = countPop.get()) engine::Destroy(shape->gameObject());
    auto* c = animatedCharacter.get();
    // A shape with no character template leaves this null, so the next shape follows without a
    // shrink.
    if (!c) {
        GetNextPuzzle();
        return;
    }
    engine::Ref<PopItShapeHandler> self(this);
    engine::DoScale(c->transform(), 0.f, kShrinkSeconds).OnComplete([self] {
        if (self) self->GetNextPuzzle();
    });
}

} // namespace Tinyvale::Games::Pop_Learn::Common::Scripts
