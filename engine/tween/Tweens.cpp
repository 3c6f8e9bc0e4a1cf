/*
 * Makes tweens of plain values, waits and typed text, and passes control calls on to the running
 * engine's manager. A factory hands its arguments to detail::Spawn, which yields the concrete
 * TweenCore, and wraps that in a Tween handle for the caller. Kill calls and queries go through
 * TweenManager::Existing, so asking creates nothing, while the setters of defaults go through
 * Current, which may create the manager.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {
namespace {

// T can't be deduced from a bare lambda, so callers come through the overloads below, which fix
// the std::function types.
template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    // Calling an empty std::function throws, so it is turned away here with an empty handle
    // instead of failing in the middle of an update.
    if (!getter || !setter) {
        Log::Warning("A tween was asked with a missing getter or setter; nothing plays");
        return {};
    }
    return Tween(detail::Spawn<detail::ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
}

// Only time passes; its callbacks are the point.
class WaitTween : public detail::TweenCore {
public:
    explicit WaitTween(float seconds) { duration = seconds; }

protected:
    void Startup() override {}
    void Evaluate(float, int, bool) override {}
};

// Shows a growing prefix of the text, counted in whole characters. The setter runs only when that
// count changes, not on each update.
class TextTween : public detail::TweenCore {
public:
    TextTween(std::function<void(const std::string&)> setter, std::string text, float seconds)
        : setter_(std::move(setter)), text_(std::move(text)) {
        duration = seconds;
        ease = Ease::Linear;
        // Byte offsets where characters end, so cuts never split a UTF-8 sequence.
        for (size_t i = 0; i < text_.size(); ++i)
            if (i + 1 == text_.size() || (static_cast<unsigned char>(text_[i + 1]) & 0xC0) != 0x80) ends_.push_back(i + 1);
    }

protected:
    void Startup() override {}
    void Evaluate(float t, int, bool exact) override {
        const size_t n = ends_.size();
        size_t count;
        // An exact call skips the ease and lands on the full or the empty text. Otherwise the
        // eased share is rounded down: 10 characters at 0.35 show 3. The small addition keeps a
        // product just under a whole number from losing a character.
        if (exact) count = t >= 1.f ? n : 0;
        else count = static_cast<size_t>(mathf::Clamp01(EaseValue(t)) * static_cast<float>(n) + 1e-4f);
        // Rounding may push the count past the end, and the count indexes ends_ below.
        count = std::min(count, n);
        if (count == shown_) return;
        shown_ = count;
        // Zero is handled apart because count - 1 would wrap around.
        setter_(count == 0 ? std::string() : text_.substr(0, ends_[count - 1]));
    }

private:
    std::function<void(const std::string&)> setter_;
    std::string text_;
    // Ascending byte offsets, one per character: "aé" is 3 bytes long and gives 1 and 3. Empty
    // text gives none.
    std::vector<size_t> ends_;
    // No real count equals this, so the first Evaluate reaches the setter even when it shows
    // nothing yet.
    size_t shown_ = static_cast<size_t>(-1);
};

} // namespace

namespace Tweens {
Tween To(std::function<float()> g, std::function<void(float)> s, float end, float d) { return MakeValue(std::move(g), std::move(s), end, d); }
Tween To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float d) { return MakeValue(std::move(g), std::move(s), end, d); }
Tween To(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float d) { return MakeValue(std::move(g), std::move(s), end, d); }
Tween To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) { return MakeValue(std::move(g), std::move(s), end, d); }

Tween DelayedCall(float seconds, std::function<void()> callback) {
    return Tween(detail::Spawn<WaitTween>(seconds)).OnComplete(std::move(callback));
}

int Kill(const Object* target, bool complete) {
    auto* m = TweenManager::Existing();
    return m ? m->Kill(target, complete) : 0;
}
int Kill(int id, bool complete) {
    auto* m = TweenManager::Existing();
    return m ? m->Kill(id, complete) : 0;
}
int Kill(const std::string& id, bool complete) {
    auto* m = TweenManager::Existing();
    return m ? m->Kill(id, complete) : 0;
}
int KillAll(bool complete) {
    auto* m = TweenManager::Existing();
    return m ? m->KillAll(complete) : 0;
}
bool IsTweening(const Object* target, bool onlyPlaying) {
    auto* m = TweenManager::Existing();
    return m && m->IsTweening(target, onlyPlaying);
}
int TotalPlaying() {
    auto* m = TweenManager::Existing();
    return m ? m->TotalPlaying() : 0;
}
int TotalActive() {
    auto* m = TweenManager::Existing();
    return m ? m->TotalActive() : 0;
}

// Creates the manager if need be, so a default set before the first tween is kept; without an
// engine it does nothing. Unset goes back to OutQuad.
void SetDefaultEase(Ease ease) {
    if (auto* m = TweenManager::Current()) m->defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease;
}
Ease DefaultEase() {
    auto* m = TweenManager::Existing();
    // The fallback repeats the manager's own initial value; keep the two the same.
    return m ? m->defaultEase : Ease::OutQuad;
}
void SetDefaultAutoKill(bool autoKill) {
    if (auto* m = TweenManager::Current()) m->defaultAutoKill = autoKill;
}
} // namespace Tweens

Tween DoColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}

Tween DoFade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float end, float duration) {
    return MakeValue(std::move(getAlpha), std::move(setAlpha), end, duration);
}

// No getter is needed because typing starts from empty, whatever the target shows now.
Tween DoText(std::function<void(const std::string&)> setter, std::string text, float duration) {
    if (!setter) {
        Log::Warning("A text tween was asked with no setter; nothing plays");
        return {};
    }
    return Tween(detail::Spawn<TextTween>(std::move(setter), std::move(text), duration));
}

} // namespace engine
