#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

// A family of balloons: the template every entry is built on, shared defaults, and entries that
// override one property each where their flag says so.
struct BalloonDataSO {
    enum class BalloonMoveDirection { Top = 0, Bottom = 1, Left = 2, Right = 3 };
    enum class BalloonEffectType { Vertical = 0, Horizontal = 1 };

    struct BalloonData {
        bool overRideBalloonSprite = false;
        std::shared_ptr<engine::Sprite> balloonSprite;
        bool overRideSeparateBalloonForAnyPurpose = false;
        std::shared_ptr<engine::Sprite> separateBalloonSprite;
        bool isOwnBalloonColor = false;
        engine::Color balloonColor{1, 1, 1, 1};
        bool showBalloonColor = false;
        bool overRideAttachment = false;
        std::shared_ptr<engine::Sprite> balloonAttachmentSprite;
        bool overRideBalloonPopAudio = false;
        std::shared_ptr<engine::AudioClip> balloonPopAudio;
        bool overRideBalloonPopEffectColor = false;
        engine::Color balloonPopEffectColor{1, 1, 1, 1};
        bool overRideBalloonPopEffectScale = false;
        float balloonPopEffectScale = 1;
        bool overRideBalloonMovement = false;
        float balloonMoveSpeed = 2;
        BalloonMoveDirection balloonMoveDirection = BalloonMoveDirection::Top;
        bool overRideBalloonEffectType = false;
        bool isShowBalloonEffect = false;
        float balloonEffectAmplitude = 0.5f;
        float balloonEffectSpeed = 1;
        BalloonEffectType balloonEffectType = BalloonEffectType::Vertical;
    };

    std::string balloonTemplate; // name of the registered balloon template
    bool isSameBalloonSpriteForAll = false;
    std::shared_ptr<engine::Sprite> balloonSprite;
    bool isShowBalloonEffect = false;
    float balloonEffectAmplitude = 0.5f;
    float balloonEffectSpeed = 1;
    BalloonEffectType balloonEffectType = BalloonEffectType::Vertical;
    std::shared_ptr<engine::AudioClip> balloonPopAudio;
    float balloonPopEffectScale = 1;
    std::vector<BalloonData> balloonData;
};

class BalloonDataSetter;

// How a spawner varies the shared rule for applying an entry.
struct BalloonApplyOptions {
    bool tintOtherParts = true;                               // colour the extra parts with the pop-effect colour
    std::function<void(BalloonDataSetter&)> afterAttachment;  // e.g. the sorting order
    std::function<void(BalloonDataSetter&)> movement;         // replaces the entry's own movement step
};

// Applies one entry to a freshly made balloon, the same way for every spawner.
void ApplyBalloonData(const BalloonDataSO& family, const BalloonDataSO::BalloonData& entry, BalloonDataSetter& setter,
                      const BalloonApplyOptions& options = {});
