/*
 * Drives a character through repeating passes: entry animation, wait for a tap, main animation
 * with or without copies, exit animation, then a completion event. RunFullAnimationSequence is the
 * loop; it awaits the play routines in turn, while Update and OnUserTap merely set the flag it
 * polls. Animations come from three lists by random or rotating index, and the rotating positions
 * are either shared between instances or kept per instance. The routines hold pointers into these
 * lists across frames, so the lists must not change while an animation plays.
 */
#include "Tinyvale/Games/ShapesToy/RandomAnimationController.h"

#include <cctype>
#include <cmath>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "core/PluginManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace {

bool EqualsIgnoreCase(const std::string& a, const char* b) {
    std::string_view bv(b);
    if (a.size() != bv.size()) return false;
    // The casts to unsigned char are required: std::tolower is undefined for negative char values,
    // which the bytes of UTF-8 text can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(bv[i]))) return false;
    return true;
}

// Searches depth first, and t itself counts. The first match wins, so names should be unique below
// a character for the activation pattern to reach the right part.
engine::Transform* FindChildByName(engine::Transform* t, const std::string& name) {
    if (!t) return nullptr;
    if (t->gameObject()->name == name) return t;
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* found = FindChildByName(t->GetChild(i), name)) return found;
    return nullptr;
}

} // namespace

const char* ActivationTimingName(ActivationTiming t) {
    switch (t) {
    case ActivationTiming::OnSequenceStart: return "OnSequenceStart";
    case ActivationTiming::OnEntryAnimation: return "OnEntryAnimation";
    case ActivationTiming::OnPlayAnimation: return "OnPlayAnimation";
    case ActivationTiming::OnExitAnimation: return "OnExitAnimation";
    case ActivationTiming::OnDuplication: return "OnDuplication";
    default: return "OnEveryAnimation";
    }
}

void RandomAnimationController::Info(const std::string& line) const {
    if (showDebugInfo) engine::Log::Info(line);
}

// ---- start ----

void RandomAnimationController::Start() {
    if (handTutorial) handTutorial->gameObject()->SetActive(false);
    if (!OnSequenceCompleted) OnSequenceCompleted = std::make_shared<engine::BindableEvent<>>();
    if (!animator) animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (!animator || !animator->runtimeAnimatorController()) {
        engine::Log::Error("RandomAnimationController: " + gameObject()->name + " has no animator with a controller");
        return;
    }
    // The pass shows the hint hand on every character; without one it cannot run.
    if (!handTutorial) {
        engine::Log::Error("RandomAnimationController: " + gameObject()->name + " has no hint hand; its animations do not start");
        return;
    }
    // Only a warning: with three empty lists the pass still runs, waiting for taps and firing
    // OnSequenceCompleted.
    if (entryAnimations.empty() && playAnimations.empty() && exitAnimations.empty())
        engine::Log::Warning("No animations specified in lists for " + gameObject()->name);
    StartAnimationSequence();
    StartCoroutine(ResetPos());
}

void RandomAnimationController::ResetPosition() { StartCoroutine(ResetPos()); }

engine::Routine RandomAnimationController::ResetPos() {
    co_await engine::WaitForSeconds(0.05f);
    transform()->SetPosition(_originalPosition);
}

// Does not start a second loop while one is running, as two would compete for the same animator
// and tap flags.
void RandomAnimationController::StartAnimationSequence() {
    isSpin = false;
    if (isSequenceRunning) return;
    if (!animator || !animator->runtimeAnimatorController()) {
        engine::Log::Error("RandomAnimationController: " + gameObject()->name + " cannot start without an animator and its controller");
        return;
    }
    isSequenceRunning = true;
    StartCoroutine(RunFullAnimationSequence());
}

// ---- the pass ----

engine::Routine RandomAnimationController::RunFullAnimationSequence() {
    while (isSequenceRunning) {
        Info("Starting complete animation sequence");
        ApplyRandomActivation(ActivationTiming::OnSequenceStart);
        if (!entryAnimations.empty()) co_await PlayEntry();

        waitingForUserTap = true;
        // Cleared at the start of the wait, so a tap made during the entry animation does not
        // count.
        userTapReceived = false;
        Info("Waiting for user tap to start MAIN animation...");
        float elapsed = 0;
        // This first wait is limited by kHintDelay; after that the hand appears and the second
        // wait has no limit.
        while (!userTapReceived && elapsed < kHintDelay) {
            elapsed += engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
        if (!userTapReceived) {
            engine::Log::Info("Showing hand tutorial");
            if (handTutorial) {
                handTutorial->gameObject()->SetActive(true);
                handTutorial->PlayNextTutorial();
            }
            while (!userTapReceived) co_await engine::NextFrame{};
        }
        if (handTutorial) handTutorial->gameObject()->SetActive(false);
        waitingForUserTap = false;

        mainName_.clear();
        if (!playAnimations.empty()) {
            int index = GetNextPlayAnimationIndex();
            // Points into playAnimations and is used across many frames, so the list must not be
            // resized before the main animation ends. The name is copied because the exit step
            // still needs it.
            const AnimationAudioPair* pair = &playAnimations[static_cast<size_t>(index)];
            mainName_ = pair->animationName;
            Info("Main animation chosen: " + mainName_);
            isSpin = EqualsIgnoreCase(mainName_, kSpin);
            co_await PlayMainAnimations(pair);
        }
        if (!exitAnimations.empty() && !isSpin) {
            Info("Playing exit animation (main animation was: " + mainName_ + ")");
            co_await PlayExit();
        } else if (isSpin) {
            Info("Skipping exit animation because main animation was: " + mainName_);
        }
        Info("Animation sequence completed - notifying spawner");
        if (OnSequenceCompleted) OnSequenceCompleted->Invoke();
        co_await engine::WaitForSeconds(2.f);
    }
}

engine::Routine RandomAnimationController::PlayEntry() {
    ApplyRandomActivation(ActivationTiming::OnEntryAnimation);
    int index = GetNextEntryAnimationIndex();
    const AnimationAudioPair* pair = &entryAnimations[static_cast<size_t>(index)];
    Info("Playing entry animation: " + pair->animationName + " (Index: " + std::to_string(index) + ")");
    co_await PlayAnimationAndWait(pair);
}

engine::Routine RandomAnimationController::PlayExit() {
    ApplyRandomActivation(ActivationTiming::OnExitAnimation);
    int index = GetNextExitAnimationIndex();
    const AnimationAudioPair* pair = &exitAnimations[static_cast<size_t>(index)];
    Info("Playing exit animation: " + pair->animationName + " (Index: " + std::to_string(index) + ")");
    co_await PlayAnimationAndWait(pair);
}

// Returns the index to play and moves the position to the one after it. With count 3 and position
// 2 it returns 2 and stores 0; the double modulo also turns a position of -1 into 2. Random mode
// leaves the positions alone and may repeat an entry. An empty list gives 0, which is no valid
// index, so the pass checks for emptiness before it asks.
int RandomAnimationController::NextIndex(int count, int& shared, int& own) {
    if (count <= 0) return 0;
    if (randomizeAnimations) return engine::Random::Range(0, count);
    int& position = useSharedIndices ? shared : own;
    int index = ((position % count) + count) % count;
    position = (index + 1) % count;
    return index;
}

int RandomAnimationController::GetNextEntryAnimationIndex() {
    return NextIndex(static_cast<int>(entryAnimations.size()), sharedEntryAnimationIndex, instanceEntryAnimationIndex);
}
int RandomAnimationController::GetNextPlayAnimationIndex() {
    return NextIndex(static_cast<int>(playAnimations.size()), sharedPlayAnimationIndex, instancePlayAnimationIndex);
}
int RandomAnimationController::GetNextExitAnimationIndex() {
    return NextIndex(static_cast<int>(exitAnimations.size()), sharedExitAnimationIndex, instanceExitAnimationIndex);
}

namespace {
const AnimationAudioPair* At(const std::vector<AnimationAudioPair>& pool, int position) {
    if (pool.empty()) return nullptr;
    int n = static_cast<int>(pool.size());
    return &pool[static_cast<size_t>(((position % n) + n) % n)];
}
} // namespace

// Looks at the stored position, which NextIndex has already moved on, so in rotation this is the
// entry to be played next. Random draws do not affect it. The pointer is valid as long as the list
// is unchanged.
const AnimationAudioPair* RandomAnimationController::GetCurrentEntryAnimation() const {
    return At(entryAnimations, useSharedIndices ? sharedEntryAnimationIndex : instanceEntryAnimationIndex);
}
const AnimationAudioPair* RandomAnimationController::GetCurrentPlayAnimation() const {
    return At(playAnimations, useSharedIndices ? sharedPlayAnimationIndex : instancePlayAnimationIndex);
}
const AnimationAudioPair* RandomAnimationController::GetCurrentExitAnimation() const {
    return At(exitAnimations, useSharedIndices ? sharedExitAnimationIndex : instanceExitAnimationIndex);
}

// Affects the instances that use the shared indices; per-instance positions and
// instanceHasPlayedOnce are left as they are.
void RandomAnimationController::ResetStaticIndices() {
    sharedEntryAnimationIndex = sharedPlayAnimationIndex = sharedExitAnimationIndex = 0;
    staticHasPlayedOnce = false;
    engine::Log::Info("Reset all static animation indices");
}

// Compares clip names, while Play and IsName work with state names, so a state has to be named
// like its clip to pass here and be found there.
bool RandomAnimationController::AnimationExists(const std::string& name) const {
    if (!animator || !animator->runtimeAnimatorController()) return false;
    for (const auto& clip : animator->runtimeAnimatorController()->animationClips())
        if (clip && clip->name == name) return true;
    return false;
}

// Plays the pair on this object and resumes the caller when it has ended or could not be played. A
// missing animator or clip is logged and skipped, so the pass goes on to its next step. The pair
// must stay valid until then.
engine::Routine RandomAnimationController::PlayAnimationAndWait(const AnimationAudioPair* pair) {
    if (!animator) {
        engine::Log::Error("RandomAnimationController: " + gameObject()->name + " has no animator to play on");
        co_return;
    }
    if (!AnimationExists(pair->animationName)) {
        engine::Log::Error("RandomAnimationController: no animation named \"" + pair->animationName + "\" on " + gameObject()->name);
        co_return;
    }
    ApplyRandomActivation(ActivationTiming::OnEveryAnimation);
    _isAnimationPlaying = true;
    Info("Starting animation: " + pair->animationName);
    animator->SetEnabled(true);
    animator->speed = 1;
    animator->Play(pair->animationName, 0, 0);
    PlayAudioForAnimation(*pair);
    if (!duplicates.empty()) PlayAnimationOnDuplicates(&pair->animationName);
    co_await WaitForAnimationComplete(&pair->animationName);
    _isAnimationPlaying = false;
    Info("Completed animation: " + pair->animationName);
}

void RandomAnimationController::PlayAudioForAnimation(const AnimationAudioPair& pair) {
    if (pair.audioClip) {
        StartCoroutine(DelayedSound(pair.audioClip, pair.audioDelay));
    } else if (showAudioDebugInfo) {
        engine::Log::Warning("No audio clip assigned for animation: " + pair.animationName);
    }
}

engine::Routine RandomAnimationController::DelayedSound(std::shared_ptr<engine::AudioClip> clip, float delay) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    if (auto* app = PluginManager::Instance()) app->PlaySound(clip);
}

// Works in two stages. First it gives the animator up to kStartFrames further frames to report the
// requested state; without this limit a state that never starts would block the pass. Then it
// waits until the normalized time reaches 1, which is one full run, or the animator leaves the
// state. Reaching 1 also ends the wait for a looping state.
engine::Routine RandomAnimationController::WaitForAnimationComplete(const std::string* name) {
    if (!animator) {
        engine::Log::Error("RandomAnimationController: " + gameObject()->name + " has no animator to wait for");
        co_return;
    }
    co_await engine::NextFrame{};
    auto state = animator->GetCurrentAnimatorStateInfo(0);
    int reads = 0;
    while (!state.IsName(*name) && reads < kStartFrames) {
        co_await engine::NextFrame{};
        state = animator->GetCurrentAnimatorStateInfo(0);
        ++reads;
    }
    if (reads >= kStartFrames) {
        engine::Log::Warning("Animation '" + *name + "' failed to start after " + std::to_string(kStartFrames) + " frames");
        co_return;
    }
    while (state.IsName(*name) && state.normalizedTime < 1) {
        co_await engine::NextFrame{};
        if (!animator) co_return;
        state = animator->GetCurrentAnimatorStateInfo(0);
    }
    Info("Animation '" + *name + "' completed");
}

// The flag is set on every call, whatever the result. With alwaysDuplicateFirstTime the first call
// per object is certain to duplicate, or the first call among all objects when indices are shared.
// Otherwise the chance decides: at 0.3, a random value of 0.3 or less duplicates.
bool RandomAnimationController::ShouldCreateDuplicates() {
    bool& flag = useSharedIndices ? staticHasPlayedOnce : instanceHasPlayedOnce;
    bool playedBefore = flag;
    flag = true;
    if (alwaysDuplicateFirstTime && !playedBefore) return true;
    return engine::Random::value() <= duplicationChance;
}

engine::Routine RandomAnimationController::PlayMainAnimations(const AnimationAudioPair* pair) {
    ApplyRandomActivation(ActivationTiming::OnPlayAnimation);
    Info("Playing play animation: " + pair->animationName);
    if (ShouldCreateDuplicates()) {
        ApplyRandomActivation(ActivationTiming::OnDuplication);
        currentPattern = SelectRandomPattern();
        hasCurrentPattern = true;
        co_await CreateDuplicatesAndPlayAnimation(pair);
    } else {
        co_await PlayAnimationAndWait(pair);
    }
}

// ---- copies ----

DuplicationPattern RandomAnimationController::CreateFallbackPattern(float r) {
    DuplicationPattern p;
    p.patternName = "Fallback Circle";
    p.duplicateCount = 4;
    // On the flat view: round the character in x and y.
    p.offsets = {{r, 0, 0}, {0, r, 0}, {-r, 0, 0}, {0, -r, 0}};
    return p;
}

// Weighted choice: the first pattern whose running sum reaches draw. With weights 1 and 3 and a
// draw of 2 the sums are 1 and 4, so index 1 is returned. Index 0 is also the answer when no sum
// reaches draw, so the caller must handle an empty list, as SelectRandomPattern does.
int RandomAnimationController::PickPattern(const std::vector<DuplicationPattern>& patterns, float draw) {
    float sum = 0;
    for (size_t i = 0; i < patterns.size(); ++i) {
        sum += patterns[i].weight;
        if (sum >= draw) return static_cast<int>(i);
    }
    return 0;
}

DuplicationPattern RandomAnimationController::SelectRandomPattern() {
    if (duplicationPatterns.empty()) return CreateFallbackPattern(duplicateRadius);
    float total = 0;
    for (const auto& p : duplicationPatterns) total += p.weight;
    return duplicationPatterns[static_cast<size_t>(PickPattern(duplicationPatterns, engine::Random::Range(0.f, total)))];
}

// Offsets listed in the pattern win. For copies beyond them, legacy mode uses a circle in 90
// degree steps, so i = 1 lands at (0, r). Otherwise they go on a grid, three per row and 2 units
// apart: i = 0 gives (-2, 0) and i = 5 gives (2, 2).
engine::Vec3 RandomAnimationController::GetPatternOffset(const DuplicationPattern& pattern, int i, bool legacy, float r) {
    if (static_cast<int>(pattern.offsets.size()) > i) return pattern.offsets[static_cast<size_t>(i)];
    if (legacy) {
        float a = static_cast<float>(i) * 90.f * 3.14159265f / 180.f;
        return {r * std::cos(a), r * std::sin(a), 0};
    }
    return {2.f * static_cast<float>((i % 3) - 1), 2.f * static_cast<float>(i / 3), 0};
}

void RandomAnimationController::CreateDuplicatesWithPattern() {
    if (!hasCurrentPattern || !animator) return;
    if (copyVisualComponents && duplicateTemplate.empty() && !warnedNoVisuals_) {
        // Shape characters are sprite rigs: there is no mesh on the object to copy.
        warnedNoVisuals_ = true;
        engine::Log::Warning("RandomAnimationController: " + gameObject()->name +
                             " is drawn by sprites; its copies show nothing without a duplicate template");
    }
    for (int i = 0; i < currentPattern.duplicateCount; ++i) {
        engine::GameObject* copy = duplicateTemplate.empty() ? nullptr : engine::Instantiate(duplicateTemplate);
        if (!copy) copy = engine::GameObject::Create("Duplicate");
        copy->name = (duplicateTemplate.empty() ? gameObject()->name : duplicateTemplate) + "_Duplicate_" + std::to_string(i + 1) +
                     "_" + currentPattern.patternName;
        copy->transform()->SetPosition(transform()->position() +
                                       GetPatternOffset(currentPattern, i, useLegacyPositioning, duplicateRadius));
        copy->transform()->SetRotation(transform()->rotation());
        copy->transform()->SetLocalScale(transform()->localScale());
        if (activationSettings.applyToDuplicates) {
            const auto& targets = activationSettings.targetObjects;
            // currentActivationPattern is empty until a group roll has taken place, and the second
            // bound then leaves the copy's parts as they are. Parts are matched by name, because
            // targetObjects refers to the original objects, not to those in the copy.
            for (size_t t = 0; t < targets.size() && t < currentActivationPattern.size(); ++t) {
                if (!targets[t]) continue;
                if (auto* part = FindChildByName(copy->transform(), targets[t]->name)) {
                    part->gameObject()->SetActive(currentActivationPattern[t]);
                    Info("Applied activation pattern to duplicate: " + targets[t]->name + " = " + (currentActivationPattern[t] ? "True" : "False"));
                }
            }
        }
        auto* copyAnimator = copy->GetComponent<engine::Animator>();
        if (!copyAnimator) copyAnimator = copy->AddComponent<engine::Animator>();
        copyAnimator->SetController(animator->runtimeAnimatorController());
        copyAnimator->updateMode = engine::AnimatorUpdateMode::Normal;
        copyAnimator->speed = 1;
        copyAnimator->Rebind();
        copyAnimator->Evaluate(0);
        duplicates.emplace_back(copy);
    }
}

engine::Routine RandomAnimationController::CreateDuplicatesAndPlayAnimation(const AnimationAudioPair* pair) {
    CreateDuplicatesWithPattern();
    co_await engine::WaitForSeconds(0.5f);
    _isAnimationPlaying = true;
    if (animator) animator->Play(pair->animationName, 0, 0);
    PlayAudioForAnimation(*pair);
    // The original starts first and the copies are told three frames later; PlayOnDuplicate then
    // takes two more frames before its own Play call.
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
    PlayAnimationOnDuplicates(&pair->animationName);
    co_await WaitForAnimationComplete(&pair->animationName);
    co_await ScaleDownAndDestroyDuplicates();
    _isAnimationPlaying = false;
}

void RandomAnimationController::PlayAnimationOnDuplicates(const std::string* name) {
    for (const auto& copy : duplicates)
        if (copy && copy->GetComponent<engine::Animator>()) StartCoroutine(PlayOnDuplicate(copy, name));
}

engine::Routine RandomAnimationController::PlayOnDuplicate(engine::Ref<engine::GameObject> copy, const std::string* name) {
    // The text is copied into the routine, so later steps do not depend on the caller's string
    // surviving the waits.
    const std::string state = *name;
    auto* a = copy ? copy->GetComponent<engine::Animator>() : nullptr;
    if (!a) co_return;
    engine::Ref<engine::Animator> anim(a);
    // The animator is off for one frame, then rebound, then played a frame later. The Ref is
    // tested again after these waits because the copy can be destroyed in between.
    anim->SetEnabled(false);
    co_await engine::NextFrame{};
    if (!anim) co_return;
    anim->SetEnabled(true);
    anim->speed = 1;
    anim->Rebind();
    anim->Evaluate(0);
    co_await engine::NextFrame{};
    if (!anim) co_return;
    anim->Play(state, 0, 0);
    anim->Evaluate(0);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (copy) Info("Started animation '" + state + "' on duplicate: " + copy->name);
}

engine::Routine RandomAnimationController::ScaleDownAndDestroyDuplicates() {
    if (duplicates.empty()) co_return;
    std::vector<std::shared_ptr<bool>> shrinking;
    // The copies shrink at the same time, each in its own routine. The flags are waited for one
    // after another, yet the total is only the time of the slowest.
    for (const auto& copy : duplicates) {
        if (!copy) continue;
        auto done = std::make_shared<bool>(false);
        shrinking.push_back(done);
        StartCoroutine(ScaleDownSingleDuplicate(copy, done));
    }
    for (const auto& done : shrinking)
        while (!*done) co_await engine::NextFrame{};
    DestroyDuplicates();
}

// The done flag has to be set on every way out, since ScaleDownAndDestroyDuplicates waits on it
// without a limit.
engine::Routine RandomAnimationController::ScaleDownSingleDuplicate(engine::Ref<engine::GameObject> copy, std::shared_ptr<bool> done) {
    if (isSpin) scaleDownDuration = 0;
    if (!copy) {
        *done = true;
        co_return;
    }
    const engine::Vec3 from = copy->transform()->localScale();
    float elapsed = 0;
    // A duration of 0 skips the loop, so the division below never sees 0.
    while (elapsed < scaleDownDuration) {
        elapsed += engine::Time::deltaTime();
        if (!copy) {
            *done = true;
            co_return;
        }
        copy->transform()->SetLocalScale(from * scaleDownCurve.Evaluate(elapsed / scaleDownDuration));
        co_await engine::NextFrame{};
    }
    // elapsed can step past the duration, for example 0.99 + 0.02 with a duration of 1, so the
    // final scale is set exactly instead of relying on the curve.
    if (copy) copy->transform()->SetLocalScale({0, 0, 0});
    *done = true;
}

void RandomAnimationController::DestroyDuplicates() {
    for (const auto& copy : duplicates)
        if (copy) engine::Destroy(copy.get());
    duplicates.clear();
}

void RandomAnimationController::ForceCleanupDuplicates() {
    Info("Force cleaning up " + std::to_string(duplicates.size()) + " duplicates");
    // Stops the pass as well as the copies' routines, so clearing isSequenceRunning below is what
    // allows StartAnimationSequence to start again. _isAnimationPlaying is cleared by hand too, as
    // the routine that would do it is gone and PlaySpecificAnimation would stay blocked.
    StopAllCoroutines();
    for (const auto& copy : duplicates)
        if (copy) {
            Info("Force destroying duplicate: " + copy->name);
            engine::Destroy(copy.get());
        }
    duplicates.clear();
    isSequenceRunning = false;
    _isAnimationPlaying = false;
}

void RandomAnimationController::OnDestroy() {
    Info("RandomAnimationController being destroyed, cleaning up " + std::to_string(duplicates.size()) + " duplicates");
    waitingForUserTap = false;
    userTapReceived = false;
    ForceCleanupDuplicates();
}

// ---- group activation ----

void RandomAnimationController::ApplyRandomActivation(ActivationTiming moment) {
    if (!activationSettings.enableRandomActivation || moment != activationSettings.timing) return;
    const auto& targets = activationSettings.targetObjects;
    if (targets.empty()) {
        if (showDebugInfo) engine::Log::Warning("No target objects specified for random activation");
        return;
    }
    // One roll for the whole group: with a chance of 0.3, a value of 0.25 turns all targets on and
    // 0.6 turns them all off. The result is kept per target so that CreateDuplicatesWithPattern
    // can repeat it on the copies.
    bool on = engine::Random::value() <= activationSettings.groupActivationChance;
    currentActivationPattern.assign(targets.size(), on);
    Info("Group Activation: Setting ALL " + std::to_string(targets.size()) + " objects to " + (on ? "ACTIVE" : "INACTIVE") +
         " (Timing: " + ActivationTimingName(moment) + ")");
    for (const auto& t : targets)
        if (t) t->SetActive(on);
}

// ---- the tap ----

void RandomAnimationController::Update() {
    // Taps outside the wait are ignored. Only the first touch counts, and only in the frame it
    // begins, so a finger held down since earlier does not start the animation.
    if (!waitingForUserTap || userTapReceived) return;
    const auto& touches = engine::Input::touches();
    if (!touches.empty() && touches.front().phase == engine::TouchPhase::Began) userTapReceived = true;
}

void RandomAnimationController::OnUserTap() {
    if (waitingForUserTap && !userTapReceived) userTapReceived = true;
}

void RandomAnimationController::PlaySpecificAnimation(const AnimationAudioPair* animPair) {
    if (!animPair || _isAnimationPlaying) return;
    // Kept for the routine: the caller's pair may not outlive it.
    auto held = std::make_shared<AnimationAudioPair>(*animPair);
    // The lambda captures nothing and takes everything as parameters, because a coroutine copies
    // its parameters into its frame but not the captures of a temporary lambda, which would be
    // gone once this statement ends.
    StartCoroutine([](RandomAnimationController* self, std::shared_ptr<AnimationAudioPair> pair) -> engine::Routine {
        co_await self->PlayAnimationAndWait(pair.get());
    }(this, held));
}
