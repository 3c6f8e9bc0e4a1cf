/*
 * Builds the small shared pieces of the gesture games: a particle burst that stays silent until a
 * game plays it, and emoji pictures sized in world units, either as a child object or as a bare
 * sprite.
 */
#include "Tinyvale/Games/GestureTemplates/GestureTemplateParts.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace Tinyvale::Games::GestureTemplates {

engine::ParticleSystem* AddBurst(engine::Transform* parent, const std::string& name, engine::Color color, int pieces, float speed) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    engine::ParticlePresets::Configure(*ps, "Confetti", color);
    // Set again after Configure, so the burst stays waiting whatever the preset wrote into main.
    ps->main.playOnAwake = false;
    ps->main.startSpeed = engine::MinMaxCurve(speed * 0.5f, speed);
    ps->main.startLifetime = engine::MinMaxCurve(0.6f, 1.1f);
    ps->emission.SetBursts({engine::ParticleBurst(0.f, static_cast<float>(pieces))});
    ps->shape.angle = 70;
    return ps;
}

engine::SpriteRenderer* AddEmoji(engine::Transform* parent, const std::string& name, const std::string& emoji, float height,
                                 engine::Vec3 localPosition, int order) {
    auto* art = engine::AddArtSprite(parent, name, "emoji:" + emoji, height, localPosition, 1, "Default", order);
    if (art && art->sprite && art->sprite->size().y > 0) {
        // Scales by the picture's real height: one 2.5 units tall, wanted at 1.25, gets 0.5. A
        // missing or zero-height sprite skips this, which avoids dividing by zero.
        float s = height / art->sprite->size().y;
        art->transform()->SetLocalScale({s, s, 1});
    }
    return art;
}

std::shared_ptr<engine::Sprite> EmojiSprite(const std::string& emoji, float height) {
    // Rounds up to whole pixels at 100 per unit, so 1.25 asks for 125.
    return engine::SpriteCache::Get("emoji:" + emoji, static_cast<int>(std::ceil(height * 100)), 100);
}

} // namespace Tinyvale::Games::GestureTemplates
