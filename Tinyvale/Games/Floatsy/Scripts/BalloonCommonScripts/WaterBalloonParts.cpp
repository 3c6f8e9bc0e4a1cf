/*
 * Draws the water-balloon and playground sprites as vector shapes, registers them by name along
 * with two effect templates, and builds or spawns the objects that use them. Lookups go by name,
 * so RegisterWaterBalloonParts has to run before a game asks for the balloon family, the
 * playground or a splash. The balloon and effect art is white or pale grey and takes its colour
 * later: a splash through the start colour of its child particle systems, a stain through its root
 * renderer. Effects spawned from these templates schedule their own removal, so a caller need not
 * keep the returned pointer.
 */
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"

#include <cmath>
#include <mutex>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "Tinyvale/Games/Balloons/Common/BalloonArt.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;

void RegisterArt() {
    engine::SpriteRecipe balloon;
    balloon.width = kBalloonWidth;
    balloon.height = kBalloonHeight;
    // The pivot counts from the bottom: 0.46 of 1.45 units leaves about 0.78 above it, which is
    // row 78 of the drawing, halfway between the body's rows 16 and 140. kKnotAbove (0.68) counted
    // up from there lands near row 10, inside the knot, so the pivot, the height and that constant
    // have to change together.
    balloon.pivotY = 0.46f; // the middle of the body
    balloon.draw = [](ArtPainter& p) {
        // Pale greys, so the entry's tint gives a lit, rounded balloon of its colour.
        ArtPath body;
        body.MoveTo(65, 16).CurveTo(100, 18, 122, 55, 120, 88).CurveTo(118, 122, 94, 140, 65, 140)
            .CurveTo(36, 140, 12, 122, 10, 88).CurveTo(8, 55, 30, 18, 65, 16).Close();
        engine::ShapeStyle s;
        s.shadow = {2, 5, 8, PaintColor::Hex(0x00000033)};
        s.outline = PaintColor::Hex(0x9A9AA6FF);
        s.outlineWidth = 3;
        s.fill = Paint::RadialFocus(45, 55, 62, 85, 78,
                                    {{0.f, PaintColor::Hex(0xFFFFFFFF)}, {0.5f, PaintColor::Hex(0xEDEDF2FF)},
                                     {1.f, PaintColor::Hex(0xB9B9C6FF)}});
        p.Draw(body, s);
        ArtPath knot;
        knot.MoveTo(57, 4).LineTo(73, 4).LineTo(68, 17).LineTo(62, 17).Close();
        p.Fill(knot, Paint::Solid(PaintColor::Hex(0xC9C9D3FF)));
        p.DrawGloss(44, 50, 16, 9, -0.7f, 0.9f);
        p.Fill(ArtPath::Circle(92, 112, 5), Paint::Solid(PaintColor::Hex(0xFFFFFF99)));
    };
    engine::SpriteArt::Register(kBalloonSprite, balloon);

    engine::SpriteRecipe rope;
    rope.width = 0.16f;
    rope.height = 3.2f;
    // With the pivot at the top, the rope hangs down from the point where it is placed, and
    // stretching it in y lengthens it downwards without moving that point.
    rope.pivotY = 1;
    rope.draw = [](ArtPainter& p) {
        ArtPath line;
        line.MoveTo(8, 0).LineTo(8, 320);
        p.Stroke(line, PaintColor::Hex(0xB07A48FF), 5);
        for (int y = 6; y < 320; y += 12) {
            ArtPath twist;
            twist.MoveTo(5.5f, static_cast<float>(y)).LineTo(10.5f, static_cast<float>(y) + 5);
            p.Stroke(twist, PaintColor::Hex(0x8A5A32FF), 1.6f);
        }
    };
    engine::SpriteArt::Register(kRopeSprite, rope);

    engine::SpriteRecipe stain;
    stain.width = stain.height = 1.3f;
    stain.draw = [](ArtPainter& p) {
        // The sprite is 1.3 units, or 130 drawing units, wide. The scale of about 1.44 maps the
        // 90-unit square onto it, so the centre (45, 45) lands on (65, 65).
        p.ScaleBy(130 / 90.f, 130 / 90.f); // drawn on a 90-unit square
        PaintColor white = PaintColor::Hex(0xFFFFFFD8);
        p.Fill(ArtPath::Circle(45, 45, 24), Paint::Solid(white));
        // Nine blobs, 0.698 rad (40 degrees) apart, close the full circle; odd ones are turned a
        // further 0.3 rad so the rim looks uneven. Distance and radius rise together, because i *
        // 7 and i leave the same remainder by 3: 22 with 8, 28 with 11, 34 with 14. Nothing here
        // is random, so the stain has the same shape on each run.
        for (int i = 0; i < 9; ++i) {
            float a = static_cast<float>(i) * 0.698f + 0.3f * static_cast<float>(i % 2);
            float d = 22 + 6 * static_cast<float>(i % 3);
            float r = 8 + 3 * static_cast<float>((i * 7) % 3);
            p.Fill(ArtPath::Circle(45 + d * std::cos(a), 45 + d * std::sin(a), r), Paint::Solid(white));
        }
        // Five loose droplets, 1.257 rad (72 degrees) apart. At distance 40 with radius 3.5 they
        // reach 43.5 from the centre, just inside the 45 of the square.
        for (int i = 0; i < 5; ++i) {
            float a = static_cast<float>(i) * 1.257f + 0.5f;
            p.Fill(ArtPath::Circle(45 + 40 * std::cos(a), 45 + 40 * std::sin(a), 3.5f), Paint::Solid(white));
        }
        p.DrawGloss(36, 36, 9, 5, -0.6f, 0.5f);
    };
    engine::SpriteArt::Register(kWaterStain, stain);

    engine::SpriteRecipe drop;
    drop.width = drop.height = 0.3f;
    drop.draw = [](ArtPainter& p) {
        ArtPath d;
        d.MoveTo(15, 2).CurveTo(22, 12, 26, 17, 26, 20).CurveTo(26, 26, 21, 29, 15, 29).CurveTo(9, 29, 4, 26, 4, 20)
            .CurveTo(4, 17, 8, 12, 15, 2).Close();
        p.Fill(d, Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
        p.Fill(ArtPath::Ellipse(11, 20, 3, 4), Paint::Solid(PaintColor::Hex(0xFFFFFF80)));
    };
    engine::SpriteArt::Register("WaterDrop", drop);
}

engine::ParticleSystem* AddBurst(engine::GameObject* go, const char* sprite, int count, float minSize, float maxSize,
                                 float minSpeed, float maxSpeed, float gravity, float coneAngle) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = engine::MinMaxCurve(0.5f, 0.95f);
    ps->main.startSpeed = engine::MinMaxCurve(minSpeed, maxSpeed);
    ps->main.startSize = engine::MinMaxCurve(minSize, maxSize);
    ps->main.gravityModifier = gravity;
    // World space keeps drops already in flight on their own path when the splash's parent moves.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleBurst(0.f, static_cast<float>(count))});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = coneAngle;
    ps->shape.radius = 0.25f;
    ps->shape.alignToDirection = true;
    ps->sizeOverLifetime.enabled = true;
    // Each particle shrinks evenly to a fifth of its start size: one that starts at 0.4 ends at
    // 0.08.
    ps->sizeOverLifetime.size = engine::MinMaxCurve(1.f, engine::AnimationCurve::Linear({{0.f, 1.f}, {1.f, 0.2f}}));
    auto* r = ps->GetRenderer();
    r->SetSprite(sprite);
    r->SetSortingLayerName(kPlayLayer);
    // Above the stain's order 21 on the same layer, so drops fly in front of a stain.
    r->sortingOrder = 40;
    return ps;
}

// The systems sit on direct children, since SpawnParticleSplash tints and re-layers direct
// children and does not look at the root. The spray is smaller, slower and lighter than the drops
// and leaves in a wider cone, 85 against 70.
void BuildWaterSplash(engine::GameObject& root) {
    AddBurst(engine::GameObject::Create("Drops", root.transform()), "WaterDrop", 16, 0.2f, 0.4f, 3.f, 6.5f, 1.1f, 70);
    AddBurst(engine::GameObject::Create("Spray", root.transform()), "Circle", 10, 0.1f, 0.22f, 1.5f, 3.5f, 0.5f, 85);
}

// The renderer has to be on the root: SpawnStain looks for it there and sets up the colour, the
// fade and the removal through it.
void BuildWaterStain(engine::GameObject& root) {
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get(kWaterStain, 130, 100);
    r->SetSortingLayerName(kPlayLayer);
    r->sortingOrder = 21;
}

// Creates a sprite object under `parent`. `height` is the sprite's height in units before `scale`,
// drawn at 100 pixels per unit.
engine::GameObject* AddSprite(engine::Transform* parent, const char* name, const std::string& sprite, float height,
                              engine::Vec3 at, engine::Vec3 scale, const char* layer, int order) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    // The cast drops fractions, so a height of 0.625 asks for 62 pixels. The scale plays no part
    // in this, so an enlarged object stretches the same image instead of getting a finer one.
    r->sprite = engine::SpriteCache::Get(sprite, static_cast<int>(height * 100), 100);
    r->SetSortingLayerName(layer);
    r->sortingOrder = order;
    return go;
}

void RegisterPlaygroundArt() {
    engine::SpriteRecipe sky;
    // A single unit is enough because the picture is a plain vertical gradient, which
    // AddPlayground can stretch to 40 by 14 without visible distortion.
    sky.width = sky.height = 1;
    sky.draw = [](ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(0, 0, 100, 100, 0),
               Paint::Linear(0, 0, 0, 100, {{0.f, PaintColor::Hex(0x7CC8FFFF)}, {1.f, PaintColor::Hex(0xDDF3FFFF)}}));
    };
    engine::SpriteArt::Register("Playground_Sky", sky);
    engine::SpriteRecipe hills;
    hills.width = 4;
    hills.height = 1;
    hills.draw = [](ArtPainter& p) {
        ArtPath back;
        back.MoveTo(0, 100).LineTo(0, 55).CurveTo(60, 10, 120, 10, 190, 50).CurveTo(250, 20, 330, 15, 400, 55)
            .LineTo(400, 100).Close();
        p.Fill(back, Paint::Linear(0, 10, 0, 100, {{0.f, PaintColor::Hex(0x9EE38AFF)}, {1.f, PaintColor::Hex(0x74CC63FF)}}));
    };
    engine::SpriteArt::Register("Playground_Hills", hills);
    engine::SpriteRecipe grass;
    grass.width = 4;
    grass.height = 1;
    grass.pivotY = 1;
    grass.draw = [](ArtPainter& p) {
        ArtPath g;
        g.MoveTo(0, 12);
        // Sixteen tufts of 25 units fill the 400-unit width. Each curve starts and ends at row 12
        // and, with its control point at row 0, peaks at row 6. Both side edges of the image
        // therefore meet at row 12, and copies laid side by side join up.
        for (int x = 0; x < 400; x += 25) g.QuadTo(static_cast<float>(x) + 12.5f, 0, static_cast<float>(x) + 25, 12);
        g.LineTo(400, 100).LineTo(0, 100).Close();
        p.Fill(g, Paint::Linear(0, 0, 0, 100, {{0.f, PaintColor::Hex(0x6DD35CFF)}, {1.f, PaintColor::Hex(0x3FAE43FF)}}));
        // Fourteen flowers, from x 15 to x 379. The remainder of i * 5 by 3 runs 0, 2, 1, giving
        // rows 40, 90 and 65 in turn; the white ones fall on multiples of 3 and so on row 40.
        for (int i = 0; i < 14; ++i) {
            float x = 15 + 28.f * static_cast<float>(i), y = 40 + 25.f * static_cast<float>((i * 5) % 3);
            p.Fill(ArtPath::Circle(x, y, 3.5f), Paint::Solid(i % 3 ? PaintColor::Hex(0xFFF27AFF) : PaintColor::Hex(0xFFFFFFFF)));
        }
    };
    engine::SpriteArt::Register("Playground_Grass", grass);
}

std::shared_ptr<engine::AnimatorController> HintController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "WaterBalloonHint";
    c->AddState("Tap", engine::MakePulseClip("Tap", 0.7f, 0.82f));
    return c;
}

} // namespace

// May be called repeatedly. The art is registered once per process, even when several threads
// arrive together, while the two templates are registered again under the same names on each call.
void RegisterWaterBalloonParts() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterArt();
        RegisterPlaygroundArt();
    });
    engine::Templates::Register(kWaterSplash, BuildWaterSplash);
    engine::Templates::Register(kWaterStain, BuildWaterStain);
}

// The entries share one pale sprite and differ by tint. The same colour goes to the balloon and to
// its pop effect, so the splash matches the balloon that burst.
BalloonDataSO MakeWaterBalloonFamily(const std::string& balloonTemplate) {
    BalloonDataSO family;
    family.balloonTemplate = balloonTemplate;
    family.balloonPopAudio = engine::SoundSynth::Get("splash");
    family.balloonPopEffectScale = 0.8f;
    auto sprite = engine::SpriteCache::Get(kBalloonSprite, static_cast<int>(kBalloonHeight * 100), 100);
    for (const auto& c : BalloonArt::kColours) {
        BalloonDataSO::BalloonData e;
        e.overRideBalloonSprite = true;
        e.balloonSprite = sprite;
        e.isOwnBalloonColor = true;
        e.showBalloonColor = true;
        e.balloonColor = {c.r, c.g, c.b, 1};
        e.overRideBalloonPopEffectColor = true;
        e.balloonPopEffectColor = {c.r, c.g, c.b, 1};
        family.balloonData.push_back(e);
    }
    return family;
}

engine::Transform* AddPlayground(engine::GameObject& root, float groundTop) {
    auto* t = root.transform();
    // Orders on the Background layer run from back to front: sky -20, sun -16, clouds -15, hills
    // -10, grass 0. Effects spawned with `toBackground` use order 1 and so lie just in front of
    // the grass; new scenery above 0 would cover them.
    AddSprite(t, "Sky", "Playground_Sky", 1, {0, 0, 0}, {40, 14, 1}, "Background", -20);
    const engine::Vec3 clouds[] = {{-7, 3.4f, 0}, {6.5f, 2.2f, 0}, {-1, 1.3f, 0}};
    for (const auto& at : clouds) {
        auto* cloud = AddSprite(t, "Cloud", "Cloud", 0.625f, at, {2.4f, 2.4f, 1}, "Background", -15);
        cloud->GetComponent<engine::SpriteRenderer>()->color = {1, 1, 1, 0.95f};
    }
    AddSprite(t, "Sun", "Sun", 1, {8.6f, 4.3f, 0}, {1.8f, 1.8f, 1}, "Background", -16);
    AddSprite(t, "Hills", "Playground_Hills", 1, {0, groundTop + 1.2f, 0}, {6, 3, 1}, "Background", -10);
    // The ground itself stays unscaled and only its grass children are enlarged. A stain parented
    // to it sets a local scale, which a scaled ground would multiply.
    auto* ground = engine::GameObject::Create("Ground", t);
    ground->tag = "Ground";
    ground->transform()->SetLocalPosition({0, groundTop, 0});
    auto* box = ground->AddComponent<engine::BoxCollider2D>();
    box->SetSize({60, 4});
    // Half the height of 4, downwards, puts the top of the box exactly at the object's own
    // position. With groundTop at -3.5 the box runs from -7.5 to -3.5.
    box->SetOffset({0, -2});
    // A copy is 4 * 3.2 = 12.8 units wide and the step is 12.7, so neighbours overlap by 0.1 and
    // leave no gap. Three copies cover 38.2 units.
    for (int i = -1; i <= 1; ++i)
        AddSprite(ground->transform(), "Grass", "Playground_Grass", 1, {12.7f * static_cast<float>(i), 0.12f, 0},
                  {3.2f, 3.2f, 1}, "Background", 0);
    return ground->transform();
}

void AddTapHint(engine::GameObject& root) {
    auto* hand = AddSprite(root.transform(), "Tap Hint", "Hand_Pointer", 1, {0, 0, 0}, {1.3f, 1.3f, 1}, "Overlay", 10);
    hand->AddComponent<engine::Animator>()->SetController(HintController());
    hand->SetActive(false);
    // The handler lives on a separate object, so it stays active while the hand it refers to is
    // hidden.
    auto* hintGo = engine::GameObject::Create("Hint", root.transform());
    auto* hint = hintGo->AddComponent<Tinyvale::Games::Common::Scripts::TutorialPrefsHandler>();
    hint->_tapTutorial = engine::Ref<engine::GameObject>(hand);
}

// Returns null when the template gives no object. The tint and the layer reach direct children
// that have a particle system; others are skipped.
engine::GameObject* SpawnParticleSplash(const std::string& templateName, engine::Vec3 at, engine::Transform* parent,
                                        engine::Color colour, bool toBackground, float scale, float life) {
    engine::GameObject* splash = engine::Instantiate(templateName, nullptr);
    if (!splash) return nullptr;
    splash->transform()->SetPosition(at);
    if (parent) splash->transform()->SetParent(parent, true);
    // Rotation and scale are set after parenting on purpose. The splash stays upright under a
    // turned parent, while its scale is local: 0.8 under a parent of scale 2 shows as 1.6.
    splash->transform()->SetRotation(engine::Quat::Identity());
    splash->transform()->SetLocalScale({scale, scale, scale});
    for (int i = 0; i < splash->transform()->childCount(); ++i) {
        auto* ps = splash->transform()->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>();
        if (!ps) continue;
        ps->main.startColor = engine::MinMaxGradient(colour);
        if (toBackground) {
            ps->GetRenderer()->SetSortingLayerName("Background");
            ps->GetRenderer()->sortingOrder = 1;
        }
    }
    engine::Destroy(splash, life);
    return splash;
}

// Two independent tweens drive a stain: the growth, bound to the object, and the fade, bound to
// its renderer. The stain is destroyed when the fade ends, so a delay of 2 and a fade of 0.5 give
// it 2.5 s.
engine::GameObject* SpawnStain(const std::string& templateName, engine::Vec3 at, engine::Transform* parent,
                               engine::Color colour, bool keepAlpha, bool toBackground, float scale, bool masked,
                               float fadeDelay, float fadeTime) {
    engine::GameObject* stain = engine::Instantiate(templateName, nullptr);
    if (!stain) return nullptr;
    stain->transform()->SetPosition(at);
    if (parent) stain->transform()->SetParent(parent, true);
    stain->transform()->SetRotation(engine::Quat::Identity());
    stain->transform()->SetLocalScale({0, 0, 0});
    engine::DoScale(stain->transform(), scale, 0.25f).SetTarget(stain);
    auto* r = stain->GetComponent<engine::SpriteRenderer>();
    // Without a renderer on the root the stain still grows, but no fade or removal is set up and
    // its lifetime is left to the caller.
    if (!r) return stain;
    r->maskInteraction = masked ? engine::SpriteMaskInteraction::VisibleInsideMask : engine::SpriteMaskInteraction::None;
    if (toBackground) {
        r->SetSortingLayerName("Background");
        r->sortingOrder = 1;
    }
    // The template's alpha has to be read before the colour is overwritten, which this single
    // assignment does.
    r->color = {colour.r, colour.g, colour.b, keepAlpha ? r->color.a : colour.a};
    // The stain may be destroyed along with its parent during the delay or the fade. The tween
    // therefore holds references that are tested on each use: a lost renderer reads as alpha 0 and
    // is not written.
    engine::Ref<engine::SpriteRenderer> ref(r);
    engine::Ref<engine::GameObject> self(stain);
    engine::DoFade([ref] { return ref ? ref->color.a : 0.f; }, [ref](float a) { if (ref) ref->color.a = a; }, 0.f, fadeTime)
        .SetDelay(fadeDelay)
        .SetTarget(r)
        .OnComplete([self] { if (self) engine::Destroy(self.get()); });
    return stain;
}

} // namespace Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts
