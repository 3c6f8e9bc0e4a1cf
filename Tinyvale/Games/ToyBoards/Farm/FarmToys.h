#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
} // namespace engine

// The farm board's tap and contact toys. Each starts from the board template and returns to its
// starting state by itself; none keeps a score.

namespace ToyBoards {
using AudioClipPtr = std::shared_ptr<engine::AudioClip>;
using AnimClipPtr = std::shared_ptr<engine::AnimationClip>;
using SpritePtr = std::shared_ptr<engine::Sprite>;

// A toy the child drags about (the scissors); let go, it flies back to where it started.
class DragAndReturn : public engine::Component,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
public:
    float returnTime = 0.4f;
    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

private:
    engine::Vec3 home_{};
    engine::Ref<engine::Rigidbody2D> body_;
};

// Plays the animator's state named after the clip from its start; the clip's length (0 without one).
float Play(engine::Animator* animator, const AnimClipPtr& clip);
float Length(const AnimClipPtr& clip);
// The app's one sound channel, or nothing in a scene without the app object.
void PlaySound(const AudioClipPtr& clip);
void PlaySoundWithLoop(const AudioClipPtr& clip);
void StopSound(float fade);
void SetSoundLoop(bool loop);
void ResetSoundsAudioHandler();
// The world point under a screen position, through the main camera.
engine::Vec2 PointerWorld(engine::Vec2 screen);
// Follows the finger with a physics move of the body (or the transform when there is none).
void FollowPointer(engine::Component* self, engine::Rigidbody2D* body, engine::Vec2 screen);
} // namespace ToyBoards

// A barn whose door lets the animals out one after another.
class AnimalFarmHouseController : public engine::Component {
public:
    bool waitForAnimComplete = false;
    engine::Ref<engine::Animator> houseAnimator;
    ToyBoards::AnimClipPtr DoorOpen, DoorClose;
    ToyBoards::AudioClipPtr _doorSound;
    std::vector<engine::Ref<engine::Animator>> animals; // the parent of each is the animal's holder
    std::vector<ToyBoards::AudioClipPtr> animalsSound;
    std::vector<ToyBoards::AnimClipPtr> animalsClips;
    int animalCounter = 0;

    void HouseOnClicked();

private:
    engine::Routine LetOut();
};

// A grass tuft that hides a different animal each time it opens.
class GrassController : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Ref<engine::Animator> _animator;
    ToyBoards::AnimClipPtr openAnim;
    ToyBoards::AudioClipPtr openAudio;
    std::vector<ToyBoards::SpritePtr> animalList;
    std::vector<ToyBoards::AudioClipPtr> animalSoundList;
    engine::Ref<engine::SpriteRenderer> animal;
    std::vector<int> animalIndex{0, 1, 2, 3, 4, 5};
    int Counter = 0;
    int TempValue = 0;
    bool isReady = true;

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void SetAnimal();

private:
    engine::Routine Open();
};

// A patch of mud that yields a potato on the third dig.
class MudAndPotatoController : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Ref<engine::Animator> animator;
    ToyBoards::AnimClipPtr mudAnim, backToNormalAnim, idleAnim, backAnim;
    engine::Ref<engine::GameObject> potato;
    int mudTapCount = 0;
    int totalTapCount = 3;
    bool waitForAnimComplete = false;
    ToyBoards::AudioClipPtr _DigSound, _PopUpSound;

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnClicked();
    void UnLoadPotato();

private:
    engine::Routine Dig();
};

// The rain cloud the child drags over the fruit spots.
class CloudController : public engine::Component,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler {
public:
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    ToyBoards::AudioClipPtr _beadSound;
    engine::Ref<engine::Animator> _animator;
    ToyBoards::AnimClipPtr idleCloud, rainCloud;

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
};

// A fruit spot that grows its fruit when the rain reaches it, shows it, lets it go and rests.
class FruitsGrown : public engine::Component, public engine::ITriggerHandler2D {
public:
    engine::Ref<engine::Animator> _animator;
    ToyBoards::AnimClipPtr GrowAnim, DisapearAnim;
    bool GrowStatus = true;
    float seconds = 0;
    ToyBoards::AudioClipPtr _PopSound;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine Grow();
};

// The watering can: dragged, it tips and pours; let go, it flies home.
class RosePlantAndWaterController : public engine::Component,
                                    public engine::ui::IBeginDragHandler,
                                    public engine::ui::IDragHandler,
                                    public engine::ui::IEndDragHandler {
public:
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    ToyBoards::AudioClipPtr _beadSound;
    engine::Ref<engine::Animator> _roseAnimator;
    ToyBoards::AnimClipPtr idleAnim;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Vec3 initailPosOfWaterContainer{};
    bool WaterContainerOn = false;

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

private:
    engine::Routine Settle();
    engine::Coroutine settle_;
};

// The rose, which grows when the can's water reaches it.
class RosePlant : public engine::Component, public engine::ITriggerHandler2D {
public:
    engine::Ref<engine::Animator> _animator;
    ToyBoards::AnimClipPtr GrowAnim;
    engine::Ref<RosePlantAndWaterController> _rosePlantAndWaterController;
    ToyBoards::AudioClipPtr _RosePlantSound;
    float seconds = 0;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine Grow();
};

// Scissors that shear the sheep while they touch it.
class ScisoorHandler : public engine::Component, public engine::ITriggerHandler2D {
public:
    engine::Ref<engine::Animator> _ScisoorAnimator;
    ToyBoards::AnimClipPtr ScisoorCuttingAnim, ScisoorIdleAnim;
    engine::Ref<engine::Animator> _SheepAnimator;
    ToyBoards::AnimClipPtr SheepIdleCuttingAnim, SheepIdleAnim;
    ToyBoards::AudioClipPtr _ScisoorSound;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};
