/*
 * Draws the bug game's art in code, registers its bugs and tools as templates, and builds the
 * playable scene. RegisterBugSmash does the registering and adds a root template that sets up the
 * camera and calls BuildBugSmash. That call creates the lawn, the managers, the score, three
 * power-up buttons and the game-over card, and links them by reference. Managers receive template
 * names rather than objects, so the strings must match those registered here. The same build
 * function is given to the game manager as its rebuild step.
 */
#include "Tinyvale/Games/_1_BugSmash/BugSmashGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Tappable.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/BigNumberMath.h"
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/BugSplatGameManager.h"
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/Bugs.h"
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/PointManager.h"
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/PowerUps.h"
#include "core/ScreenBoundsManager.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/CameraShake.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

using _1_BugSmash::Games::SimpleBugSmash::Scripts::PowerUpManager;
using Tinyvale::Games::Common::LabelledButton;
using Tinyvale::Games::Common::UiNode;

namespace _1_BugSmash {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;

// Matches the 1.2 height of the bug recipe, which is drawn in a box 120 tall.
constexpr float kBugHeight = 1.2f;
// The lawn sits at -100 and splats at 2, below the bugs; meteors at 40, the swatter at 50 and the
// ice at 60 lie above them.
constexpr int kBugOrder = 10;

// A top-down bug, head up, in a 100 x 120 box: six legs, a round back in two wing halves, a head.
struct BugLook {
    // Colours are written as red, green, blue and alpha, so a last byte of 00 is fully
    // transparent.
    uint32_t back, backDark, head, spots;
    int spotCount;
    bool antBody = false;
    bool fuse = false;
    bool crossEyes = false;
    bool crown = false;
    bool shine = false;
};

// Paints from back to front: legs, body, head, then face and extras. Moving the legs later would
// lay them across the shell. The y axis runs downwards, so the head at 28 is above the body at 70.
void DrawBug(ArtPainter& p, const BugLook& look) {
    PaintColor leg = PaintColor::Hex(0x2B2B2BFF);
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i) {
            // The legs start at 52, 70 and 88. Their tips shift by -14, 0 and 14, so the front
            // pair points forwards, the middle is level and the rear points back.
            float y = 52 + 18.f * static_cast<float>(i);
            ArtPath l;
            l.MoveTo(50, y).LineTo(50 + side * 40.f, y + (static_cast<float>(i) - 1) * 14.f);
            p.Stroke(l, leg, 6);
        }
    engine::ShapeStyle body;
    body.shadow = {0, 4, 6, PaintColor::Hex(0x00000055)};
    body.outline = PaintColor::Hex(0x2B2B2BFF);
    body.outlineWidth = 3;
    // An ant has two narrow ovals instead of a shell, so spotCount and shine have no effect on it.
    if (look.antBody) {
        body.fill = Paint::Radial(46, 60, 30, {{0.f, PaintColor::Hex(look.back)}, {1.f, PaintColor::Hex(look.backDark)}});
        p.Draw(ArtPath::Ellipse(50, 90, 20, 24), body);
        p.Draw(ArtPath::Ellipse(50, 58, 14, 14), body);
    } else {
        body.fill = Paint::Radial(40, 60, 48, {{0.f, PaintColor::Hex(look.back)}, {1.f, PaintColor::Hex(look.backDark)}});
        p.Draw(ArtPath::Ellipse(50, 70, 36, 40), body);
        ArtPath seam;
        seam.MoveTo(50, 34).LineTo(50, 108);
        p.Stroke(seam, PaintColor::Hex(0x2B2B2BFF), 3);
        for (int i = 0; i < look.spotCount; ++i) {
            // Spots fill rows of two at x 34 and 66. From the fifth on they move 6 inwards, to 40
            // and 60, following the shell as it narrows: spots 4 and 5 land at y 92.
            float sx = (i % 2 == 0 ? 34.f : 66.f) + (i >= 4 ? (i % 2 == 0 ? 6.f : -6.f) : 0.f);
            float sy = 52 + 20.f * static_cast<float>(i / 2);
            p.Fill(ArtPath::Circle(sx, sy, 7), Paint::Solid(PaintColor::Hex(look.spots)));
        }
        if (look.shine) {
            p.Fill(ArtPath::Star(30, 56, 9, 4, 0.35f), Paint::Solid(PaintColor::Hex(0xFFFFFFEE)));
            p.Fill(ArtPath::Star(68, 86, 7, 4, 0.35f), Paint::Solid(PaintColor::Hex(0xFFFFFFDD)));
        }
        p.DrawGloss(38, 52, 12, 7, -0.6f, 0.45f);
    }
    engine::ShapeStyle head;
    head.outline = PaintColor::Hex(0x2B2B2BFF);
    head.outlineWidth = 2;
    head.fill = Paint::Solid(PaintColor::Hex(look.head));
    // Drawn after the body because the two overlap: the head reaches down to 44 and the shell
    // starts at 30.
    p.Draw(ArtPath::Circle(50, 28, 16), head);
    // Antennae and eyes: a face even from above.
    for (int side = -1; side <= 1; side += 2) {
        ArtPath a;
        a.MoveTo(50 + side * 6.f, 16).CurveTo(50 + side * 10.f, 6, 50 + side * 18.f, 4, 50 + side * 22.f, 6);
        p.Stroke(a, leg, 3);
        float ex = 50 + side * 7.f;
        if (look.crossEyes) {
            ArtPath x1, x2;
            x1.MoveTo(ex - 4, 22).LineTo(ex + 4, 30);
            x2.MoveTo(ex + 4, 22).LineTo(ex - 4, 30);
            p.Stroke(x1, PaintColor::Hex(0xE8FFD0FF), 3);
            p.Stroke(x2, PaintColor::Hex(0xE8FFD0FF), 3);
        } else {
            p.Fill(ArtPath::Circle(ex, 26, 5), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
            p.Fill(ArtPath::Circle(ex, 25, 2.5f), Paint::Solid(PaintColor::Hex(0x1A1A1AFF)));
        }
    }
    // The fuse starts at 108, just inside the shell's rear edge at 110, and ends in a spark.
    if (look.fuse) {
        ArtPath f;
        f.MoveTo(50, 108).CurveTo(58, 114, 62, 112, 66, 118);
        p.Stroke(f, PaintColor::Hex(0x8B5A2BFF), 4);
        p.Fill(ArtPath::Star(68, 116, 7, 6, 0.45f), Paint::Solid(PaintColor::Hex(0xFFC400FF)));
    }
    if (look.crown) p.Fill(ArtPath::Star(50, 68, 13, 5, 0.5f), Paint::Solid(PaintColor::Hex(0xFFD54FFF)));
}

void RegisterBugArt(const std::string& name, BugLook look) {
    engine::SpriteRecipe r;
    r.width = 1.f;
    r.height = 1.2f;
    // The look is captured by value, since the recipe keeps this function after RegisterBugArt has
    // returned.
    r.draw = [look](ArtPainter& p) { DrawBug(p, look); };
    engine::SpriteArt::Register(name, r);
}

void RegisterArt() {
    // Values go by position: four colours, the spot count, then the flags antBody, fuse,
    // crossEyes, crown and shine. A new field placed in the middle of BugLook would shift these
    // lists.
    RegisterBugArt("BugSmash_Ladybug", {0xFF5A4AFF, 0xC62828FF, 0x263238FF, 0x1A1A1AFF, 6});
    RegisterBugArt("BugSmash_BabyBug", {0xFF9ECFFF, 0xE0609EFF, 0x263238FF, 0xFFFFFFFF, 4});
    RegisterBugArt("BugSmash_GoldBeetle", {0xFFF176FF, 0xF9A825FF, 0x6D4C41FF, 0xFFFFFF00, 0, false, false, false, false, true});
    RegisterBugArt("BugSmash_Ant", {0x8D6E63FF, 0x4E342EFF, 0x4E342EFF, 0, 0, true});
    RegisterBugArt("BugSmash_BombBug", {0x616161FF, 0x212121FF, 0x424242FF, 0xFF7043FF, 2, false, true});
    RegisterBugArt("BugSmash_ZombieBug", {0xA5D66BFF, 0x558B2FFF, 0x7CB342FF, 0x33691EFF, 4, false, false, true});
    RegisterBugArt("BugSmash_Mothership", {0xB388FFFF, 0x6A1B9AFF, 0x4A148CFF, 0xE1BEE7FF, 6, false, false, false, true});

    // A flattened bug: the death sprite.
    engine::SpriteRecipe flat;
    flat.width = 1.f;
    flat.height = 1.2f;
    flat.draw = [](ArtPainter& p) {
        p.Fill(ArtPath::Ellipse(50, 66, 44, 30), Paint::Solid(PaintColor::Hex(0x3E2723CC)));
        p.Fill(ArtPath::Star(50, 66, 30, 8, 0.6f), Paint::Solid(PaintColor::Hex(0x5D4037DD)));
    };
    engine::SpriteArt::Register("BugSmash_Squashed", flat);

    // A splat drawn white, tinted by the bug's colour.
    for (int v = 0; v < 2; ++v) {
        // Variant 0 has nine points and variant 1 has seven, with a different last star argument
        // and drops one unit larger, so the two stains differ in shape.
        engine::SpriteRecipe splat;
        splat.width = splat.height = 1.f;
        splat.draw = [v](ArtPainter& p) {
            ArtPath blob = ArtPath::Star(50, 50, 36, v == 0 ? 9 : 7, 0.72f, v * 0.3f);
            p.Fill(blob, Paint::Solid(PaintColor::Hex(0xFFFFFFE6)));
            p.Fill(ArtPath::Circle(50, 50, 26), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
            const float drops[][3] = {{14, 20, 6}, {86, 30, 5}, {80, 84, 7}, {18, 78, 5}, {52, 8, 4}};
            for (const auto& d : drops) p.Fill(ArtPath::Circle(d[0], d[1], d[2] + v), Paint::Solid(PaintColor::Hex(0xFFFFFFE6)));
        };
        engine::SpriteArt::Register("BugSmash_Splat" + std::to_string(v), splat);
    }

    // The lawn: soft stripes of mown grass with a few flowers.
    engine::SpriteRecipe lawn;
    // At 50 pixels per unit this gives 1024 x 576, the numbers used in the drawing below. Changing
    // the size or density means changing those too.
    lawn.width = 20.48f;
    lawn.height = 11.52f;
    lawn.pixelsPerUnit = 50;
    lawn.draw = [](ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(0, 0, 1024, 576, 0), Paint::Linear(0, 0, 0, 576, {{0.f, PaintColor::Hex(0x9CDB6BFF)}, {1.f, PaintColor::Hex(0x6CC04AFF)}}));
        // Eight bands of 128 cover the 1024 width, and every second one is lightened.
        for (int i = 0; i < 8; ++i)
            if (i % 2 == 0) p.Fill(ArtPath::RoundedRect(static_cast<float>(i) * 128, 0, 128, 576, 0), Paint::Solid(PaintColor::Hex(0xFFFFFF14)));
        const float flowers[][2] = {{80, 90}, {300, 480}, {520, 140}, {760, 420}, {950, 110}, {180, 320}, {660, 280}, {880, 520}};
        int n = 0;
        for (const auto& f : flowers) {
            uint32_t petal = (n++ % 2) ? 0xFFFFFFDDu : 0xFFF59DDDu;
            for (int k = 0; k < 5; ++k) {
                // A fifth of a full turn in radians, which spaces the five petals evenly.
                float a = static_cast<float>(k) * 1.2566f;
                p.Fill(ArtPath::Circle(f[0] + 7 * std::cos(a), f[1] + 7 * std::sin(a), 5), Paint::Solid(PaintColor::Hex(petal)));
            }
            p.Fill(ArtPath::Circle(f[0], f[1], 4), Paint::Solid(PaintColor::Hex(0xFFB300FF)));
        }
    };
    engine::SpriteArt::Register("BugSmash_Lawn", lawn);

    // Frost over the whole view: clear in the middle, icy at the rim.
    engine::SpriteRecipe ice;
    // At 40 pixels per unit this is 819.2 x 460.8, which the drawing rounds up to 820 x 461 so
    // that no edge stays bare.
    ice.width = 20.48f;
    ice.height = 11.52f;
    ice.pixelsPerUnit = 40;
    ice.draw = [](ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(0, 0, 820, 461, 0),
               Paint::Radial(410, 230, 480, {{0.f, PaintColor::Hex(0xE1F5FE30)}, {0.6f, PaintColor::Hex(0xB3E5FC70)}, {1.f, PaintColor::Hex(0xE1F5FEE0)}}));
        const float flakes[][3] = {{40, 40, 26}, {780, 50, 30}, {60, 420, 28}, {770, 410, 24}, {410, 30, 18}, {410, 440, 18}};
        for (const auto& f : flakes)
            for (int k = 0; k < 3; ++k) {
                // A sixth of a turn per step. Every stroke runs through the centre to both sides,
                // so three strokes make a flake with six arms.
                float a = static_cast<float>(k) * 1.0472f;
                ArtPath arm;
                arm.MoveTo(f[0] - f[2] * std::cos(a), f[1] - f[2] * std::sin(a)).LineTo(f[0] + f[2] * std::cos(a), f[1] + f[2] * std::sin(a));
                p.Stroke(arm, PaintColor::Hex(0xFFFFFFEE), 4);
            }
    };
    engine::SpriteArt::Register("BugSmash_Ice", ice);

    // A rock with a flaming tail streaming up and to the right (it falls down and to the left).
    engine::SpriteRecipe rock;
    rock.width = rock.height = 1.6f;
    rock.draw = [](ArtPainter& p) {
        ArtPath tail;
        tail.MoveTo(50, 88).LineTo(150, 10).LineTo(118, 8).LineTo(150, 40).LineTo(80, 120).Close();
        // The tail fades to full transparency at its tip. It is painted before the rock, which
        // hides the place where they join.
        p.Fill(tail, Paint::Linear(60, 100, 150, 10, {{0.f, PaintColor::Hex(0xFF6D00EE)}, {1.f, PaintColor::Hex(0xFFEB3B00)}}));
        engine::ShapeStyle s;
        s.outline = PaintColor::Hex(0x4E342EFF);
        s.outlineWidth = 3;
        s.fill = Paint::Radial(50, 100, 34, {{0.f, PaintColor::Hex(0xA1887FFF)}, {1.f, PaintColor::Hex(0x5D4037FF)}});
        p.Draw(ArtPath::RegularPolygon(60, 110, 32, 7, 0.3f), s);
        p.Fill(ArtPath::Circle(50, 104, 7), Paint::Solid(PaintColor::Hex(0x4E342EAA)));
        p.Fill(ArtPath::Circle(70, 122, 5), Paint::Solid(PaintColor::Hex(0x4E342EAA)));
    };
    engine::SpriteArt::Register("BugSmash_Asteroid", rock);

    // A fly swatter, handle down: a mesh paddle on a long handle.
    engine::SpriteRecipe swatter;
    swatter.width = 1.6f;
    swatter.height = 3.f;
    swatter.pivotY = 0.7f;
    swatter.draw = [](ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(72, 150, 16, 150, 8), Paint::Solid(PaintColor::Hex(0xFFB74DFF)));
        engine::ShapeStyle s;
        s.shadow = {0, 6, 8, PaintColor::Hex(0x00000040)};
        s.outline = PaintColor::Hex(0x1565C0FF);
        s.outlineWidth = 5;
        s.fill = Paint::Solid(PaintColor::Hex(0x42A5F5E6));
        p.Draw(ArtPath::RoundedRect(14, 6, 132, 150, 30), s);
        // Lines fall at x 36, 58, 80, 102 and 124, inside the paddle that spans 14 to 146.
        for (float x = 36; x < 140; x += 22) {
            ArtPath l;
            l.MoveTo(x, 12).LineTo(x, 150);
            p.Stroke(l, PaintColor::Hex(0xBBDEFBAA), 2);
        }
        for (float y = 28; y < 150; y += 22) {
            ArtPath l;
            l.MoveTo(18, y).LineTo(142, y);
            p.Stroke(l, PaintColor::Hex(0xBBDEFBAA), 2);
        }
    };
    engine::SpriteArt::Register("BugSmash_Swatter", swatter);
}

// Puts a picture on the object itself rather than on a child. The pixel height asked for is a
// hundred per unit, rounded up, so a height of 1 asks for 100 pixels.
engine::SpriteRenderer* OwnSprite(engine::GameObject& g, const std::string& art, float height, int order) {
    auto* r = g.AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get(art, static_cast<int>(std::ceil(height * 100)), 100.f);
    r->sortingOrder = order;
    return r;
}

// The parts every bug has: its picture on its own object (so ice tints it), a death picture on its
// first child, a circle to tap, a kinematic body and a tap bound to OnTapped.
template <class T>
T* BugParts(engine::GameObject& g, const std::string& art, float scale, float speed, engine::Color splat) {
    // The Tappable below compares against the same string, so the two must be changed together.
    g.tag = "Bug";
    g.transform()->SetLocalScale({scale, scale, 1});
    // The requested pixels follow the scale, so the mothership at 1.7 asks for about 204 and an
    // unscaled bug for about 120.
    OwnSprite(g, art, kBugHeight * scale, kBugOrder);
    // Starts without art and lies one layer behind the living bug.
    engine::AddArtSprite(g.transform(), "Death", "", kBugHeight, {0, 0, 0}, 1, "Default", kBugOrder - 1);
    auto* rb = g.AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // Half of the 1.2 height, and so wider than the picture's own half width of 0.5.
    g.AddComponent<engine::CircleCollider2D>()->SetRadius(0.6f); // generous for small fingers
    auto* tap = g.AddComponent<RyxBase::GameUtils::Scripts::Tappable>();
    tap->tagToCompare = "Bug";
    auto* bug = g.AddComponent<T>();
    bug->moveSpeed = speed;
    bug->splatColor = splat;
    bug->collisionMask = engine::LayerMask::GetMask("Default");
    // The listener keeps a Ref and tests it, so a tap that arrives after the bug is gone does
    // nothing.
    engine::Ref<T> ref(bug);
    tap->onTap.AddListener([ref] {
        if (ref) ref->OnTapped();
    });
    return bug;
}

std::vector<std::shared_ptr<engine::AudioClip>> SquashSounds() {
    return {engine::SoundSynth::Get("squash"), engine::SoundSynth::Get("squelch")};
}

// Shared by the ladybug and the gold beetle. The treasure flag also makes the bug five percent
// larger.
void NormalBugTemplate(engine::GameObject& g, const char* art, bool treasure, float speed, engine::Color splat) {
    auto* bug = BugParts<NormalBug>(g, art, treasure ? 1.05f : 1.f, speed, splat);
    bug->isTreasureBug = treasure;
    bug->deathSprite = engine::SpriteCache::Get("BugSmash_Squashed", 120, 100.f);
    bug->smashSounds = SquashSounds();
}

void RegisterBugTemplates() {
    engine::Templates::Register(kNormalBug, [](engine::GameObject& g) { NormalBugTemplate(g, "BugSmash_Ladybug", false, 2.f, {1, 0.35f, 0.3f, 0.85f}); });
    // Set up by hand because NormalBugTemplate offers only the scales 1 and 1.05. This bug is
    // missing from the manager's spawn list and is named as the mothership's normalBugTemplate
    // instead.
    engine::Templates::Register(kBabyBug, [](engine::GameObject& g) {
        auto* bug = BugParts<NormalBug>(g, "BugSmash_BabyBug", 0.75f, 2.6f, {1, 0.55f, 0.8f, 0.85f});
        bug->deathSprite = engine::SpriteCache::Get("BugSmash_Squashed", 120, 100.f);
        bug->smashSounds = SquashSounds();
    });
    engine::Templates::Register(kTreasureBug, [](engine::GameObject& g) { NormalBugTemplate(g, "BugSmash_GoldBeetle", true, 3.f, {1, 0.85f, 0.2f, 0.9f}); });
    engine::Templates::Register(kAnt, [](engine::GameObject& g) {
        auto* ant = BugParts<AntBug>(g, "BugSmash_Ant", 0.85f, 2.4f, {0.55f, 0.35f, 0.25f, 0.85f});
        ant->deathSprite = engine::SpriteCache::Get("BugSmash_Squashed", 120, 100.f);
        ant->smashSounds = SquashSounds();
    });
    engine::Templates::Register(kExplosiveBug, [](engine::GameObject& g) {
        auto* shake = g.AddComponent<engine::CameraShakeImpulseSource>();
        // Stronger than a meteor's 0.12, as one bomb bug goes off where meteors have a lighter
        // shake each.
        shake->amplitude = 0.3f;
        auto* bomb = BugParts<ExplosiveBug>(g, "BugSmash_BombBug", 1.f, 1.8f, {1, 0.55f, 0.15f, 0.9f});
        bomb->explosionSound = engine::SoundSynth::Get("boom");
    });
    engine::Templates::Register(kZombieBug, [](engine::GameObject& g) {
        BugParts<ZombieBug>(g, "BugSmash_ZombieBug", 1.f, 1.2f, {0.55f, 0.8f, 0.3f, 0.85f});
    });
    engine::Templates::Register(kMothership, [](engine::GameObject& g) {
        auto* ship = BugParts<MothershipBug>(g, "BugSmash_Mothership", 1.7f, 1.f, {0.7f, 0.45f, 1, 0.85f});
        // Must be the name of a registered template; kBabyBug is registered above.
        ship->normalBugTemplate = kBabyBug;
    });
    for (int v = 0; v < 2; ++v)
        engine::Templates::Register("BugSmash_Splat" + std::to_string(v), [v](engine::GameObject& g) {
            // Order 2 keeps the stain on top of the lawn and underneath the bugs that walk over
            // it.
            OwnSprite(g, "BugSmash_Splat" + std::to_string(v), 1.f, 2);
        });

    engine::Templates::Register("BugSmash_Asteroid", [](engine::GameObject& g) {
        g.AddComponent<engine::CameraShakeImpulseSource>()->amplitude = 0.12f;
        auto* asteroid = g.AddComponent<Asteroid>();
        // In the art the rock sits left of and below the middle, to leave room for the tail. The
        // shift up and to the right brings the rock itself close to the object's position, where
        // the fire is centred.
        auto* graphic = engine::AddArtSprite(g.transform(), "Graphic", "BugSmash_Asteroid", 1.6f, {0.35f, 0.35f, 0}, 1, "Default", 40);
        auto* fire = engine::AddArtSprite(g.transform(), "Fire", "emoji:💥", 1.4f, {0, 0, 0}, 0.6f, "Default", 41);
        // Picture and fire are handed over separately, so the asteroid can switch one without the
        // other.
        asteroid->asteroidGraphic = engine::Ref<engine::GameObject>(graphic->gameObject());
        asteroid->fireEffect = engine::Ref<engine::GameObject>(fire->gameObject());
    });

    engine::Templates::Register("BugSmash_FlySwatter", [](engine::GameObject& g) {
        auto* rb = g.AddComponent<engine::Rigidbody2D>();
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* box = g.AddComponent<engine::BoxCollider2D>();
        // Close to the drawn paddle of 1.32 x 1.5, and without the handle.
        box->SetSize({1.3f, 1.4f});
        // As a trigger it reports overlaps but does not push bodies aside.
        box->SetIsTrigger(true);
        engine::AddArtSprite(g.transform(), "Swatter", "BugSmash_Swatter", 3.f, {0, 0, 0}, 1, "Default", 50);
        auto* swatter = g.AddComponent<FlySwatter>();
        swatter->slapSound = engine::SoundSynth::Get("slap");
        auto* dustObj = engine::GameObject::Create("Dust", g.transform());
        auto* dust = dustObj->AddComponent<engine::ParticleSystem>();
        // A small puff of sparks, not a party.
        if (engine::ParticlePresets::Configure(*dust, "FireworkBurst", {1, 1, 0.85f, 1})) {
            // Keeps the puff from starting by itself as soon as the swatter appears.
            dust->main.playOnAwake = false;
            dust->main.loop = false;
            dust->main.maxParticles = 18;
            dust->main.startLifetime = 0.45f;
            dust->main.startSize = 0.18f;
            // Assigned only when the preset could be configured; otherwise dustEffect stays unset.
            swatter->dustEffect = engine::Ref<engine::ParticleSystem>(dust);
        }
    });
}

// Makes white, outlined text at an anchored position. Callers may restyle it afterwards, as the
// game-over card does.
engine::ui::Text* Label(engine::Transform* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                        int fontSize, engine::ui::TextAnchor align) {
    auto* text = UiNode(name, parent, anchor, pos, size)->gameObject()->AddComponent<engine::ui::Text>();
    text->fontSize = fontSize;
    text->color = engine::Color::White();
    text->alignment = align;
    // Text must not take taps meant for a button under it.
    text->raycastTarget = false;
    // Lets a long score run past its box instead of wrapping onto a second line.
    text->horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
    auto* outline = text->gameObject()->AddComponent<engine::ui::Outline>();
    outline->effectColor = {0.1f, 0.35f, 0.1f, 0.8f};
    outline->effectDistance = {2.5f, -2.5f};
    return text;
}

// Builds one complete round under the parent: world first, then managers, then UI. The later parts
// are linked back into the managers, so points, powers and manager have to exist before the score,
// the ice and the card.
void BuildGameObject(engine::Transform* parent) {
    auto* game = engine::GameObject::Create("Bug Smash", parent);
    engine::Transform* gt = game->transform();
    float width = ScreenBoundsManager::GetScreenWidth();
    auto* lawn = Tinyvale::Games::Common::AddScreenArt(gt, "Lawn", "BugSmash_Lawn", 11.52f, -100, 1.02f);
    // Stretches sideways only when the view is wider than the art. A width of 25.6 gives 1.25 x
    // 1.02 = 1.275, while a width of 20.48 or less stays at 1.02.
    lawn->transform()->SetLocalScale({std::max(1.f, width / 20.48f) * 1.02f, 1.02f, 1});

    game->AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    auto* splats = game->AddComponent<SplatManager>();
    // These names must match the two splat templates registered above.
    splats->splatTemplates = {"BugSmash_Splat0", "BugSmash_Splat1"};
    auto* points = game->AddComponent<PointManager>();
    auto* manager = game->AddComponent<BugSplatGameManager>();
    manager->pointManager = engine::Ref<PointManager>(points);
    // Ladybugs come most often; each special bug about one time in ten.
    manager->bugTemplates = {kNormalBug, kNormalBug, kNormalBug, kNormalBug, kAnt, kAnt, kTreasureBug, kExplosiveBug, kZombieBug, kMothership};
    // Needs no captured state: it gets a parent and builds a whole new round below it, without
    // setting up the camera again.
    manager->rebuild = [](engine::Transform* p) { BuildBugSmash(p); };

    auto* powers = game->AddComponent<PowerUpManager>();
    powers->asteroidTemplate = "BugSmash_Asteroid";
    powers->flySwatterTemplate = "BugSmash_FlySwatter";
    powers->freezeSound = engine::SoundSynth::Get("freeze");
    auto* ice = Tinyvale::Games::Common::AddScreenArt(gt, "Ice", "BugSmash_Ice", 11.52f, 60, 1.02f);
    ice->transform()->SetLocalScale({std::max(1.f, width / 20.48f) * 1.02f, 1.02f, 1});
    // Hidden from the start; the power-up manager holds the reference through which it can be
    // shown.
    ice->gameObject()->SetActive(false);
    powers->IceBG = engine::Ref<engine::GameObject>(ice->gameObject());

    // The game's UI: the score at the top, the power-ups at the bottom right, the game-over card.
    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(*game, "Bug Smash UI");
    engine::Transform* ct = canvas->transform();
    // Top right, clear of the back button and of a banner across the top middle.
    auto* scoreText = Label(ct, "Score", {1, 1}, {-150, -62}, {260, 80}, 60, engine::ui::TextAnchor::MiddleCenter);
    auto* bestText = Label(ct, "Best", {1, 1}, {-150, -118}, {260, 44}, 30, engine::ui::TextAnchor::MiddleCenter);
    auto* score = scoreText->gameObject()->AddComponent<BigNumberUIDisplay>();
    score->textLabel = engine::Ref<engine::ui::Text>(scoreText);
    auto* best = bestText->gameObject()->AddComponent<BigNumberUIDisplay>();
    best->textLabel = engine::Ref<engine::ui::Text>(bestText);
    // The prefix carries its own colour tag, so only the word is yellow and the number keeps the
    // label's white.
    best->prefix = "<color=#FFF59D>Best</color> ";
    points->uiDisplay = engine::Ref<BigNumberUIDisplay>(score);
    points->highScoreDisplay = engine::Ref<BigNumberUIDisplay>(best);

    struct Power {
        PowerUpButton::PowerUpType type;
        const char* name;
        const char* sprite;
        const char* label;
        const char* art;
    };
    // Either the label or the art is filled in: two buttons show an emoji and the swatter shows
    // its own drawing.
    const Power kPowers[] = {{PowerUpButton::PowerUpType::Ice, "Ice Button", "Button_Round_Blue", "❄️", ""},
                             {PowerUpButton::PowerUpType::Meteor, "Meteor Button", "Button_Round_Orange", "☄️", ""},
                             {PowerUpButton::PowerUpType::Swatter, "Swatter Button", "Button_Round_Green", "", "BugSmash_Swatter"}};
    for (int i = 0; i < 3; ++i) {
        const Power& pw = kPowers[i];
        // Measured from the bottom right corner. The three buttons land at -390, -240 and -90, so
        // the last one in the list is nearest the corner.
        engine::Vec2 at{-90.f - 150.f * static_cast<float>(2 - i), 90};
        // The charge: a bright ring behind the button that closes as it fills up.
        auto* overlay = UiNode(std::string(pw.name) + " Charge", ct, {1, 0}, at, {148, 148})->gameObject()->AddComponent<engine::ui::Image>();
        // The disc is 148 across and the button 124, so a rim 12 wide stays visible around it.
        overlay->SetSprite("Circle");
        overlay->color = {1, 0.93f, 0.35f, 1};
        overlay->type = engine::ui::Image::Type::Filled;
        overlay->fillMethod = engine::ui::Image::FillMethod::Radial360;
        overlay->fillOrigin = 2;
        // The disc reaches beyond the button and must not catch taps itself.
        overlay->raycastTarget = false;
        auto* button = LabelledButton(ct, pw.name, {1, 0}, at, 124, pw.sprite, pw.label);
        // Tests the first character, so an empty string means there is no picture to add.
        if (*pw.art) {
            auto* pic = UiNode("Picture", button->transform(), {0.5f, 0.5f}, {0, 4}, {52, 96})->gameObject()->AddComponent<engine::ui::Image>();
            pic->SetSprite(pw.art);
            pic->raycastTarget = false;
            pic->transform()->SetLocalEulerAngles({0, 0, -20});
        }
        auto* power = button->gameObject()->AddComponent<PowerUpButton>();
        power->type = pw.type;
        // The button component gets both parts: the disc to show its charge and the button it acts
        // for.
        power->cooldownOverlay = engine::Ref<engine::ui::Image>(overlay);
        power->actionButton = engine::Ref<engine::ui::Button>(button);
        engine::Ref<PowerUpButton> ref(power);
        button->onClick.AddListener([ref] {
            if (ref) ref->OnButtonClick();
        });
    }

    // Made 4000 on a side so that the dimming runs past the edges of the canvas. The card is its
    // child and appears and disappears with it.
    auto* panel = UiNode("Game Over", ct, {0.5f, 0.5f}, {0, 0}, {4000, 4000});
    auto* dim = panel->gameObject()->AddComponent<engine::ui::Image>();
    dim->color = {0.05f, 0.15f, 0.1f, 0.45f};
    auto* card = UiNode("Card", panel, {0.5f, 0.5f}, {0, 0}, {560, 380});
    auto* cardImage = card->gameObject()->AddComponent<engine::ui::Image>();
    cardImage->SetSprite("Square_Rounded");
    cardImage->color = {1, 0.98f, 0.9f, 1};
    // The 120 x 144 size keeps the bug art's proportion of 1 to 1.2.
    auto* zombieFace = UiNode("Zombie", card, {0.5f, 1}, {0, -90}, {120, 144})->gameObject()->AddComponent<engine::ui::Image>();
    zombieFace->SetSprite("BugSmash_ZombieBug");
    zombieFace->raycastTarget = false;
    auto* oops = Label(card, "Oops", {0.5f, 0.5f}, {0, -10}, {520, 70}, 50, engine::ui::TextAnchor::MiddleCenter);
    oops->SetText("Oops! A zombie bug!");
    oops->color = {0.2f, 0.45f, 0.15f, 1};
    // Label's dark outline is meant for white text; here the text is dark green on a cream card,
    // so the outline turns pale.
    oops->GetComponent<engine::ui::Outline>()->effectColor = {1, 1, 1, 0.6f};
    auto* again = LabelledButton(card, "Play Again", {0.5f, 0}, {0, 84}, 120, "Button_Round_Green", "↻");
    engine::Ref<BugSplatGameManager> m(manager);
    again->onClick.AddListener([m] {
        // The Ref is tested first, because the button can outlast the manager it was made for.
        if (m) m->RestartGame();
    });
    // Hands over the outer panel rather than the card, so switching it off removes the dimming as
    // well.
    manager->gameOverUI = engine::Ref<engine::GameObject>(panel->gameObject());
}

} // namespace

// Entry point for the first build and for the manager's rebuild, so both give the same scene.
void BuildBugSmash(engine::Transform* parent) { BuildGameObject(parent); }

void RegisterBugSmash() {
    // Keeps the art from being registered again on a repeated call; the templates below are
    // registered every time.
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    RegisterBugTemplates();
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        // The camera belongs to the root template and is set up outside BuildBugSmash, so a
        // rebuilt round goes on using the existing one.
        Tinyvale::Games::Common::EnsureGameCamera(root, {0.6f, 0.85f, 0.45f, 1});
        BuildBugSmash(root.transform());
    });
}

} // namespace _1_BugSmash
