/*
 * Builds the dress-up game in code: it paints the four backdrops, puts each friend together from
 * jointed parts with its clothes attached, and lays out the screen those friends appear on.
 * RegisterDressUp is the way in and has to run before a template is instantiated; it registers art
 * and stores builder functions under template names, and a builder runs when its template is made.
 * BuildGame hands DressupGameManager the scene objects plus one CharacterData per friend, which
 * names the friend's template instead of holding a built figure. The static Friends() table feeds
 * the templates, the strip and the clothes, so a new friend starts there.
 */
#include "Tinyvale/Games/Dressup/DressUpGame.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorial.h"
#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelButtonHandler.h"
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Dressup/Common/ClothesArt.h"
#include "Tinyvale/Games/Dressup/Common/Scripts/DressButton.h"
#include "Tinyvale/Games/Dressup/Common/Scripts/DressupCharacterHandler.h"
#include "Tinyvale/Games/Dressup/Common/Scripts/DressupGameManager.h"
#include "Tinyvale/Games/Dressup/Common/Scripts/RagdollDrag.h"
#include "core/PluginManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/CharacterArt.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Shapes.h"

namespace Tinyvale::Games::Dressup {

namespace {

using ::Dressup::Common::Scripts::CharacterData;
using ::Dressup::Common::Scripts::DressData;
using ::Dressup::Common::Scripts::DressupCharacterHandler;
using ::Dressup::Common::Scripts::DressupGameManager;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using engine::Vec2;
using engine::Vec3;
using Tinyvale::Games::Common::UiNode;
namespace Clothes = Tinyvale::Games::Dressup::Common;
namespace Art = engine::CharacterArt;

// The figure is built in the kit's units (soles at 0, ears at about 3.2); the manager shows the
// template at 0.6, so the figure stands 3.2 * kRigScale * 0.6 = 6.4 units tall.
constexpr float kRigScale = 10.f / 3.f;
constexpr float kShownScale = 0.6f;
// The template's root is the figure's middle (where the hint hand points): the soles lie below it.
constexpr float kMiddleAboveSoles = 1.65f;
// Added to every layer by AddSprite, so a friend occupies sorting orders 10 (shadow) to 22 (hat),
// in front of the background at -100 and behind the dragged item at 300.
constexpr int kOrder = 10;
// Draw order from back to front (over kOrder).
enum Layer { kShadow, kFeet, kShoes, kBody, kTop, kBottom, kArms, kSleeves, kEars, kHead, kFace, kGlasses, kHat };

// kind picks the body part in BuildFriend, and kind with style names the clothes sprite. A kind
// that is none of the first four is treated as a shoe, so a misspelt one ends up on the feet.
struct Item {
    const char* kind; // Hat Glasses Top Bottom Shoe
    const char* style;
    const char* name;
};

// look has to match a character look's name and room a name given in RegisterRooms. look also
// forms the template key, so two friends cannot share one. panel is packed as red, green, blue,
// alpha from the high byte down: 0xFF8FB8FF is red FF, green 8F, blue B8, fully opaque.
struct Friend {
    const char* look;
    const char* emoji; // the strip button's picture
    uint32_t panel;    // the wipe's colour
    const char* room;
    std::vector<Item> items;
};

// Built on the first call and never changed afterwards, so pointers to its elements stay valid;
// RegisterDressUp keeps such pointers. Its order is also the order of the manager's character
// list. Friends need not have every kind of item: the cat has no bottom and the chick no glasses.
const std::vector<Friend>& Friends() {
    static const std::vector<Friend> friends = {
        {"Bunny", "\xF0\x9F\x90\xB0", 0xFF8FB8FF, "Garden",
         {{"Hat", "Flower", "flower hat"}, {"Glasses", "Heart", "heart glasses"}, {"Top", "Heart", "heart top"},
          {"Bottom", "Tutu", "tutu"}, {"Shoe", "Slipper", "slippers"}}},
        {"Cat", "\xF0\x9F\x90\xB1", 0xB39DFFFF, "Bedroom",
         {{"Hat", "Crown", "crown"}, {"Glasses", "Star", "star glasses"}, {"Top", "Star", "star top"}, {"Shoe", "Boot", "boots"}}},
        {"Frog", "\xF0\x9F\x90\xB8", 0x7FD88AFF, "Pond",
         {{"Hat", "Cap", "cap"}, {"Glasses", "Round", "round glasses"}, {"Top", "Stripes", "striped top"},
          {"Bottom", "Shorts", "shorts"}, {"Shoe", "Sneaker", "sneakers"}}},
        {"Chick", "\xF0\x9F\x90\xA5", 0xFFB74DFF, "Beach",
         {{"Hat", "Party", "party hat"}, {"Top", "Dots", "dotty top"}, {"Bottom", "Skirt", "skirt"}, {"Shoe", "Sandal", "sandals"}}},
    };
    return friends;
}

// Registration and the manager's character data both form their keys through these helpers, so the
// two sides cannot drift apart.
std::string FriendTemplate(const std::string& look) { return "DressUp_" + look; }
std::string RoomSprite(const std::string& room) { return "DressUp_Room_" + room; }

// The match is exact and case counts. The result points into the kit's own list, and null means no
// such look, which BuildFriend replaces with the first one.
const engine::CharacterLook* FindLook(const std::string& name) {
    for (const auto& l : Art::DefaultLooks())
        if (l.name == name) return &l;
    return nullptr;
}

// ---- Rooms: soft, bright, with a calm middle behind the friend.

void RegisterRooms() {
    // Each painter works on 2048 by 1152 points for a sprite of 20.48 by 11.52 units, so 100
    // points make one unit. y grows downwards: sky starts at 0 and ground lies at the large
    // values.
    auto room = [](const std::string& name, std::function<void(engine::ArtPainter&)> draw) {
        engine::SpriteRecipe r;
        r.width = 20.48f, r.height = 11.52f;
        r.draw = std::move(draw);
        engine::SpriteArt::Register(RoomSprite(name), std::move(r));
    };
    const float w = 2048, h = 1152;
    room("Garden", [w, h](engine::ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(0, 0, w, h, 0), Paint::Linear(0, 0, 0, 800, {{0, PaintColor::Hex(0x9ED8FFFF)}, {1, PaintColor::Hex(0xE3F5FFFF)}}));
        p.Fill(ArtPath::Circle(1380, 170, 85), Paint::Solid(PaintColor::Hex(0xFFE066FF)));
        for (float x : {380.f, 900.f}) {
            p.Fill(ArtPath::Ellipse(x, 210, 120, 46), Paint::Solid(PaintColor::Hex(0xFFFFFFEE)));
            p.Fill(ArtPath::Ellipse(x + 80, 180, 90, 52), Paint::Solid(PaintColor::Hex(0xFFFFFFEE)));
        }
        // The hills' centres lie below the picture's bottom edge, so just their upper arcs show:
        // the first peaks at 1180 - 420 = 760, the second at 1220 - 470 = 750.
        p.Fill(ArtPath::Ellipse(420, 1180, 1000, 420), Paint::Solid(PaintColor::Hex(0x8EE07AFF)));
        p.Fill(ArtPath::Ellipse(1700, 1220, 950, 470), Paint::Solid(PaintColor::Hex(0x6FCF5CFF)));
        const uint32_t petals[] = {0xFF8FB8FF, 0xFFFFFFFF, 0xFFD54FFF, 0xB39DFFFF};
        for (int i = 0; i < 16; ++i) {
            float x = 70.f + 128 * i, y = 930.f + (i % 3) * 55;
            // Keeps the flowers out of the space behind the friend, who stands a little left of
            // the middle. With a step of 128, i = 6, 7 and 8 give x = 838, 966 and 1094 and are
            // skipped, leaving 13 flowers.
            if (x > 760 && x < 1180) continue;
            // Five petals sit 72 degrees apart on a circle of radius 16; the yellow centre is
            // painted after them so that it covers their inner edges.
            for (int k = 0; k < 5; ++k) {
                float a = 6.2831853f * k / 5.f;
                p.Fill(ArtPath::Circle(x + 16 * std::cos(a), y + 16 * std::sin(a), 12), Paint::Solid(PaintColor::Hex(petals[i % 4])));
            }
            p.Fill(ArtPath::Circle(x, y, 9), Paint::Solid(PaintColor::Hex(0xFFB300FF)));
        }
    });
    room("Bedroom", [w, h](engine::ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(0, 0, w, h, 0), Paint::Linear(0, 0, 0, 860, {{0, PaintColor::Hex(0xE6DAFFFF)}, {1, PaintColor::Hex(0xD3C2FFFF)}}));
        for (int i = 0; i < 22; ++i) {
            // Multiplying by a large step and wrapping scatters the stars without a random source,
            // so the room looks the same each time it is drawn. i = 1 lands at (439, 303); i = 2
            // gives x = 818 and is dropped by the test below. y stays under 780, clear of the
            // floor at 860.
            float x = static_cast<float>((i * 379 + 60) % 2048), y = static_cast<float>((i * 233 + 70) % 780);
            if (x > 700 && x < 1250) continue;
            p.Fill(ArtPath::Star(x, y, 16.f + (i % 3) * 6, 5, 0.5f), Paint::Solid(PaintColor::Hex(0xFFFFFFAA)));
        }
        p.Fill(ArtPath::RoundedRect(0, 860, w, h - 860, 0), Paint::Linear(0, 860, 0, h, {{0, PaintColor::Hex(0xF2B5D4FF)}, {1, PaintColor::Hex(0xE091BBFF)}}));
        p.Fill(ArtPath::Ellipse(880, 1000, 430, 95), Paint::Solid(PaintColor::Hex(0xFFF3B0FF)));
        p.Fill(ArtPath::Ellipse(880, 1000, 340, 70), Paint::Solid(PaintColor::Hex(0xFFE082FF)));
        // A round window with the moon.
        p.Fill(ArtPath::Circle(1330, 250, 120), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
        p.Fill(ArtPath::Circle(1330, 250, 100), Paint::Linear(0, 150, 0, 350, {{0, PaintColor::Hex(0x3F3D9EFF)}, {1, PaintColor::Hex(0x6A5ACDFF)}}));
        p.Fill(ArtPath::Circle(1362, 226, 40), Paint::Solid(PaintColor::Hex(0xFFF59DFF)));
        // A disc close to the window's night colour covers the upper right of the moon and leaves
        // a crescent, so it has to be painted after the moon.
        p.Fill(ArtPath::Circle(1380, 212, 35), Paint::Solid(PaintColor::Hex(0x4A46A8FF)));
    });
    room("Pond", [w, h](engine::ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(0, 0, w, h, 0), Paint::Linear(0, 0, 0, 700, {{0, PaintColor::Hex(0xB8F0FFFF)}, {1, PaintColor::Hex(0xE8FFF4FF)}}));
        p.Fill(ArtPath::RoundedRect(0, 640, w, h - 640, 0), Paint::Linear(0, 640, 0, h, {{0, PaintColor::Hex(0xA5E887FF)}, {1, PaintColor::Hex(0x7CCF60FF)}}));
        p.Fill(ArtPath::Ellipse(1020, 1010, 700, 120), Paint::Linear(0, 890, 0, 1130, {{0, PaintColor::Hex(0x6FD0F5FF)}, {1, PaintColor::Hex(0x3AAFE0FF)}}));
        for (float x : {420.f, 1640.f}) {
            p.Fill(ArtPath::Ellipse(x, 1010, 70, 26), Paint::Solid(PaintColor::Hex(0x43A047FF)));
            p.Fill(ArtPath::Circle(x + 20, 992, 12), Paint::Solid(PaintColor::Hex(0xFF8FB8FF)));
        }
        // The reeds stand on the banks: the pond reaches from 1020 - 700 = 320 to 1720, and these
        // x values lie outside that. Each stalk ends at (x + 10, 560), the centre of its brown
        // head.
        for (float x : {150.f, 260.f, 1830.f, 1930.f}) {
            p.Stroke(ArtPath().MoveTo(x, 900).QuadTo(x - 20, 720, x + 10, 560), PaintColor::Hex(0x2E7D32FF), 12);
            p.Fill(ArtPath::Ellipse(x + 10, 560, 16, 48), Paint::Solid(PaintColor::Hex(0x8D6E63FF)));
        }
    });
    room("Beach", [w, h](engine::ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(0, 0, w, h, 0), Paint::Linear(0, 0, 0, 560, {{0, PaintColor::Hex(0x7FD6FFFF)}, {1, PaintColor::Hex(0xC9F0FFFF)}}));
        p.Fill(ArtPath::Circle(620, 180, 100), Paint::Solid(PaintColor::Hex(0xFFE066FF)));
        p.Fill(ArtPath::RoundedRect(0, 540, w, 200, 0), Paint::Linear(0, 540, 0, 740, {{0, PaintColor::Hex(0x4FC3F7FF)}, {1, PaintColor::Hex(0x29B6F6FF)}}));
        // Nine wave crests, each 100 wide and 230 apart; the last runs from 1900 to 2000 and so
        // still fits the 2048 width.
        for (int i = 0; i < 9; ++i) p.Stroke(ArtPath().MoveTo(60.f + 230 * i, 620).QuadTo(110.f + 230 * i, 600, 160.f + 230 * i, 620), PaintColor::Hex(0xFFFFFFAA), 6);
        p.Fill(ArtPath::Ellipse(1024, 1160, 1500, 460), Paint::Linear(0, 700, 0, h, {{0, PaintColor::Hex(0xFFE9B0FF)}, {1, PaintColor::Hex(0xF8D58CFF)}}));
        p.Fill(ArtPath::Star(1780, 1000, 46, 5, 0.5f), Paint::Solid(PaintColor::Hex(0xFF8A65FF)));
        for (float x : {240.f, 1500.f}) p.Fill(ArtPath::Ellipse(x, 1040, 40, 22), Paint::Solid(PaintColor::Hex(0xFFFFFFCC)));
    });
}

// ---- A friend: the kit's parts as separate bodies held to the body by springy joints.

std::shared_ptr<engine::Sprite> PartSprite(const std::string& name) {
    // At 100 pixels a unit, the size sprite swaps from clips keep; twice that keeps them crisp.
    float h = engine::SpriteArt::Recipe(name).height;
    // The pixel height and the pixels per unit carry the same factor, so the world size stays that
    // of the recipe: a part 1.5 units high becomes 300 pixels at 200 a unit. The recipe is looked
    // up by name, so its art has to be registered first.
    return engine::SpriteCache::Get(name, static_cast<int>(std::ceil(h * 200)), 200);
}

// Position, angle and scale are local to the parent, and order counts from kOrder. A flipX of -1
// mirrors the sprite, which lets one drawing serve left and right. The name matters too: the dance
// clip finds its targets by object name.
engine::SpriteRenderer* AddSprite(engine::Transform* parent, const std::string& name, const std::string& sprite, Vec3 at, int order,
                                  float angle = 0, float flipX = 1) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles({0, 0, angle});
    go->transform()->SetLocalScale({flipX, 1, 1});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = PartSprite(sprite);
    r->sortingOrder = kOrder + order;
    return r;
}

// Without gravity, limbs do not sag and the joints alone decide where they rest. The drag values
// take speed out of a swing so that it dies down after a tug.
engine::Rigidbody2D* Limb(engine::GameObject& go, float mass) {
    auto* rb = go.AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetMass(mass);
    rb->SetDrag(2.5f);
    rb->SetAngularDrag(3);
    // Moves by code (a dance, a tug) do not wake a sleeping body, and the joints pull nothing asleep.
    rb->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    return rb;
}

// A springy weld: the limb keeps its pin on the body and swings back to its rest angle.
void HoldOn(engine::GameObject& limb, engine::Rigidbody2D* body, Vec2 anchor, float hz, float damping) {
    // The anchor is in the limb's own space: the head's (0, -0.72) is its neck, while the arms'
    // (0, 0) is their own origin at the shoulder. A higher hz pulls back harder, and a damping
    // below 1 lets the limb overshoot and wobble before it settles.
    auto* j = limb.AddComponent<engine::FixedJoint2D>();
    j->SetConnectedBody(body);
    j->SetAnchor(anchor);
    j->SetFrequency(hz);
    j->SetDampingRatio(damping);
}

void Draggable(engine::GameObject& go, bool isBody) {
    auto* drag = go.AddComponent<RagdollDrag>();
    drag->isBody = isBody;
    // The body gets no sounds: RagdollDrag never moves it with the finger and just passes its drag
    // events on. Limbs squeak when pressed and boing when let go.
    if (isBody) return;
    // Both clips are fetched at build time and captured by the listeners, while the plugin manager
    // is looked up at each press; without one the limb still drags, silently.
    auto squeak = engine::SoundSynth::Get("squeak"), boing = engine::SoundSynth::Get("boing");
    drag->onDown.AddListener(drag, [squeak] {
        if (auto* pm = PluginManager::Instance()) pm->PlaySound(squeak);
    });
    drag->onUp.AddListener(drag, [boing] {
        if (auto* pm = PluginManager::Instance()) pm->PlaySound(boing);
    });
}

// A piece of clothing on a part, hidden until its item is put on.
engine::GameObject* Wear(engine::Transform* part, const std::string& kind, const std::string& style, Vec3 at, int order, float flipX = 1) {
    // The piece becomes a child of the part, so it follows every swing without a joint or body of
    // its own, and its position is in that part's space.
    auto* r = AddSprite(part, kind, Clothes::ClothesSprite(kind, style), at, order, 0, flipX);
    return r->gameObject();
}

// The whole-body dance of a fully dressed friend: the body hops and sways and the limbs swing
// after it on their joints; the face beams.
engine::ClipPtr DanceClip(float bodyY) {
    // bodyY has to be the height the body was built at, since the keys are absolute positions;
    // another value would make the figure jump as the dance starts. The limbs get no keys: moving
    // the body drags them through their joints.
    const std::string happy = Art::EyeSprite("Happy"), open = Art::EyeSprite("Open"), grin = Art::MouthSprite("Open"),
                      smile = Art::MouthSprite("Smile");
    std::vector<std::pair<float, float>> hops, sway;
    // Six hops of 0.4 seconds, from 0 to 2.4. Each leaves bodyY, peaks 0.45 higher after 0.2
    // seconds and lands on the next hop's first key; the seventh pass adds the final landing only.
    for (int i = 0; i <= 6; ++i) {
        float t = 0.4f * static_cast<float>(i);
        hops.push_back({t, bodyY});
        if (i < 6) hops.push_back({t + 0.2f, bodyY + 0.45f});
        sway.push_back({t, i % 2 ? 9.f : -9.f});
    }
    // The first and last keys are levelled so that the dance starts and ends upright: the angles
    // run 0, 9, -9, 9, -9, 9, 0. Movement is over at 2.4, the plain face returns at 2.5 and the
    // clip ends at 2.6.
    sway.front().second = 0;
    sway.back().second = 0;
    return engine::KeyframeClip("Dance", 2.6f)
        .MoveAxis("Body", "y", hops)
        .Rotate("Body", sway)
        .Sprite("Head/EyeL", {{0, happy}, {2.5f, open}})
        .Sprite("Head/EyeR", {{0, happy}, {2.5f, open}})
        .Sprite("Head/Mouth", {{0, grin}, {2.5f, smile}})
        .Build();
}

void BuildFriend(engine::GameObject& root, const Friend& who) {
    // The item loop below reads clothes recipes to size its pictures, so registration comes first.
    // RegisterDressUp makes the same call, so it runs again for each friend built.
    Clothes::RegisterClothesArt();
    engine::CharacterKit::RegisterDefaults();
    const engine::CharacterLook* look = FindLook(who.look);
    // An unknown look is logged and replaced by the first default one, so the template still
    // yields a complete figure. From here on the name comes from the look in use, not from the
    // table, so that the part sprites match it.
    if (!look) {
        engine::Log::Error(std::string("DressUp: no character look ") + who.look);
        look = &Art::DefaultLooks().front();
    }
    const std::string name = look->name;
    root.name = name;
    auto* handler = root.AddComponent<DressupCharacterHandler>();

    // Woken by the handler on its first frame, at the size the manager gives the character.
    auto* rig = engine::GameObject::Create("Rig", root.transform());
    // Switched off before any part is added, so that no body or joint starts to move while the
    // figure is half built or not yet at its final size.
    rig->SetActive(false);
    // The shift is -1.65 * 10 / 3 = -5.5 in the root's space, or -3.3 units once the template is
    // shown at 0.6. That is about half of the figure's 6.4 units.
    rig->transform()->SetLocalPosition({0, -kMiddleAboveSoles * kRigScale, 0});
    rig->transform()->SetLocalScale({kRigScale, kRigScale, 1});
    handler->_ragdoll = engine::Ref<engine::GameObject>(rig);
    auto* rt = rig->transform();

    // True for any look with eye bumps. Such a head sits lower on the body, with eyes wider apart
    // and higher, and the mouth and hat are moved to suit.
    const bool frog = look->eyeBumps;
    const float eyeX = frog ? 0.37f : 0.3f, eyeY = frog ? 0.44f : 0.12f;
    const float bodyY = 0.82f, headY = bodyY + (frog ? 1.08f : 1.22f);

    // The drop target: the object named "Character", over the whole figure and a hat.
    auto* target = engine::GameObject::Create(DressButton::kDropTargetName, rt);
    auto* box = target->AddComponent<engine::BoxCollider2D>();
    // In kit units with the soles at 0, a height of 3.9 centred at 1.95 spans 0 to 3.9, which
    // leaves 0.7 above ears that reach about 3.2.
    box->SetSize({2.4f, 3.9f});
    box->SetOffset({0, 1.95f});
    // A trigger reports overlaps without pushing, so the box can enclose the limbs and not disturb
    // them.
    box->SetIsTrigger(true);

    AddSprite(rt, "Shadow", Art::kShadowSprite, {0, 0.02f, 0}, kShadow);

    // Body, head, arms and feet are siblings under the rig, not nested in each other. The joints
    // alone link them, which is what makes the limbs lag and swing when the body moves.
    auto* body = AddSprite(rt, "Body", Art::PartSprite(name, "Body"), {0, bodyY, 0}, kBody)->gameObject();
    auto* bodyRb = Limb(*body, 1);
    body->AddComponent<engine::CircleCollider2D>()->SetRadius(0.64f);
    // The body springs back home after a tug, with a limited pull so the limbs can drag it along.
    auto* home = body->AddComponent<engine::RelativeJoint2D>();
    home->SetMaxForce(40);
    home->SetMaxTorque(40);
    // Taking out a quarter of the remaining error per physics step makes the body ease home
    // instead of snapping back.
    home->SetCorrectionScale(0.25f);
    Draggable(*body, true);

    auto* head = AddSprite(rt, "Head", Art::PartSprite(name, "Head"), {0, headY, 0}, kHead)->gameObject();
    Limb(*head, 0.8f);
    head->AddComponent<engine::CircleCollider2D>()->SetRadius(0.8f);
    HoldOn(*head, bodyRb, {0, -0.72f}, 3.2f, 0.35f);
    Draggable(*head, false);
    auto* ht = head->transform();
    // Ears are children of the head and drawn behind it, so their roots stay hidden. One ear
    // drawing serves both sides: the right one is mirrored and tilted the opposite way. A tuft is
    // a single piece in the middle, and kinds without a case of their own get the wide pair.
    switch (look->ears) {
    case engine::CharacterLook::Ears::None: break;
    case engine::CharacterLook::Ears::Tuft: AddSprite(ht, "EarL", Art::PartSprite(name, "Ear"), {0, 0.62f, 0}, kEars); break;
    case engine::CharacterLook::Ears::Long:
        AddSprite(ht, "EarL", Art::PartSprite(name, "Ear"), {-0.3f, 0.5f, 0}, kEars, 10);
        AddSprite(ht, "EarR", Art::PartSprite(name, "Ear"), {0.3f, 0.5f, 0}, kEars, -10, -1);
        break;
    default:
        AddSprite(ht, "EarL", Art::PartSprite(name, "Ear"), {-0.5f, 0.45f, 0}, kEars, 22);
        AddSprite(ht, "EarR", Art::PartSprite(name, "Ear"), {0.5f, 0.45f, 0}, kEars, -22, -1);
        break;
    }
    // These three names under "Head" are the paths DanceClip swaps sprites on; renaming one here
    // would leave that part of the face still during the dance.
    AddSprite(ht, "EyeL", Art::EyeSprite("Open"), {-eyeX, eyeY, 0}, kFace);
    AddSprite(ht, "EyeR", Art::EyeSprite("Open"), {eyeX, eyeY, 0}, kFace, 0, -1);
    AddSprite(ht, "Mouth", Art::MouthSprite("Smile"), {0, frog ? -0.22f : -0.42f, 0}, kFace);

    // Maps a part name to the transforms that wear its clothes. Arms and feet are added in the
    // loop below, left first, so that a single item can dress both sides.
    std::map<std::string, std::vector<engine::Transform*>> parts{{"Head", {ht}}, {"Body", {body->transform()}}};
    for (float side : {-1.f, 1.f}) {
        const std::string arm = side < 0 ? "ArmL" : "ArmR";
        // The side's sign mirrors both place and tilt: the left arm sits at x = -0.6 turned by -14
        // degrees, the right at 0.6 turned by 14, so both hands point slightly outwards.
        auto* a = AddSprite(rt, arm, Art::PartSprite(name, "Arm"), {0.6f * side, bodyY + 0.3f, 0}, kArms, 14 * side)->gameObject();
        Limb(*a, 1);
        auto* c = a->AddComponent<engine::BoxCollider2D>();
        c->SetSize({0.62f, 0.95f});
        c->SetOffset({0, -0.3f});
        // Arms have the softest and least damped joint of the limbs, 2.2 against 3 for the feet
        // and 3.2 for the head, so they flap the most.
        HoldOn(*a, bodyRb, {0, 0}, 2.2f, 0.25f);
        Draggable(*a, false);
        parts["Arm"].push_back(a->transform());

        const std::string foot = side < 0 ? "FootL" : "FootR";
        auto* f = AddSprite(rt, foot, Art::PartSprite(name, "Foot"), {0.33f * side, 0.14f, 0}, kFeet)->gameObject();
        Limb(*f, 1);
        auto* fc = f->AddComponent<engine::BoxCollider2D>();
        fc->SetSize({0.7f, 0.5f});
        HoldOn(*f, bodyRb, {0, 0.12f}, 3, 0.4f);
        Draggable(*f, false);
        // The sign of the foot's x position later decides which shoe is mirrored, so feet have to
        // stay on their own side of 0.
        parts["Foot"].push_back(f->transform());
    }
    // The shapes overlap at rest: the foot boxes are 0.7 wide at x = -0.33 and 0.33, so they share
    // a strip of 0.04. Left to collide, they would push each other away and work against the
    // joints.
    rig->AddComponent<Ragdoll_IgnoreSelfCollisions>();

    for (const Item& item : who.items) {
        DressData d;
        d.name = item.name;
        const std::string kind = item.kind, style = item.style;
        const auto& recipe = engine::SpriteArt::Recipe(Clothes::ClothesSprite(kind, style));
        // The button picture: the item at two units across its longer side.
        float unitsPerArt = 2.f / std::max(recipe.width, recipe.height);
        // Scaling by the longer side gives every item the same largest extent whatever its art
        // size. Art 4 wide and 2 high gets a factor of 0.5, so 2 * 0.5 * 80 = 80 pixels at 80 a
        // unit: 1 unit high and 2 wide.
        d.buttonSprite = engine::SpriteCache::Get(Clothes::ClothesSprite(kind, style), static_cast<int>(std::ceil(recipe.height * unitsPerArt * 80)), 80);
        // One item may consist of several objects: a top is a torso piece and two sleeves, shoes
        // are a pair, the rest are single. They all go into the same list so that the item can be
        // handled as a whole.
        auto add = [&](engine::GameObject* g) { d.dressPartList.push_back(engine::Ref<engine::GameObject>(g)); };
        if (kind == "Hat") add(Wear(ht, "Hat", style, {0, frog ? 0.72f : Clothes::kHatY, 0}, kHat));
        else if (kind == "Glasses") add(Wear(ht, "Glasses", style, {0, eyeY - 0.02f, 0}, kGlasses));
        else if (kind == "Top") {
            add(Wear(parts["Body"][0], "Top", style, {0, 0, 0}, kTop));
            // Sleeves hang on the arms, not on the torso piece, so they stay on when an arm is
            // pulled away.
            for (auto* arm : parts["Arm"]) add(Wear(arm, "Sleeve", style, {0, Clothes::kSleeveY, 0}, kSleeves));
        } else if (kind == "Bottom") add(Wear(parts["Body"][0], "Bottom", style, {0, 0, 0}, kBottom));
        else
            for (auto* f : parts["Foot"]) add(Wear(f, "Shoe", style, {0, Clothes::kFootY, 0}, kShoes, f->localPosition().x < 0 ? -1.f : 1.f));
        handler->dressDataList.push_back(std::move(d));
    }

    // The handler and the controller's dance state share this one clip object.
    handler->_victoryAnimation = DanceClip(bodyY);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "DressUp_" + name;
    // The default state has no keys, so until the dance plays the pose belongs to the joints and
    // the child's finger.
    controller->AddState(engine::MakeEmptyClip("Idle", 1, true));
    controller->AddState(handler->_victoryAnimation);
    controller->SetDefaultState("Idle");
    // The animator sits on the rig because the clip's paths, such as "Body" and "Head/EyeL", start
    // from there.
    rig->AddComponent<engine::Animator>()->SetController(controller);
}

// ---- Buttons

void BuildDressButton(engine::GameObject& root) {
    auto* rt = root.AddComponent<engine::ui::RectTransform>();
    rt->SetSizeDelta({124, 124});
    // The item's picture is the first child.
    auto* icon = UiNode("Icon", root.transform(), {0.5f, 0.5f}, {0, 4}, {88, 88})->gameObject()->AddComponent<engine::ui::Image>();
    icon->preserveAspect = true;
    // With the picture out of hit testing, a press lands on the plate, which is the button's
    // target graphic.
    icon->raycastTarget = false;
    auto* plate = root.AddComponent<engine::ui::Image>();
    plate->SetSprite("Button_Round_Pink");
    auto* button = root.AddComponent<engine::ui::Button>();
    button->targetGraphic = plate;
    root.AddComponent<DressButton>();
}

// A white rounded tile with the friend's face; the friend on show wears a thick ring.
void BuildStripButton(engine::GameObject& g) {
    namespace ui = engine::ui;
    // The ring measures 124 and the tile 104, so 10 units of ring show on each side. It is created
    // before the tile and is therefore drawn behind it.
    g.AddComponent<ui::RectTransform>()->SetSizeDelta({112, 112});
    auto* outline = UiNode("Outline", g.transform(), {0.5f, 0.5f}, {0, 0}, {124, 124});
    auto* ring = outline->gameObject()->AddComponent<ui::RoundedRect>();
    ring->color = engine::Color(1, 0.45f, 0.62f, 1);
    ring->cornerRadius = 40;
    // The ring sticks out 6 units past the 112 button on each side; ignoring touches there keeps
    // the pressable area to the tile.
    ring->raycastTarget = false;
    auto* tile = UiNode("Tile", g.transform(), {0.5f, 0.5f}, {0, 0}, {104, 104});
    auto* face = tile->gameObject()->AddComponent<ui::RoundedRect>();
    face->color = engine::Color::White();
    face->cornerRadius = 34;
    auto* shadow = tile->gameObject()->AddComponent<ui::Shadow>();
    shadow->effectColor = engine::Color(0.3f, 0.2f, 0.4f, 0.22f);
    shadow->effectDistance = {0, -4};
    auto* picture = UiNode("Picture", tile, {0.5f, 0.5f}, {0, 0}, {80, 80})->gameObject()->AddComponent<ui::Image>();
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    auto* button = g.AddComponent<ui::Button>();
    button->targetGraphic = face;
    auto* handler = g.AddComponent<SelectionPanelButtonHandler>();
    handler->_outline = engine::Ref<engine::GameObject>(outline->gameObject());
    handler->_image = engine::Ref<ui::Image>(picture);
    handler->_button = engine::Ref<ui::Button>(button);
}

// ---- The game

void BuildGame(engine::GameObject& root) {
    namespace ui = engine::ui;
    Tinyvale::Games::Common::EnsureGameCamera(root, {1.f, 0.9f, 0.95f, 1});

    auto* bgGo = engine::GameObject::Create("Background", root.transform());
    auto* bg = bgGo->AddComponent<engine::SpriteRenderer>();
    bg->sortingOrder = -100;

    auto* characterParent = engine::GameObject::Create("Character Parent", root.transform());
    // Left of the middle, because the board of dress buttons takes up the right side.
    characterParent->transform()->SetLocalPosition({-1.25f, -1.0f, 0});

    auto* dragged = engine::GameObject::Create("Dragged Item", root.transform())->AddComponent<engine::SpriteRenderer>();
    dragged->sortingOrder = 300;

    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "DressUp Canvas");
    auto* ct = canvas->transform();

    // The dress buttons: two columns on a soft white board at the right.
    auto* board = UiNode("Dress Board", ct, {1, 0.5f}, {-24, -20}, {296, 452});
    // With the pivot on the right edge, the offset of -24 becomes the gap between the board and
    // the canvas edge.
    board->SetPivot({1, 0.5f});
    auto* boardFace = board->gameObject()->AddComponent<ui::RoundedRect>();
    boardFace->cornerRadius = 56;
    boardFace->color = {1, 1, 1, 0.72f};
    auto* grid = board->gameObject()->AddComponent<ui::GridLayoutGroup>();
    // Two columns need 2 * 124 + 16 + 2 * 16 = 296, exactly the board's width. Three rows need 436
    // of its 452, enough for six items; the friends have at most five.
    grid->cellSize = {124, 124};
    grid->spacing = {16, 16};
    grid->padding.left = grid->padding.right = grid->padding.top = grid->padding.bottom = 16;
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = ui::TextAnchor::UpperLeft;

    // The friends' strip down the left, under the game screen's back button; the banner setting
    // moves its top edge.
    auto* view = engine::GameObject::Create("Strip Viewport", ct)->AddComponent<ui::RectTransform>();
    // Anchored from the canvas bottom to its middle, so the top offset counts from the middle. On
    // a canvas 720 high the strip is 360 + 230 - 24 = 566 tall; with the banner value of -25 it is
    // 311, and the four buttons have to scroll.
    view->SetAnchors({0, 0}, {0, 0.5f});
    view->SetPivot({0, 0});
    view->SetOffsetMin({24, 24});
    view->SetOffsetMax({164, DressupGameManager::kViewportTopWithoutBanner});
    auto* viewFace = view->gameObject()->AddComponent<ui::RoundedRect>();
    viewFace->cornerRadius = 48;
    viewFace->color = {1, 1, 1, 0.6f};
    view->gameObject()->AddComponent<ui::RectMask>()->showMaskGraphic = true;
    auto* content = engine::GameObject::Create("Content", view->transform())->AddComponent<ui::RectTransform>();
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // Each friend takes a 112 button plus 12 of spacing or bottom padding, after 12 of top
    // padding: four friends give 508. The layout group places the buttons but does not size this
    // rect, so the length is set by hand.
    const float stripLength = 12 + 124.f * static_cast<float>(Friends().size());
    content->SetSizeDelta({0, stripLength});
    content->SetAnchoredPosition({0, 0});
    auto* column = content->gameObject()->AddComponent<ui::VerticalLayoutGroup>();
    column->spacing = 12;
    column->padding.top = column->padding.bottom = 12;
    column->childAlignment = ui::TextAnchor::UpperCenter;
    // The buttons keep the size from their own template; letting the column stretch them would
    // break the length worked out above.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    auto* scroll = view->gameObject()->AddComponent<ui::ScrollRect>();
    scroll->content = engine::Ref<ui::RectTransform>(content);
    scroll->viewport = engine::Ref<ui::RectTransform>(view);
    scroll->horizontal = false;
    scroll->vertical = true;
    auto* stripGo = engine::GameObject::Create("Selection Panel", ct);
    auto* strip = stripGo->AddComponent<SelectionPanelHandler>();
    strip->_contentPanel = engine::Ref<engine::Transform>(content->transform());
    strip->_buttonTemplate = kStripButtonTemplate;

    // The wipe that brings each friend in, over everything.
    auto* wipe = Tinyvale::Games::Common::MakeGameCanvas(root, "Wipe Canvas");
    wipe->sortingOrder = 90;
    // This canvas lies over the game, so its raycaster is turned off to let touches through to the
    // buttons below.
    wipe->gameObject()->GetComponent<ui::GraphicRaycaster>()->SetEnabled(false);
    auto* circle = UiNode("Circle", wipe->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* disc = circle->gameObject()->AddComponent<ui::Image>();
    disc->SetSprite("Circle");
    disc->raycastTarget = false;
    // At zero scale the disc covers nothing until the transition handler grows it.
    circle->SetLocalScale({0, 0, 1});
    circle->gameObject()->AddComponent<CircleTransitionHandler>();

    engine::Ref<HandTutorial> hand;
    // The hint is optional: if its template is not registered or cannot be made, the reference
    // stays empty and the manager receives it that way. Otherwise the hand starts hidden.
    if (engine::Templates::Has(RyxBase::Samples::kHintHand))
        if (auto* h = engine::Instantiate(RyxBase::Samples::kHintHand, root.transform())) {
            hand = engine::Ref<HandTutorial>(h->GetComponent<HandTutorial>());
            h->SetActive(false);
        }

    // The object's name doubles as the key of the stored hint flag, so renaming it would make the
    // game forget that the hint was already learnt.
    auto* managerGo = engine::GameObject::Create(kManagerObjectName, root.transform());
    auto* manager = managerGo->AddComponent<DressupGameManager>();
    manager->_bg = engine::Ref<engine::SpriteRenderer>(bg);
    manager->_canvases = {engine::Ref<ui::Canvas>(canvas)};
    manager->_characterParent = engine::Ref<engine::Transform>(characterParent->transform());
    manager->_buttonTemplate = kDressButtonTemplate;
    manager->_selectionPanelHandler = engine::Ref<SelectionPanelHandler>(strip);
    manager->_buttonParent = engine::Ref<engine::Transform>(board->transform());
    manager->_viewport = engine::Ref<ui::RectTransform>(view);
    manager->_draggedSprite = engine::Ref<engine::SpriteRenderer>(dragged);
    manager->_bgMusic = engine::SoundSynth::Get("music_rowboat");
    manager->_buttonClickSound = engine::SoundSynth::Get("click");
    manager->_victorySound = engine::SoundSynth::Get("fanfare");
    manager->_handTutorial = hand;
    for (const auto& f : Friends()) {
        CharacterData c;
        // Backdrops are drawn at half resolution (they keep their 11.52 units): smooth art needs no more.
        c.bg = engine::SpriteCache::Get(RoomSprite(f.room), 576, 50);
        // Stores just the template's key, so building the game screen builds no friend.
        c.characterTemplate = FriendTemplate(f.look);
        c.buttonSprite = engine::SpriteCache::Get(std::string("emoji:") + f.emoji, 96);
        c.panelColor = engine::Color::FromRGBA8(f.panel);
        manager->_characterDataList.push_back(std::move(c));
    }
}

} // namespace

// The friends' template names in table order, gathered once on the first call; later calls return
// the same list.
const std::vector<std::string>& DressUpFriends() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& f : Friends()) v.push_back(FriendTemplate(f.look));
        return v;
    }();
    return names;
}

void RegisterDressUp() {
    RyxBase::Samples::RegisterFeedbackTemplates();
    Clothes::RegisterClothesArt();
    RegisterRooms();
    for (const auto& f : Friends()) {
        // The builder runs long after this loop, so it captures a pointer to the element in the
        // static table, which outlives it.
        const Friend* who = &f;
        engine::Templates::Register(FriendTemplate(f.look), [who](engine::GameObject& g) { BuildFriend(g, *who); });
    }
    engine::Templates::Register(kDressButtonTemplate, BuildDressButton);
    engine::Templates::Register(kStripButtonTemplate, BuildStripButton);
    // BuildGame refers to the button and friend templates by key alone, so they only need to be
    // registered before the game is instantiated, not before this line.
    engine::Templates::Register(kDressUpTemplate, BuildGame);
}

} // namespace Tinyvale::Games::Dressup
