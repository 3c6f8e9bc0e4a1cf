#include "core/PluginObject.h"

#include "core/AudioHandler.h"
#include "core/BackButtonHandler.h"
#include "core/PluginManager.h"
#include "core/TouchBlockHandler.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace KidsAppPlugin {

namespace {

using engine::GameObject;
namespace ui = engine::ui;

// Popups sit under the scene transition, and the touch blocker above everything.
constexpr int kPopupCanvasOrder = 30000;
constexpr int kTouchBlockCanvasOrder = 32000;

GameObject* MakeCanvas(const char* name, engine::Transform* parent, int order) {
    auto* go = GameObject::Create(name, parent);
    go->AddComponent<ui::RectTransform>();
    auto* canvas = go->AddComponent<ui::Canvas>();
    canvas->renderMode = ui::RenderMode::ScreenSpaceOverlay;
    canvas->sortingLayerName = "Overlay";
    canvas->sortingOrder = order;
    auto* scaler = go->AddComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;
    go->AddComponent<ui::GraphicRaycaster>();
    return go;
}

GameObject* MakeFullScreenPanel(const char* name, engine::Transform* parent, engine::Color color) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    auto* g = go->AddComponent<ui::Graphic>();
    g->color = color;
    g->raycastTarget = true;
    return go;
}

void BuildAudio(GameObject& root) {
    auto* audio = root.AddComponent<AudioHandler>();
    auto* music = GameObject::Create("BgMusicSource", root.transform())->AddComponent<engine::AudioSource>();
    music->SetLoop(true);
    audio->_bgAudioSource = music;
    audio->_soundsAudioSource = GameObject::Create("SoundsSource", root.transform())->AddComponent<engine::AudioSource>();
}

void BuildTouchBlocker(GameObject& root) {
    auto* blocker = root.AddComponent<TouchBlockHandler>();
    auto* canvas = MakeCanvas("TouchBlockCanvas", root.transform(), kTouchBlockCanvasOrder);
    // Invisible, but it catches every touch while it is shown.
    blocker->touchBlockPanel = MakeFullScreenPanel("TouchBlockPanel", canvas->transform(), engine::Color(0, 0, 0, 0));
}

void BuildPluginObject(GameObject& root) {
    auto* app = root.AddComponent<PluginManager>();
    app->showLog = false;
    app->commonSounds = {
        {CommonSound::MainAppBgMusic, engine::SoundSynth::Get("music_twinkle")},
        {CommonSound::PlayButtonClick, engine::SoundSynth::Get("tap")},
        {CommonSound::ButtonClick, engine::SoundSynth::Get("click")},
        {CommonSound::RightFeedback, engine::SoundSynth::Get("right")},
        {CommonSound::WrongFeedback, engine::SoundSynth::Get("wrong")},
        {CommonSound::PencilPick, engine::SoundSynth::Get("blip")},
    };
    BuildAudio(root);
    root.AddComponent<Tinyvale::MainApp::Scripts::Common::BackButtonHandler>();
    BuildTouchBlocker(root);
    MakeCanvas("CommonCanvas", root.transform(), kPopupCanvasOrder);
}

} // namespace

void RegisterPluginObjectTemplate() { engine::Templates::Register(kPluginObjectTemplate, BuildPluginObject); }

GameObject* CreatePluginObject() {
    if (!engine::Templates::Has(kPluginObjectTemplate)) RegisterPluginObjectTemplate();
    return engine::Instantiate(kPluginObjectTemplate);
}

} // namespace KidsAppPlugin
