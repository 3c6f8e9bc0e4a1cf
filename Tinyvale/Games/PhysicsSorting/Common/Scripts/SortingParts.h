#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class AudioClip;
class Collider2D;
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace PhysicsSorting::Common::Scripts {

// A basket: a trigger mouth (showing the front picture), a solid body (the back picture) and the snap
// point sorted objects go to. It counts the objects sorted into it.
class ContainerHandler : public engine::Component {
public:
    static constexpr const char* kVibrateTrigger = "Vibrate";

    engine::Ref<engine::Collider2D> _triggerCollider2D;
    engine::Ref<engine::Collider2D> _containerCollider2D;
    engine::Ref<engine::Transform> _dropTransform;
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<engine::GameObject>> droppedObjectList;
    int targetNumberOfObjects = 0;

    void Awake() override;

    engine::Collider2D* GetTriggerCollider() const { return _triggerCollider2D.get(); }
    engine::Collider2D* GetContainerCollider() const { return _containerCollider2D.get(); }
    engine::Vec3 GetDropPosition() const;
    engine::Vec3 GetDropRotation() const; // euler angles, each in 0..360
    engine::Vec2 GetDropScale() const;
    void Vibrate();
};

// On each object template: the sorting order once sorted, the looks of its kind (one object per look)
// and its landing sound.
class ObjectPreferences : public engine::Component {
public:
    int sortingOrderOnComplete = 7;
    std::vector<std::shared_ptr<engine::Sprite>> spriteList;
    std::shared_ptr<engine::AudioClip> _dropAudio;

    void SetSprite(int index);
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<ObjectPreferences>(); }
};

} // namespace PhysicsSorting::Common::Scripts
