/*
 * Builds the cannon and fruit shooting game and registers it as a template. RegisterArt stores the
 * drawing recipes under string names, and BuildGame later asks for the same names, which both
 * sides make from the kKinds table. BuildGame puts camera, background, fruit and cannons under the
 * root it is given. The row index of kKinds, cast to ObjectType, marks fruit and cannons alike,
 * and this is how a cannon and its targets are tied together. ShootingGameHandler on the root
 * holds the list of fruit, while each cannon has its own ShootingHandler and one shot.
 */
#include "Tinyvale/Games/ShootingGames/ShootingGame.h"

#include <algorithm>
#include <string>

#include "RyxBase/GameUtils/Scripts/MoveObject.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/ShootingGames/Common/ShootingGameHandler.h"
#include "core/ScreenBoundsManager.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Tinyvale::Games::ShootingGames {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using namespace Common;

// `name` ends up in object names and art names, so it has to be unique per row. `fruit` is the art
// shown on the falling target, and the two colours paint the barrel and ball that go with it.
struct Kind {
    const char* name;
    const char* fruit;
    uint32_t light, dark;
};
// The order of rows matters: row k becomes ObjectType k in BuildGame. The build loops there count
// to three on their own, so a fourth row would get art but no fruit and no cannon.
const Kind kKinds[] = {{"Red", "emoji:🍎", 0xFF6B5BFF, 0xC62828FF},
                       {"Yellow", "emoji:🍋", 0xFFE36BFF, 0xF9A825FF},
                       {"Green", "emoji:🍏", 0x9BE07AFF, 0x43A047FF}};

void RegisterArt() {
    for (const Kind& k : kKinds) {
        // The barrel, pointing up from its pivot at the bottom.
        engine::SpriteRecipe barrel;
        // The drawing coordinates fit 100 steps to a world unit: 0.9 by 1.8 here gives a canvas of
        // 90 by 180, and the ball of 0.5 has its centre at 25, 25. Change a size and the shapes
        // below must be changed with it.
        barrel.width = 0.9f;
        barrel.height = 1.8f;
        barrel.pivotY = 0.f;
        // The row is captured by copy, so the recipe holds its own colours and can be drawn after
        // the loop has moved on.
        barrel.draw = [k](ArtPainter& p) {
            engine::ShapeStyle s;
            s.shadow = {0, 4, 6, PaintColor::Hex(0x00000040)};
            s.outline = PaintColor::Hex(k.dark);
            s.outlineWidth = 4;
            // Dark, light, dark across the width makes the flat shape look like a round tube.
            s.fill = Paint::Linear(10, 0, 80, 0, {{0.f, PaintColor::Hex(k.dark)}, {0.45f, PaintColor::Hex(k.light)}, {1.f, PaintColor::Hex(k.dark)}});
            p.Draw(ArtPath::RoundedRect(14, 20, 62, 150, 18), s);
            // A wider band over the upper end forms the muzzle ring, since y grows downward in
            // these drawings. It must be drawn after the tube to lie on top.
            p.Draw(ArtPath::RoundedRect(6, 8, 78, 30, 12), s);
            p.DrawGloss(32, 90, 6, 40, 0, 0.4f);
        };
        engine::SpriteArt::Register(std::string("Shooting_Barrel_") + k.name, barrel);
        engine::SpriteRecipe ball;
        ball.width = ball.height = 0.5f;
        ball.draw = [k](ArtPainter& p) {
            engine::ShapeStyle s;
            s.outline = PaintColor::Hex(0xFFFFFFFF);
            s.outlineWidth = 3;
            s.fill = Paint::Radial(20, 20, 28, {{0.f, PaintColor::Hex(k.light)}, {1.f, PaintColor::Hex(k.dark)}});
            p.Draw(ArtPath::Circle(25, 25, 20), s);
        };
        engine::SpriteArt::Register(std::string("Shooting_Ball_") + k.name, ball);
    }
    // The carriage: a wooden block on two wheels.
    engine::SpriteRecipe base;
    base.width = 2.f;
    base.height = 1.2f;
    base.draw = [](ArtPainter& p) {
        engine::ShapeStyle wood;
        wood.shadow = {0, 5, 8, PaintColor::Hex(0x00000050)};
        wood.outline = PaintColor::Hex(0x5D4037FF);
        wood.outlineWidth = 4;
        wood.fill = Paint::Linear(0, 20, 0, 90, {{0.f, PaintColor::Hex(0xBC8A5FFF)}, {1.f, PaintColor::Hex(0x8D6E63FF)}});
        p.Draw(ArtPath::RoundedRect(30, 20, 140, 60, 20), wood);
        // The wheels start from the wood style to keep its outline and shadow, and only the fill
        // is replaced.
        engine::ShapeStyle wheel = wood;
        wheel.fill = Paint::Radial(0, 0, 1, {{0.f, PaintColor::Hex(0x6D4C41FF)}, {1.f, PaintColor::Hex(0x4E342EFF)}});
        for (float x : {52.f, 148.f}) {
            p.Draw(ArtPath::Circle(x, 86, 28), wheel);
            p.Fill(ArtPath::Circle(x, 86, 9), Paint::Solid(PaintColor::Hex(0xFFCA28FF)));
        }
    };
    // One carriage serves the three cannons, so its name has no colour suffix.
    engine::SpriteArt::Register("Shooting_Carriage", base);
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.6f, 0.85f, 1, 1});
    auto* bg = Tinyvale::Games::Common::AddScreenArt(root.transform(), "Countryside", "ParallaxTile_Countryside", 11.52f, -100, 1.02f);
    // The picture is stretched sideways only when the screen is wider than 20.48 units. At a width
    // of 25.6 the factor is 1.25 * 1.02 = 1.275, and on a narrower screen it stays at 1.02.
    bg->transform()->SetLocalScale({std::max(1.f, ScreenBoundsManager::GetScreenWidth() / 20.48f) * 1.02f, 1.02f, 1});
    auto* game = root.AddComponent<ShootingGameHandler>();

    // Three fruit of each colour, waiting above the screen.
    for (int k = 0; k < 3; ++k)
        for (int n = 0; n < 3; ++n) {
            auto* fruit = engine::GameObject::Create(std::string(kKinds[k].name) + " Fruit " + std::to_string(n + 1), root.transform());
            fruit->transform()->SetPosition({0, 8, 0});
            engine::AddArtSprite(fruit->transform(), "Picture", kKinds[k].fruit, 1.7f, {0, 0, 0}, 1.5f, "Default", 10);
            // A kinematic body with a trigger collider reports overlaps without being pushed by
            // gravity or contacts, so the fall is left to MoveObject below.
            fruit->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
            auto* c = fruit->AddComponent<engine::CircleCollider2D>();
            c->SetRadius(0.75f);
            c->SetIsTrigger(true);
            auto* move = fruit->AddComponent<MoveObject>();
            move->_moveDirection = MoveObject::Direction::Bottom;
            move->_speed = 1.5f;
            auto* target = fruit->AddComponent<ObjectHandler>();
            target->_objectType = static_cast<ObjectType>(k);
            // The list is filled colour by colour: entries 0 to 2 are red, 3 to 5 yellow, 6 to 8
            // green.
            game->_objectHandlers.emplace_back(target);
        }

    // One cannon per colour along the bottom.
    float w = std::min(ScreenBoundsManager::GetScreenHalfWidth(), 10.24f);
    float y = -ScreenBoundsManager::GetScreenHalfHeight() + 1.1f;
    for (int k = 0; k < 3; ++k) {
        auto* cannon = engine::GameObject::Create(std::string(kKinds[k].name) + " Cannon", root.transform());
        // k - 1 gives -1, 0 and 1, so with w = 10.24 the cannons stand at x = -5.12, 0 and 5.12.
        cannon->transform()->SetPosition({(static_cast<float>(k) - 1) * w * 0.5f, y, 0});
        cannon->AddComponent<engine::BoxCollider2D>()->SetSize({2.2f, 2.6f}); // the tap surface
        // Barrel and fire point hang under this separate node, so turning it aims both while the
        // carriage and the tap box stay level.
        auto* turn = engine::GameObject::Create("Turn", cannon->transform());
        turn->transform()->SetLocalPosition({0, 0.1f, 0});
        engine::AddArtSprite(turn->transform(), "Barrel", std::string("Shooting_Barrel_") + kKinds[k].name, 1.8f, {0, 0, 0}, 1, "Default", 21);
        auto* muzzle = engine::GameObject::Create("Fire Point", turn->transform());
        muzzle->transform()->SetLocalPosition({0, 1.7f, 0});
        engine::AddArtSprite(cannon->transform(), "Carriage", "Shooting_Carriage", 1.2f, {0, -0.35f, 0}, 1, "Default", 22);

        auto* shotObj = engine::GameObject::Create("Shot", cannon->transform());
        // Order 20 puts the ball behind the barrel (21) and the carriage (22) but in front of the
        // fruit (10), so a resting ball is hidden by its cannon.
        engine::AddArtSprite(shotObj->transform(), "Ball", std::string("Shooting_Ball_") + kKinds[k].name, 0.7f, {0, 0, 0}, 1, "Default", 20);
        shotObj->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* sc = shotObj->AddComponent<engine::CircleCollider2D>();
        sc->SetRadius(0.3f);
        sc->SetIsTrigger(true);
        auto* shot = shotObj->AddComponent<HitObjectHandler>();
        shot->_fireTransform = engine::Ref<engine::Transform>(muzzle->transform());

        // The shooter is wired last because it refers to the turning node and the shot made above.
        auto* shooter = cannon->AddComponent<ShootingHandler>();
        shooter->_targetObjectType = static_cast<ObjectType>(k);
        shooter->_cannonTransform = engine::Ref<engine::Transform>(turn->transform());
        shooter->_hitObjectHandler = engine::Ref<HitObjectHandler>(shot);
        shooter->fireSound = engine::SoundSynth::Get("cannon_pop");
    }
}

} // namespace

// The art is registered on the first call only, and before the template, so the names exist by the
// time a game is built. The template itself is registered on every call.
void RegisterShootingGame() {
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace Tinyvale::Games::ShootingGames
