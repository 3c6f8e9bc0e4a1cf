/*
 * Builds the pinata game in code and registers it as templates. RegisterPinata registers the
 * drawing recipes once, then one template per pinata, the strip button and the whole game.
 * Creating the game template runs BuildGame, which hangs a chain of rope segments from a fixed
 * hook, puts the holder with PinataHandler at its end, and adds the detection zone, the hint hand,
 * the selection strip and the circle wipe. The handler later creates pinatas by template name,
 * which runs BuildPinata. The art, the table and the templates are tied together by name and
 * index, so these must stay in step.
 */
#include "Tinyvale/Games/PinataGame/PinataGame.h"

#include <string>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorial.h"
#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelButtonHandler.h"
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/MainColoring/Common/ColoringTemplateParts.h"
#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataData.h"
#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataGameHandler.h"
#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataHandler.h"
#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataParts.h"
#include "core/ScreenBoundsManager.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shapes.h"

namespace PinataGame {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using namespace Common::Scripts;

constexpr const char* kStripButton = "PinataStripButton";
constexpr float kHookY = 5.1f;
constexpr int kSegments = 8;
// Eight segments of 0.45 give a rope 3.6 units long.
constexpr float kSegment = 0.45f;
constexpr float kBodyRadius = 1.5f;

// Colours are written as RRGGBBAA. The first fills the body and returns as the middle fringe band,
// the other two make the remaining bands, and the strip tile fades from the second to the first.
struct Look {
    const char* emoji;
    unsigned a, b, c; // fringe stripes
};
// One per table entry, in table order.
const Look kLooks[PinataDataProvider::PinataDataArrayLength] = {
    {"\xF0\x9F\xA6\x96", 0x7CCB5AFF, 0xF7C948FF, 0x5DA9F0FF}, // dino
    {"\xF0\x9F\x90\x98", 0xB58CF0FF, 0xF08BC0FF, 0x8FD3FFFF}, // elephant
    {"\xF0\x9F\x90\x9F", 0x5DA9F0FF, 0x6FE0D0FF, 0xF7C948FF}, // fish
    {"\xF0\x9F\xA6\x92", 0xF7C948FF, 0xFF9A4DFF, 0xF0605AFF}, // giraffe
    {"\xF0\x9F\x90\x99", 0xF08BC0FF, 0xB58CF0FF, 0xF0605AFF}, // octopus
    {"\xF0\x9F\x90\xB7", 0xFFB3C8FF, 0xF08BC0FF, 0xFFFFFFFF}, // pig
    {"\xF0\x9F\x90\x91", 0xFFFFFFFF, 0x8FD3FFFF, 0xB58CF0FF}, // sheep
    {"\xE2\xAD\x90", 0xF7C948FF, 0xFF9A4DFF, 0xFFFFFFFF},     // star
    {"\xF0\x9F\xA6\x84", 0xF08BC0FF, 0x8FD3FFFF, 0xF7C948FF}, // unicorn
    {"\xF0\x9F\xAA\xB1", 0xFF9A4DFF, 0x7CCB5AFF, 0xF08BC0FF}, // worm
};
// One wipe colour per table entry, in table order. Extra entries would not compile, but a short
// list would be filled up with zeros, which are fully transparent.
const unsigned kWipeColours[PinataDataProvider::PinataDataArrayLength] = {
    0x7CCB5AFF, 0xB58CF0FF, 0x5DA9F0FF, 0xF7C948FF, 0xF08BC0FF, 0xFFB3C8FF, 0x8FD3FFFF, 0xFF9A4DFF, 0xE58BF0FF, 0xF0605AFF};

// RegisterArt and BuildPinata both take the picture's name from here, so they cannot drift apart.
// The index is not checked and must lie inside the table.
std::string BodyArt(int i) { return PinataDataProvider::pinataDataArray()[static_cast<size_t>(i)].templateName + "_Body"; }

void RegisterArt() {
    for (int i = 0; i < PinataDataProvider::PinataDataArrayLength; ++i) {
        Look l = kLooks[i];
        engine::SpriteRecipe body;
        // The extra 0.2 leaves a margin of 0.1 on each side of the body for its outline and
        // shadow.
        body.width = body.height = 2 * kBodyRadius + 0.2f;
        // The look is captured by value because the recipe keeps this function after the loop's
        // local has gone.
        body.draw = [l](ArtPainter& p) {
            // At 100 pixels to the unit this gives a 320 pixel square with its centre at 160 and a
            // radius of 150.
            const float S = (2 * kBodyRadius + 0.2f) * 100, c = S / 2, r = kBodyRadius * 100;
            engine::ShapeStyle s;
            s.shadow = {0, 8, 10, PaintColor::Hex(0x00000045)};
            s.outline = PaintColor::Hex(0x00000030);
            s.outlineWidth = 4;
            s.fill = Paint::Solid(PaintColor::Hex(l.a));
            p.Draw(ArtPath::Circle(c, c, r), s);
            // Paper fringes in bands across the body.
            unsigned bands[] = {l.b, l.c, l.a, l.b, l.c};
            for (int k = 0; k < 5; ++k) {
                // Band centres divide the diameter into five: with a radius of 150 they fall at y
                // 40, 100, 160, 220 and 280.
                float y = c - r + (static_cast<float>(k) + 0.5f) * (2 * r / 5);
                // Half the circle's width at this height, less 6 pixels so the band stays inside
                // the edge. The top band is 120 above the centre, so it gets 90 - 6 = 84; the
                // middle one gets 144. The max keeps rounding from putting a negative number under
                // the root.
                float half = std::sqrt(std::max(0.f, r * r - (y - c) * (y - c))) - 6;
                ArtPath fringe;
                fringe.MoveTo(c - half, y - 12);
                // Each 18 pixel step draws one tooth, down to y + 14 and back up. The min ends the
                // last tooth at the band's edge when the width is not a multiple of 18.
                for (float x = c - half; x < c + half; x += 18) fringe.LineTo(x + 9, y + 14).LineTo(std::min(x + 18, c + half), y - 12);
                fringe.LineTo(c + half, y - 22).LineTo(c - half, y - 22).Close();
                p.Fill(fringe, Paint::Solid(PaintColor::Hex(bands[k])));
            }
            // Painted over the bands, so the animal stands on a pale disc and not on the stripes.
            p.Fill(ArtPath::Circle(c, c, r * 0.52f), Paint::Solid(PaintColor::Hex(0xFFFFFFE8)));
            p.DrawEmoji(l.emoji, c, c, r * 0.8f);
        };
        engine::SpriteArt::Register(BodyArt(i), body);
        // The strip picture: the animal on a round tile of its colours.
        engine::SpriteRecipe button;
        // 1.28 units is 128 pixels, hence the centre at 64; the radius of 60 leaves 4 pixels clear
        // all round.
        button.width = button.height = 1.28f;
        button.draw = [l](ArtPainter& p) {
            p.Fill(ArtPath::Circle(64, 64, 60), Paint::Radial(50, 45, 70, {{0.f, PaintColor::Hex(l.b)}, {1.f, PaintColor::Hex(l.a)}}));
            p.DrawEmoji(l.emoji, 64, 66, 78);
        };
        // RegisterPinata lists these same names in the button atlas, so both must read them from
        // the table.
        engine::SpriteArt::Register(PinataDataProvider::pinataDataArray()[static_cast<size_t>(i)].buttonSpriteName, button);
    }
    engine::SpriteRecipe bg;
    bg.width = 20.48f;
    bg.height = 11.52f;
    // 20.48 by 11.52 units at 50 pixels each is 1024 by 576, the W and H used below. Change the
    // size and those two together.
    bg.pixelsPerUnit = 50;
    bg.draw = [](ArtPainter& p) {
        const float W = 1024, H = 576;
        p.Fill(ArtPath::RoundedRect(0, 0, W, H, 0), Paint::Linear(0, 0, 0, H, {{0.f, PaintColor::Hex(0xFFE3B5FF)}, {1.f, PaintColor::Hex(0xFFC98FFF)}}));
        for (float x = 0; x < W; x += 64) p.Fill(ArtPath::RoundedRect(x, 0, 32, H, 0), Paint::Solid(PaintColor::Hex(0xFFFFFF22)));
        // Bunting across the top.
        const unsigned flags[] = {0xF0605AFF, 0xF7C948FF, 0x7CCB5AFF, 0x5DA9F0FF, 0xB58CF0FF};
        for (int row = 0; row < 2; ++row) {
            float y0 = 70 + 40 * static_cast<float>(row);
            ArtPath string;
            string.MoveTo(0, y0).CurveTo(W / 3, y0 + 50, 2 * W / 3, y0 + 50, W, y0);
            p.Stroke(string, PaintColor::Hex(0x8A5A2BFF), 3);
            for (int k = 0; k < 16; ++k) {
                float x = 32 + 64 * static_cast<float>(k) + 32 * static_cast<float>(row);
                // The string's control points lie at thirds of the width, so x grows evenly along
                // the curve and x / W is its parameter. The drop is zero at both ends and greatest
                // in the middle, about 50 pixels.
                float t = x / W, y = y0 + 50 * 3 * t * (1 - t) * 1.33f;
                ArtPath flag;
                flag.MoveTo(x - 18, y).LineTo(x + 18, y).LineTo(x, y + 36).Close();
                // The second row starts two colours further on, so its first flag takes entry 2
                // and not entry 0.
                p.Fill(flag, Paint::Solid(PaintColor::Hex(flags[(k + row * 2) % 5])));
            }
        }
        p.Fill(ArtPath::RoundedRect(0, H - 70, W, 70, 0), Paint::Solid(PaintColor::Hex(0xD99A5EFF)));
    };
    engine::SpriteArt::Register("Pinata_Backdrop", bg);
    engine::SpriteRecipe rope;
    rope.width = 0.12f;
    // Slightly longer than a segment, so neighbouring pictures overlap and the rope shows no gaps
    // at its joints.
    rope.height = kSegment + 0.04f;
    rope.draw = [](ArtPainter& p) { p.Fill(ArtPath::RoundedRect(2, 0, 8, (kSegment + 0.04f) * 100, 4), Paint::Solid(PaintColor::Hex(0x9A6A3AFF))); };
    engine::SpriteArt::Register("Pinata_Rope", rope);
    engine::SpriteRecipe hook;
    hook.width = hook.height = 0.5f;
    hook.draw = [](ArtPainter& p) { p.Stroke(ArtPath::Circle(25, 25, 18), PaintColor::Hex(0x7A7F8CFF), 8); };
    engine::SpriteArt::Register("Pinata_Hook", hook);
}

// Makes a one-shot effect that stays silent until a handler calls Play. The preset is applied
// first, so the loop, start and duration settings after it win over the preset's own.
engine::ParticleSystem* Effect(engine::Transform* parent, const char* name, const char* preset, float scale,
                               engine::Color colour = engine::Color::White()) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    engine::ParticlePresets::Configure(*ps, preset, colour);
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    // PinataExit adds the burst effect's duration to its wait, so a longer effect also delays the
    // next pinata.
    ps->main.duration = 0.6f;
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    return ps;
}

void BuildPinata(engine::GameObject& g, int i) {
    auto* t = g.AddComponent<PinataTemplate>();
    // The picture sits on a child of its own: the burst switches off this child alone, and the
    // effects beside it can still play.
    auto* body = engine::GameObject::Create("Main Body", g.transform());
    engine::AddArtSprite(body->transform(), "Picture", BodyArt(i), 2 * kBodyRadius + 0.2f, {0, 0, 0}, 1.f, "Default", 10);
    t->_mainBody = body;
    auto* collider = g.AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(kBodyRadius);
    collider->SetIsTrigger(true); // solid once it first rests in the detection zone
    t->_hitParticleSystem = Effect(g.transform(), "Hit", "FireworkBurst", 0.35f, engine::Color(1, 0.85f, 0.3f, 1));
    t->_smokeParticleSystem = Effect(g.transform(), "Burst", "Confetti", 1.f);
    // One system fills both fields; PinataHandler plays it through _smokeParticleSystem.
    t->_confettiParticleSystem = t->_smokeParticleSystem;
    g.AddComponent<PinataIndex>()->_pinataIndex = i;
}

void BuildStripButton(engine::GameObject& g) {
    auto* rt = g.AddComponent<engine::ui::RectTransform>();
    rt->SetSizeDelta({100, 100});
    // The ring is 112 across behind a picture of 100, so 6 pixels show all round. A corner radius
    // of 56, half its size, makes it a circle.
    auto* outline = Tinyvale::Games::Common::UiNode("Outline", g.transform(), {0.5f, 0.5f}, {0, 0}, {112, 112});
    auto* ring = outline->gameObject()->AddComponent<engine::ui::RoundedRect>();
    ring->color = engine::Color(1, 1, 1, 1);
    ring->cornerRadius = 56;
    // The ring takes no clicks, which leaves them to the picture the button uses as its target.
    ring->raycastTarget = false;
    auto* pic = Tinyvale::Games::Common::UiNode("Picture", g.transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* image = pic->gameObject()->AddComponent<engine::ui::Image>();
    auto* button = g.AddComponent<engine::ui::Button>();
    button->targetGraphic = image;
    auto* h = g.AddComponent<SelectionPanelButtonHandler>();
    h->_outline = outline->gameObject();
    h->_image = image;
    h->_button = button;
    h->_defaultSprite = engine::SpriteCache::Get("emoji:\xF0\x9F\x8E\x8A", 100);
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1, 0.88f, 0.7f, 1});
    auto* bg = engine::GameObject::Create("Backdrop", root.transform());
    auto* bgr = bg->AddComponent<engine::SpriteRenderer>();
    bgr->sprite = engine::SpriteCache::Get("Pinata_Backdrop", 576, 50);
    bgr->sortingOrder = -100;
    // Never shrinks the backdrop, only widens it: a view 24 units wide gives a scale of about
    // 1.17. Both axes share the scale, so the picture keeps its proportions.
    float sx = std::max(1.f, ScreenBoundsManager::GetScreenWidth() / 20.48f);
    bg->transform()->SetLocalScale({sx, sx, 1});

    auto* game = root.AddComponent<PinataGameHandler>();
    game->_bgMusic = engine::SoundSynth::Get("music_twinkle");
    for (unsigned c : kWipeColours) game->_panelColors.push_back(engine::Color::FromRGBA8(c));

    auto* hookRef = engine::GameObject::Create("Hook Reference", root.transform());
    hookRef->transform()->SetPosition({0, kHookY, 0});
    game->_pinataHookReferenceTransform = hookRef->transform();
    auto* hook = engine::GameObject::Create("Hook", root.transform());
    hook->transform()->SetPosition({0, kHookY, 0});
    auto* hookBody = hook->AddComponent<engine::Rigidbody2D>();
    // A kinematic body is not moved by gravity or by the pull of the rope, so the chain has a
    // fixed point to hang from.
    hookBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
    engine::AddArtSprite(hook->transform(), "Picture", "Pinata_Hook", 0.5f, {0, 0, 0}, 1.f, "Default", 6);

    // The rope: a chain of light segments, each hinged to the one above.
    auto* rope = engine::GameObject::Create("Rope", root.transform());
    engine::Rigidbody2D* above = hookBody;
    for (int k = 0; k < kSegments; ++k) {
        auto* seg = engine::GameObject::Create("Segment " + std::to_string(k), rope->transform());
        // Segments are placed by their centres: the first at 5.1 - 0.225 = 4.875, the last at
        // 1.725.
        seg->transform()->SetPosition({0, kHookY - kSegment * (static_cast<float>(k) + 0.5f), 0});
        auto* rb = seg->AddComponent<engine::Rigidbody2D>();
        rb->SetMass(2.f);
        rb->SetAngularDrag(3.f);
        rb->SetDrag(0.5f);
        auto* hinge = seg->AddComponent<engine::HingeJoint2D>();
        // The hinge sits at the segment's top end, where it meets the one above.
        hinge->SetAnchor({0, kSegment / 2});
        // Only the first hinge is connected here, to the hook; RopeHelper connects the others,
        // each to its previous sibling. The order of creation is therefore the order of the chain.
        if (k == 0) hinge->SetConnectedBody(above);
        engine::AddArtSprite(seg->transform(), "Picture", "Pinata_Rope", kSegment + 0.04f, {0, 0, 0}, 1.f, "Default", 7);
        above = rb;
    }
    // Added once all the segments are in place, because its Awake goes through the children that
    // exist at that time.
    rope->AddComponent<RopeHelper>();

    // The rope ends at 5.1 - 3.6 = 1.5, and one body radius lower puts the pinata's centre at 0.
    float pinataY = kHookY - kSegment * kSegments - kBodyRadius;
    auto* holder = engine::GameObject::Create("Pinata Holder", root.transform());
    holder->transform()->SetPosition({0, pinataY, 0});
    auto* rb = holder->AddComponent<engine::Rigidbody2D>();
    // Heavy and damped, so a push of 10000 swings it well out and it settles in a second or two.
    rb->SetMass(40.f);
    rb->SetDrag(2.5f);
    rb->SetAngularDrag(4.f);
    rb->interpolation = engine::RigidbodyInterpolation2D::Interpolate;
    auto* hinge = holder->AddComponent<engine::HingeJoint2D>();
    // The anchor is the top of the body, which meets the rope's end at y 1.5. By now above is the
    // last segment.
    hinge->SetAnchor({0, kBodyRadius});
    hinge->SetConnectedBody(above);
    // The handler lives on the holder and not on the pinata, so the joint, the tap count and the
    // drag state outlast each swap.
    auto* handler = holder->AddComponent<PinataHandler>();
    handler->_hookTransform = hook->transform();
    handler->_game = game;
    handler->_hitAudio = engine::SoundSynth::Get("knock");
    handler->_confettiSound = engine::SoundSynth::Get("tada");
    game->_pinataHandler = handler;

    auto* detect = engine::GameObject::Create("Detect Zone", root.transform());
    // Touches pass through it: only the pinata's rest is its business.
    detect->layer = engine::LayerMask::NameToLayer("Interaction Layer");
    detect->transform()->SetPosition({0, pinataY, 0});
    auto* zone = detect->AddComponent<engine::BoxCollider2D>();
    // As wide and high as the pinata and centred where it hangs at rest. The zone is a trigger, so
    // it reports the overlap without pushing.
    zone->SetSize({3.f, 3.f});
    zone->SetIsTrigger(true);

    if (engine::Templates::Has(RyxBase::Samples::kHintHand))
        if (auto* hand = engine::Instantiate(RyxBase::Samples::kHintHand, root.transform())) {
            hand->transform()->SetPosition({0.6f, pinataY - 0.6f, 0});
            // Hidden at first; the handler shows it when a pinata is up and no tap has been stored
            // yet.
            hand->SetActive(false);
            handler->_handTutorial = hand;
        }

    // The strip of ten along the bottom.
    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "Selection Canvas");
    game->_canvas = canvas;
    // Ten buttons of 100 with nine gaps of 12 take 1108, which fits the width of 1150.
    auto* strip = Tinyvale::Games::Common::UiNode("Strip", canvas->transform(), {0.5f, 0}, {0, 74}, {1150, 124});
    auto* plate = strip->gameObject()->AddComponent<engine::ui::RoundedRect>();
    plate->color = engine::Color(1, 1, 1, 0.55f);
    plate->cornerRadius = 60;
    plate->raycastTarget = false;
    auto* layout = strip->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->spacing = 12;
    layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    // The layout only places the buttons; they keep the 100 by 100 that BuildStripButton gives
    // them.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    auto* panel = engine::GameObject::Create("Selection Panel", canvas->transform())->AddComponent<SelectionPanelHandler>();
    panel->_contentPanel = strip;
    panel->_buttonTemplate = kStripButton;
    game->_selectionPanelHandler = panel;

    auto* wipeCanvas = Tinyvale::Games::Common::MakeGameCanvas(root, "Circle Transition Canvas");
    wipeCanvas->sortingOrder = 40;
    // The wipe's canvas lies above the strip, so its raycaster is off to let clicks reach what is
    // below. MakeGameCanvas has to supply that component, as the result is used unchecked.
    wipeCanvas->gameObject()->GetComponent<engine::ui::GraphicRaycaster>()->SetEnabled(false);
    auto* circle = Tinyvale::Games::Common::UiNode("Circle", wipeCanvas->transform(), {0.5f, 0.5f}, {0, 0}, {90, 90});
    auto* disc = circle->gameObject()->AddComponent<engine::ui::Image>();
    disc->SetSprite("Circle");
    disc->raycastTarget = false;
    // Scaled to nothing, so the disc stays out of sight until a wipe grows it.
    circle->SetLocalScale({0, 0, 1});
    circle->gameObject()->AddComponent<CircleTransitionHandler>();
}

} // namespace

// The guard covers the art alone; a repeated call registers the templates and the atlas again.
void RegisterPinata() {
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    auto& table = PinataDataProvider::pinataDataArray();
    engine::AssetEntry atlas;
    atlas.key = PinataGameHandler::kButtonAtlas;
    atlas.labels = {"SpriteAtlas"};
    atlas.type = engine::AssetType::SpriteAtlas;
    for (int i = 0; i < PinataDataProvider::PinataDataArrayLength; ++i) {
        const PinataData& d = table[static_cast<size_t>(i)];
        // The index is captured by value because the builder runs after this loop has ended.
        engine::AssetCatalog::RegisterTemplate(d.templateName, {"GamePrefabs"}, [i](engine::GameObject& g) { BuildPinata(g, i); });
        atlas.sprites.push_back(d.buttonSpriteName);
    }
    // Added after the loop, when the entry holds the button sprite names of the whole table.
    engine::AssetCatalog::Add(atlas);
    engine::Templates::Register(kStripButton, BuildStripButton);
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace PinataGame
