/*
 * Tests the WAV reader and writer against files built byte by byte and against clips sent through
 * both. Wav() lays out a header of any format, depth or rate, even a senseless one, so the decoder
 * can be tried without help from the encoder. Good input must give the expected samples at the mix
 * rate; bad input must give an empty clip that keeps its name, plus a log line.
 */
#include "engine/audio/WavCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "AudioTestUtil.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Builds a whole WAV file in memory around the given sample bytes. The arguments go into the
// header unchecked, which lets the corrupt-data test ask for zero channels or a zero rate.
std::vector<uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data,
                         bool extensible = false) {
    std::vector<uint8_t> v;
    auto tag = [&](const char* t) { v.insert(v.end(), t, t + 4); };
    // Low byte first, as WAV requires: a rate of 48000 (0xBB80) is stored as 80 BB 00 00.
    auto u16 = [&](uint32_t x) { v.push_back(x & 255); v.push_back((x >> 8) & 255); };
    auto u32 = [&](uint32_t x) { u16(x & 0xFFFF); u16(x >> 16); };
    tag("RIFF");
    u32(0); // readers must not trust this
    tag("WAVE");
    tag("LIST"); // an unrelated chunk first, odd-sized to exercise padding
    u32(3);
    // Three bytes of content and one of padding. The size field says 3, so a reader that does not
    // round up to an even offset would look for the next tag one byte early.
    v.insert(v.end(), {1, 2, 3, 0});
    tag("fmt ");
    u32(extensible ? 40 : 16);
    u16(extensible ? 0xFFFE : format);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(channels * bits / 8);
    u16(bits);
    if (extensible) {
        // The 22 bytes counted here are the two of valid bits, four of channel mask and sixteen of
        // subformat; with this field and the basic 16 they make the 40 announced above.
        u16(22);
        u16(bits);
        u32(3);
        // The real format sits in the first two bytes of the subformat, as the main format field
        // only says "extensible".
        u16(format);
        for (int i = 0; i < 14; ++i) v.push_back(0);
    }
    tag("data");
    u32(static_cast<uint32_t>(data.size()));
    v.insert(v.end(), data.begin(), data.end());
    return v;
}

} // namespace

TEST(WavCodec, RoundTripKeepsSamplesInBothFormats) {
    auto clip = audiotest::Sine(440, 0.1, 0.8f, 2);
    // Full scale on both sides: 1.0 times 32768 does not fit a signed 16-bit sample, so the
    // encoder must not let it wrap round to negative.
    clip->samples[0] = 1.0f;
    clip->samples[1] = -1.0f;
    for (WavFormat format : {WavFormat::Float32, WavFormat::Pcm16}) {
        auto back = DecodeWav(EncodeWav(*clip, format), "round");
        ASSERT_EQ(back->channels, 2);
        ASSERT_EQ(back->sampleRate, kMixRate);
        ASSERT_EQ(back->samples.size(), clip->samples.size());
        // Floats must come back exact; 1/10000 is a little over three steps of 1/32768.
        float tolerance = format == WavFormat::Float32 ? 0.0f : 1.0f / 10000;
        for (size_t i = 0; i < clip->samples.size(); ++i) ASSERT_NEAR(back->samples[i], clip->samples[i], tolerance) << i;
    }
}

TEST(WavCodec, ReadsEveryPcmDepthAndFloat) {
    struct Case {
        int format, bits;
        std::vector<uint8_t> data; // the values 0.5 and -0.5
        bool extensible;
    };
    float half = 0.5f, minusHalf = -0.5f;
    std::vector<uint8_t> f32(8);
    std::memcpy(f32.data(), &half, 4);
    std::memcpy(f32.data() + 4, &minusHalf, 4);
    double dh = 0.5, dmh = -0.5;
    std::vector<uint8_t> f64(16);
    std::memcpy(f64.data(), &dh, 8);
    std::memcpy(f64.data() + 8, &dmh, 8);
    // Eight-bit samples are unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5. The wider
    // ones are signed and low byte first: 0x4000 is 16384 / 32768 = 0.5, and 0xC000 is -0.5.
    std::vector<Case> cases = {
        {1, 8, {192, 64}, false},
        {1, 16, {0x00, 0x40, 0x00, 0xC0}, false},
        {1, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, false},
        {1, 32, {0, 0, 0, 0x40, 0, 0, 0, 0xC0}, false},
        {1, 16, {0x00, 0x40, 0x00, 0xC0}, true},
        {3, 32, f32, false},
        {3, 64, f64, false},
    };
    for (auto& c : cases) {
        auto clip = DecodeWav(Wav(c.format, 1, kMixRate, c.bits, c.data, c.extensible), "depth");
        ASSERT_EQ(clip->samples.size(), 2u) << c.bits;
        EXPECT_NEAR(clip->samples[0], 0.5f, 1e-6) << c.bits;
        EXPECT_NEAR(clip->samples[1], -0.5f, 1e-6) << c.bits;
    }
}

TEST(WavCodec, OtherRatesAreResampledToTheMixRate) {
    // One second of a 1 kHz tone at 22.05 kHz comes out one second long at 48 kHz, still 1 kHz.
    std::vector<uint8_t> data;
    for (int i = 0; i < 22050; ++i) {
        int16_t s = static_cast<int16_t>(16000 * std::sin(2 * M_PI * 1000 * i / 22050.0));
        data.push_back(s & 255);
        data.push_back((s >> 8) & 255);
    }
    auto clip = DecodeWav(Wav(1, 1, 22050, 16, data), "slow");
    EXPECT_EQ(clip->sampleRate, kMixRate);
    EXPECT_NEAR(clip->Length(), 1.0, 1e-3);
    EXPECT_NEAR(audiotest::Fundamental(clip->samples, kMixRate, 4800, 9600), 1000.0, 5.0);
    // Leaves out 100 samples at each end, where resampling has no neighbours on one side.
    EXPECT_NEAR(audiotest::Peak(std::vector<float>(clip->samples.begin() + 100, clip->samples.end() - 100)),
                16000 / 32768.0, 0.02);
}

TEST(WavCodec, CorruptDataGivesAnEmptyClipAndALogLine) {
    std::vector<uint8_t> good = Wav(1, 1, kMixRate, 16, {0, 0x40, 0, 0xC0});
    std::vector<std::vector<uint8_t>> bad = {
        {},
        {'R', 'I', 'F', 'F'},
        std::vector<uint8_t>(good.begin(), good.begin() + 20), // cut inside the chunks
        Wav(2, 1, kMixRate, 16, {0, 0}),                       // ADPCM: not supported
        Wav(1, 1, kMixRate, 12, {0, 0}),                       // odd bit depth
        Wav(1, 0, kMixRate, 16, {0, 0}),                       // no channels
        Wav(1, 1, 0, 16, {0, 0}),                              // no rate
    };
    std::vector<uint8_t> noData = good;
    // The last 12 bytes are the data chunk, 8 of header and 4 of samples, so this overwrites its
    // tag and leaves a sound file without sample data.
    std::memcpy(noData.data() + good.size() - 12, "junk", 4);
    bad.push_back(noData);
    for (size_t i = 0; i < bad.size(); ++i) {
        // A new capture for each case, so a line logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        auto clip = DecodeWav(bad[i], "broken");
        EXPECT_TRUE(clip->Empty()) << i;
        EXPECT_EQ(clip->name, "broken");
        EXPECT_TRUE(log.Contains("broken")) << i;
    }
}

TEST(WavCodec, StreamingWriterProducesAReadableFile) {
    auto path = std::filesystem::temp_directory_path() / "tinyvale_wav_writer_test.wav";
    auto clip = audiotest::Sine(300, 0.05, 0.5f, 2);
    {
        // Nothing closes the writer by hand: the file has to be complete once this scope ends,
        // before it is loaded below.
        WavFileWriter writer;
        ASSERT_TRUE(writer.Open(path.string(), 2, kMixRate));
        int frames = clip->Frames();
        writer.Write(clip->samples.data(), frames / 2);
        // The offset counts samples while the length counts frames, hence the factor 2 for stereo.
        // Subtracting the first half keeps the last frame when the count is odd.
        writer.Write(clip->samples.data() + (frames / 2) * 2, frames - frames / 2);
    }
    auto back = LoadAudioFile(path.string());
    EXPECT_EQ(back->Frames(), clip->Frames());
    EXPECT_NEAR(back->samples[301], clip->samples[301], 1e-4);
    std::filesystem::remove(path);
}
