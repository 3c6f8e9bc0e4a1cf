#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "Tinyvale/Games/_QZ/ColoringPopIt/SlideDirection.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class ParticleSystem;
}
namespace engine::ui {
class Button;
class Canvas;
} // namespace engine::ui

namespace _QZ::Games::ConnectDotsPopIt::Scripts {

class ConnectTheDotsPopItObject;
using SlideDirection = _QZ::Games::ColoringPopIt::Scripts::SlideDirection;

// The connect-the-dots pop-it: join the dots, pop the pop-it the picture becomes, hear its name and see
// it come alive; then the next picture slides in. Next and previous change the picture at any time.
class ConnectTheDotsPopItGameHandler : public NUX::GameUtils::SingletonBehaviour<ConnectTheDotsPopItGameHandler> {
public:
    static constexpr float kPictureDrop = 2.5f;

    std::vector<std::string> popItTemplates;
    std::vector<std::shared_ptr<engine::AudioClip>> objectNames;
    std::shared_ptr<engine::AudioClip> dotConnectSound, dotPopSound, gameCompletedSound, correctSound, popSound;
    engine::Ref<engine::ui::Button> previousButton, nextButton;
    engine::BindableEvent<> readyToSpawn;
    engine::Ref<engine::ParticleSystem> starParticle, sparkleEndParticle;
    float slideStartOffset = 15;
    engine::Ref<engine::ui::Canvas> canvas;

    void Start() override;
    void Update() override;
    void OnNextClick();
    void OnPreviousClick();
    // A picture's final animation has ended: the next one comes, unless a change is already on its way.
    void PictureFinished(ConnectTheDotsPopItObject* picture);

    int currentIndex() const { return _currentIndex; }
    engine::GameObject* currentPicture() const { return _currentGameObject.get(); }
    bool changing() const { return changing_; }
    int picturesLoaded() const { return loaded_; }
    int namesSpoken() const { return namesSpoken_; }

private:
    engine::Routine LoadRoutine(int index, SlideDirection direction, std::function<void()> onComplete);
    void BeginChange(int step);
    void OnAnimationComplete();
    void Play(const std::shared_ptr<engine::AudioClip>& clip, bool vary = false);

    int _currentIndex = 0;
    engine::Ref<engine::GameObject> _currentGameObject;
    engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler> _audioHandler;
    bool _isTutorialPlayed = false;
    engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler> _tutorial;
    bool changing_ = false;   // a button change or an automatic advance is under way
    bool buttonChange_ = false;
    int loaded_ = 0;
    int namesSpoken_ = 0;
};

} // namespace _QZ::Games::ConnectDotsPopIt::Scripts
