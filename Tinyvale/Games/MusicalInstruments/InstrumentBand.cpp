/*
 * Builds the instrument band in code: the screen with its side panel, and one template for each
 * instrument. RegisterInstrumentBand ties the builder functions to template names; a builder then
 * fills the root object it is given. The instrument builders share MakeKey, which turns a KeySpec
 * into a touchable key with its chosen effects, and MakeMode, which makes the round mode buttons.
 * BuildScreen makes the panel and hands its parts to the selection handler, whose stage node is
 * the parent for instruments.
 */
#include "Tinyvale/Games/MusicalInstruments/InstrumentBand.h"

#include <string>
#include <vector>

#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/MusicalInstruments/MusicArt.h"
#include "Tinyvale/Games/MusicalInstruments/MusicalInstrumentKeys.h"
#include "Tinyvale/Games/MusicalInstruments/MusicalInstrumentsSelectionHandler.h"
#include "Tinyvale/Games/MusicalInstruments/NoteClips.h"
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shapes.h"

namespace MusicalInstruments {
namespace {

using PoppingGames::Common::AddArt;
using Tinyvale::Games::Common::UiNode;

// The play area: left of the side panel, which stands at the right edge, away from the back button.
constexpr float kCentreX = -1.6f;

// Each value is its own bit, so effects combine with |: Fade | ScaleDown | Sparkle is 1 + 4 + 16 =
// 21, and MakeKey tests each bit separately.
enum Effect : unsigned { Fade = 1, Move = 2, ScaleDown = 4, ScaleUp = 8, Sparkle = 16 };

struct KeySpec {
    std::string name; // the note clip's catalogue name
    engine::Vec3 at;
    std::string sprite;
    float height;
    engine::Vec2 hit;  // box size; a y of 0 makes a circle of radius x
    unsigned effects;
    // Read only when effects contains Move; otherwise the value has no effect.
    engine::Vec3 move{0, -0.15f, 0};
};

// Collider, handler and effects go on the key itself, while the picture is a child named "Art".
// Animation clips address that child by name, so renaming it would break the trumpet's and bells'
// movements.
engine::GameObject* MakeKey(engine::Transform* parent, const KeySpec& k, int order) {
    auto* key = engine::GameObject::Create(k.name, parent);
    key->transform()->SetLocalPosition(k.at);
    auto* art = engine::GameObject::Create("Art", key->transform());
    AddArt(art, k.sprite, k.height, order);
    // A box needs a positive y. The drums pass {size * 0.46, 0} and so get a circle, with x read
    // as its radius.
    if (k.hit.y > 0) key->AddComponent<engine::BoxCollider2D>()->SetSize(k.hit);
    else key->AddComponent<engine::CircleCollider2D>()->SetRadius(k.hit.x);
    key->AddComponent<MusicalInstrumentKeyHandler>();
    if (k.effects & ScaleDown) key->AddComponent<MusicalInstrumentKeyScaleDownEffect>()->_scaleFactor = 0.9f;
    if (k.effects & ScaleUp) key->AddComponent<MusicalInstrumentKeyScaleUpEffect>()->_scaleFactor = 1.15f;
    if (k.effects & Fade) key->AddComponent<MusicalInstrumentKeyFadeEffect>()->_fadeColor = {0.72f, 0.72f, 0.72f, 1};
    if (k.effects & Move) key->AddComponent<MusicalInstrumentKeyMoveEffect>()->_moveFactor = k.move;
    if (k.effects & Sparkle) {
        auto* sparkle = engine::GameObject::Create("Sparkle", key->transform());
        AddKeySparkle(*sparkle);
        // The effect handler needs the particle system that AddKeySparkle puts on the child, so
        // the sparkle is made first.
        key->AddComponent<MusicalInstrumentParticleEffectHandler>()->_targetParticleSystem =
            engine::Ref<engine::ParticleSystem>(sparkle->GetComponent<engine::ParticleSystem>());
    }
    return key;
}

void MakeMode(engine::Transform* parent, const std::string& name, engine::Vec3 at, const char* rim, const char* face) {
    auto* mode = engine::GameObject::Create(name, parent);
    mode->transform()->SetLocalPosition(at);
    auto* art = engine::GameObject::Create("Art", mode->transform());
    // Orders 30 and 31 keep the button and its face above the keys, whose order is at most 20. The
    // touch radius below, 0.75, is half of the 1.5 height.
    AddArt(art, rim, 1.5f, 30);
    auto* icon = engine::GameObject::Create("Icon", mode->transform());
    AddArt(icon, std::string("emoji:") + face, 0.85f, 31);
    mode->AddComponent<engine::CircleCollider2D>()->SetRadius(0.75f);
    mode->AddComponent<MusicalInstrumentsModeHandler>();
}

// Every instrument: its keys' notes are made ahead of need, and its modes have one manager.
engine::Transform* InstrumentRoot(engine::GameObject& root) {
    root.AddComponent<ClipWarmer>();
    root.AddComponent<MusicalInstrumentsModeManager>();
    return root.transform();
}

// One octave with the C repeated at the end; the builders give that last C the next octave number.
const char* const kScale8[] = {"C", "D", "E", "F", "G", "A", "B", "C"};

void BuildKeyboard(engine::GameObject& root) {
    auto* t = InstrumentRoot(root);
    for (int i = 0; i < 8; ++i) {
        // The first seven keys are C4 to B4 and the eighth is C5. These names must match the
        // catalogue's note clips.
        std::string note = std::string(kScale8[i]) + (i == 7 ? "5" : "4");
        // Subtracting 3.5 centres eight keys on kCentreX: x runs from -1.6 - 7.175 = -8.775 to
        // -1.6 + 7.175 = 5.575. The whole-number division picks pictures 1, 2, 4, 6, 7, 9, 11 and
        // 13, spreading eight keys over the numbered set. The order 20 - i draws each key over its
        // right neighbour.
        MakeKey(t, {"Keyboard_" + note, {kCentreX + (i - 3.5f) * 2.05f, -1.9f, 0}, "Key_" + std::to_string(1 + i * 12 / 7), kKeyHeight * 0.85f,
                    {1.9f, kKeyHeight * 0.85f}, Fade | ScaleDown | Sparkle},
                20 - i);
    }
    MakeMode(t, "KeyboardMode_Pop", {kCentreX - 2.4f, 3.4f, 0}, "Button_Round_Pink", "🎤");
    MakeMode(t, "KeyboardMode_Rock", {kCentreX, 3.4f, 0}, "Button_Round_Orange", "🎸");
    MakeMode(t, "KeyboardMode_Waltz", {kCentreX + 2.4f, 3.4f, 0}, "Button_Round_Blue", "💃");
}

void BuildXylophone(engine::GameObject& root) {
    auto* t = InstrumentRoot(root);
    auto* rails = engine::GameObject::Create("Rails", t);
    AddArt(rails, kXyloRails, 4.8f, 1)->transform()->SetLocalPosition({kCentreX, -0.2f, 0});
    for (int i = 0; i < 8; ++i) {
        std::string note = std::string(kScale8[i]) + (i == 7 ? "6" : "5");
        // Bars shorten from 5.4 to 5.4 - 7 * 0.32 = 3.16. They share one centre height, so both
        // ends draw in evenly, and the touch box uses the same h to stay as tall as the bar.
        float h = 5.4f - i * 0.32f;
        MakeKey(t, {"Xylophone_" + note, {kCentreX + (i - 3.5f) * 2.0f, -0.2f, 0}, "Key_" + std::to_string(1 + i * 12 / 7), h, {1.8f, h},
                    ScaleDown | Sparkle | Move, {0, -0.12f, 0}},
                20 - i);
    }
}

void BuildDrums(engine::GameObject& root) {
    auto* t = InstrumentRoot(root);
    struct Pad {
        const char* name;
        float x, y, size;
        const char* sprite;
    };
    // Positions are offsets from the play area's centre, so kCentreX is added to x when the pad is
    // made.
    const Pad pads[] = {{"Drums_Kick", 0, -2.4f, 3.4f, kDrumBig},     {"Drums_Snare", -3.6f, -0.9f, 2.5f, kDrumRed},
                        {"Drums_Tom", 3.6f, -0.9f, 2.5f, kDrumBlue},   {"Drums_HiHat", -6.2f, 1.6f, 2.2f, kCymbal},
                        {"Drums_Cymbal", 6.2f, 1.6f, 2.4f, kCymbal},   {"Drums_Clap", 0, 1.6f, 2.0f, kDrumGreen}};
    // The touch circle stays just inside the drawn pad: the kick, 3.4 high, gets a radius of 3.4 *
    // 0.46 = 1.564 rather than the full half height of 1.7.
    for (const Pad& p : pads)
        MakeKey(t, {p.name, {kCentreX + p.x, p.y, 0}, p.sprite, p.size, {p.size * 0.46f, 0}, ScaleUp | Sparkle}, 10);
    MakeMode(t, "DrumsMode_March", {kCentreX - 6.2f, -3.6f, 0}, "Button_Round_Green", "🥁");
    MakeMode(t, "DrumsMode_Rock", {kCentreX + 6.2f, -3.6f, 0}, "Button_Round_Purple", "🤘");
}

void BuildGuitar(engine::GameObject& root) {
    auto* t = InstrumentRoot(root);
    auto* body = engine::GameObject::Create("Body", t);
    AddArt(body, kGuitarBody, 8.4f, 1)->transform()->SetLocalPosition({kCentreX, -0.4f, 0});
    const char* const strings[] = {"E2", "A2", "D3", "G3", "B3", "E4"};
    // Strings lie 0.8 apart from y = 1.6 down to -2.4, around the body's centre at -0.4. Each is
    // drawn 0.24 high but touched over 0.7, which helps small fingers and still leaves a gap of
    // 0.1, so one point never lies on two strings.
    for (int i = 0; i < 6; ++i)
        MakeKey(t, {std::string("Guitar_") + strings[i], {kCentreX, 1.6f - i * 0.8f, 0}, kGuitarString, 0.24f,
                    {15.f, 0.7f}, Move | Fade, {0, -0.08f, 0}},
                5);
}

// An animator that rests in "Idle" and goes back there after each of `clips`.
engine::Animator* RestingAnimator(engine::GameObject* go, std::initializer_list<std::shared_ptr<engine::AnimationClip>> clips) {
    auto controller = std::make_shared<engine::AnimatorController>();
    // The looping empty clip gives the animator something to rest in, so nothing moves until a
    // clip is played.
    controller->AddState(engine::MakeEmptyClip("Idle", 1.f, true));
    // Exit time 1 lets the clip run to its end, and duration 0 returns to "Idle" without a blend.
    // Clips that end in their rest pose, as those here do, therefore return without a jump.
    for (const auto& clip : clips) controller->AddState(clip).AddTransition("Idle").ExitTime(1).Duration(0);
    controller->SetDefaultState("Idle");
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(controller);
    return animator;
}

void BuildTrumpet(engine::GameObject& root) {
    auto* t = InstrumentRoot(root);
    auto* horn = engine::GameObject::Create("Horn", t);
    horn->transform()->SetLocalPosition({kCentreX, 2.1f, 0});
    AddArt(engine::GameObject::Create("Art", horn->transform()), "emoji:🎺", 5.f, 1);
    // The horn puffs up and tips its bell up as it blows; a press while it blows only sounds the note.
    auto blow = engine::KeyframeClip("Trumpet_Blow", 0.6f)
                    .Scale("Art", {{0, 1}, {0.15f, 1.12f}, {0.35f, 0.96f}, {0.6f, 1}})
                    .Rotate("Art", {{0, 0}, {0.15f, 8}, {0.6f, 0}})
                    .Build();
    // One animator on the horn serves all six keys, unlike the bells, which have one each.
    engine::Ref<engine::Animator> hornAnimator(RestingAnimator(horn, {blow}));
    const char* const notes[] = {"C4", "D4", "E4", "F4", "G4", "A4"};
    const char* const rims[] = {"Button_Round_Red", "Button_Round_Orange", "Button_Round_Yellow", "Button_Round_Green",
                                "Button_Round_Blue", "Button_Round_Purple"};
    for (int i = 0; i < 6; ++i)
    {
        // Six keys are centred with 2.5, so x runs from -1.6 - 6.5 = -8.1 to -1.6 + 6.5 = 4.9. The
        // touch radius of 1.05 is slightly under half the 2.2 picture.
        auto* key = MakeKey(t, {std::string("Trumpet_") + notes[i], {kCentreX + (i - 2.5f) * 2.6f, -2.4f, 0}, rims[i], 2.2f, {1.05f, 0}, ScaleUp | Sparkle},
                            10);
        auto* open = key->AddComponent<BusyBoard::Common::Scripts::MusicalInstrumentAnimationHandler>();
        open->_animator = hornAnimator;
        // This must be the same clip that was added to the horn's controller.
        open->openAnim = blow;
    }
}

void BuildBells(engine::GameObject& root) {
    auto* t = InstrumentRoot(root);
    for (int i = 0; i < 8; ++i) {
        std::string note = std::string(kScale8[i]) + (i == 7 ? "6" : "5");
        // Odd bells hang 0.9 higher, at y = 0.3 instead of -0.6, which makes a zigzag. The touch
        // box is as high as the picture, 1.15 * 2 = 2.3, and a positive move of 0.35 lifts the
        // bell where other instruments' keys dip.
        auto* key = MakeKey(t, {"Bells_" + note, {kCentreX + (i - 3.5f) * 2.05f, -0.6f + (i % 2) * 0.9f, 0}, kBellPrefix + std::to_string(i), 2.3f,
                                {0.95f, 1.15f * 2}, Move | ScaleUp | Sparkle, {0, 0.35f, 0}},
                            10);
        // Each bell swings on its handle when struck.
        static const auto swing = engine::KeyframeClip("Bell_Shake", 0.5f).Rotate("Art", {{0, 0}, {0.1f, 16}, {0.22f, -12}, {0.34f, 7}, {0.5f, 0}}).Build();
        auto* shake = key->AddComponent<BusyBoard::Common::Scripts::MusicalInstrumentShake>();
        // The swing clip is built once and shared, but each bell has its own animator, so several
        // can swing at the same time.
        shake->_animator = engine::Ref<engine::Animator>(RestingAnimator(key, {swing}));
        shake->_shake = swing;
    }
}

struct InstrumentButton {
    const char* key;
    const char* icon;
    engine::Color panel;
};
// Each key is also a template name registered in RegisterInstrumentBand, so the two lists must
// agree. The order here sets both the order of the buttons and the order of the panel colours.
const InstrumentButton kButtons[] = {
    {MusicalInstrumentsSelectionHandler::kFirstInstrument, "🎹", {1.f, 0.55f, 0.6f, 1}},
    {"MusicalInstrument_Xylophone", "🌈", {1.f, 0.72f, 0.35f, 1}},
    {"MusicalInstrument_Drums", "🥁", {0.45f, 0.78f, 0.45f, 1}},
    {"MusicalInstrument_Guitar", "🎸", {0.35f, 0.7f, 0.95f, 1}},
    {"MusicalInstrument_Trumpet", "🎺", {0.66f, 0.52f, 0.95f, 1}},
    {"MusicalInstrument_Bells", "🔔", {1.f, 0.55f, 0.85f, 1}},
};

void BuildScreen(engine::GameObject& root) {
    const engine::Color bg{1.f, 0.97f, 0.9f, 1};
    Tinyvale::Games::Common::EnsureGameCamera(root, bg);
    PoppingGames::Common::AddSky(root.transform(), {1.f, 0.93f, 0.8f, 1}, {1.f, 0.98f, 0.94f, 1}, false);
    auto* stage = engine::GameObject::Create("Instrument", root.transform());
    // The stage starts with an empty child in the place of an instrument.
    engine::GameObject::Create("Placeholder", stage->transform());

    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "Instrument Panel");
    auto* panel = UiNode("Selection Panel", canvas->transform(), {1, 0.5f}, {-100, 0}, {200, 720});
    // Anchoring to the whole right edge makes the panel follow the screen's height; the size of
    // {200, 0} then means 200 wide with nothing added to that height.
    panel->SetAnchors({1, 0}, {1, 1});
    panel->SetSizeDelta({200, 0});
    auto* panelImg = panel->gameObject()->AddComponent<engine::ui::Image>();
    // The circle sits under the buttons: at rest it rings the chosen one.
    auto* circle = UiNode("Transition Circle", panel->transform(), {0.5f, 1}, {0, -80}, {136, 136});
    auto* circleImg = circle->gameObject()->AddComponent<engine::ui::FilledCircle>();
    // The circle is only decoration and must not take touches.
    circleImg->raycastTarget = false;
    auto* port = UiNode("Viewport", panel->transform(), {0, 0}, {0, 0}, {0, 0});
    // Corner anchors with zero offsets make the viewport fill the panel exactly, whatever its
    // height.
    port->SetAnchors({0, 0}, {1, 1});
    port->SetOffsetMin({0, 0});
    port->SetOffsetMax({0, 0});
    port->gameObject()->AddComponent<engine::ui::RectMask>();
    // Alpha 0 keeps this image invisible, so the panel's colour shows through.
    port->gameObject()->AddComponent<engine::ui::Image>()->color = {1, 1, 1, 0};
    // The height is 20 of top padding plus six rows of 130, a 120 button and a 10 gap, which makes
    // 800. The 6 is written by hand, so adding to kButtons means changing it too, or the last
    // button falls outside the scrolled area.
    auto* content = UiNode("Content", port->transform(), {0.5f, 1}, {0, 0}, {200, 20 + 6 * 130.f});
    // With the pivot at the top, the list hangs from the viewport's upper edge.
    content->SetPivot({0.5f, 1});
    auto* layout = content->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->padding.top = 20;
    layout->childAlignment = engine::ui::TextAnchor::UpperCenter;
    // The layout only places the buttons; they keep their own 120 by 120 size.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    auto* scroll = panel->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->content = engine::Ref<engine::ui::RectTransform>(content);
    scroll->viewport = engine::Ref<engine::ui::RectTransform>(port);
    scroll->horizontal = false;
    // Clamped stops the list at its ends instead of letting it be pulled past them.
    scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;

    // Added before the loop, because the loop fills its list of panel colours.
    auto* handler = root.AddComponent<MusicalInstrumentsSelectionHandler>();
    for (const auto& b : kButtons) {
        auto* rt = UiNode(b.key, content->transform(), {0.5f, 1}, {0, 0}, {120, 120});
        auto* back = rt->gameObject()->AddComponent<engine::ui::Image>();
        back->SetSprite("Button_Round_Yellow");
        auto* icon = UiNode("Icon", rt->transform(), {0.5f, 0.5f}, {0, 4}, {74, 74});
        auto* art = icon->gameObject()->AddComponent<engine::ui::Image>();
        art->SetSprite(std::string("emoji:") + b.icon);
        // The icon lets touches through to the round back, which is the button's target graphic.
        art->raycastTarget = false;
        auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
        button->targetGraphic = engine::Ref<engine::ui::Graphic>(back);
        // One colour is pushed per button, so index i means the same instrument in both lists.
        handler->_panelColors.push_back(b.panel);
    }
    handler->_canvas = engine::Ref<engine::ui::Canvas>(canvas);
    handler->_musicInstrumentParent = engine::Ref<engine::Transform>(stage->transform());
    handler->scrollViewPort = engine::Ref<engine::ui::RectTransform>(port);
    handler->_contentRect = engine::Ref<engine::ui::RectTransform>(content);
    handler->_transitionPanel = engine::Ref<engine::ui::RectTransform>(circle);
    handler->_transitionPanelImg = engine::Ref<engine::ui::FilledCircle>(circleImg);
    handler->_selectionPanelImg = engine::Ref<engine::ui::Image>(panelImg);
}

} // namespace

// Must run before any of these templates is asked for by name. The first instrument's name comes
// from the selection handler's constant, so the button, the template and the handler cannot drift
// apart.
void RegisterInstrumentBand() {
    RegisterMusicArt();
    engine::Templates::Register(kMusicalInstruments, BuildScreen);
    engine::Templates::Register(MusicalInstrumentsSelectionHandler::kFirstInstrument, BuildKeyboard);
    engine::Templates::Register("MusicalInstrument_Xylophone", BuildXylophone);
    engine::Templates::Register("MusicalInstrument_Drums", BuildDrums);
    engine::Templates::Register("MusicalInstrument_Guitar", BuildGuitar);
    engine::Templates::Register("MusicalInstrument_Trumpet", BuildTrumpet);
    engine::Templates::Register("MusicalInstrument_Bells", BuildBells);
}

} // namespace MusicalInstruments
