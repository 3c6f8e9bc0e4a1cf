/*
 * Sets up a game of flinging round characters at balloons. Registration paints the art once and
 * names a confetti template, three character templates and the game itself. In play, the handler's
 * swipe event spawns a character, and physics carries it until it enters a balloon's trigger.
 * SwipeTarget then tells the character about the contact, shrinks the balloon and brings it back
 * elsewhere through a chain of tweens. Templates and art are found by name, so registration and
 * use share the same naming helpers.
 */
#include "Tinyvale/Games/GestureTemplates/SwipeToShootTemplate.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameTemplates/SwipeToShoot/Scripts/SwipeToShootGameHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/ParticleEffectsHelper.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace RyxBase::GameTemplates::SwipeToShoot {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using namespace Scripts;

constexpr const char* kBackdrop = "SwipeToShoot_Backdrop";
constexpr const char* kEyes = "SwipeToShoot_Eyes";
constexpr const char* kConfetti = "SwipeToShoot_Confetti";
// Colours are packed as red, green, blue, alpha. The loops over characters count to a literal 3,
// and those over balloons to a literal 5, so a change in either table's length has to be made
// there too.
const uint32_t kBodies[] = {0xFF6B6BFF, 0x3DA5F5FF, 0x5CCB5FFF};
const uint32_t kBalloons[] = {0xFF5E7EFF, 0xFFC93CFF, 0x7B61FFFF, 0x26CDBEFF, 0xFF8A3DFF};
// Builds the name used both to register a character and to list it for the handler; index 1 gives
// "SwipeToShoot_Character1".
std::string CharacterTemplate(int i) { return "SwipeToShoot_Character" + std::to_string(i); }
std::string BodyArt(int i) { return "SwipeToShoot_Body" + std::to_string(i); }
std::string BalloonArt(int i) { return "SwipeToShoot_Balloon" + std::to_string(i); }
// Feeds the art recipe, the sprite height and the collider radius, so changing it keeps all three
// in step.
constexpr float kCharacterSize = 1.3f;

void RegisterArt() {
    for (int i = 0; i < 3; ++i) {
        engine::SpriteRecipe body;
        body.width = body.height = kCharacterSize;
        // Takes i by value because the painter may run after the loop is over. Every measure is a
        // fraction of the width, so the ball keeps its look at any resolution.
        body.draw = [i](ArtPainter& p) {
            const float s = p.Width();
            PaintColor c = PaintColor::Hex(kBodies[i]);
            // A radius of 0.46 instead of 0.5 leaves a thin margin for the shadow. BuildCharacter
            // uses the same factor for its collider, 1.3 * 0.46 = 0.598, so hits match the painted
            // edge.
            ArtPath ball = ArtPath::Circle(s / 2, s / 2, s * 0.46f);
            p.DropShadow(ball, {0, s * 0.03f, s * 0.05f, PaintColor::Hex(0x00000050)});
            p.Fill(ball, Paint::Radial(s * 0.4f, s * 0.35f, s * 0.6f, {{0.f, c.Lighter(0.35f)}, {1.f, c.Darker(0.1f)}}));
            p.DrawGloss(s * 0.36f, s * 0.26f, s * 0.14f, s * 0.07f, -0.5f, 0.6f);
        };
        engine::SpriteArt::Register(BodyArt(i), body);
    }
    engine::SpriteRecipe eyes;
    eyes.width = 0.9f;
    eyes.height = 0.5f;
    eyes.draw = [](ArtPainter& p) {
        const float w = p.Width(), h = p.Height();
        for (float x : {w * 0.3f, w * 0.7f}) {
            p.Fill(ArtPath::Ellipse(x, h / 2, w * 0.16f, h * 0.4f), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
            // Pupils sit a little right of centre, so the character looks towards the side where
            // the balloons float.
            p.Fill(ArtPath::Circle(x + w * 0.05f, h / 2, w * 0.08f), Paint::Solid(PaintColor::Hex(0x2B2B3AFF)));
            p.Fill(ArtPath::Circle(x + w * 0.07f, h * 0.4f, w * 0.025f), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
        }
    };
    engine::SpriteArt::Register(kEyes, eyes);
    for (int i = 0; i < 5; ++i) {
        engine::SpriteRecipe balloon;
        balloon.width = 1.2f;
        balloon.height = 1.8f;
        balloon.draw = [i](ArtPainter& p) {
            const float w = p.Width(), h = p.Height();
            // The balloon's round part sits above the picture's middle: 0.36 * 1.8 = 0.648 down
            // from the top is about 0.25 above the centre. The hit circle in BuildGame is offset
            // by that amount.
            p.DrawBalloon(w / 2, h * 0.36f, w * 0.42f, PaintColor::Hex(kBalloons[i]), h * 0.3f);
        };
        engine::SpriteArt::Register(BalloonArt(i), balloon);
    }
    engine::SpriteRecipe back;
    back.width = 20.48f;
    back.height = 11.52f;
    back.pixelsPerUnit = 50;
    back.draw = [](ArtPainter& p) {
        const float W = 1024, H = 576;
        p.Fill(ArtPath::RoundedRect(0, 0, W, H, 0), Paint::Linear(0, 0, 0, H, {{0.f, PaintColor::Hex(0xFFD6A5FF)}, {1.f, PaintColor::Hex(0xFFF3E0FF)}}));
        // Only the first entry spells out std::tuple; the list takes its element type from it, and
        // the other two braces convert to that type.
        for (auto [x, y, r] : {std::tuple{160.f, 110.f, 60.f}, {820.f, 90.f, 70.f}, {520.f, 160.f, 40.f}}) {
            p.Fill(ArtPath::Ellipse(x, y, r * 1.6f, r * 0.6f), Paint::Solid(PaintColor::Hex(0xFFFFFFC0)));
            p.Fill(ArtPath::Circle(x - r * 0.4f, y - r * 0.2f, r * 0.6f), Paint::Solid(PaintColor::Hex(0xFFFFFFC0)));
        }
        ArtPath grass;
        grass.MoveTo(0, 520).CurveTo(300, 490, 700, 540, W, 505).LineTo(W, H).LineTo(0, H).Close();
        p.Fill(grass, Paint::Solid(PaintColor::Hex(0x8CD867FF)));
    };
    engine::SpriteArt::Register(kBackdrop, back);
}

// Stops and clears before configuring, and turns playOnAwake off again afterwards, so the 45
// pieces wait for an explicit play whatever the preset sets.
void BuildConfetti(engine::GameObject& root) {
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    engine::ParticlePresets::Configure(*ps, "Confetti");
    ps->main.playOnAwake = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.8f, 1.4f);
    ps->emission.SetBursts({engine::ParticleBurst(0.f, 45.f)});
    ps->shape.angle = 80;
}

void BuildCharacter(engine::GameObject& root, int kind) {
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    // With no gravity a flung character keeps its line instead of sinking.
    body->SetGravityScale(0);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(kCharacterSize * 0.46f);
    engine::AddArtSprite(root.transform(), "Body", BodyArt(kind), kCharacterSize, {0, 0, 0}, 1, "Default", 10);
    // The Animator goes on this holder, not on the picture below it, so pulses and wiggles leave
    // the picture's own scale untouched.
    auto* eyes = engine::GameObject::Create("Eyes", root.transform());
    eyes->transform()->SetLocalPosition({0.12f, 0.12f, 0});
    engine::AddArtSprite(eyes->transform(), "Look", kEyes, 0.5f, {0, 0, 0}, 1, "Default", 11);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Still", engine::MakeEmptyClip("Still", 1, true));
    // Wide and Wobble play once and return to Still at exit time 1, the end of the clip. BuildGame
    // lists the same two names in expressionAnimations, so renaming a state means changing both
    // places.
    controller->AddState("Wide", engine::MakePulseClip("Wide", 0.5f, 1.3f, 1, false)).AddTransition("Still").ExitTime(1);
    controller->AddState("Wobble", engine::MakeWiggleClip("Wobble", 0.6f, 15, false)).AddTransition("Still").ExitTime(1);
    eyes->AddComponent<engine::Animator>()->SetController(controller);
    auto* character = root.AddComponent<SwipeToShoot_Object>();
    character->eyesTransform = eyes->transform();
}

// A balloon to hit: bursts when a flung character meets it and floats back in a little later.
class SwipeTarget : public engine::Component, public engine::ITriggerHandler2D {
public:
    // BuildGame replaces this default with limits taken from the view.
    engine::Vec2 area{6, 3}; // half sizes of where it floats back in
    // Reacts only to colliders whose own object carries a SwipeToShoot_Object, so touching the
    // swipe area or another balloon does nothing. popped_ is set before anything else happens, so
    // a second character arriving during the burst is ignored.
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        if (popped_ || !other) return;
        auto* character = other->GetComponent<SwipeToShoot_Object>();
        if (!character) return;
        popped_ = true;
        character->OnContact();
        engine::Log::Info("SwipeToShoot: a balloon burst");
        // Clears tweens on the balloon itself so none competes with the shrink. The bobbing runs
        // on the picture child and carries on.
        engine::Tweens::Kill(transform());
        engine::Ref<SwipeTarget> self(this);
        engine::DoScale(transform(), engine::Vec3{0, 0, 0}, 0.12f).OnComplete([self] {
            if (!self) return;
            // Moves while the scale is zero, so the jump is not seen. x starts at 0, which keeps
            // returning balloons in the right half; y spans both sides of the middle.
            self->transform()->SetPosition({engine::Random::Range(0.f, self->area.x), engine::Random::Range(-self->area.y, self->area.y), 0});
            engine::DoScale(self->transform(), engine::Vec3{1, 1, 1}, 0.5f).SetDelay(1.5f).SetEase(engine::Ease::OutBack).OnComplete([self] {
                // Ready again only at full size, about 0.12 + 1.5 + 0.5 = 2.12 seconds after the
                // hit, so a half-grown balloon cannot burst.
                if (self) self->popped_ = false;
            });
        });
    }

private:
    bool popped_ = false;
};

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1, 0.9f, 0.8f, 1});
    // Read once while building; the swipe area and balloon limits keep these values afterwards.
    const float halfW = ScreenBoundsManager::GetScreenHalfWidth(), halfH = ScreenBoundsManager::GetScreenHalfHeight();
    auto* bg = Tinyvale::Games::Common::AddScreenArt(root.transform(), "Backdrop", kBackdrop, 11.52f, -100);
    // Widens the backdrop for views broader than 20.48 units and never narrows it.
    bg->transform()->SetLocalScale({std::max(1.f, halfW * 2 / 20.48f), 1, 1});

    auto* trail = engine::GameObject::Create("Swipe Trail", root.transform());
    auto* line = trail->AddComponent<engine::TrailRenderer>();
    line->time = 0.25f;
    line->startWidth = 0.3f;
    line->endWidth = 0.02f;
    line->startColor = {1, 1, 1, 0.9f};
    line->endColor = {1, 1, 1, 0};
    line->sortingOrder = 40;

    // The whole view takes swipes.
    auto* area = root.AddComponent<engine::BoxCollider2D>();
    area->SetSize({halfW * 2, halfH * 2});
    // As a trigger it senses without blocking, so characters spawned inside it fly through freely.
    area->SetIsTrigger(true);
    root.AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    auto* bursts = root.AddComponent<RyxBase::GameUtils::Scripts::Basic::ParticleEffectsHelper>();
    bursts->tapParticle = kConfetti;
    auto* handler = root.AddComponent<SwipeToShootGameHandler>();
    handler->swipeTrail = trail;
    // Switched off after being handed to the handler, so no trail shows before the first swipe.
    trail->SetActive(false);
    for (int i = 0; i < 3; ++i) handler->spawnableTemplates.push_back(CharacterTemplate(i));
    handler->expressionAnimations = {"Wide", "Wobble"};
    handler->moveSounds = {engine::SoundSynth::Get("launch"), engine::SoundSynth::Get("whoosh")};
    handler->targetHitSound = engine::SoundSynth::Get("burst");
    engine::Ref<SwipeToShootGameHandler> h(handler);
    // Spawns first and then plays a sound, both through a checked reference in case the handler is
    // gone.
    handler->onSwipedInAnyDirectionEvent.AddListener([h] {
        if (!h) return;
        h->SpawnTheObject();
        h->ChooseAndPlayRandomFallClip();
    });

    // Balloons bobbing on the right of the view.
    const engine::Vec3 spots[] = {{3.5f, 2.2f, 0}, {6.5f, 0.5f, 0}, {4.5f, -1.8f, 0}, {7.8f, 3.0f, 0}, {1.5f, -0.2f, 0}};
    for (int i = 0; i < 5; ++i) {
        auto* balloon = engine::GameObject::Create("Balloon " + std::to_string(i), root.transform());
        // Keeps each balloon a unit inside the right edge: with halfW = 8, the one meant for x =
        // 7.8 goes to 7, while 6.5 stays.
        balloon->transform()->SetPosition({std::min(spots[i].x, halfW - 1.f), spots[i].y, 0});
        auto* picture = engine::AddArtSprite(balloon->transform(), "Picture", BalloonArt(i), 1.8f, {0, 0, 0}, 1, "Default", 5);
        auto* hit = balloon->AddComponent<engine::CircleCollider2D>();
        hit->SetRadius(0.55f);
        hit->SetOffset({0, 0.25f});
        hit->SetIsTrigger(true);
        // Margins keep returning balloons in view; with halfW = 10, x ranges from 0 to 8.5.
        balloon->AddComponent<SwipeTarget>()->area = {halfW - 1.5f, halfH - 2.f};
        // The picture bobs; the balloon itself stays put for its pop and float-back.
        engine::DoLocalMoveY(picture->transform(), 0.3f, 1.4f + 0.2f * float(i)).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
    }
}

} // namespace

// Art is registered on the first call only; the templates are registered again each time.
void RegisterSwipeToShoot() {
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    engine::Templates::Register(kConfetti, BuildConfetti);
    for (int i = 0; i < 3; ++i) engine::Templates::Register(CharacterTemplate(i), [i](engine::GameObject& g) { BuildCharacter(g, i); });
    engine::Templates::Register(kSwipeToShootGame, BuildGame);
}

} // namespace RyxBase::GameTemplates::SwipeToShoot
