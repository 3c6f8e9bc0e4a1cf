/*
 * Registers the sprite recipes and templates of a game in which coloured drops fill flasks. A
 * template's builder fills an empty root object with parts, and templates refer to one another by
 * name: the game names its bubble and flasks, a flask names its liquid, and the liquid names its
 * mesh. Constants at the top are shared between builders, so the liquid's rise, the fill mark and
 * the shelf stay in step. Bubble and liquid are given the same tag, which the bubble compares on
 * contact.
 */
#include "Tinyvale/Games/PopToFill/PopToFillGame.h"

#include <string>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "Tinyvale/Games/Balloons/Common/BalloonEffectDirection.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "Tinyvale/Games/PopToFill/PopToFillGameHandler.h"
#include "Tinyvale/Games/PopToFill/WaterManager.h"
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace PopToFill {

namespace {

using namespace Scripts;
using PoppingGames::Common::AddArt;

constexpr const char* kBubble = "PopToFill_Bubble";
constexpr const char* kWaterMesh = "PopToFill_WaterMesh";
constexpr const char* kLiquidTag = "Liquid";
constexpr float kBubbleSize = 1.7f;
constexpr float kDropSize = 0.7f;
constexpr float kOffsetInY = 3.2f;

// One row per flask shape. Heights are measured from the flask's middle, and the mouth values
// place the trigger that admits drops, so they have to fit the drawn art.
struct FlaskKind {
    const char* name;   // template of the flask
    const char* water;  // template of its liquid
    const char* art;    // sprite family
    float surface;      // the liquid's still surface, from the flask's middle
    float mouthWidth;
    float mouthY;
};
constexpr FlaskKind kFlasks[] = {
    {"PopToFill_Beaker", "PopToFill_Water_Beaker", "Flask_Beaker", -1.3f, 2.4f, 1.65f},
    {"PopToFill_Bulb", "PopToFill_Water_Bulb", "Flask_Bulb", -1.15f, 1.5f, 1.7f},
};
// Four drops from the start to the mark: the liquid rises 0.5 a drop and is full within 0.5 of the
// mark, so after three it is 0.75 short and after four 0.25. The line shows where the fourth leaves it.
constexpr float kMarkHeight = 2.25f;
// Four rises of 0.5. The visible line sits this far above the still surface: -1.3 + 2.0 = 0.7 for
// the beaker and -1.15 + 2.0 = 0.85 for the bulb.
constexpr float kFullRise = 2.0f;

const engine::Color kDropColors[] = {
    {0.96f, 0.2f, 0.25f, 1}, {1.f, 0.62f, 0.1f, 1}, {1.f, 0.88f, 0.15f, 1},
    {0.25f, 0.8f, 0.3f, 1},  {0.2f, 0.5f, 1.f, 1},  {0.7f, 0.3f, 0.95f, 1},
};

// The recipe and the bubble look of one colour meet through this name, so i has to be an index
// into kDropColors.
std::string ShellName(int i) { return "PopToFill_Shell_" + std::to_string(i); }

engine::SpriteRenderer* Sprite(engine::Transform* parent, const char* name, const std::string& sprite, float height, int order) {
    auto* go = engine::GameObject::Create(name, parent);
    return AddArt(go, sprite, height, order);
}

void BuildWaterMesh(engine::GameObject& root) {
    root.AddComponent<engine::MeshFilter>();
    auto* r = root.AddComponent<engine::MeshRenderer>();
    // Order 1 puts the liquid between the flask's back (0) and its glass (3), and the mask clips
    // it to the inner shape.
    r->sortingOrder = 1;
    r->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    // Lighter at the surface than at the bottom; the material's colour tints both.
    r->color = engine::Color::White();
}

void BuildWater(engine::GameObject& root, float surface) {
    auto* water = root.AddComponent<WaterManager>();
    // The surface can be given relative to the flask's middle because the flask moves the liquid's
    // origin to its own position.
    water->TopPosition = surface;
    water->BottomPosition = -4.5f; // below the glass: the mask keeps the liquid inside it as it rises
    water->TagToCompare = kLiquidTag;
    water->watermesh = kWaterMesh;
    water->toRandomSplash = false;
}

void BuildFlask(engine::GameObject& root, const FlaskKind& kind) {
    auto* flask = root.AddComponent<PopToFillContainer>();
    flask->_water = kind.water;
    const std::string art = kind.art;
    const float h = 4.2f;
    Sprite(root.transform(), "Back", art + "_Back", h, 0);
    auto* mask = engine::GameObject::Create("Inside", root.transform());
    auto* m = mask->AddComponent<engine::SpriteMask>();
    // The mask is made at the same height as the glass, so the liquid is clipped to the outline
    // that is seen.
    m->sprite = engine::SpriteCache::Get(art + "_Inside", static_cast<int>(h * 100), 100);
    flask->flaskSprite = engine::Ref<engine::SpriteRenderer>(Sprite(root.transform(), "Glass", art, h, 3));
    auto* mark = engine::GameObject::Create("Fill Mark", root.transform());
    mark->transform()->SetLocalPosition({0, kMarkHeight, 0});
    auto* line = Sprite(mark->transform(), "Mark", "Flask_FillMark", 0.5f, 4);
    // The fill test measures to the mark's own transform, while the drawn line is shifted off it
    // to where the surface ends up: for the beaker by -1.3 + 2.0 - 2.25 = -1.55.
    line->transform()->SetLocalPosition({0.1f, kind.surface + kFullRise - kMarkHeight, 0});
    flask->targetFillTr = engine::Ref<engine::Transform>(mark->transform());
    auto* mouth = engine::GameObject::Create("Mouth", root.transform());
    mouth->transform()->SetLocalPosition({0, kind.mouthY, 0});
    auto* box = mouth->AddComponent<engine::BoxCollider2D>();
    box->SetSize({kind.mouthWidth, 0.5f});
    // A trigger reports a drop without stopping it. The mouth is a child object, so it can be
    // switched off apart from the flask.
    box->SetIsTrigger(true);
    mouth->AddComponent<BeakerInCollider>();
}

void BuildBubble(engine::GameObject& root) {
    auto* rb = root.AddComponent<engine::Rigidbody2D>();
    // Without gravity the bubble drifts; a tap later sets the scale to 1 and lets the drop fall.
    rb->SetGravityScale(0);
    rb->SetUseAutoMass(false);
    rb->SetMass(2);
    // The bubble moves along its own right axis, so a turned body would leave its level path.
    rb->SetFreezeRotation(true);
    auto* c = root.AddComponent<engine::CircleCollider2D>();
    // The radius is 1.7 * 0.45 = 0.765, a little inside the shell's half width of 0.85.
    c->SetRadius(kBubbleSize * 0.45f);
    c->SetIsTrigger(true);
    auto* wobble = root.AddComponent<BalloonEffectDirection>();
    wobble->balloonEffectType = BalloonDataSO::BalloonEffectType::Vertical;
    wobble->balloonEffectSpeed = 2.2f;
    wobble->balloonEffectAmplitude = 0.35f;
    root.AddComponent<WaterTriggerDetector>()->tagToCompare = kLiquidTag;
    auto* bubble = root.AddComponent<PopToFillObject>();
    bubble->tagToCompare = kLiquidTag;
    // The drop is drawn under the shell (10 against 11), so hiding the shell on a tap leaves the
    // drop in sight. Its colour and shell 0 are starting values, replaced when a spawn sets the
    // look.
    auto* drop = Sprite(root.transform(), "Drop", "PopToFill_Drop", kDropSize, 10);
    drop->color = kDropColors[0];
    bubble->fillObject = engine::Ref<engine::SpriteRenderer>(drop);
    bubble->popObject = engine::Ref<engine::SpriteRenderer>(Sprite(root.transform(), "Shell", ShellName(0), kBubbleSize, 11));
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.85f, 0.93f, 1.f, 1});
    PoppingGames::Common::AddSky(root.transform(), {0.62f, 0.85f, 1.f, 1}, {0.95f, 0.98f, 1.f, 1}, true);
    auto* shelf = Sprite(root.transform(), "Shelf", "Wood_Shelf", 1.2f, -5);
    // Flask centres stop at -3.2 and the flasks are 4.2 tall, so their feet reach -5.3, over a
    // shelf centred at -5.55 and drawn behind them.
    shelf->transform()->SetLocalPosition({0, -kOffsetInY - 2.35f, 0});
    Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts::AddTapHint(root);
    // New bubbles carry the hand with them, so the hint is a marker made on each.
    if (auto* hint = root.GetComponentInChildren<Tinyvale::Games::Common::Scripts::TutorialPrefsHandler>(true))
        hint->_tapTutorialTemplate = PoppingGames::Common::kHandHint;
    // The game handler looks for this component on its own object when it starts, so both go on
    // the root.
    root.AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    auto* game = root.AddComponent<PopToFillGameHandler>();
    game->popToFillObjectTemplate = kBubble;
    game->spawnDelay = 2;
    game->offsetInY = kOffsetInY;
    game->maxContainersOnScreen = 2;
    for (const auto& kind : kFlasks) game->containers.push_back(kind.name);
    // Shell sprite and drop colour are stored as a pair, so a bubble's shell matches the drop
    // inside it.
    for (int i = 0; i < static_cast<int>(std::size(kDropColors)); ++i)
        game->poppingObjects.push_back({engine::SpriteCache::Get(ShellName(i), static_cast<int>(kBubbleSize * 100), 100), kDropColors[i]});
    game->popParticle = PoppingGames::Common::kBurst;
    game->onMixParticle = PoppingGames::Common::kBurst;
    game->onPopSound = engine::SoundSynth::Get("pop_bubble");
    game->onMixSound = engine::SoundSynth::Get("glug");
    game->onCompleteSound = engine::SoundSynth::Get("fill_fanfare");
}

void RegisterArt() {
    engine::SpriteRecipe drop;
    drop.width = 0.56f;
    drop.height = 0.7f;
    drop.draw = [](engine::ArtPainter& p) {
        // Maps an 80 by 100 drawing grid to the real size. The recipe's 0.56 by 0.7 has the same
        // proportions, so the drop is not stretched.
        p.ScaleBy(p.Width() / 80, p.Height() / 100);
        engine::ArtPath d;
        d.MoveTo(40, 4).CurveTo(52, 30, 74, 46, 74, 66).CurveTo(74, 86, 58, 96, 40, 96).CurveTo(22, 96, 6, 86, 6, 66)
            .CurveTo(6, 46, 28, 30, 40, 4).Close();
        engine::ShapeStyle s;
        // A white fill lets the renderer's colour tint the drop, so one sprite serves the whole
        // palette.
        s.fill = engine::Paint::Solid(engine::PaintColor::Hex(0xFFFFFFFF));
        s.outline = engine::PaintColor::Hex(0xC8C8D0FF);
        s.outlineWidth = 2;
        p.Draw(d, s);
        p.DrawGloss(28, 62, 9, 14, -0.4f, 0.8f);
    };
    engine::SpriteArt::Register("PopToFill_Drop", drop);
    for (int i = 0; i < static_cast<int>(std::size(kDropColors)); ++i) {
        engine::SpriteRecipe shell;
        shell.width = shell.height = kBubbleSize;
        // The lambda takes its own copy, as it may be run after this loop variable is gone.
        engine::Color c = kDropColors[i];
        shell.draw = [c](engine::ArtPainter& p) {
            p.ScaleBy(p.Width() / 100, p.Height() / 100);
            // Lifts the channels to at least 0.75 for a pale shell: 0.2 becomes 0.8, and 1 stays
            // 1.
            engine::PaintColor tint{0.75f + 0.25f * c.r, 0.75f + 0.25f * c.g, 0.75f + 0.25f * c.b, 1};
            p.DrawBubble(50, 50, 46, tint);
        };
        engine::SpriteArt::Register(ShellName(i), shell);
    }
}

} // namespace

void RegisterPopToFill() {
    PoppingGames::Common::RegisterPoppingTemplates();
    RegisterArt();
    engine::Templates::Register(kWaterMesh, BuildWaterMesh);
    for (const auto& kind : kFlasks) {
        engine::Templates::Register(kind.water, [s = kind.surface](engine::GameObject& root) { BuildWater(root, s); });
        // Capturing by reference works because kind refers to an element of kFlasks, which lives
        // as long as the program. With a loop over copies the reference would dangle.
        engine::Templates::Register(kind.name, [&kind](engine::GameObject& root) { BuildFlask(root, kind); });
    }
    engine::Templates::Register(kBubble, BuildBubble);
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace PopToFill
