/*
 * Builds the shape-tracing game and its shapes in code and registers them as templates. The table
 * from Shapes() drives everything: each entry becomes one shape template, one name in the game's
 * list and one spoken clip. BuildShape makes a tracing half and a hidden pop-it half under one
 * root, and TracingPopItObject later swaps them. BuildGame makes the root with the camera, sounds,
 * hand and handler, which instantiates the shapes by name. RegisterShapeTracingPopIt has to run
 * before any of these templates is instantiated.
 */
#include "Tinyvale/Games/_QZ/ShapeTracingPopIt/ShapeTracingPopItGame.h"

#include <cmath>

#include "RyxBase/Core/GameTemplates/Tracing/TracingGameManager.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "RyxBase/TraceCurve/GeometryContainer.h"
#include "RyxBase/TraceCurve/TraceBrushMover.h"
#include "RyxBase/TraceCurve/TraceInput.h"
#include "RyxBase/TraceCurve/TracePainter.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PopIt/Common/PopItShapeArt.h"
#include "Tinyvale/Games/_QZ/ShapeTracingPopIt/ShapeTracingPopItGameHandler.h"
#include "Tinyvale/Games/_QZ/ShapeTracingPopIt/TracingPopItObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/VoiceOvers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintCanvas.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace _QZ::Games::ShapeTracingPopIt::Scripts {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kShapeSize = 5.2f; // world height of a shape

// Neither list may be empty: BuildShape takes rows.front() for the brush sprite, reads outline[0]
// and takes indexes modulo the outline's size.
struct TraceShape {
    const char* name;
    const char* spoken;
    engine::Color body;
    std::vector<std::string> rows;
    std::vector<Vec2> outline; // a closed outline, unit box -0.5 .. 0.5, traced in this order
};

// Places points counterclockwise from the angle turn, without repeating the first at the end. With
// inner above 0 the count doubles and odd points sit on the inner radius: 5 corners give 10
// points, 36 degrees apart, with the first tip at (0, 0.52) for radius 0.52 and turn 1.5708.
std::vector<Vec2> Regular(int corners, float radius, float turn, float inner = 0) {
    std::vector<Vec2> pts;
    int n = inner > 0 ? corners * 2 : corners;
    for (int i = 0; i < n; ++i) {
        float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        float r = (inner > 0 && (i & 1)) ? inner : radius;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// Built on the first call and never changed afterwards, so references to its entries stay valid.
// The order here is the order of play.
const std::vector<TraceShape>& Shapes() {
    static const std::vector<TraceShape> shapes = [] {
        std::vector<TraceShape> s;
        s.push_back({"Circle", "Circle!", {0.35f, 0.7f, 1.f, 1}, {"Blue", "Green"}, Regular(20, 0.5f, 1.5708f)});
        s.push_back({"Square", "Square!", {1.f, 0.55f, 0.3f, 1}, {"Orange", "Yellow"},
                     {{-0.45f, 0.45f}, {0.45f, 0.45f}, {0.45f, -0.45f}, {-0.45f, -0.45f}}});
        s.push_back({"Triangle", "Triangle!", {0.4f, 0.85f, 0.45f, 1}, {"Green", "Yellow"}, {{0, 0.5f}, {0.5f, -0.4f}, {-0.5f, -0.4f}}});
        s.push_back({"Star", "Star!", {1.f, 0.8f, 0.25f, 1}, {"Yellow", "Orange"}, Regular(5, 0.52f, 1.5708f, 0.26f)});
        std::vector<Vec2> heart;
        for (int i = 0; i < 24; ++i) {
            float t = 3.14159265f - 6.2831853f * static_cast<float>(i) / 24.f; // from the top notch, clockwise
            float x = 16 * std::pow(std::sin(t), 3.f);
            // The curve's y runs from -17 at the bottom tip to about 12 at the lobes, so adding 3
            // and dividing by 34 centres it and fits it into the unit box. The largest x, 16,
            // becomes 0.47.
            float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
            heart.push_back({x / 34.f, (y + 3) / 34.f});
        }
        // Point 0 is t = pi, the bottom tip at (0, -0.41). Point 12 is t = 0, where y = 13 - 5 - 2
        // - 1 = 5, which is the notch at (0, 0.235). Rotating by 12 makes the trace start at the
        // notch.
        std::rotate(heart.begin(), heart.begin() + 12, heart.end());
        s.push_back({"Heart", "Heart!", {1.f, 0.45f, 0.6f, 1}, {"Pink", "Red"}, heart});
        return s;
    }();
    return shapes;
}

// Registration and the game's list both take the name from here, so they cannot drift apart; the
// circle gives TracingPopIt_Circle.
std::string Template(const TraceShape& s) { return std::string("TracingPopIt_") + s.name; }

const PopItGames::Common::Scripts::PopItShapeArt& ArtOf(const TraceShape& s) {
    PopItGames::Common::Scripts::PopItShapeSpec spec;
    spec.name = std::string("Tracing") + s.name;
    std::vector<Vec2> outline = s.outline;
    // The lambda holds its own copy of the outline, so it does not depend on s or on this call
    // still being active.
    spec.mask = [outline] { return PopItGames::Common::Scripts::PolygonMask(outline); };
    spec.body = s.body;
    spec.bubbles.spacing = 0.14f;
    spec.grow = 0.03f;
    return PopItGames::Common::Scripts::ShapeArt(spec);
}

// The Tracing child starts active and the PopIt child inactive; finishing the trace reverses that.
// Both halves take their size from kShapeSize, so the pop-it appears where the traced picture was.
void BuildShape(engine::GameObject& root, const TraceShape& s) {
    auto* shape = root.AddComponent<TracingPopItObject>();
    const auto& art = ArtOf(s);
    // The mask box is the outline's box (the mask was drawn 200 px for 196 px of outline).
    const float scale = kShapeSize * 196.f / static_cast<float>(art.mask.height);
    // Turns a unit-box point into local units. With a mask 200 px high the scale is 5.2 * 196 /
    // 200 = 5.096, so the triangle's top at (0, 0.5) lands at y = 2.548.
    auto at = [&](Vec2 p) { return Vec3{p.x * scale, p.y * scale, 0}; };

    auto* tracingGo = engine::GameObject::Create("Tracing", root.transform());
    auto* source = tracingGo->AddComponent<engine::AudioSource>();
    source->SetVolume(0.5f);
    // Must stay the first child of Tracing: TracingPopItObject::Initialize looks for the
    // TraceInput on child 0, and without it the brush is not moved to the start.
    auto* inputGo = engine::GameObject::Create("Trace Input", tracingGo->transform());
    auto* figure = engine::GameObject::Create("Figure", tracingGo->transform());
    auto* container = figure->AddComponent<TraceCurve::GeometryContainer>();
    const size_t n = s.outline.size();
    // One stroke per outline point. The modulo closes the figure: the square's stroke 3 runs from
    // point 3 back to point 0. Stroke 0 alone has ShouldContinue false, as it has no stroke before
    // it.
    for (size_t i = 0; i < n; ++i) {
        auto* g = engine::GameObject::Create("Stroke " + std::to_string(i), figure->transform())->AddComponent<TraceCurve::Line>();
        g->Start = at(s.outline[i]);
        g->End = at(s.outline[(i + 1) % n]);
        g->ShouldContinue = i > 0;
        container->Objects.emplace_back(g);
    }
    // Where to trace: a pale band along the outline, with a dot at the start.
    auto* guideGo = engine::GameObject::Create("Guide", tracingGo->transform());
    auto* guide = guideGo->AddComponent<engine::LineRenderer>();
    std::vector<Vec3> loop;
    // Runs to n inclusive so that the first point comes again at the end and the band closes; the
    // square gives 5 positions.
    for (size_t i = 0; i <= n; ++i) loop.push_back(at(s.outline[i % n]));
    guide->SetPositions(loop);
    guide->startWidth = guide->endWidth = 0.75f;
    guide->startColor = guide->endColor = {1, 1, 1, 0.85f};
    guide->numCapVertices = guide->numCornerVertices = 6;
    guide->sortingOrder = -2;
    // What the finger uncovers: the shape's own body.
    auto* pictureGo = engine::GameObject::Create("Picture", tracingGo->transform());
    // A texture of its own: the brush uncovers it through a mask of the texture's own size.
    auto* picture = pictureGo->AddComponent<engine::SpriteRenderer>();
    // The mask height over kShapeSize gives the pixels per unit: 200 / 5.2 is about 38.5, so a
    // body image as high as the mask shows 5.2 units tall. Without a body image the renderer is
    // left with no sprite.
    if (art.bodyImage)
        picture->sprite = engine::Sprite::FromTexture(engine::Texture2D::FromImage(*art.bodyImage, "Tracing " + std::string(s.name)),
                                                      static_cast<float>(art.mask.height) / kShapeSize);
    // The guide lies at -2, the picture at 0 and the brush at 5, so the uncovered body covers the
    // guide and the brush stays on top.
    picture->sortingOrder = 0;
    auto* brush = engine::GameObject::Create("Brush", tracingGo->transform());
    brush->transform()->SetLocalPosition({0, 0, -0.1f});
    auto* brushArt = brush->AddComponent<engine::SpriteRenderer>();
    // The brush looks like a bubble of the shape's first row colour, Popit_Bubble_Blue for the
    // circle.
    brushArt->sprite = engine::SpriteCache::Get("Popit_Bubble_" + s.rows.front(), 80, 100);
    brushArt->sortingOrder = 5;
    brush->transform()->SetLocalScale({1.1f, 1.1f, 1});

    auto* painter = inputGo->AddComponent<TraceCurve::TracePainter>();
    painter->TraceObject = pictureGo->transform();
    painter->BrushObject = brush->transform();
    painter->BrushTexture = engine::Texture2D::FromImage(engine::MakeRoundBrush(64));
    painter->BrushScale = {0.9f, 0.9f};
    painter->RenderTextureQuality = TraceCurve::TracePainter::Quality::Medium;
    auto* mover = inputGo->AddComponent<TraceCurve::TraceBrushMover>();
    mover->Speed = 1.5f;
    auto* input = inputGo->AddComponent<TraceCurve::TraceInput>();
    // TracingPopItObject::Initialize also reads the painter and the container back from this input
    // to find the brush and the first stroke.
    input->TracePainter = painter;
    input->GeometryContainer = container;
    input->BrushMover = mover;
    input->ConnectRadius = 0.35f;
    input->BreakRange = 2.5f;
    auto* manager = tracingGo->AddComponent<RyxBase::Core::GameTemplates::Tracing::TracingGameManager>();
    manager->_traceInput = input;
    engine::Ref<TracingPopItObject> self(shape);
    // This listener swaps the tracing half for the pop-it. The sound listeners on the same event
    // are added later, in Initialize.
    manager->OnTraceComplete.AddListener([self] {
        if (self) self->OnTraceComplete();
    });

    auto* popGo = engine::GameObject::Create("PopIt", root.transform());
    auto* pop = PopItGames::Common::Scripts::BuildShapePopIt(*popGo, art, kShapeSize, s.rows, 2);
    (void)pop;
    // Hidden until TracingPopItObject::OnTraceComplete activates it.
    popGo->SetActive(false);
    auto* hintStart = engine::GameObject::Create("Hint Start", root.transform());
    hintStart->transform()->SetLocalPosition(at(s.outline[0]));
    auto* hintEnd = engine::GameObject::Create("Hint End", root.transform());
    // The hand is shown moving along the first stroke, from point 0 to point 1. The modulo keeps
    // the index valid even for an outline of one point.
    hintEnd->transform()->SetLocalPosition(at(s.outline[1 % n]));

    // These references must be set before the game handler calls Initialize, which uses the first
    // two directly and the hints through StartTutorial.
    shape->tracingGame = engine::Ref<RyxBase::Core::GameTemplates::Tracing::TracingGameManager>(manager);
    shape->popItObject = engine::Ref<PopItGames::Common::Scripts::PopItObjectHandler>(popGo->GetComponent<PopItGames::Common::Scripts::PopItObjectHandler>());
    shape->tutorialStartTransform = engine::Ref<engine::Transform>(hintStart->transform());
    shape->tutorialEndTransform = engine::Ref<engine::Transform>(hintEnd->transform());
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.96f, 0.94f, 1.f, 1});
    // Has to sit on the same object as the game handler, whose Start finds it with GetComponent.
    root.AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    auto* spawn = engine::GameObject::Create("Spawn", root.transform());
    spawn->transform()->SetLocalPosition({0, -0.3f, 0});
    auto* hand = engine::Instantiate(RyxBase::Samples::kHandTutorialHand, root.transform());
    auto* ps = PopItGames::Common::Scripts::AddParticleEffect(root.transform(), "Pop Complete", "FireworkBurst");

    auto* game = root.AddComponent<ShapeTracingPopItGameHandler>();
    // Names and voice clips are added in the same loop because the handler uses one index for both
    // lists.
    for (const auto& s : Shapes()) {
        game->tracingObjects.push_back(Template(s));
        game->shapeSounds.push_back(engine::VoiceOvers::Say(s.spoken));
    }
    game->popSound = engine::SoundSynth::Get("pop_popit");
    game->tracingCompleteSound = engine::SoundSynth::Get("chime");
    game->popCompleteSound = engine::SoundSynth::Get("tada");
    game->tracingSound = engine::SoundSynth::Get("trace_hum");
    game->onPopCompleteParticle = engine::Ref<engine::ParticleSystem>(ps);
    game->spawnPosTransform = engine::Ref<engine::Transform>(spawn->transform());
    // Without a hand the reference stays null, and the handler then plays no tutorial.
    if (hand)
        game->handTutorial = engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>(
            hand->GetComponent<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>());
}

} // namespace

const std::vector<std::string>& TracingShapes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& s : Shapes()) v.push_back(Template(s));
        return v;
    }();
    return names;
}

void RegisterShapeTracingPopIt() {
    RyxBase::Samples::RegisterFeedbackTemplates();
    // Captures the entry by reference, which holds because Shapes() returns a static list. Nothing
    // is built here; BuildShape runs when the template is instantiated.
    for (const auto& s : Shapes()) engine::Templates::Register(Template(s), [&s](engine::GameObject& g) { BuildShape(g, s); });
    engine::Templates::Register(kShapeTracingTemplate, BuildGame);
}

} // namespace _QZ::Games::ShapeTracingPopIt::Scripts
