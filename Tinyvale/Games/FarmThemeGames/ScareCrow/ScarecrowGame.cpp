/*
 * Draws the scarecrow's sprites in code and registers a template that assembles them with physics
 * bodies and input handles. The builder puts the stretching controller and the face animator on
 * the root, hangs the body from a hinge and fills the controller's limb list; the handles on body
 * and hands report to that one controller. It answers through events, which the builder ties to
 * sounds. Art, animation states and objects find each other by name, so the strings have to match
 * across drawing code, builder and controller.
 */
#include "Tinyvale/Games/FarmThemeGames/ScareCrow/ScarecrowGame.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/FarmThemeGames/ScareCrow/Scripts/FixedStretchingRagdollController.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteRenderer.h"

namespace ScareCrow {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using Scripts::BodyHandle;
using Scripts::FixedStretchingRagdollController;
using Scripts::Limb;
using Scripts::LimbHandle;

// Rest length of an arm in world units; the arm art is one unit long, so this is also its x scale.
constexpr float kArmLength = 1.5f;

// Recipes are drawn at 100 drawing units to one world unit, with y running downwards: the 0.5 by 7
// pole is drawn on 50 by 700. A recipe's size and the coordinates in its draw code have to change
// together.
void RegisterArt() {
    engine::SpriteRecipe pole;
    pole.width = 0.5f;
    pole.height = 7.f;
    // The pivot sits at the foot, so the builder places the pole by its lower end.
    pole.pivotY = 0;
    pole.draw = [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.outline = PaintColor::Hex(0x6B4423FF);
        s.outlineWidth = 3;
        s.fill = Paint::Linear(0, 0, 50, 0, {{0.f, PaintColor::Hex(0xB98352FF)}, {1.f, PaintColor::Hex(0x8E5E34FF)}});
        p.Draw(ArtPath::RoundedRect(12, 0, 26, 700, 10), s);
    };
    engine::SpriteArt::Register("Scarecrow_Pole", pole);

    engine::SpriteRecipe torso;
    torso.width = 1.9f;
    torso.height = 2.4f;
    torso.draw = [](ArtPainter& p) {
        ArtPath shirt;
        shirt.MoveTo(30, 20).LineTo(160, 20).LineTo(178, 200).CurveTo(120, 232, 70, 232, 12, 200).Close();
        engine::ShapeStyle s;
        s.shadow = {0, 5, 8, PaintColor::Hex(0x00000040)};
        s.outline = PaintColor::Hex(0x8A2E2EFF);
        s.outlineWidth = 4;
        s.fill = Paint::Linear(0, 20, 0, 230, {{0.f, PaintColor::Hex(0xE8605AFF)}, {1.f, PaintColor::Hex(0xC8403CFF)}});
        p.Draw(shirt, s);
        for (float x : {60.f, 95.f, 130.f}) {
            ArtPath stripe;
            stripe.MoveTo(x, 24).LineTo(x + 6, 215);
            p.Stroke(stripe, PaintColor::Hex(0xF5A09CAA), 5);
        }
        p.Fill(ArtPath::RoundedRect(104, 120, 44, 40, 6), Paint::Solid(PaintColor::Hex(0x5C8FD6FF)));
        p.Stroke(ArtPath::RoundedRect(104, 120, 44, 40, 6), PaintColor::Hex(0xFFFFFFCC), 2);
        // Twelve straws, at x = 20, 34 and so on up to 174. They reach down to y 238 so that they
        // stick out below the hem, whose curve dips to about 224.
        for (float x = 20; x < 175; x += 14) {
            ArtPath straw;
            straw.MoveTo(x, 210).LineTo(x + 4, 238);
            p.Stroke(straw, PaintColor::Hex(0xF2C84BFF), 5);
        }
    };
    engine::SpriteArt::Register("Scarecrow_Torso", torso);

    engine::SpriteRecipe head;
    head.width = 1.7f;
    head.height = 1.8f;
    head.draw = [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.outline = PaintColor::Hex(0xA07A45FF);
        s.outlineWidth = 4;
        s.fill = Paint::Radial(75, 100, 70, {{0.f, PaintColor::Hex(0xFBE7BCFF)}, {1.f, PaintColor::Hex(0xE9C98DFF)}});
        p.Draw(ArtPath::Circle(85, 110, 58), s);
        p.Fill(ArtPath::Circle(64, 100, 8), Paint::Solid(PaintColor::Hex(0x3B2A1AFF)));
        p.Fill(ArtPath::Circle(106, 100, 8), Paint::Solid(PaintColor::Hex(0x3B2A1AFF)));
        p.Fill(ArtPath::Circle(52, 122, 9), Paint::Solid(PaintColor::Hex(0xF59A8C99)));
        p.Fill(ArtPath::Circle(118, 122, 9), Paint::Solid(PaintColor::Hex(0xF59A8C99)));
        ArtPath smile;
        smile.MoveTo(58, 130).CurveTo(72, 150, 98, 150, 112, 130);
        p.Stroke(smile, PaintColor::Hex(0x3B2A1AFF), 5);
        // Five stitches, at x = 62, 73, 84, 95 and 106; the next would be 117, past the corner of
        // the mouth at 112.
        for (float x = 62; x <= 108; x += 11) {
            ArtPath stitch;
            stitch.MoveTo(x, 134).LineTo(x + 2, 146);
            p.Stroke(stitch, PaintColor::Hex(0x3B2A1AFF), 2);
        }
        // The straw hat.
        p.Fill(ArtPath::Ellipse(85, 62, 84, 16), Paint::Solid(PaintColor::Hex(0xE5B64AFF)));
        // Drawn after the face so that the hat covers the top of the head, which reaches up to y
        // 52 while the crown comes down to 62.
        ArtPath crown;
        crown.MoveTo(45, 62).CurveTo(48, 6, 122, 6, 125, 62).Close();
        p.Fill(crown, Paint::Linear(0, 6, 0, 62, {{0.f, PaintColor::Hex(0xF6D26BFF)}, {1.f, PaintColor::Hex(0xE0AE3EFF)}}));
        p.Fill(ArtPath::RoundedRect(46, 46, 78, 12, 4), Paint::Solid(PaintColor::Hex(0x5C8FD6FF)));
    };
    engine::SpriteArt::Register("Scarecrow_Head", head);

    // A sleeve one unit long, from the shoulder (its pivot) along +x.
    engine::SpriteRecipe arm;
    arm.width = 1.f;
    arm.height = 0.45f;
    // With the pivot at this edge, scaling x lengthens the arm away from the shoulder; a centred
    // pivot would push it out at both ends.
    arm.pivotX = 0;
    arm.draw = [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.outline = PaintColor::Hex(0x8A2E2EFF);
        s.outlineWidth = 3;
        s.fill = Paint::Solid(PaintColor::Hex(0xD9504BFF));
        p.Draw(ArtPath::RoundedRect(2, 6, 96, 33, 14), s);
    };
    engine::SpriteArt::Register("Scarecrow_Arm", arm);

    engine::SpriteRecipe hand;
    hand.width = hand.height = 0.9f;
    hand.draw = [](ArtPainter& p) {
        for (int i = 0; i < 7; ++i) {
            // Seven straws fan out evenly around +x: i = 0 gives -1.2 radians, i = 3 gives 0 and i
            // = 6 gives 1.2.
            float a = -1.2f + 0.4f * static_cast<float>(i);
            ArtPath straw;
            straw.MoveTo(45, 45).LineTo(45 + 40 * std::cos(a), 45 + 40 * std::sin(a));
            p.Stroke(straw, PaintColor::Hex(0xF2C84BFF), 8);
        }
        p.Fill(ArtPath::Circle(45, 45, 14), Paint::Solid(PaintColor::Hex(0x9C5B20FF)));
    };
    engine::SpriteArt::Register("Scarecrow_Hand", hand);
}

// The state names have to match the strings the ragdoll controller plays, and the clips reach the
// head by the path Body/Head below the animator's object, so renaming either object would leave
// the face still.
std::shared_ptr<engine::AnimatorController> FaceController() {
    // A weak pointer lets scarecrows share one controller while something still holds it, without
    // keeping it alive from here; after that the next build makes a new one.
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Scarecrow";
    c->AddState("Idle", engine::MakeWiggleClip("Idle", 2.4f, 3, true, "Body/Head"));
    c->AddState("Streching_0", engine::MakeWiggleClip("Streching_0", 0.6f, 8, true, "Body/Head"));
    c->AddState("Streching_1", engine::MakePulseClip("Streching_1", 0.35f, 1.12f, 1, true, "Body/Head"));
    c->AddState("Streching_2", engine::MakeWiggleClip("Streching_2", 0.22f, 14, true, "Body/Head"));
    cached = c;
    return c;
}

// Silent when there is no PluginManager, so the event handlers below need no check of their own.
void Play(const char* sound) {
    auto clip = engine::SoundSynth::Get(sound);
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(clip);
}

// Builds one scarecrow under the given root. The world positions used here assume a root at the
// origin, and the sorting orders stack the parts from back to front: pole 0, arms 4, torso 5, head
// 6, hands 7.
void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.62f, 0.85f, 1, 1});
    auto* bg = Tinyvale::Games::Common::AddScreenArt(root.transform(), "Countryside", "ParallaxTile_Countryside", 11.52f, -100);
    // Only the width grows with the screen: 25.6 units wide gives 1.25 * 1.05 = 1.3125, while at
    // 20.48 or less the factor stays at 1.05.
    bg->transform()->SetLocalScale({std::max(1.f, ScreenBoundsManager::GetScreenWidth() / 20.48f) * 1.05f, 1, 1});

    auto* controller = root.AddComponent<FixedStretchingRagdollController>();
    root.AddComponent<engine::Animator>()->SetController(FaceController());
    engine::AddArtSprite(root.transform(), "Pole", "Scarecrow_Pole", 7.f, {0, -5.9f, 0}, 1, "Default", 0);

    // The body hangs from the pole's top by its neck; its motor only brakes, so gravity brings it back.
    auto* body = engine::GameObject::Create("Body", root.transform());
    body->transform()->SetPosition({0, -0.2f, 0});
    auto* rb = body->AddComponent<engine::Rigidbody2D>();
    rb->SetAngularDrag(1.5f);
    auto* box = body->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1.8f, 2.4f});
    auto* hinge = body->AddComponent<engine::HingeJoint2D>();
    // Half the body's height of 2.4 above its centre, which puts the pivot at -0.2 + 1.2 = 1.0,
    // just under the pole's top at -5.9 + 7 = 1.1.
    hinge->SetAnchor({0, 1.2f});
    // The motor has to be on from the start: the controller later changes only its speed and keeps
    // the torque cap of 2 set here.
    hinge->SetUseMotor(true);
    engine::JointMotor2D motor;
    motor.motorSpeed = 0;
    motor.maxMotorTorque = 2;
    hinge->SetMotor(motor);
    // Dragging can drive the motor up to a speed of 500, so these stops at 35 degrees to either
    // side are what keeps the body from turning right round.
    hinge->SetUseLimits(true);
    engine::JointAngleLimits2D limits;
    limits.min = -35;
    limits.max = 35;
    hinge->SetLimits(limits);
    controller->body = body;
    engine::AddArtSprite(body->transform(), "Torso", "Scarecrow_Torso", 2.4f, {0, 0, 0}, 1, "Default", 5);
    engine::AddArtSprite(body->transform(), "Head", "Scarecrow_Head", 1.8f, {0, 1.85f, 0}, 1, "Default", 6);
    auto* bodyInput = body->AddComponent<BodyHandle>();
    bodyInput->controller = controller;
    bodyInput->onPressed.AddListener([] { Play("creak"); });

    // Two arms, each with a straw hand to pull.
    for (int side = 0; side < 2; ++side) {
        // Side 0 is the left arm and side 1 the right. The same number becomes the handle's index,
        // which is valid because the limbs are pushed to the controller in this order.
        float dir = side == 0 ? -1.f : 1.f;
        auto* arm = engine::AddArtSprite(body->transform(), side == 0 ? "Left Arm" : "Right Arm", "Scarecrow_Arm", 0.45f,
                                         {dir * 0.75f, 0.75f, 0}, 1, "Default", 4);
        arm->transform()->SetLocalScale({kArmLength, 1, 1});
        // The art points along +x, so half a turn aims the left arm outwards; its tip then rests
        // at -0.75 - 1.5 = -2.25 from the body's middle.
        arm->transform()->SetLocalEulerAngles({0, 0, side == 0 ? 180.f : 0.f});
        // The hand belongs to the root and not to the arm: as a child it would be stretched by the
        // arm's scale and could not be the free end that the arm is measured to.
        auto* hand = engine::GameObject::Create(side == 0 ? "Left Hand" : "Right Hand", root.transform());
        engine::AddArtSprite(hand->transform(), "Straw", "Scarecrow_Hand", 0.9f, {0, 0, 0}, 1, "Default", 7);
        auto* handBody = hand->AddComponent<engine::Rigidbody2D>();
        // Kinematic, so gravity does not pull the hand away from where its handle puts it.
        handBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* grip = hand->AddComponent<engine::CircleCollider2D>();
        grip->SetRadius(0.65f); // a generous grip for small fingers
        // A trigger can be touched without pushing against the body's own collider.
        grip->SetIsTrigger(true);
        auto* input = hand->AddComponent<LimbHandle>();
        input->controller = controller;
        input->index = side;
        Limb limb;
        limb.limb = arm->transform();
        limb.limbExtreme = hand->transform();
        limb.limbSprite = arm;
        controller->limbs.push_back(limb);
    }

    auto* hintStart = engine::GameObject::Create("Tutorial Start", root.transform());
    // A little beyond the right hand, which rests at about (2.25, 0.55), so the hint's swipe
    // begins where a pull would.
    hintStart->transform()->SetPosition({2.8f, 0.6f, 0});
    controller->tutorialStartTransform = hintStart->transform();

    // The squeak comes with the press itself, while the giggle waits until the stretch passes 3. A
    // short tug therefore gives a squeak and a boing with no giggle between them.
    controller->onTappedOnLimb.AddListener([] { Play("squeak"); });
    controller->onStretching.AddListener([] {
        Play("giggle");
        engine::Log::Info("Scarecrow: a pulled arm stretches with a giggle");
    });
    controller->onStretchingEnd.AddListener([] {
        Play("boing");
        engine::Log::Info("Scarecrow: let go, back to rest");
    });
}

} // namespace

// The art is registered once per run, ahead of the template whose builder asks for the sprites by
// name; a repeated call only registers the template again.
void RegisterScarecrow() {
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace ScareCrow
