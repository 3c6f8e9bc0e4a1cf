/*
 * Defines the art, the object templates and the block layouts of two physics toys, one with a
 * roped ball and block towers, the other with balls rolling down slopes. RegisterPhysicsToys is
 * the way in: it registers the drawing recipes once, then the templates whose builder functions
 * assemble the objects. Recipes, templates and layouts are tied together by name strings, so a
 * block's name must be the same in the kind table and in Structures. World sizes and painter
 * coordinates are linked by 100 painter units to a world unit, 50 for the backdrops.
 */
#include "Tinyvale/Games/PhysicsToys/PhysicsToysGame.h"

#include <cmath>
#include <memory>
#include <string>

#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PhysicsToys/BallDrop.h"
#include "core/ScreenBoundsManager.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace PhysicsToys {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler;

// Shared by the grass strip of the demolition toy and by Structures, so the blocks follow when it
// is moved.
constexpr float kGroundTop = -4.6f;
constexpr float kBallRadius = 0.8f;
// With the rope length below, the ball starts at (0.2, -2). Its underside is then at -2.8, which
// leaves 1.8 units above the grass.
constexpr engine::Vec3 kHook{0.2f, 5.0f, 0};
constexpr float kRopeLength = 7.0f;

PaintColor Shade(unsigned rgba, float f) {
    PaintColor c = PaintColor::Hex(rgba);
    return {std::min(1.f, c.r * f), std::min(1.f, c.g * f), std::min(1.f, c.b * f), c.a};
}

// One kind of toy block: its art, size and shape.
struct BlockKind {
    const char* name;
    float w, h;
    unsigned colour;
    bool roof; // a triangle
};
// Each name serves as both the art name and the template name, and Structures refers to blocks by
// it. Width and height set the picture and the collider alike.
const BlockKind kBlocks[] = {
    {"DemolitionBlock_Red", 1.f, 1.f, 0xF0605AFF, false},     {"DemolitionBlock_Yellow", 1.f, 1.f, 0xF7C948FF, false},
    {"DemolitionBlock_Blue", 1.f, 1.f, 0x5DA9F0FF, false},    {"DemolitionBlock_Plank", 3.2f, 0.5f, 0x7CCB5AFF, false},
    {"DemolitionBlock_Pillar", 0.6f, 2.f, 0xB58CF0FF, false}, {"DemolitionBlock_Roof", 2.f, 1.f, 0xFF9A4DFF, true},
};

void RegisterBlockArt(const BlockKind& k) {
    engine::SpriteRecipe r;
    r.width = k.w;
    r.height = k.h;
    unsigned colour = k.colour;
    bool roof = k.roof;
    // Painter units, 100 to a world unit: the plank of 3.2 by 0.5 is painted on 320 by 50.
    float W = k.w * 100, H = k.h * 100;
    // Captures copies of the values, not the kind itself, so the recipe can be drawn at any later
    // time whatever became of the argument.
    r.draw = [colour, roof, W, H](ArtPainter& p) {
        engine::ShapeStyle s;
        s.outline = Shade(colour, 0.6f);
        s.outlineWidth = 5;
        s.fill = Paint::Linear(0, 0, 0, H, {{0.f, Shade(colour, 1.2f)}, {1.f, Shade(colour, 0.85f)}});
        if (roof) {
            ArtPath tri;
            // For the 200 by 100 roof the corners are (100, 5), (196, 96) and (4, 96); y grows
            // downwards. The small insets leave room for the outline.
            tri.MoveTo(W / 2, 5).LineTo(W - 4, H - 4).LineTo(4, H - 4).Close();
            p.Draw(tri, s);
            p.Fill(ArtPath::Circle(W / 2, H * 0.62f, H * 0.14f), Paint::Solid(PaintColor::Hex(0xFFFFFFCC)));
            return;
        }
        p.Draw(ArtPath::RoundedRect(3, 3, W - 6, H - 6, std::min(W, H) * 0.16f), s);
        // A raised face with a star or dots, like a wooden toy block.
        float m = std::min(W, H) * 0.18f;
        p.Fill(ArtPath::RoundedRect(m, m, W - 2 * m, H - 2 * m, std::min(W, H) * 0.1f), Paint::Solid(Shade(colour, 1.08f)));
        // Exact comparison works because both sides come from the same multiplication. Other
        // blocks get three dots along their longer side: on the 320 by 50 plank at x = 64, 160 and
        // 256 with y = 25, on the 60 by 200 pillar at y = 40, 100 and 160 with x = 30.
        if (W == H) p.DrawEmoji("\xE2\xAD\x90", W / 2, H / 2, W * 0.42f);
        else
            for (float x = W / 2 - (W > H ? W * 0.3f : 0), y = H / 2 - (H > W ? H * 0.3f : 0), n = 0; n < 3;
                 ++n, x += (W > H ? W * 0.3f : 0), y += (H > W ? H * 0.3f : 0))
                p.Fill(ArtPath::Circle(x, y, std::min(W, H) * 0.13f), Paint::Solid(PaintColor::Hex(0xFFFFFFB0)));
    };
    engine::SpriteArt::Register(k.name, r);
}

void RegisterBackdrop(const char* name, unsigned skyTop, unsigned skyBottom, unsigned hills) {
    engine::SpriteRecipe bg;
    bg.width = 20.48f;
    bg.height = 11.52f;
    // 20.48 and 11.52 units at 50 to the unit give the 1024 by 576 that the drawing code below has
    // as fixed numbers, so the three must change together.
    bg.pixelsPerUnit = 50;
    bg.draw = [skyTop, skyBottom, hills](ArtPainter& p) {
        const float W = 1024, H = 576;
        p.Fill(ArtPath::RoundedRect(0, 0, W, H, 0),
               Paint::Linear(0, 0, 0, H, {{0.f, PaintColor::Hex(skyTop)}, {1.f, PaintColor::Hex(skyBottom)}}));
        p.Fill(ArtPath::Circle(880, 90, 48), Paint::Solid(PaintColor::Hex(0xFFE680FF)));
        // Clouds of three circles, the middle one 12 higher, centred at x = 120, 370, 620 and 870
        // and alternating between y = 70 and 100. The last one overlaps the yellow disc and covers
        // part of it because it is painted later.
        for (int i = 0; i < 4; ++i) {
            float cx = 120 + 250 * static_cast<float>(i), cy = 70 + 30 * static_cast<float>(i % 2);
            for (float dx : {-30.f, 0.f, 32.f}) p.Fill(ArtPath::Circle(cx + dx, cy + (dx == 0 ? -12 : 0), 28), Paint::Solid(PaintColor::Hex(0xFFFFFFDD)));
        }
        ArtPath hill;
        // The two curves make the skyline; the lines then run down the right side and along the
        // bottom, so that the fill covers everything beneath.
        hill.MoveTo(0, 430).CurveTo(220, 340, 420, 360, 560, 420).CurveTo(720, 350, 900, 350, W, 410).LineTo(W, H).LineTo(0, H).Close();
        p.Fill(hill, Paint::Solid(PaintColor::Hex(hills)));
    };
    engine::SpriteArt::Register(name, bg);
}

void RegisterArt() {
    for (const auto& k : kBlocks) RegisterBlockArt(k);
    RegisterBackdrop("DemolitionBall_Backdrop", 0x8FD3FFFF, 0xE6F7FFFF, 0x9BD97FFF);
    RegisterBackdrop("BallDrop_Backdrop", 0xFFC7E6FF, 0xFFF3D6FF, 0xC8E99AFF);

    engine::SpriteRecipe ground;
    ground.width = 24.f;
    ground.height = 1.3f;
    // Puts the pivot on the top edge, so an object using this sprite is placed by the height of
    // its surface. The collider offset in Ground relies on it.
    ground.pivotY = 1.f;
    ground.draw = [](ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(0, 0, 2400, 130, 0), Paint::Linear(0, 0, 0, 130, {{0.f, PaintColor::Hex(0x6CC24AFF)}, {1.f, PaintColor::Hex(0x4E9A34FF)}}));
        for (float x = 10; x < 2400; x += 46) p.Fill(ArtPath::Circle(x, 4, 18), Paint::Solid(PaintColor::Hex(0x7FD65AFF)));
    };
    engine::SpriteArt::Register("DemolitionBall_Ground", ground);

    engine::SpriteRecipe ball;
    ball.width = ball.height = 2 * kBallRadius;
    // The coordinates are fixed for a 160 by 160 canvas, that is, for a ball radius of 0.8.
    // Another kBallRadius resizes the canvas and the collider but not this drawing.
    ball.draw = [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.shadow = {0, 5, 8, PaintColor::Hex(0x00000040)};
        s.outline = PaintColor::Hex(0x3A3F55FF);
        s.outlineWidth = 5;
        s.fill = Paint::Radial(60, 55, 90, {{0.f, PaintColor::Hex(0x9AA3C2FF)}, {1.f, PaintColor::Hex(0x4A5270FF)}});
        p.Draw(ArtPath::Circle(80, 80, 74), s);
        p.Fill(ArtPath::Ellipse(55, 48, 20, 12), Paint::Solid(PaintColor::Hex(0xFFFFFF88)));
        // A friendly face.
        p.Fill(ArtPath::Circle(60, 78, 8), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
        p.Fill(ArtPath::Circle(100, 78, 8), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
        ArtPath smile;
        smile.MoveTo(58, 102).CurveTo(70, 118, 90, 118, 102, 102);
        p.Stroke(smile, PaintColor::Hex(0xFFFFFFFF), 5);
    };
    engine::SpriteArt::Register("DemolitionBall_Ball", ball);

    engine::SpriteRecipe hook;
    hook.width = 1.2f;
    hook.height = 0.6f;
    hook.draw = [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.outline = PaintColor::Hex(0x8A5A2BFF);
        s.outlineWidth = 4;
        s.fill = Paint::Solid(PaintColor::Hex(0xC98A4BFF));
        p.Draw(ArtPath::RoundedRect(4, 4, 112, 40, 14), s);
        p.Fill(ArtPath::Circle(60, 40, 12), Paint::Solid(PaintColor::Hex(0x5B3A1CFF)));
    };
    engine::SpriteArt::Register("DemolitionBall_Hook", hook);

    engine::SpriteRecipe slope;
    // The unscaled length, which Slope divides by and also uses for its collider. The drawing
    // spans the matching 1200 painter units.
    slope.width = 12.f;
    slope.height = 0.5f;
    slope.draw = [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.shadow = {0, 4, 6, PaintColor::Hex(0x00000035)};
        s.outline = PaintColor::Hex(0x9A5B2EFF);
        s.outlineWidth = 4;
        s.fill = Paint::Linear(0, 0, 0, 50, {{0.f, PaintColor::Hex(0xF2B06BFF)}, {1.f, PaintColor::Hex(0xD98C45FF)}});
        p.Draw(ArtPath::RoundedRect(3, 3, 1194, 44, 20), s);
        for (float x = 60; x < 1180; x += 120) p.Fill(ArtPath::Circle(x, 25, 6), Paint::Solid(PaintColor::Hex(0x9A5B2E90)));
    };
    engine::SpriteArt::Register("BallDrop_Slope", slope);
}

// The screen walls, tagged "Wall", that every dragged body stays inside.
void ScreenWalls(engine::GameObject& root) {
    auto* walls = engine::GameObject::Create("Screen Walls", root.transform());
    walls->AddComponent<ScreenColliderHandler>()->tagOnColliders = ScreenColliderHandler::WALL_TAG;
}

// Adds no body: ObjectGenerator does that after it has placed the block.
void BuildBlock(engine::GameObject& g, const BlockKind& k) {
    engine::AddArtSprite(g.transform(), "Picture", k.name, k.h, {0, 0, 0}, 1.f, "Default", 5);
    if (k.roof) {
        // Pulled in slightly from the picture's edges: a 2 by 1 roof gets (-0.96, -0.46), (0.96,
        // -0.46) and (0, 0.45).
        g.AddComponent<engine::PolygonCollider2D>()->SetPoints({{-k.w / 2 + 0.04f, -k.h / 2 + 0.04f}, {k.w / 2 - 0.04f, -k.h / 2 + 0.04f}, {0, k.h / 2 - 0.05f}});
    } else {
        // A 1 by 1 block collides as 0.96 by 0.96, so blocks placed one unit apart start with a
        // gap of 0.04 and do not press on each other.
        g.AddComponent<engine::BoxCollider2D>()->SetSize({k.w - 0.04f, k.h - 0.04f});
    }
}

// Draws the rope from the hook to the ball every frame.
class RopeLine : public engine::Component {
public:
    // Both ends are set by the builder after the component is added; while either is empty the
    // line is left as it was.
    engine::Ref<engine::Transform> from, to;
    void LateUpdate() override {
        auto* line = gameObject()->GetComponent<engine::LineRenderer>();
        if (!line || !from || !to) return;
        // Set in place: the line keeps its two points, and a frame allocates nothing.
        line->SetPositionCount(2);
        line->SetPosition(0, from->position());
        line->SetPosition(1, to->position());
    }
};

// A grass strip whose top is at `top`, solid.
engine::GameObject* Ground(engine::GameObject& root, float top) {
    auto* ground = engine::GameObject::Create("Ground", root.transform());
    ground->transform()->SetPosition({0, top, 0});
    auto* gr = ground->AddComponent<engine::SpriteRenderer>();
    gr->sprite = engine::SpriteCache::Get("DemolitionBall_Ground", 130, 100);
    gr->sortingOrder = -50;
    // Stretches the strip on wide screens and never shrinks it. A width of 30 gives 30 / 24 + 0.1
    // = 1.35, so 32.4 units; a width of 20 gives 0.93, raised to 1. Only x is scaled, so the
    // thickness stays 1.3.
    ground->transform()->SetLocalScale({std::max(1.f, ScreenBoundsManager::GetScreenWidth() / 24.f + 0.1f), 1, 1});
    auto* gc = ground->AddComponent<engine::BoxCollider2D>();
    gc->SetSize({24.f, 1.3f});
    // Half the thickness downwards, so the collider's top lies exactly at the object's position,
    // like the picture's.
    gc->SetOffset({0, -0.65f});
    return ground;
}

void BuildDemolition(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.56f, 0.83f, 1, 1});
    Tinyvale::Games::Common::ScreenBackdrop(root, "DemolitionBall_Backdrop");
    ScreenWalls(root);
    Ground(root, kGroundTop);

    auto* hook = engine::GameObject::Create("Hook", root.transform());
    hook->transform()->SetPosition(kHook);
    // The rope joint below connects to this body, so it has to exist by then. Being static, it
    // stays put under the ball's pull.
    hook->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    engine::AddArtSprite(hook->transform(), "Picture", "DemolitionBall_Hook", 0.6f, {0, 0.15f, 0}, 1.f, "Default", 8);

    auto* ball = engine::GameObject::Create("Ball", root.transform());
    ball->transform()->SetPosition(kHook + engine::Vec3{0, -kRopeLength, 0});
    auto* rb = ball->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(6);
    rb->SetAngularDrag(0.5f);
    // The ball can be flung fast; continuous detection keeps it from passing through a thin block
    // between two physics steps.
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    rb->interpolation = engine::RigidbodyInterpolation2D::Interpolate;
    ball->AddComponent<engine::CircleCollider2D>()->SetRadius(kBallRadius);
    engine::AddArtSprite(ball->transform(), "Picture", "DemolitionBall_Ball", 2 * kBallRadius, {0, 0, 0}, 1.f, "Default", 10);
    auto* rope = ball->AddComponent<engine::DistanceJoint2D>();
    rope->SetConnectedBody(hook->GetComponent<engine::Rigidbody2D>());
    // Switched off before the distance is set, so that the fixed rope length counts and not one
    // measured from the positions of the two bodies.
    rope->SetAutoConfigureDistance(false);
    rope->SetDistance(kRopeLength);
    // Limits only the largest distance, so the ball may come closer to the hook as on a slack
    // rope; otherwise the joint would act like a rigid rod.
    rope->SetMaxDistanceOnly(true);
    ball->AddComponent<DemolitionBallHandler>();

    auto* ropeLine = engine::GameObject::Create("Rope", root.transform());
    auto* line = ropeLine->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.09f;
    line->material = engine::Material::Create("rope");
    line->material->color = engine::Color(0.42f, 0.28f, 0.16f, 1);
    // Between the hook at 8 and the ball at 10, so the rope's ends show over the hook and are
    // hidden behind the ball. The blocks, at 5, are behind all three.
    line->sortingOrder = 9;
    auto* rl = ropeLine->AddComponent<RopeLine>();
    rl->from = hook->transform();
    rl->to = ball->transform();

    auto* generator = engine::GameObject::Create("Object Generator", root.transform());
    auto* gen = generator->AddComponent<ObjectGenerator>();
    // Set after the component is added, which is early enough: the generator first reads the list
    // after its opening wait of half a second.
    gen->_structureList = Structures();

    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "Toy Canvas");
    gen->_canvas = canvas;
    auto* button = Tinyvale::Games::Common::LabelledButton(canvas->transform(), "Next Structure", {1, 0}, {-100, 100}, 130,
                                                           "Button_Round_Orange", "\xF0\x9F\x94\x84");
    // The listener belongs to the button and could be called after the generator is gone, so it
    // holds a checked reference, not the raw pointer.
    engine::Ref<ObjectGenerator> target(gen);
    button->onClick.AddListener([target] {
        if (target) target->GenerateRandomStructure();
    });
}

void BuildBall(engine::GameObject& g) {
    engine::AddArtSprite(g.transform(), "Picture", "", 1.f, {0, 0, 0}, 1.f, "Default", 6);
    auto* c = g.AddComponent<engine::CircleCollider2D>();
    // Just inside the half-unit radius of the one-unit picture.
    c->SetRadius(0.48f);
    auto material = std::make_shared<engine::PhysicsMaterial2D>();
    material->bounciness = 0.25f;
    material->friction = 0.6f;
    c->SetSharedMaterial(material);
    auto* source = g.AddComponent<engine::AudioSource>();
    source->SetClip(engine::SoundSynth::Get("thud"));
    g.AddComponent<BallHandler>();
}

// Lays a 12-unit plank between two points: centred on their midpoint, turned to their direction
// and scaled to their distance. From (-9.4, 2.6) to (1.2, 0.4) the centre is (-4.1, 1.5), the
// length about 10.8, the angle about -11.7 degrees and the x scale about 0.9. The points must
// differ, or the scale is zero.
void Slope(engine::GameObject& root, const std::string& name, engine::Vec2 from, engine::Vec2 to) {
    auto* s = engine::GameObject::Create(name, root.transform());
    // Uses the ball handler's own constant, so that slope and ball share one string.
    s->tag = BallHandler::kSlopeTag;
    engine::Vec2 mid = (from + to) * 0.5f, d = to - from;
    float length = d.Length();
    // Radians to degrees. A slope given from right to left comes out near 180 degrees, such as
    // -169.7 for (-11, -2); the box is symmetrical, so balls meet the same surface.
    float angle = std::atan2(d.y, d.x) * 57.2957795f;
    s->transform()->SetPosition({mid.x, mid.y, 0});
    s->transform()->SetRotation(engine::Quat::Euler(0, 0, angle));
    auto* r = s->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get("BallDrop_Slope", 50, 100);
    r->sortingOrder = 4;
    s->transform()->SetLocalScale({length / 12.f, 1, 1});
    s->AddComponent<engine::BoxCollider2D>()->SetSize({12.f, 0.5f});
}

void BuildBallDrop(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1, 0.85f, 0.93f, 1});
    Tinyvale::Games::Common::ScreenBackdrop(root, "BallDrop_Backdrop");
    ScreenWalls(root);
    // With a half height of 5 the grass top is at -4.3 and the 1.3 thick strip reaches -5.6, past
    // the lower edge of the screen, so no gap shows below it.
    Ground(root, -ScreenBoundsManager::GetScreenHalfHeight() + 0.7f);
    float hw = ScreenBoundsManager::GetScreenHalfWidth();
    // A zig-zag of slopes: balls land on the first, roll right, drop onto the second and roll back left.
    Slope(root, "Slope 1", {-hw - 0.5f, 2.6f}, {1.2f, 0.4f});
    // Its low end at x = -1.6 reaches under the first slope's end at x = 1.2, so a ball leaving
    // that one falls onto this one, nearly 3 units below. The outer ends of both slopes lie half a
    // unit beyond the screen edge, which leaves no gap there.
    Slope(root, "Slope 2", {hw + 0.5f, -1.0f}, {-1.6f, -3.0f});
    auto* generator = engine::GameObject::Create("Ball Generator", root.transform());
    auto* gen = generator->AddComponent<BallGenerator>();
    // The name under which RegisterPhysicsToys registers BuildBall; the two must stay the same.
    gen->_ballTemplate = kBallTemplate;
    for (const char* e : {"\xE2\x9A\xBD", "\xF0\x9F\x8F\x80", "\xF0\x9F\x8F\x90", "\xE2\x9A\xBE", "\xF0\x9F\xA5\x8E",
                          "\xF0\x9F\x8E\xB1", "\xF0\x9F\x9F\xA3"})
        gen->_ballSprites.push_back(engine::SpriteCache::Get(std::string("emoji:") + e, 100, 100));
}

} // namespace

// The positions are the centres of the blocks at rest; the generator itself adds the unit of
// height they drop from. The list is built on the first call and lives until the program ends, so
// the returned reference stays valid.
const std::vector<StructureDataAsset>& Structures() {
    using B = StructureDataAsset::BlockData;
    const float g = kGroundTop;
    static const std::vector<StructureDataAsset> kStructures = [g] {
        std::vector<StructureDataAsset> out(3);
        // 1: a two-column tower with a roof.
        const char* colours[] = {"DemolitionBlock_Red", "DemolitionBlock_Yellow", "DemolitionBlock_Blue"};
        int c = 0;
        // Bottom row first, since list order is building order. The centres rise from g + 0.5 to g
        // + 3.5, and the counter runs on across the rows: red, yellow, then blue, red, then
        // yellow, blue, then red, yellow.
        for (int row = 0; row < 4; ++row)
            for (float x : {3.5f, 4.5f}) out[0].blockDataList.push_back(B{colours[c++ % 3], {x, g + 0.5f + row, 0}, {0, 0, 0}});
        // The four rows end at g + 4, and half the roof's height of 1 puts its centre at g + 4.5.
        out[0].blockDataList.push_back(B{"DemolitionBlock_Roof", {4.f, g + 4.5f, 0}, {0, 0, 0}});
        // 2: a gate of pillars and planks, two storeys.
        for (int storey = 0; storey < 2; ++storey) {
            // One storey is a pillar of 2 plus a plank of 0.5, so the second starts at g + 2.5.
            float base = g + storey * 2.5f;
            out[1].blockDataList.push_back(B{"DemolitionBlock_Pillar", {3.f, base + 1.f, 0}, {0, 0, 0}});
            out[1].blockDataList.push_back(B{"DemolitionBlock_Pillar", {5.2f, base + 1.f, 0}, {0, 0, 0}});
            // Listed after both pillars so that they are there to carry it. Centred between them,
            // it spans 2.5 to 5.7 and overhangs their outer sides by 0.2.
            out[1].blockDataList.push_back(B{"DemolitionBlock_Plank", {4.1f, base + 2.25f, 0}, {0, 0, 0}});
        }
        out[1].blockDataList.push_back(B{"DemolitionBlock_Roof", {4.1f, g + 5.5f, 0}, {0, 0, 0}});
        // 3: a pyramid.
        c = 0;
        // Rows of 4, 3, 2 and 1 make ten blocks. Each row starts half a unit further right, so its
        // blocks sit over the joints below: the first is at 2.5, 3.52, 4.54 and 5.56, the second
        // at 3, 4.02 and 5.04.
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i < 4 - row; ++i)
                out[2].blockDataList.push_back(B{colours[c++ % 3], {2.5f + 0.5f * row + i * 1.02f, g + 0.5f + row, 0}, {0, 0, 0}});
        return out;
    }();
    return kStructures;
}

void RegisterPhysicsToys() {
    static bool artDone = false;
    // Guards only the art; a repeated call registers the templates again. The art comes first
    // because the builders ask for sprites by these names.
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    for (const auto& k : kBlocks) {
        BlockKind copy = k;
        // The block kind is captured by value, so each template keeps its own and does not refer
        // to the loop variable.
        engine::Templates::Register(k.name, [copy](engine::GameObject& g) { BuildBlock(g, copy); });
    }
    engine::Templates::Register(kBallTemplate, BuildBall);
    engine::Templates::Register(kDemolitionBall, BuildDemolition);
    engine::Templates::Register(kBallDrop, BuildBallDrop);
}

} // namespace PhysicsToys
