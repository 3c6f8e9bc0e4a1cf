/*
 * Paints the artwork and builds the object templates for two penguin games, one with icy slides
 * and one with walls that drop penguins onto what lies below. RegisterSlideAndDrop hands art
 * recipes and builder functions to the engine by name, and the work happens when a name is
 * instantiated. The two scene builders first call Common, then lay out pictures, sea, grounds,
 * slides or walls, and place penguins last. The pieces find each other through template names,
 * child object names and the shared "Interaction Layer", so a name changed in one place must be
 * changed wherever it is used.
 */
#include "Tinyvale/Games/SlideAndDrop/SlideAndDropGame.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PopToFill/WaterManager.h"
#include "Tinyvale/Games/PopToFill/WaterSegmentRenderer.h"
#include "Tinyvale/Games/SlideAndDrop/Entities.h"
#include "Tinyvale/Games/SlideAndDrop/Penguin.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/path/CurvePath.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace SlideAndDrop {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using PopToFill::Scripts::WaterManager;

// WaterManager is given this name rather than an object, so the string must stay the one
// BuildWaterMesh is registered under.
constexpr const char* kWaterMesh = "SlideAndDrop_WaterMesh";
constexpr const char* kWater = "SlideAndDrop_Water";
// World units. It sets both the collider's height and the size of the two upright sprites, so the
// shape that is touched and the shape that is seen stay equal. Half of it is the 0.9 between a
// penguin's centre and its feet.
constexpr float kPenguinHeight = 1.8f;
// Goes into the ocean's colour and into the tint of its penguin material, so both start out the
// same.
const engine::Color kWaterColor{0.12f, 0.42f, 0.85f, 0.6f};

// --- art ----------------------------------------------------------------------------------------------

const PaintColor kInk = PaintColor::Hex(0x27314DFF);
const PaintColor kBelly = PaintColor::Hex(0xFFFDF5FF);
const PaintColor kOrange = PaintColor::Hex(0xFF9F2EFF);

// A round penguin facing the child, 150 x 180 design pixels.
void DrawPenguin(ArtPainter& p, bool wheee) {
    // Flippers and torso share this style, so their shading matches where they meet.
    engine::ShapeStyle body;
    body.fill = Paint::Radial(60, 55, 120, {{0.f, PaintColor::Hex(0x46557EFF)}, {1.f, kInk}});
    body.shadow = {0, 4, 6, PaintColor::Hex(0x00000035)};
    // Flippers, down at the sides or thrown up for the ride.
    for (int side : {-1, 1}) {
        ArtPath f;
        // The shape is symmetric about x = 75, so the roots are at 23 and 127. Multiplying every
        // sideways offset below by side mirrors one outline for both flippers.
        float x = 75 + side * 52.f;
        if (wheee) f.MoveTo(x, 80).CurveTo(x + side * 30.f, 50, x + side * 36.f, 14, x + side * 20.f, 8).CurveTo(x + side * 6.f, 30, x - side * 4.f, 60, x, 80).Close();
        else f.MoveTo(x, 78).CurveTo(x + side * 26.f, 100, x + side * 26.f, 130, x + side * 16.f, 146).CurveTo(x + side * 4.f, 130, x - side * 4.f, 100, x, 78).Close();
        p.Draw(f, body);
    }
    // The feet are painted before the torso so it hides their upper part: they span y 157 to 175,
    // and the torso reaches down to 167.
    p.Fill(ArtPath::Ellipse(58, 166, 20, 9), Paint::Solid(kOrange));
    p.Fill(ArtPath::Ellipse(92, 166, 20, 9), Paint::Solid(kOrange));
    p.Draw(ArtPath::Ellipse(75, 95, 58, 72), body);
    // The white face and belly.
    p.Fill(ArtPath::Ellipse(75, 112, 42, 52), Paint::Solid(kBelly));
    p.Fill(ArtPath::Circle(59, 66, 22), Paint::Solid(kBelly));
    p.Fill(ArtPath::Circle(91, 66, 22), Paint::Solid(kBelly));
    for (float ex : {60.f, 90.f}) {
        p.Fill(ArtPath::Circle(ex, 62, 8), Paint::Solid(kInk));
        p.Fill(ArtPath::Circle(ex + 3, 59, 3), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    }
    p.Fill(ArtPath::Circle(47, 82, 8), Paint::Solid(PaintColor::Hex(0xFF8FA860)));
    p.Fill(ArtPath::Circle(103, 82, 8), Paint::Solid(PaintColor::Hex(0xFF8FA860)));
    ArtPath beak;
    // For the ride the beak's tip hangs 4 pixels lower, and an open mouth is added just beneath
    // it.
    beak.MoveTo(65, 74).LineTo(85, 74).LineTo(75, wheee ? 92.f : 88.f).Close();
    p.Fill(beak, Paint::Solid(kOrange));
    if (wheee) p.Fill(ArtPath::Ellipse(75, 100, 7, 6), Paint::Solid(PaintColor::Hex(0xD9465FFF)));
    // A little tuft on top.
    ArtPath tuft;
    tuft.MoveTo(70, 26).CurveTo(66, 12, 76, 6, 84, 10).CurveTo(78, 14, 78, 20, 80, 26).Close();
    p.Fill(tuft, Paint::Solid(kInk));
}

// Lying on its belly, beak to the right, 200 x 110.
void DrawBellyPenguin(ArtPainter& p) {
    engine::ShapeStyle body;
    body.fill = Paint::Radial(90, 40, 120, {{0.f, PaintColor::Hex(0x46557EFF)}, {1.f, kInk}});
    body.shadow = {0, 4, 6, PaintColor::Hex(0x00000035)};
    // Feet go first here too, at the tail end, so the body covers their inner edge. The art exists
    // only facing right; the Slide_Left clip mirrors it.
    p.Fill(ArtPath::Ellipse(20, 70, 14, 8), Paint::Solid(kOrange));
    p.Fill(ArtPath::Ellipse(22, 84, 14, 8), Paint::Solid(kOrange));
    p.Draw(ArtPath::Ellipse(100, 66, 82, 36), body);
    p.Fill(ArtPath::Ellipse(108, 84, 64, 16), Paint::Solid(kBelly));
    p.Fill(ArtPath::Circle(150, 56, 27), Paint::Solid(kBelly));
    p.Fill(ArtPath::Circle(158, 50, 7), Paint::Solid(kInk));
    p.Fill(ArtPath::Circle(160, 47, 2.5f), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    p.Fill(ArtPath::Circle(146, 66, 6), Paint::Solid(PaintColor::Hex(0xFF8FA860)));
    ArtPath beak;
    beak.MoveTo(174, 52).LineTo(198, 60).LineTo(174, 66).Close();
    p.Fill(beak, Paint::Solid(kOrange));
    // A flipper swept back along the side.
    ArtPath flipper;
    flipper.MoveTo(112, 58).CurveTo(90, 46, 60, 44, 40, 50).CurveTo(62, 60, 90, 66, 112, 58).Close();
    p.Fill(flipper, Paint::Solid(PaintColor::Hex(0x1C2440FF)));
}

// Width and height are in world units while draw works in pixels, so the canvas is the size times
// ppu: 1.5 by 1.8 at 100 gives the 150 by 180 that DrawPenguin assumes. Changing a size here
// without its drawing function shifts or crops the art.
void Recipe(const char* name, float w, float h, std::function<void(ArtPainter&)> draw, float ppu = 100) {
    engine::SpriteRecipe r;
    r.width = w;
    r.height = h;
    r.pixelsPerUnit = ppu;
    r.draw = std::move(draw);
    engine::SpriteArt::Register(name, r);
}

// Snowy ice with a soft blue shade and a white rim on top.
void DrawIce(ArtPainter& p, float W, float H, float rim) {
    engine::ShapeStyle s;
    s.fill = Paint::Linear(0, 0, 0, H, {{0.f, PaintColor::Hex(0xF4FBFFFF)}, {0.35f, PaintColor::Hex(0xCDEBFAFF)}, {1.f, PaintColor::Hex(0x8CC8EAFF)}});
    s.outline = PaintColor::Hex(0x6FAAD0FF);
    s.outlineWidth = 4;
    // The inset of 4 on each side leaves room for the outline inside the canvas. The corner radius
    // follows the shorter side, so for 700 by 300 it is 54.
    p.Draw(ArtPath::RoundedRect(4, 4, W - 8, H - 8, std::min(W, H) * 0.18f), s);
    p.Fill(ArtPath::RoundedRect(10, 8, W - 20, rim, rim * 0.5f), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    for (int i = 0; i < 5; ++i) {
        // Five short scratches spread from 12% to 88% of the width. The remainder of i by 3
        // staggers their heights at 45, 57, 69, 45 and 57%, which keeps them from forming a row.
        float x = W * (0.12f + 0.19f * static_cast<float>(i)), y = H * (0.45f + 0.12f * static_cast<float>(i % 3));
        p.Stroke(ArtPath().MoveTo(x, y).LineTo(x + W * 0.06f, y + H * 0.05f), PaintColor::Hex(0xFFFFFFA0), 4);
    }
}

// The names given here are the ones the sprites, pictures and backdrops below ask for.
void RegisterArt() {
    Recipe("Penguin_Stand", 1.5f, 1.8f, [](ArtPainter& p) { DrawPenguin(p, false); });
    Recipe("Penguin_Wheee", 1.5f, 1.8f, [](ArtPainter& p) { DrawPenguin(p, true); });
    Recipe("Penguin_Belly", 2.0f, 1.1f, DrawBellyPenguin);
    Recipe("Penguin_Wave", 2.0f, 0.5f, [](ArtPainter& p) {
        p.Stroke(ArtPath::Ellipse(100, 25, 88, 16), PaintColor::Hex(0xFFFFFFD0), 6);
        p.Stroke(ArtPath::Ellipse(100, 27, 64, 10), PaintColor::Hex(0xE6F7FF90), 4);
    });

    // Returns a painter instead of painting, so one function serves both games. The inner function
    // takes aurora by value because it can run after this call has returned.
    auto backdrop = [](bool aurora) {
        return [aurora](ArtPainter& p) {
            const float W = 1024, H = 576;
            p.Fill(ArtPath::RoundedRect(0, 0, W, H, 0),
                   Paint::Linear(0, 0, 0, H * 0.7f, {{0.f, PaintColor::Hex(aurora ? 0x8AB8FFFF : 0x86CCFFFF)}, {1.f, PaintColor::Hex(0xEAF8FFFF)}}));
            if (aurora)
                for (int i = 0; i < 3; ++i) {
                    ArtPath band;
                    float y = 70 + 28 * static_cast<float>(i);
                    // The outline runs right along the upper edge and comes back along a lower
                    // one, its control points shifted down by 14, which closes the curve into a
                    // ribbon: 14 pixels thick at the left and 24 at the right.
                    band.MoveTo(0, y).CurveTo(300, y - 50, 600, y + 60, W, y - 10).LineTo(W, y + 14).CurveTo(600, y + 74, 300, y - 36, 0, y + 14).Close();
                    p.Fill(band, Paint::Solid(PaintColor::Hex(i == 1 ? 0x9CF5D060 : 0xC8B4FF50)));
                }
            p.Fill(ArtPath::Circle(900, 80, 44), Paint::Solid(PaintColor::Hex(0xFFE680FF)));
            for (int i = 0; i < 3; ++i) {
                float cx = 140 + 300 * static_cast<float>(i), cy = 60 + 30 * static_cast<float>(i % 2);
                // Three overlapping circles make one cloud, with the middle one 10 pixels higher.
                for (float dx : {-28.f, 0.f, 30.f}) p.Fill(ArtPath::Circle(cx + dx, cy + (dx == 0 ? -10 : 0), 25), Paint::Solid(PaintColor::Hex(0xFFFFFFE0)));
            }
            // Far snowy peaks, then the sea from the horizon down.
            ArtPath peaks;
            // The peaks reach down to 400 while the sea, painted after them, starts at 396. The
            // overlap of 4 leaves no gap along the horizon.
            peaks.MoveTo(0, 330).LineTo(120, 230).LineTo(230, 320).LineTo(380, 200).LineTo(520, 310).LineTo(660, 220).LineTo(800, 320).LineTo(920, 240).LineTo(W, 300).LineTo(W, 400).LineTo(0, 400).Close();
            p.Fill(peaks, Paint::Linear(0, 200, 0, 400, {{0.f, PaintColor::Hex(0xFFFFFFFF)}, {1.f, PaintColor::Hex(0xB9DDF2FF)}}));
            p.Fill(ArtPath::RoundedRect(0, 396, W, H - 396, 0), Paint::Linear(0, 396, 0, H, {{0.f, PaintColor::Hex(0x5BB8EEFF)}, {1.f, PaintColor::Hex(0x2A78C4FF)}}));
        };
    };
    // 20.48 by 11.52 at 50 pixels per unit gives the 1024 by 576 canvas the painter has fixed in
    // its code. The lower density keeps this large picture small in memory.
    Recipe("PenguinSlide_Backdrop", 20.48f, 11.52f, backdrop(false), 50);
    Recipe("PenguinDrop_Backdrop", 20.48f, 11.52f, backdrop(true), 50);

    Recipe("SlideAndDrop_Shelf", 7.f, 3.f, [](ArtPainter& p) { DrawIce(p, 700, 300, 40); });
    Recipe("SlideAndDrop_Floor", 12.f, 4.f, [](ArtPainter& p) { DrawIce(p, 1200, 400, 46); });
    Recipe("SlideAndDrop_Pillar", 3.4f, 3.f, [](ArtPainter& p) { DrawIce(p, 340, 300, 36); });
    Recipe("SlideAndDrop_Iceberg", 3.f, 2.6f, [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.fill = Paint::Linear(0, 0, 0, 260, {{0.f, PaintColor::Hex(0xFFFFFFFF)}, {1.f, PaintColor::Hex(0x9AD2F0FF)}});
        s.outline = PaintColor::Hex(0x6FAAD0FF);
        s.outlineWidth = 4;
        ArtPath berg;
        berg.MoveTo(20, 90).LineTo(70, 40).LineTo(150, 50).LineTo(230, 30).LineTo(285, 90).LineTo(260, 255).LineTo(40, 255).Close();
        p.Draw(berg, s);
        p.Fill(ArtPath::RoundedRect(40, 46, 230, 26, 13), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    });
    // The slides' ice hill: a rounded mound with a snow cap.
    Recipe("PenguinSlide_Hill", 9.f, 7.f, [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.fill = Paint::Linear(0, 0, 0, 700, {{0.f, PaintColor::Hex(0xF7FCFFFF)}, {0.5f, PaintColor::Hex(0xC4E6F8FF)}, {1.f, PaintColor::Hex(0x86C2E6FF)}});
        s.outline = PaintColor::Hex(0x6FAAD0FF);
        s.outlineWidth = 5;
        ArtPath hill;
        hill.MoveTo(10, 700).CurveTo(60, 420, 250, 40, 450, 30).CurveTo(650, 40, 840, 420, 890, 700).Close();
        p.Draw(hill, s);
        ArtPath cap;
        cap.MoveTo(300, 110).CurveTo(360, 40, 540, 40, 600, 110).CurveTo(560, 140, 520, 110, 480, 140).CurveTo(440, 110, 400, 150, 360, 120).CurveTo(340, 140, 310, 130, 300, 110).Close();
        p.Fill(cap, Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    });
}

// --- penguin ------------------------------------------------------------------------------------------

std::shared_ptr<engine::AnimatorController> PenguinController() {
    // Built on the first call and then shared by all penguins, so a change to this controller
    // shows on each of them. Clip paths start at the object that holds the Animator and must match
    // the child names made in BuildPenguin: Body with Stand, Wheee and Belly under it.
    static std::shared_ptr<engine::AnimatorController> c = [] {
        auto ctl = std::make_shared<engine::AnimatorController>();
        // Adds keys at time 0 that switch one pose on and the other two off. With "Belly",
        // Body/Stand and Body/Wheee get false and Body/Belly gets true. Each state sets all three,
        // so no pose from the state before stays visible.
        auto show = [](engine::KeyframeClip clip, const char* which) {
            for (const char* part : {"Body/Stand", "Body/Wheee", "Body/Belly"})
                clip.Active(part, {{0.f, std::string("Body/") + which == part}});
            return clip;
        };
        // The first and last keys are equal, so the 2.4 second loop repeats without a jump. The
        // body sways 4 degrees each way, and halfway through it is a little wider and lower, like
        // a breath.
        ctl->AddState("Idle_01", show(engine::KeyframeClip("Idle_01", 2.4f, true), "Stand")
                                     .Rotate("Body", {{0, 0}, {0.6f, 4}, {1.2f, 0}, {1.8f, -4}, {2.4f, 0}})
                                     .ScaleXY("Body/Stand", {{0, {1, 1}}, {1.2f, {1.04f, 0.97f}}, {2.4f, {1, 1}}})
                                     .Build());
        ctl->AddState("Slide_Front", show(engine::KeyframeClip("Slide_Front", 0.5f, true), "Wheee")
                                         .Rotate("Body", {{0, -7}, {0.25f, 7}, {0.5f, -7}})
                                         .Build());
        // A scale of -1 in x turns the right-facing art to the left. The constant zero rotation
        // straightens Body, which the idle and front clips leave turned at other angles.
        ctl->AddState("Slide_Left", show(engine::KeyframeClip("Slide_Left", 1.f, true), "Belly")
                                        .Rotate("Body", {{0, 0}, {1, 0}})
                                        .ScaleXY("Body/Belly", {{0, {-1, 1}}, {1, {-1, 1}}})
                                        .Build());
        // The scale of 1 is keyed although it is the plain size, because Slide_Left sets -1 on the
        // same part and the mirroring has to be undone.
        ctl->AddState("Slide_Right", show(engine::KeyframeClip("Slide_Right", 1.f, true), "Belly")
                                         .Rotate("Body", {{0, 0}, {1, 0}})
                                         .ScaleXY("Body/Belly", {{0, {1, 1}}, {1, {1, 1}}})
                                         .Build());
        return ctl;
    }();
    return c;
}

// Builds one penguin: the root carries collider, animator and DropHandler, and the poses hang
// under Body. Clips turn Body alone, so the root's own rotation stays free for the lean that a
// slide gives it.
void BuildPenguin(engine::GameObject& g) {
    auto* group = g.AddComponent<engine::SortingGroup>();
    group->SetSortingLayerName("Midground");
    auto* box = g.AddComponent<engine::BoxCollider2D>();
    box->SetSize({1.3f, kPenguinHeight});
    box->SetIsTrigger(true);
    auto* bodyGo = engine::GameObject::Create("Body", g.transform());
    auto* stand = engine::AddArtSprite(bodyGo->transform(), "Stand", "Penguin_Stand", kPenguinHeight, {0, 0, 0}, 1.f, "Default", 0);
    auto* wheee = engine::AddArtSprite(bodyGo->transform(), "Wheee", "Penguin_Wheee", kPenguinHeight, {0, 0, 0}, 1.f, "Default", 0);
    // Stand is the one pose left on, so a single penguin shows even before a clip has set the
    // parts.
    wheee->gameObject()->SetActive(false);
    // The lying pose is lower than the standing ones, so it is shifted down: its bottom is at -0.3
    // - 0.55 = -0.85, close to the standing feet at -0.9.
    auto* belly = engine::AddArtSprite(bodyGo->transform(), "Belly", "Penguin_Belly", 1.1f, {0, -0.3f, 0}, 1.f, "Default", 0);
    belly->gameObject()->SetActive(false);
    // Hung on the root and not on Body, so the idle sway doesn't tilt the ripple. Order 2 puts it
    // in front of the poses, which have 0.
    auto* wave = engine::AddArtSprite(g.transform(), "Wave", "Penguin_Wave", 0.45f, {0, -0.15f, 0}, 1.f, "Default", 2);
    wave->gameObject()->SetActive(false);
    // Their idle sway and bob move a fraction of a pixel a frame: drawn on whole pixels, a penguin
    // repaints every few frames instead of its box every frame.
    for (auto* r : {stand, wheee, belly, wave}) r->pixelSnap = true;
    auto* anim = g.AddComponent<engine::Animator>();
    anim->SetController(PenguinController());
    auto* d = g.AddComponent<DropHandler>();
    // Must name the same layer that EntityObject assigns, or the mask no longer covers the slides,
    // grounds, walls and sea.
    d->slideLayer = engine::LayerMask::GetMask("Interaction Layer");
    d->MainCollider = box;
    d->_animator = anim;
    d->wave = wave->gameObject();
    d->waterHeightOffset = 0.55f;
}

void BuildSplash(engine::GameObject& g) {
    auto* ps = g.AddComponent<engine::ParticleSystem>();
    // The preset comes first so that the values below replace its own. 160 a second for 0.2
    // seconds makes about 32 drops, and with lifetimes up to 0.65 the last are gone after roughly
    // 0.85 seconds.
    engine::ParticlePresets::Configure(*ps, "Fountain", engine::Color(0.8f, 0.93f, 1, 1));
    ps->main.duration = 0.2f;
    ps->main.startLifetime = engine::MinMaxCurve(0.45f, 0.65f);
    ps->main.startSpeed = engine::MinMaxCurve(3.5f, 5.5f);
    ps->main.startSize = engine::MinMaxCurve(0.14f, 0.3f);
    ps->main.startColor = engine::MinMaxGradient(engine::Color(0.85f, 0.95f, 1, 1), engine::Color(0.55f, 0.8f, 1, 1));
    ps->shape.angle = 35;
    ps->shape.radius = 0.4f;
    ps->emission.rateOverTime = 160.f;
    // Done, it removes itself: a penguin that drops in again and again carries no spent splashes.
    ps->main.stopAction = engine::ParticleSystemStopAction::Destroy;
    ps->GetRenderer()->blendMode = engine::BlendMode::Alpha;
    ps->GetRenderer()->SetSortingLayerName("Foreground");
}

void BuildWaterMesh(engine::GameObject& g) {
    g.AddComponent<engine::MeshFilter>();
    auto* r = g.AddComponent<PopToFill::Scripts::WaterSegmentRenderer>();
    r->bandRoom = 0.1f; // small ripples, and penguins bob just under the surface
    r->SetSortingLayerName("Default");
    // Between the pictures of the two games: the hill at -40 and the shelves at -30 are behind the
    // water, while the pillar, floor and iceberg at -12 to -8 stand in front of it.
    r->sortingOrder = -20;
    r->color = engine::Color::White();
}

void BuildWater(engine::GameObject& g) {
    auto* w = g.AddComponent<WaterManager>();
    w->watermesh = kWaterMesh;
    // Created on each build, so every body of water owns its material and can be recoloured alone.
    auto material = engine::Material::Create("SlideAndDrop water");
    material->color = engine::Color(0.3f, 0.68f, 0.96f, 0.9f);
    w->watermeshMaterial = material;
}

// The sea's moving surface: a spring water body across the ocean's top, rippled now and then and
// splashed where a penguin drops in. Its segment triggers are switched off: nothing here swims.
class OceanSurface : public engine::Component {
public:
    // Lays the water out around the origin, starts it, and only then moves it onto the ocean. An
    // object without an Ocean beside this component gets no surface.
    void Start() override {
        auto* ocean = GetComponent<Ocean>();
        auto* go = engine::Instantiate(kWater, nullptr);
        if (!ocean || !go) return;
        auto* liquid = go->GetComponent<WaterManager>();
        engine::Vec3 at = transform()->position();
        // The surface height measured from the ocean's centre. With a centre at -4 and a height of
        // 3.6 the water line is at -2.2, so top is 1.8 and the bottom below becomes -2.3, half a
        // unit deeper than the ocean's box.
        float top = ocean->WaterLine() - at.y;
        liquid->LeftPosition = -ocean->width / 2;
        liquid->Width = ocean->width;
        liquid->TopPosition = top;
        liquid->BottomPosition = -ocean->height / 2 - 0.5f;
        go->transform()->SetPosition({0, 0, 0});
        liquid->StartWater();
        for (auto& c : liquid->colliders)
            if (c) c->SetActive(false);
        // The move has to follow StartWater, which runs with the object at the origin and the
        // edges given relative to the ocean's centre. Parenting comes last and keeps the world
        // position, so the surface then travels with the ocean.
        go->transform()->SetPosition({at.x, at.y, 0});
        go->transform()->SetParent(transform(), true);
        water_ = liquid;
        engine::Ref<OceanSurface> self(this);
        // The handler holds a Ref and tests it along with the water, so an event raised after
        // either is destroyed does nothing. The push of 0.35 is nearly three times the strongest
        // idle ripple.
        ocean->OnEnteredWater.Add(this, [self](DropHandler* p) {
            if (self && self->water_ && p) self->water_->Splash(p->transform()->position().x, -0.35f);
        });
        StartCoroutine(Ripples());
    }

private:
    engine::Routine Ripples() {
        for (;;) {
            // The wait comes before the check, so a missing or empty water costs one test per 0.8
            // seconds and never a tight loop. front() and back() below need at least one position.
            co_await engine::WaitForSeconds(0.8f);
            if (!water_ || water_->xpositions.empty()) continue;
            water_->Splash(engine::Random::Range(water_->xpositions.front(), water_->xpositions.back()), engine::Random::Range(-0.12f, 0.12f));
        }
    }
    engine::Ref<WaterManager> water_;
};

// --- scene pieces ---------------------------------------------------------------------------------------

void Picture(engine::Transform* parent, const char* art, float h, engine::Vec3 at, int order) {
    // The art name also becomes the object's name.
    engine::AddArtSprite(parent, art, art, h, at, 1.f, "Default", order);
}

// Common start of everything a penguin can be handed to. The position is set after parenting and
// is a world point, so scene coordinates can be passed as they are.
engine::GameObject* EntityObject(engine::GameObject& root, const std::string& name, engine::Vec3 at) {
    auto* go = engine::GameObject::Create(name, root.transform());
    go->layer = engine::LayerMask::NameToLayer("Interaction Layer");
    go->transform()->SetPosition(at);
    return go;
}

// The caller gives the centre and full size of the sea. Ocean is filled in before OceanSurface is
// added, since the surface reads its width, height and water line from it.
Ocean* MakeOcean(engine::GameObject& root, engine::Vec3 centre, float w, float h) {
    auto* go = EntityObject(root, "Ocean", centre);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    auto* ocean = go->AddComponent<Ocean>();
    ocean->ID = ClassID::OCEAN;
    ocean->width = w;
    ocean->height = h;
    // Half the height above the centre, so the water line lies exactly on the box's top edge.
    ocean->waterLine = h / 2;
    SizeBox(box, w, h, nullptr, nullptr);
    ocean->splash = kSplashTemplate;
    ocean->splashSound = engine::SoundSynth::Get("splash");
    ocean->waterColor = kWaterColor;
    // The template material whose tint applies below a water line; each ocean gets its own.
    auto mat = engine::Material::Create("SlideAndDrop penguin water");
    mat->waterLineEnabled = true;
    mat->waterTint = kWaterColor;
    ocean->waterMaterial = mat;
    go->AddComponent<OceanSurface>();
    return ocean;
}

// Width and height are stored on the ground and also given to its collider, so the two agree.
// Centre -3.95 with height 3.3 puts the top at -2.3.
Ground* MakeGround(engine::GameObject& root, const std::string& name, engine::Vec3 centre, float w, float h) {
    auto* go = EntityObject(root, name, centre);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    auto* ground = go->AddComponent<Ground>();
    ground->ID = ClassID::GROUND;
    ground->width = w;
    ground->height = h;
    SizeBox(box, w, h, nullptr, nullptr);
    return ground;
}

// Takes edges instead of a centre, which makes neighbouring walls easy to line up. Left -11 and
// right -5.1 give a centre at -8.05 and a width of 5.9. The entity is the ground or sea that
// receives the penguin, so it has to be built before its wall.
Wall* MakeWall(engine::GameObject& root, const std::string& name, float left, float right, float bottom, float top, IEntity* entity) {
    auto* go = EntityObject(root, name, {(left + right) / 2, (bottom + top) / 2, 0});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    auto* wall = go->AddComponent<Wall>();
    wall->width = right - left;
    wall->height = top - bottom;
    wall->entity = entity;
    SizeBox(box, wall->width, wall->height, nullptr, nullptr);
    return wall;
}

// A slide: a chute drawn along its path and a box at its top where a penguin is handed to it.
Slide* MakeSlide(engine::GameObject& root, const std::string& name, SlideType type, std::vector<engine::Vec3> points) {
    // The object stands on the first path point, which puts its box at the top of the chute. The
    // list must hold at least one point.
    auto* go = EntityObject(root, name, points.front());
    go->AddComponent<engine::BoxCollider2D>()->SetSize({1.5f, 1.3f});
    auto* pathGo = engine::GameObject::Create("Path", go->transform());
    // Back to the world origin, because the parent was moved to the first point. The curve can
    // then take the scene's points unchanged.
    pathGo->transform()->SetPosition({0, 0, 0});
    auto* curve = pathGo->AddComponent<engine::CurvePath>();
    for (auto& p : points) p.z = 0;
    curve->SetPoints(points);
    auto* path = pathGo->AddComponent<IOPath>();
    path->curvePath = curve;
    path->speedLimit = 6.5f;
    auto* slide = go->AddComponent<Slide>();
    slide->ID = ClassID::SLIDE;
    slide->path = path;
    slide->slideType = type;
    // A whoosh as the ride begins.
    engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler> audio(root.GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>());
    auto whoosh = engine::SoundSynth::Get("whoosh");
    // Common must have put the audio handler on the root before this runs; otherwise the Ref is
    // empty and the ride is silent. Both captures are tested at each start.
    path->OnPathStarted.Add(path, [audio, whoosh](IObject*) {
        if (audio && whoosh) audio->PlaySound(whoosh);
    });
    // A belly slider leans with the chute, beak first, and stands up straight at the end.
    if (type != SlideType::Front) {
        engine::Ref<engine::CurvePath> shape(curve);
        path->OnPathFollowing.Add(path, [shape, type](float progress, IObject* o) {
            if (!shape || !o) return;
            // Progress is turned into a distance along the curve, clamped so that a value just
            // outside 0 to 1 can't ask for a point beyond its ends.
            float a = shape->GetAngleAtDistance(std::clamp(progress, 0.f, 1.f) * shape->length());
            // The left pose is already mirrored, so its beak points at 180 degrees and only the
            // difference is turned. A stretch heading down-left at -132 becomes -312, then 48
            // after wrapping, which tips the beak down. A steeper one at -103 becomes 77 and is
            // held at 50.
            if (type == SlideType::Left) a -= 180;
            while (a > 180) a -= 360;
            while (a < -180) a += 360;
            o->transform()->SetRotation(engine::Quat::Euler(0, 0, std::clamp(a, -50.f, 50.f)));
        });
        path->OnPathCompleted.Add(path, [](IObject* o) {
            if (o) o->transform()->SetRotation(engine::Quat::Identity());
        });
    }

    // The chute: a blue rim under a pale ice lane, sampled along the path.
    std::vector<engine::Vec3> line;
    float len = curve->length();
    // Counting to 48 inclusive gives 49 points at equal distances, so the drawn chute begins and
    // ends exactly where the path does.
    for (int i = 0; i <= 48; ++i) line.push_back(curve->GetPointAtDistance(len * static_cast<float>(i) / 48.f));
    auto lane = [&](const char* n, float width, engine::Color c, int order) {
        auto* lg = engine::GameObject::Create(n, go->transform());
        auto* lr = lg->AddComponent<engine::LineRenderer>();
        lr->startWidth = lr->endWidth = width;
        lr->numCapVertices = 6;
        lr->numCornerVertices = 3;
        lr->startColor = lr->endColor = c;
        lr->sortingOrder = order;
        lr->SetPositions(line);
    };
    // The same line three times, each narrower and one order higher. The rim shows (0.95 - 0.62) /
    // 2 = 0.165 on either side of the ice, and the shine runs down the middle.
    lane("Chute Rim", 0.95f, engine::Color(0.25f, 0.55f, 0.9f, 1), 1);
    lane("Chute", 0.62f, engine::Color(0.86f, 0.96f, 1, 1), 2);
    lane("Chute Shine", 0.14f, engine::Color(1, 1, 1, 1), 3);
    return slide;
}

// Places one penguin from its template and does nothing if no object could be made. The number
// only goes into the name; the radius replaces the handler's default of 1.
void Penguin(engine::GameObject& root, int number, engine::Vec3 at, float interactionRadius) {
    auto* go = engine::Instantiate(kPenguinTemplate, root.transform());
    if (!go) return;
    go->name = "Penguin " + std::to_string(number);
    go->transform()->SetPosition(at);
    if (auto* d = go->GetComponent<DropHandler>()) d->interactionRadius = interactionRadius;
}

// Has to be the first call of a scene, because MakeSlide looks for the audio handler on the root.
void Common(engine::GameObject& root, const char* backdrop) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.55f, 0.8f, 1, 1});
    Tinyvale::Games::Common::ScreenBackdrop(root, backdrop);
    root.AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    root.AddComponent<SlideManager>();
}

// Three slides down an ice hill into the sea, with ice shelves on both sides.
void BuildSlideGame(engine::GameObject& root) {
    Common(root, "PenguinSlide_Backdrop");
    Picture(root.transform(), "PenguinSlide_Hill", 6.6f, {0, 0.7f, 0}, -40);
    Picture(root.transform(), "SlideAndDrop_Shelf", 3.f, {-7.6f, -1.1f, 0}, -30);
    Picture(root.transform(), "SlideAndDrop_Shelf", 3.f, {7.6f, -1.1f, 0}, -30);
    // The surface is at -4.0 + 1.8 = -2.2, which is also the lower edge of both ice boxes (-0.9 -
    // 1.3). Sea and ice touch without overlapping, so a change to one height should be carried to
    // the other.
    MakeOcean(root, {0, -4.0f, 0}, 24, 3.6f);
    MakeGround(root, "Ice Left", {-7.6f, -0.9f, 0}, 7, 2.6f);
    MakeGround(root, "Ice Right", {7.6f, -0.9f, 0}, 7, 2.6f);
    // The paths end below the water line at -2.2, so each ride finishes in the sea. Left and right
    // are mirror images. The boxes at the tops stay apart: the left one ends at x -1.15 and the
    // front one begins at -0.75.
    MakeSlide(root, "Slide Left", SlideType::Left, {{-1.9f, 2.5f, 0}, {-2.9f, 1.4f, 0}, {-3.3f, -0.4f, 0}, {-3.9f, -2.1f, 0}, {-5.2f, -3.7f, 0}});
    MakeSlide(root, "Slide Right", SlideType::Right, {{1.9f, 2.5f, 0}, {2.9f, 1.4f, 0}, {3.3f, -0.4f, 0}, {3.9f, -2.1f, 0}, {5.2f, -3.7f, 0}});
    MakeSlide(root, "Slide Front", SlideType::Front, {{0, 3.3f, 0}, {0.9f, 1.9f, 0}, {-0.8f, 0.3f, 0}, {0.7f, -1.5f, 0}, {0, -4.3f, 0}});
    Penguin(root, 1, {-6.3f, -0.4f, 0}, 1);
    Penguin(root, 2, {-5.0f, -0.9f, 0}, 1);
    Penguin(root, 3, {5.6f, -0.6f, 0}, 1);
    // Starts at the top of the front slide, inside its box; the next one starts in the sea and the
    // others on the shelves.
    Penguin(root, 4, {0, 3.3f, 0}, 1);
    Penguin(root, 5, {2.6f, -3.9f, 0}, 1);
}

// Ice cliffs: a floor of ice, a ledge on a pillar, an iceberg and the sea; the sky above each is a wall
// that drops a penguin onto what lies under it.
void BuildDropGame(engine::GameObject& root) {
    Common(root, "PenguinDrop_Backdrop");
    constexpr float kTop = 6.5f;
    Picture(root.transform(), "SlideAndDrop_Floor", 4.f, {-5.f, -3.9f, 0}, -10);
    Picture(root.transform(), "SlideAndDrop_Pillar", 3.f, {-3.5f, -1.0f, 0}, -12);
    Picture(root.transform(), "SlideAndDrop_Iceberg", 2.6f, {5.5f, -1.4f, 0}, -8);
    Ocean* sea = MakeOcean(root, {6.3f, -4.0f, 0}, 11.4f, 3.6f);
    // Penguin centres rest 0.9 above the surfaces they stand on.
    Ground* floor = MakeGround(root, "Ice Floor", {-5.f, -3.95f, 0}, 12, 3.3f);
    // Spans x -5.1 to -1.9, the same edges its walls use. The iceberg likewise spans 4.2 to 6.8.
    Ground* ledge = MakeGround(root, "Ledge", {-3.5f, 1.3f, 0}, 3.2f, 0.6f);
    Ground* berg = MakeGround(root, "Iceberg", {5.5f, -0.6f, 0}, 2.6f, 1.8f);
    // The walls cover x from -11 to 12, each starting where the last one ends. Moving an edge
    // means moving its neighbour's too, or a strip of sky is left with no wall or with two.
    MakeWall(root, "Wall over the ice", -11, -5.1f, -2.3f, kTop, floor);
    MakeWall(root, "Wall over the ledge", -5.1f, -1.9f, 1.3f, kTop, ledge);
    // The ledge's column is split in two: above 1.3 a penguin goes to the ledge, below 0.6 it goes
    // to the floor, so one let go under the ledge isn't lifted onto it.
    MakeWall(root, "Wall beside the pillar", -5.1f, -1.9f, -2.3f, 0.6f, floor);
    MakeWall(root, "Wall over the ice edge", -1.9f, 1, -2.3f, kTop, floor);
    // The sea walls begin at -2.2, the sea's surface, while those over the ice begin at -2.3, the
    // floor's top.
    MakeWall(root, "Wall over the sea", 1, 4.2f, -2.2f, kTop, sea);
    MakeWall(root, "Wall over the iceberg", 4.2f, 6.8f, 0.3f, kTop, berg);
    MakeWall(root, "Wall over the far sea", 6.8f, 12, -2.2f, kTop, sea);
    // Small reach, so a penguin is handed to what is right under it, not to a neighbour.
    constexpr float kReach = 0.3f;
    // Each start point lies within the box of the floor, ledge, iceberg or sea, so no penguin
    // begins in mid-air.
    Penguin(root, 1, {-6.4f, -3.1f, 0}, kReach);
    Penguin(root, 2, {-4.1f, -4.3f, 0}, kReach);
    Penguin(root, 3, {-3.5f, 1.3f, 0}, kReach);
    Penguin(root, 4, {5.5f, 0.1f, 0}, kReach);
    Penguin(root, 5, {2.6f, -3.5f, 0}, kReach);
}

} // namespace

// Must run before one of these names is instantiated. Repeated calls register the templates again
// but the art only once.
void RegisterSlideAndDrop() {
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    // The order of these six is free, since builders look up the other names only when they run.
    engine::Templates::Register(kWaterMesh, BuildWaterMesh);
    engine::Templates::Register(kWater, BuildWater);
    engine::Templates::Register(kPenguinTemplate, BuildPenguin);
    engine::Templates::Register(kSplashTemplate, BuildSplash);
    engine::Templates::Register(kSlideTemplate, BuildSlideGame);
    engine::Templates::Register(kDropTemplate, BuildDropGame);
}

} // namespace SlideAndDrop
