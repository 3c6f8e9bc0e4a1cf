/*
 * Builds the two path games in code: their pictures, the line, the runners and the scene around
 * them. RegisterPathTracingGames stores recipes and builder functions under names, and the objects
 * come into being when a template is instantiated, so it has to run before either game is opened.
 * Each game builder adds its own handler to the root and passes it to BuildScene, which fills in
 * the sparkles, sounds and parents and sets up the drawing surface. That surface makes lines from
 * the kPathLine template and hands finished strokes to the handler. One game has a single runner
 * template and a list of pictures, the other a template for each walker.
 */
#include "RyxBase/GameTemplates/PathTracingGame/PathTracingTemplates.h"

#include <cmath>
#include <string>
#include <vector>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "RyxBase/GameTemplates/PathTracingGame/Scripts/DrawingSwipeHandler.h"
#include "RyxBase/GameTemplates/PathTracingGame/Scripts/PathTracingGameHandler.h"
#include "RyxBase/GameTemplates/PathTracingGame/Scripts/TracingCharacterController.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "core/PluginManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace RyxBase::GameTemplates::PathTracingGame {
namespace {

using namespace Scripts;
using engine::Color;
using engine::PaintColor;
using engine::Vec3;

// Template sprites are sized in world units through this scale; see AddSprite.
constexpr float kPixelsPerUnit = 100;
// From back to front: road line, trail, runner, sparkles. The gap between 6 and 8 is used by the
// runner's shadow at 7, so keep a free order there.
constexpr int kLineOrder = 5, kTrailOrder = 6, kRunnerOrder = 8, kSparkleOrder = 10;

// One tile of the road, repeated along a line: a soft grey band with a white dash in the middle. Its
// shape is what fills in the line's colour behind a runner.
std::shared_ptr<engine::Texture2D> RoadTexture() {
    // Painted on the first call only; later lines share the same texture.
    static std::shared_ptr<engine::Texture2D> texture = [] {
        constexpr int kW = 64, kH = 32;
        engine::ArtPainter p(kW, kH);
        p.Clear();
        engine::ShapeStyle band;
        band.fill = engine::Paint::Linear(0, 0, 0, kH, {{0, PaintColor::Hex(0x9AA3B8FF)}, {0.5f, PaintColor::Hex(0xC9D0DEFF)},
                                                         {1, PaintColor::Hex(0x9AA3B8FF)}});
        // The band runs 4 pixels past both sides, so nearly all of its rounded ends fall outside
        // the tile and the repeats join into one strip. The 2 pixels left clear above and below
        // give the road its edge.
        p.Draw(engine::ArtPath::RoundedRect(-4, 2, kW + 8, kH - 4, 6), band);
        engine::ShapeStyle dash;
        dash.fill = engine::Paint::Solid(PaintColor::Hex(0xFFFFFFFF));
        // The dash covers x = 8 to 40 of 64, so in the repeated tile dashes and gaps are both 32
        // pixels long. It is 6 high, centred on y = 16.
        p.Draw(engine::ArtPath::RoundedRect(8, kH / 2.f - 3, kW / 2.f, 6, 3), dash);
        auto t = engine::Texture2D::FromImage(p.ToImage(), "PathRoad");
        // The tiling value grows with the length of the line, so the texture has to repeat instead
        // of stretching its last column.
        t->SetWrapMode(engine::TextureWrapMode::Repeat);
        return t;
    }();
    return texture;
}

// A meadow to draw roads on: soft greens with a few flowers.
void RegisterMeadow() {
    // A second visit finds the recipe in place and leaves it alone.
    if (engine::SpriteArt::Has("PathTracing_Meadow")) return;
    engine::SpriteRecipe r;
    r.width = 24, r.height = 12.5f;
    r.draw = [](engine::ArtPainter& p) {
        // Painter units per world unit: h / 12.5.
        float w = p.Width(), h = p.Height();
        p.Fill(engine::ArtPath::RoundedRect(0, 0, w, h, 0),
               engine::Paint::Linear(0, 0, 0, h, {{0, PaintColor::Hex(0xD7F5B8FF)}, {1, PaintColor::Hex(0x9FDB7EFF)}}));
        // A fixed scatter, so the meadow looks the same on every visit.
        uint32_t seed = 7;
        // A linear congruential generator: the unsigned product wraps on overflow, and the top 24
        // bits divided by 2^24 give a value from 0 up to but not including 1. The draws come in a
        // fixed order, so one more or one fewer shifts all the shapes painted after it.
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 22; ++i) {
            // The size s runs from 0.25 to just under 0.6 world units, turned into painter units
            // by h / 12.5.
            float x = next() * w, y = next() * h, s = (0.25f + next() * 0.35f) * h / 12.5f;
            p.Fill(engine::ArtPath::Ellipse(x, y, s * 1.6f, s * 0.8f), engine::Paint::Solid(PaintColor::Hex(0xFFFFFF30)));
        }
        const uint32_t petals[] = {0xFFFFFFFF, 0xFFD6E8FF, 0xFFF3A6FF, 0xE3D4FFFF};
        for (int i = 0; i < 30; ++i) {
            float x = next() * w, y = next() * h, s = h / 12.5f * 0.07f;
            PaintColor petal = PaintColor::Hex(petals[i % 4]);
            // Five petals stand 72 degrees apart around the centre. The yellow middle is painted
            // after them so that it covers their inner edges.
            for (int k = 0; k < 5; ++k) {
                float a = static_cast<float>(k) * 2.f * engine::kPi / 5.f;
                p.Fill(engine::ArtPath::Circle(x + std::cos(a) * s, y + std::sin(a) * s, s * 0.8f), engine::Paint::Solid(petal));
            }
            p.Fill(engine::ArtPath::Circle(x, y, s * 0.7f), engine::Paint::Solid(PaintColor::Hex(0xFFC93CFF)));
        }
    };
    engine::SpriteArt::Register("PathTracing_Meadow", r);
}

// Runner pictures all face right, so a runner turns (or mirrors) from one heading.
struct RunnerArt {
    // Names both the sprite recipe and, for a walker, its object template. The pointers refer to
    // string literals, so copies of this struct can be kept in lambdas.
    const char* name;
    const char* emoji;
    // True when the emoji itself looks left and has to be mirrored to face right.
    bool facesLeft;
};
const RunnerArt kVehiclesAndAnimals[] = {
    {"PathRunner_Car", "\xF0\x9F\x9A\x97", true},     {"PathRunner_Taxi", "\xF0\x9F\x9A\x95", true},
    {"PathRunner_Bus", "\xF0\x9F\x9A\x8C", true},     {"PathRunner_Tractor", "\xF0\x9F\x9A\x9C", true},
    {"PathRunner_Truck", "\xF0\x9F\x9A\x9A", true},   {"PathRunner_Dog", "\xF0\x9F\x90\x95", true},
    {"PathRunner_Turtle", "\xF0\x9F\x90\xA2", true},  {"PathRunner_Rabbit", "\xF0\x9F\x90\x87", true},
};
const RunnerArt kWalkers[] = {
    {"PathWalker_Duck", "\xF0\x9F\xA6\x86", true},    {"PathWalker_Chick", "\xF0\x9F\x90\xA4", true},
    {"PathWalker_Pig", "\xF0\x9F\x90\x96", true},     {"PathWalker_Elephant", "\xF0\x9F\x90\x98", true},
    {"PathWalker_Snail", "\xF0\x9F\x90\x8C", true},
};

// The recipe takes its own copy of art, since it is painted later, when a sprite of that name is
// asked for.
void RegisterRunnerArt(const RunnerArt& art) {
    if (engine::SpriteArt::Has(art.name)) return;
    engine::SpriteRecipe r;
    r.draw = [art](engine::ArtPainter& p) {
        float w = p.Width(), h = p.Height();
        if (art.facesLeft) {
            // Together these two steps map x to w - x: in a picture 100 wide, a point at 10 lands
            // at 90. The shift is needed because the flip alone would put the picture left of x =
            // 0.
            p.Translate(w, 0);
            p.ScaleBy(-1, 1);
        }
        p.DrawEmoji(art.emoji, w / 2, h / 2, w);
    };
    engine::SpriteArt::Register(art.name, r);
}

engine::SpriteRenderer* AddSprite(engine::GameObject& go, const std::string& sprite, float height, int order) {
    auto* r = go.AddComponent<engine::SpriteRenderer>();
    // Height is in world units. A height of 1.2 asks for 150 pixels at 125 pixels per unit, which
    // is 1.2 units again; the factor 1.25 adds detail without changing the size.
    r->sprite = engine::SpriteCache::Get(sprite, static_cast<int>(height * kPixelsPerUnit * 1.25f), kPixelsPerUnit * 1.25f);
    r->sortingOrder = order;
    return r;
}

// A burst of stars; `big` for the end of a run.
engine::ParticleSystem* Sparkles(engine::Transform* parent, const char* name, bool big) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // Neither looping nor starting by itself, the system stays quiet until it is played through
    // the handler that holds it.
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = engine::MinMaxCurve(0.5f, big ? 1.1f : 0.7f);
    ps->main.startSpeed = engine::MinMaxCurve(big ? 2.5f : 1.5f, big ? 5.f : 3.f);
    ps->main.startSize = engine::MinMaxCurve(0.2f, big ? 0.5f : 0.35f);
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
    ps->main.startColor = engine::MinMaxGradient(Color(1, 0.85f, 0.2f, 1), Color(1, 0.45f, 0.75f, 1));
    // In world space, stars already in flight stay where they are when the emitter is moved to the
    // next spot.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.gravityModifier = 0.3f;
    // With no steady rate, the particles come from the single burst at time 0: 12 to 16 for the
    // small one, 22 to 30 for the big one.
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleBurst(0, engine::MinMaxCurve(big ? 22.f : 12.f, big ? 30.f : 16.f))});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.2f;
    ps->colorOverLifetime.enabled = true;
    // White to clear white leaves the start colour as it is and only fades it out.
    ps->colorOverLifetime.color = engine::Gradient::TwoColors(Color::White(), Color(1, 1, 1, 0));
    if (auto* r = ps->GetRenderer()) {
        r->SetSprite(big ? "Heart" : "Star");
        r->sortingOrder = kSparkleOrder;
    }
    return ps;
}

// Sets only the shape of the stroke. Points and material are missing here because
// DrawingSwipeHandler gives them to each line it creates.
void BuildLine(engine::GameObject& g) {
    auto* line = g.AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.6f;
    line->numCornerVertices = 3;
    line->numCapVertices = 4;
    line->sortingOrder = kLineOrder;
}

std::shared_ptr<engine::Material> RoadMaterial() {
    auto m = engine::Material::Create("PathRoad");
    m->mainTexture = RoadTexture();
    // The filling starts at 0, and a line's copy of the material inherits that, so a new road
    // begins unfilled.
    m->SetFloat("_FillingValue", 0.f);
    return m;
}

// Where a runner goes: the controller on a child of the root, with a soft shadow and a trail.
template <class Controller>
Controller* BuildRunnerBody(engine::GameObject& root, float speed) {
    auto* character = engine::GameObject::Create("Character", root.transform());
    // The controller type is the template parameter, so both runner kinds share this set-up and
    // differ in the body their builder adds under the returned controller.
    auto* controller = character->AddComponent<Controller>();
    controller->speed = speed;
    controller->rotationType = RotationType::LimitedRotation;
    auto* trail = character->AddComponent<engine::TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.05f;
    trail->startWidth = 0.45f;
    trail->endWidth = 0.05f;
    trail->numCornerVertices = 2;
    trail->numCapVertices = 2;
    trail->sortingOrder = kTrailOrder;
    // The trail sits on the moving object itself, and the controller gets a reference to it.
    controller->trail = trail;
    auto* shadow = engine::GameObject::Create("Shadow", character->transform());
    // A circle flattened to 0.3 of its height, just under the runner. It hangs on the character
    // and not on the body, so it stays down while a walker's body hops.
    shadow->transform()->SetLocalPosition({0, -0.42f, 0});
    shadow->transform()->SetLocalScale({1.f, 0.3f, 1});
    AddSprite(*shadow, "Circle", 0.9f, kRunnerOrder - 1)->color = Color(0.1f, 0.25f, 0.1f, 0.25f);
    return controller;
}

void LogEndReached() { engine::Log::Info("Path tracing: a runner reached the end of its line"); }

void BuildSpriteRunner(engine::GameObject& g) {
    auto* controller = BuildRunnerBody<SpriteTracingCharacterController>(g, 3.2f);
    auto* body = engine::GameObject::Create("Body", controller->transform());
    // Keeping the renderer on the controller lets the picture be changed after the template is
    // built; the car is what it starts with.
    controller->characterSpriteRenderer = AddSprite(*body, "PathRunner_Car", 1.2f, kRunnerOrder);
    controller->onReachingEnd.AddListener(LogEndReached);
}

std::shared_ptr<engine::AnimatorController> WalkController() {
    // The weak pointer lets walkers share one controller while any of them holds it, without
    // keeping it alive after the last is gone. The next call then builds a new one.
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "PathWalker";
    c->AddState("Walk", engine::MakeBounceClip("Walk", 0.32f, 0.16f));
    cached = c;
    return c;
}

std::shared_ptr<engine::AnimatorController> WaddleController() {
    // Shared and rebuilt in the same way as the walk controller.
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "PathWaddle";
    c->AddState("Waddle", engine::MakeWiggleClip("Waddle", 0.64f, 8));
    cached = c;
    return c;
}

void BuildWalker(engine::GameObject& g, const RunnerArt& art) {
    auto* controller = BuildRunnerBody<AnimatedTracingCharacterController>(g, 2.6f);
    controller->onReachingEnd.AddListener(LogEndReached);
    // The body hops, the picture inside it waddles.
    auto* body = engine::GameObject::Create("Body", controller->transform());
    // The two animators sit on nested objects, so each moves its own transform and the movements
    // add up. On a single object they could overwrite each other.
    body->AddComponent<engine::Animator>()->SetController(WalkController());
    auto* picture = engine::GameObject::Create("Picture", body->transform());
    AddSprite(*picture, art.name, 1.25f, kRunnerOrder);
    picture->AddComponent<engine::Animator>()->SetController(WaddleController());
}

void PlaySound(const char* name) {
    // Without a plugin manager the game simply runs without sound.
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(engine::SoundSynth::Get(name));
}

engine::Transform* WorldMarker(engine::GameObject& root, const char* name, Vec3 position) {
    auto* go = engine::GameObject::Create(name, root.transform());
    // Set as a world position after parenting, so the place of the root is not added to it.
    go->transform()->SetPosition(position);
    return go->transform();
}

// The scene both games share: camera, meadow, banner band, sparkles, the drawing surface on its canvas.
void BuildScene(engine::GameObject& root, PathTracingGameHandler& handler) {
    // A camera that is already there is kept; a second one is made only when the scene has none.
    if (!engine::Camera::main()) {
        auto* cam = engine::GameObject::Create("Main Camera", root.transform());
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->backgroundColor = Color(0.75f, 0.93f, 0.6f, 1);
    }
    RegisterMeadow();
    auto* meadow = engine::GameObject::Create("Meadow", root.transform())->AddComponent<engine::SpriteRenderer>();
    // Soft shapes only: a modest picture stretched over the screen keeps it cheap to paint.
    meadow->sprite = engine::SpriteCache::Get("PathTracing_Meadow", 512, 512.f / 12.5f);
    meadow->sortingOrder = -10;

    // The band kept free for the banner: a soft white strip across the top, 1.5 units high.
    auto* gap = engine::GameObject::Create("Top Banner Gap", root.transform());
    // The centre lies at 5.01, so the strip reaches from 4.26 up to 5.76. Its height of 1.5
    // matches the default gap in DrawingSwipeHandler::Start; change the two together, or the strip
    // and the drawing limit no longer meet.
    gap->transform()->SetPosition({0, 5.76f - 0.75f, 0});
    gap->transform()->SetLocalScale({30.f, 1.5f, 1});
    // Order -5 puts the strip over the meadow at -10 and under the roads.
    AddSprite(*gap, "Square_Rounded", 1.f, -5)->color = Color(1, 1, 1, 0.45f);

    handler.onSpawnParticle = Sparkles(root.transform(), "Spawn Sparkles", false);
    handler.onEndParticle = Sparkles(root.transform(), "End Sparkles", true);
    handler.onCharacterSpawnEvent.AddListener([] { PlaySound("boing"); });
    handler.onCharacterEndReachedEvent.AddListener([] { PlaySound("chime"); });

    auto* lines = engine::GameObject::Create("Lines", root.transform());
    auto* characters = engine::GameObject::Create("Characters", root.transform());
    // The base handler type is all that is passed in, so the casts find which game this is and
    // give its characters their parent. A new handler type with its own parent field needs a line
    // here too.
    if (auto* sprite = dynamic_cast<SpriteChangePathTracingHandler*>(&handler)) sprite->characterParent = characters->transform();
    if (auto* animated = dynamic_cast<AnimatedPathTracingHandler*>(&handler)) animated->characterParent = characters->transform();

    auto* canvasGo = engine::GameObject::Create("Drawing Canvas", root.transform());
    auto* canvas = canvasGo->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = 20;
    auto* scaler = canvasGo->AddComponent<engine::ui::CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    canvasGo->AddComponent<engine::ui::GraphicRaycaster>();
    auto* surfaceRect = engine::GameObject::Create("Drawing Surface", canvasGo->transform())->AddComponent<engine::ui::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the surface over the whole canvas.
    surfaceRect->SetAnchors({0, 0}, {1, 1});
    surfaceRect->SetSizeDelta({0, 0});
    // Fully transparent, yet it is the graphic that the raycaster can hit; without it the surface
    // would get no presses or drags.
    surfaceRect->gameObject()->AddComponent<engine::ui::Image>()->color = Color(1, 1, 1, 0);
    auto* swipe = surfaceRect->gameObject()->AddComponent<DrawingSwipeHandler>();
    // The name of the template, which is instantiated once for each accepted press.
    swipe->_lineRendererTemplate = kPathLine;
    swipe->_lineRendererParent = lines->transform();
    // A shared starting point: the swipe handler takes a separate instance for each line, so
    // colour, tiling and filling do not spread to the others.
    swipe->_referenceMaterial = RoadMaterial();
    swipe->randomLineColor = true;
    swipe->lineColors = {Color(1, 0.36f, 0.36f, 1), Color(1, 0.68f, 0.1f, 1), Color(0.98f, 0.86f, 0.1f, 1),
                         Color(0.3f, 0.8f, 0.35f, 1), Color(0.2f, 0.65f, 1, 1),   Color(0.62f, 0.42f, 1, 1),
                         Color(1, 0.45f, 0.75f, 1)};
    // The swipe handler shows or hides the strip at Start, depending on whether a banner is shown.
    swipe->topBannerGap = gap;
}

// Spreads the colours evenly from 0 to 1: three get 0, 0.5 and 1. The max avoids dividing by zero
// for a single colour, which lands on 0. The list must not be empty, as the last key is changed
// afterwards.
std::vector<engine::LineColorKey> Gradient(std::initializer_list<Color> colors) {
    std::vector<engine::LineColorKey> keys;
    float n = static_cast<float>(colors.size());
    int i = 0;
    for (Color c : colors) keys.push_back({static_cast<float>(i++) / std::max(1.f, n - 1), c});
    keys.back().color.a = 0; // the tail fades out
    return keys;
}

void BuildPathDrawing(engine::GameObject& g) {
    auto* handler = g.AddComponent<SpriteChangePathTracingHandler>();
    handler->character = kPathRunner;
    for (const auto& art : kVehiclesAndAnimals) {
        // 150 pixels at 125 per unit give 1.2 units, the size BuildSpriteRunner uses, so changing
        // the picture does not change the size of the runner.
        handler->characterSprites.push_back(engine::SpriteCache::Get(art.name, 150, 125));
    }
    handler->trailColorGradients = {
        Gradient({Color(1, 0.3f, 0.3f, 1), Color(1, 0.85f, 0.2f, 1), Color(0.3f, 0.8f, 1, 1)}),
        Gradient({Color(1, 0.5f, 0.8f, 1), Color(0.65f, 0.45f, 1, 1)}),
        Gradient({Color(0.3f, 0.85f, 1, 1), Color(0.35f, 0.9f, 0.45f, 1)}),
        Gradient({Color(1, 0.6f, 0.15f, 1), Color(1, 0.95f, 0.3f, 1)}),
    };
    // The handler has to exist by now, because the scene writes its sparkles, listeners and parent
    // into it.
    BuildScene(g, *handler);
    // A hand draws a first road, once, until the child draws their own.
    if (engine::Templates::Has(RyxBase::Samples::kHandTutorialHand))
        if (auto* hand = engine::Instantiate(RyxBase::Samples::kHandTutorialHand, g.transform()))
            if (auto* hint = hand->GetComponent<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>()) {
                // One drag from lower left to right of the middle. If the hand's template or its
                // component is missing, the game is still complete and just has no hint.
                RyxBase::Core::Hand_Tutorial::Scripts::HandAnimation step;
                step.handTutorialType = RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialType::Drag;
                step.fromPositionTransform = WorldMarker(g, "Hint Start", {-4.5f, -1.5f, 0});
                step.toPositionTransform = WorldMarker(g, "Hint End", {4.f, 0.5f, 0});
                step.duration = 1.6f;
                hint->handAnimations = {step};
                handler->handTutorial = hint;
            }
}

void BuildTracingCharacters(engine::GameObject& g) {
    auto* handler = g.AddComponent<AnimatedPathTracingHandler>();
    // These are template names, not sprites: each has to be registered by RegisterPathTracingGames
    // before the handler can spawn it.
    for (const auto& art : kWalkers) handler->tracingObjects.push_back(art.name);
    BuildScene(g, *handler);
}

} // namespace

void RegisterPathTracingGames() {
    for (const auto& art : kVehiclesAndAnimals) RegisterRunnerArt(art);
    for (const auto& art : kWalkers) {
        RegisterRunnerArt(art);
        // The lambda copies art because the builder runs long after this loop, on every
        // instantiation of the walker.
        engine::Templates::Register(art.name, [art](engine::GameObject& g) { BuildWalker(g, art); });
    }
    // The order of these calls does not matter, since a builder looks up other templates by name
    // only when it runs.
    engine::Templates::Register(kPathLine, BuildLine);
    engine::Templates::Register(kPathRunner, BuildSpriteRunner);
    engine::Templates::Register(kPathDrawingGame, BuildPathDrawing);
    engine::Templates::Register(kTracingCharactersGame, BuildTracingCharacters);
}

} // namespace RyxBase::GameTemplates::PathTracingGame
