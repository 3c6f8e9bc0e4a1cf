/*
 * Builds five turning toys: each builder makes a toy root with AddToy, hangs pictures under it,
 * puts touch circles on the parts that are dragged and adds the controllers that turn them. The
 * gears also need start rotations, each worked out from the gear before it, so that their teeth
 * interlock. Where a MouseFollowRotater and a controller share an object, the rotater is added
 * first, because the controller works on the angle the rotater has just set.
 */
#include "Tinyvale/Games/BusyBoard/RotaryDials/RotaryDialToys.h"

#include <cmath>
#include <string>

#include "Tinyvale/Games/BusyBoard/Common/BoardArt.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardFrame.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardSoundLoader.h"
#include "Tinyvale/Games/BusyBoard/RotaryDials/RotaryDials.h"
#include "Tinyvale/Games/BusyBoard/Spinners/MouseFollowRotater.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace BusyBoard::RotaryDials {

using Common::Scripts::AddToy;
using Common::Scripts::BoardFrame;
namespace Art = Common::Scripts::BoardArt;

namespace {
engine::CircleCollider2D* Touch(engine::GameObject* go, float radius) {
    auto* c = go->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(radius);
    return c;
}
engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vec2 local = {}) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({local.x, local.y, 0});
    return go;
}
} // namespace

void AddClock(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* clock = AddToy(frame, "Clock", compartment, at);
    Art::Picture("Face", clock->transform(), "BusyBoard_ClockFace", {}, 3.8f, 5);
    // ClockHandController turns the hand's parent and measures the finger from its grandparent, so
    // the chain of clock, pivot and hand must stay as built here.
    auto* pivot = Child("HandPivot", clock->transform());
    auto* hand = Art::Picture("Hand", pivot->transform(), "BusyBoard_ClockHand", {}, 1.75f, 7)->gameObject();
    // The whole face takes the finger: the hand points wherever it is dragged.
    Touch(hand, 1.9f);
    auto* controller = hand->AddComponent<ClockHandController>();
    frame.sounds->Add(controller, controller->_handTickSound, "tick");
    Art::Picture("Cap", clock->transform(), "BusyBoard_Cap", {}, 0.5f, 8);
}

void AddValve(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* valve = AddToy(frame, "Valve", compartment, at);
    Art::Picture("Pipe", valve->transform(), "BusyBoard_Pipe", {0, 0}, 0.9f, 4);
    auto* wheel = Art::Picture("Wheel", valve->transform(), "BusyBoard_ValveWheel", {}, 3.0f, 6)->gameObject();
    Touch(wheel, 1.5f);
    auto* controller = wheel->AddComponent<ValveController>();
    controller->pivot = engine::Ref<engine::Transform>(wheel->transform());
    frame.sounds->Add(controller, controller->_valveSound, "squeak");
    // The wheel stands in the middle of its two turns.
    Common::Scripts::SetWorldAngle(wheel->transform(), controller->currentRotationValue);
}

void AddOvenKnob(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* oven = AddToy(frame, "OvenKnob", compartment, at);
    auto* plate = Art::Picture("Plate", oven->transform(), "BusyBoard_KnobPlate", {}, 3.4f, 5)->gameObject();
    // The markers hang on the plate, not the knob, so they stay put while the knob turns. Start
    // reads the first as the minimum, -160 (fully wound), and the second, left at 0, as the
    // maximum (rest).
    auto* stop = Child("LimitMin", plate->transform());
    stop->transform()->SetLocalEulerAngles({0, 0, -160});
    auto* rest = Child("LimitMax", plate->transform());
    auto* knob = Art::Picture("Knob", oven->transform(), "BusyBoard_Knob", {}, 2.0f, 7)->gameObject();
    auto* collider = Touch(knob, 1.7f);
    auto* controller = knob->AddComponent<VolumeKnobController>();
    controller->pivot = engine::Ref<engine::Transform>(knob->transform());
    controller->limits = {engine::Ref<engine::Transform>(stop->transform()), engine::Ref<engine::Transform>(rest->transform())};
    controller->_collider = engine::Ref<engine::Collider2D>(collider);
    frame.sounds->Add(controller, controller->_rotateSound, "ratchet");
    frame.sounds->Add(controller, controller->_ovenSound, "ding");
}

// Mirrors the neighbour's tooth angle across the line between the centres, then steps back half a
// pitch so that a gap faces the tooth. With 10 teeth p is 36; neighbour 0 and line -30 give a =
// 90, b = 12 and rotation -78, which wraps to 30. The tooth count must not be 0.
float MeshingGearRotation(float neighbour, float lineDegrees, int teeth) {
    // Teeth of an unturned gear point straight up (90 degrees) and every pitch p from there.
    const float p = 360.f / static_cast<float>(teeth);
    float a = 90.f + neighbour;
    float b = 2 * lineDegrees + 180.f - a - p / 2;
    float rotation = b - 90.f;
    // floor also brings negative angles into the range from 0 up to p: -78 / 36 floors to -3, and
    // -78 + 108 is 30.
    return rotation - p * std::floor(rotation / p);
}

void AddGears(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* train = AddToy(frame, "Gears", compartment, at);
    auto* manager = train->AddComponent<GearGameManager>();
    const char* colours[] = {"Green", "Blue", "Orange", "Purple"};
    const float size = 2.6f, pitch = size * 0.4f; // the art's pitch radius is 80 of 200
    // Neighbouring centres must lie two pitch radii apart: 2.08 for a pitch of 1.04, which leaves
    // a run of about 1.80. The rise is half that distance, so the joining line slopes by 30
    // degrees.
    const float rise = pitch, run = std::sqrt(4 * pitch * pitch - rise * rise);
    float art = 0;
    for (int i = 0; i < 4; ++i) {
        engine::Vec2 local{(i - 1.5f) * run, (i % 2 ? -0.5f : 0.5f) * rise};
        // Odd gears sit lower than the one before, even ones higher, hence -30 and 30. The four
        // art rotations come out as 0, 30, 12 and 18.
        if (i > 0) art = MeshingGearRotation(art, i % 2 ? -30.f : 30.f, 10);
        auto* gear = Child(std::string("Gear ") + colours[i], train->transform(), local);
        auto* picture = Art::Picture("Art", gear->transform(), std::string("BusyBoard_Gear_") + colours[i], {}, size, 5 + i % 2);
        // The start rotation goes on the picture and the gear object stays at 0, so the manager
        // can give the gears plain opposite angles without upsetting the mesh.
        picture->transform()->SetLocalEulerAngles({0, 0, art});
        Touch(gear, size * 0.45f);
        // The rotater turns the dragged gear first; the gear then turns the others to match.
        auto* rotater = gear->AddComponent<MouseFollowRotater>();
        rotater->pivot = engine::Ref<engine::Transform>(gear->transform());
        auto* controller = gear->AddComponent<GearController>();
        frame.sounds->Add(controller, controller->gearSound, "ratchet");
        manager->gears.emplace_back(controller);
    }
}

void AddEmotionDial(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* toy = AddToy(frame, "EmotionDial", compartment, at);
    auto* disc = Art::Picture("Disc", toy->transform(), "BusyBoard_EmotionDisc", {}, 3.6f, 5)->gameObject();
    Art::Picture("Pointer", toy->transform(), "BusyBoard_Pointer", {0, 2.05f}, 0.7f, 7);
    auto* collider = Touch(disc, 1.8f);
    auto* rotater = disc->AddComponent<MouseFollowRotater>();
    rotater->pivot = engine::Ref<engine::Transform>(disc->transform());
    auto* dial = disc->AddComponent<EmoteCircleHandler>();
    dial->_collider = engine::Ref<engine::Collider2D>(collider);
    // Each row holds a face angle and the drag limits a quarter turn to either side. -90 and 360
    // are used instead of 270 and 0 so that the minimum stays below the maximum.
    dial->angleLimitsArray = {{0, -90, 90}, {90, 0, 180}, {180, 90, 270}, {270, 180, 360}};
    const char* faces[] = {"chime", "boing", "ding", "sparkle"};
    for (size_t i = 0; i < dial->angleLimitsArray.size(); ++i) {
        frame.sounds->Add(dial, dial->angleLimitsArray[i].emoteAudio, faces[i]);
        frame.sounds->Add(dial, dial->angleLimitsArray[i].rotateAudio, "ratchet");
    }
}

} // namespace BusyBoard::RotaryDials
