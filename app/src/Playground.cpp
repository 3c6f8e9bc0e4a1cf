/*
 * Builds a small physics toy scene under one root object and registers it as a template.
 * BuildPlayground makes the camera, ground, seesaw, frog and confetti, then leaves the running to
 * PlaygroundDirector on the root. Its Start launches the Rain coroutine, which keeps dropping
 * balls on the seesaw and sets off the confetti with each fifth one. The balls are children of the
 * root, play their own landing sound and remove themselves once they fall out of view.
 */
#include "app/src/Playground.h"

#include "engine/anim/Animation.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"

namespace tinyvale::program {
namespace {
using engine::Vec2;
using engine::Vec3;

// Everything drawn through here shares one sorting layer, so `order` alone decides what covers
// what: ground 0, fulcrum 1, plank 2, balls 5, frog 6.
engine::SpriteRenderer* Sprite(engine::GameObject* go, const std::string& art, int order, engine::Color tint = engine::Color::White()) {
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get(art, 128);
    r->color = tint;
    r->SetSortingLayerName("Midground");
    r->sortingOrder = order;
    return r;
}

// A ball says boing when it lands on something hard enough.
class Ball : public engine::Component, public engine::ICollisionHandler2D {
public:
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        // Slow contacts stay silent; otherwise balls settling on the plank or nudging each other
        // would keep setting off the sound.
        if (c.relativeVelocity.Length() < 1.5f) return;
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(engine::SoundSynth::Get("boing"), 0.5f);
    }
    void OnCollisionStay2D(const engine::Collision2D&) override {}
    void OnCollisionExit2D(const engine::Collision2D&) override {}
    void Update() override {
        // The ground's centre is at y = -5.2, so a ball below -8 has gone past its end. Rain never
        // stops, and without this such balls would pile up for as long as the playground is open.
        if (transform()->position().y < -8) engine::Destroy(gameObject());
    }
};

// The root carries the first particle system itself, because Rain looks for one on the very object
// it is given. The other three sit on child objects.
engine::GameObject* MakeConfetti(engine::Transform* parent, Vec3 at) {
    auto* root = engine::GameObject::Create("Confetti", parent);
    root->transform()->SetPosition(at);
    for (int i = 0; i < 4; ++i) {
        auto* go = i == 0 ? root : engine::GameObject::Create("ConfettiPiece", root->transform());
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        // Nothing may burst when the playground opens; the first burst waits for Rain to call
        // Play.
        ps->main.playOnAwake = false;
        ps->main.loop = false;
        ps->main.duration = 1.f;
        ps->main.startLifetime = engine::MinMaxCurve(1.4f, 2.f);
        ps->main.startSpeed = engine::MinMaxCurve(4.f, 7.f);
        ps->main.startSize = engine::MinMaxCurve(0.2f, 0.4f);
        ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
        ps->main.gravityModifier = 0.8f;
        ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        // With no steady rate, a system's whole output is the burst of 16 at time 0.
        ps->emission.rateOverTime = 0.f;
        ps->emission.SetBursts({engine::ParticleBurst(0.f, 16.f)});
        ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
        ps->shape.angle = 35;
        ps->rotationOverLifetime.enabled = true;
        ps->rotationOverLifetime.z = engine::MinMaxCurve(-360.f, 360.f);
        auto* r = ps->GetRenderer();
        // The root throws stars; pieces 1, 2 and 3 use the odd-numbered pictures Confetti_1,
        // Confetti_3 and Confetti_5.
        r->SetSprite(i == 0 ? "Star" : "Confetti_" + std::to_string(i * 2 - 1));
        r->sortingOrder = 20;
    }
    return root;
}

// Has no end of its own: it runs as a coroutine of the director for as long as that keeps it
// going. `confetti` may be null, and then the balls fall without bursts.
engine::Routine Rain(engine::Component* owner, engine::GameObject* confetti) {
    static const engine::Color colors[] = {{1, 0.35f, 0.4f, 1}, {0.3f, 0.65f, 1, 1}, {1, 0.8f, 0.2f, 1}, {0.45f, 0.85f, 0.4f, 1}, {0.7f, 0.5f, 1, 1}};
    for (int n = 0;; ++n) {
        co_await engine::WaitForSeconds(0.45f);
        auto* ball = engine::GameObject::Create("Ball", owner->transform());
        // Even balls fall on the left and odd ones on the right, 2.5 to 4.5 from the middle, so
        // both arms of the seesaw get loaded in turn.
        float side = n % 2 == 0 ? -1.f : 1.f;
        ball->transform()->SetPosition({side * engine::Random::Range(2.5f, 4.5f), 6.f, 0});
        ball->transform()->SetLocalScale({0.7f, 0.7f, 1});
        Sprite(ball, "Circle", 5, colors[n % 5]);
        ball->AddComponent<engine::Rigidbody2D>();
        ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        ball->AddComponent<engine::AudioSource>();
        ball->AddComponent<Ball>();
        // True for n = 4, 9, 14 and so on, which is every fifth ball, about 2.25 seconds apart (5
        // x 0.45). It is also always a ball of the last colour, since the same n % 5 picks the
        // colour.
        if (n % 5 == 4 && confetti)
            if (auto* ps = confetti->GetComponent<engine::ParticleSystem>()) {
                ps->Play();
                // This sound comes from the director's object, so the root needs an AudioSource of
                // its own besides those on the balls.
                if (auto* src = owner->GetComponent<engine::AudioSource>()) src->PlayOneShot(engine::SoundSynth::Get("sparkle"), 0.6f);
            }
    }
}

// `confetti` is filled in by BuildPlayground after the component is added, so it may be read from
// Start on but not while the component is being created.
class PlaygroundDirector : public engine::Component {
public:
    engine::Ref<engine::GameObject> confetti;
    void Start() override {
        // Made on its own, the playground takes the whole screen: the canvases of the screen under it
        // step aside. Hosted by the game screen, it keeps that screen's back button and popup.
        if (!transform()->parent())
            for (auto* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
                if (root != gameObject() && root->GetComponentInChildren<engine::ui::Canvas>()) root->SetActive(false);
        StartCoroutine(Rain(this, confetti.get()));
    }
};

void BuildPlayground(engine::GameObject& root) {
    // Its own camera, drawn after any camera of the screen underneath.
    auto* cam = engine::GameObject::Create("Playground Camera", root.transform());
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    // The sky is the camera's clear: a sprite stretched over the whole screen cost the rasteriser a
    // blended full-screen fill each frame for the same colour.
    camera->backgroundColor = engine::Color(0.8f, 0.92f, 1.f, 1);
    camera->depth = 50;

    auto* ground = engine::GameObject::Create("Ground", root.transform());
    ground->transform()->SetPosition({0, -5.2f, 0});
    ground->transform()->SetLocalScale({24, 1.2f, 1});
    Sprite(ground, "Square_Rounded", 0, engine::Color(0.45f, 0.8f, 0.4f, 1));
    // The ground gets a collider but no Rigidbody2D, unlike the plank and the balls: it is there
    // to be landed on, not to move.
    ground->AddComponent<engine::BoxCollider2D>();

    // Only a picture. It has no collider, so balls pass in front of it, and the plank is held up
    // by its hinge.
    auto* fulcrum = engine::GameObject::Create("Fulcrum", root.transform());
    fulcrum->transform()->SetPosition({0, -3.8f, 0});
    fulcrum->transform()->SetLocalScale({5.f, 5.f, 1});
    Sprite(fulcrum, "Confetti_3", 1, engine::Color(1, 0.75f, 0.3f, 1));

    auto* plank = engine::GameObject::Create("Seesaw", root.transform());
    plank->transform()->SetPosition({0, -3.2f, 0});
    plank->transform()->SetLocalScale({9, 0.45f, 1});
    Sprite(plank, "Square_Rounded", 2, engine::Color(0.95f, 0.45f, 0.35f, 1));
    auto* body = plank->AddComponent<engine::Rigidbody2D>();
    body->SetMass(4);
    plank->AddComponent<engine::BoxCollider2D>();
    auto* hinge = plank->AddComponent<engine::HingeJoint2D>();
    // The hinge sits at the plank's own centre, so the two arms balance until a ball lands on one.
    hinge->SetAnchor({0, 0});
    // Stops the plank at 25 degrees either way; without limits an uneven load could spin it right
    // round the hinge.
    engine::JointAngleLimits2D limits;
    limits.min = -25;
    limits.max = 25;
    hinge->SetLimits(limits);
    hinge->SetUseLimits(true);

    auto* frog = engine::GameObject::Create("Frog", root.transform());
    frog->transform()->SetPosition({-6.5f, -3.6f, 0});
    frog->transform()->SetLocalScale({1.8f, 1.8f, 1});
    Sprite(frog, "emoji:\xF0\x9F\x90\xB8", 6);
    auto* hop = frog->AddComponent<engine::Animation>();
    // The last argument repeats the frog's y from SetPosition above; change the two together.
    hop->clip = engine::MakeBounceClip("Hop", 0.8f, 0.8f, -3.6f);
    hop->playAutomatically = true;

    auto* director = root.AddComponent<PlaygroundDirector>();
    root.AddComponent<engine::AudioSource>();
    director->confetti = MakeConfetti(root.transform(), {0, 2.f, 0});
}

} // namespace

// Has to run before the template is asked for by name, which is why StartApp calls it ahead of
// loading the first scene.
void RegisterPlayground() { engine::Templates::Register("Playground", BuildPlayground); }

} // namespace tinyvale::program
