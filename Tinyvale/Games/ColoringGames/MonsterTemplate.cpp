#include "Tinyvale/Games/ColoringGames/MonsterTemplate.h"

#include "Tinyvale/Games/ColoringGames/MonsterPartHandler.h"
#include "core/PluginManager.h"
#include "core/PrefsHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace Tinyvale::Games::ColoringGames::Scripts {

void MonsterTemplate::Awake() {
    _monsterPartHandlers.clear();
    for (auto* part : GetComponentsInChildren<MonsterPartHandler>(true)) _monsterPartHandlers.emplace_back(part);
    if (!_monsterPartHandlers.empty()) _activePartHandler = _monsterPartHandlers.front();
}

void MonsterTemplate::Update() {
    engine::Vec3 screen = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        _activePartHandler.Reset();
        int best = -99;
        for (auto& ref : _monsterPartHandlers) {
            auto* part = ref.get();
            if (!part) continue;
            part->isDown = part->Contains(screen);
            if (part->isDown && part->partIndex > best) {
                best = part->partIndex;
                _activePartHandler = ref;
            }
        }
        for (auto& ref : _monsterPartHandlers)
            if (auto* part = ref.get()) part->DisableColoring();
        if (auto* chosen = _activePartHandler.get()) chosen->EnableColoring();
    }
    if (engine::Input::GetMouseButton(0))
        if (auto* chosen = _activePartHandler.get()) {
            bool inside = chosen->Contains(screen);
            if (inside) PlayColoringSound();
            else StopColoringSound();
            // Only the chosen part is fed the finger, so that no other part starts a stroke first.
            if (auto* po = chosen->GetPaintManager() ? chosen->GetPaintManager()->paintObject() : nullptr) {
                if (po->IsPainting(0)) po->OnMouseButton(screen, 0);
                else if (inside) po->OnMouseDown(screen, 0);
                po->OnRender();
            }
        }
    if (engine::Input::GetMouseButtonUp(0)) {
        StopColoringSound();
        for (auto& ref : _monsterPartHandlers)
            if (auto* part = ref.get())
                if (auto* po = part->GetPaintManager() ? part->GetPaintManager()->paintObject() : nullptr)
                    if (po->IsPainting(0)) po->OnMouseUp(0);
        _activePartHandler.Reset();
        for (auto& ref : _monsterPartHandlers)
            if (auto* part = ref.get()) {
                part->isDown = false;
                part->EnableColoring();
            }
    }
}

engine::AudioSource* MonsterTemplate::brushSource() {
    if (!_brushSource) {
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->SetLoop(true);
        _brushSource = source;
    }
    return _brushSource.get();
}

void MonsterTemplate::PlayColoringSound() {
    if (_isPainting) return;
    _isPainting = true;
    if (!KidsAppPlugin::PrefsHandler::GetStatus(KidsAppPlugin::PrefsAttribute::SoundsStatus)) return;
    auto* source = brushSource();
    source->SetClip(brushSound);
    source->Play();
}

void MonsterTemplate::StopColoringSound() {
    if (!_isPainting) return;
    if (auto* source = _brushSource.get()) source->Stop();
    _isPainting = false;
}

// A happy hop and wiggle; a second press while it plays is ignored, so the laugh cannot restart it.
void MonsterTemplate::PlayVictoryAnimation() {
    if (_celebrating) return;
    _celebrating = true;
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(victoryLaugh);
    engine::Ref<MonsterTemplate> self(this);
    auto* t = transform();
    engine::Vec3 scale = t->localScale();
    engine::DoPunchScale(t, {scale.x * 0.18f, scale.y * 0.18f, 0}, 1.2f, 6, 0.5f).OnComplete([self] {
        if (self) self->_celebrating = false;
    });
}

} // namespace Tinyvale::Games::ColoringGames::Scripts
