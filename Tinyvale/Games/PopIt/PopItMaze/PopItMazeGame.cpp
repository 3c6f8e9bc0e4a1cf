/*
 * Builds the maze game and its mazes in code and registers them as templates. RegisterPopItMaze
 * stores the builders; BuildGame then sets up the camera, the tap hint, the victory effect and a
 * manager that knows the mazes by template name, and BuildMaze assembles one maze when the manager
 * asks for it. The track, the bubbles and the walker's route all come from the same generated
 * path, so they line up as long as they share kOrigin and kCell.
 */
#include "Tinyvale/Games/PopIt/PopItMaze/PopItMazeGame.h"

#include <string>

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "Tinyvale/Games/PopIt/Common/PopItShapeArt.h"
#include "Tinyvale/Games/PopIt/PopItMaze/PopItMaze.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/MazeGenerator.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/WaypointPath.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kColumns = 7, kRows = 4;
constexpr float kCell = 1.5f;
constexpr int kCellPixels = 40, kMarginPixels = 20;
// Centres the grid on x = 0 and half a unit below y = 0: x = -(6 x 1.5) / 2 = -4.5 and y = -(3 x
// 1.5) / 2 - 0.5 = -2.75.
const Vec2 kOrigin{-(kColumns - 1) * kCell / 2, -(kRows - 1) * kCell / 2 - 0.5f}; // cell (0, 0)

struct MazeLook {
    const char* animal;
    const char* fruit;
    engine::Color body;
    uint32_t seed;
};
// One row per maze, indexed by the same k as the template name; the array takes its size from
// kPopItMazeCount, so the two have to grow together.
const MazeLook kLooks[kPopItMazeCount] = {
    {"\xF0\x9F\x90\xB0", "\xF0\x9F\xA5\x95", {0.55f, 0.8f, 1.f, 1}, 11},   // a rabbit and its carrot
    {"\xF0\x9F\x90\xB5", "\xF0\x9F\x8D\x8C", {0.6f, 0.9f, 0.55f, 1}, 29},  // a monkey and its banana
    {"\xF0\x9F\x90\xBC", "\xF0\x9F\x8E\x8B", {1.f, 0.7f, 0.8f, 1}, 47},    // a panda and its bamboo
};
const char* const kRainbow[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Pink"};

// The path runs from the top left cell (0, 3) to the bottom right cell (6, 0), since y counts
// upwards in the grid.
engine::Maze MazeOf(int k) { return engine::GenerateMaze(kColumns, kRows, {0, kRows - 1}, {kColumns - 1, 0}, kLooks[k].seed, 14); }

// The walkers share one controller while some animator still holds it; the weak pointer lets it go
// afterwards, and the next call builds it again. The state names Walk and Victory have to match
// the clip names AnimalScript plays.
std::shared_ptr<engine::AnimatorController> WalkerController() {
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "MazeWalker";
    c->AddState("Idle", engine::MakePulseClip("Idle", 1.4f, 1.06f));
    c->AddState("Walk", engine::MakeBounceClip("Walk", 0.35f, 0.25f));
    c->AddState("Victory", engine::MakeWiggleClip("Victory", 0.6f, 15));
    cached = c;
    return c;
}

using PopItGames::Common::Scripts::AddSizedArt;

void BuildMaze(engine::GameObject& root, int k) {
    const engine::Maze maze = MazeOf(k);
    const MazeLook& look = kLooks[k];
    // The track: a thick rounded stroke through the route's cells, grown into a silicone body.
    PopItGames::Common::Scripts::PopItShapeSpec spec;
    spec.name = "MazeTrack_" + std::to_string(k);
    // The maze is captured by value, so the mask can still be drawn after BuildMaze has returned.
    spec.mask = [maze] {
        const int w = kColumns * kCellPixels + 2 * kMarginPixels, h = kRows * kCellPixels + 2 * kMarginPixels;
        return engine::ShapeMask::FromDrawing(w, h, [&](engine::ArtPainter& p) {
            engine::ArtPath route;
            for (size_t i = 0; i < maze.path.size(); ++i) {
                float x = kMarginPixels + (maze.path[i].x + 0.5f) * kCellPixels;
                // Rows are flipped because the drawing's y grows downwards. The canvas is 320 by
                // 200 pixels, so cell (0, 3) lands at x = 20 + 0.5 x 40 = 40 and y = 200 - 20 -
                // 3.5 x 40 = 40, near the top.
                float y = h - kMarginPixels - (maze.path[i].y + 0.5f) * kCellPixels;
                if (i == 0) route.MoveTo(x, y);
                else route.LineTo(x, y);
            }
            p.Stroke(route, {1, 1, 1, 1}, kCellPixels * 0.9f);
        });
    };
    spec.body = look.body;
    spec.grow = 0.02f;
    const auto& art = PopItGames::Common::Scripts::ShapeArt(spec);
    // Turns pixels back into world units at 40 pixels per cell of 1.5, so that the track matches
    // the spacing of the bubbles: a mask 200 pixels high gives 7.5.
    const float worldHeight = static_cast<float>(art.mask.height) / kCellPixels * kCell;
    auto* track = engine::GameObject::Create("Track", root.transform());
    // The middle of the grid, -2.75 + 2.25 = -0.5, with a z that sets the track apart from the
    // cells at 0.
    track->transform()->SetLocalPosition({0, kOrigin.y + (kRows - 1) * kCell / 2, 0.2f});
    PopItGames::Common::Scripts::AddShapeBody(*track, art, worldHeight, 0);

    auto* mover = root.AddComponent<MovePlayer>();
    auto* cells = engine::GameObject::Create("Cells", root.transform());
    const float bubble = kCell * 0.8f;
    // The cells are created in path order, from the walker's end to the fruit's.
    for (size_t i = 0; i < maze.path.size(); ++i) {
        Vec2 c = maze.CellCentre(maze.path[i], kOrigin, kCell);
        auto* cell = engine::GameObject::Create("Cell " + std::to_string(i), cells->transform());
        cell->transform()->SetLocalPosition({c.x, c.y, 0});
        // The colours repeat after seven cells, so cell 7 is red again like cell 0.
        const std::string colour = kRainbow[i % std::size(kRainbow)];
        AddSizedArt(*cell, "Popit_Bubble_" + colour, bubble, 2);
        cell->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        auto* pop = cell->AddComponent<ChangedSpriteOnPop>();
        // Fetched at 120 pixels for a bubble 1.2 units wide, at 100 pixels per unit.
        pop->_popSprite = engine::SpriteCache::Get("Popit_Bubble_" + colour + "_Popped", static_cast<int>(bubble * 100), 100);
        auto* glow = engine::GameObject::Create("Highlight", cell->transform());
        glow->transform()->SetLocalPosition({0, 0, -0.05f});
        glow->transform()->SetLocalScale({0.45f, 0.45f, 1});
        // The renderer gets no sprite here, so nothing glows until Pop gives it the star.
        auto* glowArt = glow->AddComponent<engine::SpriteRenderer>();
        glowArt->sortingOrder = 3;
        pop->_highlightSpriteRenderer = engine::Ref<engine::SpriteRenderer>(glowArt);
        pop->_highlightSprite = engine::SpriteCache::Get("Star", 60, 100);
    }
    // The walker on the first cell, the fruit on the last.
    auto route = maze.Waypoints(kOrigin, kCell);
    auto* walker = engine::GameObject::Create("Animal", root.transform());
    walker->transform()->SetLocalPosition(route.front() + Vec3{0, 0, -0.5f});
    // The animator plays on the face at scale 1; the picture under it carries its size.
    auto* face = engine::GameObject::Create("Face", walker->transform());
    face->AddComponent<engine::Animator>()->SetController(WalkerController());
    AddSizedArt(*engine::GameObject::Create("Art", face->transform()), std::string("emoji:") + look.animal, 1.5f, 10);
    auto* path = walker->AddComponent<engine::WaypointPath>();
    path->pathType = engine::PathType::Linear;
    // The walk takes 4 of the 5 seconds MovePlayer waits, which leaves the animal a second at the
    // fruit before the celebration.
    path->duration = MovePlayer::kWalkSeconds * 0.8f;
    path->loops = 1;
    // The path must not start by itself; PlayMoveAnimation restarts it once the maze is solved.
    path->autoPlay = false;
    auto* animal = walker->AddComponent<AnimalScript>();
    // The same z offset as the walker's starting place keeps its depth constant along the route.
    for (auto p : route) animal->localRoute.push_back(p + Vec3{0, 0, -0.5f});
    auto* fruit = engine::GameObject::Create("Fruit", root.transform());
    fruit->transform()->SetLocalPosition(route.back() + Vec3{0, 0, -0.3f});
    AddSizedArt(*fruit, std::string("emoji:") + look.fruit, 1.2f, 9);
    mover->animal = engine::Ref<AnimalScript>(animal);
    mover->fruit = engine::Ref<engine::GameObject>(fruit);
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.97f, 0.95f, 0.86f, 1});
    Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts::AddTapHint(root, 6);
    auto* victory = root.AddComponent<Tinyvale::Games::Common::Scripts::VictoryAnimationHandler>();
    victory->starTemplate = RyxBase::Samples::kVictoryStar;
    auto* manager = root.AddComponent<PopitMazeManager>();
    // These names have to equal the ones RegisterPopItMaze registers, because the manager creates
    // mazes by name.
    for (int k = 0; k < kPopItMazeCount; ++k) manager->puzzleList.push_back("PopItMaze_" + std::to_string(k));
    manager->popSound = engine::SoundSynth::Get("pop_popit");
    manager->victorySounds = {engine::SoundSynth::Get("tada"), engine::SoundSynth::Get("sparkle")};
}

} // namespace

void RegisterPopItMaze() {
    RyxBase::Samples::RegisterFeedbackTemplates();
    // The index is copied into each builder, which runs long after this loop has ended.
    for (int k = 0; k < kPopItMazeCount; ++k)
        engine::Templates::Register("PopItMaze_" + std::to_string(k), [k](engine::GameObject& g) { BuildMaze(g, k); });
    engine::Templates::Register(kPopItMazeTemplate, BuildGame);
}
