/*
 * Turns WAV bytes into float clips and back, whole in memory or as a 16-bit recording that grows
 * on disk. Decoding walks the chunks, checks the format fields, then scales integer samples into
 * the range -1 to 1; rejected input leaves through Fail. Encoding and recording share one header
 * layout and one float to 16-bit conversion. A recording's length is unknown when its header is
 * written, so Open puts zero sizes there and Close seeks back to replace them.
 */
#include "engine/audio/WavCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

void Put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& v, const char* tag) { v.insert(v.end(), tag, tag + 4); }

// Clamping comes first because a scaled value outside -1 to 1 would not fit 16 bits. With 32767 as
// the scale, 1.0 gives 32767 and -1.0 gives -32767, so -32768 is never produced.
int16_t ToPcm16(float x) {
    float c = std::clamp(x, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(c * 32767.0f));
}

// Builds 44 bytes: 12 for RIFF/WAVE, 24 for the fmt chunk, 8 for the data chunk's tag and size.
// WavFileWriter::Close patches the sizes at offsets 4 and 40, so a change of layout must be
// matched there.
std::vector<uint8_t> Header(int channels, int rate, int bits, bool isFloat, uint32_t dataBytes) {
    std::vector<uint8_t> h;
    PutTag(h, "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the samples.
    Put32(h, 36 + dataBytes);
    PutTag(h, "WAVE");
    PutTag(h, "fmt ");
    Put32(h, 16);
    Put16(h, isFloat ? 3 : 1);
    Put16(h, static_cast<uint16_t>(channels));
    Put32(h, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 48000 Hz stereo at 16 bits gives 192000 and 4.
    Put32(h, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(h, static_cast<uint16_t>(channels * bits / 8));
    Put16(h, static_cast<uint16_t>(bits));
    PutTag(h, "data");
    Put32(h, dataBytes);
    return h;
}

std::shared_ptr<AudioClip> Fail(const std::string& name, const std::string& why) {
    Log::Warning("audio: WAV '" + name + "' is unreadable (" + why + "); using an empty clip");
    return EmptyClip(name);
}

} // namespace

std::shared_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(name, "no RIFF/WAVE header");
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFmt = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // Chunks of other kinds are stepped over. The walk ends at the first data chunk, so a fmt
    // chunk counts only if it comes before it.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        uint32_t size = U32(chunk + 4);
        size_t avail = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) return Fail(name, "short fmt chunk");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            bits = U16(chunk + 22);
            // Extensible: the real format is the first two bytes of the sub-format GUID.
            if (format == 0xFFFE) {
                if (size < 40 || avail < 40) return Fail(name, "short extensible fmt chunk");
                format = U16(chunk + 8 + 24);
            }
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min<size_t>(size, avail);
            if (dataSize < size) Log::Warning("audio: WAV '" + name + "' is truncated; reading what is there");
            break;
        }
        if (size > avail) break;
        // Chunks start on even offsets, so an odd size is followed by a pad byte: a size of 5
        // moves pos by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    if (!haveFmt) return Fail(name, "no fmt chunk");
    if (!data) return Fail(name, "no data chunk");
    // The checks come before the sample arithmetic because zero channels would divide by zero
    // there.
    if (channels < 1 || channels > 16) return Fail(name, "bad channel count");
    if (rate < 1000 || rate > 768000) return Fail(name, "bad sample rate");
    bool isFloat = format == 3;
    if (format != 1 && !isFloat) return Fail(name, "unsupported encoding " + std::to_string(format));
    if (isFloat ? (bits != 32 && bits != 64) : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return Fail(name, "unsupported bit depth " + std::to_string(bits));

    const int bytesPer = bits / 8;
    // Rounds down to whole frames, dropping a partial one at the end: 11 bytes of 16-bit stereo
    // hold 5 samples, of which 4 are kept.
    const size_t count = dataSize / bytesPer / channels * channels;
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = data + i * bytesPer;
        float v = 0;
        if (isFloat) {
            if (bits == 32) {
                float f;
                std::memcpy(&f, p, 4);
                v = f;
            } else {
                double d;
                std::memcpy(&d, p, 8);
                v = static_cast<float>(d);
            }
            // One NaN or infinity would spread through later arithmetic, so it becomes silence.
            if (!std::isfinite(v)) v = 0;
        } else if (bits == 8) {
            // 8-bit WAV is unsigned with silence at 128: 0 gives -1.0 and 255 gives about 0.992.
            v = (static_cast<int>(p[0]) - 128) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<int16_t>(U16(p)) / 32768.0f;
        } else if (bits == 24) {
            // The three bytes go to the top of the word so that the shift back down by 8 extends
            // the sign: FF FF FF becomes -1, not 16777215.
            int32_t s = (p[0] << 8) | (p[1] << 16) | (static_cast<int32_t>(p[2]) << 24);
            v = static_cast<float>((s >> 8) / 8388608.0);
        } else {
            v = static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
        }
        samples[i] = v;
    }
    if (samples.empty()) Log::Warning("audio: WAV '" + name + "' has no samples");
    return MakeClip(name, channels, static_cast<int>(rate), std::move(samples));
}

std::vector<uint8_t> EncodeWav(const AudioClip& clip, WavFormat format) {
    const bool isFloat = format == WavFormat::Float32;
    const int bits = isFloat ? 32 : 16;
    const int channels = std::max(1, clip.channels);
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * bits / 8);
    std::vector<uint8_t> out = Header(channels, clip.sampleRate, bits, isFloat, dataBytes);
    out.reserve(out.size() + dataBytes);
    for (float s : clip.samples) {
        if (isFloat) {
            // The float's bits go out unchanged, so values beyond 1.0 survive here, while the
            // 16-bit branch clips them.
            uint32_t u;
            std::memcpy(&u, &s, 4);
            Put32(out, u);
        } else {
            Put16(out, static_cast<uint16_t>(ToPcm16(s)));
        }
    }
    return out;
}

bool SaveWavFile(const std::string& path, const AudioClip& clip, WavFormat format) {
    std::vector<uint8_t> bytes = EncodeWav(clip, format);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // A file that failed to open fails this write too, so one test covers both cases.
    if (!file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Warning("audio: cannot write WAV '" + path + "'");
        return false;
    }
    return true;
}

bool WavFileWriter::Open(const std::string& path, int channels, int sampleRate) {
    // Finishes an earlier recording first, so its sizes are patched and its handle is not lost.
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        Log::Warning("audio: cannot record to '" + path + "'");
        return false;
    }
    channels_ = channels;
    frames_ = 0;
    std::vector<uint8_t> h = Header(channels, sampleRate, 16, false, 0);
    std::fwrite(h.data(), 1, h.size(), file_);
    return true;
}

// The input must hold frames * channels_ floats. The scratch buffer is kept between calls, so
// blocks of a steady size do not allocate each time.
void WavFileWriter::Write(const float* interleaved, int frames) {
    if (!file_ || frames <= 0) return;
    scratch_.resize(static_cast<size_t>(frames) * channels_);
    for (size_t i = 0; i < scratch_.size(); ++i) scratch_[i] = ToPcm16(interleaved[i]);
    std::fwrite(scratch_.data(), sizeof(int16_t), scratch_.size(), file_);
    frames_ += frames;
}

// Does nothing without an open file, so Open and the destructor can both call it. The frame count
// stays readable afterwards.
void WavFileWriter::Close() {
    if (!file_) return;
    // Two bytes a sample: 1000 stereo frames give 4000 data bytes and a RIFF size of 4036.
    uint32_t dataBytes = static_cast<uint32_t>(frames_ * channels_ * 2);
    std::vector<uint8_t> v;
    Put32(v, 36 + dataBytes);
    std::fseek(file_, 4, SEEK_SET);
    std::fwrite(v.data(), 1, 4, file_);
    v.clear();
    Put32(v, dataBytes);
    std::fseek(file_, 40, SEEK_SET);
    std::fwrite(v.data(), 1, 4, file_);
    std::fclose(file_);
    file_ = nullptr;
}

} // namespace engine
