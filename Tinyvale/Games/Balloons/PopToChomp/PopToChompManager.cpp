/*
 * Runs the blowing loop and the life of each bubble. The manager picks a friend at random,
 * instantiates the next bubble under it and hands the bubble a reference to itself and the mouth.
 * The bubble then rises on its own until it leaves the screen or is tapped; a tap sends the food
 * to the mouth and calls back into the manager for the burst, the eating animation and the count.
 * A bubble stays a child of its friend for its whole life, and that child count is what limits a
 * friend to one bubble.
 */
#include "Tinyvale/Games/Balloons/PopToChomp/PopToChompManager.h"

#include <algorithm>
#include <cmath>

#include "RyxBase/GameUtils/Scripts/BalloonEffect.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Settings.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace PopToChomp {

// Places the side friends by their distance from the screen edges: with a half width of 10 and an
// offset of 2.6 they stand at -7.4 and 7.4. Mouths move along as children.
void PopToChompManager::Start() {
    float half = ScreenBoundsManager::GetScreenHalfWidth();
    if (_rightSideCharacter) {
        engine::Vec3 p = _rightSideCharacter->position();
        _rightSideCharacter->SetPosition({half - _rightSideCharacterOffsetFromRightSide.x, p.y, 0});
    }
    if (_leftSideCharacter) {
        engine::Vec3 p = _leftSideCharacter->position();
        _leftSideCharacter->SetPosition({_leftSideCharacterOffsetFromLeftSide.x - half, p.y, 0});
    }
    StartCoroutine(GenerateObjects());
}

// Makes one attempt every 1 to 2 seconds after a first pause of 1 second. An attempt that lands on
// a busy friend is simply lost, so gaps between bubbles can be longer.
engine::Routine PopToChompManager::GenerateObjects() {
    co_await engine::WaitForSeconds(1);
    for (;;) {
        if (_bubbles.empty()) {
            engine::Log::Warning("PopToChomp: no bubble templates; nobody blows");
            co_return;
        }
        // Blow wraps the counter before use and increments it after, so once a bubble has been
        // tried it stays between 1 and the list size here and the shuffle doesn't repeat.
        if (_counter == 0) {
            // Shuffled once a game, then used in turn.
            for (size_t i = _bubbles.size(); i > 1; --i)
                std::swap(_bubbles[i - 1], _bubbles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)))]);
        }
        Blow(engine::Random::Range(0, TOTAL_CHARACTER));
        co_await engine::WaitForSeconds(engine::Random::Range(1.f, 2.f));
    }
}

void PopToChompManager::Blow(int character) {
    engine::Transform* who = character == 0 ? _leftSideCharacter.get() : character == 1 ? _centerCharacter.get() : _rightSideCharacter.get();
    engine::Transform* mouth =
        character == 0 ? _leftSideCharacterMouth.get() : character == 1 ? _centerCharacterMouth.get() : _rightSideCharacterMouth.get();
    // A friend with a bubble of its own has a third child.
    if (!who || who->childCount() != 2) return;
    // The wrap happens here, not at the increment: with 8 templates a counter of 8 becomes 0, the
    // first template is used again and the counter goes on to 1.
    _counter %= static_cast<int>(_bubbles.size());
    engine::GameObject* bubble = engine::Instantiate(_bubbles[static_cast<size_t>(_counter)], who);
    // Advanced before the null check, so a template that fails to instantiate is passed over next
    // time and not retried forever.
    ++_counter;
    if (!bubble) return;
    bubble->transform()->SetLocalPosition({0, 0, 0});
    bubble->transform()->SetLocalScale({1, 1, 1});
    auto* handler = bubble->GetComponent<BubbleObjectHandler>();
    if (!handler) return;
    handler->SetData(this, mouth);
    // The game object's name is the settings key; a nonzero value means the hint has already done
    // its job and no hand is shown.
    const std::string key = gameObject()->name;
    if (_handTutorialTemplate.empty() || engine::Settings::GetInt(key, 0) != 0) return;
    // The hand is a child of the bubble and leaves with it. If the bubble drifts off untapped, the
    // reference goes empty and the next bubble gets a new hand.
    if (!_handTutorial) {
        if (auto* hand = engine::Instantiate(_handTutorialTemplate, bubble->transform())) {
            hand->transform()->SetLocalPosition({1.2f, 0, 0});
            _handTutorial = engine::Ref<engine::GameObject>(hand);
        }
    }
    engine::Ref<PopToChompManager> self(this);
    // Added to every bubble blown while the hint is still pending, not just the one with the hand,
    // so a tap on any of them ends the hint. The setting is stored even if the manager has gone.
    handler->OnTap.Add([self, key] {
        engine::Settings::SetInt(key, 1);
        if (!self) return;
        if (self->_handTutorial) engine::Destroy(self->_handTutorial.get());
        self->_handTutorial = engine::Ref<engine::GameObject>();
    });
}

void PopToChompManager::PopObject(engine::Vec3 pos) {
    // Created without the bubble as parent, so the burst stays where the tap was while the food
    // flies away.
    if (engine::GameObject* fx = engine::Instantiate(_popEffectPop)) {
        fx->transform()->SetPosition(pos);
        fx->transform()->SetLocalScale({3, 3, 3});
    }
    if (_bubbleAudioClip)
        if (auto* app = PluginManager::Instance()) app->PlaySound(_bubbleAudioClip);
}

void PopToChompManager::PlayEatingAnimation(engine::Animator* animator) {
    if (animator) animator->Play(EATING, 0, 0);
    engine::Ref<PopToChompManager> self(this);
    // The chewing sound follows half a second later, even when there was no animator to play.
    Invoke([self] {
        if (self) self->PlayEatingSound();
    }, 0.5f);
}

void PopToChompManager::PlayEatingSound() {
    if (auto* app = PluginManager::Instance()) app->PlaySoundWithVariation(_chewAudioClip);
}

void PopToChompManager::CountEaten() {
    // Logs the 1st, 5th, 10th, 15th and so on, to keep the log short.
    ++_eaten;
    if (_eaten == 1 || _eaten % 5 == 0) engine::Log::Info("Pop to chomp: " + std::to_string(_eaten) + " eaten");
}

void BubbleObjectHandler::SetData(PopToChompManager* popToChompManager, engine::Transform* mouth) {
    _popToChompManager = engine::Ref<PopToChompManager>(popToChompManager);
    _characterMouth = engine::Ref<engine::Transform>(mouth);
}

void BubbleObjectHandler::Start() {
    _collider = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
    // Top is shared by all bubbles and is read again from the screen as each one starts.
    Top = ScreenBoundsManager::GetScreenHalfHeight();
    _isUpwardMovement = true;
}

// Only x and y count: a gap of 3 across and 4 up is 5 units, so the flight takes 1 second.
float BubbleObjectHandler::FlightSeconds(engine::Vec3 from, engine::Vec3 to) {
    float dx = to.x - from.x, dy = to.y - from.y;
    return std::sqrt(dx * dx + dy * dy) / 5;
}

// Changes only the height while rising and reads x back from the transform, so sideways motion
// from the bobbing effect is kept. Going more than 2 units past the top destroys the bubble, which
// also frees its friend to blow again.
void BubbleObjectHandler::LateUpdate() {
    engine::Vec3 p = transform()->position();
    if (_isUpwardMovement) {
        p.y += UP_SPEED * engine::Time::deltaTime();
        transform()->SetPosition({p.x, p.y, 0});
        if (p.y > Top + BUBBLE_OFFSET_Y) engine::Destroy(gameObject());
    } else if (p.y < -(BUBBLE_OFFSET_Y + Top)) {
        engine::Destroy(gameObject());
    }
}

void BubbleObjectHandler::OnPointerDown(engine::ui::PointerEventData&) {
    // Clearing the flag stops the rise in LateUpdate, which would otherwise fight the flight
    // tween, and makes later taps on the same bubble do nothing.
    if (!_isUpwardMovement || gameObject()->IsDestroyPending()) return;
    _isUpwardMovement = false;
    if (_collider) _collider->SetEnabled(false);
    // Off at once (and gone at the frame's end): the food alone flies on, straight.
    if (auto* bob = GetComponent<BalloonEffect>()) {
        bob->SetEnabled(false);
        engine::Destroy(bob);
    }
    if (auto* group = GetComponent<engine::SortingGroup>()) group->sortingOrder = 15;
    // The skin is on the root and the food on a child, so removing this renderer leaves the food
    // visible.
    if (auto* skin = GetComponent<engine::SpriteRenderer>()) {
        skin->SetEnabled(false);
        engine::Destroy(skin);
    }
    engine::Vec3 at = transform()->position();
    if (_popToChompManager) _popToChompManager->PopObject(at);
    if (_characterMouth) {
        engine::Vec3 mouth = _characterMouth->position();
        engine::Ref<BubbleObjectHandler> self(this);
        engine::Ref<PopToChompManager> manager = _popToChompManager;
        engine::Ref<engine::Transform> mouthRef = _characterMouth;
        // The callback runs after the flight, when the bubble, manager or mouth may be gone; it
        // therefore holds references and tests them instead of using this.
        engine::DoMove(transform(), mouth, FlightSeconds(at, mouth)).SetEase(engine::Ease::InSine).OnComplete([self, manager, mouthRef] {
            if (!self) return;
            if (manager && mouthRef) {
                // The animator is on the character, a sibling of the mouth, so the search starts
                // from their common parent.
                engine::Transform* friendRoot = mouthRef->parent() ? mouthRef->parent() : mouthRef.get();
                manager->PlayEatingAnimation(friendRoot->gameObject()->GetComponentInChildren<engine::Animator>());
                manager->CountEaten();
            }
            engine::Transform* t = self->transform();
            engine::Ref<engine::GameObject> go(self->gameObject());
            // The food swells to 1.15 for 0.25 s, then shrinks to nothing in 0.45 s. The friend
            // stays busy for these 0.7 s, until the object is destroyed.
            auto seq = engine::Sequence::Create();
            seq.Append(engine::DoScale(t, 1.15f, 0.25f).SetEase(engine::Ease::OutSine));
            seq.Append(engine::DoScale(t, 0.f, 0.45f));
            seq.OnComplete([go] {
                if (go) engine::Destroy(go.get());
            });
            seq.SetTarget(t);
        });
    }
    // Listeners are told on the tap itself, not when the food arrives; the manager uses this to
    // take the hint hand away.
    OnTap.Invoke();
}

} // namespace PopToChomp
