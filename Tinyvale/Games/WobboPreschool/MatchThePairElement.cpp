/*
 * Runs one cell of the board: a tap pops the bubble open and passes the cell to the board, which
 * decides whether two cells match. For each new board, Initialize builds fresh paused sequences
 * and closes the bubble again. The board then plays the wrong or correct sequence from outside, so
 * these must exist before the first tap.
 */
#include "Tinyvale/Games/WobboPreschool/MatchThePairElement.h"

#include "Tinyvale/Games/WobboPreschool/MatchPairGameHandler.h"
#include "Tinyvale/Games/WobboPreschool/MatchThePairPuzzleHandler.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace WobboPreschool {

void MatchThePairElement::Awake() {
    Tappable::Awake();
    for (auto* t = transform()->parent(); t && !_currentPuzzle; t = t->parent())
        if (auto* board = t->gameObject()->GetComponent<MatchThePairPuzzleHandler>()) _currentPuzzle = engine::Ref<MatchThePairPuzzleHandler>(board);
    // Remembers the picture's fitted size, because the correct animation shrinks it to zero and
    // the next board has to restore it.
    if (_objectSpriteRenderer) startScale = _objectSpriteRenderer->transform()->localScale();
    WRONG_PUNCH_ROTATION = engine::Vec3{0, 0, 1} * 10.f;
    onTap.AddListener(this, [this] { OnPointerClick(); });
}

void MatchThePairElement::OnDestroy() { KillSequences(); }

void MatchThePairElement::KillSequences() {
    selectedSequence.Kill();
    wrongSequence.Kill();
    correctSequence.Kill();
}

void MatchThePairElement::Initialize(const std::shared_ptr<engine::Sprite>& objectSprite, engine::Color color) {
    // The previous board's sequences drive the same transforms, so they must stop before new ones
    // are made.
    KillSequences();
    engine::Transform* cell = transform();
    selectedSequence = engine::Sequence::Create();
    selectedSequence.Append(engine::DoScale(cell, SELECT_SCALE_ENDVALUE, SELECT_SCALE_DURATION))
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetAutoKill(false)
        .SetTarget(cell);
    selectedSequence.Pause();

    wrongSequence = engine::Sequence::Create();
    engine::Ref<MatchThePairElement> self(this);
    wrongSequence.Append(engine::DoPunchRotation(cell, WRONG_PUNCH_ROTATION, WRONG_PUNCH_DURATION, WRONG_PUNCH_VIBRATO, 1.f))
        .SetEase(engine::Ease::InOutElastic)
        .SetAutoKill(false)
        .SetTarget(cell)
        .OnComplete([self] {
            // With auto-kill off the finished punch stays alive, and the rewind readies it for the
            // next miss.
            if (self) self->wrongSequence.Rewind();
        });
    wrongSequence.Pause();

    correctSequence = engine::Sequence::Create();
    if (auto* object = _objectSpriteRenderer.get()) {
        engine::Transform* t = object->transform();
        // The picture swells to 1.2 times its size, then vanishes, half a second in total. A start
        // scale of 0.5 goes to 0.6 and then to 0.
        correctSequence.Append(engine::DoScale(t, startScale * CORRECT_SCALE_CHANGE, CORRECT_SCALE_DURATION))
            .Append(engine::DoScale(t, CORRECT_SCALE_ONCOMPLETE, CORRECT_SCALE_COMPLETE_DURATION));
    }
    correctSequence.SetTarget(cell).OnComplete([self] {
        if (self) self->KillSequences();
    });
    correctSequence.Pause();

    // The board must set objectTag before calling Initialize, as it is read here.
    SetTagToCompare(objectTag);
    if (_objectSpriteRenderer) {
        _objectSpriteRenderer->sprite = objectSprite;
        _objectSpriteRenderer->transform()->SetLocalScale(startScale);
    }
    if (_unpoppedSpriteRenderer) _unpoppedSpriteRenderer->color = color;
    if (_poppedSpriteRenderer) _poppedSpriteRenderer->color = color;
    ChangePop(false);
    // A punch killed halfway can leave the cell tilted.
    cell->SetLocalEulerAngles({0, 0, 0});
}

void MatchThePairElement::OnPointerClick() {
    if (auto* app = PluginManager::Instance())
        if (auto* game = MatchPairGameHandler::Instance()) app->PlaySoundWithVariation(game->popSound);
    engine::DoShakeScale(transform(), SHAKE_DURATION, SHAKE_STRENGTH, 1, 0, true);
    // Opens before the board is told: a wrong second pick closes the unmatched cells, this one
    // included, and the reverse order would leave it open.
    ChangePop(true);
    if (_currentPuzzle) _currentPuzzle->SelectObject(this);
}

void MatchThePairElement::ChangePop(bool isPopped) {
    if (_poppedSpriteRenderer) _poppedSpriteRenderer->gameObject()->SetActive(isPopped);
    if (_unpoppedSpriteRenderer) _unpoppedSpriteRenderer->gameObject()->SetActive(!isPopped);
}

} // namespace WobboPreschool
