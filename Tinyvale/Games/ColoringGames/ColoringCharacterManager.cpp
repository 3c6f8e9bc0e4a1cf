/*
 * Runs the monster colouring screen: it shows one monster at a time and swaps it from the strip,
 * the arrows or a preset name. Each swap goes through LoadCharacter, which checks that the monster
 * can be had, then OnMonsterFound, which removes the current one, then MoveNewCharacter, which
 * creates the new one and sets it up. OnCharacterChanged ends the chain and frees touch. The
 * arrows swap with a shrink and grow, while the strip swaps in one step behind the circle wipe. A
 * load counter drops the answers of loads that a later one has overtaken.
 */
#include "Tinyvale/Games/ColoringGames/ColoringCharacterManager.h"

#include "Tinyvale/Games/ColoringGames/ColorButton.h"
#include "Tinyvale/Games/ColoringGames/ColoringDataProvider.h"
#include "Tinyvale/Games/ColoringGames/MonsterTemplate.h"
#include "core/Common/GallerySaveHandler.h"
#include "core/PluginManager.h"
#include "core/Screenshot/ScreenShotManager.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelHandler.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

namespace ColoringGames::Common::Scripts {
namespace {
using Tinyvale::Games::ColoringGames::Scripts::MonsterTemplate;

// Empty until SetMonsterLoader fills it, and LoadCharacter then uses DefaultLoad. It is static, so
// one loader serves every instance.
ColoringCharacterManager::MonsterLoader& Loader() {
    static ColoringCharacterManager::MonsterLoader loader;
    return loader;
}

// Through the asset catalogue when it is up, else straight from the registered templates.
void DefaultLoad(const std::string& name, std::function<void(bool)> done) {
    // Only the yes or no goes back to the caller; the loaded asset is not passed on, as
    // MoveNewCharacter instantiates by name.
    if (NUX::AssetCatalogHelper::AssetCatalogHelper::IsReady()) {
        NUX::AssetCatalogHelper::AssetCatalogHelper::Instance()->LoadAsset<engine::GameObjectAsset>(
            name, [done](const engine::GameObjectAsset* asset) { done(asset != nullptr); });
        return;
    }
    done(engine::Templates::Has(name));
}
// The strip's atlas, through the helper when it is up, else straight from the catalogue.
void LoadAtlas(std::function<void(const engine::SpriteAtlasAsset*)> done) {
    const std::string name = ColoringCharacterManager::kButtonAtlas;
    if (NUX::AssetCatalogHelper::AssetCatalogHelper::IsReady()) {
        NUX::AssetCatalogHelper::AssetCatalogHelper::Instance()->LoadAsset<engine::SpriteAtlasAsset>(name, done);
        return;
    }
    engine::AssetCatalog::LoadAsset<engine::SpriteAtlasAsset>(name, [done](engine::AssetHandle<engine::SpriteAtlasAsset> h) {
        // The atlas is handed over before its handle is released, so the callback should use it
        // during the call and not keep the pointer. SpawnStripButtons works that way.
        done(h.Result());
        h.Release();
    });
}

// The five laughs, voiced by the synth's funniest toy sounds while no recorded laugh is in the catalogue.
std::shared_ptr<engine::AudioClip> LaughClip(const std::string& name) {
    if (engine::SoundSynth::Knows(name)) return engine::SoundSynth::Get(name);
    static const std::pair<const char*, const char*> voices[] = {{"MonsterLaugh_1", "squeak"}, {"MonsterLaugh_2", "boing"},
                                                                 {"MonsterLaugh_3", "animal_duck"}, {"MonsterLaugh_4", "xylophone_C6"},
                                                                 {"MonsterLaugh_5", "chime"}};
    for (auto& [laugh, voice] : voices)
        if (name == laugh) return engine::SoundSynth::Get(voice);
    return engine::SoundSynth::Get(name);
}
} // namespace

void ColoringCharacterManager::SetMonsterLoader(MonsterLoader loader) { Loader() = std::move(loader); }

void ColoringCharacterManager::Start() {
    if (auto* port = scrollViewPort.get()) port->SetOffsetMax({port->offsetMax().x, 0});
    engine::Ref<engine::Component> camera(engine::Camera::main());
    if (auto* c = _canvas.get()) c->worldCamera = camera;
    // The strip belongs to the plain mode alone; sub-selection and navigation both go without it.
    const bool strip = !isSubSelectionScreenMode && !isNavigationMode;
    if (auto* c = _canvasSelectionPanel.get(); c && strip) c->worldCamera = camera;
    if (auto* c = _canvasNavigationPanel.get(); c && isNavigationMode && !isSubSelectionScreenMode) {
        c->worldCamera = camera;
        c->sortingLayerName = "Overlay";
    }
    if (auto* c = _canvasCircleTransition.get()) c->worldCamera = camera;
    // The gallery takes its picture from what the screenshot camera sees.
    if (auto* shots = Tinyvale::Scripts::Screenshot::ScreenShotManager::Instance())
        if (auto* cam = _screenshotCamera.get(); cam && cam->targetTexture) {
            // Done only when the camera has a target texture; otherwise the screenshot manager
            // keeps what it had.
            shots->_ssTexture = cam->targetTexture;
            shots->_ssCamera = cam;
        }
    ColoringDataProvider::Init(ColoringCategory::Monsters);
    // In sub-selection mode the given template is used and GetNext is not called, so the provider
    // does not choose.
    std::string first = isSubSelectionScreenMode ? templateToSpawn : ColoringDataProvider::GetNext();
    LoadCharacter(first, false);
    // Selects the first colour through ChangeColor, not the click handler, so no click sounds at
    // start.
    if (auto* parent = _colorsParent.get(); parent && parent->childCount() > 0)
        if (auto* button = parent->GetChild(0)->GetComponent<ColorButton>()) button->ChangeColor();
    if (!isSubSelectionScreenMode) {
        if (auto* pm = PluginManager::Instance()) pm->ChangeBgMusic(_bgMusic);
        if (strip) InitializeUI();
    }
}

void ColoringCharacterManager::InitializeUI() {
    // The atlas may arrive after this screen has gone, so the callback holds a Ref and tests it.
    engine::Ref<ColoringCharacterManager> self(this);
    LoadAtlas([self](const engine::SpriteAtlasAsset* atlas) {
        if (self) self->SpawnStripButtons(atlas);
    });
}

// Joins the atlas and sprite names with a slash, so atlas A and sprite b look up "A/b". A null
// atlas, an unlisted sprite or missing art each give null, and the caller still makes a button.
std::shared_ptr<engine::Sprite> ColoringCharacterManager::AtlasSprite(const engine::SpriteAtlasAsset* atlas, const std::string& sprite) {
    if (!atlas || !atlas->Has(sprite)) return nullptr;
    const std::string name = atlas->name + "/" + sprite;
    if (!engine::SpriteArt::Has(name)) return nullptr;
    return engine::SpriteCache::Get(name, 160);
}

void ColoringCharacterManager::SpawnStripButtons(const engine::SpriteAtlasAsset* atlas) {
    auto* strip = _selectionPanelHandler.get();
    if (!strip) return;
    if (!atlas) engine::Log::Warning(std::string("ColoringCharacterManager: no atlas ") + kButtonAtlas + "; the strip shows plain buttons");
    const auto& sprites = ColoringDataProvider::ButtonSprites();
    // The number of buttons follows the monster names, not the sprites. With five names and three
    // sprites, buttons 3 and 4 get a null sprite but still select their monsters.
    const int count = static_cast<int>(ColoringDataProvider::Names(ColoringCategory::Monsters).size());
    engine::Ref<ColoringCharacterManager> self(this);
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<engine::Sprite> sprite = i < static_cast<int>(sprites.size()) ? AtlasSprite(atlas, sprites[size_t(i)]) : nullptr;
        strip->SpawnButton(std::move(sprite), i == 0, [self, i] {
            if (self) self->SelectMonster(i);
        });
    }
}

CircleTransitionHandler* ColoringCharacterManager::wipe() const {
    auto* canvas = _canvasCircleTransition.get();
    return canvas ? canvas->gameObject()->GetComponentInChildren<CircleTransitionHandler>(true) : nullptr;
}

void ColoringCharacterManager::SelectMonster(int index) {
    const auto& names = ColoringDataProvider::Names(ColoringCategory::Monsters);
    // An index outside the name list is ignored, before the wipe starts or anything is loaded.
    if (index < 0 || index >= static_cast<int>(names.size())) return;
    const std::string name = names[size_t(index)];
    auto* circle = wipe();
    if (!circle) { // a template without its wipe swaps at once
        LoadCharacter(name, false);
        return;
    }
    // With fewer panel colours than monsters, the later ones leave the wipe's colour unchanged.
    if (index < static_cast<int>(_panelColors.size())) circle->ChangeColor(_panelColors[size_t(index)]);
    engine::Ref<ColoringCharacterManager> self(this);
    // Set before ShowPanel so the wipe has its action when it starts. Assigning replaces an
    // earlier action, and the name is copied into it because this function will have returned by
    // then.
    circle->OnTransitionAction = [self, name] {
        if (self) self->LoadCharacter(name, false);
    };
    // The wipe holds touch from now until it has shrunk away again.
    circle->ShowPanel();
}

void ColoringCharacterManager::LoadNextCharacter() {
    if (auto* pm = PluginManager::Instance()) {
        // Blocks touch for the whole swap, so the arrow can't be tapped again midway.
        // OnCharacterChanged lifts the block, also when the load fails.
        pm->BlockTouch(true);
        pm->PlayButtonClickSound();
    }
    LoadCharacter(ColoringDataProvider::GetNext(), true);
}

void ColoringCharacterManager::LoadPrevCharacter() {
    if (auto* pm = PluginManager::Instance()) {
        pm->BlockTouch(true);
        pm->PlayButtonClickSound();
    }
    LoadCharacter(ColoringDataProvider::GetPrevious(), true);
}

// The template is fetched before the current monster goes, so a monster that cannot be had leaves the
// one on screen where it is and frees the touch the arrows blocked.
void ColoringCharacterManager::LoadCharacter(const std::string& name, bool zoom) {
    // Each load takes a new number and its answer counts only while that number is the latest. If
    // load 4 is still waiting when load 5 starts, the counter is 5, so the answer to 4 is dropped
    // and touch is left for load 5 to free.
    int generation = ++_loadGeneration;
    engine::Ref<ColoringCharacterManager> self(this);
    auto done = [self, name, zoom, generation](bool found) {
        if (!self || generation != self->_loadGeneration) return;
        if (found) {
            self->OnMonsterFound(name, zoom);
            return;
        }
        engine::Log::Warning("ColoringCharacterManager: monster '" + name + "' could not be loaded; keeping '" +
                             self->_currentName + "'");
        // Nothing was swapped, but touch must still be freed after an arrow press.
        self->OnCharacterChanged();
    };
    if (Loader()) Loader()(name, done);
    else DefaultLoad(name, done);
}

void ColoringCharacterManager::OnMonsterFound(const std::string& name, bool zoom) {
    auto* current = _currentActiveCharacter.get();
    if (!current) {
        MoveNewCharacter(name, zoom);
        return;
    }
    if (!zoom) {
        engine::Destroy(current);
        MoveNewCharacter(name, zoom);
        return;
    }
    engine::Ref<ColoringCharacterManager> self(this);
    // The old monster and this manager are tested separately when the shrink ends, as either may
    // have been destroyed in the meantime.
    engine::Ref<engine::GameObject> old = current;
    engine::DoScale(current->transform(), 0.f, 0.2f).OnComplete([self, old, name, zoom] {
        if (old) engine::Destroy(old.get());
        if (self) self->MoveNewCharacter(name, zoom);
    });
}

void ColoringCharacterManager::MoveNewCharacter(const std::string& name, bool zoom) {
    auto* monster = engine::Instantiate(name, transform());
    if (!monster) {
        engine::Log::Warning("ColoringCharacterManager: monster '" + name + "' has no template");
        // Ends the swap here too, or the arrows' touch block would stay on.
        OnCharacterChanged();
        return;
    }
    _currentActiveCharacter = monster;
    _currentName = name;
    engine::Vec3 p = monster->transform()->position();
    // Centres the screenshot camera on the new monster in x and y, with z fixed at -10.
    if (auto* cam = _screenshotCamera.get()) cam->transform()->SetPosition({p.x, p.y, -10});
    auto* tmpl = monster->GetComponent<MonsterTemplate>();
    // The sounds are given to each new instance, as the previous one took its own away with it. A
    // monster without a MonsterTemplate is still shown, and no laugh is drawn for it.
    if (tmpl) {
        tmpl->brushSound = _brushSound;
        tmpl->victoryLaugh = LaughClip(ColoringDataProvider::GetNextLaughAudio());
    }
    if (!zoom) {
        OnCharacterChanged();
        return;
    }
    // The template's scale must be read before it is zeroed, as it is the target of the growth. A
    // monster made at 1.5 is stored as 1.5, set to 0 and grown back to 1.5; read afterwards, the
    // target would be 0 and it would stay invisible.
    CHARACTER_SCALE = monster->transform()->localScale();
    monster->transform()->SetLocalScale({0, 0, 0});
    engine::Ref<ColoringCharacterManager> self(this);
    engine::DoScale(monster->transform(), CHARACTER_SCALE, TRANSITION_DURATION).OnComplete([self] {
        // Touch comes back only when the monster has reached full size.
        if (self) self->OnCharacterChanged();
    });
}

// Every path that ends a swap here comes through this call, failures included, so a new early exit
// in the chain has to call it as well. It also runs after swaps that never blocked touch.
void ColoringCharacterManager::OnCharacterChanged() {
    if (auto* pm = PluginManager::Instance()) pm->BlockTouch(false);
}

void ColoringCharacterManager::OnClick_Done() {
    // With no monster on screen, or one without a MonsterTemplate, only the click is heard.
    if (auto* monster = _currentActiveCharacter.get())
        if (auto* tmpl = monster->GetComponent<MonsterTemplate>()) tmpl->PlayVictoryAnimation();
    if (auto* pm = PluginManager::Instance()) pm->PlayButtonClickSound();
}

void ColoringCharacterManager::OnClick_Screenshot() {
    // The picture comes from the camera and texture that Start handed to the screenshot manager.
    // The click plays whether or not a gallery is there.
    if (auto* gallery = Tinyvale::MainApp::Scripts::Common::GallerySaveHandler::Instance()) gallery->SaveToGallery();
    else engine::Log::Warning("ColoringCharacterManager: no gallery service in this scene; the picture was not saved");
    if (auto* pm = PluginManager::Instance()) pm->PlayButtonClickSound();
}

} // namespace ColoringGames::Common::Scripts
