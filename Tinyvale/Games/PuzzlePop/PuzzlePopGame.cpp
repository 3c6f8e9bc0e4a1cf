/*
 * Builds the puzzle game's objects in code and registers them as named templates, together with
 * the panels and backdrop they draw. The game root holds the sky, table, balloon spawner, sounds
 * and managers, and it names the balloon, puzzle and piece templates for its handlers to create
 * later. Each builder makes its child objects first and then hands references to them to the
 * components that need them. Drops travel by events: a piece's Draggable calls the piece, and the
 * puzzle's Counter calls the puzzle when four pieces are in.
 */
#include "Tinyvale/Games/PuzzlePop/PuzzlePopGame.h"

#include <string>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "RyxBase/GameUtils/Scripts/Counter.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Balloons/Common/BalloonArt.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"
#include "Tinyvale/Games/PuzzlePop/Balloon/PuzzleBalloon.h"
#include "Tinyvale/Games/PuzzlePop/Main/PuzzlePopMain.h"
#include "Tinyvale/Games/PuzzlePop/Puzzle/PuzzleHandler.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace Tinyvale::Games::PuzzlePop {

namespace {

using namespace Scripts;
using PoppingGames::Common::AddArt;
using RyxBase::GameUtils::Scripts::Container;
using RyxBase::GameUtils::Scripts::Counter;
using RyxBase::GameUtils::Scripts::Basic::Draggable;

// The same constants serve for registering a builder and for telling a handler which template to
// create, so the two cannot drift apart.
constexpr const char* kBalloon = "PuzzlePop_Balloon";
constexpr const char* kPuzzle = "PuzzlePop_Puzzle";
constexpr const char* kPiece = "PuzzlePop_Piece";
constexpr float kPuzzleScale = 0.66f; // the 10-unit picture shows 6.6 units tall, clear of the banner
constexpr float kTableScale = 0.34f;  // pieces wait on the table at this size
constexpr float kTableY = -4.35f;
constexpr int kSlots = 4;

engine::SpriteRenderer* Art(engine::Transform* parent, const char* name, const std::string& sprite, float height, int order) {
    return AddArt(engine::GameObject::Create(name, parent), sprite, height, order);
}

void BuildBalloon(engine::GameObject& root) {
    root.transform()->SetLocalScale({1.6f, 1.6f, 1});
    auto* body = engine::GameObject::Create("Body", root.transform());
    auto* r = body->AddComponent<engine::SpriteRenderer>();
    // The last two arguments are the height in pixels and the pixels per unit. 180 pixels at 180 /
    // kBodyHeight pixels a unit make a sprite exactly kBodyHeight units tall, whatever that height
    // is.
    r->sprite = engine::SpriteCache::Get(BalloonArt::FaceSpriteName("Red", 0), 180, 100 * 180 / (BalloonArt::kBodyHeight * 100));
    r->sortingOrder = 8;
    auto* string = Art(root.transform(), "String", BalloonArt::kStringSprite, BalloonArt::kStringHeight, 7);
    // The string hangs from the bottom edge of the body and draws one order behind it, so its top
    // end is hidden.
    string->transform()->SetLocalPosition({0, -BalloonArt::kBodyHeight * 0.5f, 0});
    // The radius is in local units, so the root's scale of 1.6 enlarges the touch area along with
    // the picture.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(BalloonArt::kBodyHeight * 0.5f);
    root.AddComponent<Balloon::BalloonSpriteHandler>()->_balloonSpriteRenderer = engine::Ref<engine::SpriteRenderer>(r);
    root.AddComponent<Balloon::BalloonMovement>()->_moveSpeed = 1.9f;
    auto* pop = root.AddComponent<Balloon::BalloonSplashHandler>();
    pop->_popEffectTemplate = PoppingGames::Common::kBurst;
    pop->_popScaleMultiplier = 3;
}

void BuildPiece(engine::GameObject& root) {
    // One quadrant of the 10-unit picture. The containers in BuildPuzzle use the same size.
    root.AddComponent<engine::BoxCollider2D>()->SetSize({5, 5});
    auto* piece = root.AddComponent<Puzzle::PuzzlePieceBehaviour>();
    auto* mask = engine::GameObject::Create("Mask", root.transform());
    // 540 pixels at 100 a unit give 5.4 units, a little more than the 5-unit quadrant. The shadow
    // and outline use the same size so that the three shapes line up.
    mask->AddComponent<engine::SpriteMask>()->sprite = engine::SpriteCache::Get("Jigsaw_Piece", 540, 100);
    auto* shadow = mask->AddComponent<engine::SpriteRenderer>();
    shadow->sprite = engine::SpriteCache::Get("Jigsaw_PieceShadow", 540, 100);
    shadow->sortingOrder = -1; // the piece's own band puts it under the picture
    // The outline is a child of the mask and the shadow sits on the mask object itself, so both
    // turn with the mask when Initialize rotates it for the quadrant.
    auto* outline = engine::GameObject::Create("Outline", mask->transform());
    auto* o = outline->AddComponent<engine::SpriteRenderer>();
    o->sprite = engine::SpriteCache::Get("Jigsaw_PieceOutline", 540, 100);
    // Only the sign matters here: Initialize sends negative orders below the picture and the
    // others above it.
    o->sortingOrder = 1;
    // The anchor is a sibling of the mask, not its child, so the picture stays upright while the
    // mask turns. Initialize supplies its sprite and moves the anchor.
    auto* anchor = engine::GameObject::Create("Anchor", root.transform());
    auto* picture = anchor->AddComponent<engine::SpriteRenderer>();
    picture->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    piece->_anchor = engine::Ref<engine::Transform>(anchor->transform());
    piece->_spriteRenderer = engine::Ref<engine::SpriteRenderer>(picture);
    piece->_spriteMask = engine::Ref<engine::Transform>(mask->transform());
    auto* drag = root.AddComponent<Draggable>();
    drag->SetIsDraggable(false);
    drag->shouldScale = true;
    drag->draggingScale = 1.12f;
    // The listeners hold a Ref and test it before the call, instead of keeping a bare pointer to
    // the piece.
    engine::Ref<Puzzle::PuzzlePieceBehaviour> ref(piece);
    drag->onPointerDownEvent.AddListener([ref] { if (ref) ref->OnPick(); });
    drag->onCorrectHandledEvent.AddListener([ref] { if (ref) ref->OnMatchCorrect(); });
    drag->onIncorrectHandledEvent.AddListener([ref] { if (ref) ref->OnMatchWrong(); });
}

void BuildPuzzle(engine::GameObject& root) {
    root.transform()->SetLocalPosition({0, 0.5f, 0});
    root.transform()->SetLocalScale({kPuzzleScale, kPuzzleScale, 1});
    auto* puzzle = root.AddComponent<Puzzle::PuzzleHandler>();
    Art(root.transform(), "Board", "PuzzlePop_Board", 10.8f, 5);
    // The plain square only holds the place until SetPuzzleSprite swaps in the picture. At 0.35
    // alpha it stays a faint guide, above the board at order 5 and far below the pieces, which
    // start at 20.
    auto* guide = Art(root.transform(), "Guide", "Square", 10, 6);
    guide->color = {1, 1, 1, 0.35f};
    puzzle->_mainSpriteRenderer = engine::Ref<engine::SpriteRenderer>(guide);
    // Listed in the order of Part, because the loop uses one index for both the centre and the
    // tag. Each centre is the opposite of the matching AnchorPoint, which is what makes four
    // placed pieces join into one picture.
    const engine::Vec3 centres[] = {{-2.5f, 2.5f, 0}, {2.5f, 2.5f, 0}, {2.5f, -2.5f, 0}, {-2.5f, -2.5f, 0}};
    for (int i = 0; i < 4; ++i) {
        auto* go = engine::GameObject::Create(std::string("Container ") + Puzzle::PartName(static_cast<Puzzle::Part>(i)), root.transform());
        go->transform()->SetLocalPosition(centres[i]);
        go->AddComponent<engine::BoxCollider2D>()->SetSize({5, 5});
        auto* c = go->AddComponent<Container>();
        c->tagToCompare = Puzzle::PartName(static_cast<Puzzle::Part>(i));
        c->storageParent = engine::Ref<engine::Transform>(go->transform());
        c->useFixedPositions = true;
        c->fixedPositions = {{0, 0, 0}};
        c->animate = true;
        c->animDuration = 0.3f;
        c->setScaleOnHandle = true;
        // Local scale 1 under a container means the puzzle's 0.66, while in a table slot it means
        // 0.34. A piece therefore has to grow as it moves from the table to the picture.
        c->childLocalScale = 1;
        c->scalingDuration = 0.3f;
        puzzle->_containerList.emplace_back(c);
    }
    auto* counter = root.AddComponent<Counter>();
    // Must equal the number of containers made above, since each correct drop adds 1.
    counter->targetValue = 4;
    engine::Ref<Puzzle::PuzzleHandler> ref(puzzle);
    counter->onTargetReached.AddListener([ref](int) { if (ref) ref->OnComplete(); });
    puzzle->_counter = engine::Ref<Counter>(counter);
}

void BuildGame(engine::GameObject& root) {
    Common::EnsureGameCamera(root, {0.8f, 0.92f, 1.f, 1});
    PoppingGames::Common::AddSky(root.transform(), {0.55f, 0.8f, 1.f, 1}, {0.92f, 0.97f, 1.f, 1}, true);
    auto* effects = engine::GameObject::Create("Effects", root.transform());

    auto* backdrop = engine::GameObject::Create("Puzzle Backdrop", root.transform());
    // A soft backdrop: painted at half density, which keeps the game's first frame light.
    auto* bgGo = engine::GameObject::Create("Art", backdrop->transform());
    auto* bgArt = bgGo->AddComponent<engine::SpriteRenderer>();
    // 650 pixels at 50 a unit are 13 units, the height given in the backdrop's recipe. Changing
    // one number alone would change its size on screen.
    bgArt->sprite = engine::SpriteCache::Get("PuzzlePop_Backdrop", 650, 50);
    bgArt->sortingOrder = 3;
    // Starts fully transparent, so the sky shows until the backdrop is made visible.
    bgArt->color.a = 0;
    backdrop->AddComponent<Main::BgHandler>()->_puzzleBg = engine::Ref<engine::SpriteRenderer>(bgArt);

    auto* table = engine::GameObject::Create("Table", root.transform());
    Art(table->transform(), "Top", "Wood_Shelf", 1.9f, 4)->transform()->SetLocalPosition({0, kTableY - 0.55f, 0});
    auto* tableHandler = table->AddComponent<Main::TableHandler>();
    for (int i = 0; i < kSlots; ++i) {
        // The slot itself is scaled down, so the pieces it holds wait small; its mark is drawn full size.
        auto* slot = engine::GameObject::Create("Slot " + std::to_string(i + 1), table->transform());
        // The four slots stand 3 units apart around the middle: -4.5, -1.5, 1.5 and 4.5. Another
        // slot count needs another offset to stay centred.
        slot->transform()->SetLocalPosition({static_cast<float>(i) * 3 - 4.5f, kTableY, 0});
        slot->transform()->SetLocalScale({kTableScale, kTableScale, 1});
        // Dividing by the slot's scale cancels it: 2.1 / 0.34 is about 6.18 local units, which
        // show as 2.1. A 5-unit piece in the same slot shows as 1.7 and fits inside the mark.
        auto* mark = Art(slot->transform(), "Mark", "PuzzlePop_Slot", 2.1f / kTableScale, 5);
        mark->color = {1, 1, 1, 0.75f};
        tableHandler->_piecePositions.emplace_back(slot->transform());
    }

    auto* balloons = engine::GameObject::Create("Balloons", root.transform());
    balloons->transform()->SetLocalPosition({0, -7.5f, 0});
    auto* looks = balloons->AddComponent<Main::BalloonDataHandler>();
    looks->_balloonTemplate = kBalloon;
    // The list's size before the push picks the face, so colours run through faces 1 to kFaceCount
    // - 1 and then start again at 1. Face 0 is left to the balloon template. kFaceCount must be at
    // least 2, or the remainder would divide by zero.
    for (const auto& c : BalloonArt::kColours)
        looks->_balloonDataList.push_back(
            {engine::SpriteCache::Get(BalloonArt::FaceSpriteName(c.name, 1 + looks->_balloonDataList.size() % (BalloonArt::kFaceCount - 1)), 180,
                                      100 * 180 / (BalloonArt::kBodyHeight * 100)),
             {c.r, c.g, c.b, 1}});
    balloons->AddComponent<Main::BalloonSpawner>()->_spawnInterval = 1.1f;

    Floatsy::Scripts::BalloonCommonScripts::AddTapHint(root, 6);
    // Looked up after AddTapHint has run, and searched with inactive objects included, as a hint
    // may be hidden at this point.
    if (auto* hint = root.GetComponentInChildren<Common::Scripts::TutorialPrefsHandler>(true))
        hint->_tapTutorialTemplate = PoppingGames::Common::kHandHint;
    root.AddComponent<Common::Scripts::VictoryAnimationHandler>()->starTemplate = RyxBase::Samples::kVictoryStar;

    auto* audio = root.AddComponent<Main::AudioHandler>();
    audio->_puzzlePiecePickAudio = engine::SoundSynth::Get("tap");
    audio->_puzzleMatchCorrectAudio = engine::SoundSynth::Get("piece_snap");
    audio->_puzzleMatchWrongAudio = engine::SoundSynth::Get("wrong");
    audio->_puzzlePieceAppearAudio = engine::SoundSynth::Get("sparkle");
    audio->_puzzleAppearAudio = engine::SoundSynth::Get("whoosh");
    audio->_puzzlePieceMoveToPositionAudio = engine::SoundSynth::Get("boing");
    audio->_balloonPopAudio = engine::SoundSynth::Get("pop_balloon");
    audio->_victoryAudio = engine::SoundSynth::Get("tada");

    auto* data = root.AddComponent<Main::PuzzleDataHandler>();
    data->_puzzleTemplate = kPuzzle;
    data->_puzzlePieceTemplate = kPiece;
    data->_puzzleSpriteList = engine::PuzzlePictureNames();
    root.AddComponent<Main::PuzzlePopGameManager>()->_effectsParent = engine::Ref<engine::Transform>(effects->transform());
}

// A square panel `size` units across: a rounded box with a rim, optionally on a soft shadow.
void RegisterPanel(const char* name, float size, uint32_t fill, uint32_t rim, float rimWidth, bool shadowed) {
    engine::SpriteRecipe r;
    r.width = r.height = size;
    // The settings are captured by value because the recipe keeps this function after
    // RegisterPanel has returned.
    r.draw = [fill, rim, rimWidth, shadowed](engine::ArtPainter& p) {
        // Drawing happens on a 1000 by 1000 grid whatever the pixel size, so the numbers below are
        // thousandths of the panel.
        p.ScaleBy(p.Width() / 1000, p.Height() / 1000);
        engine::ShapeStyle s;
        s.fill = engine::Paint::Solid(engine::PaintColor::Hex(fill));
        s.outline = engine::PaintColor::Hex(rim);
        s.outlineWidth = rimWidth;
        if (shadowed) {
            s.shadow.dy = 10;
            s.shadow.blur = 16;
            s.shadow.color = engine::PaintColor::Hex(0x00000040);
        }
        // The margin of 25 leaves room for the rim and the shadow. On the 10.8-unit board the box
        // is 10.26 units wide, so about 0.13 shows on each side of the 10-unit picture.
        p.Draw(engine::ArtPath::RoundedRect(25, 25, 950, 950, 70), s);
    };
    engine::SpriteArt::Register(name, r);
}

void RegisterArt() {
    // Rim widths are thousandths of the panel too: 13 on the board is about 0.14 units, while 28
    // on the much smaller slot is only about 0.06.
    RegisterPanel("PuzzlePop_Board", 10.8f, 0xFFFFFFFF, 0xF5B942FF, 13, true);
    RegisterPanel("PuzzlePop_Slot", 2.1f, 0xFFFFFF60, 0xFFFFFFD0, 28, false);
    engine::SpriteRecipe backdrop;
    backdrop.width = 24;
    backdrop.height = 13;
    backdrop.draw = [](engine::ArtPainter& p) {
        p.ScaleBy(p.Width() / 2400, p.Height() / 1300);
        p.Fill(engine::ArtPath::RoundedRect(0, 0, 2400, 1300, 0),
               engine::Paint::Radial(1200, 600, 1400, {{0, engine::PaintColor::Hex(0xFFF4D6FF)}, {1, engine::PaintColor::Hex(0xFFC9A8FF)}}));
        // Multiplying by large steps and taking the remainder scatters the dots without random
        // numbers, so each painting looks the same. Dot 0 lands at (0, 50) and dot 1 at (397,
        // 681); the radii go round 10, 15 and 20.
        for (int i = 0; i < 60; ++i) {
            float x = static_cast<float>((i * 397) % 2400), y = static_cast<float>((i * 631 + 50) % 1300);
            uint32_t colours[] = {0xFF8FB1B0, 0x8FD3FFB0, 0xFFE07AB0, 0xA8E6A0B0};
            p.Fill(engine::ArtPath::Circle(x, y, 10 + static_cast<float>(i % 3) * 5), engine::Paint::Solid(engine::PaintColor::Hex(colours[i % 4])));
        }
    };
    engine::SpriteArt::Register("PuzzlePop_Backdrop", backdrop);
}

} // namespace

// Call this before the game template is created. The builders ask for sprites, bursts, hints and
// stars by name, and the shared ones are registered by the first three calls.
void RegisterPuzzlePop() {
    PoppingGames::Common::RegisterPoppingTemplates();
    RyxBase::Samples::RegisterFeedbackTemplates();
    BalloonArt::RegisterBalloonArt();
    RegisterArt();
    engine::Templates::Register(kBalloon, BuildBalloon);
    engine::Templates::Register(kPiece, BuildPiece);
    engine::Templates::Register(kPuzzle, BuildPuzzle);
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace Tinyvale::Games::PuzzlePop
