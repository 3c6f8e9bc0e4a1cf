#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSynth.h"

using namespace engine;

// 32 voices at 48 kHz, half of them pitched (the interpolating path), some stereo.
// "core" is the share of one core the mixer needs to keep up in real time.
static void BM_Mix32Voices(benchmark::State& state) {
    const int block = static_cast<int>(state.range(0));
    Mixer mixer;
    auto mono = SoundSynth::Get("music_twinkle");
    auto stereo = std::make_shared<AudioClip>();
    stereo->channels = 2;
    for (float s : mono->samples) {
        stereo->samples.push_back(s);
        stereo->samples.push_back(-s);
    }
    for (int i = 0; i < 32; ++i)
        mixer.Play(i % 4 == 0 ? stereo : mono, {.volume = 0.03f, .pitch = i % 2 ? 1.0f : 0.75f + i * 0.02f,
                                                .pan = (i % 5 - 2) * 0.4f, .loop = true, .startTime = i * 0.3});
    std::vector<float> out(2 * block);
    for (auto _ : state) {
        mixer.Mix(out.data(), block);
        benchmark::DoNotOptimize(out.data());
    }
    double audioSeconds = double(state.iterations()) * block / kMixRate;
    state.counters["core"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * block);
}
BENCHMARK(BM_Mix32Voices)->Arg(256)->Arg(512)->Arg(1024);
