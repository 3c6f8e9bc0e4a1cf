#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
} // namespace engine

// A synthesized note made on first use, or earlier by a warmer, so that opening a keyboard never waits
// for a few dozen notes to be made in its first frame.
class LazyClip {
public:
    explicit LazyClip(std::string name) : name_(std::move(name)) {}
    const std::shared_ptr<engine::AudioClip>& Get();
    bool Ready() const { return static_cast<bool>(clip_); }
    // A clip made some other way (a sound file).
    void Set(std::shared_ptr<engine::AudioClip> clip) { clip_ = std::move(clip); }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    std::shared_ptr<engine::AudioClip> clip_;
};
using LazyClipPtr = std::shared_ptr<LazyClip>;

std::vector<LazyClipPtr> LazyClips(const std::vector<std::string>& names);

// Makes the clips it holds ahead of need, one a frame.
class ClipWarmer : public engine::Component {
public:
    std::vector<LazyClipPtr> pending;
    void Update() override;
};
