/*
 * Builds the pieces shared by popping games: templates for a hint hand and two bursts, sprites
 * sized in world units, spoken words and a sky backdrop. The template builders run when a template
 * is created, while the other functions act at once on what they are given. AddArt is the common
 * step that turns a sprite and a wanted height into a renderer and a scale; the hand and the
 * clouds both go through it. The preset burst is the tintable one with start colours added.
 */
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"

#include <map>

#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/VoiceOvers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace PoppingGames::Common {

const std::vector<Picture> kPictures = {
    {"🐶", "dog"},  {"🍎", "apple"}, {"🐱", "cat"},   {"⭐", "star"}, {"🐸", "frog"},   {"🍌", "banana"},
    {"🚗", "car"},  {"🐟", "fish"},  {"🌸", "flower"}, {"🦆", "duck"}, {"🍓", "strawberry"}, {"🐻", "bear"},
};

namespace {
constexpr float kPpu = 100;

void BuildHandHint(engine::GameObject& root) {
    auto* art = engine::GameObject::Create("Hand", root.transform());
    art->transform()->SetLocalPosition({0.15f, -0.35f, 0});
    auto* r = AddArt(art, "Hand_Pointer", 1.1f, 0);
    r->SetSortingLayerName("Overlay");
    auto controller = std::make_shared<engine::AnimatorController>();
    // Read after AddArt, which has set the scale for the wanted height. The pulse limits are
    // absolute scales, so they are taken from it: a scale of 0.5 pulses between 0.41 and 0.5.
    float size = art->transform()->localScale().x;
    controller->AddState("Tap", engine::MakePulseClip("Tap", 0.7f, 0.82f * size, size));
    art->AddComponent<engine::Animator>()->SetController(controller);
}

void BuildBurst(engine::GameObject& root) {
    // Made at scale 3, so sizes and speeds here are a third of what shows.
    auto* tint = root.AddComponent<ParticleColorHandler>();
    // Size and speed are upper limits, and particles draw from half the limit up to it. The drops'
    // 0.12 gives 0.06 to 0.12, which shows as 0.18 to 0.36 at scale 3.
    auto add = [&](engine::GameObject* go, const char* sprite, int count, float size, float speed) {
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        // Without looping the system comes to a stop, and that is what sets off the Destroy stop
        // action below.
        ps->main.loop = false;
        ps->main.duration = 0.2f;
        ps->main.startLifetime = engine::MinMaxCurve(0.4f, 0.8f);
        ps->main.startSpeed = engine::MinMaxCurve(speed * 0.5f, speed);
        ps->main.startSize = engine::MinMaxCurve(size * 0.5f, size);
        ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
        ps->main.gravityModifier = 0.15f;
        ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        ps->main.stopAction = engine::ParticleSystemStopAction::Destroy;
        // There is no steady emission; the particles all come from the single burst at time zero.
        ps->emission.rateOverTime = 0.f;
        ps->emission.SetBursts({engine::ParticleBurst(0.f, static_cast<float>(count))});
        ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
        ps->shape.radius = 0.1f;
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.size = engine::MinMaxCurve(1.f, engine::AnimationCurve::Linear({{0.f, 1.f}, {1.f, 0.f}}));
        ps->GetRenderer()->SetSprite(sprite);
        ps->GetRenderer()->SetSortingLayerName("Foreground");
        return ps;
    };
    auto* drops = add(&root, "Circle", 18, 0.12f, 2.f);
    auto* stars = add(engine::GameObject::Create("Stars", root.transform()), "Star", 7, 0.16f, 1.2f);
    // Both systems go in this list so that a tint reaches drops and stars alike. BuildBubbleBurst
    // walks it too, so a further system has to be added here.
    tint->_particleSystems = {engine::Ref<engine::ParticleSystem>(drops), engine::Ref<engine::ParticleSystem>(stars)};
}

// Soap-film colours for bursts nobody tints.
void BuildBubbleBurst(engine::GameObject& root) {
    BuildBurst(root);
    for (auto& ps : root.GetComponent<ParticleColorHandler>()->_particleSystems)
        ps->main.startColor = engine::MinMaxGradient(engine::Color{0.55f, 0.85f, 1.f, 1}, engine::Color{1.f, 0.6f, 0.9f, 1});
}
} // namespace

void RegisterPoppingTemplates() {
    engine::Templates::Register(kHandHint, BuildHandHint);
    engine::Templates::Register(kBurst, BuildBurst);
    engine::Templates::Register(kBubbleBurst, BuildBubbleBurst);
}

// A height of 2 units asks for 200 pixel rows; a fraction of a pixel is cut off.
std::shared_ptr<engine::Sprite> EmojiSprite(const std::string& emoji, float height) {
    return engine::SpriteCache::Get("emoji:" + emoji, static_cast<int>(height * kPpu), kPpu);
}

engine::SpriteRenderer* AddArt(engine::GameObject* go, const std::string& sprite, float height, int order, int pixels) {
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get(sprite, pixels > 0 ? pixels : static_cast<int>(height * kPpu), kPpu);
    float natural = r->sprite ? r->sprite->size().y : 0.f;
    // A sprite 2 units high wanted at 1.3 gets the factor 0.65. A missing sprite, or one without
    // height, keeps the factor 1 and so avoids a division by zero.
    float s = natural > 0 ? height / natural : 1.f;
    engine::Vec3 old = go->transform()->localScale();
    // The factor multiplies the scale the object already has, so a second call on the same object
    // would compound it.
    go->transform()->SetLocalScale({s * old.x, s * old.y, 1});
    r->sortingOrder = order;
    return r;
}

std::shared_ptr<engine::AudioClip> SpokenWord(const std::string& word) {
    return engine::VoiceOvers::Say(word);
}

void AddSky(engine::Transform* parent, engine::Color top, engine::Color bottom, bool clouds) {
    auto* sky = engine::GameObject::Create("Sky", parent);
    engine::SpriteRecipe recipe;
    recipe.width = 1;
    recipe.height = 1;
    engine::PaintColor t{top.r, top.g, top.b, 1}, b{bottom.r, bottom.g, bottom.b, 1};
    // The name carries both colours, so skies with the same pair share one registered recipe and a
    // new pair gets its own. Alpha is set to 1 in both.
    std::string name = "Popping_Sky_" + std::to_string(t.ToHex()) + "_" + std::to_string(b.ToHex());
    if (!engine::SpriteArt::Has(name)) {
        // The colours are captured by value because the drawing may happen after this function has
        // returned.
        recipe.draw = [t, b](engine::ArtPainter& p) {
            p.Fill(engine::ArtPath::RoundedRect(0, 0, p.Width(), p.Height(), 0),
                   engine::Paint::Linear(0, 0, 0, p.Height(), {{0, t}, {1, b}}));
        };
        engine::SpriteArt::Register(name, recipe);
    }
    auto* r = sky->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get(name, 64, 64);
    r->sortingOrder = -100; // under the game, which shares the default layer
    sky->transform()->SetLocalScale({60, 14, 1});
    if (!clouds) return;
    const engine::Vec3 at[] = {{-6.5f, 3.8f, 0}, {5.5f, 2.6f, 0}, {-1.5f, 1.2f, 0}, {8.5f, 4.2f, 0}, {-9, 0.6f, 0}};
    for (const auto& p : at) {
        // Clouds are children of the parent and not of the sky, whose 60 by 14 scale would stretch
        // them. Their order of -99 puts them just in front of it.
        auto* cloud = engine::GameObject::Create("Cloud", parent);
        cloud->transform()->SetLocalPosition(p);
        auto* c = AddArt(cloud, "Cloud", 1.3f, -99);
        c->color = {1, 1, 1, 0.92f};
    }
}

} // namespace PoppingGames::Common
