#pragma once
#include <memory>
#include <string>

#include "engine/assets/Image.h"

namespace engine {

struct VideoInfo {
    int width = 0;
    int height = 0;
    double duration = 0;  // seconds; 0 when the file does not say
    double frameRate = 0; // frames a second; 0 when unknown
    long frameCount = 0;  // from the file or from duration * frameRate; 0 when unknown
};

// Reads the video track of a file frame by frame (FFmpeg), audio ignored. Frames are decoded ahead
// into a pending slot, so the caller can look at the next frame's time before showing it.
class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    bool Open(const std::string& path, std::string* error);
    void Close();
    bool isOpen() const;
    const VideoInfo& info() const { return info_; }

    enum class Result { Frame, End, Error };
    // Decodes the next frame into the pending slot; `seconds` is its time from the start.
    Result DecodeNext(double* seconds, std::string* error);
    // Makes the pending frame the shown one.
    void AcceptPending();
    // The shown frame as RGBA (straight alpha, opaque).
    bool ConvertShown(Image& out);
    // Back to the keyframe at or before `seconds`; decoding resumes from there.
    bool Seek(double seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    VideoInfo info_;
};

} // namespace engine
