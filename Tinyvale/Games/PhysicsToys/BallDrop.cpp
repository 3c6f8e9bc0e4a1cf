/*
 * Drops a fixed number of balls into the scene one by one and gives them impact sounds.
 * BallGenerator's Start prepares the spawn bounds and a parent object, then a coroutine calls
 * GenerateBall after each wait, which places a ball, picks its sprite and adds its physics and
 * dragging. BallHandler plays a sound on slope hits, louder for faster ones.
 */
#include "Tinyvale/Games/PhysicsToys/BallDrop.h"

#include <algorithm>

#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "RyxBase/GameUtils/Scripts/RigidBodyDragDropHandler.h"
#include "core/PrefsHandler.h"
#include "core/ScreenBoundsManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

using RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler;

float BallHandler::VolumeFor(float speed) {
    // Written as a negated test so that a NaN speed is silent too. Above the minimum, volume grows
    // in proportion to speed and stops at 1 from TOP_MAGNITUDE on.
    if (!(speed > MIN_FORCE_MAGNITUDE)) return 0.f;
    return std::min(speed, TOP_MAGNITUDE) / TOP_MAGNITUDE;
}

void BallHandler::Start() {
    _ballDropAudioSource = gameObject()->GetComponent<engine::AudioSource>();
    // The sound setting is read only here, so a later change does not reach balls that have
    // already started.
    if (_ballDropAudioSource && !KidsAppPlugin::PrefsHandler::GetStatus(KidsAppPlugin::PrefsAttribute::SoundsStatus)) _ballDropAudioSource->SetMute(true);
}

void BallHandler::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(kSlopeTag)) return;
    float volume = VolumeFor(collision.relativeVelocity.Length());
    if (volume <= 0 || !_ballDropAudioSource) return;
    _ballDropAudioSource->SetVolume(volume);
    _ballDropAudioSource->Play();
}

void BallGenerator::Start() {
    engine::Input::SetMultiTouchEnabled(true);
    // Balls start one unit above the screen, and at least one unit in from its left edge: half
    // sizes of 5 and 9 give a height of 6 and x from -8 to 0.
    _screenHeight = ScreenBoundsManager::GetScreenHalfHeight() + 1;
    _screenWidth = ScreenBoundsManager::GetScreenHalfWidth() - 1;
    auto* parent = engine::GameObject::Create("Ball Parent", transform());
    parent->transform()->SetPosition({0, 0, 0});
    _ballParent = parent->transform();
    // The top collider would otherwise stand between the spawn height and the screen.
    if (auto* screen = ScreenColliderHandler::Instance()) screen->SetColliderActive(ScreenColliderHandler::Side::Top, false);
    StartCoroutine(GenerateBalls());
}

engine::Routine BallGenerator::GenerateBalls() {
    for (int i = 0; i < _ballCount; ++i) {
        co_await engine::WaitForSeconds(_waitForSeconds);
        GenerateBall();
    }
    engine::Log::Info("BallDrop: all " + std::to_string(_ballCount) + " balls dropped in");
}

engine::GameObject* BallGenerator::GenerateBall() {
    float x = engine::Random::Range(-_screenWidth, 0.f);
    auto* ball = engine::Instantiate(_ballTemplate, _ballParent.get());
    if (!ball) {
        engine::Log::Error("BallDrop: no ball template " + _ballTemplate);
        return nullptr;
    }
    ball->transform()->SetPosition({x, _screenHeight, 0});
    ball->transform()->SetRotation(engine::Quat::Identity());
    if (auto* r = ball->GetComponentInChildren<engine::SpriteRenderer>()) r->sprite = GetBallSprite();
    AddObjectComponents(*ball);
    return ball;
}

std::shared_ptr<engine::Sprite> BallGenerator::GetBallSprite() {
    if (_ballSprites.empty()) return nullptr;
    // Steps through the sprites in order and wraps: with three, index 2 is followed by 0. The
    // empty check above also prevents a modulo by zero.
    _spriteIndex = (_spriteIndex + 1) % static_cast<int>(_ballSprites.size());
    return _ballSprites[static_cast<size_t>(_spriteIndex)];
}

void BallGenerator::AddObjectComponents(engine::GameObject& ball) {
    auto* rb = ball.AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Continuous detection keeps balls sped up by the strong gravity scale from passing through
    // thin colliders between physics steps.
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    rb->interpolation = engine::RigidbodyInterpolation2D::Interpolate;
    rb->SetGravityScale(10);
    ball.AddComponent<RigidBodyDragDropHandler>();
}
