/*
 * Draws the straw-block game's pictures in code and registers the templates that build its blocks,
 * tray items and whole scene. The shape list drives it all: each shape yields one sprite, one
 * block template and one entry in the grid handler's data. Registration must come before the scene
 * is built, because the scene looks sprites and templates up by name. Building the scene sets up
 * the backdrop, tray, bin and scroll area, fills in the handler, and only then asks it to create
 * the tray items, which are laid out last.
 */
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/HayBlocksGame.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/BlockInputHandler.h"
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/BlockMovementController.h"
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/Box.h"
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/CreateDraggable.h"
#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/HayStackGridHandler.h"
#include "core/ButtonExtended.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace HayBlocksGame {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using Scripts::BlockInputHandler;
using Scripts::BlockMovementController;
using Scripts::CreateDraggable;
using Scripts::HayStackGridHandler;

// One cell is 100 design pixels and one world unit, so cell offsets serve directly as local
// positions.
constexpr float kPpu = 100;
constexpr const char* kTrayTile = "HayBlocks_TrayTile";
constexpr const char* kTrayBack = "HayBlocks_Tray";
constexpr const char* kBinIcon = "HayBlocks_Bin";
constexpr const char* kField = "HayBlocks_Field";
constexpr const char* kDust = "HayBlocks_Dust";

std::string SpriteName(const HayShape& s) { return "HayBlock_" + s.name; }

// One more than the largest x offset, since a cell reaches one unit right of its corner: Bar has
// offsets 0, 1 and 2, so its width is 3. Gaps don't matter, but offsets must not be negative, as
// the count starts from 0.
int Width(const HayShape& s) {
    float w = 0;
    for (auto c : s.cells) w = std::max(w, c.x + 1);
    return static_cast<int>(w);
}
// The same rule upwards: Tee's highest offset is 1, so its height is 2, while Ell reaches 2 and
// gives 3.
int Height(const HayShape& s) {
    float h = 0;
    for (auto c : s.cells) h = std::max(h, c.y + 1);
    return static_cast<int>(h);
}

// A bale of straw filling one cell of 100 design pixels: golden, rounded, with stalk lines and two twine bands.
void DrawBale(ArtPainter& p, float x, float y) {
    // The 3-pixel inset on each side leaves 6 pixels between the bales of neighbouring cells, so
    // single cells stay readable within a block.
    ArtPath bale = ArtPath::RoundedRect(x + 3, y + 3, 94, 94, 16);
    engine::ShapeStyle s;
    s.shadow = {0, 3, 5, PaintColor::Hex(0x5A3A0055)};
    s.outline = PaintColor::Hex(0xB37A1CFF);
    s.outlineWidth = 3;
    s.fill = Paint::Linear(x, y, x, y + 100, {{0.f, PaintColor::Hex(0xFFE27AFF)}, {0.55f, PaintColor::Hex(0xF6C443FF)}, {1.f, PaintColor::Hex(0xE0A52CFF)}});
    p.Draw(bale, s);
    // Seven stalks, 12 pixels apart, start from 14 to 86 pixels across the cell. The remainders of
    // 3 stagger their ends, with tops at 14, 18, 22 and then 14 again, so they don't line up like
    // a grid.
    for (int i = 0; i < 7; ++i) {
        float sx = x + 14 + static_cast<float>(i) * 12;
        ArtPath stalk;
        stalk.MoveTo(sx, y + 14 + static_cast<float>(i % 3) * 4).LineTo(sx + 4, y + 86 - static_cast<float>((i + 1) % 3) * 5);
        p.Stroke(stalk, PaintColor::Hex(0xC98F22AA), 2.5f);
    }
    for (float band : {30.f, 70.f}) {
        ArtPath twine;
        twine.MoveTo(x + 5, y + band).LineTo(x + 95, y + band);
        p.Stroke(twine, PaintColor::Hex(0x9C5B20FF), 5);
    }
    p.DrawGloss(x + 30, y + 18, 16, 6, -0.3f, 0.6f);
}

void RegisterArt() {
    for (const HayShape& shape : Shapes()) {
        engine::SpriteRecipe r;
        int w = Width(shape), h = Height(shape);
        r.width = static_cast<float>(w);
        r.height = static_cast<float>(h);
        r.pivotX = 0;
        r.pivotY = 0; // the block's origin is its lower-left cell's lower-left corner
        // The drawing function outlives this loop pass, so it captures its own copy of the cells,
        // and the height by value.
        std::vector<engine::Vec2> cells = shape.cells;
        r.draw = [cells, h](ArtPainter& p) {
            // Cells count upwards from the bottom, while the picture's y runs downwards, so rows
            // are flipped. In Ell, with a height of 3, the cell at y 0 is drawn at 200 and the one
            // at y 2 at 0.
            for (auto c : cells) DrawBale(p, c.x * 100, (static_cast<float>(h) - 1 - c.y) * 100);
        };
        engine::SpriteArt::Register(SpriteName(shape), r);
    }

    engine::SpriteRecipe tile;
    tile.width = tile.height = 1.2f;
    // The 30-pixel borders hold the rounded corners, so the 120-pixel square can be stretched to a
    // tray item's 150 by 80 with the middle taking up the change.
    tile.sliceLeft = tile.sliceRight = tile.sliceTop = tile.sliceBottom = 30;
    tile.draw = [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.shadow = {0, 4, 6, PaintColor::Hex(0x00000033)};
        s.outline = PaintColor::Hex(0xD9B98CFF);
        s.outlineWidth = 4;
        s.fill = Paint::Linear(0, 0, 0, 120, {{0.f, PaintColor::Hex(0xFFFDF4FF)}, {1.f, PaintColor::Hex(0xF6E7C8FF)}});
        p.Draw(ArtPath::RoundedRect(6, 6, 108, 108, 26), s);
    };
    engine::SpriteArt::Register(kTrayTile, tile);

    engine::SpriteRecipe tray;
    tray.width = 1.6f;
    tray.height = 1.6f;
    // The same slicing with wider borders, because this frame has a larger corner radius and is
    // stretched over nearly the full height of the screen.
    tray.sliceLeft = tray.sliceRight = tray.sliceTop = tray.sliceBottom = 40;
    tray.draw = [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.shadow = {0, 4, 10, PaintColor::Hex(0x00000040)};
        s.outline = PaintColor::Hex(0x8A5A2BFF);
        s.outlineWidth = 5;
        s.fill = Paint::Linear(0, 0, 160, 0, {{0.f, PaintColor::Hex(0xC98A4EFF)}, {1.f, PaintColor::Hex(0xA96A35FF)}});
        p.Draw(ArtPath::RoundedRect(8, 8, 144, 144, 34), s);
        for (float y : {50.f, 100.f}) {
            ArtPath plank;
            plank.MoveTo(14, y).LineTo(146, y);
            p.Stroke(plank, PaintColor::Hex(0x8A5A2B66), 3);
        }
    };
    engine::SpriteArt::Register(kTrayBack, tray);

    engine::SpriteRecipe bin;
    bin.width = bin.height = 1.2f;
    bin.draw = [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.shadow = {0, 4, 6, PaintColor::Hex(0x00000044)};
        s.outline = PaintColor::Hex(0xFFFFFFFF);
        s.outlineWidth = 5;
        s.fill = Paint::Radial(50, 45, 70, {{0.f, PaintColor::Hex(0xFF8A7AFF)}, {1.f, PaintColor::Hex(0xE0463AFF)}});
        p.Draw(ArtPath::Circle(60, 60, 52), s);
        // A round bin: lid, body and stripes, in white.
        p.Fill(ArtPath::RoundedRect(34, 30, 52, 10, 5), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
        p.Fill(ArtPath::RoundedRect(52, 22, 16, 10, 4), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
        ArtPath body;
        body.MoveTo(38, 44).LineTo(82, 44).LineTo(77, 92).LineTo(43, 92).Close();
        p.Fill(body, Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
        for (float x : {50.f, 60.f, 70.f}) {
            ArtPath stripe;
            stripe.MoveTo(x, 52).LineTo(x, 84);
            p.Stroke(stripe, PaintColor::Hex(0xE0463AFF), 4);
        }
    };
    engine::SpriteArt::Register(kBinIcon, bin);

    // The farm behind the field: sky, far hills, a fence and a grassy floor under the bottom row.
    engine::SpriteRecipe field;
    field.width = 20.48f;
    field.height = 11.52f;
    // At 50 pixels per unit, 20.48 by 11.52 units make the 1024 by 576 canvas that W and H name
    // below. These numbers, and the size asked of the sprite cache in BuildGame, have to change
    // together.
    field.pixelsPerUnit = 50;
    field.draw = [](ArtPainter& p) {
        const float W = 1024, H = 576;
        p.Fill(ArtPath::RoundedRect(0, 0, W, H, 0), Paint::Linear(0, 0, 0, H, {{0.f, PaintColor::Hex(0x8FD3FFFF)}, {0.7f, PaintColor::Hex(0xDDF4FFFF)}, {1.f, PaintColor::Hex(0xF4FBFFFF)}}));
        p.Fill(ArtPath::Circle(120, 80, 46), Paint::Radial(120, 80, 60, {{0.f, PaintColor::Hex(0xFFF6A8FF)}, {1.f, PaintColor::Hex(0xFFD23FFF)}}));
        for (auto c : {engine::Vec2{330, 90}, engine::Vec2{620, 60}, engine::Vec2{820, 120}}) {
            // Each cloud is three overlapping circles: the middle one has a radius of 30 and sits
            // 14 pixels higher, the outer two have a radius of 24.
            for (float dx : {-34.f, 0.f, 34.f}) p.Fill(ArtPath::Circle(c.x + dx, c.y + (dx == 0 ? -14 : 0), dx == 0 ? 30 : 24), Paint::Solid(PaintColor::Hex(0xFFFFFFEE)));
        }
        ArtPath hills;
        hills.MoveTo(0, 420).CurveTo(180, 330, 330, 360, 480, 410).CurveTo(640, 340, 820, 330, W, 400).LineTo(W, H).LineTo(0, H).Close();
        p.Fill(hills, Paint::Linear(0, 330, 0, H, {{0.f, PaintColor::Hex(0xA8E07AFF)}, {1.f, PaintColor::Hex(0x7CC455FF)}}));
        // Fence posts along the back.
        for (float x = 20; x < W; x += 70) p.Fill(ArtPath::RoundedRect(x, 430, 14, 80, 5), Paint::Solid(PaintColor::Hex(0xE9C9A0FF)));
        for (float y : {450.f, 485.f}) p.Fill(ArtPath::RoundedRect(0, y, W, 10, 5), Paint::Solid(PaintColor::Hex(0xE9C9A0FF)));
        // The floor: the field's bottom row rests on y -5, 0.76 units (38 pixels) above the screen's edge.
        p.Fill(ArtPath::RoundedRect(0, H - 40, W, 40, 0), Paint::Linear(0, H - 40, 0, H, {{0.f, PaintColor::Hex(0x6DBB3CFF)}, {1.f, PaintColor::Hex(0x4E9A2AFF)}}));
        // The blades stand on H - 36, just inside the floor that begins at H - 40, and their tips
        // reach H - 48. They share the floor's top colour, so the edge looks ragged instead of
        // ruled.
        for (float x = 6; x < W; x += 18) {
            ArtPath blade;
            blade.MoveTo(x, H - 36).LineTo(x + 5, H - 48).LineTo(x + 10, H - 36).Close();
            p.Fill(blade, Paint::Solid(PaintColor::Hex(0x6DBB3CFF)));
        }
    };
    engine::SpriteArt::Register(kField, field);

    engine::SpriteRecipe dust;
    dust.width = dust.height = 0.4f;
    dust.draw = [](ArtPainter& p) {
        // The outer colour is white with zero alpha, so the puff fades out without a dark rim.
        p.Fill(ArtPath::Circle(20, 20, 17), Paint::Radial(20, 20, 18, {{0.f, PaintColor::Hex(0xFFFFFFFF)}, {1.f, PaintColor::Hex(0xFFFFFF00)}}));
    };
    engine::SpriteArt::Register(kDust, dust);
}

engine::ParticleSystem* AddDust(engine::GameObject* block, float width) {
    auto* go = engine::GameObject::Create("Dust", block->transform());
    // The block's origin is its lower-left corner, so half the width centres the dust under it:
    // 1.5 for Bar.
    go->transform()->SetLocalPosition({width / 2, 0.05f, 0});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    // The dust must wait for PlayDust, which the movement code calls on a landing or a refused
    // drop.
    ps->main.playOnAwake = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = engine::MinMaxCurve(0.35f, 0.7f);
    ps->main.startSpeed = engine::MinMaxCurve(0.8f, 2.2f);
    ps->main.startSize = engine::MinMaxCurve(0.25f, 0.55f);
    ps->main.startColor = engine::MinMaxGradient(engine::Color{0.96f, 0.86f, 0.6f, 0.9f}, engine::Color{0.85f, 0.72f, 0.5f, 0.8f});
    ps->main.gravityModifier = -0.05f;
    // Puffs in world space stay where they were thrown up, even if the block is dragged off at
    // once.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0.f;
    // With no steady rate, the burst is all there is, and it grows with the block: 14 particles
    // for Single, 22 for Bar.
    ps->emission.SetBursts({engine::ParticleBurst(0.f, 10.f + 4 * width)});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Box;
    ps->shape.scale = {width, 0.1f, 0};
    if (auto* r = ps->GetRenderer()) {
        r->SetSprite(kDust);
        r->sortingOrder = 5;
    }
    return ps;
}

void BuildBlock(engine::GameObject& root, const HayShape& shape) {
    auto* mover = root.AddComponent<BlockMovementController>();
    root.AddComponent<BlockInputHandler>();
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    // Falling is worked out cell by cell in BlockMovementController, so physics must not move the
    // body by gravity or collisions.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);

    auto* art = engine::GameObject::Create("Sprite", root.transform());
    auto* r = art->AddComponent<engine::SpriteRenderer>();
    // The height is given in pixels, 300 for Ell. The tray's data in BuildGame asks for the same
    // name, height and scale.
    r->sprite = engine::SpriteCache::Get(SpriteName(shape), Height(shape) * static_cast<int>(kPpu), kPpu);
    mover->mySprite = r;

    auto* boxes = engine::GameObject::Create("Boxes", root.transform());
    mover->boxesParent = boxes->transform();
    int i = 0;
    for (auto c : shape.cells) {
        auto* box = engine::GameObject::Create("Box" + std::to_string(i++), boxes->transform());
        box->transform()->SetLocalPosition({c.x, c.y, 0});
        auto* col = box->AddComponent<engine::BoxCollider2D>();
        col->SetSize({1, 1});
        col->SetOffset({0.5f, 0.5f}); // a box's position is its cell's lower-left corner
        // Each Box remembers the grid cell it rests in, which is how a lifted block later finds
        // what lies on top of it.
        mover->boxes.emplace_back(box->AddComponent<Box>());
    }
    mover->dustParticles = AddDust(&root, static_cast<float>(Width(shape)));
    mover->fallSpeed = 2;
    auto plonk = engine::SoundSynth::Get("plonk");
    // The sound is looked up once and kept by the listener. The event comes once for each block
    // that lands, so a stack of three gives three calls.
    mover->onBlockPlaced.AddListener([plonk] {
        if (auto* pm = PluginManager::Instance()) pm->PlaySound(plonk);
    });
}

void BuildTrayItem(engine::GameObject& root) {
    auto* rt = root.AddComponent<engine::ui::RectTransform>();
    rt->SetSizeDelta({150, 80});
    auto* back = root.AddComponent<engine::ui::Image>();
    back->SetSprite(kTrayTile);
    back->type = engine::ui::Image::Type::Sliced;
    auto* icon = Tinyvale::Games::Common::UiNode("Icon", root.transform(), {0.5f, 0.5f}, {0, 0}, {118, 62});
    auto* image = icon->gameObject()->AddComponent<engine::ui::Image>();
    image->preserveAspect = true;
    // The icon must not take the press, which belongs to the root, where CreateDraggable sits.
    image->raycastTarget = false;
    auto* item = root.AddComponent<CreateDraggable>();
    item->imageComponent = image;
    // Each item pops up in turn once the tray has slid in (played by its id, "Hay" + index).
    auto* pop = root.AddComponent<engine::TweenAnimation>();
    pop->recipe = engine::TweenRecipe::Scale;
    pop->endValue = {0, 0, 0};
    // With isFrom the end value is the starting point: the item grows from zero to its normal
    // scale. As autoPlay is off, something has to start it.
    pop->isFrom = true;
    pop->autoPlay = false;
    pop->duration = 0.35f;
    pop->ease = engine::Ease::OutBack;
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.56f, 0.83f, 1, 1});
    auto* bg = engine::GameObject::Create("Field", root.transform());
    auto* bgr = bg->AddComponent<engine::SpriteRenderer>();
    bgr->sprite = engine::SpriteCache::Get(kField, 576, 50);
    bgr->sortingOrder = -100;
    // The backdrop is only ever widened, never narrowed: a screen 25.6 units wide gives 1.25, a
    // narrower one than 20.48 stays at 1. The height is left alone, so the painted floor stays
    // under the bottom row.
    float sx = ScreenBoundsManager::GetScreenWidth() / 20.48f;
    bg->transform()->SetLocalScale({std::max(1.f, sx), 1, 1});

    auto* blocks = engine::GameObject::Create("Blocks", root.transform());

    // The tray: a wooden strip down the right edge, items in a scrolling column, the bin under it.
    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "HayBlocks Canvas");
    auto* trayBack = Tinyvale::Games::Common::UiNode("Tray", canvas->transform(), {1, 0.5f}, {-96, 0}, {176, 720});
    // These anchors pin the tray to the right edge over the full height, and the offsets then
    // decide its size: 170 wide, 10 from the edge, and 8 clear at top and bottom. They take over
    // from the position and size given to UiNode.
    trayBack->SetAnchors({1, 0}, {1, 1});
    trayBack->SetOffsetMin({-180, 8});
    trayBack->SetOffsetMax({-10, -8});
    auto* trayImage = trayBack->gameObject()->AddComponent<engine::ui::Image>();
    trayImage->SetSprite(kTrayBack);
    trayImage->type = engine::ui::Image::Type::Sliced;

    auto* viewport = Tinyvale::Games::Common::UiNode("Viewport", trayBack, {0.5f, 0.5f}, {0, 0}, {0, 0});
    viewport->SetAnchors({0, 0}, {1, 1});
    // The lowest 112 units are kept out of the scrolling area for the bin, and the mask cuts items
    // off at that line.
    viewport->SetOffsetMin({0, 112});
    viewport->SetOffsetMax({0, -10});
    viewport->gameObject()->AddComponent<engine::ui::RectMask>();
    auto* content = Tinyvale::Games::Common::UiNode("Items", viewport, {0.5f, 1}, {0, 0}, {170, 540});
    // The pivot at the top makes the column grow downwards when its height is set at the end, so
    // the first item keeps its place.
    content->SetPivot({0.5f, 1});
    auto* scroll = viewport->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    auto* slide = content->gameObject()->AddComponent<engine::TweenAnimation>();
    slide->recipe = engine::TweenRecipe::AnchorPos;
    // Relative and from together mean that the column starts 260 to the right of its place and
    // slides in. With the 0.2 delay and 0.5 duration it comes to rest after 0.7 seconds.
    slide->endValue = {260, 0, 0};
    slide->relative = true;
    slide->isFrom = true;
    slide->duration = 0.5f;
    slide->delay = 0.2f;
    slide->ease = engine::Ease::OutBack;

    auto* binNode = Tinyvale::Games::Common::UiNode("Bin", trayBack, {0.5f, 0}, {0, 56}, {96, 96});
    binNode->gameObject()->AddComponent<engine::ui::Image>()->SetSprite(kBinIcon);
    auto* bin = AddChildButton(binNode->gameObject());

    // Everything the handler works with is assigned between here and InitializeTheUI, so new
    // fields belong above that call.
    auto* handler = root.AddComponent<HayStackGridHandler>();
    handler->deleteButton = bin;
    handler->viewPortPanel = viewport;
    handler->itemsPanel = content;
    handler->itemTemplate = kTrayItemTemplate;
    handler->blocksGroup = blocks->transform();
    handler->toShowAds = true;
    handler->viewPortPanelOffset = -150;
    // One entry for each shape, in the order of Shapes(), pairing the tray's picture with the
    // template of the block it stands for.
    for (const HayShape& shape : Shapes())
        handler->blocksData.push_back({engine::SpriteCache::Get(SpriteName(shape), Height(shape) * 100, kPpu), BlockTemplate(shape)});

    auto wrong = engine::SoundSynth::Get("wrong");
    handler->onInCorrectPlacementEvent.AddListener([wrong] {
        if (auto* pm = PluginManager::Instance()) pm->PlaySound(wrong);
    });
    auto pick = engine::SoundSynth::Get("tap");
    handler->onPointerDownEvent.AddListener([pick] {
        if (auto* pm = PluginManager::Instance()) pm->PlaySound(pick);
    });

    // The first hint drags from the tray's first item to the middle of the field.
    auto* hintStart = engine::GameObject::Create("Hint Start", root.transform());
    hintStart->transform()->SetPosition({ScreenBoundsManager::GetScreenHalfWidth() - 1.55f, 3.2f, 0});
    handler->tutoriaStartTransform = hintStart->transform();
    // The hand is optional: if its template isn't registered, or no object comes back, the
    // tutorial field is simply left unset and the game is built without it.
    if (engine::Templates::Has(RyxBase::Samples::kHandTutorialHand))
        if (auto* hand = engine::Instantiate(RyxBase::Samples::kHandTutorialHand, root.transform()))
            handler->tutorial = hand->GetComponent<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>();

    // Lay the items out top down before the tray's slide ends, so their pops follow it.
    handler->InitializeTheUI();
    // The items exist only after InitializeTheUI, so the layout has to follow it. Anchoring each
    // one to the top centre makes its y a plain distance down the column.
    for (int i = 0; i < content->childCount(); ++i)
        if (auto* item = dynamic_cast<engine::ui::RectTransform*>(content->GetChild(i))) {
            item->SetAnchors({0.5f, 1}, {0.5f, 1});
            // A step of 86 is an item's height of 80 plus a gap of 6: the items sit at -46, -132,
            // -218 and so on.
            item->SetAnchoredPosition({0, -46.f - 86.f * static_cast<float>(i)});
        }
    // The height follows the number of items so that scrolling ends at the last one: five items
    // give 440.
    content->SetSizeDelta({170, 10.f + 86.f * static_cast<float>(content->childCount())});
}

} // namespace

// A new shape added here gets its art, template and tray entry without further code. Its name must
// be unique, since sprites and templates are registered under it, and its cells must be whole
// numbers starting from 0 on both axes. The list is built once and lives until the program ends,
// so the reference stays valid.
const std::vector<HayShape>& Shapes() {
    static const std::vector<HayShape> kShapes = {
        {"Single", {{0, 0}}},
        {"Bar", {{0, 0}, {1, 0}, {2, 0}}},
        {"Square", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"Ell", {{0, 0}, {1, 0}, {0, 1}, {0, 2}}},
        {"Tee", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
    };
    return kShapes;
}

std::string BlockTemplate(const HayShape& shape) { return "HayBlock_" + shape.name; }

void RegisterHayBlocks() {
    // The art is registered on the first call only, while the templates below are registered again
    // each time.
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    for (const HayShape& shape : Shapes()) {
        // The builder runs later, when a block is instantiated, so it owns a copy of its shape.
        HayShape copy = shape;
        engine::Templates::Register(BlockTemplate(shape), [copy](engine::GameObject& g) { BuildBlock(g, copy); });
    }
    engine::Templates::Register(kTrayItemTemplate, BuildTrayItem);
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace HayBlocksGame
