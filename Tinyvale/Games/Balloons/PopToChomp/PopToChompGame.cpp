/*
 * Registers the sprite, bubble and game templates of this game. Each food gets its own bubble
 * template, and the game template builds the scene and fills the manager with friends, mouths,
 * sounds and the bubble template names. The manager later instantiates bubbles purely by those
 * names, so registration has to come before play. Sizes and sorting orders set here are relied on
 * by the manager and the bubble handler at run time.
 */
#include "Tinyvale/Games/Balloons/PopToChomp/PopToChompGame.h"

#include <string>

#include "RyxBase/GameUtils/Scripts/BalloonEffect.h"
#include "Tinyvale/Games/Balloons/PopToChomp/PopToChompManager.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"
#include "engine/anim/CharacterKit.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace PopToChomp {

namespace {

using PoppingGames::Common::AddArt;

constexpr const char* kFoods[] = {"🍎", "🍌", "🍓", "🥕", "🍪", "🧀", "🍉", "🍇"};
constexpr float kBubbleSize = 1.8f;
constexpr float kFriendHeight = 3.2f;
constexpr float kMouthHeight = 0.62f; // share of the friend's height where its mouth is

// Used both when registering the templates and when filling the manager's list, so the two sets of
// names can't drift apart.
std::string BubbleTemplate(int i) { return "PopToChomp_Bubble_" + std::to_string(i); }

void BuildBubble(engine::GameObject& root, const char* food) {
    // The bubble is put at scale 1 under its friend, so its skin is drawn at the size it shows.
    AddArt(&root, "PopToChomp_BubbleSkin", kBubbleSize, 0);
    auto* foodGo = engine::GameObject::Create("Food", root.transform());
    AddArt(foodGo, std::string("emoji:") + food, kBubbleSize * 0.55f, 1);
    // Order 10 is below the friends' 20, 40 and 60; a tapped bubble is raised to 15, which still
    // keeps it below them.
    root.AddComponent<engine::SortingGroup>()->sortingOrder = 10;
    // Half of 1.8 gives a radius of 0.9, so the tappable area follows the skin's size and not the
    // smaller food's.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(kBubbleSize * 0.5f);
    auto* bob = root.AddComponent<BalloonEffect>();
    bob->_effectType = BalloonEffect::EffectType::Horizontal;
    bob->_amplitude = 0.3f;
    bob->_speed = 2.f;
    root.AddComponent<BubbleObjectHandler>();
}

// A friend: the character itself and its mouth, exactly two children.
engine::Transform* AddFriend(engine::Transform* parent, const char* name, const char* recipe, engine::Vec3 at, int order,
                             engine::Transform*& mouth) {
    // The holder's origin is the mouth, not the feet: the body hangs below it and bubbles are
    // placed at its local zero. A further permanent child would stop this friend from blowing,
    // because the manager takes any count other than two as busy.
    auto* holder = engine::GameObject::Create(name, parent);
    holder->transform()->SetLocalPosition(at);
    engine::CharacterOptions options;
    options.height = kFriendHeight;
    options.sortingOrder = order;
    auto* body = engine::CharacterKit::Build(recipe, holder->transform(), options);
    // Lowers the body by 3.2 * 0.62 = 1.984 so that its mouth meets the holder's origin.
    body->transform()->SetLocalPosition({0, -kFriendHeight * kMouthHeight, 0});
    auto* m = engine::GameObject::Create("Mouth", holder->transform());
    m->transform()->SetLocalPosition({0, 0, 0});
    mouth = m->transform();
    return holder->transform();
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.72f, 0.9f, 1.f, 1});
    PoppingGames::Common::AddSky(root.transform(), {0.55f, 0.82f, 1.f, 1}, {0.9f, 0.97f, 1.f, 1}, true);
    auto* grass = engine::GameObject::Create("Grass", root.transform());
    grass->transform()->SetLocalPosition({0, -7.6f, 0});
    auto* g = AddArt(grass, "Circle", 1, -90);
    grass->transform()->SetLocalScale({44, 8.5f, 1});
    g->color = {0.45f, 0.8f, 0.4f, 1};
    // Done before the friends are built, since they ask for their characters by recipe name.
    engine::CharacterKit::RegisterDefaults();
    auto* game = root.AddComponent<PopToChompManager>();
    // The body's base ends up at -5.76 + 0.5 = -5.26, and the holder sits 1.984 higher, at about
    // -3.276.
    float mouthY = -5.76f + 0.5f + kFriendHeight * kMouthHeight;
    engine::Transform* mouths[3] = {};
    // The x of -6 and 6 for the side friends is provisional: the manager's Start moves them to
    // suit the screen width and keeps only y. The centre friend stays at 0.
    game->_leftSideCharacter = engine::Ref<engine::Transform>(AddFriend(root.transform(), "Left Friend", "Bear", {-6, mouthY, 0}, 20, mouths[0]));
    game->_centerCharacter = engine::Ref<engine::Transform>(AddFriend(root.transform(), "Centre Friend", "Frog", {0, mouthY, 0}, 40, mouths[1]));
    game->_rightSideCharacter = engine::Ref<engine::Transform>(AddFriend(root.transform(), "Right Friend", "Bunny", {6, mouthY, 0}, 60, mouths[2]));
    game->_leftSideCharacterMouth = engine::Ref<engine::Transform>(mouths[0]);
    game->_centerCharacterMouth = engine::Ref<engine::Transform>(mouths[1]);
    game->_rightSideCharacterMouth = engine::Ref<engine::Transform>(mouths[2]);
    game->_leftSideCharacterOffsetFromLeftSide = {2.6f, 0};
    game->_rightSideCharacterOffsetFromRightSide = {2.6f, 0};
    for (int i = 0; i < static_cast<int>(std::size(kFoods)); ++i) game->_bubbles.push_back(BubbleTemplate(i));
    game->_popEffectPop = PoppingGames::Common::kBubbleBurst;
    game->_bubbleAudioClip = engine::SoundSynth::Get("pop_bubble");
    game->_chewAudioClip = engine::SoundSynth::Get("munch");
    game->_handTutorialTemplate = PoppingGames::Common::kHandHint;
}

} // namespace

void RegisterPopToChomp() {
    PoppingGames::Common::RegisterPoppingTemplates();
    engine::SpriteRecipe skin;
    skin.width = skin.height = kBubbleSize;
    skin.draw = [](engine::ArtPainter& p) {
        // Scales the painter so that drawing coordinates run from 0 to 100 whatever the canvas
        // size; radius 46 around 50 leaves a margin of 4.
        p.ScaleBy(p.Width() / 100, p.Height() / 100);
        p.DrawBubble(50, 50, 46, engine::PaintColor::Hex(0x9FDcFFFF));
    };
    engine::SpriteArt::Register("PopToChomp_BubbleSkin", skin);
    // The lambda keeps a copy of the pointer to a string literal, which lives as long as the
    // program, so it stays valid after the loop.
    for (int i = 0; i < static_cast<int>(std::size(kFoods)); ++i)
        engine::Templates::Register(BubbleTemplate(i), [food = kFoods[i]](engine::GameObject& root) { BuildBubble(root, food); });
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace PopToChomp
