/*
 * Turns the live particles of the sibling ParticleSystem into triangles in world space. Emit()
 * reads each particle's current color, size and frame from the system, builds one quad per visible
 * particle and hands all of them to the draw context in one call. EmitTrails() runs before that
 * and fills the same vertex and index buffers with ribbons, so its batch must be handed over
 * before the quads overwrite them. The buffers are members so that their memory is reused from
 * frame to frame. bounds() and sortTexture() answer for the same particles and texture without
 * drawing.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteCache.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

} // namespace

void ParticleSystemRenderer::SetSprite(const std::string& name, int pixelHeight) {
    sprite = SpriteCache::Get(name, pixelHeight);
}

// Looks the system up on first use and again whenever the cached reference is empty, so one added
// later is still found. The cache is mutable because bounds() is const.
ParticleSystem* ParticleSystemRenderer::System() const {
    if (!system_) system_ = Ref<ParticleSystem>(GetComponent<ParticleSystem>());
    return system_.get();
}

// The sprite's texture wins over the material's; null means untextured. sortTexture() goes through
// here too, so sorting sees the texture that Emit() draws with.
Texture* ParticleSystemRenderer::DrawTexture() const {
    if (sprite) return sprite->texture().get();
    if (material && material->mainTexture) return material->mainTexture.get();
    return nullptr;
}

const Texture* ParticleSystemRenderer::sortTexture() const { return DrawTexture(); }

Bounds ParticleSystemRenderer::bounds() const {
    ParticleSystem* ps = System();
    // With no particles the box has zero size at the object's position; the loop below would
    // otherwise leave the inverted start values in place.
    if (!ps || ps->particleCount() == 0) return Bounds(transform()->position(), {});
    Mat4 toWorld = ps->SimulationToWorld();
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const Particle& p : ps->particles()) {
        Vec3 c = toWorld.MultiplyPoint(p.position);
        Vec3 s = ps->CurrentSize3D(p);
        // Half the diagonal of a square of side 1 is about 0.707, so 0.75 of the longer side
        // leaves a small margin.
        float r = std::max(std::fabs(s.x), std::fabs(s.y)) * 0.75f; // covers any rotation of the quad
        lo = {std::min(lo.x, c.x - r), std::min(lo.y, c.y - r), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x + r), std::max(hi.y, c.y + r), std::max(hi.z, c.z)};
    }
    return Bounds::FromMinMax(lo, hi);
}

void ParticleSystemRenderer::Emit(DrawContext& ctx) {
    ParticleSystem* ps = System();
    if (!ps || ps->particleCount() == 0) return;
    Mat4 toWorld = ps->SimulationToWorld();
    // Trails go first so that the quads land on top, and because both use vertices_ and indices_.
    if (ps->trails.enabled) EmitTrails(ctx, *ps, toWorld);

    // The object's scale enlarges the quads only when simulating in local space with a scaling
    // mode other than Shape. Positions go through toWorld in either case.
    bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local &&
                 ps->main.scalingMode != ParticleSystemScalingMode::Shape;
    Vec3 scale = local ? ps->SimulationScale() : Vec3::One();
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    // Orthographic height of the view in world units, for the size limits.
    float m5 = std::fabs(ctx.viewProjection().m[5]);
    // An orthographic matrix holds 2 / height here: 0.2 means a view 10 units high, so a
    // maxParticleSize of 0.5 allows 5 units. A zero entry switches both limits off.
    float viewHeight = m5 > 0 ? 2.f / m5 : 0.f;
    float maxSize = viewHeight > 0 ? maxParticleSize * viewHeight : 1e30f;
    float minSize = viewHeight > 0 ? minParticleSize * viewHeight : 0.f;

    Vec4 uv = sprite ? sprite->uvRect() : Vec4{0, 0, 1, 1};
    float aspect = sprite && sprite->rect().height > 0 ? sprite->rect().width / sprite->rect().height : 1.f;
    // The longer side keeps the full size and the other shrinks by the aspect: a 2:1 sprite gets
    // shares 1 and 0.5, a 1:2 sprite 0.5 and 1.
    float wShare = std::min(1.f, aspect), hShare = std::min(1.f, 1.f / aspect);
    const auto& sheet = ps->textureSheetAnimation;
    bool animated = sheet.enabled && (sheet.numTilesX > 1 || sheet.numTilesY > 1);
    // At least one tile each way, so the divisions below and the frame arithmetic never divide by
    // zero.
    int tilesX = std::max(1, sheet.numTilesX), tilesY = std::max(1, sheet.numTilesY);
    float tileW = (uv.z - uv.x) / static_cast<float>(tilesX), tileH = (uv.w - uv.y) / static_cast<float>(tilesY);

    const auto& particles = ps->particles();
    // Sorting works on indices, which leaves the system's own particle order untouched.
    order_.resize(particles.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Stored oldest first: later entries draw on top.
    if (sortMode == ParticleSystemSortMode::OldestInFront) std::reverse(order_.begin(), order_.end());

    // Sized for the case that every particle is drawn, then cut to the real count after the loop.
    vertices_.resize(particles.size() * 4);
    indices_.resize(particles.size() * 6);
    Vertex* out = vertices_.data();
    uint32_t* idx = indices_.data();
    uint32_t quads = 0;
    for (uint32_t index : order_) {
        const Particle& p = particles[index];
        Color c = ps->CurrentColor(p);
        // Skipped particles do not advance quads, so the drawn ones stay packed without gaps.
        if (c.a <= 0.f) continue;
        Vec3 size = ps->CurrentSize3D(p);
        // The limits apply to the full scaled size, before the aspect share and the halving.
        // std::clamp needs minSize to be no larger than maxSize.
        float w = std::clamp(std::fabs(size.x) * sx, minSize, maxSize) * wShare * 0.5f;
        float h = std::clamp(std::fabs(size.y) * sy, minSize, maxSize) * hShare * 0.5f;
        if (w <= 0.f || h <= 0.f) continue;
        Vec3 center = toWorld.MultiplyPoint(p.position);
        float a = p.rotation * kDegToRad, cs = std::cos(a), sn = std::sin(a);
        Vec4 q = uv;
        if (animated) {
            // With 4 x 2 tiles over the full texture, frame 5 is column 1, row 1, giving u 0.25 to
            // 0.5 and v 0 to 0.5.
            int frame = ps->CurrentFrame(p);
            int col = frame % tilesX, row = frame / tilesX;
            // Frames count from the top row down; v grows upwards.
            q = {uv.x + tileW * static_cast<float>(col), uv.w - tileH * static_cast<float>(row + 1),
                 uv.x + tileW * static_cast<float>(col + 1), uv.w - tileH * static_cast<float>(row)};
        }
        // Half-extent vectors of the turned quad; corners go around from bottom-left.
        float ax = w * cs, ay = w * sn, bx = -h * sn, by = h * cs;
        const float cx[4] = {-ax - bx, ax - bx, ax + bx, -ax + bx};
        const float cy[4] = {-ay - by, ay - by, ay + by, -ay + by};
        Vertex v;
        v.SetColor(c);
        for (int k = 0; k < 4; ++k) {
            // Corners 1 and 2 are on the right, 2 and 3 on top, matching the order of cx and cy.
            // lu and lv run 0 to 1 over the quad whatever part of the texture u and v pick.
            bool right = k == 1 || k == 2, top = k >= 2;
            v.x = center.x + cx[k];
            v.y = center.y + cy[k];
            v.lu = right ? 1.f : 0.f;
            v.lv = top ? 1.f : 0.f;
            v.u = right ? q.z : q.x;
            v.v = top ? q.w : q.y;
            out[quads * 4 + static_cast<uint32_t>(k)] = v;
        }
        uint32_t base = quads * 4;
        uint32_t* i6 = idx + quads * 6;
        // Two triangles share the diagonal from corner 0 to corner 2; both go around in the same
        // direction.
        i6[0] = base, i6[1] = base + 1, i6[2] = base + 2, i6[3] = base, i6[4] = base + 2, i6[5] = base + 3;
        ++quads;
    }
    vertices_.resize(quads * 4);
    indices_.resize(quads * 6);
    if (indices_.empty()) return;
    DrawState s = BaseState(DrawTexture());
    // Only Additive overrides the blend; with other modes the one from BaseState() stands.
    if (blendMode == BlendMode::Additive) s.blend = BlendMode::Additive;
    ctx.AddTriangles(vertices_.data(), vertices_.size(), indices_.data(), indices_.size(), s);
}

// Builds one ribbon per particle from its trail points, two vertices per point, and joins all
// ribbons into one untextured batch. Three points give 6 vertices and 4 triangles.
void ParticleSystemRenderer::EmitTrails(DrawContext& ctx, ParticleSystem& ps, const Mat4& toWorld) {
    const auto& m = ps.trails;
    vertices_.clear();
    indices_.clear();
    const auto& particles = ps.particles();
    for (size_t i = 0; i < particles.size(); ++i) {
        const auto* pts = ps.TrailOf(i);
        // A ribbon needs two points; this also keeps n - 1 above zero in the division below.
        if (!pts || pts->size() < 2) continue;
        const Particle& p = particles[i];
        Color base = m.inheritParticleColor ? ps.CurrentColor(p) : Color::White();
        base = base * m.colorOverLifetime.Evaluate(p.normalizedAge(), 0.5f);
        Vec3 size = ps.CurrentSize3D(p);
        float width = std::max(std::fabs(size.x), std::fabs(size.y));
        size_t n = pts->size();
        auto first = static_cast<uint32_t>(vertices_.size());
        for (size_t k = 0; k < n; ++k) {
            float along = static_cast<float>(k) / static_cast<float>(n - 1);
            Vec3 a = toWorld.MultiplyPoint((*pts)[k].position);
            Vec3 prev = toWorld.MultiplyPoint((*pts)[k > 0 ? k - 1 : k].position);
            Vec3 next = toWorld.MultiplyPoint((*pts)[k + 1 < n ? k + 1 : k].position);
            // The direction at a point runs from its previous to its next neighbor, which smooths
            // the bends; at either end the point itself stands in for the missing one. Points that
            // coincide give no direction, so the normal falls back to straight up.
            Vec2 d{next.x - prev.x, next.y - prev.y};
            float len = d.Length();
            Vec2 normal = len > 1e-6f ? Vec2{-d.y / len, d.x / len} : Vec2{0, 1};
            float half = 0.5f * width * m.widthOverTrail.Evaluate(along, 0.5f);
            Color c = base * m.colorOverTrail.Evaluate(along, 0.5f);
            for (int side = 0; side < 2; ++side) {
                float sgn = side == 0 ? -1.f : 1.f;
                Vertex v;
                v.x = a.x + normal.x * half * sgn;
                v.y = a.y + normal.y * half * sgn;
                v.u = v.lu = along;
                v.v = v.lv = static_cast<float>(side);
                v.SetColor(c);
                vertices_.push_back(v);
            }
        }
        for (uint32_t k = 0; k + 1 < n; ++k) {
            uint32_t b = first + k * 2;
            const uint32_t q[6] = {b, b + 2, b + 3, b, b + 3, b + 1};
            indices_.insert(indices_.end(), q, q + 6);
        }
    }
    if (indices_.empty()) return;
    DrawState s = BaseState(nullptr);
    s.material = nullptr;
    if (blendMode == BlendMode::Additive) s.blend = BlendMode::Additive;
    ctx.AddTriangles(vertices_.data(), vertices_.size(), indices_.data(), indices_.size(), s);
}

// The cached system and the buffers are not copied, so a copy looks up the system on its own
// object. The sprite is shared, not duplicated.
bool ParticleSystemRenderer::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const ParticleSystemRenderer*>(&other);
    if (!o) return false;
    CopyRendererFields(*o);
    renderMode = o->renderMode;
    sortMode = o->sortMode;
    sprite = o->sprite;
    blendMode = o->blendMode;
    maxParticleSize = o->maxParticleSize;
    minParticleSize = o->minParticleSize;
    return true;
}

} // namespace engine
