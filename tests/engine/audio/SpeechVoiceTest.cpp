/*
 * Checks the speech voice end to end: text goes into Say or SayLetter, and a trimmed clip at the
 * mix rate comes back, shared with later callers and stored as a WAV file when a cache folder is
 * given. Most tests use a voice on a temporary folder and look at both the clip and the file
 * behind it. Voices built with an empty folder name work from memory alone.
 */
#include "engine/audio/SpeechVoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "AudioTestUtil.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The name holds the process id, so test programs running side by side keep apart. Two of these
// alive in one process would share a folder, and the first to go would empty it for the other.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("tinyvale_speech_" + std::to_string(::getpid()));
    TempDir() { fs::remove_all(path); }
    ~TempDir() { fs::remove_all(path); }
};
} // namespace

TEST(SpeechVoice, SpeaksWordsAndLettersAndCachesThemOnDisk) {
    TempDir dir;
    SpeechVoice voice(dir.path.string());
    for (const char* word : {"seven", "red", "triangle", "elephant"}) {
        auto clip = voice.Say(word);
        ASSERT_FALSE(clip->Empty()) << word;
        EXPECT_EQ(clip->sampleRate, kMixRate);
        EXPECT_GT(clip->Length(), 0.15) << word;
        EXPECT_LT(clip->Length(), 2.0) << word;
        EXPECT_GT(audiotest::Rms(clip->samples), 0.02) << word;
        // Trimmed: the word starts at once.
        EXPECT_GT(audiotest::Peak(std::vector<float>(clip->samples.begin(), clip->samples.begin() + kMixRate / 10)), 0.01f);
        EXPECT_TRUE(fs::exists(voice.CachePath(word))) << word;
        EXPECT_EQ(fs::path(voice.CachePath(word)).parent_path(), dir.path);
    }
    // Compares the handles, not the samples: the second call must hand back the very same clip.
    EXPECT_EQ(voice.Say("seven"), voice.Say("seven"));
    auto b = voice.SayLetter('b');
    EXPECT_FALSE(b->Empty());
    EXPECT_EQ(b, voice.SayLetter('B'));
}

TEST(SpeechVoice, TheFriendlyVoiceIsHigherAndSlowerThanEspeaksOwn) {
    SpeechVoice friendly("");
    SpeechVoice plain("", SpeechSettings{.voice = "en-us", .rate = 175, .pitch = 50, .range = 50});
    for (const char* word : {"seven", "blue"}) {
        auto a = friendly.Say(word), b = plain.Say(word);
        // Speech glides and has unvoiced parts: take the median over the word.
        auto pitch = [](const AudioClip& c) {
            std::vector<double> found;
            // Nine readings, taken from 1/11 to 9/11 of the way through the word; once sorted,
            // found[9 / 2] is the fifth, so up to four wild readings on either side cannot move
            // the result.
            for (int k = 1; k < 10; ++k) found.push_back(audiotest::Fundamental(c.samples, kMixRate, c.samples.size() * k / 11, 2400));
            std::sort(found.begin(), found.end());
            return found[found.size() / 2];
        };
        EXPECT_GT(pitch(*a), 1.5 * pitch(*b)) << word;
        EXPECT_GT(a->Length(), 1.2 * b->Length()) << word;
    }
}

TEST(SpeechVoice, ANewVoiceReadsTheDiskCache) {
    TempDir dir;
    {
        SpeechVoice first(dir.path.string());
        ASSERT_FALSE(first.Say("blue")->Empty());
    }
    // Replace the cached file: a fresh voice must play the file rather than speak again.
    SpeechVoice second(dir.path.string());
    // 4800 frames of a flat 0.125 last a tenth of a second, which no spoken "blue" would match.
    auto marker = audiotest::Constant(0.125f, 4800);
    ASSERT_TRUE(SaveWavFile(second.CachePath("blue"), *marker));
    auto clip = second.Say("blue");
    EXPECT_EQ(clip->Frames(), 4800);
    EXPECT_NEAR(clip->samples[100], 0.125f, 1e-4);
    // A damaged cache file is spoken again and rewritten.
    { std::FILE* f = std::fopen(second.CachePath("green").c_str(), "wb"); std::fputs("junk", f); std::fclose(f); }
    EXPECT_GT(second.Say("green")->Length(), 0.15);
}

// Clips nobody holds go from memory (the folder keeps them); a held one stays, and one said again is
// read back the same.
TEST(SpeechVoice, LetsGoOfClipsNobodyHoldsAndReadsThemBack) {
    TempDir dir;
    SpeechVoice voice(dir.path.string());
    auto held = voice.Say("red");
    // Copies the samples, since the handle Say returned ends with this statement and leaves "blue"
    // with no outside holder.
    std::vector<float> blue = voice.Say("blue")->samples;
    ASSERT_FALSE(blue.empty());
    // The result counts bytes, and "blue" alone adds to it: "red" is still held by this test.
    EXPECT_EQ(voice.ReleaseUnused(), blue.size() * sizeof(float));
    EXPECT_EQ(voice.Say("red"), held);
    EXPECT_EQ(voice.Say("blue")->samples.size(), blue.size());

    SpeechVoice memoryOnly("");
    auto said = memoryOnly.Say("green");
    said.reset();
    EXPECT_EQ(memoryOnly.ReleaseUnused(), 0u); // nothing to read it back from
}

TEST(SpeechVoice, PathsStayInTheCacheFolder) {
    TempDir dir;
    SpeechVoice voice(dir.path.string());
    for (const char* text : {"../../etc/passwd", "/tmp/x", "a/b\\c", "..", ""})
        EXPECT_EQ(fs::path(voice.CachePath(text)).parent_path(), dir.path) << text;
    EXPECT_NE(voice.CachePath("one"), voice.CachePath("One"));
}

TEST(SpeechVoice, FailuresGiveEmptyClipsAndALogLine) {
    LogCapture log;
    SpeechVoice broken("", SpeechSettings{.voice = "no-such-voice-xyz"});
    EXPECT_TRUE(broken.Say("hello")->Empty());
    EXPECT_TRUE(log.Contains("no-such-voice-xyz"));

    SpeechVoice voice("");
    log.Clear();
    EXPECT_TRUE(voice.Say("   ")->Empty());
    EXPECT_TRUE(voice.SayLetter('?')->Empty());
    // One line for the blank text and one for the question mark; the earlier failure was cleared
    // away above.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_FALSE(voice.Say("four")->Empty()); // a failure before does not poison the engine
}
