/*
 * Drives four touch toys: birds knocked about by taps, animals and shapes that float up under
 * negative gravity, and an object that chases the finger. The generators instantiate templates
 * under a parent made in Awake or Start, so that parent has to exist before the first spawn. Birds
 * report taps and wall hits through callbacks set by their generator, while a popped shape reaches
 * its controller through the singleton to get an effect and a replacement. The swarm follower
 * works by polling input in Update instead of using pointer callbacks.
 */
#include "Tinyvale/Games/AntiGravity/AntiGravityToys.h"

#include <algorithm>
#include <cmath>

#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "core/AdsHandler.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "shell/GameScreen/GameLoader.h"

namespace {
void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (auto* pm = PluginManager::Instance(); pm && clip) pm->PlaySound(clip);
}
// A gravity scale of -1 turns the world's pull around, so with ordinary downward gravity the body
// rises. Continuous detection keeps a fast body from passing through a thin wall between two
// physics steps.
engine::Rigidbody2D* FloatingBody(engine::GameObject* obj) {
    auto* rb = obj->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    rb->interpolation = engine::RigidbodyInterpolation2D::Interpolate;
    rb->SetGravityScale(-1);
    return rb;
}
// The 10 is the distance from the camera at which the screen point is projected; the depth is then
// dropped so that objects land on the z = 0 plane. Without a main camera the result is a default
// vector, whatever was pressed.
engine::Vec3 PointerWorld(const engine::ui::PointerEventData& e) {
    auto* cam = engine::Camera::main();
    if (!cam) return {};
    engine::Vec3 p = cam->ScreenToWorldPoint({e.position.x, e.position.y, 10});
    return {p.x, p.y, 0};
}
} // namespace

// ---- birds

void BirdHandler::Awake() { _rigidbody2D = gameObject()->GetComponent<engine::Rigidbody2D>(); }

// GenerateBird calls this once the bird has been placed. The upward impulse at the end needs the
// body that Awake looks up and is skipped while there is none.
void BirdHandler::Init(std::shared_ptr<engine::Sprite> sprite, engine::Color color) {
    if (_birdSpriteRenderer) _birdSpriteRenderer->sprite = std::move(sprite);
    if (_trailRenderer) {
        _trailRenderer->endColor = color;
        // The trail starts 0.2 darker per channel than it ends, so a red of 0.9 starts at 0.7;
        // alpha is forced to 1.
        _trailRenderer->startColor = engine::Color(color.r - 0.2f, color.g - 0.2f, color.b - 0.2f, 1);
    }
    transform()->SetLocalScale({0, 0, 0});
    engine::DoScale(transform(), 1.f, 1.f);
    if (_rigidbody2D) _rigidbody2D->AddForce({0, 4}, engine::ForceMode2D::Impulse);
}

// A bird at exactly x = 0 counts as being on the right and is sent left.
engine::Vec2 BirdHandler::GetRandomVector2() const {
    float x = transform()->position().x < 0 ? engine::Random::Range(3.f, 5.f) : -engine::Random::Range(3.f, 5.f);
    return {x, engine::Random::Range(5.f, 8.f)};
}

// The impulse adds to whatever velocity the bird already has, so quick taps build up speed.
void BirdHandler::OnPointerDown(engine::ui::PointerEventData&) {
    StopAllCoroutines();
    if (OnTap) OnTap();
    if (_animator) _animator->Play(HAPPY);
    // With FORCE at 2 the impulse comes to 6..10 sideways and 10..16 upwards.
    if (_rigidbody2D) _rigidbody2D->AddForce(GetRandomVector2() * FORCE, engine::ForceMode2D::Impulse);
}

// The top wall counts at any height, a side wall only above y = -2: a wall named "Left" counts at
// -1.5 but not at -2. A name with none of the three words gives no effect.
bool BirdHandler::WallCounts(const std::string& name, float y) {
    if (name.find("Top") != std::string::npos) return true;
    return (name.find("Left") != std::string::npos || name.find("Right") != std::string::npos) && y > -2;
}

// The position handed on is the bird's own centre, not the contact point; PlayHitEffect adds its
// offset to that.
void BirdHandler::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Wall")) return;
    engine::Vec3 p = transform()->position();
    if (WallCounts(c.gameObject->name, p.y)) OnWallCollision({p.x, p.y});
}

void BirdHandler::OnWallCollision(engine::Vec2 at) {
    if (OnHit) OnHit(at);
    if (_animator) _animator->Play(HIT);
}

void BirdsGenerator::Start() {
    engine::Input::SetMultiTouchEnabled(true);
    _birdsParentTransform = engine::GameObject::Create("Birds", transform())->transform();
    // One effect object is made here and reused for every hit, which saves an instantiation per
    // collision. It stays inactive until PlayHitEffect wakes it.
    if (auto* fx = engine::Instantiate(_hitEffectTemplate, nullptr)) {
        fx->transform()->SetPosition({0, 0, 0});
        fx->SetActive(false);
        // The effect has just been deactivated, so the search has to include inactive objects to
        // find the particle system.
        _hitParticleEffect = fx->GetComponentInChildren<engine::ParticleSystem>(true);
        fx->transform()->SetParent(transform(), true);
    }
    CalculatePoints();
}

// Leaves a margin of one unit at each screen edge. With a half width of 5 and 4 birds, w is 8 and
// the points are -3, -1, 1 and 3. Clearing first lets it run again after the bird list changes.
void BirdsGenerator::CalculatePoints() {
    _spawningPoints.clear();
    int n = static_cast<int>(_birdDataList.size());
    float w = 2 * (ScreenBoundsManager::GetScreenHalfWidth() - 1);
    for (int k = 0; k < n; ++k) _spawningPoints.push_back({PointX(k, n, w), 0, 0});
}

void BirdsGenerator::StartGame() { StartCoroutine(GenerateBirds()); }

// Spawns pairs from the middle outwards, a quarter of a second apart: for 6 birds the indices go 2
// and 3, then 1 and 4, then 0 and 5. An odd count is logged and the routine carries on with whole
// pairs, so 5 entries give 1, 2, 0, 3 and leave out index 4. An empty list skips the loop, so the
// starting left index of -1 is not used.
engine::Routine BirdsGenerator::GenerateBirds() {
    const int n = static_cast<int>(_birdDataList.size());
    if (n % 2 != 0) {
        engine::Log::Error("Bird count should be in even numbers.");
        co_await engine::NextFrame();
    }
    // The loop indexes both lists with the same number, so their sizes must agree. They differ if
    // birds were added or removed after Start worked out the points.
    if (_spawningPoints.size() != _birdDataList.size()) CalculatePoints();
    int left = n / 2 - 1, right = n / 2;
    for (int i = 0; i < n / 2; ++i) {
        GenerateBird(_birdDataList[static_cast<size_t>(left)], {_spawningPoints[static_cast<size_t>(left)].x, _spawningPoints[static_cast<size_t>(left)].y});
        --left;
        GenerateBird(_birdDataList[static_cast<size_t>(right)], {_spawningPoints[static_cast<size_t>(right)].x, _spawningPoints[static_cast<size_t>(right)].y});
        ++right;
        co_await engine::WaitForSeconds(0.25f);
    }
    engine::Log::Info("BouncingBirds: " + std::to_string(n / 2 * 2) + " birds are up");
}

BirdHandler* BirdsGenerator::GenerateBird(const BirdData& data, engine::Vec2 position) {
    auto* go = engine::Instantiate(_birdTemplate, _birdsParentTransform.get());
    if (!go) return nullptr;
    go->transform()->SetPosition({position.x, position.y, 0});
    go->transform()->SetRotation(engine::Quat::Identity());
    auto* bird = go->GetComponent<BirdHandler>();
    if (!bird) return nullptr;
    bird->Init(data.sprite, data.trailColor);
    // The callbacks hold a Ref and test it when they fire, so a bird that outlasts the generator
    // does not call into a destroyed object.
    engine::Ref<BirdsGenerator> self(this);
    bird->OnHit = [self](engine::Vec2 p) {
        if (self) self->PlayHitEffect(p);
    };
    bird->OnTap = [self] {
        if (self) self->OnBirdTapped();
    };
    return bird;
}

// All birds share this one effect, so a new hit moves it away from the previous spot. It appears
// half a unit above the bird's centre.
void BirdsGenerator::PlayHitEffect(engine::Vec2 p) {
    if (_hitParticleEffect) {
        _hitParticleEffect->transform()->SetPosition({p.x, p.y + 0.5f, 0});
        _hitParticleEffect->gameObject()->SetActive(true);
        // Start switched off the root of the effect, and a child cannot show while its parent is
        // inactive, so the parent is woken as well.
        if (auto* root = _hitParticleEffect->transform()->parent()) root->gameObject()->SetActive(true);
        _hitParticleEffect->Play();
    }
    PlaySound(_hitSound);
    engine::Log::Info("BouncingBirds: a bird bonked a wall");
}

void BirdsGenerator::OnBirdTapped() { PlaySound(_flyingSound); }

// ---- anti-gravity animals

void AnimalTouchHandler::DestroyAnimal() { engine::Destroy(gameObject()); }

void AntiGravityAnimalGenerator::Awake() {
    _mainCamera = engine::Camera::main();
    _parentTransform = engine::GameObject::Create("AnimalParent", transform())->transform();
}

// The first press also hides the hand hint; later presses find it inactive and go straight to
// spawning.
void AntiGravityAnimalGenerator::OnPointerDown(engine::ui::PointerEventData& e) {
    if (_handTap && _handTap->activeSelf()) _handTap->SetActive(false);
    GenerateRandomAnimal(PointerWorld(e));
}

// AntiGravityShapeHandler uses this too, so a new range changes both toys. An x of exactly 0 is
// pushed left.
float AntiGravityAnimalGenerator::RandomPush(float x) { return x < 0 ? engine::Random::Range(1.f, 5.f) : -engine::Random::Range(1.f, 5.f); }

engine::GameObject* AntiGravityAnimalGenerator::GenerateRandomAnimal(engine::Vec3 position) {
    if (_shapesGOList.empty()) return nullptr;
    // The size is passed as the upper bound, which the integer Range must exclude for the index to
    // stay within the list.
    auto* obj = engine::Instantiate(_shapesGOList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_shapesGOList.size())))],
                                    _parentTransform.get());
    if (!obj) return nullptr;
    // The position must be set before AddAnimalComponents runs, because the direction of the push
    // is chosen from the sign of x.
    obj->transform()->SetPosition({position.x, position.y, 0});
    obj->transform()->SetRotation(engine::Quat::Identity());
    AnimateObj(obj);
    UpdateAnimalQueue(obj);
    AddAnimalComponents(obj);
    return obj;
}

void AntiGravityAnimalGenerator::AnimateObj(engine::GameObject* obj) {
    obj->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    engine::DoScale(obj->transform(), 1.f, SCALE_DURATION);
}

// The new animal goes to the back and the limit removes from the front, so the animal just made is
// kept. Comparing the sizes restricts the log line to the case where one was dropped: 21 before,
// 20 after.
void AntiGravityAnimalGenerator::UpdateAnimalQueue(engine::GameObject* obj) {
    _animalsHistoryQueue.emplace_back(obj);
    ++_made;
    size_t before = _animalsHistoryQueue.size();
    CheckForLimit();
    if (_animalsHistoryQueue.size() < before)
        engine::Log::Info("AntiGravity: animal " + std::to_string(_made) + " made, the oldest gone, " +
                          std::to_string(_animalsHistoryQueue.size()) + " afloat");
}

// DestroyAnimal does not touch the queue, so an entry may refer to an animal that is already gone.
// Such an entry keeps its slot until it reaches the front, hence the test before destroying.
void AntiGravityAnimalGenerator::CheckForLimit() {
    while (static_cast<int>(_animalsHistoryQueue.size()) > ANIMAL_LIMIT) {
        engine::Ref<engine::GameObject> oldest = _animalsHistoryQueue.front();
        _animalsHistoryQueue.pop_front();
        if (oldest) engine::Destroy(oldest.get());
    }
}

// The impulse is purely sideways; the climb comes from the negative gravity scale set in
// FloatingBody.
void AntiGravityAnimalGenerator::AddAnimalComponents(engine::GameObject* obj) {
    auto* rb = FloatingBody(obj);
    rb->AddForce({RandomPush(obj->transform()->position().x), 0}, engine::ForceMode2D::Impulse);
    obj->AddComponent<AnimalTouchHandler>();
}

// ---- anti-gravity shapes

void AntiGravityShapeGameController::Awake() {
    // C++ does not chain virtual calls, so the base Awake has to be called explicitly for the
    // singleton setup to happen.
    SingletonBehaviour<AntiGravityShapeGameController>::Awake();
    // Keeps spawns one unit inside the screen edges: a half width of 5 gives x from -4 to 4.
    _screenX = ScreenBoundsManager::GetScreenHalfWidth() - 1;
    _parentTransform = engine::GameObject::Create("BallParent", transform())->transform();
}

void AntiGravityShapeGameController::Start() { StartCoroutine(Spawn()); }

// Waits between shapes but not after the last one, so 30 shapes take 29 waits of half a second,
// about 14.5 seconds.
engine::Routine AntiGravityShapeGameController::Spawn() {
    for (int i = 0; i < SHAPES_COUNT; ++i) {
        GenerateRandomShape();
        if (i + 1 < SHAPES_COUNT) co_await engine::WaitForSeconds(0.5f);
    }
    engine::Log::Info("AntiGravityShapes: all " + std::to_string(SHAPES_COUNT) + " shapes are out");
}

engine::GameObject* AntiGravityShapeGameController::GenerateRandomShape() {
    if (_shapeDataArray.empty()) return nullptr;
    float x = engine::Random::Range(-_screenX, _screenX);
    const ShapeData& data = _shapeDataArray[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_shapeDataArray.size())))];
    auto* go = engine::Instantiate(data.ShapeGO, _parentTransform.get());
    if (!go) return nullptr;
    // Placed before the handler is added, since the handler's Start reads x to choose its push.
    go->transform()->SetPosition({x, SPAWN_Y_POS, 0});
    go->transform()->SetRotation(engine::Quat::Identity());
    auto* h = go->AddComponent<AntiGravityShapeHandler>();
    // With an empty palette the sprite keeps its template colour and the handler keeps its default
    // white for the pop effect.
    if (!_shapeColors.empty()) h->SetShapeColor(_shapeColors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_shapeColors.size())))]);
    h->SetAudioClip(data.ShapeClip);
    return go;
}

// The sound and the replacement do not depend on the effect, so they still happen when no effect
// could be instantiated.
void AntiGravityShapeGameController::AddPopEffect(engine::Vec2 position, engine::Color color) {
    if (auto* fx = engine::Instantiate(_popEffect, transform())) {
        fx->transform()->SetPosition({position.x, position.y, 0});
        fx->transform()->SetLocalScale({3, 3, 3});
        if (auto* tint = fx->GetComponent<ParticleColorHandler>()) tint->SetColor(color);
        if (auto* ps = fx->GetComponentInChildren<engine::ParticleSystem>()) ps->Play();
    }
    PlaySound(_popClip);
    // Replacing each popped shape keeps the number steady: with 30 out, the parent briefly holds
    // 31 children until the popped one is removed.
    GenerateRandomShape();
    // The popped shape goes at the end of this frame.
    if (_parentTransform)
        engine::Log::Info("AntiGravityShapes: a shape popped, " + std::to_string(_parentTransform->childCount() - 1) + " afloat");
}

// The body is added here rather than in the controller, so a shape starts to float only once its
// handler has started.
void AntiGravityShapeHandler::Start() {
    transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    engine::DoScale(transform(), 1.f, SCALE_DURATION);
    auto* rb = FloatingBody(gameObject());
    rb->AddForce({AntiGravityAnimalGenerator::RandomPush(transform()->position().x), 0}, engine::ForceMode2D::Impulse);
}

// The colour is stored as well as applied, because Pop passes it on to tint the effect.
void AntiGravityShapeHandler::SetShapeColor(engine::Color c) {
    _shapeColor = c;
    if (auto* r = gameObject()->GetComponentInChildren<engine::SpriteRenderer>()) r->color = c;
}

void AntiGravityShapeHandler::OnPointerDown(engine::ui::PointerEventData&) { Pop(); }

void AntiGravityShapeHandler::OnPointerEnter(engine::ui::PointerEventData&) {
    // A finger sliding onto the shape pops it; a mouse merely hovering does not.
    if (engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0) Pop();
}

void AntiGravityShapeHandler::Pop() {
    // A press and an enter may both arrive in one frame: one pop, one new shape.
    if (_popped) return;
    // Destruction waits for the end of the frame, so this flag, not Destroy, is what stops a
    // second call. It is set before anything else happens.
    _popped = true;
    PlaySound(_shapeAudioClip);
    engine::Vec3 p = transform()->position();
    // With no controller instance the shape still disappears, but without an effect or a
    // replacement.
    if (auto* c = AntiGravityShapeGameController::Instance()) c->AddPopEffect({p.x, p.y}, _shapeColor);
    engine::Destroy(gameObject());
}

// ---- swarm

void SwarmGameHandler::Start() {
    // The loader takes the black background when there is one; otherwise it is set directly on the
    // main camera.
    if (auto* loader = GameLoader::Instance()) loader->SetBgColor(engine::Color(0, 0, 0, 1));
    else if (auto* cam = engine::Camera::main()) cam->backgroundColor = engine::Color(0, 0, 0, 1);
}

void SwarmGameHandler::StartGame() {
    engine::Log::Info("Starting swarm game...");
    if (_swarmParticleSystem) _swarmParticleSystem->Play();
}

void SwarmGameHandler::StopGame() {
    if (_swarmParticleSystem) _swarmParticleSystem->Stop();
}

void SwarmTouchHandler::Awake() {
    _screenHeight = ScreenBoundsManager::GetScreenHalfHeight();
    _camera = engine::Camera::main();
    // Reserves the banner's height plus one unit at the top of the screen. Without an ads handler
    // gapValue keeps the value it had.
    if (auto* ads = KidsAppPlugin::Scripts::AdsHandler::Instance()) gapValue = ads->GetGameBannerAdHeightInWorldUnits() + 1;
    engine::Vec3 p = transform()->position();
    // Starting with the object's own position as target means it has nowhere to go until a press
    // supplies another.
    _currentTargetPosition = {p.x, p.y};
}

// From (0, 0) to (3, 4) with a step of 1 the length is 5, so the result is (0.6, 0.8). Returning
// the target when it is within reach prevents overshoot and jitter, and the tiny-length test
// avoids dividing by nearly zero.
engine::Vec2 SwarmTouchHandler::StepTowards(engine::Vec2 from, engine::Vec2 to, float maxStep) {
    engine::Vec2 d = to - from;
    float len = d.Length();
    if (len <= maxStep || len <= 1e-6f) return to;
    return from + d * (maxStep / len);
}

void SwarmTouchHandler::Update() {
    // An open exit popup freezes the follower and keeps touches on the popup from moving it.
    if (auto* loader = GameLoader::Instance(); loader && loader->exitpopup && loader->exitpopup->activeInHierarchy()) return;
    bool down = engine::Input::GetMouseButton(0);
    if (engine::Input::GetMouseButtonDown(0)) {
        if (_isFirstTime) {
            // The preset drift along its path ends with the first touch.
            if (auto* path = gameObject()->GetComponent<engine::TweenAnimation>()) {
                path->Kill();
                engine::Destroy(path);
            }
            // A tween left running on this transform would compete with the position written at
            // the end of Update.
            engine::Tweens::Kill(transform());
            _isFirstTime = false;
            engine::Log::Info("Swarm: following the finger");
        }
        PlaySound(_tapSound);
    }
    if (down && _camera) {
        engine::Vec3 w = _camera->ScreenToWorldPoint(engine::Input::mousePosition());
        engine::Vec2 now{w.x, w.y};
        // The target changes only when the pointer has moved, so a finger held still does not undo
        // the clamping below.
        if (now != _currentMousePosition) {
            _currentMousePosition = now;
            _currentTargetPosition = now;
        }
    }
    if (_isFirstTime) return; // drifting on its path
    // With a half height of 5.76 and a gap of 2, y stays within -5.76..3.76. std::clamp needs its
    // lower bound not above the upper one, so the gap must not exceed twice the half height.
    _currentTargetPosition.y = std::clamp(_currentTargetPosition.y, -_screenHeight, _screenHeight - gapValue);
    engine::Vec3 p = transform()->position();
    // Scaling by the frame time keeps the speed at 10 units per second at any frame rate. The
    // movement goes on after release until the last target is reached.
    engine::Vec2 next = StepTowards({p.x, p.y}, _currentTargetPosition, SPEED_PER_UNIT * engine::Time::deltaTime());
    transform()->SetPosition({next.x, next.y, 0});
}
