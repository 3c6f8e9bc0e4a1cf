#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tinyvale/Games/PopIt/Common/PopSprite.h"
#include "engine/assets/BubbleLayout.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace PopItGames::Common::Scripts {

class PopItObjectHandler;

// A pop-it cut to a silhouette (a numeral, a letter, an emoji, an outline): its mask, the bubble cells
// inside it and its silicone body, registered as the sprite `bodySprite`. Built once per name and kept,
// so a game's first frame only places objects.
struct PopItShapeArt {
    std::string name;
    engine::ShapeMask mask;
    engine::BubbleLayout layout;
    std::string bodySprite;
    // The body picture's size over the mask's height (it is the mask grown all round).
    float bodyWidth = 1, bodyHeight = 1;
    // The body's pixels, for a renderer that needs a texture of its own (a picture uncovered by a brush).
    std::shared_ptr<const engine::Image> bodyImage;
};

struct PopItShapeSpec {
    std::string name;                           // "PopItBody_<name>" is the body sprite
    std::function<engine::ShapeMask()> mask;    // called once
    engine::Color body{1, 0.6f, 0.8f, 1};
    engine::BubbleLayoutOptions bubbles;
    float grow = 0.05f;                         // the body's rim beyond the mask, a fraction of its height
};

const PopItShapeArt& ShapeArt(const PopItShapeSpec& spec);

// The sprite pair of a bubble colour of the art library ("Red", "White", ...).
PopSprite BubbleSprites(const std::string& colour, float worldDiameter);

// Rows of bubbles under `parent`, a child object per layout row (top first) holding a bubble per cell,
// placed at the cell times `worldHeight`. Each bubble gets a sprite renderer showing `sprites(row)`'s
// normal look, sized to the bubble, then `dress` adds what the game's bubbles need (a PopHandler, its
// own pop class ...). Returns the rows.
std::vector<engine::GameObject*> BuildBubbleRows(engine::Transform* parent, const engine::BubbleLayout& layout,
                                                 float worldHeight, const std::function<PopSprite(int row)>& sprites,
                                                 int sortingOrder,
                                                 const std::function<void(engine::GameObject& bubble, float diameter)>& dress);

// The body sprite on `go`, `worldHeight` standing for the mask's height.
void AddShapeBody(engine::GameObject& go, const PopItShapeArt& art, float worldHeight, int sortingOrder);

// The inside of a closed outline given in a unit box (-0.5 .. 0.5, y up), drawn `pixels` square; the
// outline spans 98 % of the box.
engine::ShapeMask PolygonMask(const std::vector<engine::Vec2>& unitOutline, int pixels = 200);

// A sprite renderer on `go` showing the named art `worldHeight` tall: art sprites are one unit tall,
// so the object's scale gives the size.
engine::SpriteRenderer* AddSizedArt(engine::GameObject& go, const std::string& art, float worldHeight, int order);

// A particle preset under `parent` that waits to be played (once per play).
engine::ParticleSystem* AddParticleEffect(engine::Transform* parent, const std::string& name, const std::string& preset,
                                          engine::Vec3 localPosition = {0, 0, 0});

// A whole pop-it object on `root`: the body on the root itself (so fading the object fades it), a row
// of PopHandler bubbles per layout row, coloured by `rowColours` in turn, and a PopItObjectHandler
// with one sprite pair per row.
PopItObjectHandler* BuildShapePopIt(engine::GameObject& root, const PopItShapeArt& art, float worldHeight,
                                    const std::vector<std::string>& rowColours, int sortingOrder = 0);

} // namespace PopItGames::Common::Scripts
