/*
 * Paints the farm's pictures in code and builds the harvest scene from them. RegisterHarvestTime
 * stores the sprite recipes, one copy template per crop kind and the scene template, whose
 * builder, BuildGame, puts together the field, plants, basket, handler and crops. A kind's index
 * in the crop table ties these together: it numbers the copy template and is also the group's
 * index in the handler. The handler's Initialize comes last because it walks the finished groups.
 */
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/HarvestTimeGame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/Scripts/CollectingGameHandler.h"
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/Scripts/CollectingObject.h"
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/Scripts/HarvestTimeContainer.h"
#include "core/ScreenBoundsManager.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteRenderer.h"

namespace HarvestTimeGame {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using Scripts::CollectingGameHandler;
using Scripts::HarvestTimeContainer;
using Scripts::HarvestingCollectible;

constexpr const char* kField = "HarvestTime_Field";
constexpr const char* kTree = "HarvestTime_Tree";
constexpr const char* kVine = "HarvestTime_Vine";
constexpr const char* kBed = "HarvestTime_Bed";
constexpr const char* kBasketBack = "HarvestTime_BasketBack";
constexpr const char* kBasketFront = "HarvestTime_BasketFront";
constexpr const char* kTag = "Crop";
// Pickup radii derive from this too: 1.25 * 0.45 = 0.5625 for a crop on its plant and 1.25 * 0.4 =
// 0.5 for a copy.
constexpr float kCropHeight = 1.25f;
constexpr float kGroundY = -1.2f; // world y of the grass's upper edge

struct CropKind {
    const char* emoji;
    std::vector<engine::Vec3> spots; // on their plant, in world units
};
// The row order matters, since a row's index names its copy template and selects its group and
// spare queue: apples 0, tomatoes 1, carrots 2.
const std::vector<CropKind>& Kinds() {
    static const std::vector<CropKind> kKinds = {
        {"\xF0\x9F\x8D\x8E", {{-7.1f, 2.4f, 0}, {-5.0f, 2.6f, 0}, {-6.0f, 0.9f, 0}}},   // apples on the tree
        {"\xF0\x9F\x8D\x85", {{-2.6f, 0.2f, 0}, {-0.9f, -0.6f, 0}, {-2.3f, -2.0f, 0}}}, // tomatoes on the vine
        {"\xF0\x9F\xA5\x95", {{1.4f, -3.3f, 0}, {2.7f, -3.3f, 0}, {4.0f, -3.3f, 0}}},   // carrots in the bed
    };
    return kKinds;
}
std::string CopyTemplate(size_t i) { return "HarvestTime_Crop" + std::to_string(i); }

// Sizes are in world units while the painters work in pixels, so the W and H inside a painter must
// equal size times ppu: the tree's 6.4 * 60 = 384. A pivotY of 0 puts the origin at the picture's
// foot, so a plant is placed by the point where it stands.
void Recipe(const char* name, float w, float h, float ppu, std::function<void(ArtPainter&)> draw, float pivotY = 0.5f) {
    engine::SpriteRecipe r;
    r.width = w;
    r.height = h;
    r.pixelsPerUnit = ppu;
    r.pivotY = pivotY;
    r.draw = std::move(draw);
    engine::SpriteArt::Register(name, r);
}

// The bright centre of the gradient lies up and to the left of the ellipse's own. With rx 160 and
// ry 130 it is 48 pixels left and 52 up, with a radius of 208.
void Leaf(ArtPainter& p, float x, float y, float rx, float ry, uint32_t color) {
    p.Fill(ArtPath::Ellipse(x, y, rx, ry), Paint::Radial(x - rx * 0.3f, y - ry * 0.4f, std::max(rx, ry) * 1.3f,
                                                        {{0.f, PaintColor::Hex(color).Lighter(0.3f)}, {1.f, PaintColor::Hex(color)}}));
}

void RegisterArt() {
    Recipe(kField, 20.48f, 11.52f, 50, [](ArtPainter& p) {
        // The picture's top is at world y 5.76, so the grass starts (5.76 + 1.2) * 50 = 348 pixels
        // down.
        const float W = 1024, H = 576, ground = (5.76f - kGroundY) * 50;
        p.Fill(ArtPath::RoundedRect(0, 0, W, ground, 0), Paint::Linear(0, 0, 0, ground, {{0.f, PaintColor::Hex(0x8FD3FFFF)}, {1.f, PaintColor::Hex(0xE8F8FFFF)}}));
        p.Fill(ArtPath::Circle(120, 80, 46), Paint::Radial(120, 80, 60, {{0.f, PaintColor::Hex(0xFFF7B0FF)}, {1.f, PaintColor::Hex(0xFFC83AFF)}}));
        for (float cx : {420.f, 760.f}) {
            p.Fill(ArtPath::Ellipse(cx, 90, 60, 24), Paint::Solid(PaintColor::Hex(0xFFFFFFE6)));
            p.Fill(ArtPath::Circle(cx - 20, 76, 26), Paint::Solid(PaintColor::Hex(0xFFFFFFE6)));
            p.Fill(ArtPath::Circle(cx + 18, 72, 32), Paint::Solid(PaintColor::Hex(0xFFFFFFE6)));
        }
        ArtPath hill;
        hill.MoveTo(0, ground - 50).CurveTo(260, ground - 130, 560, ground - 40, 780, ground - 90).CurveTo(900, ground - 115, 980, ground - 80, W, ground - 70).LineTo(W, ground + 4).LineTo(0, ground + 4).Close();
        p.Fill(hill, Paint::Solid(PaintColor::Hex(0xA6DD7AFF)));
        p.Fill(ArtPath::RoundedRect(0, ground, W, H - ground, 0), Paint::Linear(0, ground, 0, H, {{0.f, PaintColor::Hex(0x7CCB4EFF)}, {1.f, PaintColor::Hex(0x4E9D2EFF)}}));
        for (float x = 18; x < W; x += 37) {
            // The remainder scatters the tufts over five rows without a random source, so the
            // field comes out the same each time: x 18 gives 126 % 5 = 1 and a shift of 40, x 92
            // gives 4 and 160.
            float y = ground + 30 + static_cast<float>(static_cast<int>(x * 7) % 5) * 40;
            p.Stroke(ArtPath().MoveTo(x, y).LineTo(x - 5, y - 14), PaintColor::Hex(0x3F8A24AA), 3);
            p.Stroke(ArtPath().MoveTo(x + 6, y).LineTo(x + 9, y - 12), PaintColor::Hex(0x3F8A24AA), 3);
        }
    });
    // The apple tree: a trunk and a round canopy of leaves.
    Recipe(kTree, 6.4f, 7.6f, 60, [](ArtPainter& p) {
        const float W = 384;
        ArtPath trunk;
        trunk.MoveTo(W / 2 - 26, 456).CurveTo(W / 2 - 20, 360, W / 2 - 16, 300, W / 2 - 10, 220).LineTo(W / 2 + 14, 220).CurveTo(W / 2 + 18, 300, W / 2 + 22, 380, W / 2 + 32, 456).Close();
        p.Fill(trunk, Paint::Linear(W / 2 - 30, 0, W / 2 + 30, 0, {{0.f, PaintColor::Hex(0x9A6236FF)}, {1.f, PaintColor::Hex(0x6E3F1CFF)}}));
        p.Fill(ArtPath::Ellipse(W / 2, 452, 70, 10), Paint::Solid(PaintColor::Hex(0x2E6B1A55)));
        p.DropShadow(ArtPath::Circle(W / 2, 170, 150), engine::Shadow{0, 10, 18, PaintColor::Hex(0x1E4D1255)});
        // Painted after the trunk, whose cut top at pixel 220 stays hidden inside this ellipse,
        // which spans 50 to 310.
        Leaf(p, W / 2, 180, 160, 130, 0x4DAA38FF);
        Leaf(p, W / 2 - 90, 130, 90, 80, 0x5CBB44FF);
        Leaf(p, W / 2 + 85, 120, 95, 85, 0x56B440FF);
        Leaf(p, W / 2, 80, 100, 75, 0x66C64DFF);
        Leaf(p, W / 2 - 40, 240, 100, 60, 0x48A234FF);
    }, 0.f);
    // The tomato vine: a stake with a winding stem and leaves.
    Recipe(kVine, 3.4f, 5.6f, 60, [](ArtPainter& p) {
        const float W = 204, H = 336;
        p.Fill(ArtPath::RoundedRect(W / 2 - 6, 10, 12, H - 10, 5), Paint::Solid(PaintColor::Hex(0xC08A52FF)));
        ArtPath stem;
        stem.MoveTo(W / 2, H).CurveTo(W / 2 - 60, H - 80, W / 2 + 60, H - 160, W / 2 - 10, H - 230).CurveTo(W / 2 - 50, H - 270, W / 2 + 20, H - 300, W / 2, 20);
        p.Stroke(stem, PaintColor::Hex(0x3E8E2AFF), 9);
        Leaf(p, W / 2 - 50, H - 90, 34, 18, 0x4FAE3AFF);
        Leaf(p, W / 2 + 48, H - 150, 34, 18, 0x4FAE3AFF);
        Leaf(p, W / 2 - 44, H - 220, 32, 17, 0x5BBD45FF);
        Leaf(p, W / 2 + 40, H - 270, 30, 16, 0x5BBD45FF);
        Leaf(p, W / 2 - 10, 36, 30, 18, 0x66C64DFF);
    }, 0.f);
    // The carrot bed: a mound of dark soil.
    Recipe(kBed, 5.0f, 1.6f, 60, [](ArtPainter& p) {
        const float W = 300, H = 96;
        p.DropShadow(ArtPath::Ellipse(W / 2, H / 2 + 6, W / 2 - 10, H / 2 - 14), engine::Shadow{0, 6, 10, PaintColor::Hex(0x2B1A0A55)});
        p.Fill(ArtPath::Ellipse(W / 2, H / 2, W / 2 - 8, H / 2 - 12), Paint::Linear(0, 10, 0, H - 10, {{0.f, PaintColor::Hex(0xA0673BFF)}, {1.f, PaintColor::Hex(0x6F4122FF)}}));
        // The holes line up with the carrots' spots: 70 is (70 - 150) / 60 = -1.33 units from the
        // bed's middle at x 2.7, which gives 1.37, next to the first carrot's 1.4. Moving the bed
        // or the spots has to keep them matched.
        for (float x : {70.f, 150.f, 230.f}) p.Fill(ArtPath::Ellipse(x, H / 2 - 6, 30, 9), Paint::Solid(PaintColor::Hex(0x5A321AFF)));
    });
    // The basket in two parts: the back and handle behind the crops, the woven front before them.
    Recipe(kBasketBack, 5.0f, 4.4f, 60, [](ArtPainter& p) {
        const float W = 300;
        ArtPath handle;
        handle.MoveTo(40, 140).CurveTo(50, 10, W - 50, 10, W - 40, 140);
        // The narrower light stroke on the same path leaves 5 pixels of the dark one on each side
        // as an outline.
        p.Stroke(handle, PaintColor::Hex(0x8A5428FF), 20);
        p.Stroke(handle, PaintColor::Hex(0xC98A4BFF), 10);
        p.Fill(ArtPath::Ellipse(W / 2, 140, 140, 26), Paint::Solid(PaintColor::Hex(0x6B3D1AFF)));
    });
    Recipe(kBasketFront, 5.0f, 4.4f, 60, [](ArtPainter& p) {
        const float W = 300;
        ArtPath body;
        body.MoveTo(10, 140).LineTo(W - 10, 140).CurveTo(W - 20, 200, W - 40, 250, W - 60, 252).LineTo(60, 252).CurveTo(40, 250, 20, 200, 10, 140).Close();
        p.DropShadow(body, engine::Shadow{0, 8, 14, PaintColor::Hex(0x3A220F66)});
        p.Fill(body, Paint::Linear(0, 140, 0, 252, {{0.f, PaintColor::Hex(0xE0A362FF)}, {1.f, PaintColor::Hex(0xB0733AFF)}}));
        for (float y = 165; y < 250; y += 24) p.Stroke(ArtPath().MoveTo(20, y).CurveTo(100, y + 6, 200, y + 6, W - 20, y), PaintColor::Hex(0x9A5F2C99), 4);
        for (float x = 45; x < W - 30; x += 30) p.Stroke(ArtPath().MoveTo(x, 146).LineTo(x + (x - W / 2) * 0.12f, 248), PaintColor::Hex(0x9A5F2C66), 3);
        p.Fill(ArtPath::RoundedRect(4, 128, W - 8, 24, 12), Paint::Linear(0, 128, 0, 152, {{0.f, PaintColor::Hex(0xD8945AFF)}, {1.f, PaintColor::Hex(0xA8683AFF)}}));
    });
}

// Scales an emoji picture to the crop height wanted (emoji come at their font's own size).
float EmojiScale(engine::SpriteRenderer* r) {
    // An absent or unmeasurable sprite keeps scale 1, which also avoids dividing by zero. A
    // picture 2.5 units high gets 1.25 / 2.5 = 0.5.
    if (!r || !r->sprite || r->sprite->size().y <= 0) return 1;
    return kCropHeight / r->sprite->size().y;
}

// The copy that travels to the basket: a picture child drawn above the field while carried.
void BuildCopy(engine::GameObject& root, const std::string& emoji) {
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(kCropHeight * 0.4f);
    // MakeCopy switches dragging off, since the crop moves the copy itself. The component is there
    // for its interaction collider in the drop test and for the return after a refused drop.
    auto* drag = root.AddComponent<RyxBase::GameUtils::Scripts::Basic::Draggable>();
    drag->onIncorrectHandle = RyxBase::GameUtils::Scripts::Basic::ObjectResetType::ResetPosition;
    drag->resetDuration = 0.5f;
    auto* picture = engine::AddArtSprite(root.transform(), "Picture", "emoji:" + emoji, kCropHeight, {0, 0, 0}, 1, "Selection", 0);
    float s = EmojiScale(picture);
    // Only the picture child is fitted to the crop height. The root's scale stays free for the
    // drag, the basket and the tweens, where 1 means full size.
    picture->transform()->SetLocalScale({s, s, 1});
    root.AddComponent<HarvestingCollectible>()->spriteRenderer = picture;
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.56f, 0.83f, 1, 1});
    auto* field = Tinyvale::Games::Common::AddScreenArt(root.transform(), "Field", kField, 11.52f, -100);
    // Only the width stretches, and it does not go below the drawn size: a screen 24.576 units
    // wide gives 1.2, while a narrower one than 20.48 cuts off the sides.
    field->transform()->SetLocalScale({std::max(1.f, ScreenBoundsManager::GetScreenWidth() / 20.48f), 1, 1});
    // The farm is laid out for a 16:9 screen; a narrower one shrinks it about the bottom's middle, so
    // the basket and the outer crops stay in sight.
    auto* farm = engine::GameObject::Create("Farm", root.transform());
    farm->transform()->SetLocalPosition({0, -5.76f, 0});
    // A half width of 7.68 gives 0.75, which brings the basket from x 7.2 to 5.4.
    float fit = std::min(1.f, ScreenBoundsManager::GetScreenHalfWidth() / 10.24f);
    farm->transform()->SetLocalScale({fit, fit, 1});
    // Turns a design position into one relative to the farm's origin at the bottom. The tree's y
    // of -3.6 becomes 2.16, which is world -3.6 again at full size and -5.76 + 2.16 * 0.75 = -4.14
    // at a factor of 0.75.
    auto local = [](engine::Vec3 design) { return engine::Vec3{design.x, design.y + 5.76f, 0}; };
    engine::AddArtSprite(farm->transform(), "Tree", kTree, 7.6f, local({-6.0f, -3.6f, 0}), 1, "Background", 0);
    engine::AddArtSprite(farm->transform(), "Vine", kVine, 5.6f, local({-1.7f, -3.9f, 0}), 1, "Background", 0);
    engine::AddArtSprite(farm->transform(), "Bed", kBed, 1.6f, local({2.7f, -3.9f, 0}), 1, "Background", 0);

    root.AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    auto* handler = root.AddComponent<CollectingGameHandler>();
    handler->collectiblesTag = kTag;
    handler->onTapSound = engine::SoundSynth::Get("tap");
    handler->onGrowSound = engine::SoundSynth::Get("sparkle");
    handler->onCorrectDropSound = engine::SoundSynth::Get("plonk");
    handler->onIncorrectDropSound = engine::SoundSynth::Get("uh_uh");
    // Two instances, so that regrowth and basket effects can play in different places at once.
    // Without the template both references stay empty and PlayParticleEffect returns early.
    for (int i = 0; i < 2; ++i)
        if (engine::Templates::Has(RyxBase::Samples::kTapParticle))
            if (auto* fx = engine::Instantiate(RyxBase::Samples::kTapParticle, root.transform()))
                (i == 0 ? handler->onSpawnParticleEffect : handler->onContainerReachedParticleEffect) =
                    fx->GetComponentInChildren<engine::ParticleSystem>();

    // The basket, its four drop points along the inside of the rim.
    auto* basket = engine::GameObject::Create("Basket", farm->transform());
    basket->transform()->SetLocalPosition(local({7.2f, -3.0f, 0}));
    // AddToPickedQueue puts the crops on Midground with orders from 1 upwards, so they cover this
    // back at -1 and stay behind the front.
    engine::AddArtSprite(basket->transform(), "Back", kBasketBack, 4.4f, {0, 0, 0}, 1, "Midground", -1);
    engine::AddArtSprite(basket->transform(), "Front", kBasketFront, 4.4f, {0, 0, 0}, 1, "Foreground", 0);
    auto* own = basket->AddComponent<engine::BoxCollider2D>();
    own->SetSize({4.8f, 3.0f});
    own->SetOffset({0, -0.4f});
    auto* bin = basket->AddComponent<HarvestTimeContainer>();
    // Must equal the handler's collectiblesTag, which Initialize passes to the crops: a dragged
    // crop is accepted only if the two strings match.
    bin->tagToCompare = kTag;
    bin->animate = true;
    bin->animationType = RyxBase::GameUtils::Scripts::AnimationType::Jump;
    bin->animDuration = 0.5f;
    bin->jumpHeight = 1;
    bin->setScaleOnHandle = true; // a carried copy takes the size of the drop point, as a tapped one does
    bin->childLocalScale = 1;
    bin->setSortingLayer = true;
    bin->sortingLayer = "Midground";
    // Listed in filling order. The number of points is also the basket's capacity, because
    // AddToPickedQueue removes the oldest copy once that many are in it.
    const engine::Vec3 drops[] = {{-1.35f, 0.4f, 0}, {-0.45f, 0.65f, 0}, {0.45f, 0.65f, 0}, {1.35f, 0.4f, 0}};
    for (int i = 0; i < 4; ++i) {
        auto* d = engine::GameObject::Create("Drop Point " + std::to_string(i), basket->transform());
        d->transform()->SetLocalPosition(drops[i]);
        handler->dropTransforms.emplace_back(d->transform());
    }
    // The first crop needs a target before AddToPickedQueue has run; from then on that method
    // advances storageParent with each pick.
    bin->storageParent = handler->dropTransforms.front();
    handler->container = bin;
    engine::Ref<CollectingGameHandler> h(handler);
    // The event names no crop, so the newest entry of the picked list is used. The empty check is
    // needed because back() on an empty deque is undefined.
    bin->onHandleTweenCompletion.AddListener([h] {
        if (h && !h->pickedObjects().empty()) h->OnCorrectHandled(h->pickedObjects().back().get());
    });

    // The crops on their plants.
    for (size_t k = 0; k < Kinds().size(); ++k) {
        Scripts::CollectibleGroup group;
        group.collectibleTemplate = CopyTemplate(k);
        for (size_t j = 0; j < Kinds()[k].spots.size(); ++j) {
            auto* crop = engine::GameObject::Create("Crop " + std::to_string(k) + "-" + std::to_string(j), farm->transform());
            crop->transform()->SetLocalPosition(local(Kinds()[k].spots[j]));
            auto* r = engine::AddArtSprite(crop->transform(), "Picture", std::string("emoji:") + Kinds()[k].emoji, kCropHeight, {0, 0, 0}, 1, "Background", 10);
            float s = EmojiScale(r);
            r->transform()->SetLocalScale({s, s, 1});
            crop->AddComponent<engine::CircleCollider2D>()->SetRadius(kCropHeight * 0.45f);
            auto* picked = crop->AddComponent<CollectingObject>();
            engine::Ref<CollectingObject> c(picked);
            // By the time this event fires the copy is set and already at its drop point, so the
            // effect shows at the basket. A tap thus gets its drop sound at once, while a dragged
            // crop gets it when the basket's tween completes.
            picked->OnTapEvent.AddListener([h, c] { if (h && c) h->OnCorrectHandled(c->instantiatedObject()); });
            group.spawnTransforms.emplace_back(crop->transform());
        }
        handler->collectibleGroups.push_back(std::move(group));
    }
    // Gives the crops their template name, group index and tag, so it has to follow the loop that
    // fills the groups.
    handler->Initialize();
}

} // namespace

void RegisterHarvestTime() {
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    for (size_t i = 0; i < Kinds().size(); ++i) {
        std::string emoji = Kinds()[i].emoji;
        // The emoji is captured by value because the builder can run long after this loop's string
        // is gone.
        engine::Templates::Register(CopyTemplate(i), [emoji](engine::GameObject& g) { BuildCopy(g, emoji); });
    }
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace HarvestTimeGame
