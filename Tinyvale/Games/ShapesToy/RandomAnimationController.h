/*
 * Holds the settings and run state of an animated shape character and declares the coroutines that
 * perform its pass. A spawner steers it from outside: it hands over a position, listens for the
 * completion event, and asks for the copies to be cleaned up before it destroys the character.
 * Turn counters exist twice, as statics shared between characters and as instance fields, so a
 * running order can outlive one character. The long steps suspend and resume, so whatever they
 * receive by pointer must stay alive until they end.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class Transform;
} // namespace engine
namespace RyxBase::Core::Hand_Tutorial::Scripts {
class HandTutorialHandler;
}

struct AnimationAudioPair {
    std::string animationName;
    // Null unless set, so a pair can name an animation that has no sound.
    std::shared_ptr<engine::AudioClip> audioClip;
    float audioDelay = 0;
};

struct DuplicationPattern {
    std::string patternName = "Pattern";
    int duplicateCount = 1;
    // The parentheses make four default offsets. The list's length is independent of
    // duplicateCount, which starts at 1, so neither may be assumed to match the other.
    std::vector<engine::Vec3> offsets = std::vector<engine::Vec3>(4);
    // A relative share, not a probability: patterns weighing 1 and 3 make PickPattern's draw run
    // from 0 to 4.
    float weight = 1;
};

// The numbers are written out so that reordering the names does not change the value of a stored
// setting.
enum class ActivationTiming { OnSequenceStart = 0, OnEntryAnimation = 1, OnPlayAnimation = 2, OnExitAnimation = 3, OnDuplication = 4, OnEveryAnimation = 5 };
const char* ActivationTimingName(ActivationTiming t);

struct RandomActivationSettings {
    bool enableRandomActivation = true;
    std::vector<engine::Ref<engine::GameObject>> targetObjects;
    float groupActivationChance = 0.5f;
    ActivationTiming timing = ActivationTiming::OnSequenceStart;
    bool applyToDuplicates = true;
};

// Plays a shape character's pass again and again: an entry, a wait for a touch (the hint hand after
// 5 s), a main animation chosen in turn or at random (sometimes with copies laid out by a weighted
// pattern), an exit unless the main one was "Shape_Spin", the completion event and a 2 s pause.
class RandomAnimationController : public engine::Component {
public:
    using HandTutorialHandler = RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler;
    static constexpr const char* kSpin = "Shape_Spin";
    static constexpr float kHintDelay = 5.f;
    static constexpr int kStartFrames = 60;

    // Template data.
    engine::Ref<engine::Animator> animator;
    engine::Ref<HandTutorialHandler> handTutorial;
    std::vector<AnimationAudioPair> entryAnimations, playAnimations, exitAnimations;
    bool useSharedIndices = true;
    bool randomizeAnimations = false;
    std::vector<DuplicationPattern> duplicationPatterns;
    RandomActivationSettings activationSettings;
    float duplicateRadius = 2;
    bool useLegacyPositioning = false;
    float duplicationChance = 0.3f;
    bool alwaysDuplicateFirstTime = true;
    std::string duplicateTemplate;
    bool copyVisualComponents = true;
    float scaleDownDuration = 0.5f;
    // Falls from 1 at time 0 to 0 at time 1, so it works as a shrinking factor over normalized
    // time.
    engine::AnimationCurve scaleDownCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    bool showDebugInfo = true;
    bool showAudioDebugInfo = true;
    // The initializer runs for each controller built, so characters do not share an event unless
    // one is assigned to several of them.
    std::shared_ptr<engine::BindableEvent<>> OnSequenceCompleted = std::make_shared<engine::BindableEvent<>>();
    bool isSpin = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Stores the point without moving the object. The spawner relies on this when it places a new
    // character far away and passes the real spawn point here.
    void SetPosition(engine::Vec3 pos) { _originalPosition = pos; }
    void ResetPosition();
    void OnUserTap();
    // Static because the shared counters belong to no single character; the spawner can call it
    // before the first one exists.
    static void ResetStaticIndices();
    void ForceCleanupDuplicates();
    const AnimationAudioPair* GetCurrentEntryAnimation() const;
    const AnimationAudioPair* GetCurrentPlayAnimation() const;
    const AnimationAudioPair* GetCurrentExitAnimation() const;
    void PlaySpecificAnimation(const AnimationAudioPair* animPair);

    bool IsSequenceRunning() const { return isSequenceRunning; }
    bool IsAnimationPlaying() const { return _isAnimationPlaying; }
    bool IsWaitingForUserTap() const { return waitingForUserTap; }
    // A reference to the live list, not a snapshot: copy it before calling anything that may add
    // or remove copies.
    const std::vector<engine::Ref<engine::GameObject>>& Duplicates() const { return duplicates; }
    const std::vector<bool>& CurrentActivationPattern() const { return currentActivationPattern; }

    // Pure parts of the pass, for tests and for the copies' layout.
    static engine::Vec3 GetPatternOffset(const DuplicationPattern& pattern, int i, bool legacy, float radius);
    static DuplicationPattern CreateFallbackPattern(float radius);
    // The pattern a draw in [0, sum of weights] picks.
    static int PickPattern(const std::vector<DuplicationPattern>& patterns, float draw);
    int GetNextEntryAnimationIndex();
    int GetNextPlayAnimationIndex();
    int GetNextExitAnimationIndex();
    bool ShouldCreateDuplicates();

    // Inline statics have one instance across all source files and last as long as the program. A
    // newly spawned character therefore finds the values its predecessor left, while the instance
    // counters below start again at 0.
    static inline int sharedEntryAnimationIndex = 0, sharedPlayAnimationIndex = 0, sharedExitAnimationIndex = 0;
    static inline bool staticHasPlayedOnce = false;

private:
    void StartAnimationSequence();
    engine::Routine RunFullAnimationSequence();
    engine::Routine PlayEntry();
    engine::Routine PlayExit();
    // The coroutine frame keeps the pointer, not the pair. Changing the list that holds the pair
    // during the pass could leave the pointer dangling.
    engine::Routine PlayMainAnimations(const AnimationAudioPair* pair);
    engine::Routine PlayAnimationAndWait(const AnimationAudioPair* pair);
    engine::Routine WaitForAnimationComplete(const std::string* name);
    engine::Routine CreateDuplicatesAndPlayAnimation(const AnimationAudioPair* pair);
    engine::Routine PlayOnDuplicate(engine::Ref<engine::GameObject> copy, const std::string* name);
    engine::Routine ScaleDownAndDestroyDuplicates();
    // Shared ownership keeps the flag valid for whichever side lives longer, the shrinking routine
    // or the code watching for its end.
    engine::Routine ScaleDownSingleDuplicate(engine::Ref<engine::GameObject> copy, std::shared_ptr<bool> done);
    // Taking the clip by value puts a shared_ptr in the coroutine frame, which keeps the sound
    // alive through the delay.
    engine::Routine DelayedSound(std::shared_ptr<engine::AudioClip> clip, float delay);
    engine::Routine ResetPos();
    void PlayAudioForAnimation(const AnimationAudioPair& pair);
    void PlayAnimationOnDuplicates(const std::string* name);
    void CreateDuplicatesWithPattern();
    void ApplyRandomActivation(ActivationTiming moment);
    bool AnimationExists(const std::string& name) const;
    DuplicationPattern SelectRandomPattern();
    void Info(const std::string& line) const;
    // Receives both counters by reference, so the same code can serve the entry, play and exit
    // lists.
    int NextIndex(int count, int& shared, int& own);
    void DestroyDuplicates();

    int instanceEntryAnimationIndex = 0, instancePlayAnimationIndex = 0, instanceExitAnimationIndex = 0;
    bool instanceHasPlayedOnce = false;
    bool isSequenceRunning = false;
    bool _isAnimationPlaying = false;
    bool waitingForUserTap = false;
    bool userTapReceived = false;
    DuplicationPattern currentPattern;
    // A default pattern looks like a real one, with count 1 and weight 1, so this flag is needed
    // to tell whether currentPattern means anything.
    bool hasCurrentPattern = false;
    std::vector<bool> currentActivationPattern;
    std::vector<engine::Ref<engine::GameObject>> duplicates;
    engine::Vec3 _originalPosition{};
    std::string mainName_;
    bool warnedNoVisuals_ = false;
};
