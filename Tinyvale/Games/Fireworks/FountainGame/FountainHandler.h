#pragma once
#include <string>
#include <vector>

#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class AudioClip;
class ParticleSystem;
class Transform;
namespace ui {
class Canvas;
class RectTransform;
} // namespace ui
} // namespace engine

namespace Tinyvale::Fireworks::FountainGame {

// A row of launchers on the UI; a finger that presses or slides onto one fires a fountain of its colour
// from the bottom of the screen below it. Several fingers play at once.
class FountainHandler : public NUX::GameUtils::SingletonBehaviour<FountainHandler>, public IGameHandler {
public:
    static constexpr float PARTICLE_EFFECT_Y_POS = -4.3f;
    // Whether launchers answer; set by the first StartGame and never cleared.
    static inline bool IsGameActive = false;

    // Template data.
    engine::Ref<engine::ui::Canvas> _canvas;
    std::string _fountainParticleEffect;
    std::shared_ptr<engine::AudioClip> _fountainEffect;
    std::vector<engine::Ref<engine::ui::RectTransform>> _fountainLaunchers;
    std::vector<engine::Color> _fountainColors;

    void Awake() override;
    void Start() override;
    void StartGame() override;
    void StopGame() override {}
    void PlayFountainEffect();
    // Counted per fountain fired.
    void CountFountain();
    int fountains() const { return _fountains; }

    engine::Transform* fountainsParent() const { return _fountainParticleEffectsParent.get(); }

private:
    engine::Routine BuildFountains();
    engine::Ref<engine::Transform> _fountainParticleEffectsParent;
    int _fountains = 0;
};

// A launcher: pressing or sliding onto it fires its fountain, unless that fountain still plays.
class FountainTouchHandler : public engine::Component, public engine::ui::IPointerEnterHandler {
public:
    void Awake() override;
    void SetParticleSystem(engine::ParticleSystem* particleSys);
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    engine::ParticleSystem* particleSystem() const { return _particleSystem.get(); }

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::Transform> _fountainLauncherTransform;
};

} // namespace Tinyvale::Fireworks::FountainGame
