/*
 * Runs a fish through its cycle of falling, rising and bobbing. Start claims a spot from
 * PositionsHandler and hooks the ObjectHandler's pick, release and right-answer callbacks. Hitting
 * the bottom wall freezes the body and starts ReturnToInitialPosition, whose tween starts
 * FloatAnimation when it completes. Picking the fish up or sorting it ends that motion through
 * StopFloating, and the next landing begins it again.
 */
#include "Tinyvale/Games/PhysicsSorting/Size2/Scripts/WaterObjectHandler.h"

#include <functional>
#include <string>

#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/ObjectHandler.h"
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/SortingParts.h"
#include "Tinyvale/Games/PhysicsSorting/Size2/Scripts/PositionsHandler.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"

namespace PhysicsSorting::Size2::Scripts {

using Common::Scripts::ObjectHandler;
using Common::Scripts::ObjectPreferences;

namespace {
// Runs what was there first, then the addition.
void Chain(std::function<void()>& slot, std::function<void()> more) {
    // The old callback has to be moved out before the slot is overwritten; an empty one is skipped
    // when the new one runs.
    auto before = std::move(slot);
    slot = [before = std::move(before), more = std::move(more)] {
        if (before) before();
        more();
    };
}
} // namespace

void WaterObjectHandler::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    _spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>();
    objectHandler = GetComponent<ObjectHandler>();
    if (!objectHandler) {
        engine::Log::Warning("WaterObjectHandler: " + gameObject()->name + " has no ObjectHandler; it stays put");
        return;
    }
    objectHandler->customCollisionSoundTiming = true;
    Chain(objectHandler->OnPickAction, [this] {
        StopFloating();
        resting_ = false;
        int top = PositionsHandler::kHighestSortingOrder;
        if (auto* spots = PositionsHandler::Instance()) top = spots->GetHighestSortingOrder();
        SetSortingOrder(top);
        // Each pick arms the splash again, so the next fall can be heard.
        _isAudioPlayable = true;
    });
    Chain(objectHandler->OnReleaseAction, [this] { SetSortingOrder(kReleasedSortingOrder); });
    Chain(objectHandler->OnRightAnsAction, [this] {
        StopFloating();
        gameObject()->layer = engine::LayerMask::NameToLayer("Default");
    });

    // Floating fish pass through one another; sorted ones are given back their collisions by the level.
    if (engine::Collider2D* mine = objectHandler->GetCollider2D(); mine && transform()->parent()) {
        // Only unsorted siblings that are fish themselves are paired. Each fish does this in its
        // own Start, so one that joins later still gets its pairs with those already there.
        engine::Transform* parent = transform()->parent();
        for (int i = 0; i < parent->childCount(); ++i) {
            auto* other = parent->GetChild(i)->gameObject()->GetComponent<ObjectHandler>();
            if (!other || other == objectHandler.get() || other->isComplete() || !other->GetCollider2D()) continue;
            if (!other->GetComponent<WaterObjectHandler>()) continue;
            engine::Physics2D::IgnoreCollision(mine, other->GetCollider2D(), true);
        }
    }

    // Stays 1, leaving the scale as it is, when there is no PositionsHandler to fill it in.
    int facing = 1;
    if (auto* spots = PositionsHandler::Instance())
        initialPosition = spots->GetPositionAndSortOrder(isBigFish ? PositionType::Big : PositionType::Small, initialSortingOrder, facing);
    else
        engine::Log::Warning("WaterObjectHandler: no fish spots in this level");
    SetSortingOrder(initialSortingOrder);
    engine::Vec3 s = transform()->localScale();
    // A facing of -1 mirrors the fish: an x scale of 0.8 becomes -0.8, while y and z are kept.
    transform()->SetLocalScale({s.x * static_cast<float>(facing), s.y, s.z});
    // Not moved yet: it was spawned above the screen and falls in first.
}

void WaterObjectHandler::SetSortingOrder(int order) {
    if (_spriteRenderer) _spriteRenderer->sortingOrder = order;
}

// Both the coroutines and the tweens have to go. With only the tween killed, FloatAnimation would
// start another one after its wait and pull the fish away from the finger or basket.
void WaterObjectHandler::StopFloating() {
    if (FloatAnimRoutine) StopCoroutine(FloatAnimRoutine);
    if (returnRoutine_) StopCoroutine(returnRoutine_);
    FloatAnimRoutine = {};
    returnRoutine_ = {};
    currentFloatTween.Kill();
    returnToOriginalPosTween.Kill();
}

void WaterObjectHandler::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!objectHandler || objectHandler->isComplete()) return; // a sorted fish stays in its basket
    engine::GameObject* other = collision.gameObject;
    // Side and top walls may carry the same tag, so the name must also contain "Bottom" for the
    // hit to count as a landing.
    if (!other || !other->CompareTag("Wall") || other->name.find("Bottom") == std::string::npos) return;
    // A static body is not moved by gravity or contacts, which leaves the height to the tweens.
    if (rb) rb->SetBodyType(engine::RigidbodyType2D::Static);
    SetSortingOrder(initialSortingOrder);
    // Clears any earlier return before starting a new one, so two routines never move the same
    // fish.
    StopFloating();
    resting_ = true;
    returnRoutine_ = StartCoroutine(ReturnToInitialPosition());
    if (objectHandler->OnHitGround) objectHandler->OnHitGround();
}

void WaterObjectHandler::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Water") || !_isAudioPlayable) return;
    // Returns before the flag is cleared, so carrying a fish through the water does not use up its
    // splash.
    if (objectHandler && objectHandler->isTouched()) return; // the splash is for the fall, not the finger's carry
    _isAudioPlayable = false;
    if (auto* prefs = GetComponent<ObjectPreferences>(); prefs && prefs->_dropAudio)
        if (auto* pm = PluginManager::Instance()) pm->PlaySound(prefs->_dropAudio);
}

engine::Routine WaterObjectHandler::ReturnToInitialPosition() {
    // Only x jumps to the spot; the fish keeps the depth it sank to and rises straight up from
    // there.
    transform()->SetPosition({initialPosition.x, transform()->position().y, 0});
    if (rb) rb->SetPosition({initialPosition.x, transform()->position().y});
    co_await engine::WaitForSeconds(kReturnDelay);
    // Rises to half a bob below the spot so that the bobbing is centred on it: with the spot at y
    // 2 and a distance of 0.1, it stops at 1.95 and then swings up to 2.05.
    returnToOriginalPosTween = engine::DoMoveY(transform(), initialPosition.y - FloatDistance() / 2, kRiseTime)
                                   .SetTarget(transform())
                                   .OnComplete([this] { FloatAnimRoutine = StartCoroutine(FloatAnimation(floatAnimationTime)); });
}

// Loops until StopFloating ends it. Each half takes half of the total time, so 2 seconds means 1
// up and 1 down. The distance is read once on entry, so a later change to it shows only the next
// time floating starts.
engine::Routine WaterObjectHandler::FloatAnimation(float totalTime) {
    const float d = FloatDistance();
    while (true) {
        currentFloatTween = engine::DoMoveY(transform(), transform()->position().y + d, totalTime / 2)
                                .SetEase(engine::Ease::InOutQuad)
                                .SetTarget(transform());
        co_await engine::WaitForSeconds(totalTime / 2);
        currentFloatTween = engine::DoMoveY(transform(), transform()->position().y - d, totalTime / 2)
                                .SetEase(engine::Ease::InOutQuad)
                                .SetTarget(transform());
        co_await engine::WaitForSeconds(totalTime / 2);
    }
}

} // namespace PhysicsSorting::Size2::Scripts
