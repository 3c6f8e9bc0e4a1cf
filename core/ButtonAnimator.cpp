#include "core/ButtonAnimator.h"

#include <memory>

#include "core/PluginManager.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"

namespace {

// The pressed control holds touch: one destroyed mid-press lets go of it.
void HoldTouch(const engine::Object* control, bool value) {
    // A gone owner has let go already; null would name the screen's shared hold.
    if (!control) return;
    if (auto* app = PluginManager::Instance()) app->BlockTouch(control, value);
}

// Owned by the app object, which outlives the control.
engine::Routine FreeTouchIfCut(engine::Tween pop, std::shared_ptr<bool> finished, engine::Ref<engine::Transform> control) {
    // Named: GCC 12 destroys lambda temporaries of a co_await twice.
    engine::WaitWhile popping([pop] { return pop.IsActive() && !pop.IsComplete(); });
    co_await popping;
    if (!*finished) HoldTouch(control.get(), false);
}

} // namespace

void ButtonAnimator::OnPointerClick(engine::Transform* transform, bool animate, const std::function<void()>& OnClickImmediate,
                                    std::function<void()> BaseAction) {
    HoldTouch(transform, true);
    if (OnClickImmediate) OnClickImmediate();
    if (!animate || !transform) {
        HoldTouch(transform, false);
        if (BaseAction) BaseAction();
        return;
    }
    engine::Vec3 rest = transform->localScale();
    auto finished = std::make_shared<bool>(false);
    auto pop = engine::DoScale(transform, rest, ANIMATE_DURATION)
                   .From(rest * ANIMATE_START_RELATIVE_SCALE)
                   .SetEase(engine::Ease::OutBack, ANIMATE_POP_AMPLITUDE)
                   .OnComplete([finished, control = engine::Ref<engine::Transform>(transform), action = std::move(BaseAction)] {
                       *finished = true;
                       HoldTouch(control.get(), false);
                       if (action) action();
                   });
    if (auto* app = PluginManager::Instance()) app->StartCoroutine(FreeTouchIfCut(pop, finished, transform));
}
