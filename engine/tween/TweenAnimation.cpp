/*
 * Turns a component's recipe fields into one tween and steers it, directly or by id. Start and the
 * control calls that need a tween go through Build, which gets the tween from MakeRecipeTween,
 * then sets its timing, loops and callbacks. Awake enters the component in a shared list and
 * OnDestroy takes it out, so the id calls can reach an animation before its tween exists.
 */
#include "engine/tween/TweenAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaypointPath.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace engine {
namespace {

// Every animation created and not yet destroyed; dead entries are dropped as the list is walked.
std::vector<Ref<TweenAnimation>>& Registry() {
    static std::vector<Ref<TweenAnimation>> all;
    return all;
}

void Prune() {
    auto& all = Registry();
    std::erase_if(all, [](const Ref<TweenAnimation>& r) { return !r; });
}

template <class Fn>
int ForEachWithId(const std::string& id, Fn fn) {
    // FindById hands back its own list, so callbacks run by fn may add or remove registry entries
    // without upsetting this loop.
    auto found = TweenAnimation::FindById(id);
    int n = 0;
    for (auto* a : found) {
        Ref<TweenAnimation> r(a);
        if (!r) continue; // destroyed by an earlier one's callback
        fn(*r);
        ++n;
    }
    return n;
}

} // namespace

void TweenAnimation::Awake() { Registry().emplace_back(this); }

void TweenAnimation::Start() { Build(); }

void TweenAnimation::OnDestroy() {
    tween_.Kill();
    Prune();
    auto& all = Registry();
    // An entry whose Ref still tests true survives Prune, so this object's own entry is taken out
    // by address.
    std::erase_if(all, [this](const Ref<TweenAnimation>& r) { return r.Raw() == this; });
}

Tween TweenAnimation::MakeRecipeTween() {
    Transform* t = transform();
    switch (recipe) {
    case TweenRecipe::Move: return DoMove(t, endValue, duration);
    case TweenRecipe::LocalMove: return DoLocalMove(t, endValue, duration);
    case TweenRecipe::Scale: return DoScale(t, endValue, duration);
    case TweenRecipe::Rotate: return DoRotate(t, endValue, duration, rotateMode);
    case TweenRecipe::LocalRotate: return DoLocalRotate(t, endValue, duration, rotateMode);
    case TweenRecipe::Fade:
        // The first component found wins: with both a sprite renderer and a UI graphic present,
        // only the sprite fades.
        if (auto* sr = GetComponent<SpriteRenderer>()) {
            // The accessors outlive this call, so they hold a Ref and test it: once the renderer
            // is gone, reads give 0 and writes do nothing.
            Ref<SpriteRenderer> ref(sr);
            return DoFade([ref] { return ref ? ref->color.a : 0.f; }, [ref](float a) { if (ref) ref->color.a = a; }, endAlpha, duration)
                .SetTarget(sr);
        }
        if (auto* g = GetComponent<ui::Graphic>()) return ui::DoFade(g, endAlpha, duration);
        if (auto* cg = GetComponent<ui::CanvasGroup>()) return ui::DoFade(cg, endAlpha, duration);
        Log::Warning("TweenAnimation \"" + id + "\" on \"" + name() + "\" fades, but its object has nothing to fade");
        return {};
    case TweenRecipe::Color:
        if (auto* sr = GetComponent<SpriteRenderer>()) {
            Ref<SpriteRenderer> ref(sr);
            return DoColor([ref] { return ref ? ref->color : engine::Color::White(); }, [ref](engine::Color c) { if (ref) ref->color = c; },
                           endColor, duration)
                .SetTarget(sr);
        }
        if (auto* g = GetComponent<ui::Graphic>()) return ui::DoColor(g, endColor, duration);
        Log::Warning("TweenAnimation \"" + id + "\" on \"" + name() + "\" colours, but its object has nothing to colour");
        return {};
    case TweenRecipe::AnchorPos:
        if (auto* rt = dynamic_cast<ui::RectTransform*>(t)) return ui::DoAnchorPos(rt, {endValue.x, endValue.y}, duration);
        Log::Warning("TweenAnimation \"" + id + "\" on \"" + name() + "\" moves an anchored position, but its object is no UI rect");
        return {};
    case TweenRecipe::Path: return DoWaypointPath(t, waypoints, duration, pathType, name());
    }
    return {};
}

// Leaves an active tween alone. When the recipe gives no tween, tween_ stays empty and the next
// call that builds tries again, with the fields as they are then.
void TweenAnimation::Build() {
    if (tween_.IsActive()) return;
    tween_ = MakeRecipeTween();
    if (!tween_) return;
    Ref<TweenAnimation> self(this);
    // Registering a tween gives it the manager's default auto-kill; turning that off here keeps a
    // finished tween for Restart and Rewind.
    tween_.SetDelay(delay)
        .SetEase(ease, easeOvershoot)
        .SetLoops(loops, loopType)
        .SetUpdate(ignoreTimeScale)
        .SetAutoKill(false)
        .SetId(id)
        .OnStart([self] { if (self) self->onStart.Invoke(); })
        .OnStepComplete([self] { if (self) self->onStepComplete.Invoke(); })
        .OnComplete([self] {
            if (self && self->hasOnComplete) self->onComplete.Invoke();
        });
    // From applies the start value at once, so relative has to be set before it.
    if (relative) tween_.SetRelative(true);
    if (isFrom) tween_.From();
    // A new tween starts out playing, so waiting for a Play takes an explicit pause.
    if (!autoPlay) tween_.Pause();
}

void TweenAnimation::Play() {
    // Read before Build, since afterwards the tween is active either way. A fresh tween already
    // stands at its start and needs only Play, which also lifts the pause Build sets when autoPlay
    // is off.
    bool fresh = !tween_.IsActive();
    Build();
    if (!fresh && tween_.IsComplete()) tween_.Restart(true);
    else tween_.Play();
}

// Does not build: a Pause before Start leaves no mark, and autoPlay still starts the animation.
void TweenAnimation::Pause() { tween_.Pause(); }

void TweenAnimation::TogglePause() {
    if (IsPlaying()) Pause();
    else Play();
}

void TweenAnimation::Restart() {
    bool fresh = !tween_.IsActive();
    Build();
    if (fresh) tween_.Play();
    else tween_.Restart(true);
}

void TweenAnimation::Rewind() {
    bool fresh = !tween_.IsActive();
    Build();
    if (!fresh) tween_.Restart(false);
    tween_.Pause();
}

void TweenAnimation::Complete() {
    Build();
    tween_.Complete();
}

void TweenAnimation::Kill() {
    tween_.Kill();
    // Emptying the handle lets the next Build make a new tween from the current fields.
    tween_ = {};
}

void TweenAnimation::SetId(std::string newId) {
    id = std::move(newId);
    // Passes the member, because newId has been moved from.
    if (tween_.IsActive()) tween_.SetId(id);
}

std::vector<TweenAnimation*> TweenAnimation::FindById(const std::string& wanted) {
    Prune();
    std::vector<TweenAnimation*> out;
    for (auto& r : Registry())
        if (r && r->id == wanted) out.push_back(r.get());
    return out;
}

int TweenAnimation::PlayById(const std::string& id) { return ForEachWithId(id, [](TweenAnimation& a) { a.Play(); }); }
int TweenAnimation::PauseById(const std::string& id) { return ForEachWithId(id, [](TweenAnimation& a) { a.Pause(); }); }
int TweenAnimation::RestartById(const std::string& id) { return ForEachWithId(id, [](TweenAnimation& a) { a.Restart(); }); }
int TweenAnimation::RewindById(const std::string& id) { return ForEachWithId(id, [](TweenAnimation& a) { a.Rewind(); }); }
int TweenAnimation::CompleteById(const std::string& id) { return ForEachWithId(id, [](TweenAnimation& a) { a.Complete(); }); }

bool TweenAnimation::CopyFieldsFrom(const Component& other) {
    // Copies template data only: the tween and the events' listeners stay behind, so the copy
    // builds its own tween. A new template field must be added here too. Another component type
    // gives false and changes nothing.
    auto* o = dynamic_cast<const TweenAnimation*>(&other);
    if (!o) return false;
    recipe = o->recipe;
    id = o->id;
    endValue = o->endValue;
    endAlpha = o->endAlpha;
    endColor = o->endColor;
    waypoints = o->waypoints;
    pathType = o->pathType;
    rotateMode = o->rotateMode;
    duration = o->duration;
    delay = o->delay;
    ease = o->ease;
    easeOvershoot = o->easeOvershoot;
    loops = o->loops;
    loopType = o->loopType;
    relative = o->relative;
    isFrom = o->isFrom;
    autoPlay = o->autoPlay;
    ignoreTimeScale = o->ignoreTimeScale;
    hasOnComplete = o->hasOnComplete;
    return true;
}

} // namespace engine
