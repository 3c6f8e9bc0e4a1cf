/*
 * Builds two games from one cast of drawn animals. The art is registered as named sprite recipes,
 * the animal templates refer to those names, and the two root builders hand the template names to
 * their game handlers, so the names have to agree along the whole chain. In the mole game, an
 * animal sits on a moving path object inside a hole and is masked so that it shows only above the
 * hole's middle. When a path completes, its listener asks MoleHandler for the next animal, which
 * keeps the cycle going.
 */
#include "Tinyvale/Games/WhackAMole/WhackAMoleGame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/RandomDirectionGame/Scripts/RandomDirectionGameHandler.h"
#include "Tinyvale/Games/WhackAMole/Scripts/MoleHandler.h"
#include "Tinyvale/Games/WhackAMole/Scripts/WhackAMoleGameHandler.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"

namespace WhackAMole {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using Scripts::AnimationData;
using Scripts::ExpressionData;
using Scripts::MoleData;
using Scripts::MoleHandler;
using Scripts::WhackAMoleGameHandler;

// World size of both the head and the face sprites; sharing it keeps the features in place on the
// head. The drawing code uses 100 units to one world unit, so these pictures are 180 units across
// with their middle at x = 90.
constexpr float kHead = 1.8f;
// These names serve as sprite suffixes, child object names and animator states. A new face also
// needs a branch in DrawFace and FaceClip, where an unknown name falls through to the Dizzy case,
// and a state in AnimalController.
const char* const kFaces[] = {"Idle", "Laugh", "Wow", "Silly", "Dizzy"};

// One row of the cast table. Colours are written as red, green, blue and alpha bytes.
struct Animal {
    const char* name;
    uint32_t fur, furDark, inner;
    int ears; // 0 round, 1 long, 2 tiny, 3 frog bumps
    bool bigNose;
    const char* sound;
    // Idle is left out because it is the resting face, not one a tap may draw.
    std::vector<const char*> faces; // the expressions it has
};

const std::vector<Animal>& Animals() {
    static const std::vector<Animal> animals = {
        {"Mole", 0x9E7B6AFF, 0x6D4C41FF, 0xF8BBD0FF, 2, true, "squeak", {"Laugh", "Wow", "Silly", "Dizzy"}},
        {"Bunny", 0xFAFAFAFF, 0xCFD8DCFF, 0xF8BBD0FF, 1, false, "boing", {"Laugh", "Wow", "Silly"}},
        {"Bear", 0xC68A5AFF, 0x8D5A35FF, 0xF3D3B5FF, 0, false, "giggle", {"Laugh", "Wow", "Dizzy"}},
        {"Frog", 0x8BD46AFF, 0x4CAF50FF, 0xDCEDC8FF, 3, false, "animal_frog", {"Laugh", "Silly", "Dizzy"}},
    };
    return animals;
}

// Paints back to front: ears first so the head covers their roots, then the muzzle, cheeks and
// nose on top. Eyes and mouth are left to the face sprites.
void DrawHead(ArtPainter& p, const Animal& a) {
    engine::ShapeStyle fur;
    fur.shadow = {0, 5, 8, PaintColor::Hex(0x00000040)};
    fur.outline = PaintColor::Hex(a.furDark);
    fur.outlineWidth = 4;
    fur.fill = Paint::Radial(80, 80, 100, {{0.f, PaintColor::Hex(a.fur)}, {1.f, PaintColor::Hex(a.furDark)}});
    engine::ShapeStyle inner = fur;
    inner.shadow = {};
    inner.fill = Paint::Solid(PaintColor::Hex(a.inner));
    for (int side = -1; side <= 1; side += 2) {
        // Mirrors the ear about x = 90: side -1 gives 38 and side 1 gives 142. The long ears and
        // frog bumps use their own, narrower offsets.
        float ex = 90 + side * 52.f;
        switch (a.ears) {
        case 0:
            p.Draw(ArtPath::Circle(ex, 40, 26), fur);
            p.Fill(ArtPath::Circle(ex, 40, 13), Paint::Solid(PaintColor::Hex(a.inner)));
            break;
        case 1:
            p.Draw(ArtPath::Ellipse(90 + side * 30.f, 30, 18, 44), fur);
            p.Fill(ArtPath::Ellipse(90 + side * 30.f, 32, 8, 32), Paint::Solid(PaintColor::Hex(a.inner)));
            break;
        case 2: p.Draw(ArtPath::Circle(ex + side * 4.f, 62, 13), fur); break;
        default: p.Draw(ArtPath::Circle(90 + side * 38.f, 52, 24), fur); break;
        }
    }
    // Spans 16 to 164 across and 42 to 174 down, which leaves room for the outline within the
    // 180-unit picture.
    p.Draw(ArtPath::Ellipse(90, 108, 74, 66), fur);
    p.Fill(ArtPath::Ellipse(90, 132, 40, 28), Paint::Solid(PaintColor::Hex(a.inner)));
    p.Fill(ArtPath::Circle(46, 128, 10), Paint::Solid(PaintColor::Hex(0xFF8A8066)));
    p.Fill(ArtPath::Circle(134, 128, 10), Paint::Solid(PaintColor::Hex(0xFF8A8066)));
    p.Fill(ArtPath::Ellipse(90, 116, a.bigNose ? 14.f : 9.f, a.bigNose ? 10.f : 7.f), Paint::Solid(PaintColor::Hex(0xE91E63FF)));
    p.DrawGloss(64, 70, 16, 9, -0.5f, 0.35f);
}

// The eyes and mouth of one expression, drawn over any head.
void DrawFace(ArtPainter& p, const std::string& face) {
    PaintColor ink = PaintColor::Hex(0x2B1B17FF);
    // A dark pupil with a small highlight up and to the right; both eyes use the same offset, so
    // they seem to look the same way.
    auto eye = [&](float x) {
        p.Fill(ArtPath::Circle(x, 96, 10), Paint::Solid(ink));
        p.Fill(ArtPath::Circle(x + 3, 92, 3.5f), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    };
    if (face == "Idle") {
        eye(64);
        eye(116);
        ArtPath m;
        m.MoveTo(78, 140).CurveTo(84, 148, 96, 148, 102, 140);
        p.Stroke(m, ink, 4);
    } else if (face == "Laugh") {
        for (float x : {64.f, 116.f}) {
            ArtPath e;
            e.MoveTo(x - 11, 100).CurveTo(x - 6, 86, x + 6, 86, x + 11, 100);
            p.Stroke(e, ink, 5);
        }
        ArtPath m;
        m.MoveTo(70, 134).CurveTo(76, 166, 104, 166, 110, 134).Close();
        p.Fill(m, Paint::Solid(PaintColor::Hex(0x8E2430FF)));
        p.Fill(ArtPath::Ellipse(90, 152, 12, 6), Paint::Solid(PaintColor::Hex(0xFF7F8FFF)));
    } else if (face == "Wow") {
        for (float x : {62.f, 118.f}) {
            p.Fill(ArtPath::Circle(x, 94, 17), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
            p.Fill(ArtPath::Circle(x, 96, 10), Paint::Solid(ink));
            p.Fill(ArtPath::Circle(x + 3, 92, 3.5f), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
        }
        p.Fill(ArtPath::Ellipse(90, 146, 10, 13), Paint::Solid(PaintColor::Hex(0x8E2430FF)));
    } else if (face == "Silly") {
        eye(64);
        ArtPath wink;
        wink.MoveTo(105, 96).LineTo(127, 96);
        p.Stroke(wink, ink, 5);
        ArtPath m;
        m.MoveTo(74, 138).CurveTo(84, 146, 96, 146, 106, 138);
        p.Stroke(m, ink, 4);
        // Drawn after the mouth line so that the tongue hangs over it.
        p.Fill(ArtPath::RoundedRect(84, 140, 16, 22, 8), Paint::Solid(PaintColor::Hex(0xFF6F8FFF)));
    } else {
        for (float x : {64.f, 116.f}) {
            ArtPath s;
            s.MoveTo(x, 96);
            // Traces a spiral eye: angle and radius both grow by 0.9 a step, so the last of the 14
            // points is 12.6 units out after about two full turns (12.6 radians).
            for (int k = 1; k <= 14; ++k) {
                float a = static_cast<float>(k) * 0.9f;
                float r = static_cast<float>(k) * 0.9f;
                s.LineTo(x + r * std::cos(a), 96 + r * std::sin(a));
            }
            p.Stroke(s, ink, 3);
        }
        ArtPath m;
        m.MoveTo(72, 144).CurveTo(80, 136, 84, 152, 90, 144).CurveTo(96, 136, 100, 152, 108, 144);
        p.Stroke(m, ink, 4);
    }
}

// Registers the recipes under the names that the templates and BuildWhackAMole look up later.
void RegisterArt() {
    for (const Animal& a : Animals()) {
        engine::SpriteRecipe head;
        head.width = head.height = kHead;
        head.draw = [a](ArtPainter& p) { DrawHead(p, a); };
        engine::SpriteArt::Register(std::string("WhackAMole_") + a.name, head);
    }
    for (const char* f : kFaces) {
        engine::SpriteRecipe face;
        face.width = face.height = kHead;
        std::string name = f;
        // The name is captured by value because the recipe outlives this loop pass.
        face.draw = [name](ArtPainter& p) { DrawFace(p, name); };
        engine::SpriteArt::Register(std::string("WhackAMole_Face_") + f, face);
    }
    // A hole in the lawn: a dark opening with a soil rim.
    engine::SpriteRecipe hole;
    hole.width = 3.f;
    hole.height = 1.2f;
    hole.draw = [](ArtPainter& p) {
        p.Fill(ArtPath::Ellipse(150, 64, 146, 54), Paint::Solid(PaintColor::Hex(0x8D6E63FF)));
        p.Fill(ArtPath::Ellipse(150, 60, 124, 40), Paint::Radial(150, 70, 120, {{0.f, PaintColor::Hex(0x2E1B12FF)}, {1.f, PaintColor::Hex(0x4E342EFF)}}));
    };
    engine::SpriteArt::Register("WhackAMole_Hole", hole);
    // The front lip of the hole, drawn over the animal's chin.
    engine::SpriteRecipe lip;
    lip.width = 3.f;
    lip.height = 0.6f;
    lip.draw = [](ArtPainter& p) {
        ArtPath l;
        // Two curves between the same end points leave a thin crescent: at the middle the upper
        // one is at y = 39 and the lower at 43.5.
        l.MoveTo(4, 6).CurveTo(60, 50, 240, 50, 296, 6).CurveTo(270, 56, 30, 56, 4, 6).Close();
        p.Fill(l, Paint::Solid(PaintColor::Hex(0xA1887FFF)));
    };
    engine::SpriteArt::Register("WhackAMole_Lip", lip);
    // The window an animal shows through: everything above the middle of its hole.
    engine::SpriteRecipe window;
    window.width = 2.6f;
    window.height = 3.6f;
    // Puts the pivot on the bottom edge, so placing the window at the hole's origin opens it
    // upwards from there.
    window.pivotY = 0.f;
    window.draw = [](ArtPainter& p) {
        ArtPath w;
        // The straight sides stop at y = 340, 0.2 world units above the bottom edge at 360, and
        // the curve between them rounds off the lower side where the animal comes out.
        w.MoveTo(0, 0).LineTo(260, 0).LineTo(260, 340).CurveTo(260, 380, 0, 380, 0, 340).Close();
        p.Fill(w, Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    };
    engine::SpriteArt::Register("WhackAMole_Window", window);
}

// Makes the clip for one state: which face shows, plus a wobble or a pulse of the body. The length
// must be greater than the last fixed key, 0.9 in the Dizzy case, or the closing key would fall
// out of order.
std::shared_ptr<engine::AnimationClip> FaceClip(const std::string& state, float length, bool loop) {
    auto clip = std::make_shared<engine::AnimationClip>(state, loop);
    // Sets the visibility of all five faces, not just the wanted one, so that entering a state
    // also hides the face shown before it.
    for (const char* f : kFaces) clip->SetActiveCurve(std::string("Body/Face_") + f, {{0.f, state == f}});
    // The swing starts and ends at 0 degrees, so the loop has no jump. Idle has no scale curve,
    // which is why the Laugh and Wow clips have to bring the scale back to 1 themselves.
    if (state == "Idle") clip->SetLocalRotationZ("Body", engine::AnimationCurve::Smooth({{0, 0}, {0.6f, 3}, {1.8f, -3}, {2.4f, 0}}));
    else if (state == "Laugh")
        clip->SetLocalScaleCurves("Body", engine::AnimationCurve::Smooth({{0, 1}, {0.15f, 1.12f}, {0.3f, 0.96f}, {0.45f, 1.1f}, {0.6f, 0.98f}, {0.8f, 1.08f}, {length, 1}}));
    else if (state == "Wow")
        clip->SetLocalScaleCurves("Body", engine::AnimationCurve::Smooth({{0, 1}, {0.2f, 1.2f}, {length - 0.2f, 1.15f}, {length, 1}}));
    else if (state == "Silly")
        clip->SetLocalRotationZ("Body", engine::AnimationCurve::Smooth({{0, 0}, {0.15f, 14}, {0.35f, -14}, {0.55f, 14}, {0.75f, -14}, {length, 0}}));
    else clip->SetLocalRotationZ("Body", engine::AnimationCurve::Smooth({{0, 0}, {0.3f, 25}, {0.6f, -25}, {0.9f, 20}, {length, 0}}));
    clip->SetLength(length);
    return clip;
}

// One controller serves the whole cast. The weak pointer lets it be shared while somebody holds it
// and be freed afterwards; the next call then builds a new one.
std::shared_ptr<engine::AnimatorController> AnimalController() {
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "WhackAMole_Animal";
    c->AddState("Idle", FaceClip("Idle", 2.4f, true));
    // Includes faces that some animals lack, such as Silly for the bear; the lists from
    // ExpressionsOf decide what is offered. The 1.2 seconds must match the length given there,
    // since MoleHandler waits that long before going back to Idle.
    for (const char* f : {"Laugh", "Wow", "Silly", "Dizzy"}) c->AddState(f, FaceClip(f, 1.2f, false));
    cached = c;
    return c;
}

// Builds a new set on every call. Its address is the key of the animal's face bag, so the game
// keeps one set per animal.
std::shared_ptr<const ExpressionData> ExpressionsOf(const Animal& a) {
    auto data = std::make_shared<ExpressionData>();
    data->defaultAnimationData = {"Idle", 2.4f, nullptr};
    // The faces of one animal share its single sound; the idle entry above has none.
    for (const char* f : a.faces) data->animationDataList.push_back({f, 1.2f, engine::SoundSynth::Get(a.sound)});
    return data;
}

// An animal: the head on "Body", one face per expression over it (the animator shows one at a time).
void AnimalTemplate(engine::GameObject& g, const Animal& a, bool masked) {
    g.AddComponent<engine::Animator>()->SetController(AnimalController());
    // The names "Body" and "Face_" plus the state are the paths that FaceClip animates, so
    // renaming an object here would break its curves.
    auto* body = engine::AddArtSprite(g.transform(), "Body", std::string("WhackAMole_") + a.name, kHead, {0, 0, 0}, 1, "Default", 10);
    if (masked) body->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    for (const char* f : kFaces) {
        auto* face = engine::AddArtSprite(body->transform(), std::string("Face_") + f, std::string("WhackAMole_Face_") + f, kHead,
                                          {0, 0, 0}, 1, "Default", 11);
        if (masked) face->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
        // Leaves only the idle face on, so the animal looks right even before the animator has
        // played a state.
        face->gameObject()->SetActive(std::string(f) == "Idle");
    }
}

void RegisterTemplates() {
    for (const Animal& a : Animals()) {
        // The masked variant is for the holes; the unmasked one below is for open ground, where no
        // window would reveal it.
        engine::Templates::Register(std::string("WhackAMole_") + a.name, [a](engine::GameObject& g) { AnimalTemplate(g, a, true); });
        engine::Templates::Register(std::string("RandomDirection_") + a.name, [a](engine::GameObject& g) {
            AnimalTemplate(g, a, false);
            // The tap circle is a little larger than the head, whose half width is 0.9.
            g.AddComponent<engine::CircleCollider2D>()->SetRadius(1.f);
            g.AddComponent<RandomDirectionGame::Scripts::CharacterHandler>()->pathDuration = 2.5f;
        });
    }
    // The hint: a pointing hand that taps on the first animal.
    engine::Templates::Register("WhackAMole_Hand", [](engine::GameObject& g) {
        auto* hand = engine::AddArtSprite(g.transform(), "Hand", "emoji:👆", 1.5f, {0.55f, -0.7f, 0}, 1, "Default", 50);
        engine::Transform* t = hand->transform();
        // Rises 0.35 units in 0.45 seconds and returns the same way, so a full tap takes 0.9
        // seconds and repeats without end.
        engine::DoLocalMove(t, {0.55f, -0.35f, 0}, 0.45f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(t);
    });
}

void BuildWhackAMole(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.6f, 0.85f, 1, 1});
    auto* bg = Tinyvale::Games::Common::AddScreenArt(root.transform(), "Countryside", "ParallaxTile_Countryside", 11.52f, -100, 1.02f);
    // Stretches the backdrop sideways only on screens wider than 20.48: a width of 25.6 gives 1.25
    // * 1.02 = 1.275, and narrower screens keep 1.02.
    bg->transform()->SetLocalScale({std::max(1.f, ScreenBoundsManager::GetScreenWidth() / 20.48f) * 1.02f, 1.02f, 1});
    // The handler must exist by the time the holes start, because ChangeMole gives up without it,
    // and the paths do not play by themselves.
    auto* game = root.AddComponent<WhackAMoleGameHandler>();
    for (const Animal& a : Animals()) game->_moleList.push_back({std::string("WhackAMole_") + a.name, ExpressionsOf(a)});
    game->_handTutorialTemplate = "WhackAMole_Hand";

    // Three holes at the back, two at the front; the front ones a little larger.
    float w = std::min(ScreenBoundsManager::GetScreenHalfWidth(), 10.24f);
    // The half width is capped at 10.24, so on wide screens the back holes stay at about 5.94
    // either side of the centre and the front ones at about 3.07.
    const engine::Vec3 spots[] = {{-w * 0.58f, -1.5f, 0}, {0, -1.3f, 0}, {w * 0.58f, -1.5f, 0}, {-w * 0.3f, -4.3f, 0}, {w * 0.3f, -4.3f, 0}};
    for (int i = 0; i < 5; ++i) {
        auto* spot = engine::GameObject::Create("Hole " + std::to_string(i + 1), root.transform());
        spot->transform()->SetPosition(spots[i]);
        float s = i < 3 ? 1.f : 1.1f;
        spot->transform()->SetLocalScale({s, s, 1});
        // The drawing order builds the illusion of depth: opening 5, body 10, face 11, lip 18 and
        // the hint hand at 50.
        engine::AddArtSprite(spot->transform(), "Opening", "WhackAMole_Hole", 1.2f, {0, 0, 0}, 1, "Default", 5);
        engine::AddArtSprite(spot->transform(), "Lip", "WhackAMole_Lip", 0.6f, {0, -0.12f, 0}, 1, "Default", 18);
        auto* window = engine::GameObject::Create("Window", spot->transform());
        window->transform()->SetLocalPosition({0, 0, 0});
        window->AddComponent<engine::SpriteMask>()->sprite = engine::SpriteCache::Get("WhackAMole_Window", 360, 100);

        auto* mover = engine::GameObject::Create("Mole Path", spot->transform());
        auto* path = mover->AddComponent<engine::TweenAnimation>();
        // The waypoints are built on the hole's own position rather than as offsets from it.
        engine::Vec3 c = spots[i];
        // At scale 1 the head, 0.9 in half height, has its top 1.5 below the hole's middle when
        // down and its lower edge 0.05 above it when up. The scale factor keeps these proportions
        // for the larger front holes.
        float down = -2.4f * s, up = 0.95f * s;
        path->recipe = engine::TweenRecipe::Path;
        // Starts and ends at the same low point, so animals are swapped while the window hides
        // them.
        path->waypoints = {c + engine::Vec3{0, down, 0}, c + engine::Vec3{-0.08f, up, 0}, c + engine::Vec3{0.08f, up + 0.1f, 0},
                           c + engine::Vec3{0, down, 0}};
        // Pace and delay are drawn once per hole, which keeps the five from rising in step.
        path->duration = engine::Random::Range(2.6f, 3.4f);
        path->delay = engine::Random::Range(0.2f, 1.6f);
        path->ease = engine::Ease::InOutSine;
        // MoleHandler restarts the path itself once an animal has been created.
        path->autoPlay = false;
        // MoleHandler::Awake looks for the tween and the collider on its own object, so both are
        // added before it. Sitting on the mover, the collider follows the animal.
        mover->AddComponent<engine::CircleCollider2D>()->SetRadius(0.95f);
        auto* hole = mover->AddComponent<MoleHandler>();
        // Mirrors the animals of Hole 2 and Hole 4.
        hole->isFlipped = i % 2 == 1;
        engine::Ref<MoleHandler> h(hole);
        // Each time the animal has gone down, another comes up.
        path->onComplete.AddListener([h] {
            if (h) h->ChangeMole();
        });
    }
}

// Sets up the second game with the same backdrop but no holes: it passes on the unmasked template
// names and an empty parent object for the characters.
void BuildRandomDirection(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.6f, 0.85f, 1, 1});
    auto* bg = Tinyvale::Games::Common::AddScreenArt(root.transform(), "Countryside", "ParallaxTile_Countryside", 11.52f, -100, 1.02f);
    bg->transform()->SetLocalScale({std::max(1.f, ScreenBoundsManager::GetScreenWidth() / 20.48f) * 1.02f, 1.02f, 1});
    auto* game = root.AddComponent<RandomDirectionGame::Scripts::RandomDirectionGameHandler>();
    for (const Animal& a : Animals()) game->characters.push_back(std::string("RandomDirection_") + a.name);
    auto* parent = engine::GameObject::Create("Characters", root.transform());
    game->characterParent = engine::Ref<engine::Transform>(parent->transform());
}

} // namespace

void RegisterWhackAMoleGames() {
    static bool artDone = false;
    // The guard keeps repeated calls from registering the art again; the templates below are
    // registered on every call.
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    RegisterTemplates();
    engine::Templates::Register(kTemplate, BuildWhackAMole);
    engine::Templates::Register(kRandomDirectionTemplate, BuildRandomDirection);
}

} // namespace WhackAMole
