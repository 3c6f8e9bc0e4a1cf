/*
 * Measures two per-frame costs: stepping an engine full of animated characters, and decoding and
 * converting one video frame. The first builds its scene and takes one step before the timed loop,
 * so set-up is not measured. The second opens the intro once and keeps decoding from the same
 * decoder, going back to the start when no frame comes, so it can run for any number of
 * iterations.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/video/VideoDecoder.h"
#include "engine/platform/SourceDir.h"

using namespace engine;

// A screen full of characters: each animator plays a looping clip that moves, scales and turns a
// body and a child, cross-fading now and then.
static void BM_AnimatorsFrame(benchmark::State& state) {
    Engine engine;
    auto walk = std::make_shared<AnimationClip>("Walk", true);
    // Each curve ends on the value it starts with, so the looping clip has no jump at its seam.
    walk->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}}));
    walk->SetCurve("", "Transform", "localPosition.y", AnimationCurve::Smooth({{0, 0}, {0.25f, 0.2f}, {0.5f, 0}, {0.75f, 0.2f}, {1, 0}}));
    walk->SetLocalRotationZ("Head", AnimationCurve::Smooth({{0, -5}, {0.5f, 5}, {1, -5}}));
    walk->AddEvent(0.5f, "Step");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(walk);
    controller->AddState(MakePulseClip("Happy", 0.6f, 1.2f, 1, true, "Head"));
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        auto* go = GameObject::Create("Character" + std::to_string(i));
        GameObject::Create("Head", go->transform());
        go->AddComponent<AnimationEventCallbacks>()->Bind("Step", [](const AnimationEventArgs&) {});
        auto* a = go->AddComponent<Animator>();
        a->SetController(controller);
        animators.push_back(a);
    }
    engine.Step(1.f / 60);
    int frame = 0;
    for (auto _ : state) {
        // Once every 60 frames each seventh animator fades, 8 of them when there are 50 (0, 7, ...
        // 49). Frame 60 leaves a remainder of 60 from 120 and picks "Happy"; frame 120 leaves 0
        // and picks "Walk", so the two alternate.
        if (++frame % 60 == 0)
            for (size_t i = 0; i < animators.size(); i += 7) animators[i]->CrossFadeInFixedTime(frame % 120 ? "Happy" : "Walk", 0.3f);
        engine.Step(1.f / 60);
    }
}
BENCHMARK(BM_AnimatorsFrame)->Arg(50)->Arg(200);

// Decoding and converting one frame of the 1280x720 intro, the per-frame cost of playing it.
static void BM_DecodeIntroFrame(benchmark::State& state) {
    VideoDecoder decoder;
    std::string error;
    std::string path = std::string(TINYVALE_SOURCE_DIR) + "/assets/Video/intro.mp4";
    if (!decoder.Open(path, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Image image;
    for (auto _ : state) {
        double t = 0;
        // Any result but Frame rewinds the video with the clock paused, which keeps the seek out
        // of the measured time; the next iteration decodes from the start.
        if (decoder.DecodeNext(&t, &error) != VideoDecoder::Result::Frame) {
            state.PauseTiming();
            decoder.Seek(0);
            state.ResumeTiming();
            continue;
        }
        decoder.AcceptPending();
        decoder.ConvertShown(image);
    }
}
BENCHMARK(BM_DecodeIntroFrame)->Unit(benchmark::kMillisecond);
