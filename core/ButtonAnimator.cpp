#include "core/ButtonAnimator.h"

#include <memory>

#include "core/PluginManager.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"

namespace {

void BlockTouch(bool value) {
    if (auto* app = PluginManager::Instance()) app->BlockTouch(value);
}

// Owned by the app object, which outlives the control.
engine::Routine FreeTouchIfCut(engine::Tween pop, std::shared_ptr<bool> finished) {
    // Named: GCC 12 destroys lambda temporaries of a co_await twice.
    engine::WaitWhile popping([pop] { return pop.IsActive() && !pop.IsComplete(); });
    co_await popping;
    if (!*finished) BlockTouch(false);
}

} // namespace

void ButtonAnimator::OnPointerClick(engine::Transform* transform, bool animate, const std::function<void()>& OnClickImmediate,
                                    std::function<void()> BaseAction) {
    BlockTouch(true);
    if (OnClickImmediate) OnClickImmediate();
    if (!animate || !transform) {
        BlockTouch(false);
        if (BaseAction) BaseAction();
        return;
    }
    engine::Vec3 rest = transform->localScale();
    auto finished = std::make_shared<bool>(false);
    auto pop = engine::DoScale(transform, rest, ANIMATE_DURATION)
                   .From(rest * ANIMATE_START_RELATIVE_SCALE)
                   .SetEase(engine::Ease::OutBack, ANIMATE_POP_AMPLITUDE)
                   .OnComplete([finished, action = std::move(BaseAction)] {
                       *finished = true;
                       BlockTouch(false);
                       if (action) action();
                   });
    if (auto* app = PluginManager::Instance()) app->StartCoroutine(FreeTouchIfCut(pop, finished));
}
