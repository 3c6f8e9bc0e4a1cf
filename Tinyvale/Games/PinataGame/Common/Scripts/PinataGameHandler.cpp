/*
 * Sets up the pinata game's screen and its strip of buttons. Start launches two independent
 * coroutines, one for the music and one that loads the button atlas, spawns a button per table
 * entry and stores its transform there. A button press goes through OnButton, which blocks touch,
 * colours the wipe and hands the chosen entry to the pinata handler. The current index in
 * PinataDataProvider links the two sides.
 */
#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataGameHandler.h"

#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelHandler.h"
#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataData.h"
#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataHandler.h"
#include "core/PluginManager.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

namespace PinataGame::Common::Scripts {

using RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler;

void PinataGameHandler::Awake() {
    SingletonBehaviour<PinataGameHandler>::Awake();
    if (_canvas) _canvas->worldCamera = engine::Camera::main();
}

void PinataGameHandler::Start() {
    // In this mode there are no walls, no strip and no music change; only Awake has run.
    if (isSubSelectionScreenMode) return;
    gameObject()->AddComponent<ScreenColliderHandler>()->tagOnColliders = ScreenColliderHandler::WALL_TAG;
    StartCoroutine(Initialize());
    StartCoroutine(ChangeBgAudio(_bgMusic));
}

engine::Routine PinataGameHandler::ChangeBgAudio(std::shared_ptr<engine::AudioClip> clip) {
    // Holds the music back until the application has focus. A missing engine ends the wait too, so
    // the routine cannot hang on it.
    co_await engine::WaitUntil([] {
        auto* e = engine::Engine::Instance();
        return !e || e->focused();
    });
    engine::Log::Info("going for PluginManager");
    if (auto* pm = PluginManager::Instance(); pm && clip) pm->ChangeBgMusic(clip);
}

engine::Routine PinataGameHandler::Initialize() {
    struct Loaded {
        bool done = false;
        engine::SpriteAtlasAsset atlas;
        bool found = false;
    };
    auto loaded = std::make_shared<Loaded>();
    // The load callback may arrive after this routine has ended. It holds only a weak pointer, so
    // a late result is dropped instead of being written to freed memory.
    std::weak_ptr<Loaded> weak = loaded;
    auto done = [weak](const engine::SpriteAtlasAsset* a) {
        if (auto l = weak.lock()) {
            // Set for a failed load as well, or the wait below would never end.
            l->done = true;
            if (a) {
                // Copied, because the catalogue path releases its handle straight after this
                // callback.
                l->atlas = *a;
                l->found = true;
            }
        }
    };
    using Helper = NUX::AssetCatalogHelper::AssetCatalogHelper;
    if (Helper::IsReady()) {
        Helper::Instance()->LoadAsset<engine::SpriteAtlasAsset>(kButtonAtlas, done);
    } else {
        engine::AssetCatalog::LoadAsset<engine::SpriteAtlasAsset>(kButtonAtlas, [done](engine::AssetHandle<engine::SpriteAtlasAsset> h) {
            done(h.Result());
            h.Release();
        });
    }
    // A plain pointer is enough: the shared pointer in this routine's frame keeps the object alive
    // during the wait.
    const Loaded* watched = loaded.get();
    co_await engine::WaitUntil([watched] { return watched->done; });
    if (!loaded->found) engine::Log::Warning("Pinata: no atlas " + std::string(kButtonAtlas) + "; the strip has no pictures");
    auto* strip = _selectionPanelHandler.get();
    if (!strip) co_return;
    auto& table = PinataDataProvider::pinataDataArray();
    engine::Ref<PinataGameHandler> self(this);
    for (int i = 0; i < PinataDataProvider::PinataDataArrayLength; ++i) {
        PinataData& entry = table[static_cast<size_t>(i)];
        std::shared_ptr<engine::Sprite> sprite;
        // Without an atlas the button is still spawned, with a null sprite, so each pinata keeps
        // its place in the strip.
        if (loaded->found && !entry.buttonSpriteName.empty()) sprite = loaded->atlas.GetSprite(entry.buttonSpriteName, 128);
        auto* button = strip->SpawnButton(sprite, i == 0, [self, i] {
            if (self) self->OnButton(i);
        });
        entry.buttonTransform = button ? button->transform() : nullptr;
    }
    // The first pinata may be up before its button was made.
    if (PinataData* current = PinataDataProvider::GetPinataData(std::max(0, PinataDataProvider::currentIndex()), false))
        strip->SetOutline(current->buttonTransform.get());
}

void PinataGameHandler::OnButton(int index) {
    // Held by the pinata's handler, which lets go once the wipe covers the screen (the wipe then holds).
    if (auto* pm = PluginManager::Instance(); pm && _pinataHandler) pm->BlockTouch(_pinataHandler.get(), true);
    // The colour is set before the change below starts. An index beyond the colour list leaves the
    // wipe's colour as it was.
    if (auto* wipe = CircleTransitionHandler::Instance(); wipe && index < static_cast<int>(_panelColors.size()))
        wipe->ChangeColor(_panelColors[static_cast<size_t>(index)]);
    // The chosen index becomes current only if there is a handler to show it.
    if (_pinataHandler) _pinataHandler->ChangePinata(PinataDataProvider::GetPinataData(index, true));
}

} // namespace PinataGame::Common::Scripts
