#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Bloom.h"
#include "engine/render/DrawContext.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

class Camera;
class GraphicsDevice;
class Renderer;
class RenderTexture;
class SortingGroup;
class SpriteMask;
struct Image;

// Draws the frame in the engine's Render phase: each enabled base camera by depth (clear, then its renderers
// sorted by layer, order, sorting group, distance, texture, creation; then its stack of overlay cameras into
// the same target; then its glow), then screen-space overlays.
// One per engine, registered on first use.
class RenderSystem : public EngineSystem {
public:
    static constexpr int kOrder = 1000;

    RenderSystem();
    ~RenderSystem() override;
    // The current engine's render system, created and registered if needed; null without an engine.
    static RenderSystem* Get();
    // The current one without creating it.
    static RenderSystem* Current();

    void Render() override;
    void OnShutdown() override;
    // Builds the glow's programs for these settings at the screen's size ahead of any camera that
    // glows, one step a frame after each frame is drawn (the app asks at start, while its splash shows),
    // so a glowing screen opens with nothing left to build.
    void PrewarmBloom(const BloomSettings& settings);
    bool bloomReady() const { return bloom_.ready(); }
    // The glow's render targets go as a screen unloads; the next glowing frame makes them again.
    void ReleaseGlowTargets() { bloom_.ReleaseTargets(); }
    // Draws one frame in `frames` (at least 1): long headless runs that need the logic more than
    // every picture.
    void SetFrameInterval(int frames) { frameInterval_ = frames < 1 ? 1 : frames; }
    // Frames are collected before they are drawn and compared with the last one: an identical frame
    // is not drawn again (the screen already shows it) and one where only some geometry moved or a
    // material changed is drawn again only inside a few boxes around what changed. Frames with render targets
    // or a glow are always drawn whole. Off by default; the window turns it on.
    void SetSkipUnchangedFrames(bool on);
    bool skipUnchangedFrames() const { return skipUnchanged_; }
    // Whether the last frame changed the screen's pixels (false: it was the same as the one before).
    bool frameChanged() const { return frameChanged_; }
    // The part of the screen the last frame drew: all of it, a box around what it drew again, or
    // nothing (width 0).
    ScreenRect redrawnRect() const;
    // The disjoint rectangles the last frame drew (the whole screen, a few boxes, or none).
    const std::vector<ScreenRect>& redrawnRects() const { return redrawn_; }
    // The screen's first layers kept as a picture of their own (see StaticStart): how many commands
    // it holds now (0: none), whether the last frame started from it, and how often it was drawn.
    struct KeptLayers {
        size_t commands = 0;
        bool used = false;
        uint64_t made = 0;
    };
    KeptLayers keptLayers() const { return {static_.pass.commands.size(), keptUsed_, keptMade_}; }

    // Draws one camera into its target now (a base camera with its stack and glow).
    void RenderCamera(Camera& camera);
    // Draws whatever `draw` adds into `target` (the screen when null) with the given projection, now.
    void DrawInto(RenderTexture* target, const Mat4& viewProjection, const std::function<void(DrawContext&)>& draw,
                  std::optional<Color> clear = std::nullopt);
    // The last frame drawn to the screen.
    bool CaptureScreen(Image& out);
    // The last frame scaled (filtered) to width x height, e.g. for a small saved copy.
    bool CaptureScreen(Image& out, int width, int height);
    // Draws `source` over the whole of `target`, through `material` when given.
    void Blit(Texture& source, RenderTexture& target, const Material* material = nullptr);

    // Counters of the last frame (all cameras and overlays).
    const RenderStats& frameStats() const { return frameStats_; }
    // Fires after each frame is drawn, before Present.
    Event<>& frameRendered() { return frameRendered_; }
    DrawContext& drawContext() { return ctx_; }
    // The camera being drawn while renderers emit for it; null for overlays and outside a frame.
    Camera* renderingCamera() const { return renderingCamera_; }

    // Registries kept by the components themselves.
    void Register(Renderer* r);
    void Unregister(Renderer* r);
    void RegisterCamera(Camera* c);
    void UnregisterCamera(Camera* c);
    // Enabled cameras, lowest depth first.
    std::vector<Camera*> cameras() const;
    // The same cameras unsorted, in the order they came (no copy).
    const std::vector<Camera*>& registeredCameras() const { return cameras_; }
    void RegisterMask(SpriteMask* m);
    void UnregisterMask(SpriteMask* m);
    void AddSortingGroup() { ++sortingGroups_; }
    void RemoveSortingGroup() { if (sortingGroups_ > 0) --sortingGroups_; }
    size_t rendererCount() const { return renderers_.size() - rendererHoles_; }

    // Sort keys, public for tests of the order rule.
    struct SortLevel {
        int layer = 0;
        int order = 0;
        int kind = 0;   // 0 renderer, 1 mask range begins, 2 mask range ends
        float depth = 0;
        uint64_t batch = 0;
        int id = 0;
    };
    static bool Before(const SortLevel& a, const SortLevel& b);
    // Whether `a` is drawn before (under) `b` by the draw-order rule; hit tests pick the topmost with it.
    bool DrawsBefore(const Renderer& a, const Renderer& b) const;

private:
    int frameInterval_ = 1;
    bool FrameRecordable() const;
    // Whether this frame draws into render targets or glows: such a frame is compared whole and, when
    // it differs, drawn whole (a target is sampled by others, a glow spreads what changed).
    bool FrameWholeOnly() const;
    // A glow whose writing into its target waits for the frame's recorded passes before it.
    struct DeferredGlow {
        size_t afterPasses = 0; // runs once this many passes are drawn
        uint32_t framebuffer = 0;
        uint32_t source = 0; // what its stack drew into, which it reads
        int width = 0, height = 0;
        BloomSettings settings;
        bool operator==(const DeferredGlow& o) const {
            return afterPasses == o.afterPasses && framebuffer == o.framebuffer && source == o.source && width == o.width && height == o.height &&
                   settings.threshold == o.settings.threshold && settings.softKnee == o.settings.softKnee &&
                   settings.intensity == o.settings.intensity && settings.iterations == o.settings.iterations;
        }
    };
    std::vector<DeferredGlow> glows_, lastGlows_;
    bool wholeOnly_ = false;
    // Content changes this frame made itself by asking for its targets' framebuffers.
    uint64_t ownContentChanges_ = 0;
    uint32_t TargetFramebuffer(RenderTexture& target);
    // Draws the frame just collected: not at all, inside a box, or whole.
    void IssueRecorded(GraphicsDevice& dev);
    // Draws the frame just collected whole, each glow after the passes it follows; with `sources`, the
    // passes into a glow's source texture only inside those rectangles (the texture keeps the last
    // frame's pixels elsewhere). True when the screen was drawn only inside glowDrawn_.
    bool IssueWhole(const std::vector<ScreenRect>* sources = nullptr);
    // Whether this frame's only targets other than the screen are its glows' own.
    bool GlowsOnlyTargets() const;
    bool skipUnchanged_ = false;
    bool frameChanged_ = true;
    std::vector<ScreenRect> redrawn_, damage_, glowDrawn_;
    std::vector<bool> stencilFrom_; // per pass of the frame: whether it or a later one reads the stencil
    DrawFrame frame_, lastFrame_;
    // The screen pass's first commands that stay the same from frame to frame (a backdrop, a board),
    // drawn once into a texture of the screen's size: a frame drawn again in places copies their
    // pixels in rather than drawing those layers once more. Made once they have held for a while.
    struct StaticStart {
        std::shared_ptr<RenderTexture> target;
        uint32_t framebuffer = 0; // the target's, asked for once: asking counts as drawing into it
        DrawPass pass; // those commands as they were drawn
        size_t passIndex = 0;        // the frame's pass they start (the first that draws anything)
        std::vector<DrawPass> before; // the passes before it, which only clear
        uint64_t contentVersion = 0;
        uint32_t generation = 0;
    };
    StaticStart static_;
    bool keptUsed_ = false;
    uint64_t keptMade_ = 0;
    size_t staticLow_ = SIZE_MAX; // the fewest first commands unchanged over the frames watched
    int staticFrames_ = 0;
    size_t staticWatchPass_ = 0; // the pass being watched
    // Whether the kept start still holds for `pass`; dropped when it does not.
    bool StaticStartHolds(const DrawFrame& frame, size_t pass);
    void WatchStaticStart(const DrawFrame& frame, size_t pass, size_t unchanged);
    // Parts of textures changed since the last frame was drawn (drawn again only where they show).
    std::vector<Texture::RegionChange> regionChanges_;
    bool lastFrameValid_ = false;
    uint64_t lastContentVersion_ = 0;
    uint32_t lastGeneration_ = 0;
    struct Item {
        SortLevel top;
        uint32_t extra = 0, extraCount = 0;
        Renderer* renderer = nullptr;
        SpriteMask* mask = nullptr;
    };
    void Gather(uint32_t cullingMask, bool overlays, const Bounds* view = nullptr);
    // Draws one camera's renderers into a framebuffer of the given size, clearing colour when asked.
    void DrawCamera(Camera& cam, uint32_t framebuffer, int width, int height, bool clearColor);
    void SortItems();
    void DrawItems(DrawContext& ctx, uint32_t cullingMask);
    static bool ItemBefore(const Item& a, const Item& b, const std::vector<SortLevel>& levels);
    Item KeyOf(Renderer* r, std::vector<SortLevel>& extra, std::vector<SortingGroup*>& groups) const;

    void CloseRendererHoles();

    std::vector<Renderer*> renderers_; // in the order they came; null where one left
    size_t rendererHoles_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<Camera*> frameCameras_; // this frame's, by depth
    std::vector<SortingGroup*> groupScratch_;
    std::vector<SpriteMask*> masks_;
    int sortingGroups_ = 0;
    std::vector<Item> items_;
    std::vector<SortLevel> extraLevels_;
    DrawContext ctx_;
    DrawContext immediate_; // for DrawInto, which may run while a frame is being collected
    BloomPass bloom_;
    std::optional<BloomSettings> bloomPrewarm_;
    RenderStats frameStats_;
    Event<> frameRendered_;
    bool shutDown_ = false;
    Camera* renderingCamera_ = nullptr;
};

} // namespace engine
