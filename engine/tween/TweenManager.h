#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
namespace detail {
class TweenCore;
}

// Runs the tweens of one engine in the animation phase, with scaled or unscaled delta. It registers
// itself with the current engine on the first tween and dies with that engine, so no tween outlives it.
class TweenManager : public EngineSystem {
public:
    static constexpr int kOrder = 100;

    // The manager of the running engine; created on first use. Null when no engine runs.
    static TweenManager* Current();
    // The manager if one exists already (queries must not create one).
    static TweenManager* Existing();

    void Add(std::shared_ptr<detail::TweenCore> tween);

    // Top-level tweens only: members of sequences are driven by their sequence.
    int Kill(const Object* target, bool complete);
    int Kill(int id, bool complete);
    int Kill(const std::string& id, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target, bool onlyPlaying) const;
    int TotalPlaying() const;
    int TotalActive() const;

    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;

    void AnimationUpdate() override;
    void OnShutdown() override;

private:
    template <class Pred>
    int KillWhere(Pred pred, bool complete);
    void Sweep();

    std::vector<std::shared_ptr<detail::TweenCore>> active_;
    std::vector<std::shared_ptr<detail::TweenCore>> pending_; // joined at the next update
    bool shutDown_ = false;
};

} // namespace engine
