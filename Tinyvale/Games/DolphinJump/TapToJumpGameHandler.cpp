/*
 * Runs the game: it builds the water, fills a fixed pool of swimmers, sends them in from the
 * screen edges at intervals and turns taps into leaps. A swimmer leaves the front of the queue in
 * SpawnOne, crosses the view, and comes back to the end of it through MovingOutOfScreen and
 * ReAddToQueue. Its jump callbacks store it in lastJumper and then raise the public events that
 * sounds and splashes listen to.
 */
#include "Tinyvale/Games/DolphinJump/TapToJumpGameHandler.h"

#include <algorithm>
#include <limits>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "Tinyvale/Games/DolphinJump/TapToJumpObject.h"
#include "Tinyvale/Games/PopToFill/WaterManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace DolphinJump {

using PopToFill::Scripts::WaterManager;

using Tinyvale::Games::Common::Scripts::TutorialMode;
using Tinyvale::Games::Common::Scripts::TutorialPrefsHandler;

// ---- the tap region

void TapToJumpRegion::OnPointerClick(engine::ui::PointerEventData& e) {
    auto* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vec3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 10});
    engine::Log::Info("Tapped ");
    Tap({w.x, w.y});
}

void TapToJumpRegion::Tap(engine::Vec2 world) {
    // A tap within the second after an accepted one is dropped, not queued. The pause starts even
    // when the accepted tap hit no swimmer, since OnTapAction reports nothing back.
    if (!_canTap) return;
    if (OnTapAction) OnTapAction(world);
    StartCoroutine(ToggleTap());
}

engine::Routine TapToJumpRegion::ToggleTap() {
    _canTap = false;
    co_await engine::WaitForSeconds(1.f);
    _canTap = true;
}

// ---- the game

void TapToJumpGameHandler::Start() { InitializeGame(); }

void TapToJumpGameHandler::InitializeGame() {
    _miniGameAudio = gameObject()->GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    _spawnedObjects.clear();
    engine::Ref<TapToJumpGameHandler> self(this);
    if (tapRegion)
        tapRegion->OnTapAction = [self](engine::Vec2 p) {
            if (self) self->HandleTap(p);
        };
    _camera = engine::Camera::main();
    // Half the view, measured from the origin: the left edge is later taken as -_rightBound, which
    // fits a camera centred on x = 0.
    engine::Vec3 corner = _camera ? _camera->ViewportToWorldPoint({1, 1, 10}) : engine::Vec3{10.24f, 5.76f, 0};
    _rightBound = corner.x;
    _topBound = corner.y;
    onJumpStartEvent.AddListener(this, [self] {
        if (self) self->PlayJumpSounds(self->jumpStartClips);
    });
    onJumpEndEvent.AddListener(this, [self] {
        if (self) self->PlayJumpSounds(self->jumpEndClips);
    });
    // CreateWater needs _rightBound, and the pool has to be filled before SpawnRoutine starts,
    // because that routine ends for good if it finds the pool empty.
    CreateWater();
    GenerateObjects();
    StartCoroutine(SpawnRoutine());
}

void TapToJumpGameHandler::CreateWater() {
    _xWidth = 2 * _rightBound;
    auto* go = engine::Instantiate(water, nullptr);
    if (!go) {
        engine::Log::Error("DolphinJump: no water template " + water);
        return;
    }
    auto* liquid = go->GetComponent<WaterManager>();
    // The water is started at the origin with its span already set, -10.24 to 10.24 in the
    // fallback view, and is moved to the game's own place after StartWater.
    go->transform()->SetPosition({0, 0, 0});
    if (liquid) {
        liquid->LeftPosition = -_rightBound;
        liquid->Width = _xWidth;
    }
    go->SetActive(true);
    if (liquid) liquid->StartWater();
    go->transform()->SetPosition(transform()->position());
    go->transform()->SetParent(transform(), true);
    if (auto* c = go->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
    _currentLiquid = liquid;
}

void TapToJumpGameHandler::GenerateObjects() {
    if (spawnableObjects.empty()) return;
    engine::Ref<TapToJumpGameHandler> self(this);
    for (int i = 0; i < kPoolSize; ++i) {
        // The remainder deals the templates out in turn: with four names and a pool of ten, the
        // first two get three swimmers each and the last two get two. A name that yields nothing
        // just leaves the pool smaller.
        auto* go = engine::Instantiate(spawnableObjects[static_cast<size_t>(i) % spawnableObjects.size()], transform());
        if (!go) continue;
        go->transform()->SetLocalPosition({0, 0, 0});
        auto* swimmer = go->GetComponent<TapToJumpObject>();
        if (!swimmer) {
            engine::Destroy(go);
            continue;
        }
        _spawnedObjects.emplace_back(swimmer);
        swimmer->Initialize();
        swimmer->MovingOutOfScreen = [self](TapToJumpObject* s) {
            if (self) self->ReAddToQueue(s);
        };
        engine::Ref<TapToJumpObject> me(swimmer);
        swimmer->JumpStart = [self, me] {
            if (!self) return;
            // Set before the event is raised, because listeners read lastJumper to learn where the
            // leap is.
            self->lastJumper = me;
            self->onJumpStartEvent.Invoke();
        };
        swimmer->JumpEnd = [self, me] {
            if (!self) return;
            self->lastJumper = me;
            self->onJumpEndEvent.Invoke();
        };
        go->SetActive(false);
    }
}

engine::Routine TapToJumpGameHandler::SpawnRoutine() {
    if (_spawnedObjects.empty()) co_return;
    for (;;) {
        SpawnOne();
        co_await engine::WaitForSeconds(spawnInterval);
    }
}

bool TapToJumpGameHandler::SpawnOne() {
    // Every swimmer may be out at once: that spawn is skipped rather than taking from an empty pool.
    while (!_spawnedObjects.empty() && !_spawnedObjects.front()) _spawnedObjects.pop_front();
    if (_spawnedObjects.empty()) return false;
    // Between -1 and 1 - top (with the usual top of 5.76, from -4.76 up to -1).
    float y = engine::Random::Range(std::min(-1.f, 1.f - _topBound), std::max(-1.f, 1.f - _topBound));
    // The upper limit is exclusive for whole numbers, so this gives 0 for the left edge or 1 for
    // the right.
    int side = engine::Random::Range(0, 2);
    float x = side == 0 ? -_rightBound : _rightBound;
    TapToJumpObject* swimmer = _spawnedObjects.front().get();
    _spawnedObjects.pop_front();
    swimmer->transform()->SetPosition({x, y, transform()->position().z});
    // The body too: its next physics-step move starts from its own position.
    if (auto* rb = swimmer->body()) rb->SetPosition({x, y});
    // Order counts here: ResetFlip works out the draw order from the y just set, and FlipTheObject
    // has to come after it or its mirroring and direction would be undone.
    swimmer->ResetFlip();
    if (side == 1) swimmer->FlipTheObject();
    swimmer->gameObject()->SetActive(true);
    if (auto* hint = TutorialPrefsHandler::Instance(); hint && hint->isTutorialActive) {
        hint->SetParent(swimmer->transform(), {0, 0, 0});
        if (_isTutorialShown) {
            hint->Show(false);
        } else {
            hint->SetMode(TutorialMode::TapTemplate, swimmer->transform(), nullptr);
            engine::Ref<TapToJumpGameHandler> self(this);
            // The earlier callback is kept and called first, as it raises the jump event. Once a
            // hinted swimmer has leapt, later spawns hide the hint.
            auto before = swimmer->JumpStart;
            swimmer->JumpStart = [self, before] {
                if (before) before();
                if (self) self->_isTutorialShown = true;
            };
        }
    }
    swimmer->StartCoroutine(swimmer->OutOfBoundsRoutine());
    return true;
}

TapToJumpObject* TapToJumpGameHandler::CheckForOnTapPositionObject(engine::Vec2 tap) {
    // The first match wins, not the nearest. The tap region's own collider is passed over, as it
    // has no swimmer above it.
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(tap, 0.5f))
        if (auto* s = c->gameObject()->GetComponentInParent<TapToJumpObject>()) return s;
    return nullptr;
}

TapToJumpObject* TapToJumpGameHandler::CheckForSurroundingObjects(engine::Vec2 tap) {
    TapToJumpObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    // A tap left of the middle looks for swimmers heading left, one on the right for those heading
    // right. A tap at x = -3 thus passes over a right-heading swimmer one unit away; x = 0 counts
    // as right.
    const bool wantLeftwards = tap.x < 0;
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(tap, tapDetectionRadius)) {
        auto* s = c->gameObject()->GetComponentInParent<TapToJumpObject>();
        if (!s || !s->gameObject()->activeInHierarchy() || s->toFlip() != wantLeftwards) continue;
        engine::Vec3 p = s->transform()->position();
        float d = (engine::Vec2{p.x, p.y} - tap).Length();
        if (d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    return best;
}

void TapToJumpGameHandler::HandleTap(engine::Vec2 tapPosition) {
    TapToJumpObject* s = CheckForOnTapPositionObject(tapPosition);
    if (!s) s = CheckForSurroundingObjects(tapPosition);
    // A leaping dolphin has its collider off, so neither search finds it, whereas a spinning
    // swimmer can be found in flight and leaps again.
    if (s) s->Jump();
}

void TapToJumpGameHandler::ReAddToQueue(TapToJumpObject* swimmer) {
    if (!swimmer) return;
    swimmer->gameObject()->SetActive(false);
    // Goes to the back, so the one that has waited longest swims next. Duplicates are not checked
    // for: a swimmer must be handed in once per trip.
    _spawnedObjects.emplace_back(swimmer);
}

void TapToJumpGameHandler::PlayJumpSounds(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    if (!_miniGameAudio || clips.empty()) return;
    _miniGameAudio->PlaySound(clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
}

void TapToJumpGameHandler::PlayParticleEffect(engine::Transform* at) {
    if (!particle || !at) return;
    particle->transform()->SetPosition(at->position());
    particle->Play();
}

} // namespace DolphinJump
