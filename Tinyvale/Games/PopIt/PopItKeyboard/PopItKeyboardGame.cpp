/*
 * Builds the keyboard game: a board with eight bubble keys, each tied to a sound and to an object
 * template. RegisterPopItKeyboard registers the object templates and the game's own template;
 * BuildGame then assembles the scene when that template is instantiated. It fills
 * PopItSoundGameHandler with the keys, their data, the sounds and the places in the scene that it
 * works with. Keys and object data are matched by index, and objects are referred to by template
 * name.
 */
#include "Tinyvale/Games/PopIt/PopItKeyboard/PopItKeyboardGame.h"

#include <string>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Tappable.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PopIt/Common/PopItShapeArt.h"
#include "Tinyvale/Games/PopIt/PopItKeyboard/PopItSoundGameHandler.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// One key's data. The name is used both for the key object and for the template of what it brings
// in; the emoji, in UTF-8 bytes, is drawn on the key and on the object; the colour picks the
// bubble sprites.
struct KeyObject {
    const char* name;
    const char* emoji;
    const char* sound;
    const char* colour;
};
const KeyObject kObjects[] = {
    {"Dog", "\xF0\x9F\x90\xB6", "animal_dog", "Red"},         {"Cat", "\xF0\x9F\x90\xB1", "animal_cat", "Orange"},
    {"Cow", "\xF0\x9F\x90\xAE", "animal_cow", "Yellow"},      {"Duck", "\xF0\x9F\xA6\x86", "animal_duck", "Green"},
    {"Car", "\xF0\x9F\x9A\x97", "car_horn", "Blue"},          {"Train", "\xF0\x9F\x9A\x82", "train_whistle", "Purple"},
    {"Boat", "\xE2\x9B\xB5", "boat_horn", "Pink"},            {"Drum", "\xF0\x9F\xA5\x81", "drum_tom", "Red"},
};
// Must not exceed the number of entries in kObjects, which BuildGame indexes up to this count.
constexpr int kKeys = 8;

// Objects share one controller while any of them is alive. The cache holds only a weak pointer, so
// the controller is freed with its last user and built again at the next call.
std::shared_ptr<engine::AnimatorController> ObjectController() {
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "KeyboardObject";
    // Each clip carries the same hash as its state; the constants come from PopItSoundGameHandler,
    // so both sides name the states alike.
    c->AddState(PopItSoundGameHandler::IdleStateHash, engine::MakePulseClip(PopItSoundGameHandler::IdleStateHash, 1.6f, 1.04f));
    c->AddState(PopItSoundGameHandler::AnimStateHash, engine::MakeBounceClip(PopItSoundGameHandler::AnimStateHash, 0.5f, 0.6f));
    cached = c;
    return c;
}

using PopItGames::Common::Scripts::AddSizedArt;

void BuildObject(engine::GameObject& root, const KeyObject& o) {
    // The animator plays on the face at scale 1; the picture under it carries its size.
    auto* face = engine::GameObject::Create("Face", root.transform());
    face->AddComponent<engine::Animator>()->SetController(ObjectController());
    auto* art = engine::GameObject::Create("Art", face->transform());
    // Order 10 draws the object above the keys, whose icons use order 3.
    AddSizedArt(*art, std::string("emoji:") + o.emoji, 3.6f, 10);
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.9f, 0.96f, 1.f, 1});
    root.AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    auto* place = engine::GameObject::Create("Object Place", root.transform());
    place->transform()->SetLocalPosition({0, 1.6f, 0});
    // The keyboard: a long silicone board with a row of eight bubble keys.
    auto* board = engine::GameObject::Create("Keyboard", root.transform());
    board->transform()->SetLocalPosition({0, -3.6f, 0});
    auto* plate = engine::GameObject::Create("Plate", board->transform());
    auto* plateArt = plate->AddComponent<engine::SpriteRenderer>();
    plateArt->sprite = engine::SpriteCache::Get("Square_Rounded", 200, 100);
    plateArt->color = {1.f, 0.78f, 0.9f, 1};
    plateArt->sortingOrder = 0;
    plate->transform()->SetLocalScale({15.6f, 2.5f, 1});
    // Added before the loop because each pass appends to its lists.
    auto* game = root.AddComponent<PopItSoundGameHandler>();
    for (int i = 0; i < kKeys; ++i) {
        const KeyObject& o = kObjects[i];
        auto* key = engine::GameObject::Create(std::string("Key ") + o.name, board->transform());
        // Subtracting 3.5 centres eight keys on the board: the first sits at -6.475 and the last
        // at 6.475. The step of 1.85 leaves 0.15 between keys 1.7 wide, and the negative z sets
        // them off from the plate. Another number of keys needs another offset.
        key->transform()->SetLocalPosition({(static_cast<float>(i) - 3.5f) * 1.85f, 0, -0.1f});
        auto* sr = AddSizedArt(*key, "Popit_Bubble_" + std::string(o.colour), 1.7f, 2);
        // The radius is in the key's local units: AddSizedArt has scaled the key by its height, so
        // 0.5 covers a bubble 1.7 tall with a world radius of 0.85.
        key->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        auto* tap = key->AddComponent<RyxBase::GameUtils::Scripts::Tappable>();
        tap->tagToCompare = "Key";
        auto* icon = engine::GameObject::Create("Icon", key->transform());
        icon->transform()->SetLocalPosition({0, 0, -0.05f});
        auto* iconArt = icon->AddComponent<engine::SpriteRenderer>();
        iconArt->sprite = engine::SpriteCache::Get(std::string("emoji:") + o.emoji, 80, 100);
        iconArt->sortingOrder = 3;
        // As a child of the key, the icon has this scale multiplied by the key's own.
        icon->transform()->SetLocalScale({0.5f, 0.5f, 1});
        // Each pass adds one entry here and one to popObjects, so key i and object i stay
        // together; skipping either push would shift the ones after it.
        game->keys.emplace_back(sr);
        PopObjectData data;
        data.popButtonSprite = sr->sprite;
        data.popButtonPressedSprite = engine::SpriteCache::Get("Popit_Bubble_" + std::string(o.colour) + "_Popped", 170, 100);
        // The name has to match the one registered in RegisterPopItKeyboard, prefix included.
        data.popObject = std::string("PopItKeyboardObject_") + o.name;
        data.popSounds = {engine::SoundSynth::Get(o.sound)};
        game->popObjects.push_back(std::move(data));
    }
    auto* hand = engine::Instantiate(RyxBase::Samples::kHandTutorialHand, root.transform());
    // The hand may fail to instantiate or lack the handler. The game is then still built, with no
    // hint added and an empty handTutorial reference.
    auto* tutorial = hand ? hand->GetComponent<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>() : nullptr;
    // The hint is a tap on the first key, so it is set up after the loop has created the keys.
    if (tutorial && !game->keys.empty())
        tutorial->handAnimations.push_back({RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialType::Tap,
                                            engine::Ref<engine::Transform>(game->keys[0]->transform()), {}, 1});
    game->popSound = engine::SoundSynth::Get("pop_popit");
    game->keyClick = engine::SoundSynth::Get("click");
    game->flipKeyboard = engine::SoundSynth::Get("whoosh");
    game->keyBoardPanel = engine::Ref<engine::Transform>(board->transform());
    game->popObjectPositionTransform = engine::Ref<engine::Transform>(place->transform());
    game->handTutorial = engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>(tutorial);
}

} // namespace

void RegisterPopItKeyboard() {
    RyxBase::Samples::RegisterFeedbackTemplates();
    // Capturing o by reference works because it refers to an element of the static table, which
    // outlives the registered builders.
    for (const auto& o : kObjects)
        engine::Templates::Register(std::string("PopItKeyboardObject_") + o.name, [&o](engine::GameObject& g) { BuildObject(g, o); });
    // BuildGame stores only the names of the object templates, so it doesn't instantiate them
    // itself.
    engine::Templates::Register(kPopItKeyboardTemplate, BuildGame);
}
