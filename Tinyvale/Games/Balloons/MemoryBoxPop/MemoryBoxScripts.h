/*
 * Declares the three scripts of the game and the settings they share. The manager holds the scene
 * references, the tuning values and the state of the round. A box reports its tap to the manager
 * through Instance and gets animation names, sounds and the lock from it, while the character acts
 * only on what the manager tells it. The settings are public fields for a scene builder to fill
 * in, so a default here holds just where the builder sets nothing.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "Tinyvale/Games/Balloons/Common/PointerClickHandler.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

// On each memory-box character: its animations and the balloon in its hand.
class MemoryBoxCharacterScript : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> balloonSR;
    // State names filled in by whoever builds the character; with an empty one, its play call does
    // nothing.
    std::string idleAnimConstant, thinkingAnimConstant, happyAnimConstant, sadAnimConstant;

    void PlayCharacterAnim_Idle() { Play(idleAnimConstant); }
    void PlayCharacterAnim_Thinking() { Play(thinkingAnimConstant); }
    void PlayCharacterAnim_Happy() { Play(happyAnimConstant); }
    void PlayCharacterAnim_Sad() { Play(sadAnimConstant); }
    void SetBalloonSR(std::shared_ptr<engine::Sprite> s);

private:
    void Play(const std::string& state);
};

// One box: opens to show its balloon; a tap while allowed checks it against the character's thought.
class BoxScript : public PointerClickHandler {
public:
    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<engine::SpriteRenderer> insideBalloon;
    // The sprite handed to the character on a win, kept apart from the one shown in the box.
    std::shared_ptr<engine::Sprite> separateBalloon;
    // False until the manager unlocks the row, so taps while the balloons are being shown have no
    // effect.
    bool canClick = false;
    // The z part of the punch that shakes a wrong box.
    float wrongShakeZval = 10;

    void SetCanClick(bool v) { canClick = v; }
    bool GetCanClick() const { return canClick; }
    void PlayBoxOpenAnimation();
    void PlayBoxCloseAnimation();
    void PlayBoxIdleAnimation();
    void SetInsideBallon(std::shared_ptr<engine::Sprite> s);
    void SetSeparateBallon(std::shared_ptr<engine::Sprite> s) { separateBalloon = std::move(s); }
    // Null when there is no renderer or no sprite, which CheckResult counts as wrong.
    std::shared_ptr<engine::Sprite> GetInsideBalloon() const;
    std::shared_ptr<engine::Sprite> GetSeparateBalloon() const { return separateBalloon; }
    // A tap on the box, as its click delivers it.
    void Tap();
    void StartWrong();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Wrong();
    int clickId_ = 0;
};

// The game: boxes show balloons and close, a character thinks of one, the right box gives it to them.
class MemoryBoxPopManager : public engine::Component, public IGameHandler {
public:
    using AudioList = std::vector<std::shared_ptr<engine::AudioClip>>;
    static MemoryBoxPopManager* Instance();

    // Parallel lists: one index has to mean the same balloon in both.
    std::vector<std::shared_ptr<engine::Sprite>> balloonSpriteArray, sepateBalloonSpriteArray;
    // The boxes are the children of boxParent, and the character is the first child of
    // characterParent.
    engine::Ref<engine::Transform> boxParent, characterBalloonHoldingPos, cloneballoonParent, characterParent;
    engine::Ref<engine::GameObject> thoughtHolder, characterHolder;
    engine::Ref<engine::SpriteRenderer> thoughtBalloonSR;
    std::vector<std::string> allCharacterArray;
    // World positions. Start overwrites the not-visible x and the start y with the place where the
    // holder stands.
    float characterVisible_XPos = 0, characterNotVisible_XPos = 8, characterStart_YPos = -3.5f;
    float boxParentStartYpos = -2, boxParentEndYpos = -3;
    std::string boxOpenAnimConstant, boxCloseAnimConstant, boxIdleAnimConstant;
    // In seconds. The round waits only for characterAppearTime before it unlocks taps, so a longer
    // boxMoveUpAnimTime would leave the boxes moving while they can be tapped.
    float boxMoveUpAnimTime = 0.5f, characterAppearTime = 1, boxOpenShowTime = 2;
    int choosenBalloonIndex = 0;
    // Handed to the random getter on each draw and not cleared between rounds, so the history
    // spans them.
    std::vector<int> usedBalloonIndexesHashSet;
    int lastElementRelaxationForBalloons = 2;
    std::vector<int> usedCharacterIndexListSEt;
    int randomCharacterIndex = 0;
    int lastElementRelaxationForCharacter = 1;
    // Full sizes to grow back to, read from the x scale in Awake and used for all three axes.
    float characterHolderInitialScale = 1, thoughtBoxInitialScale = 1;
    float cloneBalloonScaleFactor = 0.5f;
    // Set by the tapped box after a match, then read when the flying balloon reaches the
    // character.
    std::shared_ptr<engine::Sprite> correctSeparatedBalloon;
    // Index into Boxes of the box whose balloon the character thinks of.
    int randomBoxIndex = 0;
    AudioList correctAudioArray, wrongAudioArray, boxAppearAudioArray, levelCompleteAudioArray, boxOpenAudioArray,
        boxCloseAudioArray, characterSlideInAudioArray;

    void Awake() override;
    void Start() override;
    void StartGame() override;
    void StopGame() override {}

    void CanClickSetForAllBoxes(bool value);
    // True when the sprite is the thought balloon's: the win begins; otherwise the box shakes.
    bool CheckResult(engine::Transform* balloon, std::shared_ptr<engine::Sprite> balloonSprite);
    void SetCorrectSeparatedBalloon(std::shared_ptr<engine::Sprite> s) { correctSeparatedBalloon = std::move(s); }
    const std::string& GetBoxOpenAnimConstant() const { return boxOpenAnimConstant; }
    const std::string& GetBoxCloseAnimConstant() const { return boxCloseAnimConstant; }
    const std::string& GetBoxIdleAnimConstant() const { return boxIdleAnimConstant; }
    void PlayCharacterAnim_Idle();
    void PlayCharacterAnim_Thinking();
    void PlayCharacterAnim_Happy();
    void PlayCharacterAnim_Sad();
    void PlayCorrectAudio(float d) { Play(correctAudioArray, d); }
    void PlayWrongAudio(float d) { Play(wrongAudioArray, d); }
    void PlayBoxAppearAudio(float d) { Play(boxAppearAudioArray, d); }
    void PlayLevelCompleteAudio_Character(float d) { Play(levelCompleteAudioArray, d); }
    void PlayLevelCompleteAudio(float) {}
    void PlayBoxOpenAudio(float d) { Play(boxOpenAudioArray, d); }
    void PlayBoxCloseAudio(float d) { Play(boxCloseAudioArray, d); }
    void PlayCharacterSlideInAudio(float d) { Play(characterSlideInAudioArray, d); }

    std::vector<BoxScript*> Boxes() const;
    MemoryBoxCharacterScript* Character() const;
    // Follows the lock on the boxes, so it is true while a tap would be checked.
    bool waitingForTap() const { return waitingForTap_; }

private:
    engine::Routine GenerateGameData(float delay);
    engine::Routine GameOverMethod(engine::Ref<engine::Transform> balloon);
    engine::Routine DelayPlay(const AudioList* list, float delay);
    void Play(const AudioList& list, float delay);
    bool waitingForTap_ = false;
};
