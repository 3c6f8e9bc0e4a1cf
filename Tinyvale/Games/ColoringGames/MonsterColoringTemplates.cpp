#include "Tinyvale/Games/ColoringGames/MonsterColoringTemplates.h"

#include <cmath>
#include <string>

#include "Tinyvale/Games/ColoringGames/ColorButton.h"
#include "Tinyvale/Games/ColoringGames/ColoringCharacterManager.h"
#include "Tinyvale/Games/ColoringGames/ColoringDataProvider.h"
#include "Tinyvale/Games/ColoringGames/MonsterPartHandler.h"
#include "Tinyvale/Games/ColoringGames/MonsterTemplate.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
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
    auto* rim = Shape(parent, (std::string(name) + " Rim").c_str(), "Circle", pos, {scale.x * 1.07f + 0.1f, scale.y * 1.07f + 0.1f},
                      degrees, order - 1, kInk);
    (void)rim;
    auto* r = Shape(parent, name, "Circle", pos, scale, degrees, order, Color::White());
    r->gameObject()->AddComponent<engine::PaintManager>();
    r->gameObject()->AddComponent<MonsterPartHandler>();
}

void Eye(engine::Transform* parent, Vec3 pos, float size) {
    Shape(parent, "Eye Rim", "Circle", pos, {size * 1.15f, size * 1.15f}, 0, 20, kInk);
    Shape(parent, "Eye", "Circle", pos, {size, size}, 0, 21, Color::White());
    Shape(parent, "Pupil", "Circle", pos + Vec3(0.05f * size, -0.08f * size, 0), {size * 0.5f, size * 0.5f}, 0, 22, kInk);
    Shape(parent, "Shine", "Circle", pos + Vec3(0.16f * size, 0.08f * size, 0), {size * 0.17f, size * 0.17f}, 0, 23, Color::White());
}

// Monster `n` (1..29): its proportions, limbs, horns and eyes follow from its number, so each looks
// different but all are round and friendly.
void BuildMonster(engine::GameObject& root, int n) {
    root.AddComponent<MonsterTemplate>();
    auto* t = root.transform();
    float a = std::sin(n * 1.7f), b = std::cos(n * 2.3f), c = std::sin(n * 0.9f + 1.f);
    float bw = 3.4f + 0.6f * a, bh = 3.8f + 0.7f * b;
    Part(t, "Body", {0, 0, 0}, {bw, bh}, 0, 10);
    Part(t, "Belly", {0, -bh * 0.14f, 0}, {bw * 0.55f, bh * 0.5f}, 0, 14);
    float armDeg = 25 + 20 * c;
    Part(t, "Left Arm", {-bw * 0.48f, -bh * 0.05f, 0}, {0.8f, 1.7f}, -armDeg, 4);
    Part(t, "Right Arm", {bw * 0.48f, -bh * 0.05f, 0}, {0.8f, 1.7f}, armDeg, 4);
    Part(t, "Left Foot", {-bw * 0.24f, -bh * 0.47f, 0}, {1.3f, 0.75f}, 0, 17);
    Part(t, "Right Foot", {bw * 0.24f, -bh * 0.47f, 0}, {1.3f, 0.75f}, 0, 17);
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
        float x = (e - (eyes - 1) * 0.5f) * eyeSize * 1.15f;
        Eye(t, {x, bh * 0.2f, 0}, eyeSize);
    }
    Shape(t, "Mouth", "Circle", {0, bh * 0.02f, 0}, {bw * 0.3f, 0.35f + 0.1f * c}, 0, 20, kInk);
    Shape(t, "Tongue", "Circle", {0, bh * 0.0f - 0.06f, 0}, {bw * 0.14f, 0.16f}, 0, 21, Color(1, 0.45f, 0.55f, 1));
    t->SetLocalPosition({-1.1f, 0.2f, 0});
    t->SetLocalScale({1.25f, 1.25f, 1});
}

ui::Button* RoundButton(engine::Transform* parent, const char* name, Vec2 anchor, Vec2 pos, float size, const char* sprite,
                        Color color, const char* label) {
    auto* img = Tinyvale::Games::Common::UiNode(name, parent, anchor, pos, {size, size})->gameObject()->AddComponent<ui::Image>();
    img->SetSprite(sprite);
    img->color = color;
    auto* button = img->gameObject()->AddComponent<ui::Button>();
    button->targetGraphic = img;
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

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.93f, 0.9f, 1, 1});
    auto* backdrop = engine::GameObject::Create("Backdrop", root.transform());
    backdrop->transform()->SetLocalScale({60, 30, 1});
    auto* back = backdrop->AddComponent<engine::SpriteRenderer>();
    back->sprite = engine::SpriteCache::Get("Square_Rounded", 64, 64);
    back->color = Color(0.93f, 0.9f, 1, 1);
    back->sortingOrder = -50;

    auto* shotGo = engine::GameObject::Create("Screenshot Camera", root.transform());
    shotGo->transform()->SetPosition({0, 0, -10});
    auto* shot = shotGo->AddComponent<engine::Camera>();
    shot->orthographicSize = 4.2f;
    shot->backgroundColor = Color(0.93f, 0.9f, 1, 1);
    // The picture the gallery saves: the monster alone, without the buttons.
    shot->targetTexture = engine::RenderTexture::Create(900, 900);
    shot->depth = -20;
    if (!Tinyvale::Scripts::Screenshot::ScreenShotManager::Instance())
        root.AddComponent<Tinyvale::Scripts::Screenshot::ScreenShotManager>()->_ssTexture = shot->targetTexture;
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
        Vec2 pos{(i % 2 == 0 ? -52.f : 52.f), 240.f - 120.f * float(i / 2)};
        auto* cell = Tinyvale::Games::Common::UiNode(("Color" + std::to_string(i)).c_str(), colors, {0.5f, 0.5f}, pos, {100, 100});
        auto* outline = Tinyvale::Games::Common::UiNode("Outline", cell, {0.5f, 0.5f}, {0, 0}, {104, 104})->gameObject()->AddComponent<ui::Image>();
        outline->SetSprite("Circle");
        outline->color = kInk;
        outline->raycastTarget = false;
        outline->gameObject()->SetActive(false);
        RoundButton(cell, "Pot", {0.5f, 0.5f}, {0, 0}, 84, "Circle", palette[i], nullptr);
        cell->gameObject()->AddComponent<ColorButton>();
    }
    manager->_colorsParent = colors;

    engine::Ref<ColoringCharacterManager> m(manager);
    RoundButton(canvasGo->transform(), "Previous", {0, 0.5f}, {80, 0}, 110, "Button_Round_Blue", Color::White(), "\xE2\x97\x80")
        ->onClick.AddListener([m] { if (m) m->LoadPrevCharacter(); });
    RoundButton(canvasGo->transform(), "Next", {1, 0.5f}, {-330, 0}, 110, "Button_Round_Blue", Color::White(), "\xE2\x96\xB6")
        ->onClick.AddListener([m] { if (m) m->LoadNextCharacter(); });
    RoundButton(canvasGo->transform(), "Done", {0, 0}, {80, 80}, 120, "Button_Round_Green", Color::White(), "\xE2\x9C\x94")
        ->onClick.AddListener([m] { if (m) m->OnClick_Done(); });
    // Beside the done button: the top-left corner belongs to the game screen's back button.
    RoundButton(canvasGo->transform(), "Camera", {0, 0}, {230, 80}, 110, "Button_Round_Orange", Color::White(), "\xF0\x9F\x93\xB7")
        ->onClick.AddListener([m] { if (m) m->OnClick_Screenshot(); });
}

} // namespace

void RegisterMonsterColoring() {
    const auto& names = ColoringDataProvider::Names(ColoringCategory::Monsters);
    for (size_t i = 0; i < names.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        engine::AssetCatalog::RegisterTemplate(names[i], {"GamePrefabs"}, [n](engine::GameObject& g) { BuildMonster(g, n); });
    }
    engine::Templates::Register(kMonsterColoringGame, BuildGame);
}

} // namespace ColoringGames::Common::Scripts
