/*
 * Decodes a whole Vorbis stream held in memory into interleaved floats and passes them to
 * MakeClip. libvorbisfile reads through the callbacks below, which share one MemoryStream cursor
 * over the caller's bytes. Failures before any audio is decoded end in Fail, while later damage
 * keeps what was already collected.
 */
#include "engine/audio/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct MemoryStream {
    const std::vector<uint8_t>* bytes;
    size_t pos = 0;
};

size_t ReadMem(void* ptr, size_t size, size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    size_t want = size * count;
    // The count is cut to the bytes left, so at the end it returns 0, which libvorbisfile takes as
    // end of data.
    size_t n = std::min(want, s->bytes->size() - s->pos);
    std::memcpy(ptr, s->bytes->data() + s->pos, n);
    s->pos += n;
    return n / size;
}

int SeekMem(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(source);
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(s->pos)
                                                                : static_cast<int64_t>(s->bytes->size());
    int64_t target = base + offset;
    // Landing exactly on the end is allowed, since libvorbisfile seeks there to learn the length.
    // A refused seek leaves pos unchanged.
    if (target < 0 || target > static_cast<int64_t>(s->bytes->size())) return -1;
    s->pos = static_cast<size_t>(target);
    return 0;
}

long TellMem(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->pos); }

std::shared_ptr<AudioClip> Fail(const std::string& name, const std::string& why) {
    Log::Warning("audio: OGG '" + name + "' is unreadable (" + why + "); using an empty clip");
    return EmptyClip(name);
}

} // namespace

std::shared_ptr<AudioClip> DecodeOgg(const std::vector<uint8_t>& bytes, const std::string& name) {
    MemoryStream stream{&bytes};
    // The close callback is null because the bytes belong to the caller. The byte vector and
    // stream must outlive vf.
    ov_callbacks callbacks{ReadMem, SeekMem, nullptr, TellMem};
    OggVorbis_File vf;
    if (ov_open_callbacks(&stream, &vf, nullptr, 0, callbacks) != 0) return Fail(name, "not a Vorbis stream");
    vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->rate < 1000) {
        // Once the open has succeeded, each way out has to call ov_clear to release the decoder's
        // memory.
        ov_clear(&vf);
        return Fail(name, "bad stream header");
    }
    const int channels = info->channels;
    const int rate = static_cast<int>(info->rate);
    std::vector<float> samples;
    int section = 0;
    int errors = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns frames per channel in separate channel arrays owned by the decoder, so they are
        // copied out before the next read. 4096 is an upper limit; a call may give fewer.
        long frames = ov_read_float(&vf, &pcm, 4096, &section);
        if (frames == 0) break;
        if (frames < 0) {
            // A hole in the stream: skip it, but give up on a stream that is mostly holes.
            if (++errors > 16) break;
            continue;
        }
        // A chained stream may change its layout; keep to the first section's.
        vorbis_info* now = ov_info(&vf, section);
        int have = now ? now->channels : channels;
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c) {
                // With a stereo first section and a mono later one, both outputs read channel 0;
                // extra channels in a later section are dropped.
                float v = pcm[std::min(c, have - 1)][f];
                samples.push_back(std::isfinite(v) ? v : 0.0f);
            }
    }
    ov_clear(&vf);
    if (samples.empty()) return Fail(name, "no audio decoded");
    if (errors > 0) Log::Warning("audio: OGG '" + name + "' has damaged pages; kept what decoded");
    return MakeClip(name, channels, rate, std::move(samples));
}

} // namespace engine
