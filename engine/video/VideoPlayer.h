#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Image.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

// Plays the picture of a local video file on the engine clock: each frame shows the newest video
// frame whose time has come, never one ahead of the clock (headless, the stepped clock drives it).
// The picture is an RGBA image plus a counter that changes with it, for a renderer to upload.
// Preparing (opening the file) happens in the first Update after Prepare or Play.
class VideoPlayer : public Component {
public:
    std::string url;          // a file path, or "file://" and a path
    bool isLooping = false;
    bool playOnAwake = true;  // plays at Start when a url is set
    bool useScaledTime = false; // false: real time, unaffected by the time scale
    float playbackSpeed = 1;

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> started;
    // At the end of the clip, each time round when looping.
    Event<VideoPlayer*> loopPointReached;
    // A missing or unreadable file, or one that fails while decoding. The player stops.
    Event<VideoPlayer*, const std::string&> errorReceived;

    void Prepare();
    void Play();
    void Pause();
    // Stops, rewinds to 0 and closes the file.
    void Stop();

    bool isPlaying() const { return playing_; }
    bool isPrepared() const { return prepared_; }
    bool isPaused() const { return prepared_ && !playing_; }
    // Seconds into the clip. Setting it seeks (once prepared; before, it is where playing starts).
    double time() const { return time_; }
    void SetTime(double seconds);
    double length() const { return length_; }
    // Index of the shown frame (-1 before the first one).
    long frame() const { return frame_; }
    long frameCount() const { return decoder_.info().frameCount; }
    double frameRate() const { return decoder_.info().frameRate; }
    int width() const { return decoder_.info().width; }
    int height() const { return decoder_.info().height; }

    const Image& texture() const { return image_; }
    // Changes whenever texture() shows a new picture.
    uint64_t frameVersion() const { return frameVersion_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Copies the settings, not the listeners (they belong to the original's template).
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<VideoPlayer>(); }

private:
    bool OpenNow();
    void Fail(const std::string& message);
    // Shows the newest frame at or before `t`.
    void ShowUpTo(double t);
    void Restart(double t);
    std::string Path() const;

    VideoDecoder decoder_;
    Image image_;
    uint64_t frameVersion_ = 0;
    bool preparing_ = false, prepared_ = false, playing_ = false, playAfterPrepare_ = false;
    bool havePending_ = false, endOfStream_ = false;
    double pendingTime_ = 0, shownTime_ = -1;
    double time_ = 0, startAt_ = 0, length_ = 0;
    long frame_ = -1;
    unsigned restarts_ = 0;
    std::string openedPath_;
};

} // namespace engine
