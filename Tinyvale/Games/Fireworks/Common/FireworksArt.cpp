/*
 * Holds the look the fireworks games share: a colour list, two painted sprites and a helper for
 * preset particle systems. AddNightSky registers the art itself before fetching the sky from the
 * sprite cache, so its callers need no setup step. Sprites are found by name, which means the
 * names used for registering and for fetching must match.
 */
#include "Tinyvale/Games/Fireworks/Common/FireworksArt.h"

#include <cmath>

#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "engine/assets/SpriteArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace Tinyvale::Fireworks::Common {

using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;

// Made on the first call and kept, so the reference stays valid. The order matters to code that
// steps through the list.
const std::vector<engine::Color>& FireworkColors() {
    static const std::vector<engine::Color> colors = {
        {1.f, 0.35f, 0.45f, 1}, {1.f, 0.8f, 0.25f, 1}, {0.35f, 0.95f, 0.5f, 1}, {0.35f, 0.75f, 1.f, 1},
        {0.8f, 0.5f, 1.f, 1},   {1.f, 0.55f, 0.85f, 1}, {1.f, 0.6f, 0.2f, 1},  {0.3f, 1.f, 0.95f, 1}};
    return colors;
}

void RegisterFireworksArt() {
    // The sky's name stands for both sprites, as they are registered together below. This makes
    // repeated calls cheap.
    if (engine::SpriteArt::Has("Fireworks_NightSky")) return;
    engine::SpriteRecipe sky;
    sky.width = 24;
    sky.height = 13;
    sky.draw = [](engine::ArtPainter& p) {
        float w = p.Width(), h = p.Height();
        // Past the canvas's edges, so no edge pixel is left part-covered: a wholly opaque sky is drawn
        // without blending.
        p.Fill(ArtPath::RoundedRect(-4, -4, w + 8, h + 8, 0),
               Paint::Linear(0, 0, 0, h, {{0, PaintColor::Hex(0x060A24FF)}, {0.7f, PaintColor::Hex(0x141A4AFF)}, {1, PaintColor::Hex(0x252B66FF)}}));
        // Stars, placed by a fixed recipe so every visit shows the same sky.
        uint32_t seed = 12345;
        auto next = [&seed] {
            // Unsigned arithmetic wraps at 32 bits, which is well defined. The upper 24 bits fit a
            // float exactly, so the result is at least 0 and always below 1.
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / float(1 << 24);
        };
        for (int i = 0; i < 70; ++i) {
            // Each star takes four numbers in a fixed order: x, y, radius, then opacity. Adding or
            // moving a call to next shifts every later star. Stars stay in the upper 80 percent,
            // with radii from 1 to 3.2.
            float x = next() * w, y = next() * h * 0.8f, r = 1 + next() * 2.2f;
            p.Fill(ArtPath::Circle(x, y, r), Paint::Solid(PaintColor::Hex(0xFFFFFFFF).WithAlpha(0.35f + next() * 0.6f)));
        }
        p.Fill(ArtPath::Star(w * 0.86f, h * 0.14f, 14, 5, 0.45f), Paint::Solid(PaintColor::Hex(0xFFF3B0E0)));
        // A soft moon.
        p.Fill(ArtPath::Circle(w * 0.12f, h * 0.16f, 46), Paint::Radial(w * 0.12f, h * 0.16f, 46, {{0, PaintColor::Hex(0xFFF7D8FF)}, {1, PaintColor::Hex(0xF2E3A8FF)}}));
        // A night-coloured disc laid over the moon, 22 right and 10 up, leaves a crescent at the
        // lower left. It has to come after the moon.
        p.Fill(ArtPath::Circle(w * 0.12f + 22, h * 0.16f - 10, 40), Paint::Solid(PaintColor::Hex(0x0A1030FF)));
        // Rooftops along the bottom.
        for (int i = 0; i < 26; ++i) {
            // Roof tops lie between 86 and 92 percent of the way down. The sine varies them
            // without using the star numbers, and the 2 extra pixels of width below close the
            // seams between houses.
            float x = i * w / 26, top = h * (0.86f + 0.06f * std::fabs(std::sin(i * 2.3f)));
            p.Fill(ArtPath::RoundedRect(x, top, w / 26 + 2, h - top + 4, 6), Paint::Solid(PaintColor::Hex(0x0B0F2EFF)));
            // Every third house, starting with the second, has a lit window: 1, 4, 7 and so on up
            // to 25.
            if (i % 3 == 1) p.Fill(ArtPath::RoundedRect(x + 14, top + 18, 12, 12, 2), Paint::Solid(PaintColor::Hex(0xFFD86BD0)));
        }
    };
    engine::SpriteArt::Register("Fireworks_NightSky", sky);

    engine::SpriteRecipe launcher;
    launcher.draw = [](engine::ArtPainter& p) {
        // A round, glossy launcher: a striped tube on a base, a star on top; white so it takes a tint.
        PaintColor white = PaintColor::Hex(0xFFFFFFFF), shade = PaintColor::Hex(0xD8DCEAFF);
        engine::ShapeStyle base{Paint::Linear(0, 70, 0, 96, {{0, white}, {1, shade}}), PaintColor::Hex(0x00000040), 2, {0, 3, 4, PaintColor::Hex(0x00000055)}};
        p.Draw(ArtPath::RoundedRect(14, 70, 72, 24, 12), base);
        // Shaded at both sides and brightest at 40 percent across, which makes the flat shape read
        // as a round tube.
        engine::ShapeStyle tube{Paint::Linear(28, 0, 72, 0, {{0, shade}, {0.4f, white}, {1, shade}}), PaintColor::Hex(0x00000040), 2, {}};
        p.Draw(ArtPath::RoundedRect(30, 26, 40, 50, 10), tube);
        // Stripes at 34, 47 and 60, all within the tube, which runs from 26 to 76.
        for (int i = 0; i < 3; ++i) p.Fill(ArtPath::RoundedRect(30, 34 + i * 13, 40, 5, 2), Paint::Solid(PaintColor::Hex(0xFFFFFF90)));
        p.Fill(ArtPath::Star(50, 16, 14, 5, 0.45f), Paint::Solid(PaintColor::Hex(0xFFE36BFF)));
    };
    engine::SpriteArt::Register("Fireworks_Launcher", launcher);
}

void AddNightSky(engine::Transform* parent) {
    RegisterFireworksArt();
    auto* sky = engine::GameObject::Create("Night Sky", parent);
    auto* r = sky->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get("Fireworks_NightSky", 720, 100);
    r->sortingOrder = -100;
    float natural = r->sprite ? r->sprite->size().y : 13.f;
    // A little taller than the view, so no edge shows on a tall screen.
    float s = 13.f / std::max(natural, 0.01f);
    sky->transform()->SetLocalScale({s * 1.15f, s, 1});
}

// Can be called several times on one object: the systems then share a single ParticleColorHandler
// and are tinted together.
engine::ParticleSystem* AddPresetSystem(engine::GameObject* go, const char* preset, engine::Color color) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    // Adding the component may already have started it, so it is stopped and emptied before the
    // preset is applied.
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    engine::ParticlePresets::Configure(*ps, preset, color);
    // Set again because Configure works on the whole system; this value holds whatever the preset
    // leaves there.
    ps->main.playOnAwake = false;
    auto* tint = go->GetComponent<ParticleColorHandler>();
    if (!tint) tint = go->AddComponent<ParticleColorHandler>();
    tint->_particleSystems.emplace_back(ps);
    return ps;
}

} // namespace Tinyvale::Fireworks::Common
