/*
 * Builds the scene and the tappable balloons of a side-scrolling winter game and registers them as
 * engine templates. The registration function sets up the shared art first, then one template for
 * each balloon and one for the game itself, with BuildBalloon and BuildGame as the callbacks
 * behind them. BuildGame hands the manager template names and references to the scene objects, and
 * the manager does the rest during play. The sky and the scrolling rows must exist before
 * CopyLandscape runs, because it looks them up, measures them and then switches most of them off.
 */
#include "Tinyvale/Games/Balloons/SantaBalloonAdventure/SantaBalloonAdventureGame.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RyxBase/GameUtils/Scripts/BalloonEffect.h"
#include "Tinyvale/Games/Balloons/Common/BalloonArt.h"
#include "Tinyvale/Games/Balloons/SantaBalloonAdventure/SantaBalloonAdventureManager.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterKit.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/SpriteRenderer.h"

namespace SantaBalloonAdventure {

namespace {

using PoppingGames::Common::AddArt;

constexpr float kBodyHeight = 3.f; // in the balloon's own units; balloons show at scale 0.5 to 0.65
// Each name is used twice, as the ending of a template name and as the colour name passed to
// BalloonArt, so it has to be one that BalloonArt knows.
constexpr const char* kNormalColours[] = {"Red", "Blue", "Green", "Purple", "Pink", "Teal"};

std::string NormalBalloon(const char* colour) { return std::string("Santa_Balloon_") + colour; }

// The result becomes the handler's color, which tints the pop burst. A name that is not in the
// table gives white.
engine::Color ColourOf(const std::string& name) {
    for (const auto& c : BalloonArt::kColours)
        if (name == c.name) return {c.r, c.g, c.b, 1};
    return engine::Color::White();
}

// Puts the string at order 0, the body at 1 and the optional picture at 2, all inside one sorting
// group, so the manager can lift a whole balloon by changing a single number. A null emoji leaves
// the picture out.
void BuildBalloon(engine::GameObject& root, BalloonType type, const std::string& colour, int face, const char* emoji) {
    auto* body = engine::GameObject::Create("Body", root.transform());
    AddArt(body, BalloonArt::FaceSpriteName(colour, face), kBodyHeight, 1);
    if (emoji) {
        auto* picture = engine::GameObject::Create("Picture", root.transform());
        picture->transform()->SetLocalPosition({0, 0.1f, 0});
        AddArt(picture, std::string("emoji:") + emoji, kBodyHeight * 0.45f, 2);
    }
    auto* string = engine::GameObject::Create("String", root.transform());
    string->transform()->SetLocalPosition({0, -kBodyHeight * 0.5f, 0});
    AddArt(string, BalloonArt::kStringSprite, kBodyHeight * 0.8f, 0)->color = {1, 1, 1, 0.95f};
    // The tap area follows the body: 2.55 by 3 units before scaling, so about 1.28 by 1.5 at the
    // smallest spawn scale of 0.5.
    root.AddComponent<engine::BoxCollider2D>()->SetSize({kBodyHeight * 0.85f, kBodyHeight});
    root.AddComponent<engine::SortingGroup>()->sortingOrder = 10;
    // Gives drifting balloons their bobbing. SetBalloonType removes it again from the rising
    // copies, whose height is driven by LateUpdate.
    auto* bob = root.AddComponent<BalloonEffect>();
    bob->_effectType = BalloonEffect::EffectType::Vertical;
    bob->_amplitude = 0.3f;
    bob->_speed = 1.8f;
    auto* handler = root.AddComponent<BalloonTypeHandler>();
    handler->balloonType = type;
    handler->color = ColourOf(colour);
}

void RegisterHat() {
    engine::SpriteRecipe hat;
    hat.width = 1.2f;
    hat.height = 1.2f;
    hat.pivotY = 0.2f;
    hat.draw = [](engine::ArtPainter& p) {
        // After this scaling the shapes are drawn in a 100 by 100 space, whatever size the sprite
        // is rasterised at.
        p.ScaleBy(p.Width() / 100, p.Height() / 100);
        engine::ArtPath cone;
        cone.MoveTo(12, 78).CurveTo(30, 30, 60, 8, 88, 22).CurveTo(80, 40, 82, 60, 88, 78).Close();
        p.Fill(cone, engine::Paint::Linear(0, 10, 0, 80, {{0, engine::PaintColor::Hex(0xFF5A6AFF)}, {1, engine::PaintColor::Hex(0xD92B3EFF)}}));
        // The white band and the ball are painted after the cone so that they cover its lower edge
        // and its tip, which lies at (88, 22), the centre of the ball.
        p.Fill(engine::ArtPath::RoundedRect(6, 70, 88, 18, 9), engine::Paint::Solid(engine::PaintColor::Hex(0xFFFFFFFF)));
        p.Fill(engine::ArtPath::Circle(88, 22, 10), engine::Paint::Solid(engine::PaintColor::Hex(0xFFFFFFFF)));
    };
    engine::SpriteArt::Register("Santa_Hat", hat);
}

// Returns the renderers so that CopyLandscape can work on them. The parallax handler goes on last
// because its Awake collects the tiles that are already children of the row.
std::vector<engine::SpriteRenderer*> AddRow(engine::Transform* parent, const char* tile, float height, float y, int order) {
    auto* row = engine::GameObject::Create(std::string("Row ") + tile, parent);
    std::vector<engine::SpriteRenderer*> tiles;
    for (int i = 0; i < 3; ++i) {
        auto* piece = engine::GameObject::Create("Tile", row->transform());
        // All tiles start at x 0; the handler's Awake spreads them out side by side by their
        // measured width, so only y matters here.
        piece->transform()->SetPosition({0, y, 0});
        auto* art = AddArt(piece, tile, height, order);
        // Hills and snowbanks are bands with open sky above them: drawn trimmed to what shows.
        if (art->sprite && !art->sprite->trim()) art->sprite->SetTrim(engine::TrimSprite(*art->sprite));
        tiles.push_back(art);
    }
    row->AddComponent<BackgroundParallaxHandler>();
    return tiles;
}

// The same sprite drawing only its rows from `from` (a fraction of its height from the bottom) up,
// placed and mapped as the whole one.
std::shared_ptr<engine::Sprite> TopPart(const engine::Sprite& whole, float from) {
    auto part = engine::Sprite::Create(whole.texture(), whole.rect(), whole.pivot(), whole.pixelsPerUnit(), whole.border());
    part->name = whole.name;
    auto trim = std::make_shared<engine::SpriteTrim>();
    if (const engine::SpriteTrim* t = whole.trim()) {
        // Bands wholly below the limit are dropped and one that straddles it is cut: with from =
        // 0.6, a band from 0.5 to 0.8 becomes 0.6 to 0.8, and one from 0.2 to 0.6 disappears.
        for (engine::SpriteTrim::Band b : t->bands)
            if (b.y1 > from) trim->bands.push_back({b.x0, b.x1, std::max(b.y0, from), b.y1});
    } else {
        // An untrimmed sprite counts as one full-width band, of which the part above the limit
        // remains.
        trim->bands.push_back({0, 1, from, 1});
    }
    // Coverage is the summed area of the bands as a fraction of the sprite, so it must be worked
    // out again after cutting: one full-width band from 0.6 up gives 0.4.
    trim->coverage = 0;
    for (const auto& b : trim->bands) trim->coverage += (b.x1 - b.x0) * (b.y1 - b.y0);
    part->SetTrim(std::move(trim));
    return part;
}

// The sky (banded only up and down), the far mountains and the snowy ground slide together below the
// lowest cloud: that part of the screen is copied into place from one picture of a tile's width of
// them. Above it the sky and the clouds never move: copied from a picture of their own, with the
// mountain tops drawn over it as they are.
void CopyLandscape(engine::Transform* root, const std::vector<engine::SpriteRenderer*>& mountains,
                   const std::vector<engine::SpriteRenderer*>& ground) {
    engine::SpriteRenderer* sky = nullptr;
    std::vector<engine::SpriteRenderer*> clouds;
    // Starts at the top edge of the mountains and is lowered to the bottom of the lowest cloud, so
    // no cloud reaches into the part that slides. A mountain top at 1 and a cloud bottom at 0.3
    // give 0.3.
    float cut = mountains.empty() ? 0.f : mountains.front()->bounds().max().y;
    // Only direct children of the root are searched, and they are recognised by the exact names
    // \"Sky\" and \"Cloud\".
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject* go = root->GetChild(i)->gameObject();
        auto* r = go->GetComponent<engine::SpriteRenderer>();
        if (!r) continue;
        if (go->name == "Sky") sky = r;
        else if (go->name == "Cloud") clouds.push_back(r), cut = std::min(cut, r->bounds().min().y);
    }
    // Leaving here, before anything is disabled, keeps the landscape drawn by its ordinary
    // renderers.
    if (!sky || !sky->sprite || mountains.empty() || ground.empty()) return;
    // On a row boundary of the screen, so the parts drawn above and the copies below meet exactly.
    const float units = ScreenBoundsManager::GetScreenHeight(), half = ScreenBoundsManager::GetScreenHalfHeight();
    if (units > 0 && engine::Screen::height() > 0) {
        const float perUnit = static_cast<float>(engine::Screen::height()) / units;
        // Rounds down to a whole pixel row counted from the bottom of the screen. With 10 units on
        // 1000 pixels, a cut of 0.337 is 533.7 rows up, becomes 533 and comes back as 0.33.
        cut = std::floor((cut + half) * perUnit) / perUnit - half;
    }
    // Layers are listed from back to front. The mountains' whole sprites are passed along now,
    // because the last loop gives their renderers only the top part.
    std::vector<Tinyvale::Games::Common::StripLayer> layers{{sky, nullptr}};
    for (auto* m : mountains) layers.push_back({m, m->sprite});
    for (auto* g : ground) layers.push_back({g, nullptr});
    // The top edge is -1e4 + (1e4 + cut) = cut, exactly where the rectangle of the still picture
    // begins, so the two neither overlap nor leave a gap.
    const engine::Rect below{-1e4f, -1e4f, 2e4f, 1e4f + cut};
    // If the strip cannot be made, the renderers are still enabled and go on drawing the landscape
    // themselves.
    if (!Tinyvale::Games::Common::CopyStrip(root, layers, mountains, mountains.front()->sortingOrder, below)) return;
    std::vector<Tinyvale::Games::Common::StripLayer> still{{sky, nullptr}};
    for (auto* c : clouds) still.push_back({c, nullptr});
    Tinyvale::Games::Common::CopyStill(root, still, sky->sortingOrder, {-1e4f, cut, 2e4f, 1e4f});
    // What the copies cover is drawn no more: the sky, the clouds and the ground wholly, the mountains
    // below the cut.
    sky->SetEnabled(false);
    for (auto* c : clouds) c->SetEnabled(false);
    for (auto* g : ground) g->SetEnabled(false);
    for (auto* m : mountains) {
        const engine::Bounds b = m->bounds();
        // Turns the cut from world height into a fraction of the sprite: bounds from -6 to -1 with
        // a cut at -3 give 3 / 5 = 0.6. The clamp covers a cut that lies above or below the tile.
        m->sprite = TopPart(*m->sprite, std::clamp((cut - b.min().y) / b.size().y, 0.f, 1.f));
    }
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.75f, 0.88f, 1.f, 1});
    PoppingGames::Common::AddSky(root.transform(), {0.5f, 0.72f, 0.98f, 1}, {0.88f, 0.94f, 1.f, 1}, true);
    // Rows, snow and confetti are all placed from this height: the mountains at -5.76 + 2.2 =
    // -3.56, the ground at -5.96, the snow source at 6.26 and the confetti at -6.26.
    const float top = 5.76f;
    auto mountains = AddRow(root.transform(), "ParallaxTile_WinterMountains", 5.f, -top + 2.2f, -80);
    auto ground = AddRow(root.transform(), "ParallaxTile_WinterGround", 3.6f, -top - 0.2f, -70);
    CopyLandscape(root.transform(), mountains, ground);
    // Snow falling over everything.
    auto* snow = engine::GameObject::Create("Snow", root.transform());
    snow->transform()->SetLocalPosition({0, top + 0.5f, 0});
    auto* flakes = snow->AddComponent<engine::ParticleSystem>();
    flakes->main.startLifetime = engine::MinMaxCurve(5.f, 7.f);
    flakes->main.startSpeed = engine::MinMaxCurve(0.6f, 1.2f);
    flakes->main.startSize = engine::MinMaxCurve(0.08f, 0.2f);
    flakes->main.simulationSpeed = 1;
    flakes->main.prewarm = true;
    flakes->emission.rateOverTime = 14.f;
    flakes->shape.shapeType = engine::ParticleSystemShapeType::Edge;
    flakes->shape.radius = 12;
    // Half a turn points the edge's emission downwards, so the flakes fall from above the view.
    flakes->shape.rotation = {0, 0, 180};
    flakes->noise.enabled = true;
    flakes->noise.strength = 0.4f;
    flakes->GetRenderer()->SetSprite("Circle");
    flakes->GetRenderer()->sortingOrder = 50;
    snow->AddComponent<SnowPoses>()->snow = flakes;

    auto* balloons = engine::GameObject::Create("Balloons", root.transform());
    auto* game = root.AddComponent<SantaBalloonAdventureManager>();
    game->balloonsParent = engine::Ref<engine::Transform>(balloons->transform());
    // The manager keeps template names, not objects, so these must match the names registered at
    // the end of the file.
    for (const char* c : kNormalColours) game->normalBalloons.push_back(NormalBalloon(c));
    game->specialBalloons = {kFastBalloon, kBigMakerBalloon, kTrioMakerBalloon};
    game->popEffectPop = PoppingGames::Common::kBurst;
    game->currentBalloonAudioClip = engine::SoundSynth::Get("pop_balloon");
    game->_handTutorialTemplate = PoppingGames::Common::kHandHint;
    game->characterOffsetFromBottomLeft = {3.2f, 0.9f};

    engine::CharacterKit::RegisterDefaults();
    engine::CharacterOptions options;
    options.height = 3.4f;
    options.sortingOrder = 30;
    options.defaultState = SantaBalloonAdventureManager::WALK;
    auto* walker = engine::CharacterKit::Build("Bear", root.transform(), options);
    auto* rig = walker->GetComponent<engine::CharacterRig>();
    if (rig)
        if (auto* head = rig->Part("Head")) {
            // Parented to the head so that it follows the walk and run animations; order 45 draws
            // it over the character's 30.
            auto* hat = engine::GameObject::Create("Santa Hat", head);
            hat->transform()->SetLocalPosition({0.05f, 0.55f, 0});
            AddArt(hat, "Santa_Hat", 1.3f, 45);
        }
    game->character = engine::Ref<engine::Transform>(walker->transform());
    // Without a rig this reference stays empty, and the manager then skips the walk and run
    // animations.
    if (rig) game->_characterAnimator = engine::Ref<engine::Animator>(rig->animator());

    auto* confetti = engine::GameObject::Create("Confetti", root.transform());
    confetti->transform()->SetLocalPosition({0, -top - 0.5f, 0});
    auto* ps = confetti->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    engine::ParticlePresets::Configure(*ps, "Confetti");
    // Set after Configure so that these values win over the preset's. Play on awake is cleared
    // again for the same reason: the confetti must wait until CheckMultipleBalloonCount plays it.
    ps->main.startSpeed = engine::MinMaxCurve(9.f, 14.f);
    ps->main.playOnAwake = false;
    ps->GetRenderer()->sortingOrder = 60;
    game->_confettiPS = engine::Ref<engine::ParticleSystem>(ps);
    game->_confettiSounds = {engine::SoundSynth::Get("sparkle"), engine::SoundSynth::Get("right")};
}

} // namespace

void RegisterSantaBalloonAdventure() {
    BalloonArt::RegisterBalloonArt();
    PoppingGames::Common::RegisterPoppingTemplates();
    RegisterHat();
    int face = 0;
    for (const char* c : kNormalColours) {
        // Cycles through faces 1 to kFaceCount - 1 and leaves face 0 to the special balloons,
        // which carry a picture. With 5 faces the six colours would get 1, 2, 3, 4, 1, 2.
        int f = 1 + face++ % (BalloonArt::kFaceCount - 1);
        // Captured by value because the callback outlives the loop; c points to a string literal,
        // which stays valid for the whole run.
        engine::Templates::Register(NormalBalloon(c), [c, f](engine::GameObject& root) { BuildBalloon(root, BalloonType::Blast, c, f, nullptr); });
    }
    engine::Templates::Register(kFastBalloon, [](engine::GameObject& root) { BuildBalloon(root, BalloonType::Fast, "Yellow", 0, "🛷"); });
    engine::Templates::Register(kBigMakerBalloon,
                                [](engine::GameObject& root) { BuildBalloon(root, BalloonType::GenerateBalloon, "Orange", 0, "🎁"); });
    engine::Templates::Register(kTrioMakerBalloon,
                                [](engine::GameObject& root) { BuildBalloon(root, BalloonType::GenerateMultipleBalloon, "Pink", 0, "⭐"); });
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace SantaBalloonAdventure
