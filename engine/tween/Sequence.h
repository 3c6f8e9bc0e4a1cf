#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks on one timeline, played as one tween (loops, ease, callbacks of its own).
// Added tweens belong to the sequence from then on; build it before it starts (its first step).
// A sequence's own ease is Linear unless set; its members keep theirs.
//   auto s = Sequence::Create();
//   s.Append(DoScale(t, 1.2f, 0.2f)).Join(DoFade(get, set, 0, 0.2f)).AppendCallback([] { ... });
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence Append(const Tween& tween);                 // after everything so far
    Sequence Join(const Tween& tween);                   // with the last appended one
    Sequence Insert(float atSeconds, const Tween& tween);
    Sequence Prepend(const Tween& tween);                // before everything, pushing it later
    Sequence AppendInterval(float seconds);
    Sequence PrependInterval(float seconds);
    Sequence AppendCallback(Callback callback);
    Sequence InsertCallback(float atSeconds, Callback callback);

    operator Tween() const { return Tween(core_); }

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
};

} // namespace engine
