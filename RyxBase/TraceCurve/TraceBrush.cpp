/*
 * Prepares the two materials that let a traced picture show through a mask. Init must come first,
 * because it creates both materials and the setters do nothing without them. It hands the object's
 * current picture to the mask material and then puts that material on the renderer or UI image.
 */
#include "RyxBase/TraceCurve/TraceBrush.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace TraceCurve {

bool TraceBrush::Init(engine::Component* traceObject) {
    Brush = engine::Material::Create("TraceBrush");
    Mask = engine::Material::Create("TraceMask");
    auto* renderer = traceObject ? traceObject->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer) {
        // A UI image is drawn through the mask material the same way, over its rectangle.
        if (auto* image = traceObject ? traceObject->GetComponent<engine::ui::Image>() : nullptr) {
            if (image->sprite()) Mask->mainTexture = image->sprite()->texture();
            image->material = Mask;
            return true;
        }
        engine::Log::Error("Can't find Render or Image Component on TraceObject!");
        return false;
    }
    // A sprite renderer's picture comes from its sprite, otherwise from the material about to be
    // replaced, so it has to be read before the assignment below.
    if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(renderer)) {
        if (sr->sprite) Mask->mainTexture = sr->sprite->texture();
    } else if (renderer->material) {
        Mask->mainTexture = renderer->material->mainTexture;
    }
    renderer->material = Mask;
    return true;
}

void TraceBrush::SetBrushTexture(std::shared_ptr<engine::Texture> texture) {
    if (Brush) Brush->mainTexture = std::move(texture);
}

void TraceBrush::SetMaskTexture(std::shared_ptr<engine::Texture> texture) {
    if (Mask) Mask->SetTexture(MaskTexProperty, std::move(texture));
}

} // namespace TraceCurve
