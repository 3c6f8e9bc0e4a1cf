/*
 * Builds a tooth brushing game in code: it paints the pictures, makes the animation clips and
 * registers templates for the animals, the mouths and the whole game. BuildGame registers the art
 * first, then creates the animal, its mouth, the stage cards, the progress bar and one tool per
 * stage. The course of play is left to the manager component, which receives Refs to these objects
 * and the template names of further animals and mouths. Each tool carries a counter that tells the
 * manager when its stage is complete.
 */
#include "Tinyvale/Games/_NewGames/Brushing/BrushingGame.h"

#include <string>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "RyxBase/GameUtils/Scripts/Counter.h"
#include "RyxBase/GameUtils/Scripts/ProgressBar.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/_NewGames/Brushing/Scripts/BrushingGameAnimals.h"
#include "Tinyvale/Games/_NewGames/Brushing/Scripts/BrushingMinigameManager.h"
#include "Tinyvale/Games/_NewGames/Brushing/Scripts/BrushingTool.h"
#include "Tinyvale/Games/_NewGames/Brushing/Scripts/MouthHandler.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace _NewGames::Brushing {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::PaintColor;
using Scripts::BrushingMinigameManager;
using Scripts::BrushingTool;
using Scripts::MouthHandler;
using Scripts::Tooth;

constexpr float kToothSize = 0.95f;
constexpr float kMouthWidth = 4.2f, kMouthHeight = 2.5f;
constexpr float kHeadSize = 7.2f;

// Colours are written as red, green, blue and alpha, so a trailing FF means opaque. The name
// becomes part of the sprite and template names and so must be unique.
struct AnimalLook {
    const char* name;
    uint32_t fur, inner;
    int ears; // 0 round, 1 pointed
};
// The manager's list of animals takes this order, and row 0 is the animal that BuildGame puts on
// stage first. A row must be filled for each of the kAnimalCount places, since an empty one would
// leave a null name for the string building below.
const AnimalLook kAnimals[kAnimalCount] = {
    {"Hippo", 0xA99BD8FF, 0xF3B5C9FF, 0},
    {"Bear", 0xC68B59FF, 0xF2D2B0FF, 0},
    {"Cat", 0xFFB85CFF, 0xFFE3C2FF, 1},
};

struct ToolLook {
    const char* label;
    const char* emoji;
    const char* sound;
    uint32_t card;
};
// Row i belongs to stage i: BuildGame uses the index for both card and tool and gives the progress
// bar to the row whose index equals Stages::Brush. The rows must therefore keep the order of that
// enum.
const ToolLook kTools[BrushingMinigameManager::kStageCount] = {
    {"Floss", "\xF0\x9F\x92\xA6", "water_spray", 0x7CC8FFFF},   // water drops
    {"Sponge", "\xF0\x9F\xA7\xBD", "scrub", 0xFFE066FF},
    {"Brush", "\xF0\x9F\xAA\xA5", "scrub", 0x8EE29BFF},
    {"Sparkle", "\xE2\x9C\xA8", "sparkle", 0xF7A8E0FF},
};

// Positions are fractions of the picture's width and height, with y counted downward, so the
// drawing fits any size. The variant moves the spots of a sad tooth, or adds a star to a happy
// one; the outline is the same for all.
void DrawTooth(ArtPainter& p, bool happy, int variant) {
    const float w = p.Width(), h = p.Height();
    engine::ShapeStyle s;
    const PaintColor top = happy ? PaintColor::Hex(0xFFFFFFFF) : PaintColor::Hex(0xF4E6B0FF);
    const PaintColor bottom = happy ? PaintColor::Hex(0xE8F1FFFF) : PaintColor::Hex(0xDCC57EFF);
    s.fill = engine::Paint::Linear(0, 0, 0, h, {{0.f, top}, {1.f, bottom}});
    s.outline = happy ? PaintColor::Hex(0xB9CCE6FF) : PaintColor::Hex(0xB39B55FF);
    s.outlineWidth = 3;
    ArtPath tooth;
    // The outline runs clockwise from the upper left: over the crown, down the right side to a
    // root tip, up to the notch between the roots at (0.5, 0.78), down to the other tip and back
    // up the left side.
    tooth.MoveTo(w * 0.18f, h * 0.14f)
        .CurveTo(w * 0.3f, h * 0.04f, w * 0.7f, h * 0.04f, w * 0.82f, h * 0.14f)
        .CurveTo(w * 0.94f, h * 0.4f, w * 0.86f, h * 0.7f, w * 0.76f, h * 0.92f)
        .CurveTo(w * 0.7f, h * 0.98f, w * 0.6f, h * 0.9f, w * 0.5f, h * 0.78f)
        .CurveTo(w * 0.4f, h * 0.9f, w * 0.3f, h * 0.98f, w * 0.24f, h * 0.92f)
        .CurveTo(w * 0.14f, h * 0.7f, w * 0.06f, h * 0.4f, w * 0.18f, h * 0.14f);
    tooth.Close();
    p.Draw(tooth, s);
    const PaintColor ink = PaintColor::Hex(0x4A3A5AFF);
    p.Fill(ArtPath::Circle(w * 0.36f, h * 0.36f, w * 0.055f), engine::Paint::Solid(ink));
    p.Fill(ArtPath::Circle(w * 0.64f, h * 0.36f, w * 0.055f), engine::Paint::Solid(ink));
    ArtPath mouth;
    if (happy) {
        // The control points lie lower than the ends, 0.6 against 0.5, which bends the line into a
        // smile. The sad mouth has them higher than its ends, 0.5 against 0.58, and so turns down.
        mouth.MoveTo(w * 0.36f, h * 0.5f).CurveTo(w * 0.42f, h * 0.6f, w * 0.58f, h * 0.6f, w * 0.64f, h * 0.5f);
        p.Fill(ArtPath::Ellipse(w * 0.27f, h * 0.5f, w * 0.07f, h * 0.035f), engine::Paint::Solid(PaintColor::Hex(0xFF9AB066)));
        p.Fill(ArtPath::Ellipse(w * 0.73f, h * 0.5f, w * 0.07f, h * 0.035f), engine::Paint::Solid(PaintColor::Hex(0xFF9AB066)));
        p.DrawGloss(w * 0.3f, h * 0.2f, w * 0.1f, h * 0.05f, -0.5f, 0.9f);
        if (variant) p.Draw(ArtPath::Star(w * 0.8f, h * 0.14f, w * 0.12f, 4, 0.35f), {engine::Paint::Solid(PaintColor::Hex(0xFFE45CFF))});
    } else {
        mouth.MoveTo(w * 0.38f, h * 0.58f).CurveTo(w * 0.44f, h * 0.5f, w * 0.56f, h * 0.5f, w * 0.62f, h * 0.58f);
        const PaintColor spot = PaintColor::Hex(0x9C7A3F99);
        p.Fill(ArtPath::Circle(w * (variant ? 0.7f : 0.3f), h * 0.72f, w * 0.06f), engine::Paint::Solid(spot));
        p.Fill(ArtPath::Circle(w * (variant ? 0.28f : 0.72f), h * 0.22f, w * 0.04f), engine::Paint::Solid(spot));
    }
    p.Stroke(mouth, ink, w * 0.04f);
}

// Painted from back to front: the ears come first so that the head's ellipse covers their lower
// rim, and the muzzle, eyes, cheeks and nose go on top.
void DrawHead(ArtPainter& p, const AnimalLook& a) {
    const float w = p.Width(), h = p.Height();
    const PaintColor fur = PaintColor::Hex(a.fur), inner = PaintColor::Hex(a.inner);
    engine::ShapeStyle s;
    s.fill = engine::Paint::Linear(0, 0, 0, h, {{0.f, fur.Lighter(0.18f)}, {1.f, fur.Darker(0.06f)}});
    s.outline = fur.Darker(0.3f);
    s.outlineWidth = 6;
    s.shadow = {0, 10, 16, PaintColor::Hex(0x00000030)};
    // One body serves both sides, with side as the sign of the offset: the ear centres fall at
    // 0.19 and 0.81 of the width.
    for (float side : {-1.f, 1.f}) {
        const float ex = w / 2 + side * w * 0.31f, ey = h * 0.16f;
        if (a.ears == 0) {
            p.Draw(ArtPath::Circle(ex, ey, w * 0.12f), s);
            p.Fill(ArtPath::Circle(ex, ey, w * 0.065f), engine::Paint::Solid(inner));
        } else {
            p.Draw(ArtPath::RegularPolygon(ex, ey + h * 0.02f, w * 0.15f, 3, side * 0.2f), s);
            p.Fill(ArtPath::RegularPolygon(ex, ey + h * 0.04f, w * 0.08f, 3, side * 0.2f), engine::Paint::Solid(inner));
        }
    }
    p.Draw(ArtPath::Ellipse(w / 2, h * 0.55f, w * 0.44f, h * 0.42f), s);
    p.Fill(ArtPath::Ellipse(w / 2, h * 0.72f, w * 0.36f, h * 0.24f), engine::Paint::Solid(inner));
    const PaintColor ink = PaintColor::Hex(0x3A2E45FF);
    for (float side : {-1.f, 1.f}) {
        const float ex = w / 2 + side * w * 0.17f, ey = h * 0.36f;
        p.Fill(ArtPath::Circle(ex, ey, w * 0.07f), engine::Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
        // Pupil and highlight offsets leave side out on purpose of symmetry: both eyes look the
        // same way, while mirrored offsets would make the animal squint.
        p.Fill(ArtPath::Circle(ex + w * 0.01f, ey + h * 0.005f, w * 0.04f), engine::Paint::Solid(ink));
        p.Fill(ArtPath::Circle(ex + w * 0.022f, ey - h * 0.012f, w * 0.013f), engine::Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
        p.Fill(ArtPath::Ellipse(w / 2 + side * w * 0.3f, h * 0.5f, w * 0.06f, h * 0.03f), engine::Paint::Solid(PaintColor::Hex(0xFF8FA866)));
    }
    p.Fill(ArtPath::Ellipse(w / 2, h * 0.47f, w * 0.05f, h * 0.03f), engine::Paint::Solid(ink));
}

// Paints just the opening, the gums and the tongue; BuildMouth sets the teeth over it as objects
// of their own, so that each can change its face. The variant picks the gum colour and the
// tongue's width and colour.
void DrawMouth(ArtPainter& p, int variant) {
    const float w = p.Width(), h = p.Height();
    engine::ShapeStyle s;
    s.fill = engine::Paint::Linear(0, 0, 0, h, {{0.f, PaintColor::Hex(0x6B1E3AFF)}, {1.f, PaintColor::Hex(0x9E2F4FFF)}});
    s.outline = PaintColor::Hex(0x4A1028FF);
    s.outlineWidth = 5;
    p.Draw(ArtPath::RoundedRect(4, 4, w - 8, h - 8, h * 0.45f), s);
    const PaintColor gum = PaintColor::Hex(variant ? 0xFF8FB1FF : 0xF37A9EFF);
    p.Fill(ArtPath::RoundedRect(w * 0.08f, 6, w * 0.84f, h * 0.2f, h * 0.1f), engine::Paint::Solid(gum));
    // Mirrors the upper gum: it ends at 0.8h - 6 + 0.2h, which is 6 above the lower edge, just as
    // the upper one begins 6 below the top.
    p.Fill(ArtPath::RoundedRect(w * 0.08f, h * 0.8f - 6, w * 0.84f, h * 0.2f, h * 0.1f), engine::Paint::Solid(gum));
    p.Fill(ArtPath::Ellipse(w / 2, h * 0.56f, w * (variant ? 0.2f : 0.26f), h * 0.14f),
           engine::Paint::Solid(PaintColor::Hex(variant ? 0xFF6F91FF : 0xE95A7EFF)));
}

void RegisterArt() {
    // One name stands for the whole set. The pictures are registered together, so when this one is
    // present the others are too, and building the game again skips the work.
    if (engine::SpriteArt::Has("Tooth_Sad_A")) return;
    for (int happy = 0; happy < 2; ++happy)
        for (int v = 0; v < 2; ++v) {
            engine::SpriteRecipe r;
            // The recipe keeps the painter and may call it after this loop has ended, so the loop
            // values are captured by copy.
            r.draw = [happy, v](ArtPainter& p) { DrawTooth(p, happy != 0, v); };
            engine::SpriteArt::Register(std::string(happy ? "Tooth_Happy_" : "Tooth_Sad_") + (v ? "B" : "A"), r);
        }
    for (const auto& a : kAnimals) {
        engine::SpriteRecipe r;
        r.width = r.height = kHeadSize;
        // The head's 7.2 units at 60 pixels per unit make a picture of 432 pixels a side.
        r.pixelsPerUnit = 60;
        r.draw = [a](ArtPainter& p) { DrawHead(p, a); };
        engine::SpriteArt::Register(std::string("Brushing_Head_") + a.name, r);
        engine::SpriteRecipe lips;
        // Larger than the mouth picture, 4.7 by 2.9 units against 4.2 by 2.5. Both are centred on
        // the same point, so the closed lips cover the opening with a margin all round.
        lips.width = kMouthWidth + 0.5f;
        lips.height = kMouthHeight + 0.4f;
        lips.pixelsPerUnit = 60;
        const PaintColor inner = PaintColor::Hex(a.inner);
        lips.draw = [inner](ArtPainter& p) {
            const float w = p.Width(), h = p.Height();
            // The same colour as the muzzle in DrawHead, so that the closed lips blend into the
            // face.
            p.Fill(ArtPath::RoundedRect(2, 2, w - 4, h - 4, h * 0.45f), engine::Paint::Solid(inner));
            ArtPath smile;
            smile.MoveTo(w * 0.25f, h * 0.45f).CurveTo(w * 0.4f, h * 0.68f, w * 0.6f, h * 0.68f, w * 0.75f, h * 0.45f);
            p.Stroke(smile, PaintColor::Hex(0x5A3A4AFF), h * 0.07f);
        };
        engine::SpriteArt::Register(std::string("Brushing_Lips_") + a.name, lips);
    }
    for (int v = 0; v < kMouthCount; ++v) {
        engine::SpriteRecipe r;
        r.width = kMouthWidth;
        r.height = kMouthHeight;
        r.pixelsPerUnit = 60;
        r.draw = [v](ArtPainter& p) { DrawMouth(p, v); };
        engine::SpriteArt::Register("Brushing_Mouth_" + std::to_string(v), r);
    }
}

// Gives the teeth one shared controller. The static holds it only weakly: it lives as long as
// something else keeps it, and the next call after that builds a new one.
std::shared_ptr<engine::AnimatorController> ToothController() {
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Tooth";
    // Each state is named after the sprite it shows, and BuildMouth finds the states by these
    // names, so the two places must change together.
    for (const char* v : {"A", "B"}) {
        const std::string sad = std::string("Tooth_Sad_") + v, happy = std::string("Tooth_Happy_") + v;
        // The first and last keys of each clip are equal, so the loop closes without a jump: the
        // sad tooth sways slowly from -3 to 3 degrees and back, the happy one wiggles by 8 degrees
        // in half the time.
        c->AddState(engine::KeyframeClip(sad, 1.6f, true)
                        .Sprite("", {{0, sad}})
                        .Rotate("", {{0, -3}, {0.8f, 3}, {1.6f, -3}})
                        .Build());
        c->AddState(engine::KeyframeClip(happy, 0.8f, true)
                        .Sprite("", {{0, happy}})
                        .Rotate("", {{0, 0}, {0.2f, 8}, {0.4f, 0}, {0.6f, -8}, {0.8f, 0}})
                        .Build());
    }
    cached = c;
    return c;
}

struct AnimalClips {
    std::shared_ptr<engine::AnimationClip> idle, closing, thumbs;
    std::shared_ptr<engine::AnimatorController> controller;
};
const AnimalClips& Clips() {
    // Built at the first call and kept until the program ends, so the animals share one set of
    // clips.
    static const AnimalClips clips = [] {
        AnimalClips a;
        a.idle = engine::MakeBounceClip("Brushing_Idle", 1.6f, 0.12f, 0, true, "Head");
        // The clips reach their targets by child name. Head, Lips and Thumb must match the names
        // that BuildAnimal gives, or the keys have nothing to move. The lips grow from almost
        // flat, overshoot to 1.05 at 0.45 seconds and settle at 1.
        a.closing = engine::KeyframeClip("Brushing_Close", 0.6f)
                        .Active("Lips", {{0, true}})
                        .Scale("Lips", {{0, 0.05f}, {0.45f, 1.05f}, {0.6f, 1.f}})
                        .Build();
        // Repeats the closed state of the lips, so that the mouth stays shut while the thumb pops
        // up and waves.
        a.thumbs = engine::KeyframeClip("Brushing_ThumbsUp", 1.4f)
                       .Active("Lips", {{0, true}})
                       .Scale("Lips", {{0, 1.f}})
                       .Active("Thumb", {{0, true}})
                       .Scale("Thumb", {{0, 0.f}, {0.35f, 1.2f}, {0.5f, 1.f}, {1.4f, 1.f}})
                       .Rotate("Thumb", {{0.5f, 0}, {0.75f, 14}, {1.f, -10}, {1.25f, 6}, {1.4f, 0}})
                       .Build();
        a.controller = std::make_shared<engine::AnimatorController>();
        a.controller->name = "BrushingAnimal";
        a.controller->AddState(a.idle);
        // Closing leads on to the thumbs-up without further calls: exit time 1 waits for the
        // clip's full 0.6 seconds, and duration 0 switches without a blend. The target is given by
        // name, which is why its state can be added afterwards.
        a.controller->AddState(a.closing).AddTransition(a.thumbs->name).ExitTime(1).Duration(0);
        a.controller->AddState(a.thumbs);
        return a;
    }();
    return clips;
}

// The mouth opening sits on the lower half of the head; the animal's lips close over it.
constexpr float kMouthY = -1.45f;

void BuildAnimal(engine::GameObject& root, const AnimalLook& look) {
    auto* head = engine::AddArtSprite(root.transform(), "Head", std::string("Brushing_Head_") + look.name, kHeadSize, {0, 0, 0.2f}, 1, "Default", 0);
    // Its idle bob is a few pixels each way: drawn at whole pixels it repaints the big head only when it
    // crosses one, not every frame for a fraction of one.
    head->pixelSnap = true;
    // Sorting order 6 puts the lips above the opening at 2 and the teeth at 3, with the thumb
    // above them at 7. Lips and thumb both start inactive, and the clips switch them on.
    auto* lips = engine::AddArtSprite(root.transform(), "Lips", std::string("Brushing_Lips_") + look.name, kMouthHeight + 0.4f,
                                      {0, kMouthY, -0.2f}, 1, "Default", 6);
    lips->gameObject()->SetActive(false);
    // The clip scales the hand; the picture under it carries the size (emoji come at the font's own).
    auto* thumb = engine::GameObject::Create("Thumb", root.transform());
    thumb->transform()->SetLocalPosition({3.1f, -1.9f, -0.3f});
    auto* hand = engine::AddArtSprite(thumb->transform(), "Picture", "emoji:\xF0\x9F\x91\x8D", 2.4f, {0, 0, 0}, 1, "Default", 7);
    // Brings the picture to 2.4 units high whatever size the font yields: a sprite 1.2 high gets a
    // scale of 2. The test on the height also keeps an empty picture from causing a division by
    // zero.
    if (hand->sprite && hand->sprite->size().y > 0) {
        const float k = 2.4f / hand->sprite->size().y;
        hand->transform()->SetLocalScale({k, k, 1});
    }
    thumb->SetActive(false);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(Clips().controller);
    auto* animal = root.AddComponent<BrushingGameAnimals>();
    animal->closingAnimation = Clips().closing;
    animal->thumbsUpAnimation = Clips().thumbs;
    animal->animator = engine::Ref<engine::Animator>(animator);
}

// Makes the opening and its teeth, all starting with the same sad face. Each tooth gets a Ref to
// the handler, and the handler gets each tooth's animator, so either side can reach the other.
void BuildMouth(engine::GameObject& root, int variant) {
    engine::AddArtSprite(root.transform(), "Opening", "Brushing_Mouth_" + std::to_string(variant), kMouthHeight, {0, 0, 0.1f}, 1, "Default", 2);
    auto* mouth = root.AddComponent<MouthHandler>();
    const float xs[] = {-1.15f, 0, 1.15f};
    for (int i = 0; i < kTeethPerMouth; ++i) {
        // The first three teeth form the upper row and the rest the lower one, with i % 3 as the
        // column: tooth 4 stands at x 0 and y -0.55. The layout has six places, so a seventh tooth
        // would land on tooth 3.
        const bool top = i < 3;
        auto* t = engine::GameObject::Create("Tooth " + std::to_string(i), root.transform());
        t->transform()->SetLocalPosition({xs[i % 3], top ? 0.55f : -0.55f, 0});
        t->transform()->SetLocalScale({kToothSize, kToothSize, 1});
        auto* sr = t->AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::SpriteCache::Get("Tooth_Sad_A");
        sr->sortingOrder = 3;
        // Two radii come to 0.9 at most, while neighbouring teeth stand at least 1.1 apart, so
        // their colliders do not overlap.
        t->AddComponent<engine::CircleCollider2D>()->SetRadius(0.45f);
        auto* animator = t->AddComponent<engine::Animator>();
        animator->SetController(ToothController());
        auto* tooth = t->AddComponent<Tooth>();
        tooth->animator = engine::Ref<engine::Animator>(animator);
        tooth->mouth = engine::Ref<MouthHandler>(mouth);
        mouth->animators.emplace_back(animator);
    }
    for (const char* v : {"A", "B"}) {
        // Takes the clips from the shared controller, so both lists have A at index 0 and B at
        // index 1, and one index gives the sad and the happy look of the same variant. The state
        // must exist, as the result is used without a check.
        mouth->sadExpressions.push_back(ToothController()->mutableState(std::string("Tooth_Sad_") + v)->clip);
        mouth->happyExpressions.push_back(ToothController()->mutableState(std::string("Tooth_Happy_") + v)->clip);
    }
}

engine::ui::RectTransform* Panel(engine::Transform* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pivot,
                                 engine::Vec2 pos, engine::Vec2 size, engine::Color colour) {
    auto* rt = Tinyvale::Games::Common::UiNode(name, parent, anchor, pos, size);
    rt->SetPivot(pivot);
    auto* image = rt->gameObject()->AddComponent<engine::ui::Image>();
    image->SetSprite("Square_Rounded");
    image->color = colour;
    // Panels are there to be seen; with this off they do not catch touches meant for what lies
    // beneath them.
    image->raycastTarget = false;
    return rt;
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.86f, 0.95f, 1.f, 1});
    // Has to come before the templates are instantiated, because the animal and mouth builders ask
    // for these pictures by name.
    RegisterArt();
    root.AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();

    auto* animalParent = engine::GameObject::Create("AnimalParent", root.transform());
    animalParent->transform()->SetLocalPosition({2.4f, 0.3f, 0});
    auto* first = engine::Instantiate(std::string("Brushing_Animal_") + kAnimals[0].name, animalParent->transform());
    // The mouth hangs beside the animal under AnimalParent, not inside it. Either can be replaced
    // without the other, and moving AnimalParent carries both.
    auto* mouthParent = engine::GameObject::Create("MouthParent", animalParent->transform());
    mouthParent->transform()->SetLocalPosition({0, kMouthY, 0});
    engine::Instantiate("Brushing_Mouth_0", mouthParent->transform());

    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "BrushingCanvas");
    std::vector<engine::Ref<engine::ui::RectTransform>> cards;
    for (int i = 0; i < BrushingMinigameManager::kStageCount; ++i) {
        // The pivot is the middle of the card's top edge: at y 80 and 92 high, the top stands 80
        // above the bottom of the screen and the last 12 run off below it.
        const auto& t = kTools[i];
        // At rest the card stands on the bottom edge; the manager first tucks it below the screen.
        auto* card = Panel(canvas->transform(), std::string("Card ") + t.label, {0.5f, 0}, {0.5f, 1}, {0, 80}, {300, 92},
                           engine::Color::FromRGBA8(t.card));
        auto* icon = Tinyvale::Games::Common::UiNode("Icon", card->transform(), {0, 0.5f}, {52, 0}, {70, 70});
        icon->gameObject()->AddComponent<engine::ui::Image>()->SetSprite(std::string("emoji:") + t.emoji);
        auto* label = Tinyvale::Games::Common::UiNode("Label", card->transform(), {0.5f, 0.5f}, {40, 0}, {190, 80});
        auto* text = label->gameObject()->AddComponent<engine::ui::Text>();
        text->SetText(t.label);
        text->fontSize = 44;
        text->alignment = engine::ui::TextAnchor::MiddleCenter;
        text->color = engine::Color::FromRGBA8(0x3D2E57FF);
        cards.emplace_back(card);
    }
    // The brush stage's bar along the top.
    auto* bar = Panel(canvas->transform(), "ProgressBar", {0, 1}, {0, 1}, {150, -160}, {380, 46}, engine::Color::FromRGBA8(0xFFFFFFDD));
    auto* fillArea = Tinyvale::Games::Common::UiNode("FillArea", bar->transform(), {0, 0}, {0, 0}, {0, 0});
    // Stretched over the whole bar, then made 12 smaller each way, which leaves a margin of 6 on
    // every side: 368 by 34 inside the bar's 380 by 46.
    fillArea->SetAnchors({0, 0}, {1, 1});
    fillArea->SetSizeDelta({-12, -12});
    auto* fill = Panel(fillArea->transform(), "Fill", {0, 0}, {0, 0.5f}, {0, 0}, {0, 0}, engine::Color::FromRGBA8(0x46C872FF));
    // Pinned to the left edge at full height and with no width, which is the look of an empty bar;
    // the slider drives it from there through fillRect.
    fill->SetAnchors({0, 0}, {0, 1});
    fill->SetSizeDelta({0, 0});
    auto* slider = bar->gameObject()->AddComponent<engine::ui::Slider>();
    slider->fillRect = engine::Ref<engine::ui::RectTransform>(fill);
    // The bar only reports progress, so the player must not be able to drag it.
    slider->interactable = false;
    slider->SetValueWithoutNotify(0);

    auto* manager = root.AddComponent<BrushingMinigameManager>();
    std::vector<engine::Ref<engine::GameObject>> tools;
    for (int i = 0; i < BrushingMinigameManager::kStageCount; ++i) {
        const auto& t = kTools[i];
        auto* tool = engine::GameObject::Create(std::string("Tool ") + t.label, root.transform());
        // Waits far to the left and inactive; the manager receives the tool through its objects
        // list.
        tool->transform()->SetLocalPosition({-30, 0, 0});
        auto* picture = engine::AddArtSprite(tool->transform(), "Picture", std::string("emoji:") + t.emoji, 2.4f, {0, 0, 0}, 1, "Default", 10);
        // Emoji come at their font's own size.
        if (picture->sprite && picture->sprite->size().y > 0) {
            const float k = 2.4f / picture->sprite->size().y;
            picture->transform()->SetLocalScale({k, k, 1});
        }
        tool->AddComponent<engine::CircleCollider2D>()->SetRadius(1.2f);
        auto* drag = tool->AddComponent<RyxBase::GameUtils::Scripts::Basic::Draggable>();
        drag->onIncorrectHandle = RyxBase::GameUtils::Scripts::Basic::ObjectResetType::ResetPosition;
        drag->resetDuration = 0.4f;
        drag->dragDelay = 0.2f;
        auto* counter = tool->AddComponent<RyxBase::GameUtils::Scripts::Counter>();
        // The target is the number of teeth in a mouth, so the stage completes when the counter
        // has gone up once for each of them.
        counter->targetValue = kTeethPerMouth;
        // Held as a Ref and tested in the listener, so a counter that fires after the manager is
        // gone does nothing.
        engine::Ref<BrushingMinigameManager> m(manager);
        counter->onTargetReached.AddListener(tool, [m](int) {
            if (m) m->CurrentStageCompleted();
        });
        auto* rub = tool->AddComponent<BrushingTool>();
        rub->rubSound = engine::SoundSynth::Get(t.sound);
        tool->SetActive(false);
        tools.emplace_back(tool);
        if (i == static_cast<int>(BrushingMinigameManager::Stages::Brush)) {
            // On the canvas, which stays up: the bar drains while hidden, ready for the next brushing.
            auto* progress = canvas->gameObject()->AddComponent<RyxBase::GameUtils::Scripts::ProgressBar>();
            progress->slider = engine::Ref<engine::ui::Slider>(slider);
            progress->counter = engine::Ref<RyxBase::GameUtils::Scripts::Counter>(counter);
            // Equal to the counter's target, so the bar is full exactly when the brush stage
            // completes.
            slider->maxValue = static_cast<float>(kTeethPerMouth);
        }
    }
    bar->gameObject()->SetActive(false);

    auto effect = [](engine::Transform* parent, const std::string& name, const std::string& preset, engine::Vec3 at, bool loop) {
        auto* go = engine::GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(at);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        // The preset goes in first, so that it cannot overwrite the two settings made after it.
        // With playOnAwake off the effect stays quiet until it is played.
        engine::ParticlePresets::Configure(*ps, preset);
        ps->main.playOnAwake = false;
        ps->main.loop = loop;
        return ps;
    };
    // The sparkles loop and hang on MouthParent, so they follow the mouth and run until stopped.
    // The confetti hangs on the root above the middle and plays once for each start.
    manager->sparkles = engine::Ref<engine::ParticleSystem>(effect(mouthParent->transform(), "Sparkles", "SparkleTrail", {0, 0, -1}, true));
    manager->confetti = engine::Ref<engine::ParticleSystem>(effect(root.transform(), "Confetti", "Confetti", {0, 5.5f, -1}, false));
    // Cards and tools were filled by loops over the same stage index, so entry i of both lists
    // belongs to one stage.
    manager->uiCards = cards;
    manager->objects = tools;
    // Template names rather than objects, from which new mouths and animals can be instantiated.
    // They must be spelled as in RegisterTeethBrushing.
    for (int v = 0; v < kMouthCount; ++v) manager->mouthObjects.push_back("Brushing_Mouth_" + std::to_string(v));
    for (const auto& a : kAnimals) manager->animals.push_back(std::string("Brushing_Animal_") + a.name);
    manager->animalParent = engine::Ref<engine::Transform>(animalParent->transform());
    manager->mouthParent = engine::Ref<engine::Transform>(mouthParent->transform());
    // If the first animal could not be made, first is null and so is the Ref.
    manager->currAnimal = engine::Ref<BrushingGameAnimals>(first ? first->GetComponent<BrushingGameAnimals>() : nullptr);
    manager->currAnimalIndex = 1;
    manager->progressbar = engine::Ref<engine::GameObject>(bar->gameObject());
    manager->confettiSound = engine::SoundSynth::Get("tada");
    manager->smallVictorySound = engine::SoundSynth::Get("chime");
}

} // namespace

// Stores builders only; nothing is painted or created until a template is instantiated. It must
// run before the game is built, because BuildGame instantiates the animal and mouth templates by
// name. Each builder keeps its own copy of the look or the variant number.
void RegisterTeethBrushing() {
    for (const auto& a : kAnimals)
        engine::Templates::Register(std::string("Brushing_Animal_") + a.name, [a](engine::GameObject& g) { BuildAnimal(g, a); });
    for (int v = 0; v < kMouthCount; ++v)
        engine::Templates::Register("Brushing_Mouth_" + std::to_string(v), [v](engine::GameObject& g) { BuildMouth(g, v); });
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace _NewGames::Brushing
