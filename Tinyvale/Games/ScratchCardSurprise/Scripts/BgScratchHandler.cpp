/*
 * Rotates a queue of scratchable covers, cross-fading from the one in use to the next. A switch
 * starts when a finger lifts outside batch mode, or when other code, such as a departing
 * HiddenObjectHandler, calls InvokeSwitchWhiteBg. The request runs through a coroutine into
 * SwitchWhiteBg, and the tween callbacks there finish the job. isSwitching stays set from the
 * request to the last callback, so switches do not overlap.
 */
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/BgScratchHandler.h"

#include "RyxBase/Common/Scripts/TouchState.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/ScratchCardGameHandler.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintManager.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace Tinyvale::Games::ScratchCardSurprise::Scripts {

namespace {
engine::Tween FadeCover(engine::SpriteRenderer* r, float alpha) {
    engine::Ref<engine::SpriteRenderer> ref = r;
    return engine::DoFade([ref] { return ref ? ref->color.a : 0.f; },
                          [ref](float a) {
                              if (ref) ref->color.a = a;
                          },
                          alpha, 1)
        .SetTarget(r);
}
// A cancelled touch counts as lifted too, because no Ended phase follows it.
bool Released() {
    if (engine::Input::GetMouseButtonUp(0)) return true;
    for (const engine::Touch& t : engine::Input::touches())
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) return true;
    return false;
}
} // namespace

void BgScratchHandler::Start() {
    for (auto& bg : _whiteBgList)
        if (bg) bgQueue.push_back(bg);
    if (bgQueue.empty()) return;
    _currentBg = bgQueue.front();
    bgQueue.pop_front();
    // The cover in use goes to the back: with A, B, C the queue becomes B, C, A, so the first
    // switch brings B.
    bgQueue.push_back(_currentBg);
}

void BgScratchHandler::Update() {
    auto* game = ScratchCardGameHandler::Instance();
    // One by one: every lifted finger brings a fresh cover (what was scratched off the probes stays off).
    if (game && !game->spawnAfterAllCharacterRevealed && Released() && !ScratchCardGameHandler::IsExitPopupShowing())
        InvokeSwitchWhiteBg(0);
}

void BgScratchHandler::InvokeSwitchWhiteBg(float delay) {
    // A request made during a switch is dropped, not queued.
    if (isSwitching) return;
    isSwitching = true;
    StartCoroutine(SwitchAfter(delay));
}

engine::Routine BgScratchHandler::SwitchAfter(float delay) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    SwitchWhiteBg();
}

void BgScratchHandler::SwitchWhiteBg() {
    if (bgQueue.empty()) {
        isSwitching = false;
        return;
    }
    engine::Ref<engine::SpriteRenderer> next = bgQueue.front();
    bgQueue.pop_front();
    bgQueue.push_back(next);
    engine::SpriteRenderer* n = next.get();
    // The empty entry has already moved to the back, so the next request tries the cover after it.
    if (!n) {
        isSwitching = false;
        return;
    }
    auto* manager = n->GetComponent<engine::PaintManager>();
    if (manager) {
        // Copying the reference material lets mainTexture be cleared below without changing
        // _refMaterial.
        manager->material = _refMaterial ? std::make_shared<engine::Material>(*_refMaterial) : engine::Material::Create("Cover");
        manager->material->mainTexture = nullptr;
    }
    n->gameObject()->SetActive(true);
    if (manager) manager->Init();
    engine::Ref<BgScratchHandler> self(this);
    engine::Ref<engine::SpriteRenderer> old = _currentBg;
    if (old.get() == n) old = nullptr; // a single cover: it is simply made fresh
    n->color.a = old ? 0.f : 1.f;
    FadeCover(n, 1).OnComplete([self, old, next] {
        auto done = [self, next] {
            if (!self) return;
            self->isSwitching = false;
            self->_currentBg = next;
        };
        if (!old) return done();
        // The old cover starts to fade only once the new one is opaque, so one of the two is
        // opaque throughout. The whole switch takes about 2 seconds, 1 for each fade.
        FadeCover(old.get(), 0).OnComplete([old, done] {
            if (old) old->gameObject()->SetActive(false);
            done();
        });
    });
}

} // namespace Tinyvale::Games::ScratchCardSurprise::Scripts
