#pragma once
#include <memory>
#include <stack>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class TargetJoint2D;
class Transform;
} // namespace engine

// The toys a child pulls, pushes and swings. Most are bodies held by the template's hinges and springs;
// while dragged they get a default target joint that is taken off on release, so they swing back.

namespace BusyBoard::Common::Scripts {
using AudioClipPtr = std::shared_ptr<engine::AudioClip>;
// A default target joint on the object (an existing one is kept).
engine::Ref<engine::TargetJoint2D> AddDragJoint(engine::Component* owner, engine::Ref<engine::TargetJoint2D> joint);
void RemoveDragJoint(engine::Ref<engine::TargetJoint2D>& joint);
// Puts the object at a world point (its z kept), with its drag joint's target there too.
void HoldAt(engine::Component* owner, const engine::Ref<engine::TargetJoint2D>& joint, engine::Vec2 point);
// `v` shortened to `radius` when longer.
engine::Vec2 ClampLength(engine::Vec2 v, float radius);
// Plays a clip once on the shared channel.
void PlayOnce(const AudioClipPtr& clip);
} // namespace BusyBoard::Common::Scripts

// A rubber band hooked over its peg: released over the peg it snaps on, elsewhere it flies free.
class BandController : public engine::Component,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler,
                       public engine::ITriggerHandler2D {
public:
    engine::Ref<engine::Transform> targetLock;
    engine::Ref<engine::TargetJoint2D> _targetJoint;
    bool isDragging = false, isLocked = false;
    BusyBoard::Common::Scripts::AudioClipPtr _bandOpenAudio, _bandCloseAudio;

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

// A hanging bell: dragged within a short reach of where it hangs, it rings when let go.
class BellController : public engine::Component,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler {
public:
    static constexpr float MOVEMENT_RADIUS = 2;
    engine::Ref<engine::TargetJoint2D> _targetJoint;
    engine::Ref<engine::Transform> _anchor;
    BusyBoard::Common::Scripts::AudioClipPtr bellSound;

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
};

namespace BusyBoard::Scripts::ChainLock {
// A door chain: its end follows the finger within reach of its anchor and locks into the rail when let
// go over it.
class ChainLockController : public engine::Component,
                            public engine::ui::IBeginDragHandler,
                            public engine::ui::IDragHandler,
                            public engine::ui::IEndDragHandler,
                            public engine::ITriggerHandler2D {
public:
    static constexpr float MOVEMENT_RADIUS = 6;
    engine::Ref<engine::Transform> _slideTransform, _anchor;
    engine::Ref<engine::TargetJoint2D> _targetJoint;
    bool isPlaced = false, isDragging = false;
    Common::Scripts::AudioClipPtr _chainFreeSound;
    std::vector<Common::Scripts::AudioClipPtr> _chainLockSounds;

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};
} // namespace BusyBoard::Scripts::ChainLock

// A latch hook turning on its hinge (the parent): it clicks into its eye, and clacks free when it drops.
class HookController : public engine::Component,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler,
                       public engine::ICollisionHandler2D {
public:
    engine::Ref<engine::Collider2D> _collisionCollider, _hookCollider;
    engine::Ref<engine::Transform> tip;
    engine::Ref<engine::TargetJoint2D> _targetJoint;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    int _freeSortOrder = 0, _holdSortOrder = 5;
    engine::Vec3 startDirection{};
    bool isHeld = false, isAudioReady = false;
    BusyBoard::Common::Scripts::AudioClipPtr lockAudio, unlockAudio;

    void Start() override;
    void Update() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

// A pulley thread: pulling it down lowers one load and lifts the other, never beyond `travel` from
// where they hung at the start.
class ThreadController : public engine::Component,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IEndDragHandler {
public:
    engine::Ref<engine::Transform> Hook, OtherHook;
    float previousYPosition = 0;
    float travel = 1.5f; // how far either load may move from its starting height

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData&) override {}

private:
    float hookRest_ = 0, otherRest_ = 0;
};

// A movable part of a face: it turns about its own position after the finger.
class BodyMovements : public engine::Component,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
public:
    engine::Ref<engine::TargetJoint2D> _targetJoint;
    engine::Vec3 startDirection{};
    BusyBoard::Common::Scripts::AudioClipPtr _TouchSound;

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
};

// One bar of the wind chimes: a finger arriving pushes it away, and it rings as the finger leaves.
class BarChimesController : public engine::Component, public engine::ui::IPointerEnterHandler, public engine::ui::IPointerExitHandler {
public:
    int speed = 2000;
    BusyBoard::Common::Scripts::AudioClipPtr bellSound;

    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;
};

// A gong: a press swings it back, and it booms as the finger lifts.
class GongController : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
    int speed = 2000;
    BusyBoard::Common::Scripts::AudioClipPtr bellSound;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
};

// The basketball corner: where a lost ball comes back, and its sounds.
class BasketballGameHandler : public NUX::GameUtils::SingletonBehaviour<BasketballGameHandler> {
public:
    engine::Ref<engine::Transform> dropPoint, resetPoint;
    BusyBoard::Common::Scripts::AudioClipPtr ballHeldAudio, ballDroppedAudio, basketAudio;
};

namespace BusyBoard::Scripts::BasketBall {
// The ball: held, it floats at the finger; let go, it falls, bounces and swishes through the hoop.
class BallHandler : public engine::Component,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IPointerUpHandler,
                    public engine::ICollisionHandler2D,
                    public engine::ITriggerHandler2D {
public:
    engine::Ref<engine::Rigidbody2D> _rigidBody;
    engine::Ref<engine::Collider2D> _collider;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    bool isBallAudioReady = false, isHeld = false;

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};
} // namespace BusyBoard::Scripts::BasketBall

// A marble in a maze: while pressed it goes to the finger, but only over the maze's floor. It takes the
// drag itself (doing nothing with it), so a moving finger neither pans the board nor ends the press.
class ObjectController : public engine::Component,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler,
                         public engine::ui::IDragHandler {
public:
    bool _isClicked = false;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData&) override {}
    void Update() override;
};

// The abacus: how far a bead slides across its row.
class AbacusGameHandler : public engine::Component {
public:
    float distanceToMove = 1;
};

class BeadHandler : public engine::Component {
public:
    BusyBoard::Common::Scripts::AudioClipPtr _beadAudio;
};

// One row of beads on two stacks; a tap on a side sends one bead across, one at a time.
class AbacusRowHandler : public engine::Component {
public:
    std::vector<engine::Ref<BeadHandler>> beads; // left to right
    engine::Ref<AbacusGameHandler> _abacusGameHandler;
    std::stack<engine::Ref<BeadHandler>> beadStackLeft, beadStackRight;
    bool isReady = true;

    void Start() override;
    void MoveRight();
    void MoveLeft();

private:
    void Move(std::stack<engine::Ref<BeadHandler>>& from, std::stack<engine::Ref<BeadHandler>>& to, float direction);
};

class RowClickHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    enum class Side { Left = 0, Right = 1 };
    Side _side = Side::Left;
    engine::Ref<AbacusRowHandler> _abacusRowHandler;

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
};

// A loose bead on a wire: it follows the finger through physics, rattling while it moves.
class BeadController : public engine::Component,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler {
public:
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    BusyBoard::Common::Scripts::AudioClipPtr _beadSound;

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
};

// Googly eyes: the pupils look at a held finger and drift back to the middle when it lifts.
class EyeController : public engine::Component {
public:
    engine::Ref<engine::Transform> _eyeBaseTransform;
    std::vector<engine::Ref<engine::Transform>> _eyeTransforms;
    float _eyeRadius = 0.3f;

    void Update() override;
};
