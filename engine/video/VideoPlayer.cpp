/*
 * Drives a video decoder from the engine clock. Play and Prepare only set flags; Update opens the
 * file, advances the time and shows the frames that are due. Restart is the shared path for
 * opening, seeking and looping, and ShowUpTo does the decoding, keeping one frame in hand until
 * its time comes. Any decoding failure goes through Fail, which clears the prepared state, so
 * callers check that flag afterwards.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

std::string VideoPlayer::Path() const {
    constexpr std::string_view file = "file://";
    return url.starts_with(file) ? url.substr(file.size()) : url;
}

void VideoPlayer::Prepare() {
    if (prepared_ && openedPath_ == Path()) return;
    prepared_ = false;
    preparing_ = true;
}

void VideoPlayer::Play() {
    // Changing url after opening makes the paths differ, so Play opens the new file first.
    if (!prepared_ || openedPath_ != Path()) {
        Prepare();
        playAfterPrepare_ = true;
        return;
    }
    if (!playing_) {
        playing_ = true;
        started.Invoke(this);
    }
}

// Pausing during preparation cancels the automatic start, but the file is still opened.
void VideoPlayer::Pause() {
    playing_ = false;
    playAfterPrepare_ = false;
}

// The last picture stays in texture(); only the file and the position are dropped.
void VideoPlayer::Stop() {
    playing_ = playAfterPrepare_ = preparing_ = prepared_ = false;
    decoder_.Close();
    openedPath_.clear();
    havePending_ = endOfStream_ = false;
    time_ = startAt_ = 0;
    frame_ = -1;
    shownTime_ = -1;
}

void VideoPlayer::SetTime(double seconds) {
    // Negative, infinite and NaN times all become 0.
    if (seconds < 0 || !std::isfinite(seconds)) seconds = 0;
    if (!prepared_) {
        startAt_ = seconds;
        time_ = seconds;
        return;
    }
    if (length_ > 0) seconds = std::min(seconds, length_);
    Restart(seconds);
}

void VideoPlayer::Start() {
    if (playOnAwake && !url.empty() && !preparing_ && !prepared_) Play();
}

void VideoPlayer::OnDestroy() { decoder_.Close(); }

bool VideoPlayer::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const VideoPlayer*>(&other);
    if (!o) return false;
    url = o->url;
    isLooping = o->isLooping;
    playOnAwake = o->playOnAwake;
    useScaledTime = o->useScaledTime;
    playbackSpeed = o->playbackSpeed;
    return true;
}

void VideoPlayer::Fail(const std::string& message) {
    Log::Error("VideoPlayer on '" + name() + "': " + message);
    playing_ = playAfterPrepare_ = preparing_ = prepared_ = false;
    decoder_.Close();
    openedPath_.clear();
    errorReceived.Invoke(this, message);
}

bool VideoPlayer::OpenNow() {
    // Cleared before anything can fail, so a bad file is reported once and not retried every
    // frame.
    preparing_ = false;
    std::string path = Path();
    if (path.empty()) {
        Fail("no video file set");
        return false;
    }
    if (path.find("://") != std::string::npos) {
        Fail("only local files play: '" + url + "'");
        return false;
    }
    std::string error;
    if (!decoder_.Open(path, &error)) {
        Fail("cannot open '" + path + "': " + error);
        return false;
    }
    openedPath_ = path;
    prepared_ = true;
    length_ = decoder_.info().duration;
    havePending_ = endOfStream_ = false;
    frame_ = -1;
    shownTime_ = -1;
    Restart(std::min(startAt_, length_ > 0 ? length_ : startAt_));
    // Restart decodes the first picture and may have failed, which clears prepared_.
    return prepared_;
}

void VideoPlayer::Restart(double t) {
    // Lets Update notice that a listener seeked during the end-of-clip event.
    ++restarts_;
    // A freshly opened file already stands at its start, so showing time 0 needs no seek.
    if (t > 0 || frame_ >= 0) decoder_.Seek(t);
    havePending_ = endOfStream_ = false;
    shownTime_ = -1;
    time_ = t;
    ShowUpTo(t);
}

void VideoPlayer::ShowUpTo(double t) {
    bool advanced = false;
    // At 25 frames a second and t = 0.1, the frames at 0, 0.04 and 0.08 are accepted in turn and
    // 0.12 stays pending. Only the last accepted one is converted to RGBA.
    for (;;) {
        if (!havePending_) {
            if (endOfStream_) break;
            std::string error;
            auto r = decoder_.DecodeNext(&pendingTime_, &error);
            if (r == VideoDecoder::Result::Error) {
                Fail(error);
                return;
            }
            if (r == VideoDecoder::Result::End) {
                endOfStream_ = true;
                break;
            }
            havePending_ = true;
        }
        // A frame shows once its time has come; a hair of tolerance absorbs rounding in the file's clock.
        if (pendingTime_ > t + 1e-6) break;
        decoder_.AcceptPending();
        shownTime_ = pendingTime_;
        havePending_ = false;
        advanced = true;
    }
    if (!advanced) return;
    double rate = decoder_.info().frameRate;
    frame_ = rate > 0 ? std::lround(shownTime_ * rate) : frame_ + 1;
    if (decoder_.ConvertShown(image_)) ++frameVersion_;
}

void VideoPlayer::Update() {
    // Listeners may destroy this component, so self is tested after events before members are
    // touched again.
    Ref<Component> self(this);
    if (preparing_) {
        if (!OpenNow() || !self) return;
        prepareCompleted.Invoke(this);
        if (!self) return;
        if (playAfterPrepare_ && prepared_) {
            playAfterPrepare_ = false;
            playing_ = true;
            started.Invoke(this);
        }
        return; // the clock starts with the next frame, on the first picture
    }
    if (!playing_ || !prepared_) return;
    double dt = (useScaledTime ? Time::deltaTime() : Time::unscaledDeltaTime()) * playbackSpeed;
    time_ += dt;
    // Without a length in the file, the clip ends one frame after its last picture.
    double end = length_;
    if (end <= 0 && endOfStream_) {
        double rate = decoder_.info().frameRate;
        // With the last picture at 4.96 s and 25 frames a second, the clip ends at 5 s.
        end = shownTime_ + (rate > 0 ? 1 / rate : 0);
    }
    if (end > 0 && time_ >= end) {
        ShowUpTo(end);
        if (!prepared_) return;
        // Remembers the measured length, so later rounds and SetTime can use it.
        if (length_ <= 0) length_ = end;
        double over = time_ - end;
        unsigned restarts = restarts_;
        loopPointReached.Invoke(this);
        // A listener that stopped, rewound or destroyed the player has had the last word.
        if (!self || !prepared_ || restarts != restarts_) return;
        if (isLooping && playing_) {
            // Carries the overshoot into the next round: a 10 s clip at 10.03 restarts at 0.03.
            // The remainder stays below the length even when one long step spans several rounds.
            Restart(std::fmod(over, end));
        } else {
            playing_ = false;
            time_ = end;
        }
        return;
    }
    ShowUpTo(time_);
}

} // namespace engine
