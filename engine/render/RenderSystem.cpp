#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBindings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// The last drawn frame's fence, and the device it belongs to.
struct FrameFence {
    GLsync sync = nullptr;
    uint32_t generation = 0;
};
FrameFence g_frameInFlight;

// Lets the software rasteriser's threads work on this frame while the next one is made, but never on
// more than that: waits for the frame before this one. Unbounded, a threaded llvmpipe keeps queueing
// frames and keeps the memory of every queued scene for good (about 37 MB at the main menu).
void KeepOneFrameInFlight() {
    GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    FrameFence previous = g_frameInFlight;
    g_frameInFlight = {done, GraphicsDevice::generation()};
    if (previous.sync && previous.generation == GraphicsDevice::generation()) {
        glClientWaitSync(previous.sync, 0, 1'000'000'000ull);
        glDeleteSync(previous.sync);
    }
}
RenderSystem* g_current = nullptr;

template <class T>
void EraseValue(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}

bool Culled(uint32_t mask, const Component* c) {
    int layer = c->gameObject()->layer;
    return layer < 0 || layer > 31 || ((mask >> layer) & 1u) == 0;
}
} // namespace

RenderSystem::RenderSystem() {
    g_current = this;
    RegisterRenderAnimationBindings();
}

RenderSystem::~RenderSystem() {
    if (g_current == this) g_current = nullptr;
}

RenderSystem* RenderSystem::Current() { return g_current; }

RenderSystem* RenderSystem::Get() {
    if (g_current) return g_current;
    Engine* e = Engine::Instance();
    if (!e) return nullptr;
    auto rs = std::make_shared<RenderSystem>();
    e->AddSystem(rs, kOrder);
    return rs.get();
}

void RenderSystem::OnShutdown() {
    shutDown_ = true;
    renderers_.clear();
    rendererHoles_ = 0;
    cameras_.clear();
    masks_.clear();
    if (g_current == this) g_current = nullptr;
}

void RenderSystem::Register(Renderer* r) {
    if (shutDown_ || r->registryIndex_ >= 0) return;
    r->registryIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(r);
}

void RenderSystem::Unregister(Renderer* r) {
    int i = r->registryIndex_;
    if (i < 0 || static_cast<size_t>(i) >= renderers_.size() || renderers_[static_cast<size_t>(i)] != r) return;
    // The list keeps the order renderers came in, mostly their draw order, so that the frame's sort
    // finds its input sorted already; the hole closes at the next gathering.
    renderers_[static_cast<size_t>(i)] = nullptr;
    ++rendererHoles_;
    r->registryIndex_ = -1;
}

void RenderSystem::CloseRendererHoles() {
    if (rendererHoles_ == 0) return;
    std::erase(renderers_, nullptr);
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->registryIndex_ = static_cast<int>(i);
    rendererHoles_ = 0;
}

void RenderSystem::RegisterCamera(Camera* c) {
    if (!shutDown_ && std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderSystem::UnregisterCamera(Camera* c) { EraseValue(cameras_, c); }
void RenderSystem::RegisterMask(SpriteMask* m) {
    if (!shutDown_ && std::find(masks_.begin(), masks_.end(), m) == masks_.end()) masks_.push_back(m);
}
void RenderSystem::UnregisterMask(SpriteMask* m) { EraseValue(masks_, m); }

std::vector<Camera*> RenderSystem::cameras() const {
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

namespace {
// Negative when `a` draws first, positive when `b` does, zero for the same level.
inline int CompareLevels(const RenderSystem::SortLevel& a, const RenderSystem::SortLevel& b) {
    if (a.layer != b.layer) return a.layer < b.layer ? -1 : 1;
    if (a.order != b.order) return a.order < b.order ? -1 : 1;
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    if (a.depth != b.depth) return a.depth > b.depth ? -1 : 1; // farther from the camera first
    if (a.batch != b.batch) return a.batch < b.batch ? -1 : 1;
    if (a.id != b.id) return a.id < b.id ? -1 : 1;
    return 0;
}
} // namespace

bool RenderSystem::Before(const SortLevel& a, const SortLevel& b) { return CompareLevels(a, b) < 0; }

bool RenderSystem::ItemBefore(const Item& a, const Item& b, const std::vector<SortLevel>& levels) {
    if (int c = CompareLevels(a.top, b.top)) return c < 0;
    // Same group at the top: compare inside it.
    uint32_t n = std::min(a.extraCount, b.extraCount);
    for (uint32_t i = 0; i < n; ++i)
        if (int c = CompareLevels(levels[a.extra + i], levels[b.extra + i])) return c < 0;
    return a.extraCount < b.extraCount;
}

RenderSystem::Item RenderSystem::KeyOf(Renderer* r, std::vector<SortLevel>& extra,
                                       std::vector<SortingGroup*>& groups) const {
    Item it;
    it.renderer = r;
    bool overlay = r->screenSpaceOverlay();
    SortLevel own{r->sortingLayerValue(), r->sortingOrder, 0, overlay ? 0.f : r->transform()->position().z,
                  r->sortTexture() ? r->sortTexture()->uniqueId() : 0, r->GetInstanceID()};
    groups.clear();
    if (sortingGroups_ > 0)
        for (Transform* t = r->transform(); t; t = t->parent())
            if (auto* g = t->gameObject()->GetComponent<SortingGroup>(); g && g->isActiveAndEnabled()) groups.push_back(g);
    if (groups.empty()) {
        it.top = own;
        return it;
    }
    auto levelOf = [](SortingGroup* g) {
        return SortLevel{g->sortingLayerValue(), g->sortingOrder, 0, g->transform()->position().z, 0, g->GetInstanceID()};
    };
    it.top = levelOf(groups.back());
    it.extra = static_cast<uint32_t>(extra.size());
    for (size_t i = groups.size() - 1; i-- > 0;) extra.push_back(levelOf(groups[i]));
    extra.push_back(own);
    it.extraCount = static_cast<uint32_t>(extra.size()) - it.extra;
    return it;
}

bool RenderSystem::DrawsBefore(const Renderer& a, const Renderer& b) const {
    std::vector<SortLevel> extra;
    std::vector<SortingGroup*> groups;
    Item ia = KeyOf(const_cast<Renderer*>(&a), extra, groups);
    Item ib = KeyOf(const_cast<Renderer*>(&b), extra, groups);
    return ItemBefore(ia, ib, extra);
}

void RenderSystem::Gather(uint32_t cullingMask, bool overlays, const Bounds* view) {
    items_.clear();
    extraLevels_.clear();
    std::vector<SortingGroup*>& groups = groupScratch_;
    CloseRendererHoles();
    for (Renderer* r : renderers_) {
        if (!r || r->screenSpaceOverlay() != overlays) continue;
        if (!overlays && Culled(cullingMask, r)) continue;
        if (view && r->cullable()) {
            Bounds b = r->bounds();
            Vec3 lo = b.min(), hi = b.max(), vlo = view->min(), vhi = view->max();
            if (hi.x < vlo.x || lo.x > vhi.x || hi.y < vlo.y || lo.y > vhi.y) continue;
        }
        items_.push_back(KeyOf(r, extraLevels_, groups));
    }
    if (overlays) return;
    for (SpriteMask* m : masks_) {
        if (!m->isCustomRangeActive || Culled(cullingMask, m)) continue;
        Item begin, end;
        begin.mask = end.mask = m;
        begin.top = {SortingLayer::GetLayerValueFromID(m->backSortingLayerID), m->backSortingOrder, 1, 0, 0,
                     m->GetInstanceID()};
        end.top = {SortingLayer::GetLayerValueFromID(m->frontSortingLayerID), m->frontSortingOrder, 2, 0, 0,
                   m->GetInstanceID()};
        items_.push_back(begin);
        items_.push_back(end);
    }
}

void RenderSystem::SortItems() {
    // Every item's key ends in its object's id, so no two compare equal and a plain sort gives the
    // stable sort's order without the stable sort's buffer. Renderers are gathered in the order they
    // came, which is often the draw order already (alike sprites made one after another).
    auto before = [this](const Item& a, const Item& b) { return ItemBefore(a, b, extraLevels_); };
    if (!std::is_sorted(items_.begin(), items_.end(), before)) std::sort(items_.begin(), items_.end(), before);
}

namespace {
// Whether a renderer surely draws without the stencil (sprites and meshes outside any mask).
bool LeavesStencil(const Renderer* r) {
    if (auto* s = dynamic_cast<const SpriteRenderer*>(r)) return s->maskInteraction == SpriteMaskInteraction::None;
    if (auto* m = dynamic_cast<const MeshRenderer*>(r)) return m->maskInteraction == SpriteMaskInteraction::None;
    return false;
}
} // namespace

void RenderSystem::DrawItems(DrawContext& ctx, uint32_t cullingMask) {
    // The masks that hold for every layer write the stencil just before the first thing that may read
    // it: what comes before (a backdrop) is then a run of plain layers the kept picture can hold.
    bool masksDrawn = true;
    for (SpriteMask* m : masks_) masksDrawn = masksDrawn && (m->isCustomRangeActive || Culled(cullingMask, m));
    auto drawMasks = [&] {
        for (SpriteMask* m : masks_)
            if (!m->isCustomRangeActive && !Culled(cullingMask, m)) m->EmitShape(ctx, StencilMode::WriteMask);
        masksDrawn = true;
    };
    for (const Item& it : items_) {
        if (!masksDrawn && !(it.renderer && LeavesStencil(it.renderer))) drawMasks();
        if (it.renderer) it.renderer->Emit(ctx);
        else if (it.mask) it.mask->EmitShape(ctx, it.top.kind == 1 ? StencilMode::WriteMask : StencilMode::EraseMask);
    }
}

void RenderSystem::DrawCamera(Camera& cam, uint32_t fbo, int w, int h, bool clearColor) {
    // The camera's view as a world box (any rotation), to skip what it cannot see.
    Bounds view(cam.ViewportToWorldPoint({0, 0, 0}), {});
    view.Encapsulate(cam.ViewportToWorldPoint({1, 0, 0}));
    view.Encapsulate(cam.ViewportToWorldPoint({0, 1, 0}));
    view.Encapsulate(cam.ViewportToWorldPoint({1, 1, 0}));
    Gather(cam.cullingMask, false, &view);
    SortItems();
    ctx_.Begin(fbo, w, h, cam.viewProjectionMatrix());
    ctx_.ClearFirst(clearColor ? std::optional<Color>(cam.backgroundColor) : std::nullopt);
    renderingCamera_ = &cam;
    DrawItems(ctx_, cam.cullingMask);
    renderingCamera_ = nullptr;
    ctx_.End();
}

void RenderSystem::RenderCamera(Camera& cam) {
    GraphicsDevice* device = GraphicsDevice::Ensure();
    if (!device) return;
    GraphicsDevice& dev = *device;
    uint32_t fbo = dev.screenFramebuffer();
    int w = dev.width(), h = dev.height();
    if (cam.targetTexture) {
        fbo = TargetFramebuffer(*cam.targetTexture);
        w = cam.targetTexture->width();
        h = cam.targetTexture->height();
    }
    const bool base = cam.renderType == CameraRenderType::Base;
    // With a glow the stack draws into a texture first, and the glow writes it with its light to the target.
    const bool glow = base && cam.bloom.enabled && bloom_.Prepare(w, h, cam.bloom);
    uint32_t into = fbo;
    if (glow)
        if (RenderTexture* source = bloom_.Source(w, h))
            if (uint32_t f = TargetFramebuffer(*source)) into = f;
    DrawCamera(cam, into, w, h, cam.clearFlags == CameraClearFlags::SolidColor);
    if (base)
        for (auto& ref : cam.cameraStack) {
            Camera* overlay = ref.get();
            if (!overlay || overlay == &cam || !overlay->isActiveAndEnabled() || overlay->renderType != CameraRenderType::Overlay) continue;
            DrawCamera(*overlay, into, w, h, false);
        }
    if (glow && into != fbo) {
        // While a frame is collected its passes are drawn later: the glow follows them then.
        if (ctx_.recording()) glows_.push_back({frame_.size(), fbo, into, w, h, cam.bloom});
        else bloom_.Apply(fbo, w, h, cam.bloom, Time::unscaledDeltaTime());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, dev.screenFramebuffer());
}

void RenderSystem::DrawInto(RenderTexture* target, const Mat4& viewProj, const std::function<void(DrawContext&)>& draw,
                            std::optional<Color> clear) {
    GraphicsDevice* device = GraphicsDevice::Ensure();
    if (!device) return;
    GraphicsDevice& dev = *device;
    uint32_t fbo = target ? target->framebuffer() : dev.screenFramebuffer();
    int w = target ? target->width() : dev.width(), h = target ? target->height() : dev.height();
    // The stencil is cleared here for what the draw may mask: on the target's twin that has one (one
    // made later starts clear).
    glBindFramebuffer(GL_FRAMEBUFFER, GraphicsDevice::MadeStencilTwin(fbo));
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glStencilMask(0xFF);
    glClearStencil(0);
    if (clear) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(clear->r * clear->a, clear->g * clear->a, clear->b * clear->a, clear->a);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    // The screen or a texture changes outside the frame: the next frame cannot be taken as the last.
    Texture::NoteContentChanged();
    immediate_.Begin(fbo, w, h, viewProj);
    if (draw) draw(immediate_);
    immediate_.End();
    glBindFramebuffer(GL_FRAMEBUFFER, dev.screenFramebuffer());
}

void RenderSystem::Render() {
    if (frameInterval_ > 1 && Time::frameCount() % frameInterval_ != 0) return;
    GraphicsDevice* device = GraphicsDevice::Ensure();
    if (!device) return;
    GraphicsDevice& dev = *device;
    ctx_.ResetStats();
    // By depth, ties in registration order (an insertion sort: few cameras, and no buffer).
    frameCameras_.assign(cameras_.begin(), cameras_.end());
    for (size_t i = 1; i < frameCameras_.size(); ++i)
        for (size_t j = i; j > 0 && frameCameras_[j]->depth < frameCameras_[j - 1]->depth; --j)
            std::swap(frameCameras_[j], frameCameras_[j - 1]);
    // Overlay cameras draw inside their base camera's stack; one whose base has gone draws on its own,
    // so that a screen never goes blank because a stack was left behind.
    thread_local std::vector<const Camera*> stacked; // kept between frames
    stacked.clear();
    for (Camera* c : frameCameras_)
        if (c->isActiveAndEnabled() && c->renderType == CameraRenderType::Base)
            for (auto& ref : c->cameraStack)
                if (ref) stacked.push_back(ref.get());
    const bool record = skipUnchanged_ && FrameRecordable();
    wholeOnly_ = record && FrameWholeOnly();
    glows_.clear();
    ownContentChanges_ = 0;
    frame_.Clear();
    if (record) ctx_.RecordInto(&frame_);
    bool drewScreen = false;
    for (Camera* c : frameCameras_) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->renderType == CameraRenderType::Overlay && std::find(stacked.begin(), stacked.end(), c) != stacked.end()) continue;
        RenderCamera(*c);
        if (!c->targetTexture) drewScreen = true;
    }
    if (!drewScreen) {
        ctx_.Begin(dev.screenFramebuffer(), dev.width(), dev.height(), Mat4::Identity());
        ctx_.ClearFirst(Color(0, 0, 0, 1));
        ctx_.End();
    }
    Gather(0, true);
    if (!items_.empty()) {
        SortItems();
        Mat4 pixels = Mat4::Ortho(0, static_cast<float>(dev.width()), 0, static_cast<float>(dev.height()), -1000, 1000);
        ctx_.Begin(dev.screenFramebuffer(), dev.width(), dev.height(), pixels);
        ctx_.ClearFirst(std::nullopt);
        for (const Item& it : items_) it.renderer->Emit(ctx_);
        ctx_.End();
    }
    if (record) {
        ctx_.RecordInto(nullptr);
        IssueRecorded(dev);
    } else {
        lastFrameValid_ = false;
        keptUsed_ = false;
        frameChanged_ = true;
        redrawn_.assign(1, ScreenRect{0, 0, dev.width(), dev.height()});
    }
    // What changed in parts is drawn now, wherever it shows.
    if (Texture::HasRegionChanges()) Texture::ClearRegionChanges();
    frameStats_ = ctx_.stats();
    if (bloomPrewarm_) {
        if (bloom_.ready()) {
            // Only the driver's code was wanted: the targets are made again by the first frame that glows.
            bloomPrewarm_.reset();
            bloom_.ReleaseTargets();
        } else if (!bloom_.Prepare(dev.width(), dev.height(), *bloomPrewarm_) && bloom_.failed()) bloomPrewarm_.reset();
    }
    // Off-screen frames are never swapped; without a flush a threaded software rasteriser keeps
    // queueing every frame's commands and its memory grows with each frame drawn.
    if (frameChanged_) {
        const auto flushStart = std::chrono::steady_clock::now();
        KeepOneFrameInFlight();
        frameStats_.driverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - flushStart).count();
    }
    frameRendered_.Invoke();
}

void RenderSystem::SetSkipUnchangedFrames(bool on) {
    skipUnchanged_ = on;
    lastFrameValid_ = false;
    static_ = {};
    staticLow_ = SIZE_MAX;
    staticFrames_ = 0;
}

bool RenderSystem::FrameRecordable() const { return !bloomPrewarm_; }

bool RenderSystem::FrameWholeOnly() const {
    // A glow reads back what was drawn, and a camera's own target is sampled by others: such frames
    // cannot be drawn only in part.
    for (const Camera* c : frameCameras_)
        if (c->isActiveAndEnabled() && (c->targetTexture || (c->renderType == CameraRenderType::Base && c->bloom.enabled)))
            return true;
    return false;
}

uint32_t RenderSystem::TargetFramebuffer(RenderTexture& target) {
    const uint64_t before = Texture::contentVersion();
    const uint32_t fbo = target.framebuffer();
    ownContentChanges_ += Texture::contentVersion() - before;
    return fbo;
}

namespace {
// How many first commands two passes share unchanged: the same geometry, indices and look (0 when the
// passes themselves differ: target, projection, clear).
size_t UnchangedCommands(const DrawPass& a, const DrawPass& b) {
    if (a.framebuffer != b.framebuffer || a.width != b.width || a.height != b.height ||
        std::memcmp(a.viewProjection.m, b.viewProjection.m, sizeof a.viewProjection.m) != 0 ||
        a.clearColor != b.clearColor || a.clearStencil != b.clearStencil || (a.clearColor && !(a.clear == b.clear)) ||
        a.looks.size() != a.commands.size() || b.looks.size() != b.commands.size())
        return 0;
    const size_t n = std::min(a.commands.size(), b.commands.size());
    for (size_t k = 0; k < n; ++k) {
        const DrawCommand& ca = a.commands[k];
        const DrawCommand& cb = b.commands[k];
        if (ca.firstIndex != cb.firstIndex || ca.indexCount != cb.indexCount || ca.firstVertex != cb.firstVertex ||
            ca.lastVertex != cb.lastVertex || !(a.looks[k] == b.looks[k]))
            return k;
        if (cb.indexCount == 0) continue;
        if (cb.firstIndex + cb.indexCount > a.indices.size() || cb.firstIndex + cb.indexCount > b.indices.size() ||
            cb.lastVertex >= a.vertices.size() || cb.lastVertex >= b.vertices.size() ||
            std::memcmp(&a.indices[cb.firstIndex], &b.indices[cb.firstIndex], cb.indexCount * sizeof(uint32_t)) != 0 ||
            std::memcmp(&a.vertices[cb.firstVertex], &b.vertices[cb.firstVertex],
                        (cb.lastVertex - cb.firstVertex + 1) * sizeof(Vertex)) != 0)
            return k;
    }
    return n;
}

// Frames a run of first commands must stay unchanged before it is drawn into a texture of its own.
constexpr int kStaticFrames = 30;
} // namespace

namespace {
// The same target and clear: what a pass that draws nothing leaves.
bool SameClear(const DrawPass& a, const DrawPass& b) {
    return a.framebuffer == b.framebuffer && a.width == b.width && a.height == b.height && a.clearColor == b.clearColor &&
           a.clearStencil == b.clearStencil && (!a.clearColor || a.clear == b.clear) && a.commands.empty() && b.commands.empty();
}

// The pass whose first layers may be kept: the first that draws anything (a camera that only clears
// comes before the canvas drawing the whole screen), when all before it only clear the screen,
// starting from a colour; SIZE_MAX when there is none.
size_t StartPass(const DrawFrame& frame, uint32_t screen) {
    for (size_t i = 0; i < frame.size(); ++i) {
        if (frame[i].framebuffer != screen) return SIZE_MAX;
        if (!frame[i].commands.empty()) return i == 0 || frame[0].clearColor ? i : SIZE_MAX;
    }
    return SIZE_MAX;
}
} // namespace

bool RenderSystem::StaticStartHolds(const DrawFrame& frame, size_t p) {
    const size_t n = static_.pass.commands.size();
    if (!static_.target) return false;
    bool before = static_.passIndex == p && static_.before.size() == p;
    for (size_t i = 0; before && i < p; ++i) before = SameClear(static_.before[i], frame[i]);
    if (n > 0 && before && static_.contentVersion == Texture::contentVersion() && static_.generation == GraphicsDevice::generation() &&
        UnchangedCommands(static_.pass, frame[p]) == n)
        return true;
    static_ = {};
    return false;
}

void RenderSystem::WatchStaticStart(const DrawFrame& frame, size_t p, size_t unchanged) {
    const DrawPass& pass = frame[p];
    if (p != staticWatchPass_) {
        staticWatchPass_ = p;
        staticLow_ = SIZE_MAX;
        staticFrames_ = 0;
    }
    // Only commands that leave the stencil alone: the copy brings colour, and the stencil starts clear.
    size_t usable = 0;
    while (usable < pass.commands.size() && pass.commands[usable].state.stencil == StencilMode::None) ++usable;
    staticLow_ = std::min(staticLow_, std::min(unchanged, usable));
    if (staticLow_ == 0) {
        // Nothing held this frame: the watch starts again.
        staticLow_ = SIZE_MAX;
        staticFrames_ = 0;
        return;
    }
    if (++staticFrames_ < kStaticFrames) return;
    const size_t k = staticLow_;
    staticLow_ = SIZE_MAX;
    staticFrames_ = 0;
    // Kept layers grow when more of them held still (those made while the screen came in are fewer
    // than stay still once it settles); they only shrink by being dropped.
    if (k == 0 || (static_.target && k <= static_.pass.commands.size())) return;
    // Kept as they are now, then drawn once into the texture.
    std::shared_ptr<RenderTexture> target = std::move(static_.target);
    uint32_t fbo = static_.framebuffer;
    static_.pass = pass;
    DrawPass& kept = static_.pass;
    kept.commands.resize(k);
    kept.looks.resize(k);
    uint32_t vertices = 0, indices = 0;
    for (const DrawCommand& c : kept.commands)
        if (c.indexCount > 0) vertices = std::max(vertices, c.lastVertex + 1), indices = std::max(indices, c.firstIndex + c.indexCount);
    kept.vertices.resize(vertices);
    kept.indices.resize(indices);
    if (!target || target->width() != pass.width || target->height() != pass.height || static_.generation != GraphicsDevice::generation()) {
        target = RenderTexture::Create(pass.width, pass.height);
        fbo = target->framebuffer();
    } else if (fbo) {
        // The target shows the last kept layers: start it afresh, as a new one starts.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    static_.target = std::move(target);
    static_.framebuffer = fbo;
    if (!fbo) {
        static_ = {};
        return;
    }
    const uint32_t screen = kept.framebuffer;
    // The clears before it, then its first layers.
    static_.passIndex = p;
    static_.before.clear();
    for (size_t i = 0; i < p; ++i) {
        static_.before.push_back(frame[i]);
        DrawPass clearOnly = frame[i];
        clearOnly.framebuffer = fbo;
        ctx_.Issue(clearOnly);
    }
    kept.framebuffer = fbo;
    ctx_.Issue(kept);
    kept.framebuffer = screen;
    ++keptMade_;
    static_.contentVersion = Texture::contentVersion();
    static_.generation = GraphicsDevice::generation();
}

namespace {
bool SamePasses(const DrawFrame& a, const DrawFrame& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const DrawPass& pa = a[i];
        const DrawPass& pb = b[i];
        if (pa.commands.size() != pb.commands.size() || pa.vertices.size() != pb.vertices.size() ||
            pa.indices.size() != pb.indices.size() || UnchangedCommands(pa, pb) != pb.commands.size())
            return false;
        if (pb.commands.empty() && (pa.framebuffer != pb.framebuffer || pa.width != pb.width || pa.height != pb.height ||
                                    pa.clearColor != pb.clearColor || pa.clearStencil != pb.clearStencil ||
                                    (pa.clearColor && !(pa.clear == pb.clear))))
            return false;
    }
    return true;
}
} // namespace

bool RenderSystem::IssueWhole(const std::vector<ScreenRect>* sources) {
    // The frame's one glow (several would share the glow's textures) writes the screen where its
    // picture or light changed when the screen keeps the last frame: the passes into the screen are
    // drawn there too, those before it where the frame changed (the glow's copy covers them).
    const uint32_t screen = GraphicsDevice::Instance() ? GraphicsDevice::Instance()->screenFramebuffer() : 0;
    const bool oneGlow = glows_.size() == 1 && glows_[0].framebuffer == screen;
    bool glowInParts = false;
    size_t next = 0;
    for (size_t i = 0; i <= frame_.size(); ++i) {
        for (; next < glows_.size() && glows_[next].afterPasses == i; ++next) {
            const DeferredGlow& g = glows_[next];
            // Its source changed only inside the rectangles when it is the frame's one glow.
            const bool inParts = sources && glows_.size() == 1;
            bloom_.Apply(g.framebuffer, g.width, g.height, g.settings, Time::unscaledDeltaTime(), inParts ? sources : nullptr,
                         oneGlow ? &glowDrawn_ : nullptr);
            glowInParts = oneGlow && !(glowDrawn_.size() == 1 && glowDrawn_[0] == ScreenRect{0, 0, g.width, g.height});
        }
        if (i >= frame_.size()) break;
        bool intoSource = false;
        for (size_t k = next; sources && k < glows_.size(); ++k) intoSource = intoSource || frame_[i].framebuffer == glows_[k].source;
        const std::vector<ScreenRect>* clips = intoSource ? sources : nullptr;
        if (oneGlow && frame_[i].framebuffer == screen) clips = next == 0 ? sources : glowInParts ? &glowDrawn_ : nullptr;
        if (clips && clips->empty()) continue; // the same pixels as the last frame's
        if (clips) ctx_.Issue(frame_[i], clips->data(), clips->size());
        else ctx_.Issue(frame_[i]);
    }
    return glowInParts;
}

bool RenderSystem::GlowsOnlyTargets() const {
    for (const Camera* c : frameCameras_)
        if (c->isActiveAndEnabled() && c->targetTexture) return false;
    return !glows_.empty();
}

void RenderSystem::IssueRecorded(GraphicsDevice& dev) {
    regionChanges_.clear();
    if (Texture::HasRegionChanges()) Texture::RegionChanges(regionChanges_);
    keptUsed_ = false;
    if (wholeOnly_) {
        // Only the target framebuffers this frame asked for changed content since the last one: the
        // same passes draw the same pixels, once any glow has faded in.
        const bool same = lastFrameValid_ && lastContentVersion_ + ownContentChanges_ == Texture::contentVersion() &&
                          lastGeneration_ == GraphicsDevice::generation() && regionChanges_.empty() && glows_ == lastGlows_ &&
                          (glows_.empty() || bloom_.fade() >= 1.f) && SamePasses(lastFrame_, frame_);
        if (same) {
            frameChanged_ = false;
            redrawn_.clear();
        } else {
            // A glow spreads what changed over the screen, so the glow and what follows it are drawn
            // whole; its stack is drawn again only where it changed, into the source it keeps.
            const bool parts = GlowsOnlyTargets() && lastFrameValid_ && lastContentVersion_ + ownContentChanges_ == Texture::contentVersion() &&
                               lastGeneration_ == GraphicsDevice::generation() && glows_ == lastGlows_ &&
                               FrameDamage(lastFrame_, frame_, dev.width(), dev.height(), damage_, regionChanges_);
            frameChanged_ = true;
            if (IssueWhole(parts ? &damage_ : nullptr)) redrawn_ = glowDrawn_;
            else redrawn_.assign(1, ScreenRect{0, 0, dev.width(), dev.height()});
        }
        static_ = {};
        lastFrame_.Swap(frame_);
        lastGlows_.swap(glows_);
        lastFrameValid_ = true;
        lastContentVersion_ = Texture::contentVersion();
        lastGeneration_ = GraphicsDevice::generation();
        return;
    }
    lastGlows_.clear();
    const bool comparable = lastFrameValid_ && lastContentVersion_ == Texture::contentVersion() &&
                            lastGeneration_ == GraphicsDevice::generation() &&
                            FrameDamage(lastFrame_, frame_, dev.width(), dev.height(), damage_, regionChanges_);
    const size_t startPass = StartPass(frame_, dev.screenFramebuffer());
    if (startPass != SIZE_MAX) {
        // A command drawing from a texture changed in parts has changed too, though its geometry has not.
        size_t unchanged = comparable && lastFrame_.size() > startPass ? UnchangedCommands(lastFrame_[startPass], frame_[startPass]) : 0;
        unchanged = FirstCommandUsing(frame_[startPass], unchanged, regionChanges_);
        if (static_.target && FirstCommandUsing(static_.pass, static_.pass.commands.size(), regionChanges_) < static_.pass.commands.size())
            static_ = {};
        WatchStaticStart(frame_, startPass, unchanged);
    }
    if (comparable && damage_.empty()) {
        frameChanged_ = false;
        redrawn_.clear();
    } else {
        PassStart start;
        const bool fromStatic = startPass != SIZE_MAX && StaticStartHolds(frame_, startPass);
        if (fromStatic) start = {static_.framebuffer, static_.pass.commands.size()};
        keptUsed_ = fromStatic;
        // Where nothing from a pass on reads the stencil, its boxes need no stencil clear.
        stencilFrom_.assign(frame_.size() + 1, false);
        for (size_t i = frame_.size(); i-- > 0;) {
            bool reads = stencilFrom_[i + 1];
            for (const DrawCommand& c : frame_[i].commands) reads = reads || c.state.stencil != StencilMode::None;
            stencilFrom_[i] = reads;
        }
        // The clears before the start pass are in the copy too.
        for (size_t i = fromStatic ? startPass : 0; i < frame_.size(); ++i)
            ctx_.Issue(frame_[i], comparable ? damage_.data() : nullptr, comparable ? damage_.size() : 0,
                       i == startPass && fromStatic ? &start : nullptr, stencilFrom_[i]);
        frameChanged_ = true;
        if (comparable) redrawn_ = damage_;
        else redrawn_.assign(1, ScreenRect{0, 0, dev.width(), dev.height()});
    }
    lastFrame_.Swap(frame_);
    lastFrameValid_ = true;
    lastContentVersion_ = Texture::contentVersion();
    lastGeneration_ = GraphicsDevice::generation();
}

ScreenRect RenderSystem::redrawnRect() const {
    if (redrawn_.empty()) return {};
    int x0 = redrawn_[0].x, y0 = redrawn_[0].y, x1 = x0 + redrawn_[0].width, y1 = y0 + redrawn_[0].height;
    for (const ScreenRect& r : redrawn_)
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void RenderSystem::PrewarmBloom(const BloomSettings& settings) { bloomPrewarm_ = settings; }

bool RenderSystem::CaptureScreen(Image& out, int width, int height) {
    GraphicsDevice* dev = GraphicsDevice::Instance();
    if (!dev || width <= 0 || height <= 0) return false;
    RenderTexture small(width, height);
    GLuint target = small.framebuffer();
    if (!target) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, dev->screenFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, dev->width(), dev->height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, dev->screenFramebuffer());
    return small.ReadPixels(out);
}

void RenderSystem::Blit(Texture& source, RenderTexture& target, const Material* material) {
    DrawState s;
    s.texture = &source;
    s.material = material;
    if (material) s.blend = material->blend;
    Mat4 unit = Mat4::Ortho(0, 1, 0, 1, -1, 1);
    DrawInto(&target, unit, [&](DrawContext& ctx) { ctx.AddRect(Mat4::Identity(), {0, 0, 1, 1}, {0, 0, 1, 1}, Color::White(), s); },
             Color::Clear());
}

bool RenderSystem::CaptureScreen(Image& out) {
    GraphicsDevice* dev = GraphicsDevice::Instance();
    if (!dev) Log::Warning("There is no screen to capture");
    return dev && dev->ReadScreen(out);
}

} // namespace engine
