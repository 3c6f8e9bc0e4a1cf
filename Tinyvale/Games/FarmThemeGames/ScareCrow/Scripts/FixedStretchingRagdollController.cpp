/*
 * Turns touches into a scarecrow that stretches, leans and swings. A limb handle selects a limb,
 * moves its far end with the finger and asks for a rescale on each drag; the limb then spans
 * shoulder to finger, shifts the body hinge's connected anchor and speeds up its motor. The body
 * handle drives the same hinge from the pointer's travel. Calls have to come as press, drag,
 * release, because the press stores what the drag builds on. Beside a limb drag, a routine watches
 * the shared distance and fires the laugh events.
 */
#include "Tinyvale/Games/FarmThemeGames/ScareCrow/Scripts/FixedStretchingRagdollController.h"

#include <algorithm>
#include <cmath>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Joints2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "utils/Extensions/AnimatorExtensions.h"

namespace ScareCrow::Scripts {

namespace {
// Shorter vectors count as having no direction, which avoids dividing by a length of zero.
constexpr float kTiny = 0.00001f;

// Copies the motor and writes it back with only the speed changed, so the torque cap survives. A
// null joint is ignored.
void SetMotorSpeed(engine::HingeJoint2D* joint, float speed) {
    if (!joint) return;
    engine::JointMotor2D m = joint->motor();
    m.motorSpeed = speed;
    joint->SetMotor(m);
}
} // namespace

// The anchor stored here is both the base for each lean and the value a release returns to, so
// this has to run while the body is at rest.
void Limb::InitializeLimb(engine::HingeJoint2D* rootJoint, engine::Vec3 initialScale) {
    if (limb) _limbJoint = limb->gameObject()->GetComponent<engine::HingeJoint2D>();
    _rootJoint = rootJoint;
    _initialScale = initialScale;
    if (rootJoint) _initialAnchorValues = rootJoint->connectedAnchor();
}

// Fits the limb between its shoulder and the far end. The length goes straight into the local x
// scale, which is right only for art one unit long under a parent of scale 1.
float Limb::ScaleTheLimb() {
    if (!_toScale || !limb || !limbExtreme) return 0;
    engine::Vec3 from = limb->position(), to = limbExtreme->position();
    engine::Vec3 dir = to - from;
    dir.z = 0;
    float d = dir.Length();
    engine::Log::Debug("Dis : " + std::to_string(d) + " " + std::to_string(_initialScale.x != 0 ? d / _initialScale.x : 0));
    limb->SetLocalScale({d, _initialScale.y, _initialScale.z});
    _dir = dir;
    _dirNormalized = d < kTiny ? engine::Vec3{} : dir * (1.f / d);
    // A world angle, because the direction was measured in world space and the body may be tilted.
    // A pull straight left gives 180.
    limb->SetEulerAngles({0, 0, std::atan2(dir.y, dir.x) * 180.f / 3.14159265f});
    if (_rootJoint) {
        // The lean is taken from the stored anchor each time, so it does not pile up over a drag.
        // With a rest scale of 1.5 and a factor of 0.5, k is 0.75: a pull of 2 to the right moves
        // the anchor by (0, -1.5), a pull of 2 upwards by (1.5, 0).
        float k = std::clamp(lerpFactor, 0.f, 1.f) * _initialScale.x;
        _rootJoint->SetConnectedAnchor(_initialAnchorValues + engine::Vec2{dir.y, -dir.x} * k);
    }
    SetMotorRotation(d);
    return d;
}

// The speed builds up from call to call: pulling right at length 2 gives 12, 24, 36 and so on up
// to the limit. Turning left takes 12 off per call instead of flipping the sign at once, and a
// purely vertical pull stops the motor.
void Limb::SetMotorRotation(float m) {
    if (!_rootJoint) return;
    engine::Log::Debug("Angle: " + std::to_string(_rootJoint->jointAngle()));
    float speed = _rootJoint->motor().motorSpeed;
    if (_dirNormalized.x > 0) speed = std::min(speed + 10 + m, static_cast<float>(_maxRotationValue));
    else if (_dirNormalized.x < 0) speed = std::max(speed - 10 - m, static_cast<float>(_minRotationValue));
    else speed = 0;
    _currentSpeed = speed;
    SetMotorSpeed(_rootJoint.get(), speed);
}

void Limb::ResetAnchorValues() {
    if (_rootJoint) _rootJoint->SetConnectedAnchor(_initialAnchorValues);
}

// Both 3 and 5 themselves fall in the middle state: 2.9 gives Streching_0, 3 and 5 give
// Streching_1, 5.1 gives Streching_2.
const char* FixedStretchingRagdollController::StateForDistance(float d) {
    if (d < kStretchLaugh) return "Streching_0";
    if (d <= kStretchWide) return "Streching_1";
    return "Streching_2";
}

// The body joint has to be found before the loop, which hands it to each limb as the root joint.
void FixedStretchingRagdollController::Start() {
    if (body) _bodyJoint = body->GetComponent<engine::HingeJoint2D>();
    _animator = GetComponent<engine::Animator>();
    _initialScales.clear();
    for (auto& l : limbs) {
        // A missing limb still gets an entry, so that scales and limbs keep the same index.
        engine::Vec3 s = l.limb ? l.limb->lossyScale() : engine::Vec3{1, 1, 1};
        _initialScales.push_back(s);
        l.InitializeLimb(_bodyJoint.get(), s);
    }
    _timer = engine::Random::Range(swingIntervalMin, swingIntervalMax);
    auto* target = engine::GameObject::Create("Tutorial Target", transform());
    target->transform()->SetPosition({transform()->position().x + 6, 0, 0});
    // The hint comes three seconds later, so the callback holds references it can test instead of
    // raw pointers to objects that may be gone by then.
    engine::Ref<engine::Transform> to(target->transform());
    engine::Ref<engine::Transform> from = tutorialStartTransform;
    engine::Tweens::DelayedCall(3.f, [to, from] {
        using Tinyvale::Games::Common::Scripts::TutorialPrefsHandler;
        using Tinyvale::Games::Common::Scripts::TutorialMode;
        if (auto* hint = TutorialPrefsHandler::Instance(); hint && to && from) hint->SetMode(TutorialMode::SwipeStraight, to.get(), from.get());
    }).SetUpdate(true).SetTarget(transform());
    PlayState(_idleHash, true);
}

void FixedStretchingRagdollController::PlayState(const std::string& state, bool restart) {
    // Drags ask for a state again and again; without this check the clip could start over before
    // it gets anywhere.
    if (!restart && current_ == state) return;
    current_ = state;
    if (!_animator) return;
    if (restart) _animator->Play(state, 0, 0);
    else if (!Library::Extensions::AnimatorExtensions::IsPlaying(_animator.get(), state, 0)) _animator->Play(state, 0);
}

void FixedStretchingRagdollController::OnLimbSelected(int index) {
    if (!ValidLimb(index)) return;
    toRotate = false;
    limbs[static_cast<size_t>(index)]._toScale = true;
    PlayState(_laughHash, true);
    onTappedOnLimb.Invoke();
    // Set before the routine starts, since its loop runs only while this is true. It also makes
    // the other hand's handle refuse a press.
    _limbSelected = true;
    StartCoroutine(StretchSoundRoutine());
}

// Fires once per crossing of the laugh distance, not once per frame. Lengths of 2, 3.5, 4, 2.8 and
// 3.2 on successive frames invoke onStretching at 3.5 and 3.2, and onStretchingStart at 2.8.
engine::Routine FixedStretchingRagdollController::StretchSoundRoutine() {
    bool armed = true;
    while (_limbSelected) {
        if (armed && _distance > kStretchLaugh) {
            onStretching.Invoke();
            armed = false;
        } else if (!armed && _distance <= kStretchLaugh) {
            onStretchingStart.Invoke();
            armed = true;
        }
        co_await engine::NextFrame{};
    }
}

void FixedStretchingRagdollController::ScaleTheSelectedLimb(int index) {
    if (!ValidLimb(index)) return;
    _distance = limbs[static_cast<size_t>(index)].ScaleTheLimb();
    PlayState(StateForDistance(_distance), false);
}

// Puts the limb's scale and the hinge anchor back at once, with no easing; the limb's angle is
// left to the handle, which knows the rest angle.
void FixedStretchingRagdollController::OnLimbDeselect(int index) {
    if (!ValidLimb(index)) return;
    toRotate = true;
    Limb& l = limbs[static_cast<size_t>(index)];
    l._toScale = false;
    if (l.limb) l.limb->SetLocalScale(_initialScales[static_cast<size_t>(index)]);
    l.ResetAnchorValues();
    // The motor lets go too: left spinning it would keep the scarecrow turning or leaning for good.
    l._currentSpeed = 0;
    SetMotorSpeed(_bodyJoint.get(), 0);
    _currentSpeed = 0;
    // Cleared so that the next press does not begin with the old length and laugh before anything
    // is pulled.
    _distance = 0;
    PlayState(_idleHash, true);
    onStretchingEnd.Invoke();
    _limbSelected = false;
    using Tinyvale::Games::Common::Scripts::TutorialPrefsHandler;
    if (auto* hint = TutorialPrefsHandler::Instance()) hint->Show(false);
}

// Stores the anchor and pointer position at the press; the drag measures from both, and the
// release eases back to this anchor.
void FixedStretchingRagdollController::StartDragging() {
    toRotate = false;
    _hingeJoint = body ? body->GetComponent<engine::HingeJoint2D>() : nullptr;
    if (_hingeJoint) _initialAnchorValues = _hingeJoint->connectedAnchor();
    _initialMousePosition = engine::Input::mousePosition();
}

void FixedStretchingRagdollController::MoveTheBody() {
    if (!_hingeJoint) return;
    engine::Vec3 now = engine::Input::mousePosition();
    engine::Vec3 delta = now - _initialMousePosition;
    delta.z = 0;
    float p = delta.Length();
    engine::Vec3 n = p < kTiny ? engine::Vec3{} : delta * (1.f / p);
    // Uses only the direction, so however far the finger goes the anchor shifts by at most 0.5 in
    // x and 0.25 in y.
    _hingeJoint->SetConnectedAnchor({_initialAnchorValues.x + 0.5f * n.y, _initialAnchorValues.y - 0.25f * n.x});
    float speed = _hingeJoint->motor().motorSpeed;
    // The travel since the press is added on each call: 90 to the right adds 100 a time and meets
    // the cap of 500 on the fifth.
    if (n.x > 0) speed = std::min(speed + 10 + p, kMaxMotorSpeed);
    else if (n.x < 0) speed = std::max(speed - 10 - p, -kMaxMotorSpeed);
    else speed = 0;
    _currentSpeed = speed;
    SetMotorSpeed(_hingeJoint.get(), speed);
    PlayState(_laughHash, false);
}

void FixedStretchingRagdollController::StopMovingTheBody() {
    // An earlier return is finished first, so that two tweens never write the same anchor.
    _movingTween.Complete();
    engine::Ref<engine::HingeJoint2D> joint = _hingeJoint;
    if (joint) {
        // The joint may be destroyed during the half second this takes, so both callbacks test
        // their reference.
        _movingTween = engine::Tweens::To([joint] { return joint ? joint->connectedAnchor() : engine::Vec2{}; },
                                          [joint](engine::Vec2 v) { if (joint) joint->SetConnectedAnchor(v); }, _initialAnchorValues, 0.5f)
                           .SetTarget(joint.get());
        SetMotorSpeed(joint.get(), 0); // the swing settles instead of spinning on
    }
    _currentSpeed = 0;
    PlayState(_idleHash, true);
}

void FixedStretchingRagdollController::StopDragging() { toRotate = true; }

namespace {
// Without a main camera the screen position is passed on unconverted.
engine::Vec3 PointerWorld(const engine::ui::PointerEventData& e) {
    engine::Camera* cam = engine::Camera::main();
    engine::Vec3 w = cam ? cam->ScreenToWorldPoint({e.position.x, e.position.y, 0}) : engine::Vec3{e.position.x, e.position.y, 0};
    w.z = 0;
    return w;
}
} // namespace

void LimbHandle::Start() {
    if (controller && index >= 0 && index < static_cast<int>(controller->limbs.size()))
        if (auto& l = controller->limbs[static_cast<size_t>(index)].limb) restLimbEuler = l->localEulerAngles();
}

// The hand is no child of the limb, so it has to be moved along here; while held, the finger
// places it instead.
void LimbHandle::LateUpdate() {
    if (held_ || !controller || index < 0 || index >= static_cast<int>(controller->limbs.size())) return;
    auto& l = controller->limbs[static_cast<size_t>(index)].limb;
    if (!l) return;
    // The tip: the limb's own x axis, as long as the limb is.
    engine::Vec3 tip = l->TransformPoint({1, 0, 0});
    transform()->SetPosition({tip.x, tip.y, 0});
}

// A refused press leaves held_ false, so the drag and release that follow it do nothing.
void LimbHandle::OnPointerDown(engine::ui::PointerEventData&) {
    if (!controller || controller->limbSelected()) return; // one limb at a time
    held_ = true;
    controller->OnLimbSelected(index);
}

void LimbHandle::OnDrag(engine::ui::PointerEventData& e) {
    if (!held_ || !controller) return;
    // The hand moves first because the limb measures its length to the hand's position.
    transform()->SetPosition(PointerWorld(e));
    controller->ScaleTheSelectedLimb(index);
}

void LimbHandle::OnPointerUp(engine::ui::PointerEventData&) {
    if (!held_) return;
    // Cleared before the controller check, so the hand is released even when the controller is
    // gone.
    held_ = false;
    if (!controller) return;
    controller->OnLimbDeselect(index);
    // The limb hangs back the way it was made.
    if (index >= 0 && index < static_cast<int>(controller->limbs.size()))
        if (auto& l = controller->limbs[static_cast<size_t>(index)].limb) l->SetLocalEulerAngles(restLimbEuler);
}

void BodyHandle::OnPointerDown(engine::ui::PointerEventData&) {
    if (controller) controller->StartDragging();
    onPressed.Invoke();
}

void BodyHandle::OnDrag(engine::ui::PointerEventData&) {
    if (controller) controller->MoveTheBody();
}

void BodyHandle::OnPointerUp(engine::ui::PointerEventData&) {
    if (!controller) return;
    controller->StopMovingTheBody();
    controller->StopDragging();
}

} // namespace ScareCrow::Scripts
