/*
 * Runs the winter game: it sends balloons in from the right, moves them, answers taps and scrolls
 * the background rows. The manager's routine spawns balloons, and each balloon's handler moves it
 * every frame and calls back into the manager when it is tapped. Drifting balloons and background
 * rows read the same static speed, so one change quickens both. The handlers also compare against
 * the static screen edges that the manager's Start stores, which is why Start sets them before it
 * launches the spawn routine.
 */
#include "Tinyvale/Games/Balloons/SantaBalloonAdventure/SantaBalloonAdventureManager.h"

#include <algorithm>
#include <string>

#include "RyxBase/GameUtils/Scripts/BalloonEffect.h"
#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Settings.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace SantaBalloonAdventure {

namespace {
// A missing clip or a missing PluginManager just means silence, so callers need no checks of their
// own.
void Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (auto* app = PluginManager::Instance()) app->PlaySound(clip);
}
} // namespace

// The integer Range leaves out its upper bound, as the shuffle in Pick also relies on, so a run is
// 3 or 4 balloons long.
int SantaBalloonAdventureManager::DrawRunLength() { return engine::Random::Range(3, 5); }

void SantaBalloonAdventureManager::Start() {
    Top = ScreenBoundsManager::GetScreenHalfHeight();
    Right = ScreenBoundsManager::GetScreenHalfWidth();
    // World zero is the middle of the screen, so the lower left corner is (-Right, -Top). With
    // Right 10 and Top 5.76, the offset (3.2, 0.9) gives (-6.8, -4.86).
    if (character) character->SetPosition({characterOffsetFromBottomLeft.x - Right, characterOffsetFromBottomLeft.y - Top, 0});
    StartCoroutine(TimeRoutine());
    if (auto* app = PluginManager::Instance()) app->SetBgVolume(0.6f);
}

// Deals from the list like a deck of cards: every entry comes once before the list is shuffled in
// place for the next round. The same entry can still end one round and open the next. The list
// must not be empty, since its size is the divisor; TimeRoutine checks that beforehand.
std::string SantaBalloonAdventureManager::Pick(std::vector<std::string>& list, int& counter) {
    // After the last of three entries the counter stands at 3; the remainder brings it back to 0,
    // which triggers the next shuffle.
    counter %= static_cast<int>(list.size());
    if (counter == 0)
        for (size_t i = list.size(); i > 1; --i) std::swap(list[i - 1], list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)))]);
    return list[static_cast<size_t>(counter++)];
}

engine::Routine SantaBalloonAdventureManager::TimeRoutine() {
    co_await engine::WaitForSeconds(1);
    if (normalBalloons.empty() || specialBalloons.empty()) {
        engine::Log::Warning("SantaBalloonAdventure: a balloon list is empty; no balloons come");
        co_return;
    }
    // c counts the ordinary balloons since the last special one, and n is how many are due before
    // the next. With n = 3 the order is three ordinary, one special, then a newly drawn n.
    int n = DrawRunLength(), c = 0;
    for (;;) {
        bool special = c == n;
        if (special) {
            c = 0;
            n = DrawRunLength();
        } else {
            ++c;
        }
        Spawn(special ? Pick(specialBalloons, _specialBalloonCounter) : Pick(normalBalloons, _normalBalloonCounter));
        co_await engine::WaitForSeconds(engine::Random::Range(1.f, 1.5f));
    }
}

// A template that cannot be instantiated only costs this one turn, as the routine carries on with
// the next. Until a tap has been recorded in the settings, each balloon also gets a listener that
// ends the tutorial, and one of them carries the hint hand.
void SantaBalloonAdventureManager::Spawn(const std::string& templateName) {
    engine::GameObject* balloon = engine::Instantiate(templateName, balloonsParent.get());
    if (!balloon) return;
    auto* handler = balloon->GetComponent<BalloonTypeHandler>();
    if (handler) handler->SetData(this);
    // Starts OFFSET_X beyond the right edge; LateUpdate removes the balloon at the same distance
    // beyond the left one.
    balloon->transform()->SetPosition({Right + OFFSET_X, engine::Random::Range(1.f, 1.5f), 0});
    float s = engine::Random::Range(0.5f, 0.65f);
    balloon->transform()->SetLocalScale({s, s, s});
    // The name of the manager's object is the settings key, so renaming that object brings the
    // hint back.
    const std::string key = gameObject()->name;
    if (!handler || _handTutorialTemplate.empty() || engine::Settings::GetInt(key, 0) != 0) return;
    // Only one hand is shown at a time. If its balloon drifts away untapped, the hand goes with it
    // as a child, the reference turns empty and the next balloon gets a new one.
    if (!_handTutorial) {
        if (auto* hand = engine::Instantiate(_handTutorialTemplate, balloon->transform())) {
            hand->transform()->SetLocalPosition({0.3f, 0.3f, 0});
            // The hand keeps its own size on a small balloon.
            hand->transform()->SetLocalScale({1 / s, 1 / s, 1});
            for (auto* r : hand->GetComponentsInChildren<engine::SpriteRenderer>()) r->sortingOrder = 100;
            _handTutorial = engine::Ref<engine::GameObject>(hand);
        }
    }
    // The listener holds a checked reference instead of a bare this, because the manager may be
    // gone when it fires. The tap is stored before that check, so it is recorded either way.
    engine::Ref<SantaBalloonAdventureManager> self(this);
    handler->OnTap.Add([self, key] {
        engine::Settings::SetInt(key, 1);
        if (!self) return;
        // The tapped balloon need not be the one carrying the hand, so the hand is removed through
        // the manager.
        if (self->_handTutorial) engine::Destroy(self->_handTutorial.get());
        self->_handTutorial = engine::Ref<engine::GameObject>();
    });
}

namespace {
// A copy of a tapped balloon, made again from its template, so nothing that rode on it (the hint
// hand) comes along.
engine::GameObject* CopyOf(engine::GameObject* tapped, engine::Transform* parent) {
    engine::GameObject* copy = engine::Instantiate(tapped, parent);
    if (!copy) return nullptr;
    // Collected first and destroyed afterwards, because removing a child during the loop would
    // shift the indices of those behind it.
    std::vector<engine::GameObject*> riders;
    for (int i = 0; i < copy->transform()->childCount(); ++i) {
        auto* child = copy->transform()->GetChild(i)->gameObject();
        if (child->name.find("Hand") != std::string::npos) riders.push_back(child);
    }
    for (auto* r : riders) engine::DestroyImmediate(r);
    return copy;
}
} // namespace

void SantaBalloonAdventureManager::GenerateBigBalloon(engine::GameObject* tapped) {
    engine::GameObject* copy = CopyOf(tapped, balloonsParent.get());
    if (!copy) return;
    // Without the new type the copy would drift left like the tapped balloon and make yet another
    // one when popped.
    if (auto* h = copy->GetComponent<BalloonTypeHandler>()) h->SetBalloonType(BalloonType::BigBalloon, this);
    copy->transform()->SetLocalScale({2.5f, 2.5f, 2.5f});
    copy->transform()->SetPosition({0, -(BIG_BALLOON_OFFSET_Y + Top), 0});
    // Above the ordinary balloons at 10, but still behind the walker at 30.
    if (auto* group = copy->GetComponent<engine::SortingGroup>()) group->sortingOrder = 25;
}

void SantaBalloonAdventureManager::GenerateMultipleBalloon(engine::GameObject* tapped) {
    // Counts only the copies that were really made, so a failed one does not hold back the
    // confetti.
    multipleBalloonCount = 0;
    engine::Vec3 scale = tapped->transform()->localScale();
    for (float x : {-5.f, 0.f, 5.f}) {
        engine::GameObject* copy = CopyOf(tapped, balloonsParent.get());
        if (!copy) continue;
        if (auto* h = copy->GetComponent<BalloonTypeHandler>()) h->SetBalloonType(BalloonType::MultipleBalloon, this);
        copy->transform()->SetLocalScale(scale);
        // The random part lifts each copy by up to 2 units, so the three rise staggered and not in
        // one line.
        copy->transform()->SetPosition({x, -(MULTIPLE_BALLOON_OFFSET_Y + Top) + engine::Random::Range(0.f, 2.f), 0});
        if (auto* group = copy->GetComponent<engine::SortingGroup>()) group->sortingOrder = 25;
        ++multipleBalloonCount;
    }
}

// Called once for each popped balloon of the trio: 3 goes to 2, 1 and then 0, which sets off the
// confetti. A balloon that leaves the screen does not come through here, so all of them have to be
// popped.
void SantaBalloonAdventureManager::CheckMultipleBalloonCount() {
    --multipleBalloonCount;
    if (multipleBalloonCount != 0) return;
    if (_confettiPS) _confettiPS->Play();
    for (const auto& clip : _confettiSounds) Play(clip);
    ++_confettiBursts;
    engine::Log::Info("Santa balloon adventure: confetti " + std::to_string(_confettiBursts));
}

void SantaBalloonAdventureManager::IncreaseParallaxEffectSpeed() {
    // A second tap during a fast spell must stop the running routine, or its end would restore
    // normal speed too early. The new routine starts the full kFastSeconds again.
    if (_fastSpeedRoutine) StopCoroutine(_fastSpeedRoutine);
    if (_characterAnimator) {
        _characterAnimator->Play(RUN);
    } else if (_characterSwim && _characterSubmarine) {
        // Appended tweens run one after the other: the first object moves to OFFSET_Y for half a
        // second, then the second comes to 0. IncreaseParallaxEffect plays the same exchange the
        // other way round.
        auto seq = engine::Sequence::Create();
        seq.Append(engine::DoLocalMoveY(_characterSwim.get(), OFFSET_Y, 0.5f));
        seq.Append(engine::DoLocalMoveY(_characterSubmarine.get(), 0, 0.5f));
        seq.SetTarget(transform());
    }
    _fastSpeedRoutine = StartCoroutine(IncreaseParallaxEffect());
}

engine::Routine SantaBalloonAdventureManager::IncreaseParallaxEffect() {
    BackgroundParallaxHandler::SetFastSpeed();
    co_await engine::WaitForSeconds(kFastSeconds);
    BackgroundParallaxHandler::SetNormalSpeed();
    if (_characterAnimator) {
        _characterAnimator->Play(WALK);
    } else if (_characterSwim && _characterSubmarine) {
        auto seq = engine::Sequence::Create();
        seq.Append(engine::DoLocalMoveY(_characterSubmarine.get(), OFFSET_Y, 0.5f));
        seq.Append(engine::DoLocalMoveY(_characterSwim.get(), 0, 0.5f));
        seq.SetTarget(transform());
    }
}

void SantaBalloonAdventureManager::PopObject(engine::Color color, engine::Vec3 pos) {
    if (engine::GameObject* fx = engine::Instantiate(popEffectPop)) {
        fx->transform()->SetPosition(pos);
        fx->transform()->SetLocalScale({3, 3, 3});
        if (auto* tint = fx->GetComponent<ParticleColorHandler>()) tint->SetColor(color);
    }
    Play(currentBalloonAudioClip);
    ++_pops;
    // Logs the first pop and then every tenth: 1, 10, 20 and so on.
    if (_pops == 1 || _pops % 10 == 0) engine::Log::Info("Santa balloon adventure: " + std::to_string(_pops) + " popped");
}

void BalloonTypeHandler::SetData(SantaBalloonAdventureManager* m) { _santaBalloonAdventureManager = engine::Ref<SantaBalloonAdventureManager>(m); }

void BalloonTypeHandler::SetBalloonType(BalloonType type, SantaBalloonAdventureManager* m) {
    balloonType = type;
    SetData(m);
    // The bobbing also works on the height, so it would interfere with the steady rise. It is
    // removed at once, before it can act again.
    if (type == BalloonType::MultipleBalloon || type == BalloonType::BigBalloon)
        if (auto* bob = GetComponent<BalloonEffect>()) engine::DestroyImmediate(bob);
}

void BalloonTypeHandler::LateUpdate() {
    using M = SantaBalloonAdventureManager;
    engine::Vec3 p = transform()->position();
    const float dt = engine::Time::deltaTime();
    switch (balloonType) {
    case BalloonType::BigBalloon:
        p.y += 5 * dt;
        // Leaving the screen destroys the balloon directly, with no burst, sound or OnTap, so it
        // does not count as a pop.
        if (p.y > M::Top + M::BIG_BALLOON_OFFSET_Y) {
            engine::Destroy(gameObject());
            return;
        }
        break;
    case BalloonType::MultipleBalloon:
        p.y += 6 * dt;
        if (p.y > M::Top + M::MULTIPLE_BALLOON_OFFSET_Y) {
            engine::Destroy(gameObject());
            return;
        }
        break;
    default:
        // Uses the scenery's own speed, so a fast spell carries the balloons along with the
        // background. Height is left as read, which keeps the bobbing intact.
        p.x -= BackgroundParallaxHandler::Speed * dt;
        if (p.x < -(M::Right + M::OFFSET_X)) {
            engine::Destroy(gameObject());
            return;
        }
        break;
    }
    transform()->SetPosition({p.x, p.y, 0});
}

void BalloonTypeHandler::OnPointerDown(engine::ui::PointerEventData&) {
    // Destroy takes effect later, so a second press could still arrive here; without this check
    // the balloon would pop and count twice.
    if (gameObject()->IsDestroyPending()) return;
    auto* m = _santaBalloonAdventureManager.get();
    auto* collider = GetComponent<engine::Collider2D>();
    switch (balloonType) {
    case BalloonType::Fast:
        if (m) m->IncreaseParallaxEffectSpeed();
        break;
    case BalloonType::GenerateBalloon:
        if (m) m->GenerateBigBalloon(gameObject());
        break;
    case BalloonType::GenerateMultipleBalloon:
        if (m) m->GenerateMultipleBalloon(gameObject());
        break;
    case BalloonType::MultipleBalloon:
        if (collider) collider->SetEnabled(false);
        if (m) m->CheckMultipleBalloonCount();
        break;
    default: break;
    }
    // Switched off only after the switch above, so a copy is made while the tapped balloon's
    // collider is still on.
    if (collider) collider->SetEnabled(false);
    DestroyObject();
}

void BalloonTypeHandler::DestroyObject() {
    Play(voiceOver);
    // The position is read and the listeners are called while the balloon still exists;
    // destruction comes last.
    if (_santaBalloonAdventureManager) _santaBalloonAdventureManager->PopObject(color, transform()->position());
    OnTap.Invoke();
    engine::Destroy(gameObject());
}

void BackgroundParallaxHandler::Awake() {
    // The speed is static and outlives any one game, so a fast spell cut short earlier must not
    // carry over into this one.
    SetNormalSpeed();
    _spriteRenderers.clear();
    for (auto* r : GetComponentsInChildren<engine::SpriteRenderer>(true)) _spriteRenderers.emplace_back(r);
    if (_spriteRenderers.empty()) return;
    // The first tile's width stands for the whole row, so all tiles must be equally wide. At a
    // width of 12, three tiles go to 0, 12 and 24, and the last index is 2.
    _sizeX = _spriteRenderers.front()->bounds().size().x;
    for (size_t i = 0; i < _spriteRenderers.size(); ++i) {
        auto* t = _spriteRenderers[i]->transform();
        t->SetPosition({static_cast<float>(i) * _sizeX, t->position().y, 0});
    }
    _lastIndex = static_cast<int>(_spriteRenderers.size()) - 1;
}

void BackgroundParallaxHandler::LateUpdate() {
    if (_spriteRenderers.empty() || _sizeX <= 0) return;
    const float step = Speed * engine::Time::deltaTime();
    for (size_t i = 0; i < _spriteRenderers.size(); ++i) {
        auto& r = _spriteRenderers[i];
        if (!r) continue;
        auto* t = r->transform();
        engine::Vec3 p = t->position();
        float x = p.x - step;
        if (x < -_sizeX && _spriteRenderers[static_cast<size_t>(_lastIndex)]) {
            // Behind the tile at the right end as it stands after this frame's move, so the row
            // neither overlaps nor opens a gap however often it wraps.
            float lastX = _spriteRenderers[static_cast<size_t>(_lastIndex)]->transform()->position().x;
            // A tile later in the list has not moved yet this frame, so its step is taken off
            // here. With width 10, step 0.2 and tiles at -9.9, 0.1 and 10.1, the first wraps to
            // 10.1 - 0.2 + 10 = 19.9, exactly 10 beyond the last tile's coming 9.9.
            if (static_cast<size_t>(_lastIndex) > i) lastX -= step;
            x = lastX + _sizeX;
            _lastIndex = static_cast<int>(i);
        }
        t->SetPosition({x, p.y, 0});
    }
}

void SnowPoses::Start() {
    // Stops the system from advancing by itself, as Update steps it by hand; otherwise the snow
    // would move twice.
    if (auto* ps = snow.get()) ps->Pause(false);
}

void SnowPoses::Update() {
    auto* ps = snow.get();
    // Zero or fewer poses a second leaves the snow standing still and also keeps the division
    // below from dividing by zero.
    if (!ps || posesPerSecond <= 0) return;
    sinceLastPose_ += engine::Time::deltaTime();
    // Due once most of an interval has passed, so each pose shows for whole frames.
    if (sinceLastPose_ < 0.75f / posesPerSecond) return;
    // Advances by all the time gathered, not by a fixed interval, so the snow falls at its true
    // speed however few poses are shown. At 10 poses a second a step is due after 0.075 seconds,
    // which at 60 frames a second means every fifth frame.
    ps->Simulate(sinceLastPose_, false, false, false);
    sinceLastPose_ = 0;
}

} // namespace SantaBalloonAdventure
