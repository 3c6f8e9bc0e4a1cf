/*
 * Keeps a sorted list of tweens and callbacks and plays it by moving a time cursor. While
 * building, Place inserts the items and stretches duration to the latest end. While playing,
 * Evaluate turns progress into a timeline time and MoveTo visits the items between cursor_ and
 * that time, seeking tweens and firing callbacks. Loop starts and rewinds reset cursor_, which
 * decides the callbacks that are due again.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::detail {

// Another ease here would warp the time of the whole timeline, on top of the members' own eases.
SequenceCore::SequenceCore() { ease = Ease::Linear; }

bool SequenceCore::Editable() const {
    if (killed() || started()) {
        Log::Warning("A sequence cannot change once it has started or was killed; ignored");
        return false;
    }
    return true;
}

bool SequenceCore::Adoptable(const std::shared_ptr<TweenCore>& tween) const {
    if (!tween) {
        Log::Warning("An empty tween was added to a sequence; ignored");
        return false;
    }
    if (tween.get() == this || tween->InSequence() || tween->started() || tween->killed()) {
        Log::Warning("Only a fresh tween that is in no other sequence can join a sequence; ignored");
        return false;
    }
    // This only warns; the tween is still accepted.
    if (tween->loops < 0) Log::Warning("A tween with endless loops in a sequence plays one loop");
    return true;
}

// upper_bound finds the place behind items with the same start, so equal starts keep the order in
// which they were added.
void SequenceCore::Place(Item item) {
    auto pos = std::upper_bound(items_.begin(), items_.end(), item.start, [](double at, const Item& i) { return at < i.start; });
    duration = std::max(duration, static_cast<float>(item.end));
    // Must come before the insert, which moves the item away.
    if (item.tween) item.tween->owner_ = this;
    items_.insert(pos, std::move(item));
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!Editable() || !Adoptable(tween)) return;
    // Taken before Place extends duration: at duration 0.5, a tween of 0.3 fills 0.5 to 0.8 and a
    // later Join starts at 0.5.
    lastAppendStart_ = duration;
    Place({duration, duration + tween->SpanInSequence(), tween, {}});
}

void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!Editable() || !Adoptable(tween)) return;
    Place({lastAppendStart_, lastAppendStart_ + tween->SpanInSequence(), tween, {}});
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!Editable() || !Adoptable(tween)) return;
    at = std::max(0.0, at);
    Place({at, at + tween->SpanInSequence(), tween, {}});
}

void SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
    if (!Editable() || !Adoptable(tween)) return;
    double span = tween->SpanInSequence();
    // Shift goes first, or the new item would be pushed back too.
    Shift(span);
    Place({0, span, tween, {}});
}

void SequenceCore::AppendInterval(double seconds) {
    if (!Editable()) return;
    // An interval is no item, just a longer duration; a negative one counts as 0.
    duration += static_cast<float>(std::max(0.0, seconds));
}

void SequenceCore::PrependInterval(double seconds) {
    if (!Editable()) return;
    Shift(std::max(0.0, seconds));
}

void SequenceCore::AppendCallback(Callback callback) {
    if (!Editable() || !callback) return;
    // A callback has no length and leaves lastAppendStart_ alone, so a Join after it still starts
    // with the last appended tween.
    Place({duration, duration, nullptr, std::move(callback)});
}

void SequenceCore::InsertCallback(double at, Callback callback) {
    if (!Editable() || !callback) return;
    at = std::max(0.0, at);
    Place({at, at, nullptr, std::move(callback)});
}

void SequenceCore::Shift(double seconds) {
    for (auto& i : items_) {
        i.start += seconds;
        i.end += seconds;
    }
    lastAppendStart_ += seconds;
    duration += static_cast<float>(seconds);
}

void SequenceCore::Evaluate(float t, int, bool exact) {
    double total = duration;
    // Exact steps skip the ease and land right on an end. Otherwise an overshooting ease is held
    // inside the timeline: with total 2, an eased 1.1 gives 2.2, clamped to 2.
    double time = exact ? (t >= 1.f ? total : 0.0) : std::clamp(total * EaseValue(t), 0.0, total);
    MoveTo(time);
}

void SequenceCore::MoveTo(double to) {
    constexpr double eps = kTimeEpsilon;
    if (rewindPending_) {
        rewindPending_ = false;
        RewindMembers();
        if (killed()) return;
    }
    const double from = cursor_;
    cursor_ = to;
    // Members are visited in timeline order going forward and in reverse going back, so the member
    // that comes last in the direction of play writes last. Times within eps count as reached.
    if (to >= from) {
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& it = items_[i];
            // Items are sorted by start, so no later one can be due.
            if (it.start > to + eps) break;
            if (!it.tween) {
                // Fires for starts after the old time, up to the new one: a callback at 0.5 fires
                // on the step from 0.4 to 0.6, not on the next.
                if (it.start > from + eps && !Fire(it.callback)) return;
                continue;
            }
            // Skips members that ended before the last step. One that ended since is still sought,
            // with a time past its end.
            if (it.end < from) continue;
            it.tween->SeekInSequence(to - it.start);
            if (killed()) return;
        }
    } else {
        for (size_t i = items_.size(); i-- > 0;) {
            Item& it = items_[i];
            if (it.start > from + eps) continue;
            if (!it.tween) {
                // Going back, the old time is left out and the new one counts: from 1.0 to 0.5, a
                // callback at 0.5 fires and one at 1.0 does not.
                if (it.start >= to - eps && it.start < from - eps && !Fire(it.callback)) return;
                continue;
            }
            if (it.end < to) continue;
            // Negative when the step passes the member's start: to 0.5 with a start of 0.7 gives
            // -0.2.
            it.tween->SeekInSequence(to - it.start);
            if (killed()) return;
        }
    }
}

void SequenceCore::OnLoopBegin(int loop) {
    if (loopType == LoopType::Yoyo && loop > 0) {
        // A yoyo loop starts where the last one stopped. With -1 here, a backward loop's first
        // step would count as forward play and fire the callbacks again.
        cursor_ = Backward(loop) ? duration : 0.0;
        return;
    }
    // Rewound when the new loop first moves, so a loop that ends on a frame shows its end values.
    if (loop > 0) rewindPending_ = true;
    // Lies before 0, so callbacks at time 0 fire in each restarted loop.
    cursor_ = -1;
}

void SequenceCore::Rewind() {
    rewindPending_ = false;
    RewindMembers();
    cursor_ = -1;
}

void SequenceCore::RewindMembers() {
    // Reverse order, so the first member's start values are the ones left standing.
    for (size_t i = items_.size(); i-- > 0;)
        if (items_[i].tween) items_[i].tween->RewindInSequence();
}

void SequenceCore::OnKilled(bool silently) {
    for (auto& it : items_) {
        if (!it.tween) continue;
        if (silently) it.tween->KillSilently();
        else it.tween->Kill(false);
    }
}

void SequenceCore::ReleaseCallbacks() {
    TweenCore::ReleaseCallbacks();
    for (auto& it : items_)
        if (it.tween) it.tween->ReleaseCallbacks();
    // Drops the shares in the members and the timeline callbacks, so a callback that captured a
    // handle to this sequence no longer keeps it alive.
    items_.clear();
}

} // namespace engine::detail
