/*
 * Draws a list of states with tiny throwaway textures and materials, so the driver meets each
 * combination early. An engine system walks the list with one index, a few states a frame, and
 * drops its resources after the last. Progress is kept in two file-wide counters that the static
 * queries read; constructing a new system restarts them.
 */
#include "engine/render/ShaderWarmUp.h"

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

int g_warmed = 0, g_pending = 0;

class WarmUpSystem : public EngineSystem {
public:
    WarmUpSystem(std::vector<WarmDrawState> states, std::function<bool()> when, double msPerFrame)
        : states_(std::move(states)), when_(std::move(when)), msPerFrame_(msPerFrame) {
        g_warmed = 0;
        g_pending = static_cast<int>(states_.size());
    }
    ~WarmUpSystem() override { g_pending = 0; }

    // Before the frame's own drawing, which clears and draws the screen whole.
    void Render() override {
        // An empty `when` allows every frame. A frame turned away here, or lacking a render system
        // or device, uses up no state; the same one is tried next time.
        if (next_ >= states_.size() || (when_ && !when_())) return;
        RenderSystem* rs = RenderSystem::Current();
        GraphicsDevice* dev = GraphicsDevice::Instance();
        if (!rs || !dev) return;
        const auto start = std::chrono::steady_clock::now();
        // The clock is read after a draw, so an allowed frame makes progress even with a budget of
        // zero, and can overrun it: at 12 ms and 5 ms a state, the checks at 5 and 10 pass and the
        // third draw ends at 15.
        do {
            Draw(rs->drawContext(), *dev, states_[next_++]);
            ++g_warmed, --g_pending;
        } while (next_ < states_.size() &&
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() < msPerFrame_);
        if (next_ >= states_.size()) Release();
    }

private:
    // Shared by states that agree on all five traits in the key. A side of 2 or 3 pixels is a
    // power of two or not, and the colour's low byte is its alpha.
    Texture2D* Picture(const WarmDrawState& s) {
        auto& t = pictures_[std::make_tuple(s.opaque, s.filter, s.wrap, s.powerOfTwoWidth, s.powerOfTwoHeight)];
        if (!t) {
            t = std::make_shared<Texture2D>(s.powerOfTwoWidth ? 2 : 3, s.powerOfTwoHeight ? 2 : 3, s.opaque ? 0xFFFFFFFFu : 0xFFFFFF80u);
            t->SetFilterMode(s.filter);
            t->SetWrapMode(s.wrap);
        }
        return t.get();
    }

    void Draw(DrawContext& ctx, GraphicsDevice& dev, const WarmDrawState& s) {
        // A state with none of these features draws with a null material. The cutoff is not among
        // them, as it travels in the DrawState.
        const bool material = s.mask || s.shine || s.tiled || s.fill || s.waterLine;
        // A deque's emplace_back leaves earlier elements in place, so pointers to them stay valid.
        Material& m = materials_.emplace_back();
        if (s.mask) {
            if (!mask_) mask_ = std::make_shared<Texture2D>(2, 2, 0xFFFFFFFFu);
            m.maskTexture = mask_;
        }
        m.shineEnabled = s.shine;
        if (s.tiled) m.textureScale = {2, 2};
        m.fillEnabled = s.fill;
        m.waterLineEnabled = s.waterLine;
        DrawState state;
        state.texture = Picture(s);
        state.material = material ? &m : nullptr;
        state.alphaCutoff = s.cutoff ? 0.5f : 0.f;
        state.blend = s.blend;
        state.stencil = s.stencil;
        uint32_t target = dev.screenFramebuffer();
        int w = dev.width(), h = dev.height();
        if (s.intoTexture) {
            if (!target_) target_ = RenderTexture::Create(4, 4);
            target = target_->framebuffer();
            w = h = 4;
        }
        // Every corner at one point: the driver sets up the whole draw, and no pixel is covered.
        Vertex corners[4];
        for (Vertex& v : corners) v.a = s.opaque ? 255 : 0;
        ctx.Begin(target, w, h, Mat4::Identity());
        ctx.AddQuad(corners, state);
        ctx.End();
    }

    void Release() {
        pictures_.clear();
        materials_.clear();
        mask_.reset();
        target_.reset();
    }

    std::vector<WarmDrawState> states_;
    std::function<bool()> when_;
    double msPerFrame_;
    size_t next_ = 0;
    std::map<std::tuple<bool, FilterMode, TextureWrapMode, bool, bool>, std::shared_ptr<Texture2D>> pictures_;
    std::deque<Material> materials_; // the draws point at them until issued
    std::shared_ptr<Texture2D> mask_;
    std::shared_ptr<RenderTexture> target_;
};

} // namespace

void ShaderWarmUp::Install(Engine& engine, std::vector<WarmDrawState> states, std::function<bool()> when, double msPerFrame) {
    // One below the render system's order, so the warm-up's Render comes first.
    engine.AddSystem(std::make_shared<WarmUpSystem>(std::move(states), std::move(when), msPerFrame), RenderSystem::kOrder - 1);
}

int ShaderWarmUp::Warmed() { return g_warmed; }
int ShaderWarmUp::Pending() { return g_pending; }

} // namespace engine
