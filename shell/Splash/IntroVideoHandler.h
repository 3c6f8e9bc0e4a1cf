#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Texture2D;
class VideoPlayer;
namespace ui {
class RawImage;
}
} // namespace engine

// The intro clip with its skip button. The clip's end, a clip that cannot be played and the skip
// button all close it; the hand-over stored with the skip button then runs.
class IntroVideoHandler : public engine::Component {
public:
    static constexpr const char* INTRO_VIDEO = "IntroVideo.mp4";
    static constexpr const char* INTRO_VIDEO_ENGLISH = "Plonky_popping_baloon_corrections.mp4";

    // Template data.
    engine::Ref<engine::GameObject> _introVideoPanel;
    engine::Ref<engine::GameObject> _skipButton;
    engine::Ref<engine::VideoPlayer> _videoPlayer;
    engine::Ref<engine::ui::RawImage> _videoScreen; // shows the player's picture
    std::string videoFolder;                         // empty: the clips shipped with the app

    // The shipped clips' folder, and the clip for a device language ("English", "German", ...).
    static std::string VideoFolder();
    static std::string VideoFileFor(const std::string& languageName);

    void ShowIntroVideo();
    // Keeps the hand-over and shows the skip button; a clip that has already closed hands over at once.
    void ShowSkipButton(std::function<void()> onIntroVideoSkipped);
    void OnSkipButtonClicked() { HideIntroVideo(); }
    void HideIntroVideo();
    // Ended, failed or skipped.
    bool IsClosed() const { return closed_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void OnVideoComplete();
    void OnVideoFailed(const std::string& message);

    std::function<void()> _onIntroVideoSkipped;
    std::shared_ptr<engine::Texture2D> texture_;
    uint64_t shownVersion_ = 0;
    bool closed_ = false;
};

// The intro video's object: a full-screen panel with the clip and a skip button.
void BuildIntroVideoPlayer(engine::GameObject& root);
// Registers it as the "IntroVideoPlayer" template.
void RegisterIntroVideoTemplate();
