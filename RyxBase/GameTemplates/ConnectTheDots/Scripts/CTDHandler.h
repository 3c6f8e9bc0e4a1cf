#pragma once
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/GameUtils/Connect_The_Dots/Scripts/CTDPen.h"
#include "RyxBase/GameUtils/Scripts/Basic/SpriteRendererGroup.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace RyxBase::GameTemplates::ConnectTheDots::Scripts {

// A connect-the-dots picture: numbered dots around a hidden picture, a pen dragged (or the next dot
// tapped) from dot to dot in number order, a line growing behind the pen, and the coloured picture
// revealed once the last dot is reached. Each picture object runs this once.
class CTDHandler : public NUX::GameUtils::SingletonBehaviour<CTDHandler> {
public:
    using CTDPen = GameUtils::Connect_The_Dots::Scripts::CTDPen;
    using SpriteRendererGroup = GameUtils::Scripts::SpriteRendererGroup;

    static constexpr const char* InteractionColliderObjectName = "Interaction Collider";
    static constexpr float kPopInStagger = 0.15f;
    static constexpr float kPopInTail = 0.5f;

    std::shared_ptr<engine::AudioClip> gameCompletedSound;
    engine::BindableEvent<> onDotConnected;
    engine::BindableEvent<> onAllDotsConnected;
    float circleColliderRadius = 0.7f;
    engine::Color finalImageStartColor{0, 0, 0, 0.4f};
    // Template names of the visible dots, by dot index.
    std::vector<std::string> dotsRenderLst;
    float dotScale = 0.85f;
    engine::Ref<SpriteRendererGroup> _finalImage;
    engine::Ref<SpriteRendererGroup> _dotsImage;
    engine::Ref<engine::Transform> dotsParent;

    void Awake() override;
    void Start() override;

    void GameCompleted();

    // "DOT 1" for index 0.
    static std::string DotName(int index);

    int currentDotIndex() const { return _currentDotIndex; }
    int dotsCount() const { return _dotsCount; }
    bool IsCompleted() const { return _completed; }
    CTDPen* pen() const { return _pen.get(); }
    engine::Transform* DotTransform(int i) const;
    engine::Transform* DotRenderTransform(int i) const;
    // The time from the first frame until the pen and the dots wake up.
    float PopInDuration() const { return static_cast<float>(_dotsCount) * kPopInStagger + kPopInTail; }

private:
    void InitializeDots();
    void PopulateDotsTransformsList();
    void AddRenderDots();
    void AddTappingCallbacks();
    void OnDotTapped(int index);
    void OnPenHover();
    void HandleHighlights();
    void HandleNextDotTween(engine::Transform* g, float delay);

    std::vector<engine::Ref<engine::Transform>> _dotsPositionTransforms;
    std::vector<engine::Ref<engine::Transform>> _dotsRenderTransforms;
    int _currentDotIndex = 1;
    engine::Ref<CTDPen> _pen;
    int _dotsCount = 0;
    engine::Tween _nextDotTween;
    engine::Ref<engine::Transform> _nextDotTarget;
    engine::Vec3 _nextDotStartScale{1, 1, 1};
    bool _completed = false;
};

} // namespace RyxBase::GameTemplates::ConnectTheDots::Scripts
