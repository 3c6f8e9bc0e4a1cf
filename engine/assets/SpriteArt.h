#pragma once
#include "engine/assets/ArtPainter.h"
#include "engine/assets/Image.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// How to draw one named sprite. The recipe draws in design pixels: a box of
// width*pixelsPerUnit by height*pixelsPerUnit, scaled to whatever size is asked for.
struct SpriteRecipe {
    std::function<void(ArtPainter&)> draw;
    float width = 1, height = 1;  // natural size in world units
    float pixelsPerUnit = 100;
    float pivotX = 0.5f, pivotY = 0.5f;  // 0..1 from the left and from the bottom
    // 9-slice border in design pixels (left, bottom, right, top): a panel drawn once, small, and
    // stretched to any size by a sliced renderer keeps its rounded corners and rim.
    float sliceLeft = 0, sliceBottom = 0, sliceRight = 0, sliceTop = 0;
};

// The registry of procedural sprites. Names starting "emoji:" draw the emoji after the colon and
// "text:" draw the label after it; other names need a registered recipe. An unknown name draws a
// labelled checker placeholder and is logged once. Safe to call from loader threads.
class SpriteArt {
public:
    static void Register(const std::string& name, SpriteRecipe recipe);
    static bool Has(const std::string& name);
    // The recipe for name (built on the fly for emoji:/text:); one without a draw function when unknown.
    static SpriteRecipe Recipe(const std::string& name);
    // pixelHeight tall, width in the recipe's proportion; one picture per name and size while it is held.
    static std::shared_ptr<const Image> Render(const std::string& name, int pixelHeight);
    // How wide Render draws the recipe at that height, in pixels, without drawing it.
    static int PixelWidth(const SpriteRecipe& recipe, int pixelHeight);
    static std::vector<std::string> Names();  // registered names, sorted
    static void ClearCache();
};

// Draws a recipe without caching; the same path Render takes.
Image DrawRecipe(const SpriteRecipe& recipe, int pixelHeight);
// The visible stand-in for a missing sprite: magenta and white checks with the name written on them.
Image PlaceholderArt(const std::string& name, int pixelHeight);

// The bright, round shapes every game can ask for by name (balloons, bubbles, stars, buttons ...).
void RegisterStarterArt();
// Seamless background tiles for rows that scroll without end: "ParallaxTile_WinterMountains",
// "ParallaxTile_WinterGround", "ParallaxTile_Meadow" (pivot at the bottom middle) and the full view
// "ParallaxTile_Countryside" (pivot in the middle). Each is 26 units wide, more than a wide screen, so a
// row of them scrolling from x = 0 always covers the view.
void RegisterParallaxTiles();
// Glass flasks for liquids, 3.2 x 4.2 units, pivot in the middle, in parts that stack:
// "Flask_Beaker" / "Flask_Bulb" (rim, shine and scale marks, drawn over the liquid), the same with
// "_Back" (the glass behind it) and "_Inside" (opaque, a mask for the liquid), "Flask_FillMark", and
// "Wood_Shelf" (a 24 x 1.2 unit board to stand them on).
void RegisterFlaskArt();
// Picture puzzles: "Jigsaw_Piece" (the mask of a 5 x 5 quadrant piece, drawn for the top-left one and
// turned 0, -90, 180, 90 degrees for the others; pivot in the quadrant's middle), "Jigsaw_PieceOutline"
// and "Jigsaw_PieceShadow" over and under it, and 10 x 10 unit pictures named by PuzzlePictureNames().
void RegisterPuzzleArt();
std::vector<std::string> PuzzlePictureNames();

} // namespace engine
