/*
 * Holds the state that links the stages to the scene: stage numbers index the cards and tools,
 * while animals and mouths are kept as names and created when a round ends. Being a singleton, it
 * lets tools reach its audio through Instance().
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class Transform;
namespace ui { class RectTransform; }
} // namespace engine

class BrushingGameAnimals;

namespace _NewGames::Brushing::Scripts {

// The teeth-brushing game: four tool stages per animal, then a celebration and the next animal.
class BrushingMinigameManager : public NUX::GameUtils::SingletonBehaviour<BrushingMinigameManager> {
public:
    // Values must stay consecutive from zero and match kStageCount, because the code steps by
    // adding one and uses them as vector indices.
    enum class Stages { Waterfloss = 0, Sponge = 1, Brush = 2, Sparkle = 3 };
    static constexpr int kStageCount = 4;
    static constexpr float kCardTravel = 80;

    Stages curr_stage = Stages::Waterfloss;
    std::vector<engine::Ref<engine::ui::RectTransform>> uiCards;
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<std::string> mouthObjects;
    engine::Ref<engine::Transform> mouthParent;
    std::vector<std::string> animals;
    engine::Ref<engine::Transform> animalParent;
    engine::Ref<BrushingGameAnimals> currAnimal;
    // Starts at 1, so the first replacement is the second entry of animals; entry 0 comes up only
    // after the list wraps.
    int currAnimalIndex = 1;
    engine::Ref<engine::ParticleSystem> confetti, sparkles;
    std::shared_ptr<engine::AudioClip> confettiSound, smallVictorySound;
    engine::Vec3 animalPosition{};
    engine::Vec3 animalAwayOffset{24, 0, 0}; // where an animal goes once clean, from its place
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> progressbar;

    void Start() override;
    void SetCurrentStage(Stages stage);
    void ResetObject(engine::GameObject* tool);
    engine::Vec3 GetSafeLeftPosition(engine::GameObject* tool);
    void CurrentStageCompleted();
    engine::Routine ResetMiniGame();

    int animalsDone() const { return animalsDone_; }

    static const char* StageName(Stages s);

private:
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    // Rises once per finished round, when the old animal is removed.
    int animalsDone_ = 0;
};

} // namespace _NewGames::Brushing::Scripts
