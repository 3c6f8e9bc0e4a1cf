#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

// A tile that plays its sound with a little punch; only one tile of the board sounds at a time.
class ImageSoundBoard : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> soundClip;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Vec3 originalScale{1, 1, 1};

    static constexpr float kPunchScale = 1.3f;
    static constexpr float kPunchHalfSeconds = 0.15f;

    // The tile sounding now (null when none).
    static ImageSoundBoard* activeItem() { return activeItem_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void PlayGame();
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<ImageSoundBoard>(); }

private:
    void StopAndReset();
    engine::Routine Punch();

    engine::Coroutine punch_;
    static inline engine::Ref<ImageSoundBoard> activeItem_;
};
