/*
 * Builds in code a game in which an animal is mixed from a head, a body and legs, each in its own
 * sliding strip. For each animal it registers three part templates and one whole, dancing figure,
 * and then the game scene. A part is the full kit figure with the rest hidden, shifted so that it
 * lands at the same height in the world as in the whole figure; that is why parts of different
 * animals fit together. The scene builder lays out masks, frames, strips, buttons and the wipe,
 * and gives MixAndMatchGameHandler references to them along with the animals' template names.
 */
#include "Tinyvale/Games/MixAndMatch/MixAndMatchGame.h"

#include <memory>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorial.h"
#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/MixAndMatch/MixAndMatchGameHandler.h"
#include "Tinyvale/Games/MixAndMatch/PartHandler.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/CharacterArt.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Tinyvale::Games::MixAndMatch {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kScale = 2.f;       // the kit figure's scale (natural height 3.2)
constexpr float kFeetY = -4.1f;     // world y of the figure's soles
constexpr float kWindowWidth = 5.6f;
// The window ends 2.8 from its centre, and a neighbour's near edge is at 7 - 2.8 = 4.2, so it
// stays out of sight.
constexpr float kSlotSpacing = 7.f; // a neighbour slot sits outside the window
// Together with half the window this makes each slot's hiddenBeyond 2.8 + 2.6 = 5.4, which is
// below kSlotSpacing, so a slot one spacing away is past that limit. A clip that reaches further
// out needs a larger value here, or its figure could be hidden while still partly in view.
constexpr float kFigureReach = 2.6f; // the most a figure's part reaches out from its slot's centre, dancing included
// The strips' windows, bottom to top edges: legs, body, head.
struct Strip { const char* name; PartType type; float low, high; };
// The order matters. BuildGame takes the top edge from the first entry and the bottom edge from
// the third, and the frame sprites are numbered by position. Neighbouring strips share an edge, at
// 0.95 and -1.75.
constexpr Strip kStrips[] = {
    {"Tops", PartType::Top, 0.95f, 4.75f},
    {"Middles", PartType::Middle, -1.75f, 0.95f},
    {"Bottoms", PartType::Bottom, -4.35f, -1.75f},
};
// For Tops this is (0.95 + 4.75) / 2 = 2.85, with a height of 3.8.
float Centre(const Strip& s) { return (s.low + s.high) / 2; }
float Height(const Strip& s) { return s.high - s.low; }

// Kit units (before kScale): legs from the soles up to kLegTop, the body above them, the head above.
constexpr float kLegTop = 1.15f, kBodyY = 1.85f, kHeadY = 1.55f;

// The look picks the kit's art and is also part of the template names. The colour is RGBA with
// alpha in the last byte.
struct Animal { const char* look; uint32_t bg; };
const Animal kAnimals[] = {{"Cat", 0xFFE082FF}, {"Frog", 0xB9F6CAFF}, {"Pig", 0xF8BBD0FF}, {"Bear", 0xB3E5FCFF}};

// The one place that forms these keys, such as MixAndMatch_Cat_Top. Registration and the handler's
// character list both use it, so they cannot drift apart.
std::string PartTemplate(const std::string& animal, const char* part) { return "MixAndMatch_" + animal + "_" + part; }
std::string LegSprite(const std::string& look) { return "MixAndMatch_Leg_" + look; }

void RegisterArt() {
    // Covers every default look of the kit, not just those in kAnimals.
    for (const auto& look : engine::CharacterArt::DefaultLooks()) {
        engine::SpriteRecipe r;
        // The pivot is at the top edge, so a leg is placed by its hip and hangs down from there.
        r.width = 0.42f, r.height = 1.1f, r.pivotX = 0.5f, r.pivotY = 1.f;
        // The recipe keeps the draw function beyond this loop pass, so it captures a copy of the
        // colour and not the loop's reference.
        auto fur = look.fur;
        r.draw = [fur](engine::ArtPainter& p) {
            engine::ShapeStyle s;
            s.fill = engine::Paint::Linear(0, 0, 42, 0, {{0, fur.Lighter(0.25f)}, {0.6f, fur}, {1, fur.Darker(0.12f)}});
            s.outline = fur.Darker(0.38f);
            s.outlineWidth = 3;
            p.Draw(engine::ArtPath::RoundedRect(5, 2, 32, 104, 16), s);
        };
        engine::SpriteArt::Register(LegSprite(look.name), std::move(r));
    }
    int i = 0;
    for (const auto& s : kStrips) {
        engine::SpriteRecipe r;
        // The extra 0.3 is 15 pixels on each side at 100 per unit. The path below is inset by the
        // same 15, which puts the middle of the rim exactly on the window's edge and leaves room
        // for the widest stroke, 11 to either side.
        r.width = kWindowWidth + 0.3f, r.height = Height(s) + 0.3f;
        // Plain numbers for the capture, because r itself is moved into the registry.
        const float w = r.width * 100, h = r.height * 100;
        r.draw = [w, h](engine::ArtPainter& p) {
            engine::ArtPath frame = engine::ArtPath::RoundedRect(15, 15, w - 30, h - 30, 46);
            p.Stroke(frame, engine::PaintColor::Hex(0x00000022), 22);
            p.Stroke(frame, engine::PaintColor::Hex(0xFFFFFFFF), 14);
            p.Stroke(frame, engine::PaintColor::Hex(0xFFC1E3FF), 5);
        };
        engine::SpriteArt::Register("MixAndMatch_Frame_" + std::to_string(i++), std::move(r));
    }
    engine::SpriteRecipe bg;
    bg.width = 20.48f, bg.height = 11.52f;
    bg.draw = [](engine::ArtPainter& p) {
        using engine::ArtPath;
        using engine::Paint;
        using engine::PaintColor;
        p.Fill(ArtPath::RoundedRect(0, 0, 2048, 1152, 0),
               Paint::Linear(0, 0, 2048, 1152, {{0, PaintColor::Hex(0xD1C4E9FF)}, {1, PaintColor::Hex(0xF8BBD0FF)}}));
        const uint32_t dots[] = {0xFFFFFF88, 0xFFF59D99, 0x80DEEA99, 0xFFAB9199};
        for (int k = 0; k < 26; ++k) {
            // A fixed scatter, the same at every drawing: k = 0 gives (0, 90) and k = 1 gives
            // (397, 703).
            float x = static_cast<float>((k * 397) % 2048), y = static_cast<float>((k * 613 + 90) % 1152);
            if (x > 700 && x < 1350) continue; // keep the middle calm behind the strips
            // Every third k is a star and the others are circles with radii from 18 to 42. For
            // example, k = 1 is a circle of 26 in the second colour.
            p.Fill(k % 3 ? ArtPath::Circle(x, y, 18.f + (k % 4) * 8) : ArtPath::Star(x, y, 34, 5, 0.5f), Paint::Solid(PaintColor::Hex(dots[k % 4])));
        }
    };
    engine::SpriteArt::Register("MixAndMatch_Backdrop", std::move(bg));
}

// The kit figure standing with legs, at its place in the strips' layout (soles at kFeetY in the game).
engine::CharacterRig* BuildFigure(engine::GameObject& root, const std::string& look, float yOffset) {
    auto* figure = engine::GameObject::Create("Figure", root.transform());
    engine::CharacterOptions o;
    // The kit's natural height times the scale, 6.4 units. Positions set on parts inside the rig
    // stay in kit units.
    o.height = 3.2f * kScale;
    o.sortingOrder = 10;
    auto* rig = engine::CharacterKit::BuildInto(*figure, look, o);
    figure->transform()->SetLocalPosition({0, yOffset, 0});
    // The body and head are moved to make room for the legs. PartClips uses the same kHeadY as its
    // rest height, so the head does not jump when a clip starts.
    if (auto* body = rig->Part("Body")) body->SetLocalPosition({0, kBodyY, 0});
    if (auto* head = rig->Part("Head")) head->SetLocalPosition({0, kHeadY, 0});
    if (auto* shadow = rig->Part("Shadow")) shadow->gameObject()->SetActive(false);
    // The legs hang from Rig and not from Body, so they stay visible when the body's subtree is
    // switched off, and they follow clips that turn the whole rig. Each reaches from 1.15 down to
    // 0.05. ShowOnly finds them by these names.
    if (auto* r = rig->Part("Rig"))
        for (float x : {-0.33f, 0.33f})
            engine::AddArtSprite(r, x < 0 ? "LegL" : "LegR", LegSprite(look), 1.1f, {x, kLegTop, 0}, 1, "Default", 10);
    return rig;
}

// Shows only the renderers of one part of the figure.
void ShowOnly(engine::CharacterRig* rig, PartType type) {
    // With subtree set, the part goes along with everything under it. Without it, only the part's
    // own renderer is turned off and its children stay visible. A part the rig lacks is skipped.
    auto hide = [&](const std::string& part, bool subtree) {
        auto* t = rig->Part(part);
        if (!t) return;
        if (subtree) t->gameObject()->SetActive(false);
        else if (auto* r = t->gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
    };
    auto* rigT = rig->Part("Rig");
    auto hideLegs = [&] {
        // The legs were added by BuildFigure, so they are looked up as children of Rig and not as
        // parts of the kit.
        for (const char* n : {"LegL", "LegR"})
            if (auto* l = rigT ? rigT->Find(n) : nullptr) l->gameObject()->SetActive(false);
    };
    if (type == PartType::Top) {
        // The head is a child of the body, so the body may lose only its own renderer here;
        // switching off its subtree would take the head with it. The arms are children too and
        // have to be hidden one by one.
        hide("Body", false), hide("ArmL", true), hide("ArmR", true), hide("FootL", true), hide("FootR", true), hideLegs();
    } else if (type == PartType::Middle) {
        hide("Head", true), hide("FootL", true), hide("FootR", true), hideLegs();
    } else {
        // Takes the head and arms along, which leaves the legs and feet.
        hide("Body", true);
    }
}

// Clips address parts by these paths, so they must match the kit's hierarchy of names.
const std::string kBodyPath = "Facing/Rig/Body", kHeadPath = "Facing/Rig/Body/Head";

// Small looping moves each part plays by name, so a mixed figure is never still.
std::vector<engine::ClipPtr> PartClips(PartType type, const std::string& look) {
    using engine::KeyframeClip;
    const std::string eyes = kHeadPath + "/EyeL", eyesR = kHeadPath + "/EyeR";
    std::string open = engine::CharacterArt::EyeSprite("Open"), shut = engine::CharacterArt::EyeSprite("Closed");
    switch (type) {
    case PartType::Top:
        // These clips move only the head and eyes, which a Top part shows. The first and last keys
        // of each track are equal, or hold the same sprite, so the loop has no jump. In Blink the
        // eyes are shut from 1.5 to 1.68 s of every 2 s.
        return {KeyframeClip("HeadTilt", 1.6f, true).Rotate(kHeadPath, {{0, 0}, {0.4f, 9}, {1.2f, -9}, {1.6f, 0}}).Build(),
                KeyframeClip("Blink", 2.f, true)
                    .Sprite(eyes, {{0, open}, {1.5f, shut}, {1.68f, open}})
                    .Sprite(eyesR, {{0, open}, {1.5f, shut}, {1.68f, open}})
                    .MoveAxis(kHeadPath, "y", {{0, kHeadY}, {1.f, kHeadY + 0.06f}, {2.f, kHeadY}})
                    .Build(),
                KeyframeClip("Nod", 1.2f, true).MoveAxis(kHeadPath, "y", {{0, kHeadY}, {0.3f, kHeadY - 0.08f}, {0.6f, kHeadY}, {1.2f, kHeadY}}).Build()};
    case PartType::Middle:
        // The arms rest at 14 degrees on the right and -14 on the left. Each arm track starts and
        // ends there, so changing from one clip to another at a loop's end does not snap the arm.
        return {KeyframeClip("Wave", 1.4f, true).Rotate(kBodyPath + "/ArmR", {{0, 14}, {0.35f, 130}, {0.7f, 95}, {1.05f, 130}, {1.4f, 14}}).Build(),
                KeyframeClip("Shimmy", 1.2f, true).Rotate(kBodyPath, {{0, 0}, {0.3f, 5}, {0.9f, -5}, {1.2f, 0}}).Build(),
                KeyframeClip("Flap", 1.f, true)
                    .Rotate(kBodyPath + "/ArmL", {{0, -14}, {0.25f, -50}, {0.5f, -14}, {1.f, -14}})
                    .Rotate(kBodyPath + "/ArmR", {{0, 14}, {0.25f, 50}, {0.5f, 14}, {1.f, 14}})
                    .Build()};
    // Stands for Bottom, the remaining part type.
    default:
        // The feet rest at 0.14. In March the left foot rises and lands in the first 0.6 s and the
        // right one in the second, so one of them is always down. Sway turns the whole rig, legs
        // included.
        return {KeyframeClip("Tap", 1.f, true).Rotate("Facing/Rig/FootR", {{0, 0}, {0.25f, 18}, {0.5f, 0}, {1.f, 0}}).Build(),
                KeyframeClip("March", 1.2f, true)
                    .MoveAxis("Facing/Rig/FootL", "y", {{0, 0.14f}, {0.3f, 0.3f}, {0.6f, 0.14f}, {1.2f, 0.14f}})
                    .MoveAxis("Facing/Rig/FootR", "y", {{0, 0.14f}, {0.6f, 0.14f}, {0.9f, 0.3f}, {1.2f, 0.14f}})
                    .Build(),
                KeyframeClip("Sway", 1.6f, true).Rotate("Facing/Rig", {{0, 0}, {0.4f, 3}, {1.2f, -3}, {1.6f, 0}}).Build()};
    }
}

// The whole animal's dance: hops with its arms up and a happy face; its length sets the wait before
// the next mix.
engine::ClipPtr DanceClip() {
    using engine::KeyframeClip;
    std::string happy = engine::CharacterArt::EyeSprite("Happy"), open = engine::CharacterArt::EyeSprite("Open");
    std::string grin = engine::CharacterArt::MouthSprite("Open");
    // The hops end at 2.0 s, and only then does the rig start to rock, until 2.8 s. The arms and
    // head are back at rest by 2.5 s and the eyes reopen at 2.7 s, while the mouth's single key
    // holds the grin to the end.
    return KeyframeClip("Dance", 2.8f)
        .MoveAxis("Facing/Rig", "y", {{0, 0}, {0.2f, 0.35f}, {0.4f, 0}, {0.6f, 0.35f}, {0.8f, 0}, {1.2f, 0}, {1.4f, 0.35f}, {1.6f, 0}, {1.8f, 0.35f}, {2.f, 0}})
        .Rotate(kBodyPath + "/ArmL", {{0, -14}, {0.3f, -140}, {0.7f, -110}, {1.1f, -140}, {1.5f, -110}, {1.9f, -140}, {2.5f, -14}})
        .Rotate(kBodyPath + "/ArmR", {{0, 14}, {0.3f, 140}, {0.7f, 110}, {1.1f, 140}, {1.5f, 110}, {1.9f, 140}, {2.5f, 14}})
        .Rotate(kHeadPath, {{0, 0}, {0.5f, 10}, {1.f, -10}, {1.5f, 10}, {2.f, -10}, {2.5f, 0}})
        .Rotate("Facing/Rig", {{0, 0}, {2.f, 0}, {2.2f, 6}, {2.4f, -6}, {2.6f, 6}, {2.8f, 0}})
        .Sprite(kHeadPath + "/EyeL", {{0, happy}, {2.7f, open}})
        .Sprite(kHeadPath + "/EyeR", {{0, happy}, {2.7f, open}})
        .Sprite(kHeadPath + "/Mouth", {{0, grin}})
        .Build();
}

void UseClips(engine::CharacterRig* rig, const std::vector<engine::ClipPtr>& clips) {
    // Each figure gets its own controller, with one state per clip. A rig without an animator is
    // left as it is.
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const auto& c : clips) controller->AddState(c);
    if (auto* a = rig->animator()) a->SetController(controller);
}

void BuildPart(engine::GameObject& root, const std::string& look, PartType type) {
    float centre = 0;
    for (const auto& s : kStrips)
        if (s.type == type) centre = Centre(s);
    // The part will hang under a strip that already sits at its window's centre, so that height is
    // taken off again. For Middle the centre is -0.4 and the offset -4.1 + 0.4 = -3.7; in the
    // strip the soles are back at -4.1.
    auto* rig = BuildFigure(root, look, kFeetY - centre);
    ShowOnly(rig, type);
    UseClips(rig, PartClips(type, look));
}

void BuildComplete(engine::GameObject& root, const std::string& look) {
    // No strip centre to take off, as the Complete parent sits at the origin.
    auto* rig = BuildFigure(root, look, kFeetY);
    UseClips(rig, {DanceClip()});
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.9f, 0.85f, 0.98f, 1});
    // Drawn at half resolution (the art keeps its 11.52 units): smooth backdrops need no more, and they draw quickly.
    engine::AddArtSprite(root.transform(), "Backdrop", "MixAndMatch_Backdrop", 5.76f, {0, 0, 0}, 1, "Default", -100);

    auto* extreme = engine::GameObject::Create("Extreme Point", root.transform());
    extreme->transform()->SetLocalPosition({kSlotSpacing, 0, 0});

    auto* multiple = engine::GameObject::Create("Strip Masks", root.transform());
    auto* single = engine::GameObject::Create("Figure Mask", root.transform());
    auto* borders = engine::GameObject::Create("Borders", root.transform());
    // Makes one window: a rounded square stretched by its own scale to the given height, centred
    // on y.
    auto mask = [](engine::Transform* parent, const std::string& name, float y, float h) {
        auto* go = engine::GameObject::Create(name, parent);
        go->transform()->SetLocalPosition({0, y, 0});
        go->transform()->SetLocalScale({kWindowWidth, h, 1});
        go->AddComponent<engine::SpriteMask>()->sprite = engine::SpriteCache::Get("Square_Rounded", 100, 100);
    };
    // The single window spans all three strips, from -4.35 to 4.75: 9.1 high with its centre at
    // 0.2.
    const float top = kStrips[0].high, bottom = kStrips[2].low;
    mask(single->transform(), "Mask", (top + bottom) / 2, top - bottom);
    auto* bgGo = engine::GameObject::Create("Figure Colour", single->transform());
    bgGo->transform()->SetLocalPosition({0, (top + bottom) / 2, 0});
    bgGo->transform()->SetLocalScale({kWindowWidth, top - bottom, 1});
    auto* completeBg = bgGo->AddComponent<engine::SpriteRenderer>();
    completeBg->sprite = engine::SpriteCache::Get("Square_Rounded", 100, 100);
    // Behind the figures, which draw at 10, and cut to the window by the mask.
    completeBg->sortingOrder = 1;
    completeBg->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    // The scene opens with the three strip masks active and this large one off.
    single->SetActive(false);

    auto* game = root.AddComponent<MixAndMatchGameHandler>();
    auto swipe = engine::SoundSynth::Get("swipe");
    int stripIndex = 0;
    for (const auto& s : kStrips) {
        // Shorter than the strip by 0.06 at each end, so neighbouring windows do not meet and no
        // part shows through into the next strip. The frame's rim covers the gap.
        mask(multiple->transform(), std::string(s.name) + " Mask", Centre(s), Height(s) - 0.12f);
        // The number must count in step with RegisterArt, which made one frame per strip in the
        // same order. The height repeats the recipe's 0.3 margin, so the art is drawn at its
        // natural size. Order 50 keeps the rim above the figures.
        auto* border = engine::AddArtSprite(borders->transform(), std::string(s.name) + " Border",
                                            "MixAndMatch_Frame_" + std::to_string(stripIndex++), Height(s) + 0.3f, {0, Centre(s), 0}, 1,
                                            "Default", 50);
        // Drawn as its rim only: over the strips, the hollow middle would cost a blended layer on every
        // part that moves.
        if (border->sprite && !border->sprite->trim()) border->sprite->SetTrim(engine::TrimSprite(*border->sprite, 32, 0.8f, 8));
        auto* strip = engine::GameObject::Create(s.name, root.transform());
        strip->transform()->SetLocalPosition({0, Centre(s), 0});
        // All three slots start at the strip's centre; no spacing is applied here.
        for (int i = 0; i < 3; ++i) {
            auto* slot = engine::GameObject::Create("Slot " + std::to_string(i), strip->transform());
            // Matches the mask's size, so the touch area is what can be seen through the window.
            slot->AddComponent<engine::BoxCollider2D>()->SetSize({kWindowWidth, Height(s) - 0.12f});
            auto* bgSlot = engine::GameObject::Create("Bg", slot->transform());
            // The scale sits on a child of its own, because scaling the slot would stretch its
            // collider and everything else under it. The square has the strip's full height and
            // the mask trims it.
            bgSlot->transform()->SetLocalScale({kWindowWidth, Height(s), 1});
            auto* r = bgSlot->AddComponent<engine::SpriteRenderer>();
            r->sprite = engine::SpriteCache::Get("Square_Rounded", 100, 100);
            // Above the single window's colour at 1 and below the figures at 10.
            r->sortingOrder = 2;
            auto* part = slot->AddComponent<PartHandler>();
            part->partType = s.type;
            part->_bgSpriteRenderer = engine::Ref<engine::SpriteRenderer>(r);
            part->_swipeSound = swipe;
            // Beyond this its figure (at most kFigureReach either side of the slot's centre) is wholly
            // outside the window, whose mask shows none of it.
            part->hiddenBeyond = kWindowWidth / 2 + kFigureReach;
        }
        (s.type == PartType::Top ? game->topsParent : s.type == PartType::Middle ? game->middlesParent : game->bottomsParent) =
            engine::Ref<engine::Transform>(strip->transform());
    }
    auto* complete = engine::GameObject::Create("Complete", root.transform());
    engine::GameObject::Create("Stage", complete->transform()); // the permanent first child

    // The handler gets template names and not figures, so nothing is built for an animal here. The
    // names must be those RegisterMixAndMatch registers.
    for (const auto& a : kAnimals) {
        MixAndMatchGameHandler::CharacterData c;
        c.completeCharacter = PartTemplate(a.look, "Complete");
        c.topPart = PartTemplate(a.look, "Top");
        c.middlePart = PartTemplate(a.look, "Middle");
        c.bottomPart = PartTemplate(a.look, "Bottom");
        c.bgColor = engine::Color::FromRGBA8(a.bg);
        game->characterDataList.push_back(c);
    }
    game->dragSpeed = 1;
    game->transitionCompleteTime = 0.35f;
    game->minDeltaMove = 1.2f;
    game->maxDeltaMove = 4.5f;
    game->extremePoint = engine::Ref<engine::Transform>(extreme->transform());
    game->completeParent = engine::Ref<engine::Transform>(complete->transform());
    game->completeBg = engine::Ref<engine::SpriteRenderer>(completeBg);
    game->bordersObject = engine::Ref<engine::GameObject>(borders);
    game->singleMask = engine::Ref<engine::GameObject>(single);
    game->multipleMask = engine::Ref<engine::GameObject>(multiple);
    game->_victorySoundsList = {engine::SoundSynth::Get("fanfare")};
    game->isMatchingGame = true;

    // The hint hand is optional: without its template, or if it cannot be made, _handTutorial
    // stays unset. Otherwise it starts hidden.
    if (engine::Templates::Has(RyxBase::Samples::kHintHand))
        if (auto* hand = engine::Instantiate(RyxBase::Samples::kHintHand, root.transform())) {
            game->_handTutorial = engine::Ref<HandTutorial>(hand->GetComponent<HandTutorial>());
            hand->SetActive(false);
        }

    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "MixAndMatch Canvas");
    auto* tick = Tinyvale::Games::Common::LabelledButton(canvas->transform(), "Tick", {1, 0.5f}, {-170, -40}, 150, "Button_Round_Green", "");
    auto* icon = Tinyvale::Games::Common::UiNode("Icon", tick->transform(), {0.5f, 0.5f}, {0, 5}, {90, 90})->gameObject()->AddComponent<engine::ui::Image>();
    icon->SetSprite("emoji:\xE2\x9C\x94\xEF\xB8\x8F");
    icon->preserveAspect = true;
    // The icon covers the button's middle, so it must let touches through.
    icon->raycastTarget = false;
    game->_buttonTick = engine::Ref<engine::GameObject>(tick->gameObject());
    engine::Ref<MixAndMatchGameHandler> self(game);
    // The listener holds a Ref and tests it, so a click after the handler is gone does nothing.
    tick->onClick.AddListener(game, [self] {
        if (self) self->OnClick_TickButton();
    });

    // The circle wipe that deals the next mix.
    auto* wipe = Tinyvale::Games::Common::MakeGameCanvas(root, "Wipe Canvas");
    wipe->sortingOrder = 90;
    auto* circle = Tinyvale::Games::Common::UiNode("Circle", wipe->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* image = circle->gameObject()->AddComponent<engine::ui::Image>();
    image->SetSprite("Circle");
    image->color = engine::Color(0.99f, 0.74f, 0.84f, 1);
    // While it covers the screen, the circle does not block touches.
    image->raycastTarget = false;
    // Active but of no size, so nothing shows until its scale grows.
    circle->SetLocalScale({0, 0, 1});
    circle->gameObject()->AddComponent<CircleTransitionHandler>();
}

} // namespace

const std::vector<std::string>& MixAndMatchAnimals() {
    // Filled once, in the order of kAnimals, which is also the order of the handler's character
    // list. The returned reference stays valid for the rest of the program.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& a : kAnimals) v.push_back(a.look);
        return v;
    }();
    return names;
}

void RegisterMixAndMatch() {
    RyxBase::Samples::RegisterFeedbackTemplates();
    RegisterArt();
    for (const auto& a : kAnimals) {
        // The builders run long after this loop, so each captures its own copy of the name; a
        // reference to this local would dangle.
        std::string look = a.look;
        engine::Templates::Register(PartTemplate(look, "Top"), [look](engine::GameObject& g) { BuildPart(g, look, PartType::Top); });
        engine::Templates::Register(PartTemplate(look, "Middle"), [look](engine::GameObject& g) { BuildPart(g, look, PartType::Middle); });
        engine::Templates::Register(PartTemplate(look, "Bottom"), [look](engine::GameObject& g) { BuildPart(g, look, PartType::Bottom); });
        engine::Templates::Register(PartTemplate(look, "Complete"), [look](engine::GameObject& g) { BuildComplete(g, look); });
    }
    // Only registers the builder; the scene is made when the template is instantiated, by which
    // time the sprites and part templates above are in place.
    engine::Templates::Register(kMixAndMatchTemplate, BuildGame);
}

} // namespace Tinyvale::Games::MixAndMatch
