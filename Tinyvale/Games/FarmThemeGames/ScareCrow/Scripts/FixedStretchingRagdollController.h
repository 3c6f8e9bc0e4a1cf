#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Animator;
class GameObject;
class HingeJoint2D;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace ScareCrow::Scripts {

// A stretchable limb: the finger pulls its far end and the limb grows towards it, leaning the body it
// hangs from and spinning up the body's motor.
struct Limb {
    engine::Ref<engine::Transform> limb;        // stretched along its x axis
    engine::Ref<engine::Transform> limbExtreme; // the far end the finger pulls (not a child of the limb)
    engine::Ref<engine::SpriteRenderer> limbSprite;
    float lerpFactor = 0.5f;
    float _currentSpeed = 0;
    bool _toScale = false;
    engine::Ref<engine::HingeJoint2D> _limbJoint;
    engine::Ref<engine::HingeJoint2D> _rootJoint;
    engine::Vec3 _dir{}, _dirNormalized{};
    engine::Vec2 _initialAnchorValues{};
    engine::Vec3 _initialScale{1, 1, 1};
    int _maxRotationValue = 500;
    int _minRotationValue = -500;

    void InitializeLimb(engine::HingeJoint2D* rootJoint, engine::Vec3 initialScale);
    // The stretched length (0 while the limb is not held).
    float ScaleTheLimb();
    void SetMotorRotation(float multiplierValue);
    void ResetAnchorValues();
};

// The scarecrow on its hinge: limbs stretch with a laugh, the body swings when dragged, and every
// release puts it back to rest.
class FixedStretchingRagdollController : public engine::Component {
public:
    static constexpr float kStretchLaugh = 3.f; // beyond this a pull makes it laugh
    static constexpr float kStretchWide = 5.f;  // beyond this it laughs hardest
    static constexpr float kMaxMotorSpeed = 500.f;

    // Template data.
    engine::Ref<engine::GameObject> body;
    bool toRotate = true;
    float minSpeed = -500, maxSpeed = 500;
    float swingIntervalMin = 1, swingIntervalMax = 3;
    std::vector<Limb> limbs;
    engine::BindableEvent<> onTappedOnLimb, onStretchingStart, onStretching, onStretchingEnd;
    engine::Ref<engine::Transform> tutorialStartTransform;
    std::string _idleHash = "Idle", _laughHash = "Streching_0", _strechingStartHash = "Streching_1", _strechingHash = "Streching_2";

    void Start() override;

    void OnLimbSelected(int index);
    void ScaleTheSelectedLimb(int index);
    void OnLimbDeselect(int index);
    void StartDragging();
    void MoveTheBody();
    void StopMovingTheBody();
    void StopDragging();

    engine::HingeJoint2D* bodyJoint() const { return _bodyJoint.get(); }
    float distance() const { return _distance; }
    bool limbSelected() const { return _limbSelected; }
    const std::string& CurrentState() const { return current_; }

    // The animation for a pull of that length.
    static const char* StateForDistance(float d);

private:
    engine::Routine StretchSoundRoutine();
    void PlayState(const std::string& state, bool restart);
    bool ValidLimb(int index) const { return index >= 0 && index < static_cast<int>(limbs.size()); }

    engine::Ref<engine::HingeJoint2D> _bodyJoint;
    std::vector<engine::Vec3> _initialScales;
    engine::Ref<engine::Animator> _animator;
    float _currentSpeed = 0;
    bool _limbSelected = false;
    bool _isSwingingForward = true;
    float _timer = 0;
    float _distance = 0;
    engine::Vec2 _initialAnchorValues{};
    engine::Vec3 _initialMousePosition{};
    engine::Ref<engine::HingeJoint2D> _hingeJoint;
    engine::Tween _movingTween;
    std::string current_;
};

// Pointer input on a limb's far end: press, drag the end with the finger, release.
class LimbHandle : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IDragHandler,
                   public engine::ui::IPointerUpHandler {
public:
    engine::Ref<FixedStretchingRagdollController> controller;
    int index = 0;
    engine::Vec3 restLocalPosition{};
    engine::Vec3 restLimbEuler{};

    void Start() override;
    // Not held, the end stays at the limb's tip as the body swings.
    void LateUpdate() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

private:
    bool held_ = false;
};

// Pointer input on the body: press, drag to swing, release.
class BodyHandle : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IDragHandler,
                   public engine::ui::IPointerUpHandler {
public:
    engine::Ref<FixedStretchingRagdollController> controller;
    engine::BindableEvent<> onPressed;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
};

} // namespace ScareCrow::Scripts
