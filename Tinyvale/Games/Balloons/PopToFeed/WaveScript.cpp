/*
 * Restarts the wave and idle animations of the pond's strips and, when the scene starts, sends one
 * ripple through them in child order.
 */
#include "Tinyvale/Games/Balloons/PopToFeed/WaveScript.h"

#include "engine/core/GameObject.h"

void WaveScript::PlayWaveAnim() {
    if (auto* a = myAnimator.get()) a->Play(waveAnimConstant, -1, 0);
}

void WaveScript::PlayIdleANim() {
    if (auto* a = myAnimator.get()) a->Play(idleAnimConstant, -1, 0);
}

void WaveAnimHandler::Start() { StartCoroutine(Ripple()); }

engine::Routine WaveAnimHandler::Ripple() {
    std::vector<engine::Ref<WaveScript>> waves;
    // Children without a WaveScript are skipped, so they add no pause to the ripple.
    for (int i = 0; i < transform()->childCount(); ++i)
        if (auto* w = transform()->GetChild(i)->GetComponent<WaveScript>()) waves.emplace_back(w);
    for (auto& w : waves) {
        if (w) w->PlayWaveAnim();
        // The 0.08 seconds between strips turn separate animations into a travelling ripple; the
        // third starts about 0.16 seconds after the first.
        co_await engine::WaitForSeconds{0.08f};
    }
}
