/*
 * Assembles two playable games in code, each by a builder that fills the root object of a
 * template. In the sorter a shape and its box carry the same key, and a counter shared by the
 * boxes ends the game once all three are filled. The dots game lays out markers, lines, pen and
 * picture, then hands them to its pen and handler components. Its dots and shine are passed as
 * template names, so the registration at the end must supply templates under those same names.
 */
#include "RyxBase/Samples/FrameworkSamples.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Scripts/MiniGame.h"
#include "RyxBase/GameTemplates/ConnectTheDots/Scripts/CTDHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "RyxBase/GameUtils/Scripts/Basic/HoverActions/TimerHoverAction.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace RyxBase::Samples {

namespace {

using GameUtils::Scripts::AnimationType;
using GameUtils::Scripts::Container;
using GameUtils::Scripts::SpriteRendererGroup;
using GameUtils::Scripts::Basic::Draggable;

constexpr float kPixelsPerUnit = 100;

// The art of an object sits on a child of its own, scaled to the asked height, so that the object
// itself keeps unit scale for the scale tweens the framework gives it.
engine::SpriteRenderer* AddSprite(engine::GameObject& go, const std::string& name, float worldHeight, engine::Color tint,
                                  const char* layer, int order = 0) {
    auto* art = engine::GameObject::Create("Art", go.transform());
    auto* r = art->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get(name, static_cast<int>(worldHeight * kPixelsPerUnit), kPixelsPerUnit);
    float natural = r->sprite ? r->sprite->size().y : 0.f;
    // Scales by the height the sprite really has: one that is 1.3 units high but wanted at 2.6
    // gets a scale of 2. A missing sprite or a zero height keeps scale 1, which avoids dividing by
    // zero.
    float scale = natural > 0 ? worldHeight / natural : 1.f;
    art->transform()->SetLocalScale({scale, scale, 1});
    r->color = tint;
    r->SetSortingLayerName(layer);
    r->sortingOrder = order;
    return r;
}

// A game run on its own (outside the game screen) brings its own camera.
void EnsureCamera(engine::GameObject& root) {
    // An existing main camera is left alone, so the host screen keeps its own view and background.
    if (engine::Camera::main()) return;
    auto* cam = engine::GameObject::Create("Main Camera", root.transform());
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.98f, 0.93f, 0.78f, 1};
}

// The key becomes the tag on both the shape and its box, which is what pairs them. shapeX places
// the shape in the lower row and boxX the box in the upper row; the values differ within each
// item, so no shape starts straight below its own box.
struct SortItem {
    const char* key;
    const char* sprite;
    engine::Color color;
    float shapeX, boxX;
};

void BuildSorter(engine::GameObject& root) {
    EnsureCamera(root);
    auto* game = root.AddComponent<Core::Scripts::MiniGame>();
    const SortItem items[] = {
        {"circle", "Circle", {0.96f, 0.33f, 0.36f, 1}, -5, 0},
        {"square", "Square_Rounded", {0.24f, 0.65f, 0.96f, 1}, 0, 5},
        {"star", "Star", {1, 0.8f, 0.18f, 1}, 5, -5},
    };
    // The listeners run long after this function has returned, so the count lives in shared memory
    // that they own together.
    auto placed = std::make_shared<int>(0);
    engine::Ref<Core::Scripts::MiniGame> gameRef(game);
    for (const SortItem& item : items) {
        // The box: a soft tile with a faint picture of the shape it takes.
        auto* box = engine::GameObject::Create(std::string("Box ") + item.key, root.transform());
        box->transform()->SetLocalPosition({item.boxX, 2.4f, 0});
        AddSprite(*box, "Square_Rounded", 2.6f, {1, 1, 1, 0.9f}, "Background");
        box->AddComponent<engine::BoxCollider2D>()->SetSize({2.6f, 2.6f});
        auto* hint = engine::GameObject::Create("Hint", box->transform());
        AddSprite(*hint, item.sprite, 1.4f, {item.color.r, item.color.g, item.color.b, 0.25f}, "Background", 1);
        auto* container = box->AddComponent<Container>();
        container->tagToCompare = item.key;
        container->storageParent = box->transform();
        container->useFixedPositions = true;
        // A single slot in the middle, for the one shape that the box takes.
        container->fixedPositions = {{0, 0, 0}};
        container->animate = true;
        container->animationType = AnimationType::Jump;
        container->animDuration = 0.45f;
        container->jumpHeight = 1.2f;
        container->setSortingLayer = true;
        container->sortingLayer = "Midground";
        // The 3 is the number of items above and has to change with it. Because the test is for
        // equality, EndGame is called at the third placement and not again if the count goes
        // higher.
        container->onHandleInteraction.AddListener([placed, gameRef](engine::Transform*) {
            if (++*placed == 3 && gameRef) gameRef->EndGame(1.f);
        });

        auto* shape = engine::GameObject::Create(std::string("Shape ") + item.key, root.transform());
        // A z of -1 brings the shapes nearer the camera than the boxes, which lie at 0.
        shape->transform()->SetLocalPosition({item.shapeX, -3, -1});
        AddSprite(*shape, item.sprite, 1.4f, item.color, "Foreground");
        // The collider sits on the unscaled object, not on the art child, so its radius is plainly
        // half of the 1.4 units the art is scaled to.
        shape->AddComponent<engine::CircleCollider2D>()->SetRadius(0.7f);
        auto* drag = shape->AddComponent<Draggable>();
        drag->tagToCompare = item.key;
        drag->playCorrectFeedbackSound = true;
        drag->playIncorrectFeedbackSound = true;
        drag->shouldScale = true;
        drag->draggingScale = 1.15f;
        drag->setSortingOrder = true;
        drag->sortingOrder = 10;
        // The listener is stored in the very draggable it acts on, so it holds a Ref and tests it
        // before use.
        engine::Ref<Draggable> dragRef(drag);
        // A shape in its box stays there.
        drag->onCorrectHandledEvent.AddListener([dragRef] { if (dragRef) dragRef->SetIsDraggable(false); });
    }
}

// Five points on a circle of radius 3.6 whose centre is lowered by 0.3, starting at the top and
// going anticlockwise in steps of 72 degrees. Index 0 lies at 90 degrees, giving (0, 3.3); index 1
// at 162 degrees, giving about (-3.42, 0.81). The list is computed once and then reused.
const std::vector<engine::Vec3>& StarDots() {
    static const std::vector<engine::Vec3> dots = [] {
        std::vector<engine::Vec3> out;
        for (int i = 0; i < 5; ++i) {
            float a = 3.14159265f * (0.5f + 0.4f * static_cast<float>(i));
            out.push_back({3.6f * std::cos(a), 3.6f * std::sin(a) - 0.3f, 0});
        }
        return out;
    }();
    return dots;
}

// Indexes count from 0 and names from 1, so index 0 ends in "Dot1". The handler's list and the
// registration both use this function, which keeps their names matched.
std::string DotTemplate(int i) { return "ConnectTheDotsSampleDot" + std::to_string(i + 1); }

void BuildConnectTheDots(engine::GameObject& root) {
    EnsureCamera(root);
    const auto& dots = StarDots();

    auto* image = engine::GameObject::Create("Final Image", root.transform());
    // The y of -0.3 matches the lowered centre of the dots' circle, and a z of 1 puts the picture
    // behind them.
    image->transform()->SetLocalPosition({0, -0.3f, 1});
    AddSprite(*image, "Star", 7.5f, {1, 1, 1, 1}, "Background");
    auto* imageGroup = image->AddComponent<SpriteRendererGroup>();
    // The art child must exist by now, since the group collects the renderers found among its
    // children.
    imageGroup->PopulateSpriteRenderersWithChildren();

    auto* dotsParent = engine::GameObject::Create("Dots", root.transform());
    // These children are bare position markers; the visible discs come from the templates named in
    // dotsRenderLst.
    for (const auto& p : dots) engine::GameObject::Create("dot", dotsParent->transform())->transform()->SetLocalPosition(p);

    auto* completed = engine::GameObject::Create("Completed Line", root.transform())->AddComponent<engine::LineRenderer>();
    auto* current = engine::GameObject::Create("Current Line", root.transform())->AddComponent<engine::LineRenderer>();
    // Both lines get the same width, colour and rounding, so the finished part and the part being
    // drawn look like one stroke.
    for (engine::LineRenderer* line : {completed, current}) {
        line->startWidth = line->endWidth = 0.16f;
        line->startColor = line->endColor = {0.45f, 0.25f, 0.85f, 1};
        line->numCapVertices = 4;
        line->numCornerVertices = 4;
        line->SetSortingLayerName("Midground");
    }

    auto* penObject = engine::GameObject::Create("Pen", root.transform());
    AddSprite(*penObject, "emoji:\xE2\x9C\x8F\xEF\xB8\x8F", 1.2f, {1, 1, 1, 1}, "Foreground");
    penObject->AddComponent<engine::CircleCollider2D>()->SetRadius(0.45f);
    auto* timer = penObject->AddComponent<GameUtils::Scripts::Basic::HoverActions::TimerHoverAction>();
    // A child's quick swipe joins two dots: the pen keeps up with the finger (a 0.3 s lag left it
    // behind when the finger lifted) and a touch of the dot is enough.
    timer->TimeInSeconds = 0.05f;
    auto* pen = penObject->AddComponent<GameUtils::Connect_The_Dots::Scripts::CTDPen>();
    pen->dragDelay = 0.1f;
    pen->isHover = true;
    pen->completedLineRenderer = completed;
    pen->currentLineRenderer = current;
    // This name must match the shine template registered at the end of the file.
    pen->_shineForLinerendererLst = {"ConnectTheDotsSampleShine"};

    auto* handler = root.AddComponent<GameTemplates::ConnectTheDots::Scripts::CTDHandler>();
    handler->dotsParent = dotsParent->transform();
    handler->_finalImage = imageGroup;
    handler->gameCompletedSound = engine::SoundSynth::Get("sparkle");
    // One template name per marker, added in the same order as the children of dotsParent.
    for (size_t i = 0; i < dots.size(); ++i) handler->dotsRenderLst.push_back(DotTemplate(static_cast<int>(i)));
}

} // namespace

// Besides the two games, this registers the smaller templates that the dots game refers to by
// name.
void RegisterFrameworkSamples() {
    engine::Templates::Register(kSorterSample, BuildSorter);
    engine::Templates::Register(kConnectTheDotsSample, BuildConnectTheDots);
    // The count has to match the number of points in StarDots, because the builder names one
    // template for each. The index is captured by value, so each template keeps its own number.
    for (int i = 0; i < 5; ++i)
        engine::Templates::Register(DotTemplate(i), [i](engine::GameObject& g) {
            // The dot's own renderer is the one the picture tints as the pen passes.
            auto* disc = g.AddComponent<engine::SpriteRenderer>();
            disc->sprite = engine::SpriteCache::Get("Circle", 100, kPixelsPerUnit);
            disc->SetSortingLayerName("Midground");
            auto* number = engine::GameObject::Create("Number", g.transform());
            // The number lies a hair nearer the camera than its disc and also has the higher
            // sorting order.
            number->transform()->SetLocalPosition({0, 0, -0.01f});
            AddSprite(*number, "text:" + std::to_string(i + 1), 0.55f, {0.2f, 0.2f, 0.3f, 1}, "Midground", 1);
        });
    engine::Templates::Register("ConnectTheDotsSampleShine", [](engine::GameObject& g) {
        AddSprite(g, "Star", 0.35f, {1, 1, 1, 0.9f}, "Midground", 2);
    });
}

} // namespace RyxBase::Samples
