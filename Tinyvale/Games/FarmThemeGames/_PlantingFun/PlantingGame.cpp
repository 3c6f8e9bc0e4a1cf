/*
 * Sets up the planting game for the engine's template system: a painted garden, one template per
 * flower and the game scene itself. RegisterPlanting is the way in; it hands BuildPlant and
 * BuildGame over as template builders, and BuildGame passes the plant template names to the
 * handler that spawns them. The Plants table ties the parts together, since a flower's position
 * gives its template name and its number picks a sound. The painted soil and the collider that
 * takes the taps are both worked out from kSoilTop, so they stay aligned when it changes.
 */
#include "Tinyvale/Games/FarmThemeGames/_PlantingFun/PlantingGame.h"

#include <string>
#include <vector>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/ParticleEffectOnShow.h"
#include "RyxBase/GameUtils/Scripts/Basic/Tappable.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/FarmThemeGames/_PlantingFun/TapToGrowGameHandler.h"
#include "core/ScreenBoundsManager.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"

namespace PlantingFun {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;

constexpr const char* kGarden = "Planting_Garden";
constexpr float kSoilTop = -0.6f; // world y of the soil's upper edge

// The flowers of the pool, each with the sound it grows with (0: "grow", 1: "chime").
const std::vector<std::pair<std::string, int>>& Plants() {
    // Built on the first call and kept, so the returned reference stays valid. A new flower needs
    // no other edit as long as its number has a sound in growingPlantsSounds.
    static const std::vector<std::pair<std::string, int>> kPlants = {
        {"\xF0\x9F\x8C\xBB", 0}, // sunflower
        {"\xF0\x9F\x8C\xB7", 1}, // tulip
        {"\xF0\x9F\x8C\xB9", 0}, // rose
        {"\xF0\x9F\x8C\xBC", 1}, // blossom
        {"\xF0\x9F\x8C\xB8", 0}, // cherry blossom
        {"\xF0\x9F\x8D\x93", 1}, // strawberry
    };
    return kPlants;
}
// Gives "Planting_Plant0" for the sunflower up to "Planting_Plant5" for the strawberry.
// Registration and the handler's list both go through here, so the names can't drift apart.
std::string PlantTemplate(size_t i) { return "Planting_Plant" + std::to_string(i); }

void RegisterArt() {
    engine::SpriteRecipe garden;
    garden.width = 20.48f;
    garden.height = 11.52f;
    garden.pixelsPerUnit = 50;
    garden.draw = [](ArtPainter& p) {
        // The recipe's size in pixels: 20.48 x 50 = 1024 and 11.52 x 50 = 576. Change these along
        // with width, height or pixelsPerUnit.
        const float W = 1024, H = 576;
        // World y runs up from the centre while the canvas runs down from the top, so the half
        // height 5.76 less kSoilTop gives 6.36 units, or pixel row 318.
        const float soil = (5.76f - kSoilTop) * 50; // pixels from the top
        p.Fill(ArtPath::RoundedRect(0, 0, W, soil, 0), Paint::Linear(0, 0, 0, soil, {{0.f, PaintColor::Hex(0x9ED8FFFF)}, {1.f, PaintColor::Hex(0xE6F7FFFF)}}));
        p.Fill(ArtPath::Circle(900, 70, 44), Paint::Radial(900, 70, 56, {{0.f, PaintColor::Hex(0xFFF6A8FF)}, {1.f, PaintColor::Hex(0xFFC93CFF)}}));
        ArtPath hill;
        hill.MoveTo(0, soil - 40).CurveTo(250, soil - 120, 520, soil - 60, 700, soil - 90).CurveTo(850, soil - 110, 960, soil - 70, W, soil - 60).LineTo(W, soil + 4).LineTo(0, soil + 4).Close();
        p.Fill(hill, Paint::Solid(PaintColor::Hex(0x8FD16AFF)));
        p.Fill(ArtPath::RoundedRect(0, soil - 12, W, 16, 6), Paint::Solid(PaintColor::Hex(0x6DBB3CFF)));
        // Painted after the hill and the grass strip, which both reach 4 pixels below the soil
        // line; the soil covers that overlap and leaves a clean edge without a gap.
        p.Fill(ArtPath::RoundedRect(0, soil, W, H - soil, 0), Paint::Linear(0, soil, 0, H, {{0.f, PaintColor::Hex(0xA0673BFF)}, {1.f, PaintColor::Hex(0x7A4A28FF)}}));
        // Furrows across the soil.
        for (float y = soil + 30; y < H; y += 42) {
            ArtPath row;
            row.MoveTo(10, y).CurveTo(300, y + 8, 700, y - 8, W - 10, y);
            p.Stroke(row, PaintColor::Hex(0x6A3E20AA), 6);
            // The thin light stroke goes over the wide dark one, so each furrow looks raised. Rows
            // start at 348 and step by 42, which makes six before the bottom at 576.
            p.Stroke(row, PaintColor::Hex(0xB57A4C66), 2);
        }
    };
    engine::SpriteArt::Register(kGarden, garden);
}

// Puts together one pooled plant. The collider and the tween sit on the root, while the picture is
// a child with a scale of its own, so fitting the emoji's size doesn't disturb the growing
// animation.
void BuildPlant(engine::GameObject& root, const std::string& emoji) {
    auto* group = root.AddComponent<engine::SortingGroup>();
    auto* plant = root.AddComponent<TapToGrowObject>();
    plant->sortingGroup = group;
    // The flower stands on the tap point: its picture sits above the object's origin.
    constexpr float kHeight = 2.2f;
    auto* flower = engine::AddArtSprite(root.transform(), "Flower", "emoji:" + emoji, kHeight, {0, kHeight / 2 - 0.15f, 0}, 1, "Default", 0);
    // Emoji pictures come at their font's own size: scale to the height wanted.
    if (flower->sprite && flower->sprite->size().y > 0) {
        // A picture 1.1 units tall gets a scale of 2 to reach 2.2. The check above keeps a missing
        // or zero-height sprite from causing a null access or a division by zero.
        float s = kHeight / flower->sprite->size().y;
        flower->transform()->SetLocalScale({s, s, 1});
    }
    // A small circle at the foot of the plant, which IsTappedInDropZone looks for. With the
    // handler's default radius of 2, a full-grown plant blocks new ones within about 2.35 units.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.35f);
    auto* grow = root.AddComponent<engine::TweenAnimation>();
    grow->recipe = engine::TweenRecipe::Scale;
    grow->endValue = {0, 0, 0};
    // With isFrom set, endValue is the starting scale: the plant grows from nothing to its normal
    // size, overshooting a little through OutBack.
    grow->isFrom = true;
    grow->duration = 0.6f;
    grow->ease = engine::Ease::OutBack;
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.62f, 0.85f, 1, 1});
    auto* bg = Tinyvale::Games::Common::AddScreenArt(root.transform(), "Garden", kGarden, 11.52f, -100);
    // Stretches sideways on wide screens and never shrinks: a view 24.576 units wide gives 1.2, a
    // narrower one keeps 1 and loses the picture's sides.
    bg->transform()->SetLocalScale({std::max(1.f, ScreenBoundsManager::GetScreenWidth() / 20.48f), 1, 1});

    // The soil takes taps; its width follows the safe area.
    auto* zone = engine::GameObject::Create("Planting Zone", root.transform());
    float soilHeight = kSoilTop + 5.76f;
    // The height is -0.6 + 5.76 = 5.16, so the centre lies at -3.18 and the box spans -5.76 to
    // -0.6, the same band as the painted soil.
    zone->transform()->SetPosition({0, kSoilTop - soilHeight / 2, 0});
    // The box is one unit wide on purpose: ScalePlantingZone writes the wanted width straight into
    // the x scale.
    zone->AddComponent<engine::BoxCollider2D>()->SetSize({1, soilHeight});
    auto* ground = zone->AddComponent<RyxBase::GameUtils::Scripts::Tappable>();
    ground->tagToCompare = "Ground";

    auto* handler = root.AddComponent<TapToGrowGameHandler>();
    root.AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    auto* effect = root.AddComponent<RyxBase::GameUtils::Scripts::Basic::ParticleEffectOnShow>();
    effect->_particleEffectTemplate = RyxBase::Samples::kTapParticle;
    handler->plantingZone = zone;
    handler->wrongTapSound = engine::SoundSynth::Get("uh_uh");
    // The order matters: the numbers in Plants index this list.
    handler->growingPlantsSounds = {engine::SoundSynth::Get("grow"), engine::SoundSynth::Get("chime")};
    for (size_t i = 0; i < Plants().size(); ++i) handler->spawnableObjects.push_back({PlantTemplate(i), Plants()[i].second});
    // The listener holds a checked handle, so a tap that comes after the handler is gone does
    // nothing.
    engine::Ref<TapToGrowGameHandler> h(handler);
    ground->onTap.AddListener([h] { if (h) h->PlaceThePlant(); });

    // The hint is optional, and without its template the game still plays. The hand has to be a
    // child of root because the handler's Start searches its children for it.
    if (engine::Templates::Has(RyxBase::Samples::kHandTutorialHand))
        if (auto* hand = engine::Instantiate(RyxBase::Samples::kHandTutorialHand, root.transform()))
            if (auto* hint = hand->GetComponent<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>()) {
                auto* spot = engine::GameObject::Create("Hint Spot", root.transform());
                // Inside the soil band, so the hint points at a place where a plant can grow.
                spot->transform()->SetPosition({-2, -3, 0});
                RyxBase::Core::Hand_Tutorial::Scripts::HandAnimation tap;
                tap.handTutorialType = RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialType::Tap;
                tap.fromPositionTransform = spot->transform();
                hint->handAnimations = {tap};
            }
}

} // namespace

void RegisterPlanting() {
    // The art is registered once per run, while the templates below are registered again on every
    // call.
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    for (size_t i = 0; i < Plants().size(); ++i) {
        std::string emoji = Plants()[i].first;
        // The emoji is captured by value because the builder outlives this loop.
        engine::Templates::Register(PlantTemplate(i), [emoji](engine::GameObject& g) { BuildPlant(g, emoji); });
    }
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace PlantingFun
