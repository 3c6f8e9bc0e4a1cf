#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"

namespace engine {

struct Image;

// How a renderer meets the sprite masks: drawn everywhere, or only inside or only outside them.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
StencilMode StencilFor(SpriteMaskInteraction m);

// Base of everything drawn by cameras: sorting layer and order, an optional material, and the geometry it
// adds to a draw pass. Enabled renderers on active objects are kept in the render system's registry, so
// a frame never scans all objects. Subclasses hook enable/disable through OnRendererEnable/Disable.
class Renderer : public Component {
public:
    int sortingLayerID = 0;
    int sortingOrder = 0;
    // Shared with every renderer given the same pointer; null draws with the plain sprite shading.
    std::shared_ptr<Material> material;
    // This renderer's own copy of its material, made on first use (from the shared one, or a default),
    // so changing it leaves other renderers alone.
    Material& materialInstance();

    std::string sortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    int sortingLayerValue() const;

    // World-space bounds of what this renderer draws.
    virtual Bounds bounds() const;
    // Whether bounds() covers everything drawn, so cameras may skip the renderer when it is out of view.
    virtual bool cullable() const { return false; }
    // Adds this renderer's geometry to the pass. Positions in world units.
    virtual void Emit(DrawContext& ctx) = 0;
    // The texture the renderer draws with, used to keep equal textures together when sorting ties.
    virtual const Texture* sortTexture() const { return nullptr; }
    // Screen-space overlays draw after all cameras in pixel coordinates, sorted among themselves.
    virtual bool screenSpaceOverlay() const { return false; }

    // Reads the last frame drawn to the screen (rows top to bottom).
    static bool CaptureScreen(Image& out);
    // The same, scaled to width x height.
    static bool CaptureScreen(Image& out, int width, int height);

    void OnEnable() final;
    void OnDisable() final;

protected:
    // For copies of objects: the fields every renderer has.
    void CopyRendererFields(const Renderer& other);
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}
    // The draw state for this renderer's material (blend and material pointer) over `texture`.
    DrawState BaseState(Texture* texture) const;

private:
    friend class RenderSystem;
    int registryIndex_ = -1;
    bool ownsMaterial_ = false;
};

} // namespace engine
