/*
 * Builds the runner's object trees in code and registers them as named templates, so that the
 * game, its walker and its tile kinds can be created by name. RegisterPopItRunner has to run
 * first, because BuildGame itself instantiates tile 0 and hands the other names to the game
 * handler, which creates the walker and later tiles from them. The builders share one shape table
 * and one set of sizes, which keeps pictures, colliders and positions in step. They only assemble
 * objects and wire references; the handler and tile components run the play.
 */
#include "Tinyvale/Games/_QZ/RunnerGamePopIt/RunnerGamePopIt.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Hand_Tutorial/Scripts/FingerDragDropTutoScript.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PopIt/Common/PopItShapeArt.h"
#include "Tinyvale/Games/_QZ/RunnerGamePopIt/RunnerPopItCharacter.h"
#include "Tinyvale/Games/_QZ/RunnerGamePopIt/RunnerPopItGameHandler.h"
#include "Tinyvale/Games/_QZ/RunnerGamePopIt/RunnerPopItTile.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace _QZ::Games::RunnerGamePopIt::Scripts {

namespace {

using PopItGames::Common::Scripts::PopItShapeSpec;
using RyxBase::GameUtils::Scripts::Container;
using RyxBase::GameUtils::Scripts::Basic::Draggable;

// Block art and box collider both take this size, so a change here keeps the picture and the
// collider equal.
constexpr float kTileWidth = 4.4f, kTileHeight = 1.4f;
constexpr float kRoadY = -4.6f;           // the tiles' base
constexpr float kPopItHeight = 2.5f;
constexpr float kPopItLift = 3.7f;        // pop-it centre above a tile's base
// A piece is 2.5 * 0.45 = 1.125 high, so centred at 7.0 it starts about 6.44 above the base, clear
// of the pop-it, whose top is at 3.7 + 1.25 = 4.95.
constexpr float kPiecesLift = 7.0f;       // puzzle pieces above a tile's base
constexpr float kPieceScale = 0.45f;

// The name also serves as the tag shared by a shadow and its matching piece, so two entries must
// not have the same one. The outline is a plain function pointer, so the lambdas in the table
// can't capture anything.
struct TileShape {
    const char* name;
    engine::Color body;
    std::vector<std::string> rows;
    engine::ArtPath (*outline)();
};

// Built on the first call and kept until the program ends, so references to entries stay valid.
// The position in the table is the tile kind; reordering the entries changes which shape each
// numbered template shows.
const std::vector<TileShape>& Shapes() {
    static const std::vector<TileShape> shapes = {
        {"Heart", {1.f, 0.45f, 0.55f, 1}, {"Pink", "Red"}, [] { return engine::ArtPath::Heart(100, 104, 190); }},
        {"Star", {1.f, 0.8f, 0.25f, 1}, {"Yellow", "Orange"}, [] { return engine::ArtPath::Star(100, 108, 98, 5, 0.55f); }},
        {"Round", {0.4f, 0.7f, 1.f, 1}, {"Blue", "Green", "Yellow"}, [] { return engine::ArtPath::Circle(100, 100, 94); }},
        {"Hexagon", {0.6f, 0.45f, 1.f, 1}, {"Purple", "Pink"}, [] { return engine::ArtPath::RegularPolygon(100, 100, 96, 6, 0); }},
    };
    return shapes;
}

const PopItGames::Common::Scripts::PopItShapeArt& ArtOf(const TileShape& s) {
    PopItShapeSpec spec;
    spec.name = std::string("Runner") + s.name;
    // The pointer is copied out so that the mask lambda holds no reference to the shape it came
    // from.
    auto outline = s.outline;
    // The canvas is 200 by 200 to fit the table's outline coordinates, which centre near 100: the
    // circle of radius 94 spans 6 to 194.
    spec.mask = [outline] { return engine::ShapeMask::FromOutline(outline(), 200, 200).Trimmed(2); };
    spec.body = s.body;
    spec.bubbles.spacing = 0.2f;
    return PopItGames::Common::Scripts::ShapeArt(spec);
}

engine::SpriteRenderer* AddSprite(engine::GameObject& go, const std::string& name, float worldHeight, int order) {
    auto* sr = go.AddComponent<engine::SpriteRenderer>();
    int px = std::max(16, static_cast<int>(worldHeight * 100));
    sr->sprite = engine::SpriteCache::Get(name, px, 100);
    sr->sortingOrder = order;
    return sr;
}

// Puts both forms of a tile into one object, the pop-it and the shadow puzzle, whichever the tile
// will be used as. The choice comes later, when the game handler initialises the tile.
void BuildTile(engine::GameObject& root, int kind) {
    const auto& shapes = Shapes();
    const TileShape& shape = shapes[static_cast<size_t>(kind) % shapes.size()];
    auto* tile = root.AddComponent<RunnerPopItTile>();
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->SetSize({kTileWidth, kTileHeight});
    // Raising the box by half its height makes it span 0 to 1.4 above the root, so the root's
    // position is the tile's base.
    box->SetOffset({0, kTileHeight / 2});
    // The block the walker stands on: soil with grass on top.
    auto* soil = engine::GameObject::Create("Block", root.transform());
    soil->transform()->SetLocalPosition({0, kTileHeight / 2, 0.2f});
    auto* soilArt = AddSprite(*soil, "RunnerTile_Block", kTileHeight, -5);
    (void)soilArt;

    const auto& art = ArtOf(shape);
    auto* popGo = engine::GameObject::Create("PopIt", root.transform());
    popGo->transform()->SetLocalPosition({0, kPopItLift, 0});
    auto* pop = PopItGames::Common::Scripts::BuildShapePopIt(*popGo, art, kPopItHeight, shape.rows, 2);
    pop->initializeOnStart = true;

    // Glow, shadow and pieces all hang under this one object, so a single switch shows or hides
    // the whole puzzle.
    auto* match = engine::GameObject::Create("Shadow Match", root.transform());
    auto* highlight = engine::GameObject::Create("Highlight", match->transform());
    highlight->transform()->SetLocalPosition({0, kPopItLift, 0.05f});
    // At 2.5 * 1.35 = 3.375 high the glow is larger than the shadow in front of it, which leaves a
    // bright rim around the shape.
    auto* glow = AddSprite(*highlight, "Circle", kPopItHeight * 1.35f, 0);
    glow->color = {1, 1, 0.7f, 0.55f};
    auto* shadowGo = engine::GameObject::Create("Shadow", match->transform());
    shadowGo->transform()->SetLocalPosition({0, kPopItLift, 0});
    PopItGames::Common::Scripts::AddShapeBody(*shadowGo, art, kPopItHeight, 1);
    // Relies on AddShapeBody having put a SpriteRenderer on this same object, so the two calls
    // can't be swapped. The dark, half-transparent tint turns the shape's normal art into its
    // shadow.
    shadowGo->GetComponent<engine::SpriteRenderer>()->color = {0.15f, 0.1f, 0.25f, 0.45f};
    shadowGo->AddComponent<engine::BoxCollider2D>()->SetSize({kPopItHeight, kPopItHeight});
    auto* container = shadowGo->AddComponent<Container>();
    // Same string as the tag of the matching piece below; the other two pieces carry different
    // names.
    container->tagToCompare = shape.name;
    container->storageParent = engine::Ref<engine::Transform>(shadowGo->transform());
    container->animate = true;
    container->animDuration = 0.35f;
    container->setScaleOnHandle = true;
    // A piece waits at scale 0.45 and grows to 1 inside the unscaled shadow. Both are built from
    // kPopItHeight, so it then covers the shadow exactly. Move and growth are given the same 0.35
    // so that they take equally long.
    container->childLocalScale = 1;
    container->scalingDuration = 0.35f;
    // The pieces: the right one and two others, in a row above the tile.
    auto* pieces = engine::GameObject::Create("Pieces", match->transform());
    // Three different shapes as long as the table has at least three entries. The first number is
    // used as it stands, so kind must be a valid index into the table.
    std::vector<int> kinds = {kind, (kind + 1) % static_cast<int>(shapes.size()), (kind + 2) % static_cast<int>(shapes.size())};
    // The right piece is not always in the middle.
    std::swap(kinds[0], kinds[static_cast<size_t>(kind) % 3]);
    for (size_t i = 0; i < kinds.size(); ++i) {
        const TileShape& s = shapes[static_cast<size_t>(kinds[i])];
        auto* piece = engine::GameObject::Create(std::string("Piece ") + s.name, pieces->transform());
        // The centres fall at -1.45, 0 and 1.45. With pieces 1.125 wide the row measures 4.025,
        // which stays within the tile's 4.4 and so doesn't reach over the neighbouring tiles.
        piece->transform()->SetLocalPosition({(static_cast<float>(i) - 1) * 1.45f, kPiecesLift, -0.3f});
        piece->transform()->SetLocalScale({kPieceScale, kPieceScale, 1});
        PopItGames::Common::Scripts::AddShapeBody(*piece, ArtOf(s), kPopItHeight, 8);
        // Given in unscaled units; the piece's own scale brings it down to 1.125, the size of the
        // picture.
        piece->AddComponent<engine::BoxCollider2D>()->SetSize({kPopItHeight, kPopItHeight});
        auto* d = piece->AddComponent<Draggable>();
        d->tagToCompare = s.name;
        d->setSortingOrder = true;
        d->sortingOrder = 12;
    }
    tile->popItObject = engine::Ref<PopItGames::Common::Scripts::PopItObjectHandler>(pop);
    tile->shadowMatchObject = engine::Ref<engine::GameObject>(match);
    tile->container = engine::Ref<Container>(container);
    // Refers to the parent of the pieces, and the handler takes its children as pieces, so nothing
    // else should be put under it.
    tile->draggables = engine::Ref<engine::Transform>(pieces->transform());
    tile->highlightObject = engine::Ref<engine::GameObject>(highlight);
    // A fresh tile shows its pop-it; the puzzle stays hidden until it is switched on.
    match->SetActive(false);
}

// Lets walkers share one controller. The static pointer is weak, so it doesn't keep the controller
// alive: once the last owner lets go, lock() gives null and the next call builds a new one.
std::shared_ptr<engine::AnimatorController> WalkerController() {
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "RunnerWalker";
    // The states are keyed by the same constants that the character plays, so a renamed state
    // stays in step on both sides.
    c->AddState(RunnerPopItCharacter::IdleStateHash, engine::MakePulseClip(RunnerPopItCharacter::IdleStateHash, 1.6f, 1.05f));
    c->AddState(RunnerPopItCharacter::WalkStateHash, engine::MakeBounceClip(RunnerPopItCharacter::WalkStateHash, 0.35f, 0.35f, 1.f));
    cached = c;
    return c;
}

// The animator sits on a child while the walk moves the root, so the clips and the walk don't work
// on the same transform.
void BuildWalker(engine::GameObject& root) {
    auto* walker = root.AddComponent<RunnerPopItCharacter>();
    auto* body = engine::GameObject::Create("Body", root.transform());
    // The picture is 2 high, so lifting its centre by 1 puts its feet on the root's position, the
    // point the handler places on top of a tile.
    body->transform()->SetLocalPosition({0, 1.f, -0.5f});
    AddSprite(*body, "emoji:\xF0\x9F\xA6\x8A", 2.f, 20); // a fox
    auto* anim = body->AddComponent<engine::Animator>();
    anim->SetController(WalkerController());
    walker->_anim = engine::Ref<engine::Animator>(anim);
}

// Puts together everything the handler needs and fills its fields last. The camera has to be
// ensured first, because the follow rig looks up the main camera further down.
void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.72f, 0.88f, 1.f, 1});
    root.AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    // The scenery: meadow pieces side by side behind the road.
    std::vector<engine::Ref<engine::SpriteRenderer>> scenery;
    // The floor of 1 keeps the pixel height below at 40 or more even if the recipe reports a tiny
    // or zero height.
    const float meadowHeight = std::max(1.f, engine::SpriteArt::Recipe("ParallaxTile_Meadow").height);
    for (int i = 0; i < 3; ++i) {
        auto* bg = engine::GameObject::Create("Meadow " + std::to_string(i), root.transform());
        bg->transform()->SetLocalPosition({26.f * static_cast<float>(i), kRoadY + 0.6f, 5});
        auto* sr = bg->AddComponent<engine::SpriteRenderer>();
        // At its natural size (26 units wide), so the pieces abut.
        sr->sprite = engine::SpriteCache::Get("ParallaxTile_Meadow", static_cast<int>(meadowHeight * 40), 40);
        sr->sortingOrder = -20;
        scenery.emplace_back(sr);
    }
    auto* first = engine::Instantiate("RunnerPopItTile_0", root.transform());
    first->transform()->SetPosition({0, kRoadY, 0});
    auto* rig = engine::GameObject::Create("Follow Camera", root.transform());
    auto* follow = rig->AddComponent<engine::FollowCamera>();
    // The rig moves the screen's camera rather than one of its own; with no main camera it drives
    // nothing.
    if (auto* cam = engine::Camera::main()) follow->driven = engine::Ref<engine::Transform>(cam->transform());
    // The walker stands left of the middle with the road ahead in view; the camera keeps its height.
    const float standY = kRoadY + kTileHeight - 0.12f;
    // The walker stands at -4.6 + 1.4 - 0.12 = -3.32, so adding 3.32 keeps the camera at height 0.
    // The 0.12 repeats the handler's characterPositionOffset; change both together. The 6.5 puts
    // the camera ahead of the walker.
    follow->offset = {6.5f, -standY, -10};
    follow->damping = {0.35f, 0, 0};

    auto* hand = engine::Instantiate(RyxBase::Samples::kTapHand, root.transform());
    // Stays null when the hand template can't be created; the handler checks for that and plays
    // without a hint.
    FingerDragDropTutoScript* hint = nullptr;
    if (hand) {
        hint = hand->AddComponent<FingerDragDropTutoScript>();
        hint->anim = engine::Ref<engine::Animator>(hand->GetComponent<engine::Animator>());
        hint->animStates = {"Down", "Down"};
        hint->handMoveTime = 1.2f;
        // Hidden until the first tile is cleared, when the handler switches it on.
        hand->SetActive(false);
    }
    auto* ps = PopItGames::Common::Scripts::AddParticleEffect(root.transform(), "Tile Reached", "Confetti");

    auto* game = root.AddComponent<RunnerPopItGameHandler>();
    // Listed in kind order, because the handler picks by tile number modulo the list size: tile 5
    // gets kind 1. The first tile, built above as kind 0, fits the same cycle.
    for (int k = 0; k < kRunnerTileKinds; ++k) game->tiles.push_back("RunnerPopItTile_" + std::to_string(k));
    game->firstTile = engine::Ref<RunnerPopItTile>(first ? first->GetComponent<RunnerPopItTile>() : nullptr);
    game->character = "RunnerPopItCharacter";
    // Must run from left to right: the handler takes the first entry as the rear piece and the
    // last as the front one.
    game->backgroundObjects = scenery;
    game->popSound = engine::SoundSynth::Get("pop_popit");
    game->pickupSound = engine::SoundSynth::Get("tap");
    game->correctSound = engine::SoundSynth::Get("right");
    game->wrongSound = engine::SoundSynth::Get("wrong");
    game->tutorialHandler = engine::Ref<FingerDragDropTutoScript>(hint);
    game->onAllPopParticle = engine::Ref<engine::ParticleSystem>(ps);
}

} // namespace

// Makes the game available by name. The builders run when a template is instantiated, by which
// time the block art they draw with has been registered too.
void RegisterPopItRunner() {
    RyxBase::Samples::RegisterFeedbackTemplates();
    engine::SpriteRecipe block;
    block.width = kTileWidth;
    block.height = kTileHeight;
    // Everything is a fraction of the painter's own size, apart from the small insets and corner
    // radii. The soil starts at 0.18 of the height and the grass, painted afterwards, reaches down
    // to 0.36, so it covers the soil's upper edge.
    block.draw = [](engine::ArtPainter& p) {
        const float w = p.Width(), h = p.Height();
        p.Fill(engine::ArtPath::RoundedRect(2, h * 0.18f, w - 4, h * 0.8f, 18), engine::Paint::Linear(0, 0, 0, h,
               {{0, engine::PaintColor::Hex(0xC98A4BFF)}, {1, engine::PaintColor::Hex(0x9A6232FF)}}));
        p.Fill(engine::ArtPath::RoundedRect(0, 0, w, h * 0.36f, 18), engine::Paint::Linear(0, 0, 0, h * 0.36f,
               {{0, engine::PaintColor::Hex(0x7BE06AFF)}, {1, engine::PaintColor::Hex(0x45B44AFF)}}));
        // Five pebbles with centres at 0.12, 0.31, 0.50, 0.69 and 0.88 of the width.
        for (int i = 0; i < 5; ++i)
            p.Fill(engine::ArtPath::Circle(w * (0.12f + 0.19f * static_cast<float>(i)), h * 0.62f, h * 0.06f),
                   engine::Paint::Solid(engine::PaintColor::Hex(0x7A4A22FF)));
    };
    engine::SpriteArt::Register("RunnerTile_Block", block);
    // The lambda copies k, since it runs long after this loop has ended.
    for (int k = 0; k < kRunnerTileKinds; ++k)
        engine::Templates::Register("RunnerPopItTile_" + std::to_string(k), [k](engine::GameObject& g) { BuildTile(g, k); });
    engine::Templates::Register("RunnerPopItCharacter", BuildWalker);
    engine::Templates::Register(kRunnerTemplate, BuildGame);
}

} // namespace _QZ::Games::RunnerGamePopIt::Scripts
