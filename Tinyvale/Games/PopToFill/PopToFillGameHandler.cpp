/*
 * Runs the game: bubbles drift across, a tap turns one into a falling drop, and a drop that enters
 * a flask tints and raises its liquid. The handler owns the bubble pool and the flask places. A
 * drop passes two gates: the flask's mouth sets canFill and arms the bubble, then the liquid's
 * splash leads to OnSplash, which mixes the colour and starts the rise. A full flask sinks, and
 * its callback makes the handler spawn another in the same place. Bubbles return to the pool after
 * mixing or on leaving the view.
 */
#include "Tinyvale/Games/PopToFill/PopToFillGameHandler.h"

#include <cmath>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "Tinyvale/Games/Balloons/Common/BalloonEffectDirection.h"
#include "Tinyvale/Games/PopToFill/HSBColor.h"
#include "Tinyvale/Games/PopToFill/WaterManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace PopToFill::Scripts {

using Tinyvale::Games::Common::Scripts::TutorialMode;
using Tinyvale::Games::Common::Scripts::TutorialPrefsHandler;

namespace {
// A corner of the view in world units, from viewport coordinates (0 or 1 each).
engine::Vec3 CornerOf(engine::Camera* cam, float vx, float vy) { return cam->ViewportToWorldPoint({vx, vy, 0}); }

// The burst is made without a parent, so it plays on when the bubble it marks is switched off. It
// removes itself after 3 seconds. An empty name or a missing target gives no burst.
void PlayBurst(const std::string& name, engine::Transform* at, engine::Color color) {
    if (name.empty() || !at) return;
    auto* burst = engine::Instantiate(name);
    if (!burst) return;
    burst->transform()->SetPosition(at->position());
    burst->transform()->SetLocalScale({3, 3, 3});
    if (auto* tint = burst->GetComponent<ParticleColorHandler>()) tint->SetColor(color);
    engine::Destroy(burst, 3);
}
} // namespace

// ---- the game ----

void PopToFillGameHandler::Start() { InitGame(); }

// A is half the width of the view, centred on x = 0. With n = 2 and A = 10 the gap is (20 - 2) / 3
// = 6, which puts the flasks at x = -3.5 and 3.5.
std::vector<engine::Vec3> PopToFillGameHandler::HolderPositions(int n, float A, float offsetInY) {
    std::vector<engine::Vec3> out;
    if (n <= 0) return out;
    // Every flask counts as one unit wide; the gaps around them are equal.
    float gap = (2 * A - n) / (n + 1);
    for (int i = 0; i < n; ++i) out.push_back({-A + (i + 1) * gap + i + 0.5f, -offsetInY, 0});
    return out;
}

void PopToFillGameHandler::InitGame() {
    _miniGameAudio = engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler>(GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>());
    _spawnedObjectsQueue.clear();
    // ReAddTheObject ignores bubbles until this is set.
    _hasPool = true;
    containerHolderPositions.clear();
    // Without a main camera there are no holder positions, so no flask is spawned; the bubble pool
    // is still filled.
    if (auto* cam = engine::Camera::main()) {
        float A = CornerOf(cam, 1, 1).x;
        containerHolderPositions = HolderPositions(maxContainersOnScreen, A, offsetInY);
    }
    // Sized before the loop below, because SpawnNewContainer writes its flask straight into the
    // slot with the same index.
    _containers.assign(containerHolderPositions.size(), {});
    for (int i = 0; i < static_cast<int>(containerHolderPositions.size()); ++i) SpawnNewContainer(i);
    for (int i = 0; i < kPoolSize; ++i) {
        auto* go = engine::Instantiate(popToFillObjectTemplate, transform());
        if (!go) break;
        go->transform()->SetPosition({0, 0, 0});
        auto* bubble = go->GetComponent<PopToFillObject>();
        // An instance without the bubble component is dropped, which leaves the pool one smaller.
        if (!bubble) {
            engine::Destroy(go);
            continue;
        }
        _spawnedObjectsQueue.emplace_back(bubble);
        // Pooled bubbles wait switched off; SpawnOne switches one on when it sends it out.
        go->SetActive(false);
    }
    StartCoroutine(SpawnRoutine());
}

void PopToFillGameHandler::SpawnNewContainer(int index) {
    if (containers.empty() || index < 0 || index >= static_cast<int>(containerHolderPositions.size())) return;
    auto* cam = engine::Camera::main();
    const auto& holder = containerHolderPositions[index];
    const std::string& kind = containers[engine::Random::Range(0, static_cast<int>(containers.size()))];
    auto* go = engine::Instantiate(kind, transform());
    if (!go) return;
    // The flask starts at minus twice the top of the view, well below the screen: with the
    // fallback of 5.76 that is -11.52. Initialize then slides it up to the holder's height.
    float top = cam ? CornerOf(cam, 0, 1).y : 5.76f;
    go->transform()->SetPosition({holder.x, -2 * top, 0});
    go->SetActive(true);
    auto* flask = go->GetComponent<PopToFillContainer>();
    if (!flask) return;
    _containers[index] = engine::Ref<PopToFillContainer>(flask);
    flask->Initialize(cam, [this](int i) { OnContainerFilled(i); }, index, holder.y);
}

void PopToFillGameHandler::OnContainerFilled(int index) {
    ++_filled;
    engine::Log::Info("PopToFill: flask " + std::to_string(index) + " is full (" + std::to_string(_filled) + " filled)");
    // The same index is used again, so the new flask takes the place of the full one.
    SpawnNewContainer(index);
}

void PopToFillGameHandler::ReAddTheObject(PopToFillObject* obj) {
    if (!_hasPool || !obj) return;
    _spawnedObjectsQueue.emplace_back(obj);
    obj->gameObject()->SetActive(false);
}

void PopToFillGameHandler::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && _miniGameAudio) _miniGameAudio->PlaySound(clip);
}

void PopToFillGameHandler::PlayPopParticle(engine::Transform* at, engine::Color color) { PlayBurst(popParticle, at, color); }
void PopToFillGameHandler::PlayMixParticle(engine::Transform* at, engine::Color color) { PlayBurst(onMixParticle, at, color); }

// The colour is kept as a fallback for a flask whose liquid cannot tell which drop touched it.
void PopToFillGameHandler::OnTap(engine::Color color, engine::Transform* popTransform) {
    _dropsColor = color;
    PlayPopParticle(popTransform, color);
    PlaySound(onPopSound);
}

bool PopToFillGameHandler::SpawnOne() {
    // All ten out at once: this spawn is skipped, the next one finds a bubble back in the pool.
    PopToFillObject* bubble = nullptr;
    // The pool holds weak references, so entries whose bubble has been destroyed come back null
    // and are skipped.
    while (!bubble && !_spawnedObjectsQueue.empty()) {
        bubble = _spawnedObjectsQueue.front().get();
        _spawnedObjectsQueue.pop_front();
    }
    if (!bubble) return false;
    // Bubbles start at the right edge, offsetInY below the top: a top of 5.76 and an offset of 3.2
    // give y = 2.56.
    bubble->transform()->SetPosition({_extremes.x, _extremes.y - offsetInY, 0});
    if (!poppingObjects.empty()) {
        // The looks are dealt in turn: with six of them, the seventh spawn has index 6 and gets
        // look 0 again.
        const auto& look = poppingObjects[_index % poppingObjects.size()];
        bubble->SetPopObject(look.popLiquidColor, look.popSprite);
        ++_index;
    }
    bubble->gameObject()->SetActive(true);
    _lastSpawned = engine::Ref<PopToFillObject>(bubble);
    bubble->SetFloating();
    // Started anew at each spawn, since the check ends itself once it has returned a bubble to the
    // pool.
    bubble->BeginViewCheck();
    if (auto* hint = TutorialPrefsHandler::Instance()) {
        hint->SetMode(TutorialMode::TapTemplate, bubble->transform());
        hint->Show(false);
    }
    return true;
}

engine::Routine PopToFillGameHandler::SpawnRoutine() {
    if (auto* cam = engine::Camera::main())
        _extremes = CornerOf(cam, 1, 1);
    _rightExtreme = _extremes.x;
    // The first bubble comes at once. A skipped spawn also waits the full delay before the next
    // try.
    while (true) {
        SpawnOne();
        co_await engine::WaitForSeconds(spawnDelay);
    }
}

// ---- the flask's mouth ----

void BeakerInCollider::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    // Opened here and closed again when the bubble is reset, so the detector is switched on after
    // the drop has come through a mouth.
    if (auto* touch = other->gameObject()->GetComponent<WaterTriggerDetector>()) touch->canTrigger = true;
    if (auto* bubble = other->gameObject()->GetComponent<PopToFillObject>()) {
        // The flask's canFill is set before the bubble is armed, so the flask is ready when the
        // drop reaches the liquid.
        if (OnTriggerEnterAction) OnTriggerEnterAction();
        bubble->ArmForMixing();
    }
}

// ---- a flask ----

engine::Color PopToFillContainer::Slerp(engine::Color a, engine::Color b, float t) {
    // Blends through hue rather than channel by channel: red (1, 0, 0) and yellow (1, 1, 0) at 0.5
    // have hues 0 and 60, so the result is hue 30, the orange (1, 0.5, 0).
    return HSBColor::ToColor(HSBColor::Lerp(HSBColor::FromColor(a), HSBColor::FromColor(b), t));
}

// Prepares a flask still below the screen: hooks up its mouth, builds its liquid, and slides it up
// to destinationY within one second. The index is handed back through the callback when the flask
// is full.
void PopToFillContainer::Initialize(engine::Camera* mainCam, std::function<void(int)> onContainerFilled, int index, float destinationY) {
    _camera = engine::Ref<engine::Camera>(mainCam);
    OnContainerFilled = std::move(onContainerFilled);
    _index = index;
    if (auto* mouth = gameObject()->GetComponentInChildren<BeakerInCollider>(true)) {
        _beakerInCollider = engine::Ref<BeakerInCollider>(mouth);
        mouth->OnTriggerEnterAction = [this] { canFill = true; };
        // The mouth stays off while the flask rises, so a drop met on the way cannot open it. The
        // end of the move switches it on.
        mouth->gameObject()->SetActive(false);
    }
    // Each flask's liquid gets its own material, shared by all its segments.
    waterMaterial = engine::Material::Create("Liquid");
    waterMaterial->color = {engine::Random::value(), engine::Random::value(), engine::Random::value(), 1};

    float half = flaskSprite ? flaskSprite->bounds().extents.x : 1.f;
    xWidth = 2 * half;
    if (auto* go = engine::Instantiate(_water)) {
        // The liquid is set up at the world origin, unrotated, with its left edge at -half, so its
        // measures are relative to its own middle. It is moved onto the flask afterwards.
        go->transform()->SetPosition({0, 0, 0});
        go->transform()->SetRotation(engine::Quat::Identity());
        if (auto* liquid = go->GetComponent<WaterManager>()) {
            // Edge, width and material are filled in before StartWater, so the liquid starts with
            // this flask's measures.
            liquid->LeftPosition = -half;
            liquid->Width = xWidth;
            liquid->watermeshMaterial = waterMaterial;
            go->SetActive(true);
            liquid->StartWater();
            liquid->toRandomSplash = false;
            liquid->OnSplashAction = [this] { OnSplash(); };
            _currentLiquid = engine::Ref<WaterManager>(liquid);
        }
        go->transform()->SetPosition(transform()->position());
        // As a child the liquid travels with the flask when it rises and sinks, while its own rise
        // is still animated separately.
        go->transform()->SetParent(transform(), true);
    }
    OnFillAction = [this] {
        OnMix(_dropsColor);
        MoveTheWaterUp();
    };
    engine::DoMoveY(transform(), destinationY, 1.f).SetEase(engine::Ease::Linear).SetTarget(this).OnComplete([this] {
        if (_beakerInCollider) _beakerInCollider->gameObject()->SetActive(true);
        canFill = false;
    });
}

void PopToFillContainer::OnSplash() {
    if (!canFill || _sinking) return;
    // One fill per drop that passed the mouth, even when it touches two segments on its way in.
    canFill = false;
    auto* liquid = _currentLiquid.get();
    engine::GameObject* splasher = liquid ? liquid->lastSplasher.get() : nullptr;
    auto* drop = splasher ? splasher->GetComponent<PopToFillObject>() : nullptr;
    // The colour is taken from the drop that touched the liquid. If red is tapped and then blue
    // before red lands, the handler's last colour is blue, but this flask still mixes in red.
    if (drop) _dropsColor = drop->dropColor();
    else if (auto* game = PopToFillGameHandler::Instance()) _dropsColor = game->_dropsColor;
    if (OnFillAction) OnFillAction();
}

void PopToFillContainer::OnMix(engine::Color drop) {
    _dropsColor = drop;
    // Each mix goes halfway to the new drop, so later drops weigh more: after two drops the first
    // brightness counts for a quarter, the first drop for a quarter and the second for half.
    _mixedLiquidColor = Slerp(_currentLiquidColor, _dropsColor, 0.5f);
    _currentLiquidColor = _mixedLiquidColor;
    if (waterMaterial) {
        // The tween works on its own copy of the handle rather than through this component, and
        // fades the colour over one second.
        auto mat = waterMaterial;
        engine::DoColor([mat] { return mat->color; }, [mat](engine::Color c) { mat->color = c; }, _mixedLiquidColor, 1.f)
            .SetTarget(this);
    }
    if (auto* game = PopToFillGameHandler::Instance(); game && _currentLiquid)
        game->PlayMixParticle(_currentLiquid->transform(), _mixedLiquidColor);
}

void PopToFillContainer::MoveTheWaterUp() { StartCoroutine(MoveTheWater()); }

engine::Routine PopToFillContainer::MoveTheWater() {
    auto* liquid = _currentLiquid.get();
    if (!liquid) co_return;
    engine::Vec3 bottomLeft{0, -5.76f, 0};
    if (auto* cam = _camera.get()) bottomLeft = CornerOf(cam, 0, 0);
    engine::Transform* lt = liquid->transform();
    // The old rise is ended first, so two tweens do not drive the same height. The new target is
    // counted from the height reached so far.
    engine::Tweens::Kill(lt);
    // Cleared before the tween starts, or the wait below would pass at once on the flag left by
    // the previous drop.
    _raised = false;
    engine::DoMoveY(lt, lt->position().y + 0.5f, 1.f).SetTarget(lt).OnComplete([this] { _raised = true; });
    // A flag of this component, not a captured shared one: awaiters must stay trivially destructible.
    co_await engine::WaitUntil([this] { return _raised || !_currentLiquid; });
    ++_fills;
    // Read again because the liquid may have been destroyed during the wait.
    liquid = _currentLiquid.get();
    // The small extra allowance keeps rounding in the summed steps from missing a distance of
    // exactly 0.5.
    if (liquid && targetFillTr && engine::Vec3::Distance(liquid->transform()->position(), targetFillTr->position()) <= 0.5f + 1e-4f) {
        canFill = false;
        // Blocks further splashes while the full flask goes down.
        _sinking = true;
        if (auto* game = PopToFillGameHandler::Instance()) game->PlayCompleteSound();
        // Sinks to twice the bottom of the view, such as -11.52 for -5.76. The callback runs
        // before Destroy, while the index and the function it needs still exist.
        engine::DoMoveY(transform(), 2 * bottomLeft.y, 1.f).SetTarget(this).OnComplete([this] {
            if (OnContainerFilled) OnContainerFilled(_index);
            engine::Destroy(gameObject());
        });
    }
    canFill = false;
}

// ---- a bubble ----

void PopToFillObject::FindParts() {
    // Start, OnTap and ResetTheObject call this, and whichever comes first does the lookup; later
    // calls return here.
    if (_found) return;
    _found = true;
    balloonDirection = engine::Ref<BalloonEffectDirection>(GetComponent<BalloonEffectDirection>());
    _popToFillGame = engine::Ref<PopToFillGameHandler>(PopToFillGameHandler::Instance());
    Rb = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    _triggerDetector = engine::Ref<WaterTriggerDetector>(GetComponent<WaterTriggerDetector>());
    if (_triggerDetector) _triggerDetector->canTrigger = false;
}

void PopToFillObject::Start() {
    FindParts();
    // A bubble tapped in the frame it came out keeps falling.
    if (_tapped) return;
    SetFloating();
    _canTrigger = false;
}

void PopToFillObject::Update() {
    if (_tapped) return;
    // Drifts to the left, scaled by frame time so the speed does not depend on the frame rate. A
    // tapped bubble is left to physics.
    transform()->SetPosition(transform()->position() - transform()->right() * (moveSpeed * engine::Time::deltaTime()));
}

engine::Color PopToFillObject::dropColor() const {
    // After a tap the stored colour counts, because the sprite's alpha may already be fading while
    // the stored one has alpha 1.
    if (_tapped) return _color;
    return fillObject ? fillObject->color : _color;
}

void PopToFillObject::OnTap() {
    if (_tapped) return;
    FindParts();
    // Set before anything else happens, so a second tap on the same bubble has no effect and
    // Update stops the drift.
    _tapped = true;
    if (popObject) popObject->gameObject()->SetActive(false);
    _color = fillObject ? fillObject->color : engine::Color::White();
    _color.a = 1;
    if (auto* game = _popToFillGame.get()) game->OnTap(_color, transform());
    if (auto* rb = Rb.get()) {
        // Old motion is cleared before gravity comes on, so the drop falls from rest.
        rb->SetVelocity({0, 0});
        rb->SetGravityScale(1);
    }
    ResetFloating();
}

void PopToFillObject::SetPopObject(engine::Color color, std::shared_ptr<engine::Sprite> sprite) {
    if (fillObject) {
        // The drop keeps its current alpha; the colour passed in sets just red, green and blue. A
        // null sprite leaves the old shell in place.
        color.a = fillObject->color.a;
        fillObject->color = color;
    }
    if (popObject && sprite) popObject->sprite = std::move(sprite);
}

void PopToFillObject::SetFloating() {
    // Does nothing until FindParts has run. On a bubble's first outing SpawnOne may call this too
    // early, and Start then calls it again.
    if (auto* wobble = balloonDirection.get()) wobble->SetCanEffect(true);
}

void PopToFillObject::ResetFloating() {
    if (auto* wobble = balloonDirection.get()) wobble->SetCanEffect(false);
}

void PopToFillObject::OnTriggerEnter2D(engine::Collider2D* other) {
    // Contacts are ignored while the bubble is not armed, so touching liquid without having passed
    // a mouth does not mix.
    if (!_canTrigger || !other) return;
    auto* detector = other->gameObject()->GetComponent<WaterDetector>();
    if (detector && detector->TagToCompare == tagToCompare) OnMixWithLiquid();
}

void PopToFillObject::OnMixWithLiquid() {
    StartCoroutine(HitRoutine());
    if (!_playedSound) {
        if (auto* game = _popToFillGame.get()) game->PlayMixSound();
        // Disarmed on the first contact, so a neighbouring water segment does not start a second
        // mix.
        _canTrigger = false;
        _playedSound = true;
    }
}

engine::Routine PopToFillObject::HitRoutine() {
    if (auto* drop = fillObject.get())
        engine::DoFade([drop] { return drop->color.a; }, [drop](float a) { drop->color.a = a; }, 0.f, 0.25f).SetTarget(drop);
    co_await engine::WaitForSeconds(0.75f);
    ResetTheObject();
    if (auto* game = _popToFillGame.get()) game->ReAddTheObject(this);
}

void PopToFillObject::BeginViewCheck() { StartCoroutine(ViewCheck()); }

engine::Routine PopToFillObject::ViewCheck() {
    while (true) {
        // Waiting before the first test gives a bubble that starts on the right edge time to drift
        // into view.
        co_await engine::WaitForSeconds(checkInterval);
        auto* cam = engine::Camera::main();
        if (!cam) continue;
        engine::Vec3 v = cam->WorldToViewportPoint(transform()->position());
        // Viewport coordinates run from 0 to 1 in view. This catches bubbles that drift out on the
        // left as well as tapped drops that miss and fall out below.
        if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) {
            ResetTheObject();
            if (auto* game = _popToFillGame.get()) game->ReAddTheObject(this);
            co_return;
        }
    }
}

// Returns a bubble to its untapped state for the next spawn, undoing what OnTap and HitRoutine
// changed: gravity, speed, shell, alpha and flags.
void PopToFillObject::ResetTheObject() {
    FindParts();
    if (auto* rb = Rb.get()) {
        rb->SetGravityScale(0);
        // A pooled bubble must not come back still falling.
        rb->SetVelocity({0, 0});
    }
    transform()->SetPosition({0, 0, 0});
    transform()->SetRotation(engine::Quat::Identity());
    if (_triggerDetector) _triggerDetector->canTrigger = false;
    _tapped = false;
    if (auto* drop = fillObject.get()) {
        // The fade must end before alpha is restored, or a running tween would write its own value
        // over the 1.
        engine::Tweens::Kill(drop);
        drop->color.a = 1;
    }
    if (popObject) popObject->gameObject()->SetActive(true);
    _playedSound = false;
    SetFloating();
    _canTrigger = false;
}

} // namespace PopToFill::Scripts
