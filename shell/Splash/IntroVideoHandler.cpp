/*
 * Plays the intro clip on a full-screen panel and tells the splash when it is over. Start picks
 * the clip and starts it, and LateUpdate copies the player's new frames to the screen image. The
 * clip's end, an error and the skip button all lead to HideIntroVideo, which stops the player,
 * marks the handler closed and runs the stored callback. The callback arrives through
 * ShowSkipButton, possibly after the clip has closed, so both methods can deliver it.
 */
#include "shell/Splash/IntroVideoHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/video/VideoPlayer.h"
#include "shell/ShellUi.h"

std::string IntroVideoHandler::VideoFolder() { return engine::Paths::Join(engine::Paths::AssetsDir(), "Video"); }

std::string IntroVideoHandler::VideoFileFor(const std::string& languageName) {
    // Only the exact name "English" selects the English clip; other languages, and an empty name,
    // get the general one.
    return languageName == "English" ? INTRO_VIDEO_ENGLISH : INTRO_VIDEO;
}

void IntroVideoHandler::Awake() {
    // The panel stays hidden until ShowIntroVideo switches it on.
    if (auto* panel = _introVideoPanel.get()) panel->SetActive(false);
}

void IntroVideoHandler::Start() {
    auto* player = _videoPlayer.get();
    if (!player) {
        // A missing player takes the failure path, so the splash still gets its hand-over instead
        // of waiting on a clip that can't end.
        OnVideoFailed("no video player");
        return;
    }
    player->playOnAwake = false;
    std::string language = engine::Device::SystemLanguage();
    engine::Log::Info("Device Language: " + language);
    player->url = (videoFolder.empty() ? VideoFolder() : videoFolder) + "/" + VideoFileFor(language);
    player->isLooping = false;
    // Both listeners are in place before Play, so an error raised while the clip opens is not
    // lost.
    player->loopPointReached.Add(this, [this](engine::VideoPlayer*) { OnVideoComplete(); });
    player->errorReceived.Add(this, [this](engine::VideoPlayer*, const std::string& message) { OnVideoFailed(message); });
    player->Play();
}

void IntroVideoHandler::ShowIntroVideo() {
    if (auto* panel = _introVideoPanel.get()) panel->SetActive(true);
    // The button is held back here and comes into view only through ShowSkipButton.
    if (auto* skip = _skipButton.get()) skip->SetActive(false);
    if (auto* player = _videoPlayer.get()) {
        player->SetTime(0);
        player->Play();
    }
}

void IntroVideoHandler::ShowSkipButton(std::function<void()> onIntroVideoSkipped) {
    _onIntroVideoSkipped = std::move(onIntroVideoSkipped);
    if (closed_) {
        // The clip was shorter than the wait before the button: hand over now rather than never.
        auto callback = std::move(_onIntroVideoSkipped);
        // A moved-from std::function has no guaranteed state, so it is cleared explicitly to keep
        // the callback from running twice.
        _onIntroVideoSkipped = nullptr;
        if (callback) callback();
        return;
    }
    if (auto* skip = _skipButton.get()) skip->SetActive(true);
}

void IntroVideoHandler::HideIntroVideo() {
    if (auto* player = _videoPlayer.get()) player->Stop();
    // Set before the callback runs, so a ShowSkipButton call from now on hands over at once. With
    // no callback stored yet, this flag is the only trace that the clip has ended.
    closed_ = true;
    auto callback = std::move(_onIntroVideoSkipped);
    // Clearing it means a second close, such as a skip press just as the clip ends, finds nothing
    // left to run.
    _onIntroVideoSkipped = nullptr;
    if (callback) callback();
    if (auto* panel = _introVideoPanel.get()) panel->SetActive(false);
}

void IntroVideoHandler::OnVideoComplete() { HideIntroVideo(); }

void IntroVideoHandler::OnVideoFailed(const std::string& message) {
    engine::Log::Warning("Intro video could not be played (" + message + "); going on without it");
    HideIntroVideo();
}

void IntroVideoHandler::LateUpdate() {
    auto* player = _videoPlayer.get();
    auto* screen = _videoScreen.get();
    // An unchanged frame version means the picture is already on screen, so the upload is skipped.
    // An empty picture is passed over without recording its version, and is looked at again on the
    // next update.
    if (!player || !screen || player->frameVersion() == shownVersion_ || player->texture().Empty()) return;
    shownVersion_ = player->frameVersion();
    // The first frame creates the texture and later ones refill it, so playback doesn't allocate a
    // texture per frame.
    if (!texture_) texture_ = engine::Texture2D::FromImage(player->texture(), "IntroVideoFrame");
    else texture_->SetImage(player->texture());
    screen->texture = texture_;
}

void BuildIntroVideoPlayer(engine::GameObject& root) {
    auto* rootRect = root.AddComponent<engine::ui::RectTransform>();
    rootRect->SetAnchors({0, 0}, {1, 1});
    rootRect->SetSizeDelta({0, 0});
    auto* handler = root.AddComponent<IntroVideoHandler>();
    auto* player = root.AddComponent<engine::VideoPlayer>();
    player->playOnAwake = false;
    handler->_videoPlayer = player;

    // A dark frame around the clip, which keeps its 16:9 shape.
    auto* panel = ShellUi::MakeFullScreen("IntroVideoPanel", root.transform(), engine::Color::FromRGBA8(0x2B2F5AFF), true);
    auto* screenGo = engine::GameObject::Create("VideoScreen", panel->transform());
    auto* screenRect = screenGo->AddComponent<engine::ui::RectTransform>();
    screenRect->SetSizeDelta({1920, 1080});
    auto* screen = screenGo->AddComponent<engine::ui::RawImage>();
    screen->raycastTarget = false;
    handler->_videoScreen = screen;
    handler->_introVideoPanel = panel;

    auto* skip = ShellUi::MakeButton("SkipButton", panel->transform(), {0, 0}, {260, 110}, engine::Color::FromRGBA8(0xFF8A3DFF),
                                     "Skip \u2192", 52);
    auto* skipRect = skip->gameObject()->GetComponent<engine::ui::RectTransform>();
    // Both anchors sit on the panel's top right corner, so the negative offsets move the button
    // inwards from there on any screen width.
    skipRect->SetAnchors({1, 1}, {1, 1});
    skipRect->SetAnchoredPosition({-190, -100});
    // The listener holds a Ref rather than a raw pointer, so a click after the handler is gone
    // does nothing.
    engine::Ref<IntroVideoHandler> ref(handler);
    skip->onClick.AddListener([ref] {
        if (auto* h = ref.get()) h->OnSkipButtonClicked();
    });
    handler->_skipButton = skip->gameObject();
}

void RegisterIntroVideoTemplate() { engine::Templates::Register("IntroVideoPlayer", BuildIntroVideoPlayer); }
