/*
 * Steers one finger over overlapping paintable parts, frame by frame. A press picks one part and
 * shuts off the input of the rest, a held finger feeds that part and turns the brush loop on or
 * off, and a release ends the strokes and opens every part again. Update takes these steps in that
 * order, so a press reaches the part just chosen within the same frame.
 */
#include "Tinyvale/Games/ColoringGames/MonsterTemplate.h"

#include "Tinyvale/Games/ColoringGames/MonsterPartHandler.h"
#include "core/PluginManager.h"
#include "core/PrefsHandler.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintManager.h"

namespace Tinyvale::Games::ColoringGames::Scripts {

void MonsterTemplate::Awake() {
    _monsterPartHandlers.clear();
    // The list is filled only here, so a part added later is not seen.
    for (auto* part : GetComponentsInChildren<MonsterPartHandler>(true)) _monsterPartHandlers.emplace_back(part);
    if (!_monsterPartHandlers.empty()) _activePartHandler = _monsterPartHandlers.front();
    _animator = GetComponentInChildren<engine::Animator>(true);
}

void MonsterTemplate::Update() {
    engine::Vec3 screen = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        _activePartHandler.Reset();
        // The comparison is strict, so of equal indices the first in the list wins: with 3, 7 and
        // 7 under the finger, the first 7 is taken. An index of -99 or lower could not be chosen.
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
        // All parts are shut before the chosen one is opened, which also finishes strokes still
        // under way. A press on no part leaves them all shut until the release.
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
                // A stroke begins only inside the part, but once begun it is given points outside
                // it as well.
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
    // Set even when sounds are off, so the switch is read once per entry into the part: sounds
    // turned on mid-stroke are heard only after the finger leaves and comes back.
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

bool MonsterTemplate::isCelebrating() const {
    auto* animator = _animator.get();
    if (!animator) return false;
    auto clips = animator->GetCurrentAnimatorClipInfo(0);
    // Having no clip to look at counts as celebrating, so PlayVictoryAnimation is refused then
    // too.
    return clips.empty() || !clips.front().clip || clips.front().clip->name != kIdleClip;
}

// Only from the idle clip, so a second press while the monster laughs cannot restart the victory.
void MonsterTemplate::PlayVictoryAnimation() {
    auto* animator = _animator.get();
    if (!animator || isCelebrating()) return;
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(victoryLaugh);
    animator->Play(kVictoryState);
}

} // namespace Tinyvale::Games::ColoringGames::Scripts
