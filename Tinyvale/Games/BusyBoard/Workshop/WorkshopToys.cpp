/*
 * Builds the toys of four board compartments from pictures, colliders, bodies, joints and
 * controller components. Each public function registers the art, then calls one builder per toy; a
 * builder gets a root from AddToy, hangs parts under it with the small helpers, and wires a
 * controller to those parts. Sound clips arrive by two roads: frame.sounds->Add is given the field
 * to fill, while Synth returns a clip at once. Joints and lines read world positions while
 * building, so a part must be placed and turned before they are added. Two small components work
 * later, per frame: one starts a loop, the other redraws a cord.
 */
#include "Tinyvale/Games/BusyBoard/Workshop/WorkshopToys.h"

#include <string>

#include "Tinyvale/Games/BusyBoard/Common/BoardArt.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardFrame.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardSoundLoader.h"
#include "Tinyvale/Games/BusyBoard/MotorToys/MotorToys.h"
#include "Tinyvale/Games/BusyBoard/PhysicsToys/PhysicsToys.h"
#include "Tinyvale/Games/BusyBoard/Spinners/MouseFollowRotater.h"
#include "Tinyvale/Games/BusyBoard/Spinners/Spinners.h"
#include "Tinyvale/Games/BusyBoard/Workshop/WorkshopArt.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/CurvePath.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace BusyBoard::Workshop {

using Common::Scripts::AddToy;
namespace BoardArt = Common::Scripts::BoardArt;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec2;

// Checks again each frame until clip is set, so the sound may arrive at any time after the
// component is added. started_ is set before the source is looked up, so an object with no
// AudioSource is tried once and then left alone.
void OwnLoop::Update() {
    if (started_ || !clip) return;
    started_ = true;
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    source->SetClip(clip);
    source->SetLoop(true);
    source->SetPitch(startPitch);
    source->Play();
}

// Done late in the frame so that ends moved during Update are drawn where they finished. If either
// end is missing, the line keeps the last two points it was given.
void Tether::LateUpdate() {
    auto* line = GetComponent<engine::LineRenderer>();
    if (!line || !from || !to) return;
    // Set in place: the line keeps its two points, and a frame allocates nothing.
    line->SetPositionCount(2);
    line->SetPosition(0, from->position());
    line->SetPosition(1, to->position());
}

namespace {

// The point is local to the parent and z is fixed at 0, so parts lie in their toy's plane and
// overlap is settled by sorting order, not by depth.
GameObject* Child(const std::string& name, Transform* parent, Vec2 local = {}) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({local.x, local.y, 0});
    return go;
}
// Hands back the GameObject rather than the renderer, because callers go on to hang colliders,
// bodies and controllers on the picture.
GameObject* Pic(const std::string& name, Transform* parent, const std::string& sprite, Vec2 local, float height, int order) {
    return BoardArt::Picture(name, parent, sprite, local, height, order)->gameObject();
}
// A trigger reports overlaps without pushing back. The offset is in the object's own space, which
// matters for parts that hang from their top, such as the bell.
engine::CircleCollider2D* Round(GameObject* go, float radius, bool trigger = false, Vec2 offset = {}) {
    auto* c = go->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(radius);
    c->SetOffset(offset);
    if (trigger) c->SetIsTrigger(true);
    return c;
}
engine::BoxCollider2D* Box(GameObject* go, Vec2 size, Vec2 offset = {}, bool trigger = false) {
    auto* c = go->AddComponent<engine::BoxCollider2D>();
    c->SetSize(size);
    c->SetOffset(offset);
    if (trigger) c->SetIsTrigger(true);
    return c;
}
// A mass of 0 means the body's mass settings are left as they come. A positive mass turns auto
// mass off first, so that the given figure is the one that counts.
engine::Rigidbody2D* Body(GameObject* go, engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic, float gravity = 1,
                          float mass = 0) {
    auto* b = go->AddComponent<engine::Rigidbody2D>();
    b->SetBodyType(type);
    b->SetGravityScale(gravity);
    if (mass > 0) {
        b->SetUseAutoMass(false);
        b->SetMass(mass);
    }
    return b;
}
// A wheel that only turns where it stands.
engine::Rigidbody2D* Axle(GameObject* go, float angularDrag) {
    auto* b = Body(go, engine::RigidbodyType2D::Dynamic, 0, 1);
    // Position is frozen but rotation is not, and gravity is 0, so spin is the one motion left and
    // angular drag is what wears it down: the spinner's 0.35 lets it run on longer than the
    // wheel's 0.5.
    b->SetConstraints(engine::RigidbodyConstraints2D::FreezePosition);
    b->SetAngularDrag(angularDrag);
    return b;
}
// A hinge pinning the object to the world at a point of its own (local).
// The world point is fixed here, so a joint rebuilt later (a drag joint coming and going) keeps it.
void Hinge(GameObject* go, Vec2 localPin = {}) {
    auto* hinge = go->AddComponent<engine::HingeJoint2D>();
    hinge->SetAnchor(localPin);
    // Switched off before the anchor is set, so the joint does not work out a point of its own
    // over it. With no connected body the anchor is a world point, so the object must already
    // stand where it is to hang.
    hinge->SetAutoConfigureConnectedAnchor(false);
    hinge->SetConnectedAnchor(go->transform()->TransformPoint({localPin.x, localPin.y, 0}).xy());
}
// A spring pulling a point of the object (local) back to where that point starts.
void SpringHome(GameObject* go, Vec2 localPoint, float frequency, float damping) {
    auto* s = go->AddComponent<engine::SpringJoint2D>();
    s->SetAnchor(localPoint);
    s->SetAutoConfigureConnectedAnchor(false);
    s->SetConnectedAnchor(go->transform()->TransformPoint({localPoint.x, localPoint.y, 0}).xy());
    // The rest length is set by hand to nearly 0, so the spring draws the point right onto its
    // start instead of holding it at a measured gap.
    s->SetAutoConfigureDistance(false);
    s->SetDistance(0.005f);
    s->SetFrequency(frequency);
    s->SetDampingRatio(damping);
}
// Draws a cord between two transforms and leaves a Tether on the same object to keep it up to
// date. It is a picture only: whatever really holds the parts together is a joint or a controller
// added elsewhere.
void Line(GameObject* go, Transform* from, Transform* to, engine::Color colour, float width, int order) {
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = width;
    line->startColor = line->endColor = colour;
    line->numCapVertices = 4;
    line->sortingOrder = order;
    // Set in place: the line keeps its two points, and a frame allocates nothing.
    line->SetPositionCount(2);
    // The ends are also set here, so the line is already right before the first LateUpdate.
    line->SetPosition(0, from->position());
    line->SetPosition(1, to->position());
    auto* tether = go->AddComponent<Tether>();
    tether->from = Ref<Transform>(from);
    tether->to = Ref<Transform>(to);
}
std::shared_ptr<engine::AudioClip> Synth(const char* name) { return engine::SoundSynth::Get(name); }
// Wraps a raw pointer for a component's Ref field. The type can be named to store a base class, as
// AddHookAndEye does when it passes a box as a Collider2D.
template <class T> Ref<T> R(T* p) { return Ref<T>(p); }
// Gives the object a looping sound that begins at pitch 0. The loader is handed OwnLoop's clip
// field, and OwnLoop starts playback in a later Update; the source is returned for controllers
// that need a reference to it.
engine::AudioSource* OwnSound(GameObject* go, const BoardFrame& frame, const char* clip) {
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetPitch(0);
    auto* loop = go->AddComponent<OwnLoop>();
    frame.sounds->Add(loop, loop->clip, clip);
    return source;
}

// ---- spinners and sliders

void AddFidgetSpinner(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "FidgetSpinner", compartment, at);
    auto* spinner = Pic("Spinner", toy->transform(), "BusyBoard_FidgetSpinner", {}, 2.6f, 5);
    Axle(spinner, 0.35f);
    // The round toys in this group take half the picture's height as their radius, here 2.6 / 2 =
    // 1.3. Change the two figures together, or the touchable disc no longer fits the drawn one.
    Round(spinner, 1.3f);
    auto* flick = spinner->AddComponent<FidgetSpinner>();
    flick->_rotationSpeed = 1500;
    spinner->AddComponent<engine::AudioSource>();
    auto* hum = spinner->AddComponent<RotaryAudioPlayer>();
    hum->_audioClip = Synth("whirr");
    hum->maxAngularVelocity = 500;
}

void AddWheel(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Wheel", compartment, at);
    auto* wheel = Pic("Wheel", toy->transform(), "BusyBoard_Wheel", {}, 2.6f, 5);
    Axle(wheel, 0.5f);
    Round(wheel, 1.3f);
    OwnSound(wheel, frame, "whirr");
    auto* rotater = wheel->AddComponent<MouseFollowRotater>();
    // The wheel is its own pivot, so it is turned about the same centre that Axle holds in place.
    rotater->pivot = R(wheel->transform());
    rotater->freeRotation = true;
    rotater->rotationPower = 4;
    rotater->playAudio = true;
}

// Unlike AddWheel, this adds no body, so there is no drag or mass to tune here; the turning speed
// is set on the component.
void AddSteeringWheel(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "SteeringWheel", compartment, at);
    auto* wheel = Pic("Wheel", toy->transform(), "BusyBoard_SteeringWheel", {}, 2.8f, 5);
    Round(wheel, 1.4f);
    wheel->AddComponent<SteeringRotate>()->_rotationSpeed = 300;
}

void AddTop(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "SpinningTop", compartment, at);
    auto* top = Pic("Top", toy->transform(), "BusyBoard_Top", {}, 2.2f, 5);
    Round(top, 1.1f);
    auto* source = top->AddComponent<engine::AudioSource>();
    auto* spin = top->AddComponent<RotateObjectAndSlowDown>();
    spin->rotatingSound = Synth("whirr");
    // The component has two separate source fields with nearly the same name. Both get the one
    // source on this object.
    spin->audioSource = R(source);
    spin->_AudioSource = R(source);
}

void AddLatch(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "DoorLatch", compartment, at);
    Pic("Plate", toy->transform(), "BusyBoard_LatchPlate", {}, 0.8f, 4);
    // The bolt hangs under this track, so its local x is measured from 0.55 right of the plate's
    // centre. Its box runs from -1.1 to 0.5 in its own space, which is -0.55 to 1.05 in the toy's.
    auto* track = Child("Track", toy->transform(), {0.55f, 0});
    auto* bolt = Pic("Bolt", track->transform(), "BusyBoard_LatchBolt", {}, 0.8f, 6);
    Box(bolt, {1.6f, 1.0f}, {-0.3f, 0});
    bolt->AddComponent<DoorLockController>();
}

// The pull starts at the left end of a track 4.8 long, and the opened strip starts with no width.
// The strip's growth is an animation clip, handed to the controller together with the two end
// points.
void AddZip(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Zip", compartment, at);
    const float half = 2.4f;
    Pic("Track", toy->transform(), "BusyBoard_ZipTrack", {}, 0.9f, 4);
    auto* open = Pic("Open", toy->transform(), "BusyBoard_ZipOpen", {-half, 0}, 0.5f, 5);
    open->transform()->SetLocalScale({0, 1, 1});
    auto clip = std::make_shared<engine::AnimationClip>("ZipOpen", false);
    clip->SetLength(1);
    // The curve finds its target by child name, so the strip must stay called "Open". Over one
    // second the x scale goes from 0, matching the scale set above, to 2 * 2.4 / 5 = 0.96.
    clip->SetCurve("Open", "Transform", "localScale.x", engine::AnimationCurve::Linear({{0, 0}, {1, 2 * half / 5.0f}}));
    auto* animation = toy->AddComponent<engine::Animation>();
    // Without this the strip could open by itself when the board appears, with the pull still at
    // the left end.
    animation->playAutomatically = false;
    animation->AddClip(clip);
    auto* left = Child("Left", toy->transform(), {-half, 0});
    auto* right = Child("Right", toy->transform(), {half, 0});
    auto* pull = Pic("Pull", toy->transform(), "BusyBoard_ZipPull", {-half, 0.1f}, 1.1f, 7);
    Box(pull, {1.0f, 1.4f}, {0, -0.4f});
    auto* zip = pull->AddComponent<ZipController>();
    zip->_animation = R(animation);
    zip->zip = R(pull->transform());
    zip->leftPoint = R(left->transform());
    zip->rightPoint = R(right->transform());
    zip->animationClip = clip;
    frame.sounds->Add(zip, zip->_zipSound, "zip_click");
}

void AddCarOnRoad(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "ToyCar", compartment, at);
    auto* road = Child("Road", toy->transform());
    auto* path = road->AddComponent<engine::CurvePath>();
    path->SetPoints({{-1.5f, 4.0f, 0}, {1.4f, 2.3f, 0}, {-1.2f, 0.2f, 0}, {1.4f, -1.9f, 0}, {-1.3f, -4.0f, 0}});
    // The road: dark tarmac with a yellow line down its middle, drawn along the same curve.
    std::vector<engine::Vec3> points;
    // The loop stops short of the end, so the end point is added afterwards. A path 1.0 long would
    // give 0, 0.15 and so on to 0.9, then 1.0; without the last point the road would finish before
    // the path does.
    for (float d = 0; d < path->length(); d += 0.15f) points.push_back(path->GetPointAtDistance(d));
    points.push_back(path->GetPointAtDistance(path->length()));
    auto tarmac = [&](const char* name, float width, engine::Color colour, int order) {
        auto* go = Child(name, road->transform());
        auto* line = go->AddComponent<engine::LineRenderer>();
        line->startWidth = line->endWidth = width;
        line->startColor = line->endColor = colour;
        line->numCapVertices = 6;
        line->numCornerVertices = 3;
        line->sortingOrder = order;
        line->SetPositions(points);
    };
    // Three lines share the same points, with the wider ones underneath. The white kerb shows
    // (1.45 - 1.25) / 2 = 0.1 on each side of the tarmac.
    tarmac("Kerb", 1.45f, {1, 1, 1, 1}, 2);
    tarmac("Tarmac", 1.25f, {0.33f, 0.36f, 0.42f, 1}, 3);
    tarmac("Line", 0.1f, {1, 0.85f, 0.25f, 1}, 4);
    auto* car = Pic("Car", toy->transform(), "BusyBoard_Car", {}, 1.4f, 7);
    engine::Vec3 start = path->GetPointAtDistance(0);
    // The path's answer is used as a world position, as it is for the road lines, so the car is
    // set in world space. Its z comes from the toy to keep it in the toy's plane.
    car->transform()->SetPosition({start.x, start.y, toy->transform()->position().z});
    // The car is longer along its own y (1.6 against 1.1), so y is what has to follow the road. A
    // path angle of 0, pointing along x, becomes -90, which turns y onto x.
    Common::Scripts::SetWorldAngle(car->transform(), path->GetAngleAtDistance(0) - 90);
    Box(car, {1.1f, 1.6f});
    auto* vehicle = car->AddComponent<VehicleController>();
    vehicle->curvePath = R(path);
    vehicle->maxDifference = 2.5f;
    vehicle->applyRotation = true;
    frame.sounds->Add(vehicle, vehicle->_moveSound, "engine_loop");
}

// ---- pull and swing toys

void AddBandAndPeg(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "RubberBand", compartment, at);
    auto* nail = Pic("Nail", toy->transform(), "BusyBoard_Peg", {0, -2.4f}, 0.5f, 4);
    auto* peg = Pic("Peg", toy->transform(), "BusyBoard_Peg", {0, 2.4f}, 0.7f, 4);
    // A trigger, so the band can slide over the peg instead of bumping against it.
    Round(peg, 0.35f, true);
    // The band starts exactly on the nail, 4.8 below the peg, because SpringHome takes the place
    // where it stands as home. If the nail moves, the band's start must move with it.
    auto* band = Pic("Band", toy->transform(), "BusyBoard_Band", {0, -2.4f}, 1.2f, 6);
    Round(band, 0.6f);
    Body(band, engine::RigidbodyType2D::Dynamic, 0, 0.5f)->SetFreezeRotation(true);
    // Soft, so the drag joint holds it hooked on the peg with little pull back towards the nail.
    SpringHome(band, {}, 0.7f, 0.6f);
    Line(Child("Stretch", toy->transform()), nail->transform(), band->transform(), {1, 0.25f, 0.63f, 1}, 0.14f, 5);
    auto* c = band->AddComponent<BandController>();
    c->targetLock = R(peg->transform());
    frame.sounds->Add(c, c->_bandOpenAudio, "twang");
    frame.sounds->Add(c, c->_bandCloseAudio, "switch_click");
}

void AddBell(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "HangingBell", compartment, at);
    auto* anchor = Pic("Anchor", toy->transform(), "BusyBoard_Peg", {}, 0.5f, 6);
    Body(anchor, engine::RigidbodyType2D::Static);
    auto* bell = Pic("Bell", toy->transform(), "BusyBoard_HangBell", {0, -1.6f}, 1.7f, 5);
    // The bell hangs from its own origin, so the collider sits lower, reaching from 0.1 to 1.5
    // below that point.
    Round(bell, 0.7f, false, {0, -0.8f});
    Body(bell, engine::RigidbodyType2D::Dynamic, 1, 1)->SetAngularDrag(0.5f);
    auto* rope = bell->AddComponent<engine::DistanceJoint2D>();
    rope->SetConnectedBody(anchor->GetComponent<engine::Rigidbody2D>());
    rope->SetAutoConfigureDistance(false);
    // Equal to the bell's starting distance below the anchor, so it begins on a taut rope and does
    // not drop when the board opens.
    rope->SetDistance(1.6f);
    // The length is an upper limit and not a fixed one: like a real rope it may go slack when the
    // bell is lifted towards the anchor.
    rope->SetMaxDistanceOnly(true);
    Line(Child("Rope", toy->transform()), anchor->transform(), bell->transform(), {0.55f, 0.38f, 0.2f, 1}, 0.08f, 4);
    auto* c = bell->AddComponent<BellController>();
    c->_anchor = R(anchor->transform());
    frame.sounds->Add(c, c->bellSound, "bell_E6");
}

void AddChainAndRail(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "DoorChain", compartment, at);
    auto* anchor = Pic("Anchor", toy->transform(), "BusyBoard_Peg", {}, 0.6f, 6);
    Body(anchor, engine::RigidbodyType2D::Static);
    auto* rail = Pic("Slide", toy->transform(), "BusyBoard_Rail", {3.4f, 0}, 0.7f, 4);
    // The trigger covers x from 1.9 to 4.9, measured from the anchor. With a chain of 4.2 the end
    // can reach well into the rail but not to its far side.
    Box(rail, {3.0f, 0.7f}, {}, true);
    auto* end = Pic("ChainEnd", toy->transform(), "BusyBoard_ChainEnd", {0, -4.0f}, 0.9f, 6);
    Body(end, engine::RigidbodyType2D::Dynamic, 1, 1);
    Round(end, 0.45f);
    auto* rope = end->AddComponent<engine::DistanceJoint2D>();
    rope->SetConnectedBody(anchor->GetComponent<engine::Rigidbody2D>());
    rope->SetAutoConfigureDistance(false);
    // The end starts 4.0 below the anchor, so it has 0.2 of slack and falls that far before the
    // chain holds it.
    rope->SetDistance(4.2f);
    rope->SetMaxDistanceOnly(true);
    Line(Child("Links", toy->transform()), anchor->transform(), end->transform(), {0.6f, 0.63f, 0.68f, 1}, 0.16f, 5);
    auto* c = end->AddComponent<BusyBoard::Scripts::ChainLock::ChainLockController>();
    c->_anchor = R(anchor->transform());
    c->_slideTransform = R(rail->transform());
    // Sized before the loader is given the two slots, so that both exist. Growing the list
    // afterwards could move its elements away from where the loader was pointed.
    c->_chainLockSounds.resize(2);
    frame.sounds->Add(c, c->_chainLockSounds[0], "clack");
    frame.sounds->Add(c, c->_chainLockSounds[1], "switch_click");
    frame.sounds->Add(c, c->_chainFreeSound, "chain_rattle");
}

void AddHookAndEye(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "LatchHook", compartment, at);
    auto* hinge = Child("Hinge", toy->transform());
    Pic("Pin", toy->transform(), "BusyBoard_Peg", {}, 0.5f, 7);
    auto* eye = Pic("Eye", toy->transform(), "BusyBoard_Eye", {1.75f, -0.3f}, 0.7f, 4);
    auto* eyeCollider = Box(eye, {0.6f, 0.2f}, {0, 0.15f});
    auto* hook = Pic("Hook", hinge->transform(), "BusyBoard_Hook", {}, 0.6f, 5);
    // The box runs from 0 at the pin to 1.8, and the eye's box covers x from 1.45 to 2.05, so a
    // level hook lies with its end over the eye from the start.
    auto* solid = Box(hook, {1.8f, 0.3f}, {0.9f, 0});
    Body(hook, engine::RigidbodyType2D::Dynamic, 1, 1)->SetAngularDrag(1.5f);
    // No local pin is given, so the hook turns about its origin, the end at the pin. Its collider
    // is centred 0.9 away from there, which is what lets gravity swing it.
    Hinge(hook);
    Child("Tip", hook->transform(), {1.85f, 0});
    auto* c = hook->AddComponent<HookController>();
    c->_collisionCollider = R<engine::Collider2D>(solid);
    c->_hookCollider = R<engine::Collider2D>(eyeCollider);
    // Found by name, so the string must match the child made above.
    c->tip = R(hook->transform()->Find("Tip"));
    frame.sounds->Add(c, c->lockAudio, "click");
    frame.sounds->Add(c, c->unlockAudio, "clack");
}

void AddPulley(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Pulley", compartment, at);
    Pic("Wheel", toy->transform(), "BusyBoard_Pulley", {0, 2.8f}, 1.4f, 6);
    // The threads' upper ends are fixed points near the wheel's sides. The lower ends are the
    // loads themselves, so the lines lengthen and shorten as these move.
    auto* leftTop = Child("LeftTop", toy->transform(), {-0.62f, 2.8f});
    auto* rightTop = Child("RightTop", toy->transform(), {0.62f, 2.8f});
    auto* bucket = Pic("Bucket", toy->transform(), "BusyBoard_Bucket", {-0.62f, 0.2f}, 1.2f, 6);
    auto* basket = Pic("Basket", toy->transform(), "BusyBoard_Basket", {0.62f, 0.2f}, 1.2f, 6);
    const engine::Color thread{0.95f, 0.95f, 0.95f, 1};
    Line(Child("LeftThread", toy->transform()), leftTop->transform(), bucket->transform(), thread, 0.06f, 5);
    Line(Child("RightThread", toy->transform()), rightTop->transform(), basket->transform(), thread, 0.06f, 5);
    // Runs once for each load with the roles swapped, so both know their partner and either can be
    // the one that is pulled.
    for (auto [load, other] : {std::pair{bucket, basket}, std::pair{basket, bucket}}) {
        Box(load, {1.3f, 1.3f}, {0, -0.5f});
        auto* c = load->AddComponent<ThreadController>();
        c->Hook = R(load->transform());
        c->OtherHook = R(other->transform());
        // Both loads start at y 0.2. A move of the full 1.6 upwards would end at 1.8, still 1.0
        // below the top of the thread.
        c->travel = 1.6f;
    }
}

void AddRobotFace(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "RobotFace", compartment, at);
    auto* head = Pic("Head", toy->transform(), "BusyBoard_RobotHead", {}, 3.0f, 5);
    for (int side : {-1, 1}) {
        auto* ear = Pic(side < 0 ? "LeftEar" : "RightEar", toy->transform(), "BusyBoard_Ear", {side * 1.35f, 0.2f}, 0.6f, 4);
        // Both ears use one picture and are built along their own +x. Turning the left one by 180
        // makes +x point outwards there too, so the same box and spring offsets serve both sides.
        // It has to happen before Hinge and SpringHome, which record world points.
        if (side < 0) ear->transform()->SetLocalEulerAngles({0, 0, 180});
        Box(ear, {1.2f, 0.7f}, {0.6f, 0});
        Body(ear, engine::RigidbodyType2D::Dynamic, 0, 0.5f)->SetAngularDrag(2);
        Hinge(ear);
        // The hinge holds the ear's root while the spring tugs a point 1.1 out along it, so a
        // pushed ear swings about the head and wobbles back level.
        SpringHome(ear, {1.1f, 0}, 2.0f, 0.3f);
        auto* c = ear->AddComponent<BodyMovements>();
        frame.sounds->Add(c, c->_TouchSound, "boing");
    }
    // Googly eyes that follow a held finger anywhere on the board.
    auto* eyes = head->AddComponent<EyeController>();
    eyes->_eyeBaseTransform = R(head->transform());
    // A pupil moved 0.2 from the centre reaches 0.25 + 0.2 = 0.45, which stays inside the white's
    // radius of 0.55.
    eyes->_eyeRadius = 0.2f;
    for (float x : {-0.6f, 0.6f}) {
        auto* white = Pic("EyeWhite", head->transform(), "BusyBoard_EyeWhite", {x, 0.35f}, 1.1f, 6);
        // Parented to its own white, so a local position of 0 means looking straight ahead and
        // offsets are measured from that eye's centre.
        auto* pupil = Pic("Pupil", white->transform(), "BusyBoard_Pupil", {}, 0.5f, 7);
        eyes->_eyeTransforms.push_back(R(pupil->transform()));
    }
}

// ---- bouncing and counting toys

void AddChimes(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "WindChimes", compartment, at);
    Pic("Top", toy->transform(), "BusyBoard_ChimeTop", {}, 0.4f, 6);
    // The colour names both the object and its picture, so a new colour also needs art called
    // "BusyBoard_Chime_" plus that word. The loop below counts to 3 and must grow with the table.
    const std::pair<const char*, const char*> bars[] = {{"Red", "bell_C6"}, {"Yellow", "bell_E6"}, {"Blue", "bell_G6"}};
    for (int i = 0; i < 3; ++i) {
        auto* bar = Pic(std::string("Chime ") + bars[i].first, toy->transform(), std::string("BusyBoard_Chime_") + bars[i].first,
                        {(i - 1) * 1.3f, -0.1f}, 3.0f, 5);
        // The collider first, so the body's weight sits down the bar, below its hinge.
        Box(bar, {0.5f, 2.7f}, {0, -1.6f});
        // The bars stand at x -1.3, 0 and 1.3 and are 0.5 wide, which leaves 0.8 between resting
        // neighbours to swing through.
        Body(bar, engine::RigidbodyType2D::Dynamic, 1, 20)->SetAngularDrag(0.6f);
        Hinge(bar);
        auto* c = bar->AddComponent<BarChimesController>();
        frame.sounds->Add(c, c->bellSound, bars[i].second);
    }
}

void AddGong(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Gong", compartment, at);
    auto* hook = Pic("Hook", toy->transform(), "BusyBoard_Peg", {0, 1.7f}, 0.4f, 6);
    auto* gong = Pic("Gong", toy->transform(), "BusyBoard_Gong", {}, 2.4f, 5);
    Line(Child("Cord", toy->transform()), hook->transform(), gong->transform(), {0.55f, 0.38f, 0.2f, 1}, 0.07f, 4);
    Body(gong, engine::RigidbodyType2D::Dynamic, 1, 20)->SetFreezeRotation(true);
    // Gravity still acts on the gong, so this spring does the hanging; the cord is just drawn. The
    // low damping of 0.15 keeps it bobbing for a while after a knock.
    SpringHome(gong, {}, 2.5f, 0.15f);
    Round(gong, 1.15f);
    auto* c = gong->AddComponent<GongController>();
    frame.sounds->Add(c, c->bellSound, "gong");
}

void AddHoopAndBall(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Basketball", compartment, at);
    auto* game = toy->AddComponent<BasketballGameHandler>();
    Pic("Backboard", toy->transform(), "BusyBoard_Backboard", {0, 2.0f}, 3.0f, 4);
    // The two rim ends are small solid circles. Between their inner edges there is 2 * (0.66 -
    // 0.08) = 1.16, and the ball is 1.0 across, so it passes with 0.16 to spare.
    for (float x : {-0.66f, 0.66f}) Round(Child("Rim", toy->transform(), {x, 1.4f}), 0.08f);
    // This trigger lies below the rim, from y 0.85 to 1.15, and is narrower than the gap between
    // the rim ends, so a ball dropping through them crosses it.
    Box(Child("Hoop", toy->transform(), {0, 1.0f}), {0.9f, 0.3f}, {}, true);
    auto floorMaterial = std::make_shared<engine::PhysicsMaterial2D>();
    floorMaterial->bounciness = 0.5f;
    // The floor's top is at -4.75 and the ball's lowest point starts at -4.7, so the ball begins
    // just above it. Lowering the ball's start or enlarging it would put it inside the floor.
    auto* floor = Child("Floor", toy->transform(), {0, -4.9f});
    Box(floor, {5.6f, 0.3f})->SetSharedMaterial(floorMaterial);
    for (float x : {-2.8f, 2.8f}) Box(Child("Wall", toy->transform(), {x, -1.0f}), {0.2f, 8.0f});
    game->dropPoint = R(Child("DropPoint", toy->transform(), {-1.2f, -1.0f})->transform());
    // This point is below the floor, whose underside is at -5.05.
    game->resetPoint = R(Child("ResetPoint", toy->transform(), {0, -5.6f})->transform());
    frame.sounds->Add(game, game->ballHeldAudio, "tap");
    frame.sounds->Add(game, game->ballDroppedAudio, "bounce");
    frame.sounds->Add(game, game->basketAudio, "swish");
    auto* ball = Pic("Ball", toy->transform(), "BusyBoard_Basketball", {-1.2f, -4.2f}, 1.0f, 3);
    Body(ball, engine::RigidbodyType2D::Dynamic, 1, 0.6f);
    auto ballMaterial = std::make_shared<engine::PhysicsMaterial2D>();
    ballMaterial->bounciness = 0.6f;
    Round(ball, 0.5f)->SetSharedMaterial(ballMaterial);
    ball->AddComponent<BusyBoard::Scripts::BasketBall::BallHandler>();
}

void AddMarbleMaze(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "MarbleMaze", compartment, at);
    Pic("Tray", toy->transform(), "BusyBoard_MazeTray", {}, 4.0f, 3);
    // A winding path of floor pieces: along the top, down the right, back along the middle, down the
    // left and along the bottom. The wood between them is the walls.
    struct Piece {
        Vec2 centre, size;
    };
    // The pieces overlap at the corners so the path has no gaps. The first covers y from 0.9 to
    // 1.7 and the second runs from 1.7 down to -0.5, the lower edge of the third.
    const Piece pieces[] = {{{0, 1.3f}, {5.0f, 0.8f}},  {{2.1f, 0.6f}, {0.8f, 2.2f}},  {{0, -0.1f}, {5.0f, 0.8f}},
                            {{-2.1f, -0.8f}, {0.8f, 2.2f}}, {{0, -1.5f}, {5.0f, 0.8f}}};
    for (const Piece& piece : pieces) {
        auto* floor = Pic("Maze", toy->transform(), "BusyBoard_MazePath", piece.centre, 1.0f, 4);
        // The picture and its box are both 1 by 1, so this one scale stretches them together and
        // the touchable floor stays as large as the drawn one.
        floor->transform()->SetLocalScale({piece.size.x, piece.size.y, 1});
        // The boxes mark where the marble may be, not where it is stopped: they are triggers, and
        // the wood has no colliders.
        Box(floor, {1, 1}, {}, true);
    }
    // The marble starts at the left end of the top lane and the goal picture lies at the right end
    // of the bottom one, so the way between them uses all five pieces.
    auto* marble = Pic("Marble", toy->transform(), "BusyBoard_Marble", {-2.1f, 1.3f}, 0.6f, 8);
    Round(marble, 0.35f, true);
    marble->AddComponent<ObjectController>();
    Pic("Goal", toy->transform(), "emoji:\xE2\xAD\x90", {2.1f, -1.5f}, 0.6f, 5);
}

void AddAbacus(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Abacus", compartment, at);
    Pic("Frame", toy->transform(), "BusyBoard_AbacusFrame", {}, 3.6f, 4);
    auto* game = toy->AddComponent<AbacusGameHandler>();
    // Also used below to place the beads that start on the right, so the layout and the handler
    // agree on how far a bead shifts.
    game->distanceToMove = 1.96f;
    const char* colours[3] = {"Red", "Yellow", "Blue"};
    // How many beads of each row start on the right.
    const int startRight[3] = {0, 2, 3};
    for (int r = 0; r < 3; ++r) {
        auto* row = Child(std::string("Row ") + std::to_string(r), toy->transform(), {0, 0.9f - 0.9f * r});
        auto* handler = row->AddComponent<AbacusRowHandler>();
        for (int k = 0; k < 3; ++k) {
            // The last startRight beads of a row are shifted. In row 1, with 2 on the right, they
            // land at -1.6, -0.98 + 1.96 = 0.98 and -0.36 + 1.96 = 1.6.
            float x = -1.6f + 0.62f * k + (k >= 3 - startRight[r] ? game->distanceToMove : 0);
            auto* bead = Pic("Bead", row->transform(), std::string("BusyBoard_Bead_") + colours[(r + k) % 3], {x, 0}, 0.6f, 6);
            auto* b = bead->AddComponent<BeadHandler>();
            frame.sounds->Add(b, b->_beadAudio, "clack");
            // Beads are stored from left to right, the order in which they are placed.
            handler->beads.push_back(R(b));
        }
        for (auto side : {RowClickHandler::Side::Left, RowClickHandler::Side::Right}) {
            bool left = side == RowClickHandler::Side::Left;
            auto* half = Child(left ? "Left" : "Right", row->transform(), {left ? -0.97f : 0.97f, 0});
            // The halves meet at x 0 and reach out to 1.94 on either side. At 0.8 high, with rows
            // 0.9 apart, they leave 0.1 between rows, so a touch belongs to one row.
            Box(half, {1.94f, 0.8f});
            half->AddComponent<RowClickHandler>()->_side = side;
        }
    }
}

void AddLooseBead(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "LooseBead", compartment, at);
    Pic("Wire", toy->transform(), "BusyBoard_Wire", {}, 0.4f, 4);
    // The stops' inner edges are at -2.3 and 2.3, so the bead, with a radius of 0.32, can move its
    // centre between -1.98 and 1.98.
    for (float x : {-2.4f, 2.4f}) Box(Child("Stop", toy->transform(), {x, 0}), {0.2f, 0.6f});
    auto* bead = Pic("Bead", toy->transform(), "BusyBoard_Bead_Purple", {-1.5f, 0}, 0.6f, 6);
    auto* body = Body(bead, engine::RigidbodyType2D::Dynamic, 0, 0.3f);
    // Leaves x as the single free direction, which keeps the bead on its wire. Gravity is 0, so
    // the drag set next is what slows it.
    body->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionY | engine::RigidbodyConstraints2D::FreezeRotation);
    body->SetDrag(3);
    Round(bead, 0.32f);
    auto* c = bead->AddComponent<BeadController>();
    frame.sounds->Add(c, c->_beadSound, "ratchet");
}

// ---- motors and the sand clock

void AddFan(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Fan", compartment, at);
    Pic("Cage", toy->transform(), "BusyBoard_FanCage", {}, 3.4f, 4);
    auto* blades = Pic("Blades", toy->transform(), "BusyBoard_FanBlades", {}, 2.8f, 5);
    // Kinematic, so the blades turn at the speed they are given and neither gravity nor knocks
    // affect them.
    Body(blades, engine::RigidbodyType2D::Kinematic, 0);
    // The collider is on the toy and not on the blades: a radius of 1.7 is half the cage's 3.4, so
    // a touch anywhere on the cage counts.
    Round(toy, 1.7f);
    auto* fan = toy->AddComponent<FanController>();
    fan->_fanRigidBody = R(blades->GetComponent<engine::Rigidbody2D>());
    fan->_fanAudioSource = R(OwnSound(toy, frame, "motor_hum"));
    fan->fanAcceleration = 100;
    fan->fanMaxSpeed = 450;
    // The cover's slats: spread (4.5) they close it, thin (1) they let the air through.
    for (int i = 0; i < 4; ++i) {
        auto* flap = Pic("Flap " + std::to_string(i), toy->transform(), "BusyBoard_FanFlap", {0, -0.9f + 0.6f * i}, 0.2f, 7);
        // The slats are 0.6 apart. At 4.5 each is 0.2 * 4.5 = 0.9 high, so they overlap and the
        // cover starts closed; at 1 they would leave gaps of 0.4.
        flap->transform()->SetLocalScale({0.8f, 4.5f, 1});
        fan->flaps.push_back(R(flap->transform()));
    }
    frame.sounds->Add(fan, fan->openCloseSound, "switch_click");
}

void AddRecordPlayer(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "RecordPlayer", compartment, at);
    Pic("Box", toy->transform(), "BusyBoard_RecordBox", {}, 3.6f, 4);
    auto* disc = Pic("Disc", toy->transform(), "BusyBoard_RecordDisc", {-0.45f, 0.05f}, 3.0f, 5);
    Body(disc, engine::RigidbodyType2D::Kinematic, 0);
    Pic("Arm", toy->transform(), "BusyBoard_ToneArm", {1.5f, 1.35f}, 2.2f, 6);
    // One box over the whole player takes the touches, so the disc and arm need no colliders of
    // their own.
    Box(toy, {4.2f, 3.6f});
    // The first source is the start sound, the second the music (looping from the start, still at pitch 0).
    auto* start = toy->AddComponent<engine::AudioSource>();
    auto* music = OwnSound(toy, frame, "music_twinkle");
    auto* player = toy->AddComponent<RecordingController>();
    player->_fanRigidBody = R(disc->GetComponent<engine::Rigidbody2D>());
    player->_startAudioSource = R(start);
    player->_middleAudioSource = R(music);
    start->SetClip(Synth("scratch"));
}

// One bulb: its sand behind a mask under the pivot it grows from or shrinks to, and the pile.
SandLevelController* Bulb(Transform* clock, const char* name, float y, bool filling) {
    auto* bulb = Child(name, clock, {0, y});
    // In the bulb's own space: its far end (where sand fills from) is away from the neck.
    const float far = filling ? 0.75f : -0.75f;
    auto* c = bulb->AddComponent<SandLevelController>();
    // The pivots sit at opposite ends of the bulb. For the top bulb the fill pivot is at 0.75 and
    // the empty pivot at -0.75, by the neck; for the bottom one the signs are swapped.
    auto* fill = Child("FillPivot", bulb->transform(), {0, far});
    auto* empty = Child("EmptyPivot", bulb->transform(), {0, -far});
    auto* sand = Pic("Sand", bulb->transform(), "BusyBoard_Sand", {}, 1.5f, 5);
    // Mirrors the picture, so the sand in the two bulbs is symmetrical about the neck.
    if (!filling) sand->transform()->SetLocalScale({1, -1, 1});
    sand->GetComponent<engine::SpriteRenderer>()->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    // The full bulb shows all its sand; the empty one holds its mask squashed to nothing at the neck.
    Transform* holder = filling ? empty->transform() : bulb->transform();
    auto* mask = Child("Mask", holder);
    auto* m = mask->AddComponent<engine::SpriteMask>();
    m->sprite = BoardArt::Sprite("BusyBoard_MaskBox", 1.0f);
    mask->transform()->SetLocalScale({1.8f, 1.5f, 1});
    if (filling) {
        empty->transform()->SetLocalScale({1, 0, 1});
        // Cancels the pivot's offset: -0.75 + 0.75 = 0, so with the pivot's y scale at 1 the mask
        // would be centred on the bulb and cover it. At 0.5 it would cover just the half next to
        // the neck.
        mask->transform()->SetLocalPosition(empty->transform()->localPosition() * -1.f);
    }
    auto* pileSpace = Child("PileSpace", bulb->transform());
    // The flip puts each pile by the far end with its top towards the neck: -0.9 * -0.8 = 0.72 in
    // the filling bulb and -0.9 * 0.8 = -0.72 in the other.
    pileSpace->transform()->SetLocalScale({0.8f, filling ? -0.8f : 0.8f, 1});
    auto* pile = Pic("Pile", pileSpace->transform(), "BusyBoard_SandPile", {0, -0.9f}, 0.6f, 6);
    // No height yet, so neither bulb shows a pile at first.
    pile->transform()->SetLocalScale({1, 0, 1});
    c->fillPivot = R(fill->transform());
    c->emptyPivot = R(empty->transform());
    c->pyramidPivot = R(pile->transform());
    c->spriteMask = R(mask->transform());
    c->isFilling = filling;
    return c;
}

void AddSandClock(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "SandClock", compartment, at);
    Box(toy, {2.6f, 4.0f});
    auto* clock = toy->AddComponent<BusyBoard::Scripts::SandClock::SandClockController>();
    clock->time = 10;
    // The bulbs start in opposite states. Their neck ends lie at 0.95 - 0.75 = 0.2 and -0.2, and
    // their far ends at 1.7 and -1.7, inside the 4.0 high frame.
    clock->sandLevelControllers.push_back(R(Bulb(toy->transform(), "TopBulb", 0.95f, true)));
    clock->sandLevelControllers.push_back(R(Bulb(toy->transform(), "BottomBulb", -0.95f, false)));
    auto* stream = Child("Stream", toy->transform());
    auto* dots = stream->AddComponent<engine::SpriteRenderer>();
    dots->sprite = BoardArt::Sprite("BusyBoard_SandGrain", 0.2f);
    // Tiled, so a longer stream repeats the grain instead of stretching it. The height of 0.01 set
    // next keeps the stream practically invisible until it is lengthened.
    dots->drawMode = engine::SpriteDrawMode::Tiled;
    dots->size = {0.2f, 0.01f};
    dots->sortingOrder = 6;
    stream->transform()->SetLocalScale({0.9f, 0.08f, 1});
    clock->sandDots = R(dots);
    Pic("Frame", toy->transform(), "BusyBoard_SandFrame", {}, 4.0f, 7);
    frame.sounds->Add(clock, clock->_sandClockFlip, "whoosh");
    frame.sounds->Add(clock, clock->_sandAudio, "sand_trickle");
}

} // namespace

void AddSpinnersAndSliders(const BoardFrame& frame, int compartment) {
    // The four public functions each do this themselves, before a picture is asked for by name, so
    // none relies on another having run first.
    Art::RegisterWorkshopArt();
    AddFidgetSpinner(frame, compartment, {-7.4f, 2.5f});
    AddWheel(frame, compartment, {-7.4f, -2.6f});
    AddSteeringWheel(frame, compartment, {-3.2f, 2.5f});
    AddTop(frame, compartment, {-3.2f, -2.6f});
    AddLatch(frame, compartment, {1.8f, 3.3f});
    AddZip(frame, compartment, {1.8f, -3.3f});
    AddCarOnRoad(frame, compartment, {7.0f, 0.3f});
}

// The points are toy origins, which for hanging toys means the anchor and not the middle: the bell
// itself hangs 1.6 below its point, and the chain's end 4.0 below.
void AddPullAndSwingToys(const BoardFrame& frame, int compartment) {
    Art::RegisterWorkshopArt();
    AddBandAndPeg(frame, compartment, {-8.2f, 0.4f});
    AddBell(frame, compartment, {-5.2f, 3.6f});
    AddRobotFace(frame, compartment, {-3.6f, -2.8f});
    AddChainAndRail(frame, compartment, {-0.4f, 3.8f});
    AddHookAndEye(frame, compartment, {4.4f, -3.2f});
    AddPulley(frame, compartment, {7.9f, 1.2f});
}

// The ball court takes the most width here: with its walls it spans x from -5.5 to 0.3, so check
// its neighbours before moving or widening it.
void AddBouncingAndCountingToys(const BoardFrame& frame, int compartment) {
    Art::RegisterWorkshopArt();
    AddChimes(frame, compartment, {-7.4f, 4.4f});
    AddGong(frame, compartment, {-7.6f, -3.0f});
    AddHoopAndBall(frame, compartment, {-2.6f, 0.3f});
    AddMarbleMaze(frame, compartment, {3.4f, 2.6f});
    AddAbacus(frame, compartment, {7.4f, -1.6f});
    AddLooseBead(frame, compartment, {2.9f, -4.0f});
}

// The toys are enlarged after they are built and are found by the names given to AddToy; a name
// that is not found is skipped. Late scaling suits these three because they have no Hinge or
// SpringHome, whose recorded world points would not follow. At 1.45 the fan's radius is 2.47 and
// the player's half width 3.05, together 5.52, which fits in the 5.9 between their centres.
void AddMotorsAndSandClock(const BoardFrame& frame, int compartment) {
    Art::RegisterWorkshopArt();
    AddFan(frame, compartment, {-5.9f, 0});
    AddRecordPlayer(frame, compartment, {0.0f, 0});
    AddSandClock(frame, compartment, {6.4f, 0});
    // Three big toys share this compartment: each is grown about its centre to fill its third.
    for (const char* toy : {"Fan", "RecordPlayer", "SandClock"})
        if (Transform* t = frame.gamesParent->Find(toy)) t->SetLocalScale({1.45f, 1.45f, 1});
}

} // namespace BusyBoard::Workshop
