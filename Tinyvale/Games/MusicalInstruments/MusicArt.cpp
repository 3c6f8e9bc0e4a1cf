/*
 * Draws the music toys in code: RegisterMusicArt files a recipe under each sprite name, made of a
 * size and a function that paints it. The painting functions take their measures as fractions of
 * the painter's width and height, so the art keeps its shape at any resolution. Later strokes
 * cover earlier ones, so the order inside a function is the stacking order. KeyAtlas lists the key
 * sprites by the names registered here, and AddKeySparkle sets up the particles for a touch.
 */
#include "Tinyvale/Games/MusicalInstruments/MusicArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace MusicalInstruments {
namespace {

// Colours are written as red, green, blue, alpha, from red at index 0 to pink at index 12. The
// keys use every entry, the bells a spread of eight.
constexpr uint32_t kRainbow[13] = {0xFF4B5CFF, 0xFF7A3DFF, 0xFF9A2EFF, 0xFFC22EFF, 0xFFE03BFF, 0xB8E04AFF, 0x52D05AFF,
                                   0x2EC9A0FF, 0x3DC2E8FF, 0x3DA5F5FF, 0x5B7CF5FF, 0xA46BFFFF, 0xFF79C6FF};

// The shadow goes down first and the white outline last, so the outline stays crisp over the
// gradient. The margins (5% at each side, 1% above and 2% below) leave space for the edge and the
// shadow.
void DrawKey(engine::ArtPainter& p, engine::PaintColor c) {
    const float w = p.Width(), h = p.Height(), r = w * 0.28f;
    auto body = engine::ArtPath::RoundedRect(w * 0.05f, h * 0.01f, w * 0.9f, h * 0.97f, r);
    p.DropShadow(body, {0, w * 0.04f, w * 0.05f, engine::PaintColor::Hex(0x00000040)});
    p.Fill(body, engine::Paint::Linear(0, 0, 0, h, {{0, c.Lighter(0.25f)}, {0.6f, c}, {1, c.Darker(0.15f)}}));
    p.Stroke(body, engine::PaintColor{1, 1, 1, 0.85f}, w * 0.035f);
    // A round dot low on the key, where small fingers aim.
    p.Fill(engine::ArtPath::Circle(w * 0.5f, h * 0.86f, w * 0.17f), engine::Paint::Solid(c.Lighter(0.55f)));
}

// A stripe left of the middle, from 0.05h to 0.6h. The gradient reaches zero alpha at 0.6h,
// exactly where the stripe ends, so it fades out without a visible lower edge.
void DrawShine(engine::ArtPainter& p) {
    const float w = p.Width(), h = p.Height();
    p.Fill(engine::ArtPath::RoundedRect(w * 0.2f, h * 0.05f, w * 0.18f, h * 0.55f, w * 0.09f),
           engine::Paint::Linear(0, 0, 0, h * 0.6f, {{0, engine::PaintColor{1, 1, 1, 0.7f}}, {1, engine::PaintColor{1, 1, 1, 0}}}));
}

// Measures come from the width alone, so the recipe has to be square. The skin (0.38) over the
// shell (0.46) leaves a coloured rim 0.08 wide.
void DrawDrum(engine::ArtPainter& p, engine::PaintColor shell) {
    const float s = p.Width(), c = s / 2;
    p.DropShadow(engine::ArtPath::Circle(c, c, s * 0.46f), {0, s * 0.03f, s * 0.04f, engine::PaintColor::Hex(0x00000040)});
    p.Fill(engine::ArtPath::Circle(c, c, s * 0.46f), engine::Paint::Solid(shell));
    p.Fill(engine::ArtPath::Circle(c, c, s * 0.38f),
           engine::Paint::RadialFocus(c * 0.8f, c * 0.7f, c, c, s * 0.38f, {{0, engine::PaintColor::Hex(0xFFFFFFFF)}, {1, engine::PaintColor::Hex(0xEDE3D3FF)}}));
    // Eight studs at steps of 45 degrees, at radius 0.42, the middle of the rim between 0.38 and
    // 0.46. For i = 1 the stud sits about 0.297s right of and 0.297s below or above the centre,
    // depending on which way y runs.
    for (int i = 0; i < 8; ++i) {
        float a = i * 3.14159f / 4;
        p.Fill(engine::ArtPath::Circle(c + std::cos(a) * s * 0.42f, c + std::sin(a) * s * 0.42f, s * 0.025f),
               engine::Paint::Solid(engine::PaintColor::Hex(0xFFE07AFF)));
    }
}

// Square like the drum. The highlight's focus is shifted up and left of the centre, and three
// faint rings over it suggest the grooves.
void DrawCymbal(engine::ArtPainter& p) {
    const float s = p.Width(), c = s / 2;
    p.DropShadow(engine::ArtPath::Circle(c, c, s * 0.46f), {0, s * 0.03f, s * 0.04f, engine::PaintColor::Hex(0x00000040)});
    p.Fill(engine::ArtPath::Circle(c, c, s * 0.46f),
           engine::Paint::RadialFocus(c * 0.7f, c * 0.7f, c, c, s * 0.46f, {{0, engine::PaintColor::Hex(0xFFF4B0FF)}, {1, engine::PaintColor::Hex(0xE0A82EFF)}}));
    for (float r : {0.18f, 0.28f, 0.38f}) p.Stroke(engine::ArtPath::Circle(c, c, s * r), engine::PaintColor{1, 1, 1, 0.35f}, s * 0.012f);
    p.Fill(engine::ArtPath::Circle(c, c, s * 0.06f), engine::Paint::Solid(engine::PaintColor::Hex(0xB9832AFF)));
}

// Built from back to front. The handle reaches down to 0.22h and the body starts at 0.2h, so the
// body hides the joint. The dome's top is at 0.16h and only that small cap shows above the body.
void DrawBell(engine::ArtPainter& p, engine::PaintColor c) {
    const float w = p.Width(), h = p.Height();
    auto body = engine::ArtPath::Polygon({w * 0.3f, h * 0.2f, w * 0.7f, h * 0.2f, w * 0.86f, h * 0.78f, w * 0.14f, h * 0.78f});
    p.Fill(engine::ArtPath::RoundedRect(w * 0.44f, h * 0.02f, w * 0.12f, h * 0.2f, w * 0.05f), engine::Paint::Solid(engine::PaintColor::Hex(0x8A5A2BFF)));
    p.DropShadow(body, {0, w * 0.03f, w * 0.04f, engine::PaintColor::Hex(0x00000040)});
    p.Fill(engine::ArtPath::Ellipse(w * 0.5f, h * 0.3f, w * 0.22f, h * 0.14f), engine::Paint::Solid(c));
    // This gradient runs across, not down: the light band at 40% of the width makes the flat shape
    // look round.
    p.Fill(body, engine::Paint::Linear(0, 0, w, 0, {{0, c.Darker(0.1f)}, {0.4f, c.Lighter(0.35f)}, {1, c.Darker(0.15f)}}));
    // The dark ellipse closes the body's straight lower edge at 0.78h, and the clapper is painted
    // last so that it hangs in front.
    p.Fill(engine::ArtPath::Ellipse(w * 0.5f, h * 0.79f, w * 0.38f, h * 0.06f), engine::Paint::Solid(c.Darker(0.25f)));
    p.Fill(engine::ArtPath::Circle(w * 0.5f, h * 0.88f, w * 0.08f), engine::Paint::Solid(engine::PaintColor::Hex(0xFFD23BFF)));
}

// The art is wider than tall. Radii and line widths come from the height, so stretching the width
// moves the parts apart without thickening the lines.
void DrawGuitar(engine::ArtPainter& p) {
    const float w = p.Width(), h = p.Height();
    auto wood = engine::Paint::Linear(0, 0, 0, h, {{0, engine::PaintColor::Hex(0xF2A65AFF)}, {1, engine::PaintColor::Hex(0xC9712EFF)}});
    auto body = engine::ArtPath::RoundedRect(w * 0.02f, h * 0.08f, w * 0.96f, h * 0.84f, h * 0.4f);
    p.DropShadow(body, {0, h * 0.02f, h * 0.03f, engine::PaintColor::Hex(0x00000040)});
    p.Fill(body, wood);
    p.Stroke(body, engine::PaintColor::Hex(0x8A4A1CFF), h * 0.02f);
    p.Fill(engine::ArtPath::Circle(w * 0.3f, h * 0.5f, h * 0.2f), engine::Paint::Solid(engine::PaintColor::Hex(0x5A2E10FF)));
    p.Stroke(engine::ArtPath::Circle(w * 0.3f, h * 0.5f, h * 0.24f), engine::PaintColor::Hex(0xFFE7B0FF), h * 0.02f);
    p.Fill(engine::ArtPath::RoundedRect(w * 0.72f, h * 0.3f, w * 0.04f, h * 0.4f, w * 0.01f), engine::Paint::Solid(engine::PaintColor::Hex(0x6B3A17FF)));
}

} // namespace

void RegisterMusicArt() {
    // Sets only the drawing function and keeps the recipe's default size, which the round art
    // relies on.
    auto square = [](std::function<void(engine::ArtPainter&)> draw) {
        engine::SpriteRecipe r;
        r.draw = std::move(draw);
        return r;
    };
    engine::SpriteArt::Register(kDrumBig, square([](engine::ArtPainter& p) { DrawDrum(p, engine::PaintColor::Hex(0xFF4B5CFF)); }));
    engine::SpriteArt::Register(kDrumRed, square([](engine::ArtPainter& p) { DrawDrum(p, engine::PaintColor::Hex(0xFF9A2EFF)); }));
    engine::SpriteArt::Register(kDrumBlue, square([](engine::ArtPainter& p) { DrawDrum(p, engine::PaintColor::Hex(0x3DA5F5FF)); }));
    engine::SpriteArt::Register(kDrumGreen, square([](engine::ArtPainter& p) { DrawDrum(p, engine::PaintColor::Hex(0x52D05AFF)); }));
    engine::SpriteArt::Register(kCymbal, square(DrawCymbal));
    for (int i = 0; i < 8; ++i) {
        // Whole-number division spreads eight bells over thirteen colours: the indices are 0, 1,
        // 3, 5, 6, 8, 10, 12, so the set still runs from red to pink.
        engine::PaintColor c = engine::PaintColor::Hex(kRainbow[i * 12 / 7]);
        engine::SpriteRecipe r;
        r.width = 0.9f;
        // The colour is captured by value because the function is kept in the recipe after this
        // turn of the loop has ended.
        r.draw = [c](engine::ArtPainter& p) { DrawBell(p, c); };
        engine::SpriteArt::Register(kBellPrefix + std::to_string(i), r);
    }
    engine::SpriteRecipe guitar;
    guitar.width = 2.f;
    guitar.draw = DrawGuitar;
    engine::SpriteArt::Register(kGuitarBody, guitar);
    engine::SpriteRecipe string;
    string.width = 60;
    string.height = 1;
    string.draw = [](engine::ArtPainter& p) {
        // A corner radius of half the height gives the string fully rounded ends.
        p.Fill(engine::ArtPath::RoundedRect(0, 0, p.Width(), p.Height(), p.Height() / 2),
               engine::Paint::Linear(0, 0, 0, p.Height(), {{0, engine::PaintColor::Hex(0xFFFFFFFF)}, {1, engine::PaintColor::Hex(0xB8B8C8FF)}}));
    };
    engine::SpriteArt::Register(kGuitarString, string);
    engine::SpriteRecipe rails;
    rails.width = 3.6f;
    rails.draw = [](engine::ArtPainter& p) {
        const float w = p.Width(), h = p.Height();
        // y is the rail's middle, so half its thickness is taken off: the first rail covers 0.19h
        // to 0.25h.
        for (float y : {0.22f, 0.78f})
            p.Fill(engine::ArtPath::RoundedRect(0, h * y - h * 0.03f, w, h * 0.06f, h * 0.03f), engine::Paint::Solid(engine::PaintColor::Hex(0xA0642EFF)));
    };
    engine::SpriteArt::Register(kXyloRails, rails);
    // Names count from 1 but colours from 0, so "Key_1" is entry 0, red. KeyAtlas spells the same
    // names; change both together.
    for (int i = 0; i < 13; ++i) {
        engine::SpriteRecipe r;
        r.width = kKeyWidth;
        r.height = kKeyHeight;
        engine::PaintColor c = engine::PaintColor::Hex(kRainbow[i]);
        r.draw = [c](engine::ArtPainter& p) { DrawKey(p, c); };
        engine::SpriteArt::Register("Key_" + std::to_string(i + 1), r);
    }
    engine::SpriteRecipe shine;
    // The same size as a key, so the stripe's fractions fall on the face when the shine is laid
    // over it.
    shine.width = kKeyWidth;
    shine.height = kKeyHeight;
    shine.draw = DrawShine;
    engine::SpriteArt::Register(kKeyShine, shine);
    engine::SpriteRecipe ring;
    ring.draw = [](engine::ArtPainter& p) {
        const float s = p.Width();
        // The line reaches from about 0.405s to 0.475s, which keeps the ring inside the sprite's
        // edge at 0.5s.
        p.Stroke(engine::ArtPath::Circle(s / 2, s / 2, s * 0.44f), engine::PaintColor{1, 1, 1, 1}, s * 0.07f);
    };
    engine::SpriteArt::Register(kVoiceRing, ring);
}

// Holds names, not pictures, listed from red to pink.
engine::SpriteAtlasAsset KeyAtlas() {
    engine::SpriteAtlasAsset atlas;
    atlas.name = "MusicKeys";
    for (int i = 1; i <= 13; ++i) atlas.sprites.push_back("Key_" + std::to_string(i));
    return atlas;
}

// Nothing is emitted until someone calls Play: it neither loops nor starts on awake, and a steady
// rate of zero leaves only the burst of ten stars at time 0.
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
    // Stars already flying stay where they were born when the sparkle is moved to the next touch.
    // In local space they would jump along with it.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleBurst(0.f, 10.f)});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.15f;
    ps->sizeOverLifetime.enabled = true;
    // Scales each star's starting size down to nothing: a star of 0.4 is 0.2 across halfway
    // through its life.
    ps->sizeOverLifetime.size = engine::MinMaxCurve(1.f, engine::AnimationCurve::Linear({{0.f, 1.f}, {1.f, 0.f}}));
    ps->GetRenderer()->SetSprite("Star");
    ps->GetRenderer()->SetSortingLayerName("Foreground");
}

} // namespace MusicalInstruments
