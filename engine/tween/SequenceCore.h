#pragma once
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// A timeline of tweens and callbacks played as one tween. Members are owned and driven by it: they
// leave the manager's list, start when the timeline reaches them and are rewound on restart loops.
class SequenceCore : public TweenCore {
public:
    SequenceCore();

    void Append(const std::shared_ptr<TweenCore>& tween);
    void Join(const std::shared_ptr<TweenCore>& tween);
    void Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void Prepend(const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void AppendCallback(Callback callback);
    void InsertCallback(double at, Callback callback);

    void ReleaseCallbacks() override;

protected:
    void Startup() override {}
    void Evaluate(float t, int loop, bool exact) override;
    void OnLoopBegin(int loop) override;
    void Rewind() override;
    void OnKilled(bool silently) override;

private:
    struct Item {
        double start = 0;
        double end = 0;
        std::shared_ptr<TweenCore> tween; // or a callback
        Callback callback;
    };

    bool Editable() const;
    bool Adoptable(const std::shared_ptr<TweenCore>& tween) const;
    void Place(Item item);
    void Shift(double seconds);
    void MoveTo(double time);
    void RewindMembers();

    std::vector<Item> items_; // by start time, then in the order added
    double lastAppendStart_ = 0;
    double cursor_ = -1; // timeline time last evaluated; -1 before the loop's first step
    bool rewindPending_ = false;
};

} // namespace engine::detail
