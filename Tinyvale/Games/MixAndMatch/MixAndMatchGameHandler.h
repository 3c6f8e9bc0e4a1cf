#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

class HandTutorial;

namespace engine {
class AudioClip;
class GameObject;
class SpriteRenderer;
class Transform;
namespace ui {
class Canvas;
}
} // namespace engine

namespace Tinyvale::Games::MixAndMatch {

enum class PartType { Top = 0, Middle = 1, Bottom = 2 };

class PartHandler;

// A character builds from three strips, top, middle and bottom, each a ring of three slots swiped
// sideways; when the three centre parts belong together the whole character dances on its colour,
// and a circle wipe deals a new mix.
class MixAndMatchGameHandler : public NUX::GameUtils::SingletonBehaviour<MixAndMatchGameHandler> {
public:
    static constexpr const char* kTutorialKey = "Mix & Match";

    struct CharacterData {
        std::string completeCharacter; // template; may be empty
        std::string topPart, middlePart, bottomPart;
        engine::Color bgColor{1, 1, 1, 1};
        std::shared_ptr<engine::AudioClip> victorySound; // may be empty
    };

    // Template data.
    float dragSpeed = 1;
    float transitionCompleteTime = 0.3f;
    float minDeltaMove = 1;
    float maxDeltaMove = 4;
    engine::Ref<engine::Transform> extremePoint;
    std::vector<CharacterData> characterDataList;
    engine::Ref<engine::Transform> topsParent, middlesParent, bottomsParent;
    engine::Ref<engine::Transform> completeParent;
    engine::Ref<engine::SpriteRenderer> completeBg;
    engine::Ref<engine::GameObject> bordersObject;
    engine::Ref<engine::GameObject> singleMask, multipleMask;
    engine::Ref<engine::Transform> partPositionTop, partPositionMiddle, partPositionBottom;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::GameObject> _buttonTick, _buttonCross;
    std::vector<std::shared_ptr<engine::AudioClip>> _victorySoundsList;
    bool isAudioMute = false;
    bool isVertical = false;
    bool isMatchingGame = true;
    bool isFullScreenMode = false;
    engine::Ref<HandTutorial> _handTutorial;

    // Computed.
    engine::Vec3 screenDimensions{};
    std::vector<std::string> topObjectsList, middleObjectsList, bottomObjectsList;
    int randomTopIndex = 0, randomMiddleIndex = 0, randomBottomIndex = 0;
    engine::Ref<PartHandler> activeTopPart, activeMiddlePart, activeBottomPart;

    void Awake() override;
    void Start() override;

    void OnClick_TickButton();
    void OnClick_CrossButton();
    void CheckMatch(bool isFromTickButton);
    // The character whose three parts the centre slots show, or -1.
    int GetMatchIndex() const;
    int GetRandomIndex(PartType type) const;
    int GetPreviousObjectIndex(PartType type, int index) const;
    int GetNextObjectIndex(PartType type, int index) const;
    std::string GetObjectAt(PartType type, int index) const;
    engine::Transform* GetPartObjectPosition(PartType type) const;
    engine::Color GetCharacterColor(const std::string& partTemplate) const;
    // The first record holding that part template in that strip's place, or -1.
    int GetCharacterIndex(PartType type, const std::string& partTemplate) const;
    void SetActivePart(PartType type, PartHandler* part);
    PartHandler* GetActivePart(PartType type) const;
    void SetPartsMovable(bool value);
    void SwapMode(bool isFinish);
    void FadeBorders(float finalValue, float duration, std::function<void()> OnComplete);
    static void SetMaskInteraction(engine::Transform* t);
    void ReloadLevel();
    void RestartParts(engine::Transform* parent);
    void ShowHandTutorial();
    void ShowHandAt(PartHandler* part, std::function<void()> OnComplete);
    void ActivateHandleTutorial();
    void DeactivateHandleTutorial();
    void TutorialComplete();

    int matches() const { return matches_; }

private:
    const std::vector<std::string>& List(PartType type) const;
    void PickStartingParts();
    void MeasureScreen();
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip) const;
    engine::Routine WaitAndShowHand();

    int matches_ = 0;
};

// Parts and characters in the full-screen layout take a fixed scale.
class CharacterScaler : public engine::Component {
public:
    float refScale = 1.2f;
    void Start() override;
};
class PartScaler : public engine::Component {
public:
    void Start() override;
};
class PartObjectScaler : public engine::Component {};

} // namespace Tinyvale::Games::MixAndMatch
