/*
 * Ties a shared sound's enum value to the clip it stands for, as one record.
 */
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

// The shared UI sounds.
enum class CommonSound { MainAppBgMusic = 0, PlayButtonClick = 1, ButtonClick = 2, RightFeedback = 3, WrongFeedback = 4, PencilPick = 5 };

struct AudioPairs {
    CommonSound name = CommonSound::MainAppBgMusic;
    std::shared_ptr<engine::AudioClip> audioClip;
};
