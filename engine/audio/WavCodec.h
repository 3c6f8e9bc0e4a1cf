#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class WavFormat { Pcm16, Float32 };

// Reads PCM 8/16/24/32-bit and 32/64-bit float WAV (plain or extensible). Bad data logs and gives an empty clip.
std::shared_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& bytes, const std::string& name);
std::vector<uint8_t> EncodeWav(const AudioClip& clip, WavFormat format = WavFormat::Pcm16);
bool SaveWavFile(const std::string& path, const AudioClip& clip, WavFormat format = WavFormat::Pcm16);

// Appends 16-bit PCM to a WAV file as it is produced; sizes in the header are fixed on Close.
class WavFileWriter {
public:
    WavFileWriter() = default;
    ~WavFileWriter() { Close(); }
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    bool Open(const std::string& path, int channels, int sampleRate);
    void Write(const float* interleaved, int frames);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    int64_t FramesWritten() const { return frames_; }

private:
    std::FILE* file_ = nullptr;
    int channels_ = 0;
    int64_t frames_ = 0;
    std::vector<int16_t> scratch_;
};

} // namespace engine
