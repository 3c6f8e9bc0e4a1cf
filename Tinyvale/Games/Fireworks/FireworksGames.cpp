/*
 * Builds the scene for the fountain, ninja and drawing games in code and registers a builder
 * function under each template name. Each game builder prepares the camera and night sky, then
 * adds the game's handler and fills that handler's public template fields, such as sounds, colours
 * and references. The fountain effect and the drawing firework are handed over as names rather
 * than objects, so a name given to a handler must match the one registered at the end. Particle
 * systems are created white here, except for the pen's pale yellow; tinting is left to the
 * handlers at run time.
 */
#include "Tinyvale/Games/Fireworks/FireworksGames.h"

#include <cmath>

#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Fireworks/Common/FireworksArt.h"
#include "Tinyvale/Games/Fireworks/FireworkDrawing/FireworksManager.h"
#include "Tinyvale/Games/Fireworks/FireworkNinja/NinjaGameHandler.h"
#include "Tinyvale/Games/Fireworks/FountainGame/FountainHandler.h"
#include "Tinyvale/Games/Fireworks/Toys/FireworkToys.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/WaypointPath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tinyvale::Fireworks {

namespace {

using Common::AddPresetSystem;
using Common::FireworkColors;
constexpr engine::Color kBlack{0, 0, 0, 1};

// Used twice: to register the builder, and as the string FountainHandler instantiates once per
// launcher.
constexpr const char* kFountainEffect = "Fireworks_FountainEffect";

// ----- Fountain -----

void BuildFountainEffect(engine::GameObject& root) {
    // The jet has to sit on the root itself, because FountainHandler looks for both the particle
    // system and the colour handler on the instantiated object, not on its children.
    AddPresetSystem(&root, "Fountain", engine::Color::White());
    // Glitter riding in the jet.
    auto* glitter = engine::GameObject::Create("Glitter", root.transform());
    auto* g = AddPresetSystem(glitter, "Fountain", engine::Color::White());
    g->emission.rateOverTime = 25.f;
    g->main.startSize = engine::MinMaxCurve(0.25f, 0.4f);
    g->GetRenderer()->SetSprite("Star");
    // Joins the glitter to the root's colour handler, so that one SetColor on the root can tint
    // jet and glitter together. The handler is used without a null check, so this relies on
    // AddPresetSystem having put one on the root.
    root.GetComponent<ParticleColorHandler>()->_particleSystems.emplace_back(g);
}

void BuildFountainGame(engine::GameObject& root) {
    Games::Common::EnsureGameCamera(root, kBlack);
    Common::AddNightSky(root.transform());
    auto* canvas = Games::Common::MakeGameCanvas(root, "Launchers Canvas");
    std::vector<engine::Ref<engine::ui::RectTransform>> launchers;
    const auto& colors = FireworkColors();
    const int count = 5;
    for (int i = 0; i < count; ++i) {
        // Centres the row on the canvas: with five launchers, i = 0 gives (0 - 2) * 230 = -460, i
        // = 2 gives 0 and i = 4 gives 460. Pads are 190 wide, which leaves gaps of 40.
        float x = (i - (count - 1) / 2.f) * 230.f;
        auto* node = Games::Common::UiNode("Launcher " + std::to_string(i + 1), canvas->transform(), {0.5f, 0}, {x, 95}, {190, 190});
        auto* pad = node->gameObject()->AddComponent<engine::ui::Image>();
        pad->color = {1, 1, 1, 0}; // the touch area; the graphic punches
        // Created before the touch handler is added and as the node's first child, because
        // FountainTouchHandler::Awake takes child 0 as the part to punch and goes without a punch
        // if there is none.
        auto* graphic = Games::Common::UiNode("Graphic", node, {0.5f, 0.5f}, {0, 0}, {170, 170});
        auto* img = graphic->gameObject()->AddComponent<engine::ui::Image>();
        img->SetSprite("Fireworks_Launcher");
        // Takes every second colour so that neighbours differ more, wrapping at the end: a palette
        // of seven would give 0, 2, 4, 6 and 1. The palette must not be empty, as the remainder
        // would then divide by zero.
        img->color = colors[static_cast<size_t>(i * 2) % colors.size()];
        // Leaves pointer hits to the pad, whose size stays put while the graphic is being scaled.
        img->raycastTarget = false;
        node->gameObject()->AddComponent<FountainGame::FountainTouchHandler>();
        launchers.emplace_back(node);
    }
    auto* game = root.AddComponent<FountainGame::FountainHandler>();
    game->_canvas = engine::Ref<engine::ui::Canvas>(canvas);
    game->_fountainParticleEffect = kFountainEffect;
    game->_fountainEffect = engine::SoundSynth::Get("fountain_hiss");
    game->_fountainLaunchers = launchers;
    // Repeats the index formula of the launcher images, so each fountain matches its launcher. The
    // list must be as long as the launcher list, or BuildFountains gives up before making a single
    // fountain.
    for (int i = 0; i < count; ++i) game->_fountainColors.push_back(colors[static_cast<size_t>(i * 2) % colors.size()]);
}

// ----- Ninja -----

void BuildRocket(engine::GameObject& root, int index) {
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    // Automatic mass goes off before the mass is set, so that the fixed 1 holds whatever the
    // collider's size.
    body->SetUseAutoMass(false);
    body->SetMass(1);
    body->SetGravityScale(0.7f); // arcs that peak in the upper half of the view
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.75f);
    auto* trail = AddPresetSystem(&root, "SparkleTrail", engine::Color::White());
    trail->emission.rateOverDistance = 14.f;
    auto* core = engine::GameObject::Create("Core", root.transform());
    // The glowing head: it emits by time instead of distance, so it shines even when the rocket
    // hardly moves, and local space with zero speed keeps it on the rocket. At 45 particles a
    // second living 0.08 to 0.14 seconds, about four to six are alive at once.
    auto* glow = AddPresetSystem(core, "SparkleTrail", engine::Color::White());
    glow->emission.rateOverTime = 45.f;
    glow->emission.rateOverDistance = 0.f;
    glow->main.startLifetime = engine::MinMaxCurve(0.08f, 0.14f);
    glow->main.startSpeed = 0.f;
    glow->main.startSize = engine::MinMaxCurve(0.8f, 1.1f);
    glow->main.simulationSpace = engine::ParticleSystemSimulationSpace::Local;
    // Without this entry the root's colour handler would know nothing of the glow, and tinting the
    // rocket would leave its head white.
    root.GetComponent<ParticleColorHandler>()->_particleSystems.emplace_back(glow);
    auto* burst = engine::GameObject::Create("Burst", root.transform());
    auto* handler = root.AddComponent<FireworkNinja::NinjaFireworkHandler>();
    handler->_fireworkEffect = engine::Ref<engine::ParticleSystem>(AddPresetSystem(burst, "FireworkBurst", engine::Color::White()));
    root.name = "Rocket " + std::to_string(index + 1);
}

void BuildNinjaGame(engine::GameObject& root) {
    Games::Common::EnsureGameCamera(root, kBlack);
    Common::AddNightSky(root.transform());
    auto* game = root.AddComponent<FireworkNinja::NinjaGameHandler>();
    game->_fireworkAudioClip = engine::SoundSynth::Get("firework_crackle");
    game->_fireworkColors = FireworkColors();
    auto* rockets = engine::GameObject::Create("Rockets", root.transform());
    for (int i = 0; i < 5; ++i) BuildRocket(*engine::GameObject::Create("Rocket", rockets->transform()), i);
    auto* sparkle = engine::GameObject::Create("Finger Sparkle", root.transform());
    auto* ps = AddPresetSystem(sparkle, "SparkleTrail", engine::Color::White());
    // Overrides just the rate per distance, 16 sparkles for each unit moved. Any rate over time in
    // the preset stays in force.
    ps->emission.rateOverDistance = 16.f;
    sparkle->AddComponent<FireworkNinja::NinjaSwipeHandler>();
}

// ----- Drawing -----

void BuildDrawingFirework(engine::GameObject& root) {
    auto* ps = AddPresetSystem(&root, "FireworkBurst", engine::Color::White());
    // A speed range instead of a single value spreads the sparks in depth, so the burst fills out
    // rather than forming a thin ring.
    ps->main.startSpeed = engine::MinMaxCurve(2.5f, 4.5f);
    root.AddComponent<FireworkDrawing::FireworkHandler>();
}

void BuildDrawingGame(engine::GameObject& root) {
    Games::Common::EnsureGameCamera(root, kBlack);
    Common::AddNightSky(root.transform());
    auto* manager = root.AddComponent<FireworkDrawing::FireworksManager>();
    manager->_fireworkTemplate = kDrawingFirework;
    manager->_fireworkEffect = engine::SoundSynth::Get("firework_crackle");
    manager->_fireworkColors = FireworkColors();

    // The hint: a point looping a star shape, which the pen follows until the first touch.
    auto* hint = engine::GameObject::Create("Drawing Hint", root.transform());
    auto* path = hint->AddComponent<engine::WaypointPath>();
    // Eleven points make ten edges, since i = 10 lands on the start again and closes the star.
    // Angles advance by 36 degrees from the top, and even points use the outer radius: i = 0 gives
    // (0, 3.3), i = 1 gives about (-0.94, 0.99), and i = 10 gives (0, 3.3) once more.
    for (int i = 0; i <= 10; ++i) {
        float a = 3.14159265f / 2 + i * 3.14159265f * 2 / 10;
        float r = i % 2 ? 1.6f : 3.6f;
        path->waypoints.push_back({r * std::cos(a), r * std::sin(a) - 0.3f, 0});
    }
    path->duration = 6;
    // Straight segments keep the star's tips sharp; a smoothed path would round them off.
    path->pathType = engine::PathType::Linear;

    auto* pen = engine::GameObject::Create("Pen", root.transform());
    auto* sparkle = AddPresetSystem(pen, "SparkleTrail", engine::Color{1, 0.95f, 0.7f, 1});
    sparkle->main.playOnAwake = true;
    auto* swipe = pen->AddComponent<FireworkDrawing::DrawingFireSwipeHandler>();
    swipe->_tutorialGO = engine::Ref<engine::GameObject>(hint);
    // The clip animates nothing and serves as a timer: it loops every 0.2 seconds with its event
    // at 0.1, so TutorialMove is raised about five times a second on the object that carries the
    // swipe handler.
    auto clip = engine::MakeEmptyClip("Hint", 0.2f, true);
    clip->AddEvent(0.1f, "TutorialMove");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Hint", clip);
    pen->AddComponent<engine::Animator>()->SetController(controller);
}

} // namespace

// Has to run before any of these names is instantiated.
void RegisterFireworksGames() {
    Common::RegisterFireworksArt();
    engine::Templates::Register(kFountainEffect, BuildFountainEffect);
    engine::Templates::Register(kDrawingFirework, BuildDrawingFirework);
    engine::Templates::Register(kFountainGame, BuildFountainGame);
    engine::Templates::Register(kNinjaGame, BuildNinjaGame);
    engine::Templates::Register(kDrawingGame, BuildDrawingGame);
    Toys::RegisterFireworkToys();
}

} // namespace Tinyvale::Fireworks
