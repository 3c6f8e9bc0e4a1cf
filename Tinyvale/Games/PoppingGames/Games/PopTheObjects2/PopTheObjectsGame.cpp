/*
 * Builds a scene of toys falling over a scrolling countryside and registers it, with the falling
 * object, as two templates. The scene gives its generator the object template's name and the toy
 * pictures, and the generator creates objects by that name while the game runs. The object
 * template brings the fall, tumble, collider and press handling, and the generator looks for its
 * renderer and life-cycle component.
 */
#include "Tinyvale/Games/PoppingGames/Games/PopTheObjects2/PopTheObjectsGame.h"

#include <vector>

#include "RyxBase/GameUtils/Scripts/MoveObject.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"
#include "Tinyvale/Games/PoppingGames/Games/PopTheObjects/PopTheObjectsParts.h"
#include "Tinyvale/Games/PoppingGames/Games/PopTheObjects2/ObjectGenerator.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace PoppingGames::Games::PopTheObjects2::Scripts {

namespace {

constexpr const char* kToys[] = {"🧸", "🚗", "⚽", "🦆", "🎁", "🍭", "🚂", "🪁", "🎈", "🦖", "🐢", "🍩"};

void BuildObject(engine::GameObject& root) {
    // The generator replaces this picture but not the scale worked out from it, so the toy sprites
    // have to be made for the same 1.7 units.
    PoppingGames::Common::AddArt(&root, "emoji:🧸", 1.7f, 5);
    root.AddComponent<PopTheObjects::Scripts::ObjectLifeCycleHandler>();
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.52f);
    auto* fall = root.AddComponent<MoveObject>();
    fall->_moveDirection = MoveObject::Direction::Bottom;
    fall->_speed = 2.2f;
    // A gentle tumble while it falls.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Tumble", engine::MakeWiggleClip("Tumble", 1.6f, 14));
    root.AddComponent<engine::Animator>()->SetController(controller);
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.8f, 0.92f, 1.f, 1});
    auto* strip = engine::GameObject::Create("Background Strip", root.transform());
    std::vector<engine::SpriteRenderer*> pieces;
    std::vector<Tinyvale::Games::Common::StripLayer> layers;
    // The pieces are not placed here: BgParallaxHandler lines them up in its Start, using the
    // first one's width.
    for (int i = 0; i < 3; ++i) {
        auto* piece = engine::GameObject::Create("Piece", strip->transform());
        pieces.push_back(PoppingGames::Common::AddArt(piece, "ParallaxTile_Countryside", 11.52f, -100,
                                                      Tinyvale::Games::Common::ScreenPixelsFor(11.52f, 1152)));
        layers.push_back({pieces.back(), nullptr});
    }
    // It queues the children it finds when it starts; a piece added after that would not scroll.
    strip->AddComponent<PopTheObjects::Scripts::BgParallaxHandler>();
    // The strip only slides: copied into place rather than shaded (the pieces keep their places and size).
    if (Tinyvale::Games::Common::CopyStrip(root.transform(), layers, pieces, -100))
        for (auto* p : pieces) p->SetEnabled(false);
    auto* objects = engine::GameObject::Create("Objects", root.transform());
    auto* generator = objects->AddComponent<ObjectGenerator>();
    // The name and pictures can be set after the component is added, because the generator's loop
    // waits a second before it reads them.
    generator->_objectTemplate = kObject;
    for (const char* toy : kToys) generator->_objectSpriteList.push_back(PoppingGames::Common::EmojiSprite(toy, 1.7f));
}

} // namespace

void RegisterPopTheObjects() {
    engine::Templates::Register(kObject, BuildObject);
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace PoppingGames::Games::PopTheObjects2::Scripts
