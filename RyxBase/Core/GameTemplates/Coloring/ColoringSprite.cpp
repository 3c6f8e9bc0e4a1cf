/*
 * Makes each part sprite paintable through its own paint manager and mask, then routes pointer
 * presses to it. Initialization wires the parts one after another and announces completion once
 * the last is ready. A press opens the part's paint input and either sets up the free brush, which
 * the release finishes, or starts a fill routine that stamps an ever larger brush at the tap and
 * finishes by itself. The queue of filling parts keeps one part from being filled twice at once,
 * while different parts may fill side by side.
 */
#include "RyxBase/Core/GameTemplates/Coloring/ColoringSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintController.h"
#include "engine/paint/PaintManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventTrigger.h"

namespace RyxBase::Core::GameTemplates::Coloring {

using engine::PaintManager;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kStartSize = 0.0141844f;

// The part's own pixels, so the mask lines up with the part's quad even when the sprite is cut from an atlas.
std::shared_ptr<engine::Texture> OwnTexture(const engine::Sprite& sprite) {
    auto* t2d = dynamic_cast<engine::Texture2D*>(sprite.texture().get());
    engine::Rect r = sprite.rect();
    // A texture can be shared only when the sprite covers all of it; otherwise the sprite's pixels
    // are copied into a texture of their own.
    if (t2d && r.x == 0 && r.y == 0 && r.width == t2d->width() && r.height == t2d->height()) return sprite.texture();
    return engine::Texture2D::FromImage(engine::SpriteImage(sprite), sprite.name + " (mask)");
}
PaintManager* ManagerOf(const engine::Ref<SpriteRenderer>& part) {
    return part ? part->GetComponent<PaintManager>() : nullptr;
}
} // namespace

void ColoringSprite::Awake() { _mainCamera = engine::Camera::main(); }

void ColoringSprite::Start() {
    if (InitializeOnStart) Initialize();
}

size_t ColoringSprite::bucketFillsRunning() const {
    // Handles of destroyed objects can linger in the queue until the next purge, so only live ones
    // count.
    return static_cast<size_t>(std::count_if(_bucketFillQueue.begin(), _bucketFillQueue.end(),
                                             [](const engine::Ref<engine::GameObject>& g) { return static_cast<bool>(g); }));
}

void ColoringSprite::SetIsBucketColoring(bool value) {
    _isBucketColoring = value;
    engine::PaintController::Get().pointerInputEnabled = !value;
}

void ColoringSprite::Initialize() {
    if (loading_) return;
    StartCoroutine(InitializeRoutine());
}

engine::Routine ColoringSprite::InitializeRoutine() {
    loading_ = true;
    loaded_ = false;
    ownRenderer_ = GetComponent<SpriteRenderer>();
    if (SpriteRenderer* b = border.get(); b && b->sprite) BorderTexture = b->sprite->texture();
    _paintManagerReferences.clear();
    for (auto& w : wiring_)
        if (auto* t = w.trigger.get()) {
            t->onPointerDown.RemoveListener(w.down);
            t->onPointerUp.RemoveListener(w.up);
        }
    wiring_.clear();
    for (size_t i = 0; i < parts.size(); ++i) {
        SpriteRenderer* part = parts[i].get();
        if (!part || !part->sprite) {
            engine::Log::Warning("ColoringSprite: part " + std::to_string(i) + " has no sprite; skipped");
            continue;
        }
        engine::GameObject* go = part->gameObject();
        auto* manager = go->GetComponent<PaintManager>();
        if (!manager) manager = go->AddComponent<PaintManager>();
        // Each part needs its own material because the mask differs per part. The renderer and the
        // manager must share it, so that the paint ends up on the visible sprite.
        auto material = engine::Material::Create("AlphaMask");
        material->SetTexture(MaskTex, OwnTexture(*part->sprite));
        part->material = material;
        manager->material = material;
        manager->shaderTextureName = "_MainTex";
        auto* trigger = go->GetComponent<engine::ui::EventTrigger>();
        if (!trigger) trigger = go->AddComponent<engine::ui::EventTrigger>();
        // The listeners keep this position rather than the part itself, so reordering the parts
        // after initialization would send presses to the wrong one.
        int index = static_cast<int>(i);
        Wiring w{engine::Ref<engine::ui::EventTrigger>(trigger)};
        w.down = trigger->onPointerDown.AddListener(this, [this, index](engine::ui::PointerEventData& e) { PartPointerDown(index, e); });
        w.up = trigger->onPointerUp.AddListener(this, [this, index](engine::ui::PointerEventData&) { PartPointerUp(index); });
        wiring_.push_back(w);
        engine::Ref<PaintManager> ref(manager);
        // A plain frame loop: a capturing predicate in the co_await would be destroyed twice by GCC 12.
        while (ref && !ref->initialized()) co_await engine::NextFrame{};
        // The part may have been destroyed while its manager was starting up.
        if (!ref) continue;
        // Input stays closed until a press lands on this very part.
        ref->paintObject()->inputEnabled = false;
        _paintManagerReferences.push_back(ref);
    }
    loading_ = false;
    loaded_ = true;
    OnLoadingComplete.Invoke();
}

void ColoringSprite::PartPointerDown(int index, engine::ui::PointerEventData& e) {
    if (index < 0 || index >= static_cast<int>(parts.size())) return;
    engine::Ref<SpriteRenderer> part = parts[static_cast<size_t>(index)];
    PaintManager* manager = ManagerOf(part);
    // Raised before the checks below, so listeners also hear presses on a finished picture and may
    // receive a null manager.
    OnPointerDown.Invoke(manager);
    // Once the picture is finished a press only announces itself: with the input on, the painting
    // layer would go on colouring under the finger with the last brush.
    if (!manager || !manager->paintObject() || isBGFinished) return;
    manager->paintObject()->inputEnabled = true;
    if (!_isBucketColoring) {
        InitBrush(CurrentBrushData, manager);
        return;
    }
    engine::GameObject* go = part->gameObject();
    for (auto& g : _bucketFillQueue)
        if (g.get() == go) return; // this part is still filling
    // Purges destroyed parts; a finished fill removes its own entry at the end of BucketFill.
    std::erase_if(_bucketFillQueue, [](const engine::Ref<engine::GameObject>& g) { return !g; });
    _bucketFillQueue.emplace_back(go);
    // The pressing pointer's own position, so a second finger fills where it touched.
    StartCoroutine(BucketFill(e.position, part, engine::Ref<PaintManager>(manager)));
}

void ColoringSprite::PartPointerUp(int index) {
    if (index < 0 || index >= static_cast<int>(parts.size())) return;
    PaintManager* manager = ManagerOf(parts[static_cast<size_t>(index)]);
    OnPointerUp.Invoke(manager);
    // In bucket mode the fill outlasts the press, so BucketFill closes the input and finishes the
    // painting itself.
    if (_isBucketColoring || !manager || !manager->paintObject()) return;
    manager->paintObject()->inputEnabled = false;
    manager->paintObject()->FinishPainting();
}

void ColoringSprite::InitBrush(const BrushData& data, PaintManager* manager) {
    if (!manager || manager->tool != engine::PaintTool::Brush) return;
    engine::PaintController& shared = engine::PaintController::Get();
    // The pattern brush lays the data's pattern texture; every other brush paints its plain colour.
    manager->brush.usePattern = data.UsePattern && data.PatternTexture;
    manager->brush.patternTexture = data.UsePattern ? data.PatternTexture : nullptr;
    manager->brush.patternScale = data.PatternScale;
    if (data.UsePattern) {
        shared.useSharedSettings = false;
        manager->paintMode = engine::PaintMode::Additive;
        manager->brush.color = data.BrushColor;
        manager->brush.size = data.BrushSize;
        return;
    }
    // Free painting uses one brush shared by all parts. Bucket mode uses each manager's own brush,
    // so fills running together keep separate colours and sizes; the size is left out below
    // because DrawPoint sets it for every stamp.
    shared.useSharedSettings = !_isBucketColoring;
    if (_isBucketColoring) {
        manager->brush.color = data.BrushColor;
    } else {
        shared.brush.color = data.BrushColor;
        shared.brush.size = data.BrushSize;
    }
    // Undoes the additive mode that an earlier pattern brush may have left on this manager.
    manager->paintMode = engine::PaintMode::Default;
}

// Scales the offset from the renderer's position to pixels and adds half the sprite's size. For a
// 200 by 100 sprite with a horizontal extent of 1, the scale is 100, so a point 0.5 right of and
// 0.25 below the centre gives (150, 25). The result is not clamped to the sprite.
PixelPosition ColoringSprite::WorldToTexture(Vec2 point, const SpriteRenderer& renderer) {
    if (!renderer.sprite) return {};
    engine::Rect r = renderer.sprite->rect();
    int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    float e = renderer.bounds().extents.x;
    // Without a width there is no scale to divide by, so the centre pixel is the answer.
    if (e <= 0) return {w / 2, h / 2};
    float k = static_cast<float>(w) / (2 * e);
    Vec3 p = renderer.transform()->position();
    // Nearest integer with halves to the even neighbour.
    int x = static_cast<int>(std::nearbyint((point.x - p.x) * k)) + w / 2;
    int y = static_cast<int>(std::nearbyint((point.y - p.y) * k)) + h / 2;
    return {x, y};
}

// Plays a complete stroke by hand, from press to release, so that one call leaves one stamp of the
// given size at the screen point.
void ColoringSprite::DrawPoint(Vec2 screen, float size, bool enableRecorderOnComplete, const BrushData& data,
                               PaintManager& manager) {
    engine::PaintObject* po = manager.paintObject();
    if (!po) return;
    Vec3 at(screen, 0);
    manager.brush.size = size;
    po->OnMouseDown(at);
    po->OnMouseButton(at);
    po->OnRender();
    po->OnMouseUp();
    if (data.UseGradient && !data.UsePattern) {
        // The state recorder is off while the gradient spot is stamped. Only a caller that passes
        // true gets it back on; the growing stamps of a fill pass false and keep it off.
        manager.stateController().SetEnabled(false);
        // The spot grows with the fill up to its own limit: with a GradientSize of 1, a fill size
        // of 0.4 stamps 0.4 and a fill size of 3 stamps 1.
        manager.brush.size = std::min(size, data.GradientSize);
        auto texture = manager.brush.sourceTexture;
        manager.brush.sourceTexture = data.GradientBrushTexture;
        manager.brush.color = data.GradientColor;
        po->OnMouseDown(at);
        po->OnMouseButton(at);
        po->OnRender();
        po->OnMouseUp();
        // The fill's own texture, colour and size must return, or the next stamp would use the
        // gradient's.
        manager.brush.sourceTexture = texture;
        manager.brush.color = data.BrushColor;
        manager.brush.size = size;
        if (enableRecorderOnComplete) manager.stateController().SetEnabled(true);
    }
}

engine::Routine ColoringSprite::BucketFill(Vec2 screen, engine::Ref<SpriteRenderer> part, engine::Ref<PaintManager> manager) {
    // The fill keeps the brush it started with, even when the colour is changed while it grows.
    const BrushData data = CurrentBrushData;
    InitBrush(data, manager.get());
    engine::Camera* cam = _mainCamera ? _mainCamera.get() : engine::Camera::main();
    if (!cam || !part || !manager || !part->sprite) {
        engine::Log::Warning("ColoringSprite: bucket fill needs a camera and a painted part");
        // The press has already queued this part; leaving the entry there would block later fills
        // of it.
        std::erase_if(_bucketFillQueue, [&](const engine::Ref<engine::GameObject>& g) { return !g || !part || g.get() == part->gameObject(); });
        co_return;
    }
    Vec3 world = cam->ScreenToWorldPoint(Vec3(screen, 0));
    PixelPosition px = WorldToTexture(world.xy(), *part);
    engine::Rect r = part->sprite->rect();
    int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    float ppu = part->sprite->pixelsPerUnit();
    // The longest distance to an edge, times about the square root of 2, bounds the distance to
    // any corner. A tap at (150, 20) on a 200 by 100 sprite gives 150; at 100 pixels per unit the
    // target is 1.5 * 1.414 + 1.5, about 3.62.
    int m = std::max({px.x, w - px.x, px.y, h - px.y});
    // Large enough to reach the farthest corner from the tap, with a margin.
    float target = static_cast<float>(m) / ppu * 1.414f + 1.5f;
    // This overwrites the public FillDuration on each such fill: a target of 3.6 at speed 2 sets
    // 1.8 seconds.
    if (UseSpeed && FillSpeed > 0) FillDuration = target / FillSpeed;
    // The lower bound keeps the division in the loop valid when the duration is zero or negative.
    float duration = std::max(1e-4f, FillDuration);

    // Growing stamps are not recorded; otherwise every frame of the fill would reach the recorder.
    manager->stateController().SetEnabled(false);
    float size = kStartSize;
    while (size < target) {
        // Growth follows elapsed time, not frame count: with a duration of 1 second, a frame of
        // 0.02 seconds adds 2% of the target. The last step may overshoot.
        size += target * engine::Time::deltaTime() / duration;
        DrawPoint(screen, size, false, data, *manager);
        co_await engine::NextFrame{};
        // The part or its manager can be destroyed between frames, so both are checked before they
        // are used again.
        if (!manager || !part) co_return;
    }
    // Recording resumes just before the closing stamp, which has exactly the target size, so the
    // recorder sees the finished fill as a single stroke.
    manager->stateController().SetEnabled(true);
    DrawPoint(screen, target, true, data, *manager);
    if (engine::PaintObject* po = manager->paintObject()) {
        po->inputEnabled = false;
        po->FinishPainting();
    }
    engine::GameObject* go = part->gameObject();
    // Releases the part, so that a new press can fill it again.
    std::erase_if(_bucketFillQueue, [go](const engine::Ref<engine::GameObject>& g) { return !g || g.get() == go; });
}

} // namespace RyxBase::Core::GameTemplates::Coloring
