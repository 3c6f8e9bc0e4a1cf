/*
 * Builds a tracing game and a colouring game from framework components, with pictures computed
 * pixel by pixel. The tracing builder describes a letter as strokes, wires painter, brush mover
 * and input to them, and repaints the strokes from the container's points when the trace is
 * complete. The colouring builder cuts a house into parts with inside tests, which serve both for
 * the white fills and for the dark outline. Part pictures, positions and colliders all convert
 * pixels to units with the same constant, so they stay aligned if it changes.
 */
#include "RyxBase/Samples/TracingSamples.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "RyxBase/Core/GameTemplates/Coloring/ColoringSprite.h"
#include "RyxBase/Core/GameTemplates/Tracing/TracingGameManager.h"
#include "RyxBase/TraceCurve/GeometryContainer.h"
#include "RyxBase/TraceCurve/TraceBrushMover.h"
#include "RyxBase/TraceCurve/TraceInput.h"
#include "RyxBase/TraceCurve/TracePainter.h"
#include "core/CommonSound.h"
#include "core/PluginManager.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintCanvas.h"
#include "engine/paint/PaintManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace RyxBase::Samples {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr float kPixelsPerUnit = 64;

// A game run on its own (outside the game screen) brings its own camera.
void EnsureCamera(engine::GameObject& root) {
    // Only a root without a main camera gets one, so a host screen's camera is never doubled.
    if (engine::Camera::main()) return;
    auto* cam = engine::GameObject::Create("Main Camera", root.transform());
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->backgroundColor = {0.98f, 0.93f, 0.78f, 1};
}

// The image is moved into the texture, so callers hand it over. At 64 pixels per unit a 512-pixel
// picture is 8 units wide.
engine::SpriteRenderer* AddImage(engine::GameObject& go, engine::Image img, const char* layer, int order = 0) {
    auto* r = go.AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite::FromTexture(engine::Texture2D::FromImage(std::move(img)), kPixelsPerUnit);
    r->SetSortingLayerName(layer);
    r->sortingOrder = order;
    return r;
}

// Expects a hue that is not negative; 1 wraps round to red. The hue picks one of six sectors,
// where c is the strongest channel, x the middle one, and m lifts all three to the asked
// brightness. For (0.25, 0.75, 1), c is 0.75, x is 0.375 and m is 0.25; sector 1 then gives
// (0.625, 1, 0.25).
Color Hsv(float h, float s, float v) {
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6, 2.f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    int i = static_cast<int>(h * 6) % 6;
    if (i == 0) r = c, g = x;
    else if (i == 1) r = x, g = c;
    else if (i == 2) g = c, b = x;
    else if (i == 3) g = x, b = c;
    else if (i == 4) r = x, b = c;
    else r = c, b = x;
    return {r + m, g + m, b + m, 1};
}

// Packs red into the top byte and alpha into the lowest, the same order as the hex colour of the
// house's outline. Values are clamped before the conversion, and the added half rounds to nearest:
// 0.5 becomes 128.
uint32_t Rgba(Color c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

// ---- tracing ----

// Shows the figure's path in pale dashes under the picture once the container has its points.
class TracingGuide : public engine::Component {
public:
    engine::Ref<TraceCurve::GeometryContainer> container;
    void Update() override {
        auto* c = container.get();
        // The container may fill its segments some frames after this component starts, so the
        // check repeats until they are there. The flag then keeps the guides from being created
        // again.
        if (drawn_ || !c || c->SegmentsData.empty()) return;
        drawn_ = true;
        for (const auto& g : c->SegmentsData) {
            auto* go = engine::GameObject::Create("Guide", transform());
            if (g.Object && g.Object->CurveType() == TraceCurve::Geometry::Type::Dot) {
                auto* r = go->AddComponent<engine::SpriteRenderer>();
                // 64 pixels at 64 / 0.9 pixels per unit make a disc 0.9 units across, slightly
                // wider than the 0.8 of the dashes.
                r->sprite = engine::SpriteCache::Get("Circle", 64, 64 / 0.9f);
                r->color = {1, 1, 1, 0.7f};
                r->SetSortingLayerName("Background");
                // A dot has no length to draw a line along, so its first point is enough to place
                // the disc.
                go->transform()->SetPosition(g.Points.front());
                continue;
            }
            auto* line = go->AddComponent<engine::LineRenderer>();
            line->SetPositions(g.Points);
            line->startWidth = line->endWidth = 0.8f;
            line->startColor = line->endColor = {1, 1, 1, 0.7f};
            line->numCapVertices = line->numCornerVertices = 6;
            line->SetSortingLayerName("Background");
        }
    }

private:
    bool drawn_ = false;
};

// The hue follows x + y / 3, which makes the colour bands slant. For 512 by 512 the largest sum is
// 511 + 170 = 681 and the divisor is 682, so the hue stays below 1 and red does not come round
// again at the far corner.
engine::Image RainbowPicture(int w, int h) {
    engine::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.SetPixel(x, y, Rgba(Hsv(static_cast<float>(x + y / 3) / (w + h / 3), 0.75f, 1.f)));
    return img;
}

void BuildTracing(engine::GameObject& root) {
    EnsureCamera(root);
    auto* picture = engine::GameObject::Create("Picture", root.transform());
    AddImage(*picture, RainbowPicture(512, 512), "Midground");

    auto* figure = engine::GameObject::Create("Figure", root.transform());
    auto* container = figure->AddComponent<TraceCurve::GeometryContainer>();
    // A "j": the stem, its hook without lifting the finger, then the dot after a glide.
    auto shape = [&](auto* g, Vec3 a, Vec3 b, bool cont) {
        g->Start = a, g->End = b, g->ShouldContinue = cont;
        // The order of the calls below is the order of the strokes in the container: stem, hook,
        // dot.
        container->Objects.emplace_back(g);
        return g;
    };
    auto make = [&](const char* name) { return engine::GameObject::Create(name, figure->transform()); };
    shape(make("Stem")->AddComponent<TraceCurve::Line>(), {0.8f, 1.2f, 0}, {0.8f, -1.4f, 0}, false);
    // The hook starts exactly where the stem ends, and its last argument marks it as continuing
    // that stroke.
    auto* hook = shape(make("Hook")->AddComponent<TraceCurve::Curve>(), {0.8f, -1.4f, 0}, {-1.6f, -1.6f, 0}, true);
    // Both tangents lie at y -3.2, straight below their ends, which bends the hook into a U.
    hook->StartTangent = {0.8f, -3.2f, 0};
    hook->EndTangent = {-1.6f, -3.2f, 0};
    // Both ends are the same point, as a dot has no extent.
    shape(make("Dot")->AddComponent<TraceCurve::Dot>(), {0.8f, 2.6f, 0}, {0.8f, 2.6f, 0}, false);

    auto* guide = engine::GameObject::Create("Guides", root.transform());
    guide->AddComponent<TracingGuide>()->container = container;

    auto* brush = engine::GameObject::Create("Brush", root.transform());
    // The brush waits at the top of the stem, the start of the first stroke, and a little nearer
    // the camera than the figure.
    brush->transform()->SetLocalPosition({0.8f, 1.2f, -0.1f});
    auto* brushArt = brush->AddComponent<engine::SpriteRenderer>();
    brushArt->sprite = engine::SpriteCache::Get("Circle", 64, 64 / 0.9f);
    brushArt->color = {1, 0.45f, 0.2f, 1};
    brushArt->SetSortingLayerName("Foreground");

    auto* tracing = engine::GameObject::Create("Tracing", root.transform());
    auto* painter = tracing->AddComponent<TraceCurve::TracePainter>();
    painter->TraceObject = picture->transform();
    painter->BrushObject = brush->transform();
    painter->BrushTexture = engine::Texture2D::FromImage(engine::MakeRoundBrush(64));
    painter->BrushScale = {0.8f, 0.8f};
    painter->RenderTextureQuality = TraceCurve::TracePainter::Quality::Medium;

    auto* mover = tracing->AddComponent<TraceCurve::TraceBrushMover>();
    mover->Speed = 1.5f;
    auto* input = tracing->AddComponent<TraceCurve::TraceInput>();
    // The input component ties the others together, so painter, container and mover are all
    // created before it.
    input->TracePainter = painter;
    input->GeometryContainer = container;
    input->BrushMover = mover;
    input->ConnectRadius = 0.3f;
    input->BreakRange = 2.5f;

    auto* manager = root.AddComponent<Core::GameTemplates::Tracing::TracingGameManager>();
    manager->_traceInput = input;
    // The listener can run long after this builder has returned, so it keeps Refs and tests them
    // before painting.
    engine::Ref<TraceCurve::TracePainter> reveal(painter);
    engine::Ref<TraceCurve::GeometryContainer> traced(container);
    manager->OnTraceComplete.AddListener([reveal, traced] {
        // The sound comes ahead of the check on painter and container, so it does not depend on
        // them. Without a plugin manager the game simply stays silent.
        if (auto* app = PluginManager::Instance()) app->PlaySound(CommonSound::RightFeedback);
        // The finished figure shows whole: every stroke painted with the brush, so the picture shows
        // through the figure's own shape, not its whole rectangle.
        if (!reveal || !traced) return;
        for (const auto& g : traced->SegmentsData) {
            std::vector<Vec2> path;
            // The stroke points are taken from the container's own space into world space, and z
            // is dropped because painting is flat.
            for (const Vec3& p : g.Points) path.push_back(traced->transform()->TransformPoint(p).xy());
            // A dot yields a single point; repeating it gives the painter a path with a start and
            // an end, a stroke of zero length.
            if (path.size() == 1) path.push_back(path.front());
            reveal->AddToRenderQueue(std::move(path));
        }
    });
    manager->OnTraceStart.AddListener([] {
        if (auto* app = PluginManager::Instance()) app->PlaySound(CommonSound::PencilPick);
    });
}

// ---- colouring ----

using Inside = std::function<bool(float x, float y)>;

// One part of the drawing, cut to its own box: white inside, clear outside; placed where it belongs.
// Presses reach it through a collider over its box (or the outline given in the part's own pixels).
engine::SpriteRenderer* AddPart(engine::GameObject& parent, const char* name, const Inside& inside, int x0, int y0,
                                int x1, int y1, int canvasSize, int order, std::vector<Vec2> outline = {}) {
    engine::Image img(x1 - x0, y1 - y0, 0x00000000);
    // Each pixel is tested at its centre. The drawing's y grows upwards while image rows run
    // downwards, so rows are flipped: for the door, from 40 to 180, y = 40 lands in row 139, the
    // bottom one.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (inside(x + 0.5f, y + 0.5f)) img.SetPixel(x - x0, y1 - 1 - y, 0xFFFFFFFF);
    auto* go = engine::GameObject::Create(name, parent.transform());
    float half = canvasSize / 2.f;
    Vec2 centre{(x0 + x1) / 2.f, (y0 + y1) / 2.f};
    // The drawing's centre becomes the parent's origin. The door's centre (256, 110) is 146 pixels
    // below the middle of a 512 canvas, so it sits at about (0, -2.28).
    go->transform()->SetLocalPosition({(centre.x - half) / kPixelsPerUnit, (centre.y - half) / kPixelsPerUnit, 0});
    if (outline.empty()) {
        go->AddComponent<engine::BoxCollider2D>()->SetSize({(x1 - x0) / kPixelsPerUnit, (y1 - y0) / kPixelsPerUnit});
    } else {
        // Outline points are given in drawing pixels and become units from the part's centre: the
        // roof's peak (256, 440), with its centre at (256, 360), turns into (0, 1.25).
        for (Vec2& p : outline) p = (p - centre) / kPixelsPerUnit;
        go->AddComponent<engine::PolygonCollider2D>()->SetPoints(std::move(outline));
    }
    return AddImage(*go, std::move(img), "Midground", order);
}

void BuildColoring(engine::GameObject& root) {
    EnsureCamera(root);
    const int n = 512;
    auto* picture = engine::GameObject::Create("House", root.transform());
    // The lower bounds are inclusive and the upper ones exclusive, so wall and roof meet at y =
    // 280 without sharing a pixel.
    auto inWall = [](float x, float y) { return x >= 96 && x < 416 && y >= 40 && y < 280; };
    auto inDoor = [](float x, float y) { return x >= 216 && x < 296 && y >= 40 && y < 180; };
    auto inLeftWindow = [](float x, float y) { return x >= 120 && x < 190 && y >= 170 && y < 240; };
    auto inRightWindow = [](float x, float y) { return x >= 322 && x < 392 && y >= 170 && y < 240; };
    // The wall's picture leaves holes for the door and windows, but its box collider still covers
    // them; their higher sorting order is what sets them in front.
    auto inWindow = [=](float x, float y) { return inLeftWindow(x, y) || inRightWindow(x, y); };
    // The half width is 200 at y = 280 and shrinks to 0 at 440, the same triangle as the outline
    // passed for the roof's collider. Change one and the other must follow.
    auto inRoof = [](float x, float y) { return y >= 280 && y < 440 && std::fabs(x - 256) < (440 - y) * 1.25f; };
    // Door and windows lie over the wall, so a press there reaches them first.
    std::vector<engine::SpriteRenderer*> parts = {
        AddPart(*picture, "Wall", [&](float x, float y) { return inWall(x, y) && !inDoor(x, y) && !inWindow(x, y); }, 96, 40, 416, 280, n, 0),
        AddPart(*picture, "Door", inDoor, 216, 40, 296, 180, n, 1),
        AddPart(*picture, "LeftWindow", inLeftWindow, 120, 170, 190, 240, n, 1),
        AddPart(*picture, "RightWindow", inRightWindow, 322, 170, 392, 240, n, 1),
        AddPart(*picture, "Roof", inRoof, 56, 280, 456, 440, n, 0, {{56, 280}, {456, 280}, {256, 440}}),
    };
    // The outline over every part: the rim of each shape.
    auto anyPart = [&](float x, float y) { return inWall(x, y) || inRoof(x, y); };
    engine::Image border(n, n, 0x00000000);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            // A pixel is on the rim when it is inside the shape but a point 3 pixels to a side,
            // above or below is outside. The line is therefore drawn inwards: at the door's left
            // side, columns 216 to 218 are dark and 219 is not.
            auto edge = [&](const Inside& f) {
                bool in = f(fx, fy);
                return in && (!f(fx - 3, fy) || !f(fx + 3, fy) || !f(fx, fy - 3) || !f(fx, fy + 3));
            };
            // The roof is tested separately as well, because anyPart merges it with the wall and
            // would leave out the line where they meet.
            if (edge(anyPart) || edge(inDoor) || edge(inWindow) || edge(inRoof)) border.SetPixel(x, n - 1 - y, 0x3A2A4AFF);
        }
    auto* borderGo = engine::GameObject::Create("Border", picture->transform());
    // Order 5 draws the outline over the parts, which use 0 and 1.
    auto* borderRenderer = AddImage(*borderGo, std::move(border), "Midground", 5);

    auto* coloring = picture->AddComponent<Core::GameTemplates::Coloring::ColoringSprite>();
    for (auto* p : parts) coloring->parts.emplace_back(p);
    coloring->border = borderRenderer;
    coloring->FillDuration = 0.8f;
    coloring->CurrentBrushData.BrushSize = 0.3f;
    coloring->CurrentBrushData.UseGradient = true;
    coloring->CurrentBrushData.GradientSize = 0.6f;
    coloring->CurrentBrushData.GradientColor = {1, 1, 1, 0.35f};
    coloring->CurrentBrushData.GradientBrushTexture = engine::Texture2D::FromImage(engine::MakeRoundBrush(64));
    coloring->SetIsBucketColoring(true);
    // Each tap picks the next colour of the palette.
    engine::Ref<Core::GameTemplates::Coloring::ColoringSprite> self(coloring);
    // The counter must survive this function and keep its value between taps, so the listener
    // shares ownership of it.
    auto next = std::make_shared<int>(0);
    coloring->OnPointerDown.AddListener([self, next](engine::PaintManager*) {
        static const Color palette[] = {{0.95f, 0.3f, 0.3f, 1}, {0.3f, 0.7f, 0.95f, 1}, {0.98f, 0.8f, 0.2f, 1},
                                        {0.45f, 0.8f, 0.35f, 1}, {0.7f, 0.45f, 0.9f, 1}};
        if (!self) return;
        // The remainder brings the count back to the start of the palette: with five colours the
        // sixth tap, at count 5, uses the first again.
        self->CurrentBrushData.BrushColor = palette[static_cast<size_t>(*next) % std::size(palette)];
        ++*next;
    });
    // The sound is fetched once and kept by the listener, so a tap only has to play it.
    auto splash = engine::SoundSynth::Get("splash");
    coloring->OnPointerDown.AddListener([splash](engine::PaintManager*) {
        if (auto* app = PluginManager::Instance()) app->PlaySound(splash);
    });
}

} // namespace

// Has to run before either sample is asked for by name; the games themselves are built only when
// their template is used.
void RegisterTracingSamples() {
    engine::Templates::Register(kTracingSample, BuildTracing);
    engine::Templates::Register(kColoringSample, BuildColoring);
}

} // namespace RyxBase::Samples
