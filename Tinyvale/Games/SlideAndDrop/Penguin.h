#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Tinyvale/Games/SlideAndDrop/Entities.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class Material;
class ParticleSystem;
class SpriteRenderer;
} // namespace engine
namespace RyxBase::Core::Scripts {
class MiniGameAudioHandler;
}

namespace SlideAndDrop {

class Ocean;

// The sea's look handed to a penguin that enters it (copied whole).
struct WaterData {
    engine::Ref<engine::ParticleSystem> foam, wave;
    std::shared_ptr<engine::Material> waterMat; // tints below the water line; one per penguin
    std::shared_ptr<engine::Material> defaultMat;
    std::string floatPointID = "_FloatPoint", tintID = "_Tint";

    void SetWaterHeight(float yPos);
    void SetWaterColor(engine::Color color);
};

// The penguin: dragged about and let go, it is handed to the entity under it.
class DropHandler : public IObject,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IPointerUpHandler {
public:
    static constexpr float kHeldZ = -45;

    // Template data.
    int slideLayer = 0;
    float interactionRadius = 1;
    float waterHeightOffset = 0.5f;
    engine::Ref<engine::BoxCollider2D> MainCollider;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> wave; // its own ripple, shown while it is in the water

    // Run time.
    engine::Ref<SlideManager> slideManager;
    engine::Ref<Ocean> ocean;
    WaterData waterData;
    engine::Vec3 offset{};
    bool isInsideWater = false;
    engine::Coroutine floatRoutine;
    float bannerGapValue = 0;
    float width = 0, height = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderersList;
    std::string currentAnimation;

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnReleased() override;

    // The same in world points, for callers without a pointer.
    void PressAt(engine::Vec2 world);
    void DragTo(engine::Vec2 world);
    bool held() const { return held_; }

    void OnPenguinDropped();
    void StartFloating();
    void StopFloating();
    void SetWaterMaterial(engine::Color color);
    void SetDefaultMaterial();
    void SetAnimation(SlideType type);
    void PlayAnimation(const std::string& state);
    void DropIntoOcean();
    float WaterHeightOffset() const { return waterHeightOffset; }
    engine::Vec2 GetWorldPosition(const engine::ui::PointerEventData& e) const;

private:
    engine::Routine Float();
    int pointerId_ = -1;
    bool held_ = false;
};

// The sea: penguins hop in with a splash, turn blue below the water line and bob.
class Ocean : public IEntity {
public:
    static constexpr int kHitSlots = 25;

    // Template data.
    std::shared_ptr<engine::AudioClip> splashSound;
    float width = 50, height = 50, depth = 50;
    float waterLine = 0; // above the ocean's origin, in its own frame
    engine::Ref<engine::ParticleSystem> foam, wave;
    std::string splash; // template of the splash made on each penguin that drops in
    engine::Color waterColor{0.2f, 0.5f, 0.9f, 0.5f};
    std::shared_ptr<engine::Material> waterMaterial;

    // Run time.
    engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler> _audioHandler;
    engine::Ref<engine::BoxCollider2D> oceanCollider;
    float oceanTop = 0, bottom = 0, startZ = 0;
    engine::ContactFilter2D filter2D;
    std::vector<engine::RaycastHit2D> raycastHits;
    engine::Event<DropHandler*> OnEnteredWater;
    WaterData waterData;
    engine::Coroutine dropRoutine;
    std::map<const IObject*, engine::Coroutine> iObjectsDictionary;

    void Start() override;
    void HandleObject(IObject* interactee) override { DropPenguinIntoOcean(interactee); }
    // A later drop of the same object replaces the earlier one.
    void DropPenguinIntoOcean(IObject* penguin);
    // Ends a drop still under way (the penguin was picked up before it reached the water).
    void CancelDrop(const IObject* penguin);
    bool Dropping(const IObject* penguin) const;
    void OnChildAttached(IObject* child) override;
    void OnChildRemoved(IObject* child) override;
    void AddWaterVisuals(DropHandler* penguin);
    float GetZOrder(float objectBottom) const;
    float WaterLine() const;

private:
    engine::Routine LerpPenguinIntoOcean(engine::Ref<IObject> penguin);
    bool setUp_ = false;
};

} // namespace SlideAndDrop
