/*
 * Builds the more-apps screen in code: camera and canvas, then scenery, then a content layer with
 * the title, the shelf of six app buttons and the play button. The buttons are handed to a
 * MoreAppSceneHandler, which gives them their behaviour. The content layer goes last to the
 * asset-pack screen, which needs it as one object.
 */
#include "shell/MoreApps/MoreAppsScreen.h"

#include "core/ButtonExtended.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shapes.h"
#include "shell/AssetPacks/AssetPackScreen.h"
#include "shell/MoreApps/MoreAppIconArt.h"
#include "shell/MoreApps/MoreAppSceneHandler.h"
#include "shell/MoreApps/MoreAppsDataSO.h"
#include "shell/ShellUi.h"

namespace {
namespace MA = KidsAppPlugin::Modules::MoreApps;
namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

const Color kInk = Color::FromRGBA8(0x5A3E9BFF);

// The image starts without a sprite. The play button gets its face from the builder below, while
// the app buttons are left for the handler to fill.
ui::Button* MakeIconButton(const char* name, engine::Transform* parent, engine::Vec2 pos, float size) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->SetSizeDelta({size, size});
    rt->SetAnchoredPosition(pos);
    auto* image = go->AddComponent<ui::Image>();
    image->preserveAspect = true;
    ui::Button* button = AddChildButton(go);
    // Tells the button which graphic is its own; the image sits on the same object.
    button->targetGraphic = image;
    return button;
}

// Three overlapping panels, each with a corner radius of half its height, so the base has round
// ends and the puffs are circles. For size 150 the base is 285 by 120 and the puffs are 150 and
// 120 across. All offsets scale with size.
void MakeCloud(engine::Transform* parent, engine::Vec2 pos, float size) {
    const Color white(1, 1, 1, 0.85f);
    ShellUi::MakePanel("Cloud", parent, pos, {size * 1.9f, size * 0.8f}, white, size * 0.4f);
    ShellUi::MakePanel("Cloud", parent, {pos.x - size * 0.35f, pos.y + size * 0.3f}, {size, size}, white, size * 0.5f);
    ShellUi::MakePanel("Cloud", parent, {pos.x + size * 0.3f, pos.y + size * 0.22f}, {size * 0.8f, size * 0.8f}, white, size * 0.4f);
}

// The label box is 1.4 times the font size, 154 units for size 110, to leave space around the
// glyph.
void MakeDecoration(engine::Transform* parent, const char* emoji, engine::Vec2 pos, int size) {
    ShellUi::MakeLabel("Decoration", parent, pos, {float(size) * 1.4f, float(size) * 1.4f}, emoji, size, Color(1, 1, 1, 1));
}
} // namespace

MoreAppSceneHandler* BuildMoreAppsScreen() {
    // Comes first because the play button below asks for its art by name.
    MA::RegisterMoreAppIconArt();
    ShellUi::MakeMainCamera(Color::FromRGBA8(0xBFE9FFFF));
    auto* canvas = ShellUi::MakeCanvas("MoreAppsCanvas", 0);
    auto* root = canvas->transform();

    // Sky, sun, clouds and a grassy hill behind everything.
    ShellUi::MakeFullScreen("Sky", root, Color::FromRGBA8(0xBFE9FFFF), false);
    // A radius of half the side turns the square panel into a disc; change the two together. The
    // hills use the same rule, with 350 for a height of 700, to get round ends.
    ShellUi::MakePanel("Sun", root, {760, 400}, {260, 260}, Color::FromRGBA8(0xFFE066FF), 130);
    MakeCloud(root, {-700, 390}, 150);
    MakeCloud(root, {380, 440}, 110);
    ShellUi::MakePanel("Hill", root, {-500, -640}, {1700, 700}, Color::FromRGBA8(0x8EDB7AFF), 350);
    ShellUi::MakePanel("Hill", root, {650, -680}, {1600, 700}, Color::FromRGBA8(0x74CC66FF), 350);
    MakeDecoration(root, "\U0001F388", {-860, 120}, 110);
    MakeDecoration(root, "\u2B50", {860, 60}, 90);
    MakeDecoration(root, "\U0001F33C", {-780, -440}, 80);
    MakeDecoration(root, "\U0001F33B", {800, -430}, 80);

    // The apps and the play button wait behind the content-pack download screen until the packs are in.
    auto* content = ShellUi::MakeFullScreen("Moreapp", root, Color(1, 1, 1, 0), false);
    ShellUi::MakeLabel("Title", content->transform(), {0, 360}, {1400, 160}, "More fun apps!", 110, kInk);

    auto* shelf = ShellUi::MakePanel("AppShelf", content->transform(), {0, 20}, {1560, 400}, Color(1.f, 0.98f, 0.93f, 0.95f), 70);
    auto* handlerObject = GameObject::Create("MoreAppSceneHandler");
    auto* handler = handlerObject->AddComponent<MoreAppSceneHandler>();
    // Together with the button lists and playButton below, this has to be in place before the
    // handler's Awake runs.
    handler->moreAppsDataSO = DefaultMoreAppsData();
    const float size = 210, step = 250;
    const char* names[] = {"StaticApp_0", "StaticApp_1", "DynamicApp_0", "DynamicApp_1", "DynamicApp_2", "DynamicApp_3"};
    for (int i = 0; i < 6; ++i) {
        // Subtracting 2.5 centres six buttons: x runs from -625 to 625 in steps of 250. At 210
        // wide they leave gaps of 40, and the outer edges at 730 stay inside the shelf's half
        // width of 780.
        auto* button = MakeIconButton(names[i], shelf->transform(), {(i - 2.5f) * step, 0}, size);
        // The first two are static and the other four dynamic, in step with the names above and
        // the counts in DefaultMoreAppsData. Changing one means changing all three.
        if (i < 2) handler->staticMoreAppButtons.push_back(button);
        else handler->dynamicMoreAppButtons.push_back(button);
    }

    auto* play = MakeIconButton("PlayButton", content->transform(), {0, -330}, 250);
    play->GetComponent<ui::Image>()->SetSprite(MA::kPlayButtonArt);
    handler->playButton = play;
    // Called after the content layer has been filled, with the canvas root as parent for the
    // download screen.
    BuildAssetPackScreen(root, content);
    return handler;
}
