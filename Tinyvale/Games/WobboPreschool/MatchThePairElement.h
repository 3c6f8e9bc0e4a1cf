/*
 * Declares a tappable cell with its three pictures, its animation timings and the match state that
 * the board reads and writes. The board sets objectTag, calls Initialize, then reacts to taps
 * through SelectObject.
 */
#pragma once
#include <memory>
#include <string>

#include "RyxBase/GameUtils/Scripts/Basic/Tappable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"

namespace WobboPreschool {

class MatchThePairPuzzleHandler;

// One bubble cell of the pairs board: a tap pops it open to show its object.
class MatchThePairElement : public RyxBase::GameUtils::Scripts::Tappable {
public:
    static constexpr float SHAKE_DURATION = 0.09f;
    static constexpr float SHAKE_STRENGTH = 0.1f;
    static constexpr float SELECT_SCALE_ENDVALUE = 0.7f;
    static constexpr float SELECT_SCALE_DURATION = 0.5f;
    static constexpr float WRONG_PUNCH_DURATION = 1.f;
    static constexpr int WRONG_PUNCH_VIBRATO = 6;
    static constexpr float CORRECT_SCALE_CHANGE = 1.2f;
    static constexpr float CORRECT_SCALE_DURATION = 0.25f;
    // The picture ends at nothing, so a found pair leaves two open, empty bubbles.
    static constexpr float CORRECT_SCALE_ONCOMPLETE = 0.f;
    static constexpr float CORRECT_SCALE_COMPLETE_DURATION = 0.25f;

    engine::Ref<engine::SpriteRenderer> _objectSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> _unpoppedSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> _poppedSpriteRenderer;
    engine::Sequence selectedSequence, wrongSequence, correctSequence;
    // Replaced in Awake by the picture's own scale when a picture is set.
    engine::Vec3 startScale{1, 1, 1};
    engine::Vec3 WRONG_PUNCH_ROTATION{0, 0, 10};
    // The picture's index in the board's sprite list, as text; two different cells with equal tags
    // form a pair.
    std::string objectTag;
    // Set by the board on a match; such cells stay open after a miss and are passed over by the
    // hint.
    bool isMatched = false;

    void Awake() override;
    void OnDestroy() override;
    void Initialize(const std::shared_ptr<engine::Sprite>& objectSprite, engine::Color color);
    using Tappable::OnPointerClick;
    void OnPointerClick();
    void ChangePop(bool isPopped);
    bool popped() const { return _poppedSpriteRenderer && _poppedSpriteRenderer->gameObject()->activeSelf(); }

private:
    void KillSequences();
    engine::Ref<MatchThePairPuzzleHandler> _currentPuzzle;
};

} // namespace WobboPreschool
