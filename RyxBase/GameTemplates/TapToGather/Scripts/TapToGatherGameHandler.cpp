/*
 * Runs a game in which pooled creatures cross the screen and a tap drops food for the nearest one.
 * Start measures the bounds and fills the pool, then an endless routine moves one creature a
 * second from _objectsPool to _visibleMovingObjects. A tap takes its creature off the visible
 * list, and UpdateTheLists puts a creature back in the pool once it has left the view. A
 * creature's crossing and fetching routines run side by side, and _fetching decides which of them
 * moves it.
 */
#include "RyxBase/GameTemplates/TapToGather/Scripts/TapToGatherGameHandler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "core/AdsHandler.h"
#include "core/Log.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace RyxBase::GameTemplates::TapToGather::Scripts {

using DevLog = KidsAppPlugin::Modules::Misc::Log;

namespace {
std::string Text(engine::Vec3 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}
} // namespace

// ---- The creature ----

void TapToGatherMovingObject::Initialize() {
    _camera = engine::Camera::main();
    _anim = GetComponentInChildren<engine::Animator>(true);
    // Taken before any crossing has mirrored the creature, so Reset can always return to the
    // unflipped scale.
    _initScale = transform()->lossyScale();
    _initialRotation = transform()->localEulerAngles();
}

void TapToGatherMovingObject::Reset() {
    // A zero start scale would make the creature vanish, so the whole reset is skipped, rotation
    // and idle animation included.
    if (_initScale.x == 0 && _initScale.y == 0 && _initScale.z == 0) return;
    transform()->SetLocalScale(_initScale);
    DevLog::Print("Reset scale " + Text(_initScale));
    transform()->SetRotation(engine::Quat::Identity());
    PlayIdleAnim();
}

void TapToGatherMovingObject::PlayIdleAnim() {
    if (_anim) _anim->Play(_idleHash);
}

void TapToGatherMovingObject::PlayPickUpAnim() {
    if (_anim) _anim->Play(_pickupHash);
}

void TapToGatherMovingObject::UpdateCurrentMovingDirection() {
    // Side 0 starts at the left and heads right; side 1 starts at the right and heads left.
    _currentMovingDirection = _currentSide > 0 ? engine::Vec3{-1, 0, 0} : engine::Vec3{1, 0, 0};
}

bool TapToGatherMovingObject::OutOfView() const {
    engine::Camera* cam = _camera ? _camera.get() : engine::Camera::main();
    // Without a camera the creature counts as in view, so it keeps moving instead of going back to
    // the pool.
    if (!cam) return false;
    engine::Vec3 v = cam->WorldToViewportPoint(transform()->position());
    // Viewport coordinates run from 0 to 1 across the screen, and the borders themselves still
    // count as inside.
    return v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1;
}

engine::Routine TapToGatherMovingObject::MovingRoutine(float side) {
    // Undoes the flip of an earlier crossing. Without it, a creature entering from the right twice
    // running would be mirrored back to face right the second time.
    Reset();
    _fetching = false;
    _currentSide = side;
    if (side > 0) {
        engine::Vec3 s = transform()->localScale();
        transform()->SetLocalScale({-s.x, s.y, s.z});
    }
    UpdateCurrentMovingDirection();
    for (;;) {
        co_await engine::NextFrame{};
        // While it fetches, the food holds it: it is neither moved on nor handed back out of view.
        if (_fetching) continue;
        // The direction is turned by the current rotation, so a creature still tilted after a meal
        // swims along its tilt until it levels out. At 60 frames a second a step is 5 / 60, about
        // 0.08 units. The step comes before the view test because a creature starts right on the
        // side edge.
        transform()->SetPosition(transform()->position() + transform()->rotation() * _currentMovingDirection * (kSpeed * engine::Time::deltaTime()));
        if (OutOfView()) {
            // Back in the pool and hidden, the creature waits there until the spawner starts a new
            // MovingRoutine on it.
            if (auto* h = TapToGatherGameHandler::Instance()) h->UpdateTheLists(this);
            gameObject()->SetActive(false);
            co_return;
        }
    }
}

// Runs at most once per crossing, since GetClosedObject takes the creature off the visible list
// before this starts.
engine::Routine TapToGatherMovingObject::PickUpTheCollectible(engine::Transform* food) {
    if (!food) co_return;
    // The reference is tested again after each wait, as the food may be destroyed in between,
    // which the raw pointer could not show.
    engine::Ref<engine::Transform> target(food);
    _fetching = true;
    const float x = transform()->position().x, fx = food->position().x;
    // Turns round when the food lies behind: coming from the left at x = 3 with food at x = 1, the
    // creature is mirrored. The direction is reversed with it, so after the meal it swims on the
    // way it now faces.
    if ((_currentSide == 0 && x > fx) || (_currentSide > 0 && x < fx)) {
        engine::Vec3 s = transform()->localScale();
        transform()->SetLocalScale({-s.x, s.y, s.z});
        _currentMovingDirection = _currentMovingDirection * -1.f;
    }
    engine::Vec3 to = food->position() - transform()->position();
    // Measured from the positive x axis. For food up and to the left at (-1, 1) this gives 135; a
    // mirrored creature adds 180 to reach 315, and the loops bring that to -45, a short turn
    // instead of a long spin.
    float angle = std::atan2(to.y, to.x) * engine::kRad2Deg;
    // The art faces right at a positive x scale: a creature facing left turns its head, not its tail,
    // to the food.
    if (transform()->localScale().x < 0) angle += 180;
    while (angle > 180) angle -= 360;
    while (angle < -180) angle += 360;
    PlayPickUpAnim();
    // Has to come before the two new tweens, which act on the same transform; older ones would
    // pull against them.
    engine::Tweens::Kill(transform());
    // The turn takes 0.5 seconds and the swim 0.75, both starting now, so the creature faces the
    // food before it arrives.
    engine::DoRotate(transform(), {0, 0, angle}, 0.5f);
    // Shared with the tween, which may outlive this routine.
    auto arrived = std::make_shared<bool>(false);
    engine::DoMove(transform(), food->position(), 0.75f).OnComplete([arrived] { *arrived = true; });
    while (!*arrived) {
        co_await engine::NextFrame{};
        if (!target) break; // the food went another way
    }
    // Tested once more because the loop also ends when the food has gone.
    if (target)
        if (auto* meal = target->GetComponent<TapToGatherCollectible>()) meal->OnCollectedDestroy();
    // Lets MovingRoutine move the creature again while the tween below levels it, and lets it
    // return to the pool once out of view.
    _fetching = false;
    engine::DoRotate(transform(), _initialRotation, 0.5f);
}

void TapToGatherCollectible::OnCollectedDestroy() {
    if (auto* h = TapToGatherGameHandler::Instance()) h->EatingSound();
    engine::Log::Info("TapToGather: a fish ate the food");
    engine::Destroy(gameObject());
}

// ---- The game ----

void TapToGatherGameHandler::Start() {
    _camera = engine::Camera::main();
    _miniGameAudio = GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    // Fills the pool before the spawning routine starts, so its first round has creatures to draw
    // from.
    Initialize();
    _safeHalfWidth = ScreenBoundsManager::GetScreenHalfWidth();
    if (!IsSafeAreaCoversTheScreen()) _safeHalfWidth -= 1.5f;
    _halfHeight = _safeHalfHeight = ScreenBoundsManager::GetScreenHalfHeight();
    if (auto* ads = KidsAppPlugin::Scripts::AdsHandler::Instance()) {
        const float banner = ads->GetGameBannerAdHeightInWorldUnits();
        // Only the upper tap limit makes room for the banner. With a half height of 5 and a banner
        // of 1, taps count from -5 up to 3.75.
        if (banner > 0) _safeHalfHeight -= banner + 0.25f;
    }
    StartCoroutine(GenerateMovingObjectsRoutine());
    if (tutorial) tutorial->PlayNextTutorial();
    if (_miniGameAudio && bgSound) _miniGameAudio->PlayBgSound(bgSound);
}

void TapToGatherGameHandler::Initialize() {
    if (movingObjects.empty()) return;
    for (int i = 0; i < kPoolSize; ++i) {
        const std::string& name = movingObjects[size_t(engine::Random::Range(0, static_cast<int>(movingObjects.size())))];
        engine::GameObject* go = engine::Instantiate(name, transform());
        auto* creature = go ? go->GetComponent<TapToGatherMovingObject>() : nullptr;
        if (!creature) {
            engine::Log::Error("TapToGather: the template '" + name + "' makes no creature");
            if (go) engine::Destroy(go);
            // A template that fails costs its slot, so the pool can end up with fewer than
            // kPoolSize creatures.
            continue;
        }
        creature->Initialize();
        _objectsPool.emplace_back(creature);
        go->SetActive(false);
    }
}

bool TapToGatherGameHandler::IsSafeAreaCoversTheScreen() const {
    engine::Camera* cam = _camera ? _camera.get() : engine::Camera::main();
    // With nothing to measure, the full width is assumed and Start does not narrow the tap area.
    if (!cam) return true;
    engine::Rect safe = engine::Screen::safeArea();
    engine::Vec3 min = cam->ScreenToWorldPoint({safe.x, safe.y, 0});
    engine::Vec3 max = cam->ScreenToWorldPoint({safe.x + safe.width, safe.y + safe.height, 0});
    const float width = max.x - min.x, height = max.y - min.y;
    DevLog::Print("Safe Area in World Units:");
    DevLog::Print("Min: " + Text(min));
    DevLog::Print("Max: " + Text(max));
    DevLog::Print("Width: " + std::to_string(width));
    DevLog::Print("Height: " + std::to_string(height));
    DevLog::Print("Center: " + Text((min + max) * 0.5f));
    DevLog::Print("ActualWidth : " + std::to_string(ScreenBoundsManager::GetScreenWidth()));
    DevLog::Print("ActualHeight : " + std::to_string(ScreenBoundsManager::GetScreenHeight()));
    // Only the width decides; the height is just logged. The tolerance absorbs rounding in the
    // conversion to world units.
    return std::fabs(width - ScreenBoundsManager::GetScreenWidth()) < 1e-4f;
}

int TapToGatherGameHandler::DrawSpawnHeight(float heightBound) {
    // With a bound of 5 the draw lies between -4 and 4, and 3.7 becomes 3 while -3.7 becomes -3.
    // Everything between -1 and 1 becomes 0, so the middle row comes up about twice as often as
    // its neighbours.
    return static_cast<int>(engine::Random::Range(1 - heightBound, heightBound - 1));
}

engine::Routine TapToGatherGameHandler::GenerateMovingObjectsRoutine() {
    engine::Camera* cam = _camera ? _camera.get() : engine::Camera::main();
    if (cam) {
        // The top right corner serves as the half width and half height, which suits a camera
        // centred on the origin.
        engine::Vec3 corner = cam->ScreenToWorldPoint({float(engine::Screen::width()), float(engine::Screen::height()), 0});
        _widthBound = corner.x;
        _heightBound = corner.y;
    }
    for (;;) {
        const float side = static_cast<float>(engine::Random::Range(0, 2));
        const int y = DrawSpawnHeight(_heightBound);
        if (TapToGatherMovingObject* next = GetMovingObjectFromList()) {
            _obj = next;
            // Placed before it is shown, so it does not appear for a moment where it last left the
            // screen.
            next->transform()->SetPosition({side == 0 ? -_widthBound : _widthBound, float(y), 0});
            next->gameObject()->SetActive(true);
            next->StartCoroutine(next->MovingRoutine(side));
            _visibleMovingObjects.emplace_back(next);
        } else {
            // An empty pool only skips this second's creature; the loop goes on and tries again.
            DevLog::PrintWarning("_objectsPool list is not set.");
        }
        co_await engine::WaitForSeconds(1.f);
    }
}

TapToGatherMovingObject* TapToGatherGameHandler::GetMovingObjectFromList() {
    // Creatures leave at the front and return at the back, so the one that has waited longest goes
    // first. References to destroyed ones are dropped on the way.
    while (!_objectsPool.empty()) {
        engine::Ref<TapToGatherMovingObject> next = _objectsPool.front();
        _objectsPool.pop_front();
        if (next) return next.get();
    }
    return nullptr;
}

void TapToGatherGameHandler::UpdateTheLists(TapToGatherMovingObject* obj) {
    if (!obj) return;
    std::erase_if(_visibleMovingObjects, [obj](const auto& r) { return !r || r.get() == obj; });
    // A creature in the pool twice could be sent out again while still crossing, so it is added
    // only if absent.
    if (std::none_of(_objectsPool.begin(), _objectsPool.end(), [obj](const auto& r) { return r.get() == obj; }))
        _objectsPool.emplace_back(obj);
}

void TapToGatherGameHandler::OnPointerClick(engine::ui::PointerEventData& e) {
    engine::Camera* cam = _camera ? _camera.get() : engine::Camera::main();
    if (!cam) return;
    engine::Vec3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    TapAt(w);
}

void TapToGatherGameHandler::TapAt(engine::Vec3 w) {
    w.z = 0;
    // Ignored taps change nothing: they neither restart the pause nor advance the tutorial.
    if (w.x > _safeHalfWidth || w.x < -_safeHalfWidth || w.y < -_halfHeight || w.y > _safeHalfHeight || _isInClickedState) return;
    _isInClickedState = true;
    // The delayed call may come after the handler is destroyed, so it checks a reference instead
    // of using this directly. At the default 0.5 seconds, a tap 0.3 seconds after an accepted one
    // is ignored.
    engine::Ref<TapToGatherGameHandler> self(this);
    Invoke([self] { if (self) self->_isInClickedState = false; }, intervalBetweenClicks);
    if (!collectibleTemplates.empty()) {
        const std::string& name = collectibleTemplates[size_t(engine::Random::Range(0, static_cast<int>(collectibleTemplates.size())))];
        if (engine::GameObject* food = engine::Instantiate(name, transform())) {
            food->transform()->SetPosition(w);
            food->transform()->SetRotation(engine::Quat::Identity());
            if (TapToGatherMovingObject* fetcher = GetClosedObject(food->transform())) {
                fetcher->StartCoroutine(fetcher->PickUpTheCollectible(food->transform()));
                PlaySound(swimSound);
            }
        }
    }
    // Reached by every accepted tap, even one that produced no food or found no free creature.
    if (tutorial) tutorial->PlayNextTutorial();
    PlaySound(tapSound);
}

// Also destroys the food when no creature is free, so the caller must not touch it after a null
// result.
TapToGatherMovingObject* TapToGatherGameHandler::GetClosedObject(engine::Transform* food) {
    // The search below dereferences each entry, so dead references have to go first.
    std::erase_if(_visibleMovingObjects, [](const auto& r) { return !r; });
    if (_visibleMovingObjects.empty() || !food) {
        DevLog::PrintWarning("_visibleMovingObjects list or pickupTransform is not set.");
        if (food) engine::Destroy(food->gameObject());
        return nullptr;
    }
    size_t best = 0;
    float bestDistance = 1e30f;
    for (size_t i = 0; i < _visibleMovingObjects.size(); ++i) {
        float d = engine::Vec3::Distance(_visibleMovingObjects[i]->transform()->position(), food->position());
        // The strict comparison keeps the earlier creature on a tie, which is the one that was
        // spawned first.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    TapToGatherMovingObject* chosen = _visibleMovingObjects[best].get();
    // Off the list, the creature cannot be chosen by another tap; it becomes available again after
    // leaving the view and passing through the pool.
    _visibleMovingObjects.erase(_visibleMovingObjects.begin() + static_cast<long>(best));
    return chosen;
}

void TapToGatherGameHandler::EatingSound() { PlaySound(eatSound); }

void TapToGatherGameHandler::PlaySound(const AudioClipPtr& clip) {
    if (clip && _miniGameAudio) _miniGameAudio->PlaySound(clip);
}

} // namespace RyxBase::GameTemplates::TapToGather::Scripts
