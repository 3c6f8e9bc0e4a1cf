/*
 * Waits, then chains two linear tweens of the panel's anchored position: out to scrollPos, then
 * back to normalPos.
 */
#include "RyxBase/GameUtils/Scripts/UI/ScrollButtonpannel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void ScrollButtonpannel::Start() { StartCoroutine(Peek()); }

engine::Routine ScrollButtonpannel::Peek() {
    co_await engine::WaitForSeconds(kWaitSeconds);
    if (!scrollPanel) co_return;
    engine::ui::RectTransform* panel = scrollPanel.get();
    // The callback captures copies, so the way back does not read this component's fields.
    engine::Vec2 back = normalPos;
    float seconds = time;
    engine::ui::DoAnchorPos(panel, scrollPos, time).SetEase(engine::Ease::Linear).OnComplete([panel, back, seconds] {
        engine::ui::DoAnchorPos(panel, back, seconds).SetEase(engine::Ease::Linear);
    });
}
