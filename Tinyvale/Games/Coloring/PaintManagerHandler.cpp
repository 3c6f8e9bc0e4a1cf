/*
 * Routes each stroke on a part-built character to a single part and switches the character between
 * colouring and dancing. In edit mode Update turns a press into one active part, the pressed one
 * with the highest partIndex, and disables the rest until the release enables them all again. The
 * release also reports the finished stroke to AnimatedColoring when a part was active. AnimMode
 * clears the edit flag, so Update ignores the pointer until EditMode sets it again. The isDown
 * flags are shared with PartWiseColor, whose own pointer event can set them too.
 */
#include "Tinyvale/Games/Coloring/PaintManagerHandler.h"

#include "Tinyvale/Games/Coloring/AnimatedColoring.h"
#include "Tinyvale/Games/Coloring/PartWiseColor.h"
#include "core/PluginManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintManager.h"

namespace Tinyvale::Games::Coloring {

namespace {
// Finger 0 is tried before the mouse button, and at is written only when the result is true.
bool PointerWentDown(engine::Vec2& at) {
    for (const engine::Touch& t : engine::Input::touches())
        if (t.fingerId == 0 && t.phase == engine::TouchPhase::Began) return at = t.position, true;
    if (engine::Input::GetMouseButtonDown(0)) return at = engine::Input::mousePosition().xy(), true;
    return false;
}
bool PointerWentUp() {
    for (const engine::Touch& t : engine::Input::touches())
        if (t.fingerId == 0 && (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled)) return true;
    return engine::Input::GetMouseButtonUp(0);
}
} // namespace

void PaintManagerHandler::Start() {
    if (!partWiseColors.empty()) _activePartWiseColor = partWiseColors.front();
    EditMode();
    // EditMode has just enabled every part, and this turns them off again at the end of the frame,
    // so a part first takes input when Update picks it on a press.
    StartCoroutine(DisableInputAtEndOfFrame());
}

engine::Routine PaintManagerHandler::DisableInputAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    for (auto& p : partWiseColors)
        if (auto* part = p.get())
            if (auto* m = part->GetPaintManager(); m && m->paintObject()) m->paintObject()->inputEnabled = false;
}

void PaintManagerHandler::EditMode() {
    _isEditMode = true;
    if (auto* a = animator.get()) a->Play("Idle", 0, 0);
    // The game's own click plays with this; only the character's tap sound is cut.
    if (auto* game = AnimatedColoring::Instance()) game->StopTapSound(audioClip);
    for (auto& p : partWiseColors)
        if (auto* part = p.get()) part->EnableColoring();
}

void PaintManagerHandler::AnimMode() {
    _isEditMode = false;
    // An animNo of 0 or less counts as 1, giving Range(1, 2), so the state name is built from a
    // sensible number.
    int n = engine::Random::Range(1, std::max(1, animNo) + 1);
    lastTapState_ = "Tap" + std::to_string(n);
    if (auto* a = animator.get()) a->Play(lastTapState_, 0, 0);
    if (auto* game = AnimatedColoring::Instance()) game->PlayTapSound(audioClip);
    else if (auto* app = PluginManager::Instance()) app->PlaySound(audioClip);
    for (auto& p : partWiseColors)
        if (auto* part = p.get()) part->DisableColoring();
}

void PaintManagerHandler::Update() {
    if (!_isEditMode) return;
    engine::Vec2 at;
    if (PointerWentDown(at)) {
        // Cleared first, so a press that misses every part leaves no active part and the release
        // reports no stroke.
        _activePartWiseColor = nullptr;
        PartWiseColor* chosen = nullptr;
        int best = -99;
        for (auto& p : partWiseColors) {
            PartWiseColor* part = p.get();
            if (!part) continue;
            // The press reaches every part under it, not only the one its event went to.
            if (part->Contains(at)) part->isDown = true;
            // With pressed parts of index 2 and 5 the one with 5 wins; on equal indices the
            // earlier in the list stays, because the test is strict.
            if (part->isDown && part->partIndex > best) {
                best = part->partIndex;
                chosen = part;
            }
        }
        for (auto& p : partWiseColors)
            if (auto* part = p.get()) part->DisableColoring();
        if (chosen) {
            chosen->EnableColoring();
            _activePartWiseColor = chosen;
        }
    }
    if (PointerWentUp()) {
        // The stroke is reported before the active part is cleared, since its paint manager is
        // reached through that pointer.
        if (auto* game = AnimatedColoring::Instance(); game && _activePartWiseColor)
            if (auto* m = _activePartWiseColor->GetPaintManager()) game->StrokeFinished(m);
        _activePartWiseColor = nullptr;
        for (auto& p : partWiseColors)
            if (auto* part = p.get()) {
                part->isDown = false;
                part->EnableColoring();
            }
    }
}

} // namespace Tinyvale::Games::Coloring
