/*
 * Reveals a picture by stamping a brush into a mask texture as the brush object moves or as
 * batches of positions are queued. Create wires up the brush material and the renderer, and Start
 * then measures the picture and the brush and makes the mask, so Create must come first. After
 * that, LateUpdate passes on changed brush settings and runs the renderer, whose OnUpdate callback
 * is UpdatePositions. That method turns brush motion and queued batches into holes and lines, in
 * picture pixels obtained from GetDrawPosition.
 */
#include "RyxBase/TraceCurve/TracePainter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace TraceCurve {

using engine::Vec2;
using engine::Vec3;

namespace {
// Compared with squared lengths, so it stands for a distance of 1e-5 units.
constexpr float kMoveEps = 1e-10f;

Vec2 WorldSize(const engine::Renderer& r) {
    Vec3 s = r.bounds().size();
    return {s.x, s.y};
}
} // namespace

// Set by Start only when the brush object is a RectTransform without a Renderer.
engine::ui::RectTransform* TracePainter::BrushRectTransform() const { return brushRect_.get(); }

// Switching off forgets the last stamp, so drawing resumes with a single stamp at the new place
// and not with a line across the gap. Batches queued meanwhile wait until drawing is on again.
void TracePainter::SetCanDraw(bool value) {
    canDraw_ = value;
    if (!value) {
        drawEndPosition_.reset();
        isStartPosition_ = true;
    }
}

// Governs only the stamps that follow the brush object; queued batches and an UpdateOnce pass are
// drawn regardless.
void TracePainter::SetCanFillByPositions(bool value) {
    canFillByPositions_ = value;
    if (!value) {
        drawEndPosition_.reset();
        isStartPosition_ = true;
    }
}

void TracePainter::Awake() {
    // Objects built in a template batch have their fields by now; ones built in code get them at Start.
    if (TraceObject) Create();
}

void TracePainter::Create() {
    // Awake and Start both come here, and the setup must run once.
    if (created_) return;
    created_ = true;
    if (BrushObject) prevBrushObjectPosition_ = BrushObject->position();
    if (TraceObject) brush_.Init(TraceObject.get());
    else engine::Log::Error("Can't find Render or Image Component on TraceObject!");
    brush_.SetBrushTexture(BrushTexture);
    previousBrushTexture_ = BrushTexture;
    renderer_.Init(static_cast<int>(RenderTextureQuality), brush_.BrushMaterial());
    renderer_.SetBrushScale(BrushScale);
    previousBrushScale_ = BrushScale;
    renderer_.OnUpdate = [this] { UpdatePositions(); };
}

void TracePainter::Start() {
    Create();
    started_ = true;
    engine::Transform* trace = TraceObject.get();
    auto* renderer = trace ? trace->GetComponent<engine::Renderer>() : nullptr;
    auto* rect = trace ? dynamic_cast<engine::ui::RectTransform*>(trace) : nullptr;
    // A Renderer wins over a RectTransform when the object has both.
    if (renderer) {
        traceRenderer_ = renderer;
        // The sprite's own rect: the mask spans the sprite's quad, also for a sprite cut from an atlas.
        if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(renderer); sr && sr->sprite)
            imageSize_ = {sr->sprite->rect().width, sr->sprite->rect().height};
        else if (renderer->material && renderer->material->mainTexture)
            imageSize_ = {static_cast<float>(renderer->material->mainTexture->width()),
                          static_cast<float>(renderer->material->mainTexture->height())};
        boundsSize_ = WorldSize(*renderer);
    } else if (rect) {
        traceRect_ = rect;
        engine::Rect r = rect->rect();
        imageSize_ = {r.width, r.height};
        Vec3 s = rect->lossyScale();
        boundsSize_ = {r.width * s.x, r.height * s.y};
        auto* canvas = rect->GetComponentInParent<engine::ui::Canvas>();
        isCanvasOverlay_ = canvas && canvas->renderMode == engine::ui::RenderMode::ScreenSpaceOverlay;
    } else {
        engine::Log::Error("Can't find Renderer or RectTransform Component!");
    }
    // GetDrawPosition divides by the bounds, so zero sizes are raised here, before anything is
    // derived from them.
    imageSize_ = {std::max(1.f, imageSize_.x), std::max(1.f, imageSize_.y)};
    boundsSize_ = {std::max(1e-6f, boundsSize_.x), std::max(1e-6f, boundsSize_.y)};
    halfBoundsSize_ = boundsSize_ / 2.f;
    renderer_.SetImage(imageSize_);

    engine::Transform* brushT = BrushObject.get();
    auto* brushRenderer = brushT ? brushT->GetComponent<engine::Renderer>() : nullptr;
    auto* brushRect = brushT ? dynamic_cast<engine::ui::RectTransform*>(brushT) : nullptr;
    if (brushRenderer) {
        brushBoundsSize_ = WorldSize(*brushRenderer);
    } else if (brushRect) {
        brushRect_ = brushRect;
        engine::Rect r = brushRect->rect();
        Vec3 s = brushRect->lossyScale();
        brushBoundsSize_ = {r.width * s.x, r.height * s.y};
    } else {
        engine::Log::Warning("Can't find Renderer or RectTransform Component!");
        float scale = brushT ? brushT->lossyScale().x : 1.f;
        // Without a measurable brush, its size comes from its texture at the picture's pixel
        // density. A picture of 500 pixels over 5 units with a brush scale of 2 gives 50 pixels
        // per unit, so a 100 pixel texture counts as 2 units. A scale near zero is taken as 1 to
        // avoid dividing by it.
        float perUnit = imageSize_.x / boundsSize_.x / (std::fabs(scale) > 1e-6f ? scale : 1.f);
        if (BrushTexture && perUnit > 0)
            brushBoundsSize_ = {BrushTexture->width() / perUnit, BrushTexture->height() / perUnit};
    }

    // A 500 by 300 picture at Medium gets a 250 by 150 mask, and a tiny picture still gets one
    // pixel. Draw positions stay in full picture pixels whatever the quality.
    int q = static_cast<int>(RenderTextureQuality);
    int w = std::max(1, static_cast<int>(imageSize_.x) / q), h = std::max(1, static_cast<int>(imageSize_.y) / q);
    RenderTexture = std::make_shared<engine::Texture2D>(w, h, 0xFFFFFF00u);
    RenderTexture->name = "TraceMask";
    // Both must get the same texture, or stamps would go to a mask the brush material does not
    // read.
    brush_.SetMaskTexture(RenderTexture);
    renderer_.SetTexture(RenderTexture);
}

// Takes the point into the trace object's local space, which removes its rotation, scales it back
// to input units and moves the origin from the centre to the corner. With bounds 4 wide and a
// picture 400 pixels wide, a point 1 unit right of the centre gives (2 + 1) * 400 / 4 = 300.
// Nothing is clamped, so points off the picture give pixels outside it.
Vec2 TracePainter::GetDrawPosition(Vec2 position) const {
    engine::Transform* trace = TraceObject.get();
    if (!trace) return position;
    Vec3 local = trace->InverseTransformPoint(Vec3(position, 0));
    Vec3 scale = trace->lossyScale();
    return {(halfBoundsSize_.x + local.x * scale.x) * imageSize_.x / boundsSize_.x,
            (halfBoundsSize_.y + local.y * scale.y) * imageSize_.y / boundsSize_.y};
}

void TracePainter::AddToRenderQueue(std::vector<Vec2> positions) {
    if (positions.size() < 2) return;
    // Converted at queueing time, so a batch keeps its place on the picture even if the trace
    // object moves before LateUpdate.
    for (Vec2& p : positions) p = GetDrawPosition(p);
    queue_.push_back(std::move(positions));
}

void TracePainter::Fill() { renderer_.Fill(); }
void TracePainter::Clear() { renderer_.Clear(); }

void TracePainter::LateUpdate() {
    if (!started_ || !RenderTexture) return;
    // The brush settings are public fields without setters, so changes are found by comparing with
    // the values last sent.
    if ((BrushScale - previousBrushScale_).SqrLength() >= kMoveEps) {
        renderer_.SetBrushScale(BrushScale);
        previousBrushScale_ = BrushScale;
    }
    if (BrushTexture != previousBrushTexture_) {
        brush_.SetBrushTexture(BrushTexture);
        previousBrushTexture_ = BrushTexture;
    }
    renderer_.Update();
}

void TracePainter::NoteDrawPosition(Vec2 position) {
    drawPosition_ = GetDrawPosition(position);
    // Each new position joins the last one, so a curved path is stamped along its own points; a fresh
    // start (first position, or after drawing was switched off) is a single stamp.
    if (isStartPosition_ || !drawEndPosition_) {
        drawStartPosition_ = drawPosition_;
        drawEndPosition_ = drawPosition_;
        isStartPosition_ = false;
    } else {
        drawStartPosition_ = drawEndPosition_;
        drawEndPosition_ = drawPosition_;
    }
}

void TracePainter::UpdatePositions() {
    if (!canDraw_) return;
    engine::Transform* brushT = BrushObject.get();
    if (brushT) {
        Vec3 pos = brushT->position();
        // A resting brush adds nothing unless UpdateOnce asks for a pass; noting the same place
        // again then makes both ends equal and gives a single stamp.
        if ((pos - prevBrushObjectPosition_).SqrLength() < kMoveEps) {
            shouldUpdate_ = UpdateOnce;
            if (UpdateOnce) NoteDrawPosition(pos.xy());
        } else {
            shouldUpdate_ = true;
            NoteDrawPosition(pos.xy());
        }
        prevBrushObjectPosition_ = pos;
    }
    // Queued batches take precedence: the brush's own segment is skipped for this pass.
    if (!queue_.empty()) {
        for (const auto& batch : queue_) renderer_.DrawLines(batch);
        queue_.clear();
        if (drawEndPosition_) drawStartPosition_ = drawEndPosition_;
        return;
    }
    if ((shouldUpdate_ && canFillByPositions_) || UpdateOnce) {
        if (drawStartPosition_ && drawEndPosition_) {
            // Equal ends mean a fresh start or a resting brush, so one stamp replaces a line of no
            // length.
            if (*drawStartPosition_ == *drawEndPosition_) renderer_.DrawHole(drawPosition_);
            else renderer_.DrawLine(*drawStartPosition_, *drawEndPosition_);
        }
        UpdateOnce = false;
    }
}

} // namespace TraceCurve
