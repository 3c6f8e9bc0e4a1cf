#include "Tinyvale/Games/MusicalInstruments/MusicArt.h"

#include <string>

#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace MusicalInstruments {
namespace {

constexpr uint32_t kRainbow[13] = {0xFF4B5CFF, 0xFF7A3DFF, 0xFF9A2EFF, 0xFFC22EFF, 0xFFE03BFF, 0xB8E04AFF, 0x52D05AFF,
                                   0x2EC9A0FF, 0x3DC2E8FF, 0x3DA5F5FF, 0x5B7CF5FF, 0xA46BFFFF, 0xFF79C6FF};

void DrawKey(engine::ArtPainter& p, engine::PaintColor c) {
    const float w = p.Width(), h = p.Height(), r = w * 0.28f;
    auto body = engine::ArtPath::RoundedRect(w * 0.05f, h * 0.01f, w * 0.9f, h * 0.97f, r);
    p.DropShadow(body, {0, w * 0.04f, w * 0.05f, engine::PaintColor::Hex(0x00000040)});
    p.Fill(body, engine::Paint::Linear(0, 0, 0, h, {{0, c.Lighter(0.25f)}, {0.6f, c}, {1, c.Darker(0.15f)}}));
    p.Stroke(body, engine::PaintColor{1, 1, 1, 0.85f}, w * 0.035f);
    // A round dot low on the key, where small fingers aim.
    p.Fill(engine::ArtPath::Circle(w * 0.5f, h * 0.86f, w * 0.17f), engine::Paint::Solid(c.Lighter(0.55f)));
}

void DrawShine(engine::ArtPainter& p) {
    const float w = p.Width(), h = p.Height();
    p.Fill(engine::ArtPath::RoundedRect(w * 0.2f, h * 0.05f, w * 0.18f, h * 0.55f, w * 0.09f),
           engine::Paint::Linear(0, 0, 0, h * 0.6f, {{0, engine::PaintColor{1, 1, 1, 0.7f}}, {1, engine::PaintColor{1, 1, 1, 0}}}));
}

} // namespace

void RegisterMusicArt() {
    for (int i = 0; i < 13; ++i) {
        engine::SpriteRecipe r;
        r.width = kKeyWidth;
        r.height = kKeyHeight;
        engine::PaintColor c = engine::PaintColor::Hex(kRainbow[i]);
        r.draw = [c](engine::ArtPainter& p) { DrawKey(p, c); };
        engine::SpriteArt::Register("Key_" + std::to_string(i + 1), r);
    }
    engine::SpriteRecipe shine;
    shine.width = kKeyWidth;
    shine.height = kKeyHeight;
    shine.draw = DrawShine;
    engine::SpriteArt::Register(kKeyShine, shine);
    engine::SpriteRecipe ring;
    ring.draw = [](engine::ArtPainter& p) {
        const float s = p.Width();
        p.Stroke(engine::ArtPath::Circle(s / 2, s / 2, s * 0.44f), engine::PaintColor{1, 1, 1, 1}, s * 0.07f);
    };
    engine::SpriteArt::Register(kVoiceRing, ring);
}

engine::SpriteAtlasAsset KeyAtlas() {
    engine::SpriteAtlasAsset atlas;
    atlas.name = "MusicKeys";
    for (int i = 1; i <= 13; ++i) atlas.sprites.push_back("Key_" + std::to_string(i));
    return atlas;
}

void AddKeySparkle(engine::GameObject& go) {
    auto* ps = go.AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = engine::MinMaxCurve(0.35f, 0.7f);
    ps->main.startSpeed = engine::MinMaxCurve(1.5f, 4.f);
    ps->main.startSize = engine::MinMaxCurve(0.18f, 0.4f);
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
    ps->main.startColor = engine::MinMaxGradient(engine::Color{1.f, 0.95f, 0.4f, 1}, engine::Color{1.f, 1.f, 1.f, 1});
    ps->main.gravityModifier = 0.4f;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleBurst(0.f, 10.f)});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.15f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = engine::MinMaxCurve(1.f, engine::AnimationCurve::Linear({{0.f, 1.f}, {1.f, 0.f}}));
    ps->GetRenderer()->SetSprite("Star");
    ps->GetRenderer()->SetSortingLayerName("Foreground");
}

} // namespace MusicalInstruments
