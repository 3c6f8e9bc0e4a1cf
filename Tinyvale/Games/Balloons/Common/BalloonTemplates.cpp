/*
 * Builds the popping burst and the rising balloon as named templates, and makes a ready-to-spawn
 * family of entries for them. RegisterBalloonTemplates registers the art before the builders that
 * look it up. A built balloon keeps its behaviour on the root and its pictures on children, so
 * moving the root carries everything along. MakeColourfulFamily then supplies entries that
 * ApplyBalloonData can put onto such a balloon.
 */
#include "Tinyvale/Games/Balloons/Common/BalloonTemplates.h"

#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "Tinyvale/Games/Balloons/Common/BalloonArt.h"
#include "Tinyvale/Games/Balloons/Common/BalloonDataSetter.h"
#include "Tinyvale/Games/Balloons/Common/BalloonEffectDirection.h"
#include "Tinyvale/Games/Balloons/Common/BalloonMainMovement.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTapHandler.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace BalloonTemplates {

namespace {

// Pixels per world unit for sprite requests, so a height of 1.1 asks for 110 pixels.
constexpr float kPpu = 100;

// A one-shot burst: no loop and no steady rate, with the whole count released at time 0. The
// effect then lasts as long as its particles, at most about 0.9 seconds.
engine::ParticleSystem* AddBurst(engine::GameObject* go, const char* sprite, int count, float minSize, float maxSize,
                                 float minSpeed, float maxSpeed, float gravity) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = engine::MinMaxCurve(0.45f, 0.9f);
    ps->main.startSpeed = engine::MinMaxCurve(minSpeed, maxSpeed);
    ps->main.startSize = engine::MinMaxCurve(minSize, maxSize);
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
    ps->main.gravityModifier = gravity;
    // World space leaves particles already in flight where they are if the effect object moves.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleBurst(0.f, static_cast<float>(count))});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.3f;
    ps->sizeOverLifetime.enabled = true;
    // Shrinks particles to nothing over their life: one that starts at 0.3 is 0.15 halfway
    // through.
    ps->sizeOverLifetime.size = engine::MinMaxCurve(1.f, engine::AnimationCurve::Linear({{0.f, 1.f}, {1.f, 0.f}}));
    auto* r = ps->GetRenderer();
    r->SetSprite(sprite);
    r->SetSortingLayerName("Foreground");
    return ps;
}

void BuildPopEffect(engine::GameObject& root) {
    auto* tint = root.AddComponent<ParticleColorHandler>();
    auto* drops = AddBurst(&root, "Circle", 18, 0.15f, 0.35f, 3.f, 6.f, 0.6f);
    // Set on the root system, so the finished effect removes itself and takes the child stars with
    // it.
    drops->main.stopAction = engine::ParticleSystemStopAction::Destroy;
    auto* starsGo = engine::GameObject::Create("Stars", root.transform());
    auto* stars = AddBurst(starsGo, "Star", 6, 0.25f, 0.45f, 1.5f, 3.5f, 0.2f);
    // Both systems are listed so that one SetColor call tints the 18 drops and the 6 stars alike.
    tint->_particleSystems = {engine::Ref<engine::ParticleSystem>(drops), engine::Ref<engine::ParticleSystem>(stars)};
}

// Scales the object uniformly so the sprite comes out at the wanted height: a natural height of
// 1.2 and a wanted 1.5 give a scale of 1.25. A missing or zero-height sprite leaves the scale at
// 1, avoiding a division by zero. The scale belongs to this object, which is why pictures go on
// children and not on the root.
engine::SpriteRenderer* AddArt(engine::GameObject* go, const std::string& sprite, float height, int order) {
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get(sprite, static_cast<int>(height * kPpu), kPpu);
    float natural = r->sprite ? r->sprite->size().y : 0.f;
    float s = natural > 0 ? height / natural : 1.f;
    go->transform()->SetLocalScale({s, s, 1});
    r->sortingOrder = order;
    return r;
}

void BuildRisingBalloon(engine::GameObject& root) {
    auto* setter = root.AddComponent<BalloonDataSetter>();
    auto* tap = root.AddComponent<BalloonTapHandler>();
    auto* move = root.AddComponent<BalloonMainMovement>();
    auto* wobble = root.AddComponent<BalloonEffectDirection>();
    // A little larger than the body so small fingers hit it.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(kBalloonHeight * 0.42f);

    auto* body = engine::GameObject::Create("Body", root.transform());
    // A starting face that an entry normally replaces. The scale is worked out here once, so
    // replacement sprites should have the same natural height; MakeColourfulFamily requests them
    // with the same height and pixel density.
    auto* bodyRenderer = AddArt(body, BalloonArt::FaceSpriteName("Red", 1), kBalloonHeight, 2);
    auto* string = engine::GameObject::Create("String", root.transform());
    // The string's pivot is at its top, so placing it half a balloon height down makes it hang
    // from the lower edge of the body.
    string->transform()->SetLocalPosition({0, -kBalloonHeight * 0.5f, 0});
    auto* stringRenderer = AddArt(string, BalloonArt::kStringSprite, kStringLength, 1);

    setter->balloonSpriteRenderer = engine::Ref<engine::SpriteRenderer>(bodyRenderer);
    setter->threadSpriteRenderer = engine::Ref<engine::SpriteRenderer>(stringRenderer);
    setter->balloonTapHandler = engine::Ref<BalloonTapHandler>(tap);
    setter->balloonMainMovement = engine::Ref<BalloonMainMovement>(move);
    setter->balloonEffectDirection = engine::Ref<BalloonEffectDirection>(wobble);
    // The string is also the thread renderer, so it is both sorted behind the body and tinted with
    // the pop-effect colour.
    setter->balloonOtherSpriteRenderersToGetColored = {engine::Ref<engine::SpriteRenderer>(stringRenderer)};
    tap->popEffectTemplate = kPopEffect;
    // Makes the string the part that falls away when the balloon pops.
    tap->attachmentObject = engine::Ref<engine::GameObject>(string);
    tap->popAudio = engine::SoundSynth::Get("pop_balloon");
    // The handler's own default is 0, which would shrink the burst to nothing if no entry were
    // applied.
    tap->popEffectScaleFactor = 1;
}

} // namespace

void RegisterBalloonTemplates() {
    BalloonArt::RegisterBalloonArt();
    engine::Templates::Register(kPopEffect, BuildPopEffect);
    engine::Templates::Register(kRisingBalloon, BuildRisingBalloon);
}

// Makes one entry per colour and face, 32 in all, colour by colour. Sprites are looked up at once,
// so the art has to be registered before this is called. Entries leave the sound and burst scale
// to the family's values.
BalloonDataSO MakeColourfulFamily(const std::string& balloonTemplate, float speed) {
    BalloonDataSO family;
    family.balloonTemplate = balloonTemplate;
    family.balloonPopAudio = engine::SoundSynth::Get("pop_balloon");
    family.balloonPopEffectScale = 1;
    int n = 0;
    for (const auto& c : BalloonArt::kColours) {
        for (int face = 0; face < BalloonArt::kFaceCount; ++face, ++n) {
            BalloonDataSO::BalloonData e;
            e.overRideBalloonSprite = true;
            e.balloonSprite = engine::SpriteCache::Get(BalloonArt::FaceSpriteName(c.name, face),
                                                       static_cast<int>(kBalloonHeight * kPpu), kPpu);
            e.isOwnBalloonColor = true;
            // showBalloonColor stays false because the sprite is already painted in this colour;
            // the value is there for games to read.
            e.balloonColor = {c.r, c.g, c.b, 1};
            e.overRideBalloonPopEffectColor = true;
            e.balloonPopEffectColor = {c.r, c.g, c.b, 1};
            e.overRideBalloonMovement = true;
            // Spreads the speeds around the requested one by factors 0.85, 0.95, 1.05 and 1.15, so
            // a speed of 2 gives 1.7 to 2.3. The direction keeps its default, Top.
            e.balloonMoveSpeed = speed * (0.85f + 0.1f * static_cast<float>(n % 4));
            e.overRideBalloonEffectType = true;
            e.isShowBalloonEffect = true;
            // Sideways, because the mover owns the upward axis.
            e.balloonEffectType = BalloonDataSO::BalloonEffectType::Horizontal;
            // Cycles by 3 while the speed cycles by 4, so a pairing of speed and wobble comes back
            // after 12 entries. Entry 5 gets speed factor 0.95, amplitude 0.35 and wobble speed
            // 2.2.
            e.balloonEffectAmplitude = 0.25f + 0.05f * static_cast<float>(n % 3);
            e.balloonEffectSpeed = 1.6f + 0.3f * static_cast<float>(n % 3);
            family.balloonData.push_back(e);
        }
    }
    return family;
}

} // namespace BalloonTemplates
