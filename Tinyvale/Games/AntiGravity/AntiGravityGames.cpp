/*
 * Registers the art and the object templates of four toys: bouncing birds, floating animals,
 * poppable shapes and a particle swarm. RegisterAntiGravityGames stores drawing recipes and
 * builder functions under names, and a builder fills in an object when its template is made. The
 * scene builders set up the camera, and all but the swarm also add a backdrop and screen walls,
 * before they attach the component that runs the game. Those components receive template names and
 * not objects, so a name must be spelled the same where it is registered and where it is handed
 * over.
 */
#include "Tinyvale/Games/AntiGravity/AntiGravityGames.h"

#include <memory>
#include <string>

#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/AntiGravity/AntiGravityToys.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenAnimation.h"

namespace AntiGravity {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler;

constexpr const char* kBird = "BouncingBirds_Bird";
constexpr const char* kBirdHit = "BouncingBirds_Hit";
constexpr const char* kPop = "AntiGravityShapes_Pop";
// Each name has three uses: the kind tested while drawing, the art name such as
// AntiGravityShape_Star, and the template name such as AntiGravityShapes_Star. The two prefixes
// differ by one letter. BuildShapes also pairs the entries with its notes by position.
const char* const kShapes[] = {"Circle", "Star", "Heart", "Square", "Triangle"};
// Used by position: entry 3 becomes the template AntiGravity_Animal_3, so registration and the
// generator's list both walk this array.
const char* const kAnimals[] = {"\xF0\x9F\x90\xB6", "\xF0\x9F\x90\xB1", "\xF0\x9F\x90\xB8", "\xF0\x9F\x90\xB7", "\xF0\x9F\x90\xB5",
                                "\xF0\x9F\x90\xBC", "\xF0\x9F\xA6\x81", "\xF0\x9F\x90\xB0", "\xF0\x9F\x90\xAF", "\xF0\x9F\x90\xA8"};

// Registers a gradient backdrop with 18 marks, either emoji or translucent dots. The size must
// agree with the drawing: 20.48 by 11.52 units at 50 pixels per unit is the 1024 by 576 used for W
// and H.
void RegisterSky(const char* name, unsigned top, unsigned bottom, bool stars) {
    engine::SpriteRecipe bg;
    bg.width = 20.48f;
    bg.height = 11.52f;
    bg.pixelsPerUnit = 50;
    // Captured by value because the recipe keeps the function after this call has returned.
    bg.draw = [top, bottom, stars](ArtPainter& p) {
        const float W = 1024, H = 576;
        p.Fill(ArtPath::RoundedRect(0, 0, W, H, 0), Paint::Linear(0, 0, 0, H, {{0.f, PaintColor::Hex(top)}, {1.f, PaintColor::Hex(bottom)}}));
        for (int i = 0; i < 18; ++i) {
            // The scatter is computed, not random, so the picture is the same on each drawing. For
            // i = 5, x is 30 + 285 = 315 and y is 40 + 485 % 480 = 45; y stays between 40 and 519,
            // inside the picture.
            float x = 30 + 57 * static_cast<float>(i), y = 40 + static_cast<float>((i * 97) % 480);
            if (stars) p.DrawEmoji("\xE2\x9C\xA8", x, y, 20);
            else p.Fill(ArtPath::Circle(x, y, 8 + static_cast<float>(i % 3) * 6), Paint::Solid(PaintColor::Hex(0xFFFFFF50)));
        }
    };
    engine::SpriteArt::Register(name, bg);
}

void RegisterArt() {
    RegisterSky("BouncingBirds_Sky", 0x8FD3FFFF, 0xFFF1D6FF, false);
    RegisterSky("AntiGravity_Sky", 0xC9B8FFFF, 0xFFE0F0FF, true);
    RegisterSky("AntiGravityShapes_Sky", 0x9FE7D8FF, 0xFFF6C8FF, false);
    // White shapes, tinted by their renderer's colour.
    for (const char* s : kShapes) {
        engine::SpriteRecipe r;
        r.width = r.height = 1.4f;
        // The drawing function keeps its own copy of the name to choose the outline by.
        std::string kind = s;
        r.draw = [kind](ArtPainter& p) {
            engine::ShapeStyle st;
            st.shadow = {0, 5, 7, PaintColor::Hex(0x00000035)};
            st.outline = PaintColor::Hex(0xFFFFFFFF);
            st.outlineWidth = 6;
            // The shading is grey only, so that tinting changes the hue and keeps the light and
            // dark parts.
            st.fill = Paint::Radial(55, 50, 90, {{0.f, PaintColor::Hex(0xFFFFFFFF)}, {1.f, PaintColor::Hex(0xD8D8D8FF)}});
            ArtPath path;
            if (kind == "Circle") path = ArtPath::Circle(70, 70, 60);
            else if (kind == "Square") path = ArtPath::RoundedRect(14, 14, 112, 112, 22);
            else if (kind == "Triangle") path.MoveTo(70, 10).LineTo(130, 122).LineTo(10, 122).Close();
            else if (kind == "Heart") path.MoveTo(70, 128).CurveTo(-20, 60, 20, -10, 70, 38).CurveTo(120, -10, 160, 60, 70, 128).Close();
            else {
                // The star is what remains when no other name matches, so an unknown kind is drawn
                // as a star too. Ten corners, 0.6283 radians or 36 degrees apart, alternate
                // between radius 64 and 28. The first lies at -90 degrees, which is (70, 8), the
                // top tip, as y grows downwards.
                for (int k = 0; k < 10; ++k) {
                    float a = -1.5708f + static_cast<float>(k) * 0.6283f, rr = k % 2 ? 28.f : 64.f;
                    float x = 70 + rr * std::cos(a), y = 72 + rr * std::sin(a);
                    if (k == 0) path.MoveTo(x, y);
                    else path.LineTo(x, y);
                }
                path.Close();
            }
            p.Draw(path, st);
            // Drawn last so that the highlight lies on top of the fill.
            p.Fill(ArtPath::Ellipse(50, 45, 14, 9), Paint::Solid(PaintColor::Hex(0xFFFFFFAA)));
        };
        engine::SpriteArt::Register(std::string("AntiGravityShape_") + s, r);
    }
}

// ---- birds

std::shared_ptr<engine::AnimatorController> BirdController() {
    // Built on the first call and then shared by all birds, so a change to the controller would
    // affect each of them.
    static std::shared_ptr<engine::AnimatorController> c = [] {
        auto ctl = std::make_shared<engine::AnimatorController>();
        ctl->AddState("Idle", engine::MakeEmptyClip("Idle", 1.f, true));
        // The state names are BirdHandler's own constants, so the two cannot drift apart. The
        // clips address the child called Picture, a name BuildBird must keep; the collider sits on
        // the parent and is not what they animate.
        ctl->AddState(BirdHandler::HAPPY, engine::MakePulseClip(BirdHandler::HAPPY, 0.35f, 1.25f, 1, false, "Picture"));
        ctl->AddState(BirdHandler::HIT, engine::MakeWiggleClip(BirdHandler::HIT, 0.35f, 25, false, "Picture"));
        return ctl;
    }();
    return c;
}

// One template serves all the kinds of bird; the sprites and colours that tell them apart are
// listed in BuildBirds.
void BuildBird(engine::GameObject& g) {
    auto* rb = g.AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(1.2f);
    // Collisions would otherwise spin the body and tip the picture over with it.
    rb->SetFreezeRotation(true);
    // Smooths the drawn motion between physics steps.
    rb->interpolation = engine::RigidbodyInterpolation2D::Interpolate;
    auto* c = g.AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.6f);
    auto bounce = std::make_shared<engine::PhysicsMaterial2D>();
    bounce->bounciness = 0.6f;
    c->SetSharedMaterial(bounce);
    auto* trail = g.AddComponent<engine::TrailRenderer>();
    trail->time = 0.35f;
    trail->startWidth = 0.3f;
    trail->endWidth = 0.05f;
    trail->material = engine::Material::Create("bird trail");
    // Below the picture's order of 6, so the trail is drawn behind the bird.
    trail->sortingOrder = 4;
    auto* picture = engine::AddArtSprite(g.transform(), "Picture", "", 1.5f, {0, 0, 0}, 1.f, "Default", 6);
    auto* h = g.AddComponent<BirdHandler>();
    h->_birdSpriteRenderer = picture;
    h->_trailRenderer = trail;
    auto* anim = g.AddComponent<engine::Animator>();
    anim->SetController(BirdController());
    h->_animator = anim;
}

void BuildBirdHit(engine::GameObject& g) {
    auto* fx = engine::GameObject::Create("Stars", g.transform());
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    // The preset is applied first so that the settings after it have the last word.
    engine::ParticlePresets::Configure(*ps, "FireworkBurst", engine::Color(1, 0.85f, 0.3f, 1));
    ps->main.loop = false;
    // The burst does not start by itself; whoever creates it has to play it.
    ps->main.playOnAwake = false;
    ps->main.duration = 0.3f;
    fx->transform()->SetLocalScale({0.4f, 0.4f, 1});
}

void BuildBirds(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.56f, 0.83f, 1, 1});
    Tinyvale::Games::Common::ScreenBackdrop(root, "BouncingBirds_Sky");
    // The tag lets collision code tell the screen edges from other objects.
    root.AddComponent<ScreenColliderHandler>()->tagOnColliders = ScreenColliderHandler::WALL_TAG;
    auto* gen = root.AddComponent<BirdsGenerator>();
    gen->_birdTemplate = kBird;
    gen->_hitEffectTemplate = kBirdHit;
    gen->_flyingSound = engine::SoundSynth::Get("flap");
    gen->_hitSound = engine::SoundSynth::Get("boing");
    const std::pair<const char*, unsigned> birds[] = {
        {"\xF0\x9F\x90\xA6", 0x5DA9F0FF}, {"\xF0\x9F\x90\xA4", 0xF7C948FF}, {"\xF0\x9F\xA6\x9C", 0x7CCB5AFF}, {"\xF0\x9F\xA6\x89", 0xC98A4BFF},
        {"\xF0\x9F\x90\xA7", 0x8FA3C2FF}, {"\xF0\x9F\xA6\xA9", 0xF08BC0FF}, {"\xF0\x9F\x90\xA5", 0xFF9A4DFF}, {"\xF0\x9F\xA6\x86", 0x6FE0D0FF}};
    // Sprite and colour go into one entry so they stay together. Colours are written as red,
    // green, blue and alpha bytes: 0x5DA9F0FF is red 5D, green A9, blue F0 and fully opaque.
    for (auto& [emoji, colour] : birds)
        gen->_birdDataList.push_back({engine::SpriteCache::Get(std::string("emoji:") + emoji, 150, 100), engine::Color::FromRGBA8(colour)});
}

// ---- anti-gravity animals

void BuildAnimal(engine::GameObject& g, const char* emoji) {
    // The picture is scaled to a height of 1.6 whatever the emoji's own proportions, so one
    // collider radius suits all the animals. At 0.7 the circle is 1.4 across, slightly inside the
    // picture.
    engine::ScaleToHeight(engine::AddArtSprite(g.transform(), "Picture", std::string("emoji:") + emoji, 1.6f, {0, 0, 0}, 1.f, "Default", 6), 1.6f);
    auto* c = g.AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.7f);
    auto bounce = std::make_shared<engine::PhysicsMaterial2D>();
    bounce->bounciness = 0.4f;
    c->SetSharedMaterial(bounce);
}

void BuildAnimals(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.79f, 0.72f, 1, 1});
    Tinyvale::Games::Common::ScreenBackdrop(root, "AntiGravity_Sky");
    root.AddComponent<ScreenColliderHandler>()->tagOnColliders = ScreenColliderHandler::WALL_TAG;
    // The touch area: the whole screen, behind the animals.
    auto* area = engine::GameObject::Create("Touch Area", root.transform());
    area->transform()->SetLocalPosition({0, 0, 5});
    auto* box = area->AddComponent<engine::BoxCollider2D>();
    // Far larger than the 20.48 by 11.52 backdrop, so wide screens are covered as well.
    box->SetSize({60, 30});
    // A solid box would push the animals out, as they move within its area; a trigger still
    // detects touches without blocking anything.
    box->SetIsTrigger(true);
    // The generator sits on the touch area and not on the root, next to the collider that covers
    // the screen.
    auto* gen = area->AddComponent<AntiGravityAnimalGenerator>();
    for (size_t i = 0; i < std::size(kAnimals); ++i) gen->_shapesGOList.push_back("AntiGravity_Animal_" + std::to_string(i));
    // The hint hand is registered elsewhere, so the game must also work without it; _handTap is
    // then left unset.
    if (engine::Templates::Has(RyxBase::Samples::kHintHand))
        if (auto* hand = engine::Instantiate(RyxBase::Samples::kHintHand, root.transform())) {
            hand->transform()->SetPosition({0, -1, 0});
            gen->_handTap = hand;
        }
}

// ---- anti-gravity shapes

void BuildShape(engine::GameObject& g, const char* kind) {
    // The art prefix is the singular AntiGravityShape_, unlike the template's own name. All kinds
    // share one circle of radius 0.62, so the corners of the square reach outside the collider.
    engine::AddArtSprite(g.transform(), "Picture", std::string("AntiGravityShape_") + kind, 1.4f, {0, 0, 0}, 1.f, "Default", 6);
    g.AddComponent<engine::CircleCollider2D>()->SetRadius(0.62f);
}

void BuildPop(engine::GameObject& g) {
    auto* ps = g.AddComponent<engine::ParticleSystem>();
    engine::ParticlePresets::Configure(*ps, "FireworkBurst");
    // Looping has to be off, or the system would never stop and the stop action below would never
    // remove the object.
    ps->main.loop = false;
    ps->main.duration = 0.3f;
    ps->main.stopAction = engine::ParticleSystemStopAction::Destroy;
    g.AddComponent<ParticleColorHandler>()->_particleSystems.emplace_back(ps);
}

void BuildShapes(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.62f, 0.9f, 0.85f, 1});
    Tinyvale::Games::Common::ScreenBackdrop(root, "AntiGravityShapes_Sky");
    root.AddComponent<ScreenColliderHandler>()->tagOnColliders = ScreenColliderHandler::WALL_TAG;
    auto* c = root.AddComponent<AntiGravityShapeGameController>();
    // Colours and shapes are separate lists, seven against five, so no shape is tied to a colour
    // here.
    for (unsigned hex : {0xF0605AFFu, 0xF7C948FFu, 0x7CCB5AFFu, 0x5DA9F0FFu, 0xB58CF0FFu, 0xF08BC0FFu, 0xFF9A4DFFu})
        c->_shapeColors.push_back(engine::Color::FromRGBA8(hex));
    const char* notes[] = {"xylophone_C5", "xylophone_E5", "xylophone_G5", "xylophone_A5", "xylophone_C6"};
    // Shape and note are matched by index, Heart with xylophone_G5 for example, so a new shape
    // needs a new note or this loop reads past the end of notes.
    for (size_t i = 0; i < std::size(kShapes); ++i)
        c->_shapeDataArray.push_back({std::string("AntiGravityShapes_") + kShapes[i], engine::SoundSynth::Get(notes[i])});
    c->_popEffect = kPop;
    c->_popClip = engine::SoundSynth::Get("pop_bubble");
}

// ---- swarm

void BuildSwarm(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0, 0, 0, 1});
    auto* game = root.AddComponent<SwarmGameHandler>();
    auto* follow = engine::GameObject::Create("Swarm", root.transform());
    auto* touch = follow->AddComponent<SwarmTouchHandler>();
    touch->_tapSound = engine::SoundSynth::Get("sparkle");
    auto* path = follow->AddComponent<engine::TweenAnimation>();
    path->recipe = engine::TweenRecipe::Path;
    // The path ends where it begins, at (-6, 0, 0), so a repeat does not jump, and linear easing
    // avoids slowing down at the seam.
    path->waypoints = {{-6, 0, 0}, {-3, 3, 0}, {3, -2, 0}, {6, 1, 0}, {2, 3, 0}, {-4, -3, 0}, {-6, 0, 0}};
    path->duration = 9;
    path->loops = -1;
    path->ease = engine::Ease::Linear;
    // Starts the swarm on the first waypoint, so it does not leap there when the tween begins.
    follow->transform()->SetPosition({-6, 0, 0});
    // The order of the two passes matters: the first stores the sparkles in the game handler, and
    // the second hangs the glow under them through that pointer. The handler then needs only one
    // reference, as a call that includes children reaches both.
    for (int i = 0; i < 2; ++i) {
        auto* fx = engine::GameObject::Create(i == 0 ? "Sparkles" : "Glow", follow->transform());
        auto* ps = fx->AddComponent<engine::ParticleSystem>();
        engine::ParticlePresets::Configure(*ps, "SparkleTrail", i == 0 ? engine::Color(1, 0.9f, 0.4f, 1) : engine::Color(0.5f, 0.85f, 1, 1));
        ps->main.playOnAwake = false;
        ps->main.startSize = engine::MinMaxCurve(0.25f, 0.6f);
        ps->emission.rateOverTime = engine::MinMaxCurve(60.f);
        ps->shape.radius = 0.8f;
        // playOnAwake can be cleared only once the component exists, so this stop leaves the
        // system idle and empty whatever it did on being added.
        ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        if (i == 0) game->_swarmParticleSystem = ps;
        else fx->transform()->SetParent(game->_swarmParticleSystem->transform(), false);
    }
}

} // namespace

void RegisterAntiGravityGames() {
    static bool artDone = false;
    // The art is registered on the first call only, while the templates below are registered again
    // on each call.
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    engine::Templates::Register(kBird, BuildBird);
    engine::Templates::Register(kBirdHit, BuildBirdHit);
    for (size_t i = 0; i < std::size(kAnimals); ++i) {
        // The stored function keeps this pointer, which stays valid because it refers to a string
        // literal. The shape names below rely on the same.
        const char* e = kAnimals[i];
        engine::Templates::Register("AntiGravity_Animal_" + std::to_string(i), [e](engine::GameObject& g) { BuildAnimal(g, e); });
    }
    for (const char* s : kShapes) engine::Templates::Register(std::string("AntiGravityShapes_") + s, [s](engine::GameObject& g) { BuildShape(g, s); });
    engine::Templates::Register(kPop, BuildPop);
    engine::Templates::Register(kBouncingBirds, BuildBirds);
    engine::Templates::Register(kAntiGravity, BuildAnimals);
    engine::Templates::Register(kAntiGravityShapes, BuildShapes);
    engine::Templates::Register(kSwarm, BuildSwarm);
}

} // namespace AntiGravity
