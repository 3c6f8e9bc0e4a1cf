/*
 * Feeds sound, broken and damaged Ogg Vorbis data to DecodeAudio and checks the clip that comes
 * back. Ruined headers or unknown bytes must give an empty clip and a log line with the sound's
 * name, while damage further in may still leave something to play.
 */
#include "engine/audio/OggDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "AudioTestUtil.h"
#include "engine/core/Log.h"
#include "engine/platform/SourceDir.h"

using namespace engine;

namespace {
// A file that cannot be opened gives an empty vector, which the first test asserts against.
std::vector<uint8_t> Fixture() {
    std::ifstream f(std::string(TINYVALE_SOURCE_DIR) + "/tests/engine/audio/data/sine440.ogg", std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
} // namespace

TEST(OggDecoder, DecodesVorbisAndResamples) {
    // Half a second of a 440 Hz stereo tone at 44.1 kHz, amplitude 0.5.
    auto bytes = Fixture();
    ASSERT_FALSE(bytes.empty());
    auto clip = DecodeAudio(bytes, "sine440");
    ASSERT_FALSE(clip->Empty());
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, kMixRate);
    EXPECT_NEAR(clip->Length(), 0.5, 0.01);
    auto left = audiotest::Left(clip->samples);
    EXPECT_NEAR(audiotest::Fundamental(left, kMixRate, 2000, 9600), 440.0, 3.0);
    EXPECT_NEAR(audiotest::Rms(left, 2000, 20000), 0.5 / std::sqrt(2.0), 0.03);
}

TEST(OggDecoder, CorruptStreamsGiveAnEmptyClipAndALogLine) {
    // The fixture must hold at least 60 bytes for the cut below.
    auto good = Fixture();
    std::vector<std::vector<uint8_t>> bad = {
        {'O', 'g', 'g', 'S'},
        {'O', 'g', 'g', 'S', 0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 9, 9, 9, 9, 9, 9},
        std::vector<uint8_t>(good.begin(), good.begin() + 60), // headers cut short
    };
    std::vector<uint8_t> scrambled = good;
    // Byte 28 is where the first page's payload starts, after a 27-byte header and one segment
    // entry. The OggS mark stays, so the data still looks like Ogg.
    for (size_t i = 28; i < 200 && i < scrambled.size(); ++i) scrambled[i] ^= 0x5A; // identification header ruined
    bad.push_back(scrambled);
    for (size_t i = 0; i < bad.size(); ++i) {
        // A fresh capture per stream, so an earlier stream's log line cannot satisfy this check.
        LogCapture log;
        auto clip = DecodeAudio(bad[i], "noisy");
        EXPECT_TRUE(clip->Empty()) << i;
        EXPECT_TRUE(log.Contains("noisy")) << i;
    }
}

TEST(OggDecoder, DamagedAudioPagesStillDecodeWithoutCrashing) {
    auto bytes = Fixture();
    // Flips every seventh byte in the last fifth, leaving the headers at the front intact.
    for (size_t i = bytes.size() * 4 / 5; i < bytes.size(); i += 7) bytes[i] ^= 0xFF;
    LogCapture log;
    auto clip = DecodeAudio(bytes, "damaged");
    // No minimum length is required, just no runaway one and no NaN or infinity.
    EXPECT_LE(clip->Length(), 0.6);
    for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s));
}

TEST(AudioLoad, UnknownBytesAndMissingFilesGiveEmptyClips) {
    LogCapture log;
    EXPECT_TRUE(DecodeAudio({1, 2, 3, 4, 5}, "mystery")->Empty());
    EXPECT_TRUE(log.Contains("mystery"));
    auto missing = LoadAudioFile("/nonexistent/folder/sound.wav");
    EXPECT_TRUE(missing->Empty());
    EXPECT_TRUE(log.Contains("/nonexistent/folder/sound.wav"));
}
