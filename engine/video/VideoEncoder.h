#pragma once
#include <memory>
#include <string>

#include "engine/assets/Image.h"

namespace engine {

struct VideoEncoderOptions {
    int width = 1280;
    int height = 720;
    int fps = 30;
    // FFmpeg encoder name; empty picks H.264 (libx264) when present, else MPEG-4 part 2.
    std::string codec;
    int quality = 26; // libx264 constant rate factor: lower is better and bigger
};

// Writes RGBA frames into a video file (container chosen by the file's extension, e.g. .mp4).
class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    bool Open(const std::string& path, const VideoEncoderOptions& options, std::string* error);
    // Frames of another size are scaled to the video's.
    bool AddFrame(const Image& frame, std::string* error);
    // Flushes the encoder and closes the file; the file is complete only after this.
    bool Finish(std::string* error);
    const std::string& codecName() const { return codecName_; }
    long framesWritten() const { return frames_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string codecName_;
    long frames_ = 0;
};

} // namespace engine
