/*
 * Builds the colouring book in code: the monsters, the strip buttons with their drawn pictures,
 * and the game screen in its strip and arrow layouts. RegisterMonsterColoring ties these builders
 * to template names, and BuildGame wires palette, buttons, strip and wipe to one
 * ColoringCharacterManager. A monster's number, its place in ColoringDataProvider's name list plus
 * one, drives everything about its looks. BuildMonster and StripPicture work out shape from that
 * number separately, with the same formulas, so a change to one needs the same change in the
 * other.
 */
#include "Tinyvale/Games/ColoringGames/MonsterColoringTemplates.h"

#include <cmath>
#include <string>

#include "Tinyvale/Games/ColoringGames/ColorButton.h"
#include "Tinyvale/Games/ColoringGames/ColoringCharacterManager.h"
#include "Tinyvale/Games/ColoringGames/ColoringDataProvider.h"
#include "Tinyvale/Games/ColoringGames/MonsterAnimEventHandler.h"
#include "Tinyvale/Games/ColoringGames/MonsterPartHandler.h"
#include "Tinyvale/Games/ColoringGames/MonsterTemplate.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/paint/PaintController.h"
#include "engine/paint/PaintManager.h"
#include "core/Common/GallerySaveHandler.h"
#include "core/Screenshot/ScreenShotManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Shapes.h"
#include "engine/assets/SpriteArt.h"
#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelButtonHandler.h"
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelHandler.h"
#include "Tinyvale/Games/MainColoring/Common/ColoringTemplateParts.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace ColoringGames::Common::Scripts {
namespace {
namespace ui = engine::ui;
using Tinyvale::Games::ColoringGames::Scripts::MonsterPartHandler;
using Tinyvale::Games::ColoringGames::Scripts::MonsterTemplate;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

const Color kInk(0.22f, 0.16f, 0.32f, 1);
constexpr const char* kStripButton = "MonsterStripButton";

// Bright, soft colours around the colour wheel, each far from the one before.
Color PanelColor(int i) {
    // Each index moves the hue 0.618 of a turn, and fmod drops the whole turns. Index 0 gives h =
    // 0.48, sector 0 and about (0.97, 0.69, 0.44), a soft orange; index 1 gives h = 4.19, sector 4
    // and about (0.54, 0.44, 0.97), a violet blue.
    float h = std::fmod(0.08f + 0.618034f * float(i), 1.f) * 6.f, s = 0.55f, v = 0.97f;
    int sector = static_cast<int>(h);
    float f = h - float(sector), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector % 6) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}

// The art is fetched at one fixed size and the transform's scale makes the shape big or small, so
// circles become ellipses by uneven scale. The renderer is returned so that Part can add its paint
// components to the same object.
engine::SpriteRenderer* Shape(engine::Transform* parent, const char* name, const char* art, Vec3 pos, Vec2 scale, float degrees,
                              int order, Color color) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale({scale.x, scale.y, 1});
    go->transform()->SetLocalEulerAngles({0, 0, degrees});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get(art, 160, 160);
    r->color = color;
    r->sortingOrder = order;
    return r;
}

// A white part the child paints, with a dark rim drawn just behind it.
void Part(engine::Transform* parent, const char* name, Vec3 pos, Vec2 scale, float degrees, int order) {
    // The rim grows by a share and by a fixed 0.1, so thin parts keep a visible edge too: an
    // antenna 0.3 wide gets a rim of 0.421. One order lower than its part, it still covers parts
    // further back: a foot's rim at 16 shows over the belly at 14.
    auto* rim = Shape(parent, (std::string(name) + " Rim").c_str(), "Circle", pos, {scale.x * 1.07f + 0.1f, scale.y * 1.07f + 0.1f},
                      degrees, order - 1, kInk);
    (void)rim;
    auto* r = Shape(parent, name, "Circle", pos, scale, degrees, order, Color::White());
    // Only the white fill gets the paint components. Rims, eyes, mouth and tongue come from Shape
    // alone, so they stay plain sprites.
    r->gameObject()->AddComponent<engine::PaintManager>();
    r->gameObject()->AddComponent<MonsterPartHandler>();
}

void Eye(engine::Transform* parent, Vec3 pos, float size) {
    // Orders 20 to 23 put the eye above the body parts, whose highest order is 17. Offsets and
    // sizes are shares of `size`, so the look is the same for one big eye or three small ones.
    Shape(parent, "Eye Rim", "Circle", pos, {size * 1.15f, size * 1.15f}, 0, 20, kInk);
    Shape(parent, "Eye", "Circle", pos, {size, size}, 0, 21, Color::White());
    Shape(parent, "Pupil", "Circle", pos + Vec3(0.05f * size, -0.08f * size, 0), {size * 0.5f, size * 0.5f}, 0, 22, kInk);
    Shape(parent, "Shine", "Circle", pos + Vec3(0.16f * size, 0.08f * size, 0), {size * 0.17f, size * 0.17f}, 0, 23, Color::White());
}

// Every monster breathes in "Idel" and, on done, crouches, jumps, wiggles and lands in "Victory", whose
// last moment tells the MonsterAnimEventHandler; the animator then goes back to "Idel" by itself. The
// clips move the rig, which sits at the monster's feet, so squashes stand on the ground.
std::shared_ptr<engine::AnimatorController> MonsterController() {
    // Built on the first call and shared by the monsters made afterwards, so a change to the
    // controller or its clips reaches them all.
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        using engine::AnimationCurve;
        auto idle = std::make_shared<engine::AnimationClip>(MonsterTemplate::kIdleClip, true);
        // The empty path means the rig itself, which carries the Animator. Width shrinks a little
        // while height grows, and the first and last keys are equal, so one breath runs into the
        // next without a jump.
        idle->SetCurve("", "Transform", "localScale.x", AnimationCurve::Smooth({{0, 1}, {1.2f, 0.985f}, {2.4f, 1}}));
        idle->SetCurve("", "Transform", "localScale.y", AnimationCurve::Smooth({{0, 1}, {1.2f, 1.03f}, {2.4f, 1}}));
        idle->SetLength(2.4f);
        // The breath moves the top of the monster by well under a pixel in a twentieth of a second: 20
        // poses a second look as smooth as 60 and redraw the monster a third as often.
        idle->posesPerSecond = 20;
        const float len = 1.3f;
        auto victory = std::make_shared<engine::AnimationClip>(MonsterTemplate::kVictoryState, false);
        // Crouch until 0.15 s, top of the jump at 0.45, landing at 0.75, then a smaller hop that
        // ends at 1.1. The scale curves below follow these times: wide and low at 0.15 and 0.75,
        // narrow and tall at 0.35 on the way up. Move a key here and the matching scale and
        // rotation keys have to move with it.
        victory->SetCurve("", "Transform", "localPosition.y",
                          AnimationCurve::Smooth({{0, 0}, {0.15f, 0}, {0.45f, 1.1f}, {0.75f, 0}, {0.95f, 0.35f}, {1.1f, 0}, {len, 0}}));
        victory->SetCurve("", "Transform", "localScale.x",
                          AnimationCurve::Smooth({{0, 1}, {0.15f, 1.14f}, {0.35f, 0.9f}, {0.75f, 1.12f}, {0.9f, 0.96f}, {1.1f, 1.06f}, {len, 1}}));
        victory->SetCurve("", "Transform", "localScale.y",
                          AnimationCurve::Smooth({{0, 1}, {0.15f, 0.86f}, {0.35f, 1.12f}, {0.75f, 0.88f}, {0.9f, 1.05f}, {1.1f, 0.95f}, {len, 1}}));
        // The big wiggle of 9 degrees each way falls between take-off and landing, and the turn is
        // back at 0 at 0.75 s, when the feet touch the ground.
        victory->SetLocalRotationZ("", AnimationCurve::Smooth({{0, 0}, {0.35f, 0}, {0.5f, 9}, {0.62f, -9}, {0.75f, 0}, {0.95f, 5}, {1.1f, -3}, {len, 0}}));
        victory->SetLength(len);
        // The event sits on the clip's last moment, and its name is the one
        // MonsterAnimEventHandler compares with; under another name the handler would ignore it.
        victory->AddEvent(len, MonsterAnimEventHandler::kVictoryCompleteEvent);
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Monster";
        c->AddState(MonsterTemplate::kIdleClip, idle);
        // Exit time 1 lets the clip play out, so the event at its end is reached before the blend
        // to idle. The last victory keys are the rest pose, the same as idle's first keys, so the
        // 0.1 blend has nothing to jump over.
        c->AddState(MonsterTemplate::kVictoryState, victory).AddTransition(MonsterTemplate::kIdleClip).ExitTime(1.f).Duration(0.1f);
        c->SetDefaultState(MonsterTemplate::kIdleClip);
        return c;
    }();
    return controller;
}

// Monster `n` (1..29): its proportions, limbs, horns and eyes follow from its number, so each looks
// different but all are round and friendly.
void BuildMonster(engine::GameObject& root, int n) {
    root.AddComponent<MonsterTemplate>();
    // Sines of the number serve as repeatable variety: the same n gives the same monster on each
    // build. All three lie between -1 and 1, so the width stays within 2.8 to 4.0 and the height
    // within 3.1 to 4.5. For n = 1 they come to about 3.99 and 3.33.
    float a = std::sin(n * 1.7f), b = std::cos(n * 2.3f), c = std::sin(n * 0.9f + 1.f);
    float bw = 3.4f + 0.6f * a, bh = 3.8f + 0.7f * b;
    // Root -> feet -> rig (animated) -> parts, put back up by as much as the feet went down.
    const float feet = bh * 0.55f;
    auto* feetGo = engine::GameObject::Create("Feet", root.transform());
    // The offset needs an object of its own because the victory clip writes the rig's local y; an
    // offset kept on the rig would be overwritten. For n = 1 the feet go down by 1.83 and the
    // parts up by 1.83, which leaves the body's centre on the root.
    feetGo->transform()->SetLocalPosition({0, -feet, 0});
    auto* rig = engine::GameObject::Create("Monster Rig", feetGo->transform());
    rig->AddComponent<engine::Animator>()->SetController(MonsterController());
    rig->AddComponent<MonsterAnimEventHandler>();
    auto* partsGo = engine::GameObject::Create("Parts", rig->transform());
    partsGo->transform()->SetLocalPosition({0, feet, 0});
    auto* t = partsGo->transform();
    // Drawing orders stack the monster from back to front: arms, horns, ears and antenna at 4 to
    // 6, body 10, belly 14, feet 17, face from 20. Each rim takes the order below its part, so
    // leave a gap when adding one.
    Part(t, "Body", {0, 0, 0}, {bw, bh}, 0, 10);
    Part(t, "Belly", {0, -bh * 0.14f, 0}, {bw * 0.55f, bh * 0.5f}, 0, 14);
    // Between 5 and 45 degrees, used with opposite signs so the arms mirror each other.
    float armDeg = 25 + 20 * c;
    Part(t, "Left Arm", {-bw * 0.48f, -bh * 0.05f, 0}, {0.8f, 1.7f}, -armDeg, 4);
    Part(t, "Right Arm", {bw * 0.48f, -bh * 0.05f, 0}, {0.8f, 1.7f}, armDeg, 4);
    Part(t, "Left Foot", {-bw * 0.24f, -bh * 0.47f, 0}, {1.3f, 0.75f}, 0, 17);
    Part(t, "Right Foot", {bw * 0.24f, -bh * 0.47f, 0}, {1.3f, 0.75f}, 0, 17);
    // The remainder picks the headgear here and the number of eyes below, so the two go together:
    // horns with one eye, ears with two, an antenna with three. Monster 29 has remainder 2, an
    // antenna and three eyes.
    switch (n % 3) {
    case 0: // horns
        Part(t, "Left Horn", {-bw * 0.28f, bh * 0.47f, 0}, {0.55f, 1.3f}, 22, 4);
        Part(t, "Right Horn", {bw * 0.28f, bh * 0.47f, 0}, {0.55f, 1.3f}, -22, 4);
        break;
    case 1: // round ears
        Part(t, "Left Ear", {-bw * 0.42f, bh * 0.36f, 0}, {1.1f, 1.1f}, 0, 4);
        Part(t, "Right Ear", {bw * 0.42f, bh * 0.36f, 0}, {1.1f, 1.1f}, 0, 4);
        break;
    default: // one antenna
        Part(t, "Antenna", {0, bh * 0.55f, 0}, {0.3f, 1.2f}, 0, 4);
        Part(t, "Antenna Ball", {0, bh * 0.55f + 0.75f, 0}, {0.7f, 0.7f}, 0, 6);
        break;
    }
    int eyes = 1 + n % 3;
    float eyeSize = eyes == 1 ? 1.3f : eyes == 2 ? 0.95f : 0.75f;
    for (int e = 0; e < eyes; ++e) {
        // Centres the row of eyes on the body. The step of 1.15 eye sizes equals the rim's width,
        // so neighbouring rims touch but do not overlap: three eyes of 0.75 stand at about -0.86,
        // 0 and 0.86.
        float x = (e - (eyes - 1) * 0.5f) * eyeSize * 1.15f;
        Eye(t, {x, bh * 0.2f, 0}, eyeSize);
    }
    // The height varies from 0.25 to 0.45 with the same value that sets the arm angle, so it is
    // never zero or negative.
    Shape(t, "Mouth", "Circle", {0, bh * 0.02f, 0}, {bw * 0.3f, 0.35f + 0.1f * c}, 0, 20, kInk);
    Shape(t, "Tongue", "Circle", {0, bh * 0.0f - 0.06f, 0}, {bw * 0.14f, 0.16f}, 0, 21, Color(1, 0.45f, 0.55f, 1));
    // Above the strip, left of the palette.
    root.transform()->SetLocalPosition({-1.1f, 0.55f, 0});
    root.transform()->SetLocalScale({1.18f, 1.18f, 1});
}

ui::Button* RoundButton(engine::Transform* parent, const char* name, Vec2 anchor, Vec2 pos, float size, const char* sprite,
                        Color color, const char* label) {
    auto* img = Tinyvale::Games::Common::UiNode(name, parent, anchor, pos, {size, size})->gameObject()->AddComponent<ui::Image>();
    img->SetSprite(sprite);
    img->color = color;
    auto* button = img->gameObject()->AddComponent<ui::Button>();
    // The image is both the button's face and what takes the tap, which is why the label over it
    // is kept out of raycasts.
    button->targetGraphic = img;
    // A null label gives a button without text, as the paint pots use it.
    if (label) {
        auto* text = Tinyvale::Games::Common::UiNode("Label", img->transform(), {0.5f, 0.5f}, {0, 0}, {size, size})->gameObject()->AddComponent<ui::Text>();
        text->text = label;
        text->fontSize = int(size * 0.5f);
        text->color = Color::White();
        text->alignment = ui::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
    }
    return button;
}

// The order matters in places: the screenshot camera exists before the ScreenShotManager and the
// colouring manager that refer to it, and the colouring manager exists before the buttons whose
// listeners capture it.
void BuildGame(engine::GameObject& root, NavigationMode layout) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.93f, 0.9f, 1, 1});
    auto* backdrop = engine::GameObject::Create("Backdrop", root.transform());
    backdrop->transform()->SetLocalScale({60, 30, 1});
    auto* back = backdrop->AddComponent<engine::SpriteRenderer>();
    back->sprite = engine::SpriteCache::Get("Square_Rounded", 64, 64);
    back->color = Color(0.93f, 0.9f, 1, 1);
    // Far below the lowest monster order, 3, so the backdrop stays behind everything the monster
    // draws.
    back->sortingOrder = -50;

    auto* shotGo = engine::GameObject::Create("Screenshot Camera", root.transform());
    shotGo->transform()->SetPosition({0, 0, -10});
    auto* shot = shotGo->AddComponent<engine::Camera>();
    shot->orthographicSize = 4.2f;
    shot->backgroundColor = Color(0.93f, 0.9f, 1, 1);
    // The picture the gallery saves: the monster alone, without the buttons.
    shot->targetTexture = engine::RenderTexture::Create(900, 900);
    shot->depth = -20;
    // It draws only when a picture is taken: drawn every frame it doubled the frame's cost, and made
    // every frame a whole redraw, for a picture nobody reads.
    shot->SetEnabled(false);
    // An instance that already exists keeps its own camera and texture; only one made here is
    // given this camera. The texture handed over must be the camera's own target, so that what is
    // read is what was drawn.
    if (!Tinyvale::Scripts::Screenshot::ScreenShotManager::Instance()) {
        auto* shots = root.AddComponent<Tinyvale::Scripts::Screenshot::ScreenShotManager>();
        shots->_ssTexture = shot->targetTexture;
        shots->_ssCamera = shot;
    }
    if (!Tinyvale::MainApp::Scripts::Common::GallerySaveHandler::Instance())
        root.AddComponent<Tinyvale::MainApp::Scripts::Common::GallerySaveHandler>();

    auto* manager = root.AddComponent<ColoringCharacterManager>();
    manager->_brushSound = engine::SoundSynth::Get("squeak");
    manager->_bgMusic = engine::SoundSynth::Get("music_marylamb");
    manager->_screenshotCamera = shot;

    auto* canvasGo = Tinyvale::Games::Common::MakeGameCanvas(root, "Monster Canvas")->gameObject();

    // The palette on the right edge: a column of paint pots, the chosen one ringed.
    auto* panel = Tinyvale::Games::Common::UiNode("Colors Bg", canvasGo->transform(), {1, 0.5f}, {-130, 0}, {240, 640});
    auto* panelImg = panel->gameObject()->AddComponent<ui::Image>();
    panelImg->SetSprite("Square_Rounded");
    panelImg->color = Color(1, 1, 1, 0.85f);
    auto* colors = Tinyvale::Games::Common::UiNode("Colors", panel, {0.5f, 0.5f}, {0, 0}, {220, 620});
    const Color palette[] = {{1, 0.25f, 0.3f, 1}, {1, 0.6f, 0.15f, 1}, {1, 0.87f, 0.2f, 1}, {0.35f, 0.82f, 0.3f, 1},
                             {0.2f, 0.75f, 0.95f, 1}, {0.3f, 0.4f, 0.95f, 1}, {0.7f, 0.4f, 0.95f, 1}, {1, 0.5f, 0.8f, 1},
                             {0.55f, 0.35f, 0.2f, 1}, {0.15f, 0.9f, 0.75f, 1}};
    for (int i = 0; i < 10; ++i) {
        // Two columns of five: even indices go left, odd ones right, and the integer division i /
        // 2 gives the row. Pot 0 stands at (-52, 240) and pot 9 at (52, -240).
        Vec2 pos{(i % 2 == 0 ? -52.f : 52.f), 240.f - 120.f * float(i / 2)};
        auto* cell = Tinyvale::Games::Common::UiNode(("Color" + std::to_string(i)).c_str(), colors, {0.5f, 0.5f}, pos, {100, 100});
        // A full disc made before the pot, so it lies behind it; 104 against 84 leaves a ring 10
        // wide to be seen. It starts switched off.
        auto* outline = Tinyvale::Games::Common::UiNode("Outline", cell, {0.5f, 0.5f}, {0, 0}, {104, 104})->gameObject()->AddComponent<ui::Image>();
        outline->SetSprite("Circle");
        outline->color = kInk;
        outline->raycastTarget = false;
        outline->gameObject()->SetActive(false);
        RoundButton(cell, "Pot", {0.5f, 0.5f}, {0, 0}, 84, "Circle", palette[i], nullptr);
        cell->gameObject()->AddComponent<ColorButton>();
    }
    manager->_colorsParent = colors;

    // The listeners copy this Ref and test it before use, so a tap does nothing once the manager
    // is gone.
    engine::Ref<ColoringCharacterManager> m(manager);
    manager->_canvas = canvasGo->GetComponent<ui::Canvas>();
    // The left column, under the game screen's back button: done, then the camera.
    RoundButton(canvasGo->transform(), "Done", {0, 0.5f}, {86, -70}, 120, "Button_Round_Green", Color::White(), "\xE2\x9C\x94")
        ->onClick.AddListener([m] { if (m) m->OnClick_Done(); });
    RoundButton(canvasGo->transform(), "Camera", {0, 0.5f}, {86, 70}, 110, "Button_Round_Orange", Color::White(), "\xF0\x9F\x93\xB7")
        ->onClick.AddListener([m] { if (m) m->OnClick_Screenshot(); });

    // Any layout other than Arrows takes the else branch and gets the strip.
    if (layout == NavigationMode::Arrows) {
        manager->isNavigationMode = true;
        auto* nav = Tinyvale::Games::Common::MakeGameCanvas(root, "Navigation Canvas");
        manager->_canvasNavigationPanel = nav;
        RoundButton(nav->transform(), "Previous", {0, 0.5f}, {230, 0}, 110, "Button_Round_Blue", Color::White(), "\xE2\x97\x80")
            ->onClick.AddListener([m] { if (m) m->LoadPrevCharacter(); });
        // Stands further in from its edge than Previous does, because the palette takes up the
        // right side.
        RoundButton(nav->transform(), "Next", {1, 0.5f}, {-330, 0}, 110, "Button_Round_Blue", Color::White(), "\xE2\x96\xB6")
            ->onClick.AddListener([m] { if (m) m->LoadNextCharacter(); });
    } else {
        // The strip of every monster along the bottom, between the left column and the palette.
        auto* stripCanvas = Tinyvale::Games::Common::MakeGameCanvas(root, "Selection Canvas");
        manager->_canvasSelectionPanel = stripCanvas;
        const float spacing = 136;
        auto list = Tinyvale::Games::MainColoring::Common::MakeColorList(stripCanvas->transform(), false, 150, 0, spacing);
        // The side margins keep the strip clear of the done and camera buttons on the left and the
        // palette on the right.
        list.panel->SetOffsetMin({170, 10});
        list.panel->SetOffsetMax({-272, 160});
        manager->scrollViewPort = list.viewport;
        auto* layoutGroup = list.content->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
        // 136 from button to button less the button's own 124 leaves a gap of 12. The 124 is the
        // size set in BuildStripButton, so the two must change together.
        layoutGroup->spacing = spacing - 124;
        layoutGroup->padding.left = layoutGroup->padding.right = 12;
        layoutGroup->childAlignment = ui::TextAnchor::MiddleLeft;
        // The layout places the buttons but leaves their size alone, so they keep the size their
        // template gives them.
        layoutGroup->childControlWidth = layoutGroup->childControlHeight = false;
        layoutGroup->childForceExpandWidth = layoutGroup->childForceExpandHeight = false;
        const int count = static_cast<int>(ColoringDataProvider::Names(ColoringCategory::Monsters).size());
        // Room for the whole row: 29 buttons of 124, 28 gaps of 12 and 12 at each end make 3956,
        // the same as 136 * 29 + 12. A smaller width would leave the last buttons outside the
        // content.
        if (auto* content = list.content->gameObject()->GetComponent<ui::RectTransform>())
            content->SetSizeDelta({spacing * float(count) + 12, 0});
        auto* stripGo = engine::GameObject::Create("Selection Panel", stripCanvas->transform());
        auto* strip = stripGo->AddComponent<SelectionPanelHandler>();
        strip->_contentPanel = list.content;
        // Must be the name under which RegisterMonsterColoring registers BuildStripButton.
        strip->_buttonTemplate = kStripButton;
        manager->_selectionPanelHandler = strip;
        // Entry i belongs to monster i + 1, and StripPicture(n) asks for PanelColor(n - 1), so the
        // wipe has the same colour as the background of the button that was tapped.
        for (int i = 0; i < count; ++i) manager->_panelColors.push_back(PanelColor(i));
    }

    // The wipe: a circle from the middle of the screen over everything, in the chosen monster's colour.
    auto* wipeCanvas = Tinyvale::Games::Common::MakeGameCanvas(root, "Circle Transition Canvas");
    wipeCanvas->sortingOrder = 40;
    // With the raycaster off, this canvas on top does not take the taps meant for the buttons
    // beneath it. MakeGameCanvas has to supply the raycaster, as the result is used without a
    // test.
    wipeCanvas->gameObject()->GetComponent<ui::GraphicRaycaster>()->SetEnabled(false);
    manager->_canvasCircleTransition = wipeCanvas;
    auto* circle = Tinyvale::Games::Common::UiNode("Circle", wipeCanvas->transform(), {0.5f, 0.5f}, {0, 0}, {90, 90});
    auto* disc = circle->gameObject()->AddComponent<ui::Image>();
    disc->SetSprite("Circle");
    disc->raycastTarget = false;
    circle->gameObject()->AddComponent<CircleTransitionHandler>();
}

// One strip button: a white rounded tile with the monster's picture; the chosen one wears a thick ring.
void BuildStripButton(engine::GameObject& g) {
    auto* rt = g.AddComponent<ui::RectTransform>();
    rt->SetSizeDelta({124, 124});
    // Made before the tile, so it lies behind it and shows 6 on each side. That is half the gap
    // between buttons, so the ring never reaches over a neighbour's tile.
    auto* outline = Tinyvale::Games::Common::UiNode("Outline", g.transform(), {0.5f, 0.5f}, {0, 0}, {136, 136});
    auto* ring = outline->gameObject()->AddComponent<ui::RoundedRect>();
    ring->color = Color(1, 0.55f, 0.1f, 1);
    ring->cornerRadius = 34;
    ring->raycastTarget = false;
    auto* tile = Tinyvale::Games::Common::UiNode("Tile", g.transform(), {0.5f, 0.5f}, {0, 0}, {124, 124});
    auto* face = tile->gameObject()->AddComponent<ui::RoundedRect>();
    face->color = Color::White();
    face->cornerRadius = 30;
    auto* shadow = tile->gameObject()->AddComponent<ui::Shadow>();
    shadow->effectColor = Color(0.2f, 0.2f, 0.4f, 0.22f);
    shadow->effectDistance = {0, -4};
    auto* pictureRt = Tinyvale::Games::Common::UiNode("Picture", tile, {0.5f, 0.5f}, {0, 0}, {110, 110});
    auto* picture = pictureRt->gameObject()->AddComponent<ui::Image>();
    // Picture and ring let taps through to the white face, the graphic the button works with.
    picture->raycastTarget = false;
    auto* button = g.AddComponent<ui::Button>();
    button->targetGraphic = face;
    auto* handler = g.AddComponent<SelectionPanelButtonHandler>();
    // The outline is left switched on here, unlike the one behind a paint pot; the handler is
    // given the object itself.
    handler->_outline = outline->gameObject();
    handler->_image = picture;
    handler->_button = button;
    handler->_defaultSprite = engine::SpriteCache::Get("emoji:\xF0\x9F\x91\xBE", 110);
}

// A small monster on the wipe's colour, for strip button n (1..29): the same horns, ears or antenna and
// the same number of eyes as the monster it opens.
engine::SpriteRecipe StripPicture(int n) {
    engine::SpriteRecipe recipe;
    recipe.width = recipe.height = 1.28f;
    const Color bg = PanelColor(n - 1);
    // Number and colour are captured by value because the recipe keeps this function and draws
    // after StripPicture has returned.
    recipe.draw = [n, bg](engine::ArtPainter& p) {
        using engine::ArtPath;
        using engine::PaintColor;
        auto pc = [](Color c) { return PaintColor{c.r, c.g, c.b, c.a}; };
        const PaintColor ink = pc(kInk), white{1, 1, 1, 1};
        p.Fill(ArtPath::RoundedRect(4, 4, 120, 120, 30), engine::Paint::Solid(pc(bg)));
        // The drawing area is a square of 128 with its middle at 64, and y grows upwards: horns go
        // at cy plus, the mouth at cy minus. The sine and cosine are those of BuildMonster's width
        // and height, so a wide monster also gets a wide picture.
        const float cx = 64, cy = 58, rx = 30 + 4 * std::sin(n * 1.7f), ry = 32 + 4 * std::cos(n * 2.3f);
        auto blob = [&](ArtPath path) {
            // The outline is stroked first, and the fill then covers its inner half, leaving a
            // thin dark edge outside the shape.
            p.Stroke(path, ink, 5);
            p.Fill(path, engine::Paint::Solid(white));
        };
        switch (n % 3) {
        case 0:
            blob(ArtPath::Ellipse(cx - rx * 0.55f, cy + ry * 0.95f, 6, 13));
            blob(ArtPath::Ellipse(cx + rx * 0.55f, cy + ry * 0.95f, 6, 13));
            break;
        case 1:
            blob(ArtPath::Circle(cx - rx * 0.8f, cy + ry * 0.7f, 11));
            blob(ArtPath::Circle(cx + rx * 0.8f, cy + ry * 0.7f, 11));
            break;
        default:
            blob(ArtPath::Circle(cx, cy + ry + 12, 7));
            break;
        }
        // There are no sorting orders here, so the order of the calls decides: the body comes
        // after horns, ears or antenna and hides their lower ends, and the face comes after the
        // body.
        blob(ArtPath::Ellipse(cx, cy, rx, ry));
        const int eyes = 1 + n % 3;
        const float eye = eyes == 1 ? 11.f : eyes == 2 ? 8.5f : 7.f;
        for (int e = 0; e < eyes; ++e) {
            // `eye` is a radius here, so 2.3 of it is the same 1.15 eye widths as on the monster.
            // Three eyes of 7 stand at 47.9, 64 and 80.1.
            float x = cx + (float(e) - float(eyes - 1) * 0.5f) * eye * 2.3f;
            p.Fill(ArtPath::Circle(x, cy + 8, eye), engine::Paint::Solid(ink));
            p.Fill(ArtPath::Circle(x + eye * 0.3f, cy + 8 + eye * 0.3f, eye * 0.35f), engine::Paint::Solid(white));
        }
        p.Fill(ArtPath::Ellipse(cx, cy - 12, rx * 0.45f, 6), engine::Paint::Solid(ink));
    };
    return recipe;
}

} // namespace

// Has to run before a monster, a strip button or a game is asked for by name. The name and sprite
// lists have the same length and order, so entry i of both belongs to monster i + 1.
void RegisterMonsterColoring() {
    const auto& names = ColoringDataProvider::Names(ColoringCategory::Monsters);
    for (size_t i = 0; i < names.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        // The number is captured by value, so each name builds its own monster: "Monster1_New"
        // builds number 1.
        engine::AssetCatalog::RegisterTemplate(names[i], {"GamePrefabs"}, [n](engine::GameObject& g) { BuildMonster(g, n); });
    }
    engine::Templates::Register(kStripButton, BuildStripButton);
    // The strip buttons' atlas and its pictures.
    const auto& sprites = ColoringDataProvider::ButtonSprites();
    engine::AssetEntry atlas;
    atlas.key = ColoringCharacterManager::kButtonAtlas;
    atlas.labels = {"SpriteAtlas"};
    atlas.type = engine::AssetType::SpriteAtlas;
    atlas.sprites = sprites;
    engine::AssetCatalog::Add(atlas);
    // A picture's key is the atlas key, a slash and the sprite name, so the one ending in "/01"
    // gets the picture of monster 1.
    for (size_t i = 0; i < sprites.size(); ++i)
        engine::SpriteArt::Register(atlas.key + "/" + sprites[i], StripPicture(static_cast<int>(i) + 1));
    // Both games share one builder and differ only in the layout passed to it.
    engine::Templates::Register(kMonsterColoringGame, [](engine::GameObject& g) { BuildGame(g, NavigationMode::SelectionPanel); });
    engine::Templates::Register(kMonsterColoringArrowsGame, [](engine::GameObject& g) { BuildGame(g, NavigationMode::Arrows); });
}

} // namespace ColoringGames::Common::Scripts
