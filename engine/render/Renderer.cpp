/*
 * Holds what renderers share: joining and leaving the render system's registry, sorting layer
 * lookups, material ownership and the starting draw state. Enabling registers before the subclass
 * hook runs, and disabling unregisters before its hook. Materials stay shared until
 * materialInstance() is called, after which BaseState() hands out the private copy.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"

namespace engine {

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }

void Renderer::SetSortingLayerName(const std::string& name) { sortingLayerID = SortingLayer::NameToID(name); }

int Renderer::sortingLayerValue() const { return SortingLayer::GetLayerValueFromID(sortingLayerID); }

bool Renderer::CaptureScreen(Image& out, int width, int height) {
    RenderSystem* rs = RenderSystem::Get();
    return rs && rs->CaptureScreen(out, width, height);
}

// A zero-size box at the object's position, for renderers that don't override it.
Bounds Renderer::bounds() const { return Bounds(transform()->position(), {}); }

bool Renderer::CaptureScreen(Image& out) {
    RenderSystem* rs = RenderSystem::Get();
    return rs && rs->CaptureScreen(out);
}

void Renderer::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Get()) rs->Register(this);
    OnRendererEnable();
}

void Renderer::OnDisable() {
    // Current() rather than Get(), so that disabling doesn't create a render system just to leave
    // it.
    if (RenderSystem* rs = RenderSystem::Current()) rs->Unregister(this);
    OnRendererDisable();
}

void Renderer::CopyRendererFields(const Renderer& o) {
    sortingLayerID = o.sortingLayerID;
    sortingOrder = o.sortingOrder;
    // A copy of an object owning its material gets its own copy too.
    material = o.ownsMaterial_ && o.material ? std::make_shared<Material>(*o.material) : o.material;
    ownsMaterial_ = o.ownsMaterial_;
}

Material& Renderer::materialInstance() {
    // Copies only once: later calls return the same material, so changes made through it
    // accumulate.
    if (!ownsMaterial_ || !material) {
        material = material ? std::make_shared<Material>(*material) : Material::Create("Instance");
        ownsMaterial_ = true;
    }
    return *material;
}

StencilMode StencilFor(SpriteMaskInteraction m) {
    switch (m) {
    case SpriteMaskInteraction::VisibleInsideMask: return StencilMode::VisibleInside;
    case SpriteMaskInteraction::VisibleOutsideMask: return StencilMode::VisibleOutside;
    default: return StencilMode::None;
    }
}

DrawState Renderer::BaseState(Texture* texture) const {
    DrawState s;
    s.texture = texture;
    // A raw pointer, so the material has to outlive the use of this state; without one, the blend
    // keeps DrawState's default.
    s.material = material.get();
    if (material) s.blend = material->blend;
    return s;
}

} // namespace engine
