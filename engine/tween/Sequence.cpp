/*
 * Builds sequences through a handle: Create spawns the SequenceCore that holds the timeline, and
 * the building calls pass their arguments on to it. They return a copy of the handle, which shares
 * the same core, so chained calls go on editing one timeline. On an empty handle they do nothing
 * and return it still empty.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace engine {
namespace {
// The cast is unchecked; it holds because a Sequence gets its core through a private constructor,
// to which Create passes a SequenceCore.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    return static_cast<detail::SequenceCore*>(core.get());
}
} // namespace

Sequence Sequence::Create() { return Sequence(detail::Spawn<detail::SequenceCore>()); }

Sequence Sequence::Append(const Tween& tween) {
    if (core_) AsSequence(core_)->Append(tween.shared());
    return *this;
}

Sequence Sequence::Join(const Tween& tween) {
    if (core_) AsSequence(core_)->Join(tween.shared());
    return *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) {
    if (core_) AsSequence(core_)->Insert(atSeconds, tween.shared());
    return *this;
}

Sequence Sequence::Prepend(const Tween& tween) {
    if (core_) AsSequence(core_)->Prepend(tween.shared());
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    if (core_) AsSequence(core_)->AppendInterval(seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
    if (core_) AsSequence(core_)->PrependInterval(seconds);
    return *this;
}

Sequence Sequence::AppendCallback(Callback callback) {
    if (core_) AsSequence(core_)->AppendCallback(std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, Callback callback) {
    if (core_) AsSequence(core_)->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

} // namespace engine
