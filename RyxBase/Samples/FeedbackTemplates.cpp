/*
 * Builds the star, particle and hand objects that the feedback and hint components ask for by
 * template name. Registration ties each name to a builder, which fills in the object it is handed.
 * The tap hand and the hand for tutorial steps share one animator controller, made when first
 * needed, while the hint hand has no animator and is driven by its own component.
 */
#include "RyxBase/Samples/FeedbackTemplates.h"

#include "RyxBase/Core/Hand_Tutorial/Scripts/FingerTapScript.h"
#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorial.h"
#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace RyxBase::Samples {

namespace {

constexpr float kPixelsPerUnit = 100;
constexpr float kStarSeconds = 1.2f;

// The sprite is requested in pixels from a height in world units: 1.2 units at 100 pixels per unit
// asks for 120 pixels.
engine::SpriteRenderer* AddArt(engine::GameObject& go, const char* sprite, float worldHeight, const char* layer) {
    auto* r = go.AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get(sprite, static_cast<int>(worldHeight * kPixelsPerUnit), kPixelsPerUnit);
    r->SetSortingLayerName(layer);
    return r;
}

// The star animates itself from its first frame: pop in, float up with a turn, fade, go.
class VictoryStarMotion : public engine::Component {
public:
    void Start() override {
        engine::Transform* t = transform();
        const float size = engine::Random::Range(0.6f, 1.1f);
        // Starting from zero gives the pop its growth; OutBack then overshoots the random size a
        // little before settling on it.
        t->SetLocalScale({0, 0, 1});
        engine::DoScale(t, engine::Vec3{size, size, 1}, 0.3f).SetEase(engine::Ease::OutBack);
        engine::DoMoveY(t, t->position().y + 1.2f, kStarSeconds).SetEase(engine::Ease::OutSine);
        engine::DoLocalRotate(t, {0, 0, engine::Random::Range(-180.f, 180.f)}, kStarSeconds);
        // The fade waits 0.8 s and fills the last 0.4 s, so the star is clear just as the delayed
        // Destroy takes effect at 1.2 s. Changing kStarSeconds moves both together.
        if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>())
            engine::DoFade([r] { return r->color.a; }, [r](float a) { r->color.a = a; }, 0.f, 0.4f)
                .SetDelay(kStarSeconds - 0.4f)
                .SetTarget(r);
        engine::Destroy(gameObject(), kStarSeconds);
    }
};

void BuildVictoryStar(engine::GameObject& g) {
    AddArt(g, "Star", 1.f, "Overlay");
    g.AddComponent<VictoryStarMotion>();
}

// With a rate of zero, the stars come only from the single burst of 8 to 12 at time 0. The system
// neither loops nor plays on awake, so whoever spawns it has to start it.
void BuildTapParticle(engine::GameObject& g) {
    auto* ps = g.AddComponent<engine::ParticleSystem>();
    ps->main.duration = 0.6f;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.35f, 0.6f);
    ps->main.startSpeed = engine::MinMaxCurve(2.f, 4.f);
    ps->main.startSize = engine::MinMaxCurve(0.15f, 0.3f);
    ps->main.startColor = engine::MinMaxGradient(engine::Color{1, 0.85f, 0.2f, 1}, engine::Color{1, 0.45f, 0.7f, 1});
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleBurst(0, engine::MinMaxCurve(8, 12))});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.1f;
    if (auto* r = ps->GetRenderer()) {
        r->SetSprite("Star");
        r->SetSortingLayerName("Overlay");
    }
}

// The hand's moves: a tap that repeats, a press held down, and a rub; "TAP" and "DOWN" switch to
// the first two from anywhere.
std::shared_ptr<engine::AnimatorController> HandController() {
    // The cache holds the controller weakly, so hands alive at the same time can share it without
    // the cache keeping it in memory. Once it has gone, the next call builds a new one.
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "HintHand";
    c->AddState("Idle", engine::MakeEmptyClip("Idle", 1, true));
    c->AddState(FingerTapScript::kTapState, engine::MakePulseClip(FingerTapScript::kTapState, 0.6f, 0.8f));
    c->AddState("Down", engine::MakePulseClip("Down", 0.3f, 0.85f, 1, false));
    c->AddState(FingerTapScript::kRubState, engine::MakeWiggleClip(FingerTapScript::kRubState, 0.5f, 12));
    using RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler;
    c->AddParameter(HandTutorialHandler::TapTrigger, engine::AnimatorParameterType::Trigger);
    c->AddParameter(HandTutorialHandler::DownTrigger, engine::AnimatorParameterType::Trigger);
    // Leaving from any state with zero duration makes a trigger cut straight to its move,
    // whichever clip is playing.
    c->AddAnyStateTransition(FingerTapScript::kTapState).When(engine::AnimatorConditionMode::If, HandTutorialHandler::TapTrigger).Duration(0);
    c->AddAnyStateTransition("Down").When(engine::AnimatorConditionMode::If, HandTutorialHandler::DownTrigger).Duration(0);
    cached = c;
    return c;
}

// The pointer sits two levels below the root, so it can be hidden and shown while the handler on
// the root stays active. It starts hidden.
void BuildHandTutorialHand(engine::GameObject& g) {
    auto* holder = engine::GameObject::Create("Hand Holder", g.transform());
    auto* hand = engine::GameObject::Create("Hand", holder->transform());
    AddArt(*hand, "Hand_Pointer", 1.2f, "Overlay");
    hand->AddComponent<engine::Animator>()->SetController(HandController());
    hand->SetActive(false);
    g.AddComponent<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>();
}

// Here the art, animator and script share one object, and the script is given its animator
// directly instead of having to find it.
void BuildTapHand(engine::GameObject& g) {
    AddArt(g, "Hand_Pointer", 1.2f, "Overlay");
    auto* anim = g.AddComponent<engine::Animator>();
    anim->SetController(HandController());
    g.AddComponent<FingerTapScript>()->anim = anim;
}

void BuildHintHand(engine::GameObject& g) {
    auto* r = AddArt(g, "Hand_Pointer", 1.2f, "Overlay");
    auto* hand = g.AddComponent<HandTutorial>();
    hand->spriteRenderer = r;
    hand->tutorialTime = 1.2f;
}

} // namespace

// Has to run before one of these templates is asked for by name.
void RegisterFeedbackTemplates() {
    engine::Templates::Register(kVictoryStar, BuildVictoryStar);
    engine::Templates::Register(kTapParticle, BuildTapParticle);
    engine::Templates::Register(kHintHand, BuildHintHand);
    engine::Templates::Register(kHandTutorialHand, BuildHandTutorialHand);
    engine::Templates::Register(kTapHand, BuildTapHand);
}

} // namespace RyxBase::Samples
