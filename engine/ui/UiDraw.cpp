#include "engine/ui/UiDraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void UiDrawArgs::AddRect(Rect local, Vec4 uv, Color c, Texture* texture) const {
    ctx->AddRect(world, local, uv, c, State(texture));
}

void UiDrawArgs::AddTriangles(const Vertex* local, size_t count, const uint32_t* indices, size_t indexCount,
                              Texture* texture) const {
    thread_local std::vector<Vertex> moved;
    moved.assign(local, local + count);
    for (Vertex& v : moved) {
        Vec3 p = world.MultiplyPoint({v.x, v.y, 0});
        v.x = p.x;
        v.y = p.y;
    }
    ctx->AddTriangles(moved.data(), moved.size(), indices, indexCount, State(texture));
}

bool CanvasDrawer::screenSpaceOverlay() const {
    auto* c = GetComponent<Canvas>();
    return c && c->renderMode == RenderMode::ScreenSpaceOverlay;
}

void CanvasDrawer::SyncSorting() {
    if (auto* c = GetComponent<Canvas>()) {
        sortingLayerID = SortingLayer::NameToID(c->sortingLayerName);
        sortingOrder = c->sortingOrder;
    }
}

namespace {
// The mask's rect in target pixels when it is axis-aligned there (no rotation), else false.
bool PixelRect(const RectTransform* rt, const Mat4& toPixels, int out[4]) {
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    Vec3 p[4];
    for (int i = 0; i < 4; ++i) p[i] = toPixels.MultiplyPoint(corners[i]);
    // Bottom-left, top-left, top-right, bottom-right: axis-aligned when x/y pairs match.
    const float eps = 0.01f;
    bool aligned = std::fabs(p[0].x - p[1].x) < eps && std::fabs(p[2].x - p[3].x) < eps &&
                   std::fabs(p[0].y - p[3].y) < eps && std::fabs(p[1].y - p[2].y) < eps;
    if (!aligned) return false;
    float x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
    float y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
    out[0] = static_cast<int>(std::lround(x0));
    out[1] = static_cast<int>(std::lround(y0));
    out[2] = std::max(0, static_cast<int>(std::lround(x1)) - out[0]);
    out[3] = std::max(0, static_cast<int>(std::lround(y1)) - out[1]);
    return true;
}

void Intersect(int a[4], const int b[4]) {
    int x0 = std::max(a[0], b[0]), y0 = std::max(a[1], b[1]);
    int x1 = std::min(a[0] + a[2], b[0] + b[2]), y1 = std::min(a[1] + a[3], b[1] + b[3]);
    a[0] = x0;
    a[1] = y0;
    a[2] = std::max(0, x1 - x0);
    a[3] = std::max(0, y1 - y0);
}

float AxisLength(const Mat4& m, int col) {
    return std::sqrt(m(0, col) * m(0, col) + m(1, col) * m(1, col));
}

void DrawGraphic(Graphic& g, const UiDrawArgs& base, float groupAlpha, const std::vector<Shadow*>& shadows) {
    // As Graphic::EffectiveColor, with the groups' alpha gathered on the way down.
    Color own = g.color * g.tint;
    own.a *= groupAlpha;
    if (own.a <= 0.001f) return;
    UiDrawArgs args = base;
    args.world = g.transform()->localToWorldMatrix();
    args.pixelsPerUnit = base.pixelsPerUnit * AxisLength(args.world, 1);
    for (auto* effect : shadows) {
        if (!effect->isActiveAndEnabled()) continue;
        UiDrawArgs copy = args;
        copy.effectPass = true;
        copy.color = effect->effectColor;
        if (effect->useGraphicAlpha) copy.color.a *= own.a;
        for (int i = 0; i < effect->copies(); ++i) {
            Vec2 d = effect->offset(i);
            copy.world = args.world * Mat4::TRS({d.x, d.y, 0}, Quat::Identity(), {1, 1, 1});
            g.Populate(copy);
        }
    }
    args.color = own;
    args.clip.material = g.material.get(); // effect copies above stay plain
    g.Populate(args);
}
} // namespace

namespace {
// The enabled canvas groups on the way from the canvas down to the object being drawn, each object's
// in component order, and those above the canvas: a graphic's alpha multiplies them from its own
// object up, stopping after one that ignores its parents, in the very order CanvasGroup::EffectiveAlpha
// does (so the colours come out the same to the bit), without looking every ancestor's groups up
// again for every graphic.
struct CanvasGroups {
    std::vector<const CanvasGroup*> path;
    std::vector<size_t> levels; // where each object's groups begin in `path`
    std::vector<const CanvasGroup*> above; // bottom-up

    void Enter(const std::vector<const CanvasGroup*>& groups) {
        levels.push_back(path.size());
        for (const CanvasGroup* g : groups)
            if (g->enabled()) path.push_back(g);
    }
    void Leave() {
        path.resize(levels.back());
        levels.pop_back();
    }
    float Alpha() const {
        float a = 1;
        size_t end = path.size();
        for (size_t level = levels.size(); level-- > 0;) {
            for (size_t i = levels[level]; i < end; ++i) {
                a *= path[i]->alpha;
                if (path[i]->ignoreParentGroups) return a;
            }
            end = levels[level];
        }
        for (const CanvasGroup* g : above) {
            a *= g->alpha;
            if (g->ignoreParentGroups) return a;
        }
        return a;
    }
};
// The groups of the canvas being drawn.
thread_local CanvasGroups* t_groups = nullptr;
} // namespace

const CanvasDrawer::Parts& CanvasDrawer::PartsOf(GameObject& go) {
    Parts& p = parts_[go.GetInstanceID()];
    p.seen = draws_;
    if (p.version == go.componentsVersion() && p.version != 0) return p;
    p.version = go.componentsVersion();
    p.graphics = go.GetComponents<Graphic>();
    p.shadows = go.GetComponents<Shadow>();
    p.groups.clear();
    for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) p.groups.push_back(g);
    p.mask = go.GetComponent<RectMask>();
    return p;
}

void CanvasDrawer::Visit(Transform* t, UiDrawArgs args, float pixelsPerWorld, int depth) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    const Parts& parts = PartsOf(*go);
    t_groups->Enter(parts.groups);
    const float groupAlpha = t_groups->Alpha();
    auto* mask = parts.mask;
    bool masking = mask && mask->isActiveAndEnabled() && dynamic_cast<RectTransform*>(t);
    bool stencilled = false;
    Mat4 toPixels;
    if (masking) {
        const Mat4& vp = args.ctx->viewProjection();
        float w = static_cast<float>(args.ctx->targetWidth()), h = static_cast<float>(args.ctx->targetHeight());
        Mat4 ndcToPixels = Mat4::TRS({w / 2, h / 2, 0}, Quat::Identity(), {w / 2, h / 2, 1});
        toPixels = ndcToPixels * vp;
    }
    for (auto* g : parts.graphics) {
        if (!g->enabled()) continue;
        if (masking && !mask->showMaskGraphic) continue;
        DrawGraphic(*g, args, groupAlpha, parts.shadows);
    }
    UiDrawArgs inner = args;
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (masking) {
        int r[4];
        if (PixelRect(rt, toPixels, r)) {
            if (inner.clip.scissor) Intersect(inner.clip.scissorRect, r);
            else std::copy(r, r + 4, inner.clip.scissorRect);
            inner.clip.scissor = true;
            // A mask wholly off the target (a panel waiting beside the screen) shows nothing under it:
            // its children are not drawn at all, rather than drawn and cut away, every frame.
            int seen[4] = {inner.clip.scissorRect[0], inner.clip.scissorRect[1], inner.clip.scissorRect[2], inner.clip.scissorRect[3]};
            const int target[4] = {0, 0, args.ctx->targetWidth(), args.ctx->targetHeight()};
            Intersect(seen, target);
            if (seen[2] == 0 || seen[3] == 0) {
                t_groups->Leave();
                return;
            }
        } else {
            // Rotated: count the mask into the stencil and show children only where every mask overlaps.
            UiDrawArgs write = args;
            write.world = t->localToWorldMatrix();
            write.clip.stencil = StencilMode::IncrementWhereEqual;
            write.clip.stencilRef = static_cast<uint8_t>(depth);
            write.AddRect(rt->rect(), {0, 0, 1, 1}, Color::White(), nullptr);
            inner.clip.stencil = StencilMode::VisibleWhereEqual;
            inner.clip.stencilRef = static_cast<uint8_t>(depth + 1);
            stencilled = true;
        }
    }
    for (int i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i), inner, pixelsPerWorld, stencilled ? depth + 1 : depth);
    if (stencilled) {
        UiDrawArgs erase = args;
        erase.world = t->localToWorldMatrix();
        erase.clip.stencil = StencilMode::DecrementWhereEqual;
        erase.clip.stencilRef = static_cast<uint8_t>(depth + 1);
        erase.AddRect(rt->rect(), {0, 0, 1, 1}, Color::White(), nullptr);
    }
    t_groups->Leave();
}

void CanvasDrawer::Emit(DrawContext& ctx) {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) return;
    // A camera canvas shows only through its own camera.
    if (canvas->renderMode == RenderMode::ScreenSpaceCamera && canvas->worldCamera) {
        auto* rs = RenderSystem::Current();
        if (rs && rs->renderingCamera() && rs->renderingCamera() != canvas->worldCamera.get()) return;
    }
    UiDrawArgs args;
    args.ctx = &ctx;
    args.referencePixelsPerUnit = canvas->referencePixelsPerUnit;
    // Target pixels per world unit: 1 for overlays, the camera's scale otherwise.
    float ppw = std::fabs(ctx.viewProjection()(1, 1)) * static_cast<float>(ctx.targetHeight()) / 2.f;
    if (ppw <= 0) ppw = 1;
    args.pixelsPerUnit = ppw;
    args.clip.stencil = StencilMode::None;
    thread_local CanvasGroups groups;
    groups.path.clear();
    groups.levels.clear();
    groups.above.clear();
    for (Transform* up = CanvasGroup::Live() > 0 ? transform()->parent() : nullptr; up; up = up->parent())
        for (const auto& c : up->gameObject()->Components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) groups.above.push_back(g);
    t_groups = &groups;
    ++draws_;
    Visit(transform(), args, ppw, 0);
    t_groups = nullptr;
    // Now and then, what is kept of objects no longer drawn here goes.
    if (draws_ % 256 == 0) std::erase_if(parts_, [this](const auto& kv) { return draws_ - kv.second.seen > 256; });
    Text::SyncAtlasTexture();
}

} // namespace engine::ui
