#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/paint/PaintBrush.h"
#include "engine/paint/PaintCanvas.h"
#include "engine/paint/PaintHistory.h"

namespace engine {

class Material;
class PaintManager;
class Sprite;
class Texture;
class Texture2D;
class SpriteRenderer;

// A sprite's own pixels as an Image (rows top to bottom), also for a sprite cut from an atlas.
Image SpriteImage(const Sprite& sprite);
// The pixels of a texture-space rect of a texture (rows top to bottom); an empty rect is the whole texture.
Image TextureRectImage(Texture& texture, Rect rect);

// The pointer side of a paint manager: mouse-style press, hold and release at screen points, then a render
// call that stamps what they collected. Everything is per finger. While input is off, presses and holds
// are ignored (a release still finishes the stroke).
class PaintObject {
public:
    explicit PaintObject(PaintManager& owner) : owner_(owner) {}

    bool inputEnabled = true;

    void OnMouseDown(Vec3 screen, int finger = 0);
    void OnMouseButton(Vec3 screen, int finger = 0);
    // Renders what is pending and commits the stroke.
    void OnMouseUp(int finger = 0);
    // Stamps the points collected since the last render.
    void OnRender();
    // Ends the finger's stroke, recording it as an undo step.
    void FinishPainting(int finger = 0);
    bool IsPainting(int finger = 0) const;
    // One stamp of the current brush at a screen point, as a press, hold, render and release of its own
    // (one undo step while the history records), whether or not input is on and whatever fingers are down.
    void StampAt(Vec3 screen);
    // Drops every stroke in progress without painting or recording it.
    void Reset() { strokes_.clear(); }
    // Whether the screen point lies on the painted shape (inside its mask).
    bool IsInPaintObject(Vec3 screen) const;

private:
    struct Stroke {
        bool hasLast = false;
        Vec2 last{};
        std::vector<Vec2> pending;
        bool painted = false;
    };
    PaintManager& owner_;
    std::map<int, Stroke> strokes_;
};

// Makes the sprite of its object paintable: the sprite's pixels become a CPU canvas clipped by the
// sprite's own shape (or the material's "_MaskTex"), shown through a texture that is updated where the
// brush touched it. Ready (`initialized`) from its first frame, or after Init().
class PaintManager : public Component {
public:
    PaintManager();
    ~PaintManager() override;

    // The material the painted picture goes into, under `shaderTextureName`; a plain one is made if empty.
    std::shared_ptr<Material> material;
    std::string shaderTextureName = "_MainTex";
    PaintBrush brush;
    PaintMode paintMode = PaintMode::Default;
    PaintTool tool = PaintTool::Brush;

    bool initialized() const { return initialized_; }
    // Makes the canvas from the sprite and `material`. Called again (say after `material` was replaced by a
    // fresh one) it starts over from the sprite the renderer first had: paint, strokes and history go.
    void Init();
    PaintObject* paintObject() { return initialized_ ? &paintObject_ : nullptr; }
    PaintHistory& stateController() { return history_; }
    PaintCanvas& canvas() { return canvas_; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // Pixels per object unit of the painted sprite.
    float pixelsPerUnit() const { return ppu_; }
    // The brush in effect: the shared one while the controller says so, else this manager's own.
    PaintBrush CurrentBrush() const;

    // Screen point to canvas pixel (texture space).
    bool ScreenToCanvas(Vec3 screen, Vec2& pixel) const;
    // The stamp the current brush makes at a canvas pixel.
    PaintStamp MakeStamp(Vec2 pixel);
    // Sends the canvas changes to the texture.
    void Upload();
    // Fills the whole shape with a colour as one undo step.
    void FillAll(Color color);
    bool Undo();
    bool Redo();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct TextureCache {
        uint64_t id = 0;
        Rect rect{};
        Image image;
        const Image* Get(const std::shared_ptr<Texture>& texture, Rect rect);
    };
    PaintCanvas canvas_;
    PaintHistory history_;
    PaintObject paintObject_;
    std::shared_ptr<Texture2D> texture_;
    float ppu_ = 100;
    Vec2 pivotPixels_{};
    bool initialized_ = false;
    std::shared_ptr<Sprite> sourceSprite_; // the renderer's sprite before it showed the painted copy
    TextureCache shape_;
    TextureCache pattern_;
};

} // namespace engine
