#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PopTheBalloonTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
} // namespace engine

namespace PoppingGames::PopTheBalloon {

// A balloon whose look (body, tint, pop sound) is the next of its look list, in turn across every
// balloon of the app's run.
class PGBalloonHandler : public engine::Component, public IPGTappableObject {
public:
    struct BalloonData {
        std::shared_ptr<engine::Sprite> sprite;
        engine::Color color = engine::Color::White();
        std::shared_ptr<engine::AudioClip> clip;
    };

    // Template data.
    bool _changeColor = false;
    std::shared_ptr<const std::vector<BalloonData>> _balloonDataArray;

    void Awake() override;
    void Start() override;
    void SetContentData(const ContentData& contentData) override;
    void SetSortingOrder(int sortingOrder) override;
    void PopObject(const std::string& popEffectObj) override;

    engine::Color currentColor() const { return _currentBalloonColor; }
    // The look handed out last; -1 before the first.
    static int& balloonDataIndex() { return _balloonDataIndex; }

private:
    int GetNextBalloonData(int count);

    engine::Ref<engine::SpriteRenderer> _balloonSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> _balloonContentSpriteRenderer;
    engine::Color _currentBalloonColor = engine::Color::White();
    std::shared_ptr<engine::AudioClip> _currentBalloonAudioClip;
    static inline int _balloonDataIndex = -1;
};

// A soap bubble with a picture; no looks, no tint.
class PGBubbleHandler : public engine::Component, public IPGTappableObject {
public:
    void Awake() override;
    void SetContentData(const ContentData& contentData) override;
    void SetSortingOrder(int sortingOrder) override;
    void PopObject(const std::string& popEffectObj) override;

private:
    engine::Ref<engine::SpriteRenderer> _bubbleSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> _bubbleContentSpriteRenderer;
    std::shared_ptr<engine::AudioClip> _currentBubbleAudioClip;
};

} // namespace PoppingGames::PopTheBalloon
