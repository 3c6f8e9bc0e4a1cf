/*
 * Builds 2D characters from a tree of sprite parts and animates them with clips computed from
 * code. A look becomes a layout of resting parts, and pose functions that give offsets from that
 * rest are sampled into curves the first time a recipe is looked up. Recipes sit in global maps
 * behind one mutex. BuildInto takes a recipe, creates the part objects, gives the character its
 * own controller over the recipe's clips and leaves a rig on the root, which finds parts, turns
 * the character and passes on clip events. BuildInto registers the default recipes itself; the
 * other lookups see only what is already registered.
 */
#include "engine/anim/CharacterKit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/SpriteArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
// BuildInto divides the wanted height by this to get the root's scale: the default height of 3
// gives 3 / 3.2 = 0.9375.
constexpr float kNaturalHeight = 3.2f; // soles to the top of the ears at scale 1

// Where a part rests and where it hangs in the tree; clips key offsets from this pose.
struct PartRest {
    const char* name;
    const char* parent; // "" for the root
    const char* sprite; // "" for none; part sprites are "Character_<Look>_<sprite>"
    float x, y, rot, sx;
    int order;
};

struct Layout {
    std::vector<PartRest> parts;
    // A look without ears leaves twoEars true, so hasEars has to be tested first.
    bool hasEars = true, twoEars = true;
};

Layout MakeLayout(const CharacterLook& look) {
    Layout l;
    bool frog = look.eyeBumps;
    float eyeX = frog ? 0.37f : 0.3f, eyeY = frog ? 0.44f : 0.12f;
    // Parents must come before their children, because BuildInto creates the objects in this order
    // and looks each parent up among those already made. Facing is a separate node above Rig
    // because clips key Rig's scale: a turn written there would be overwritten. Shadow hangs from
    // the root, so it neither hops with Rig nor flips with Facing.
    l.parts = {
        {"Shadow", "", "", 0, 0.02f, 0, 1, 0},
        {"Facing", "", "", 0, 0, 0, 1, 0},
        {"Rig", "Facing", "", 0, 0, 0, 1, 0},
        {"FootL", "Rig", "Foot", -0.33f, 0.14f, 0, 1, 1},
        {"FootR", "Rig", "Foot", 0.33f, 0.14f, 0, 1, 1},
        {"Body", "Rig", "Body", 0, 0.82f, 0, 1, 3},
        {"ArmL", "Body", "Arm", -0.6f, 0.3f, -14, 1, 4},
        {"ArmR", "Body", "Arm", 0.6f, 0.3f, 14, 1, 4},
        {"Hand", "ArmR", "", 0, -0.55f, 0, 1, 0},
        {"Head", "Body", "Head", 0, frog ? 1.08f : 1.22f, 0, 1, 6},
        {"EyeL", "Head", "", -eyeX, eyeY, 0, 1, 7},
        {"EyeR", "Head", "", eyeX, eyeY, 0, -1, 7},
        {"Mouth", "Head", "", 0, frog ? -0.22f : -0.42f, 0, 1, 7},
    };
    // Ears take order 5, between the body's 3 and the head's 6, so the head covers their lower
    // ends. A right ear is the left one's sprite mirrored by an x scale of -1. A single tuft is
    // stored as EarL.
    switch (look.ears) {
    case CharacterLook::Ears::None: l.hasEars = false; break;
    case CharacterLook::Ears::Tuft:
        l.twoEars = false;
        l.parts.push_back({"EarL", "Head", "Ear", 0, 0.62f, 0, 1, 5});
        break;
    case CharacterLook::Ears::Long:
        l.parts.push_back({"EarL", "Head", "Ear", -0.3f, 0.5f, 10, 1, 5});
        l.parts.push_back({"EarR", "Head", "Ear", 0.3f, 0.5f, -10, -1, 5});
        break;
    default:
        l.parts.push_back({"EarL", "Head", "Ear", -0.5f, 0.45f, 22, 1, 5});
        l.parts.push_back({"EarR", "Head", "Ear", 0.5f, 0.45f, -22, -1, 5});
        break;
    }
    return l;
}

// Climbs the parents recursively, so Head gives "Facing/Rig/Body/Head". A name the layout does not
// hold comes back unchanged.
std::string PathOf(const Layout& l, const std::string& name) {
    for (const auto& p : l.parts)
        if (name == p.name) return *p.parent ? PathOf(l, p.parent) + "/" + name : name;
    return name;
}

// Offsets of the animated parts at one moment: moved by (dx, dy), turned by rot degrees, scaled by (sx, sy).
struct Offset {
    float dx = 0, dy = 0, rot = 0, sx = 1, sy = 1;
};
// The parts a clip can move. Eyes and mouth are absent because clips only swap their sprites, and
// Facing is absent so that the rig alone decides which way the character looks.
struct Pose {
    Offset rig, body, head, armL, armR, footL, footR, earL, earR;
};
using PoseFn = std::function<Pose(float t)>;
using FaceKeys = std::vector<std::pair<float, const char*>>;

// One clip before it is bound to a layout. The pose is a function of seconds from 0 to length;
// face keys name an expression from their time onward, and events carry a time and a name.
struct ClipSpec {
    const char* name;
    float length;
    bool loop;
    PoseFn pose;
    FaceKeys eyes, mouth;
    std::vector<std::pair<float, const char*>> events;
};

// Period is in seconds and phase in whole cycles, so a phase of 0.25 starts the wave at its peak.
float Wave(float t, float period, float phase = 0) { return std::sin(2 * kPi * (t / period + phase)); }
float Hop(float t, float from, float len) { // 0 -> 1 -> 0 over [from, from + len]
    if (t < from || t > from + len) return 0;
    return std::sin(kPi * (t - from) / len);
}
// Falls from 1 at t = 0 to 0 at len and stays there. Only the low end is clamped: a negative t
// gives more than 1.
float Fade(float t, float len) { return std::max(0.f, 1 - t / len); }

// One stride of two steps per period. Amount scales the lift, reach, lean, bob and arm swing; the
// sway of the rig, the head and the ears ignores it, so they stay the same size in Run and go on
// in WalkEnd once amount is 0.
Pose WalkPose(float t, float period, float amount) {
    Pose p;
    float s = Wave(t, period);
    // Runs at twice the stride's rate, giving one bob per step: with a period of 0.6 and amount 1
    // it is 0 at t = 0, peaks at 0.07 at t = 0.15, and is back to 0 at 0.3.
    p.rig.dy = 0.07f * amount * (1 - std::cos(4 * kPi * t / period)) * 0.5f;
    p.rig.rot = -4 * amount + 2 * s;
    // Each foot lifts on its own half of the sine and rests on the ground during the other half,
    // so the two never lift together.
    p.footL.dy = std::max(0.f, s) * 0.16f * amount;
    p.footL.dx = 0.1f * amount * std::cos(2 * kPi * t / period);
    p.footR.dy = std::max(0.f, -s) * 0.16f * amount;
    p.footR.dx = -p.footL.dx;
    p.armL.rot = 28 * amount * s;
    p.armR.rot = 28 * amount * s;
    p.head.rot = -2 * s;
    p.earL.rot = 6 * Wave(t, period / 2);
    p.earR.rot = -p.earL.rot;
    return p;
}

std::vector<ClipSpec> Specs() {
    std::vector<ClipSpec> s;
    // A looping clip needs wave periods that divide its length, or the pose jumps where it wraps.
    // Here 1.2 and 2.4 both fit 2.4, and the eyes shut for 0.12 seconds near the end.
    s.push_back({"Idle", 2.4f, true, [](float t) {
                     Pose p;
                     p.body.sy = 1 + 0.025f * Wave(t, 1.2f);
                     p.body.sx = 1 - 0.015f * Wave(t, 1.2f);
                     p.head.rot = 3 * Wave(t, 2.4f);
                     p.head.dy = 0.02f * Wave(t, 1.2f, 0.1f);
                     p.armL.rot = -4 * Wave(t, 2.4f);
                     p.armR.rot = 4 * Wave(t, 2.4f);
                     p.earL.rot = 4 * Wave(t, 1.2f, 0.25f);
                     p.earR.rot = -p.earL.rot;
                     return p;
                 },
                 {{0, "Open"}, {1.9f, "Closed"}, {2.02f, "Open"}},
                 {{0, "Smile"}}});
    s.push_back({"Walk", 0.6f, true, [](float t) { return WalkPose(t, 0.6f, 1); }, {{0, "Open"}}, {{0, "Smile"}},
                 {{0.15f, "Step"}, {0.45f, "Step"}}});
    s.push_back({"Run", 0.4f, true,
                 [](float t) {
                     Pose p = WalkPose(t, 0.4f, 1.8f);
                     p.body.rot = -6;
                     return p;
                 },
                 {{0, "Open"}}, {{0, "Open"}}, {{0.1f, "Step"}, {0.3f, "Step"}}});
    s.push_back({"WalkEnd", 0.7f, false,
                 [](float t) {
                     // The walk dies away over the first 0.35 seconds, then a hop of 0.25 units
                     // takes over until 0.65. The hop is added to the walk's bob, while the head
                     // and arm turns below replace the walk's values.
                     Pose p = WalkPose(t, 0.6f, Fade(t, 0.35f));
                     p.rig.dy += 0.25f * Hop(t, 0.35f, 0.3f);
                     p.head.rot = 10 * Hop(t, 0.25f, 0.45f);
                     p.armL.rot = -35 * Hop(t, 0.35f, 0.3f);
                     p.armR.rot = 35 * Hop(t, 0.35f, 0.3f);
                     return p;
                 },
                 {{0, "Open"}, {0.35f, "Wide"}, {0.65f, "Open"}}, {{0, "Smile"}, {0.35f, "O"}, {0.65f, "Smile"}},
                 {{0.7f, "WalkEnd"}}});
    s.push_back({"LookUp", 0.4f, false,
                 [](float t) {
                     Pose p;
                     // Reaches 1 at 0.3 seconds and stays there, so the clip ends in the raised
                     // pose. That matters because the state gets no following state by default and
                     // holds its last frame.
                     float k = std::min(1.f, t / 0.3f);
                     p.head.dy = 0.1f * k;
                     p.head.rot = 6 * k;
                     p.body.sy = 1 + 0.04f * k;
                     p.armL.rot = -20 * k;
                     p.armR.rot = 20 * k;
                     return p;
                 },
                 {{0, "Up"}}, {{0, "O"}}});
    auto eat = [](float t) {
        Pose p;
        p.head.dy = t < 0.25f ? 0.12f * t / 0.25f : 0.12f * Fade(t - 0.25f, 0.3f) + 0.03f * Wave(t, 0.3f);
        // The chewing squash runs only between 0.25 and 1.0 seconds, the span in which the mouth
        // keys alternate between Chew and Small.
        p.body.sy = 1 + 0.04f * Wave(t, 0.3f) * (t > 0.25f && t < 1.0f ? 1 : 0);
        p.body.sx = 1 - 0.02f * Wave(t, 0.3f) * (t > 0.25f && t < 1.0f ? 1 : 0);
        p.armL.rot = -30 * Hop(t, 0, 1.0f);
        p.armR.rot = 30 * Hop(t, 0, 1.0f);
        p.rig.dy = 0.12f * Hop(t, 1.0f, 0.3f);
        return p;
    };
    FaceKeys eatMouth = {{0, "Open"}, {0.25f, "Chew"}, {0.4f, "Small"}, {0.55f, "Chew"}, {0.7f, "Small"},
                         {0.85f, "Chew"}, {1.0f, "Grin"}};
    FaceKeys eatEyes = {{0, "Wide"}, {0.25f, "Happy"}};
    std::vector<std::pair<float, const char*>> eatEvents = {{0.25f, "Chomp"}, {0.95f, "Gulp"}};
    s.push_back({"Eat", 1.3f, false, eat, eatEyes, eatMouth, eatEvents});
    // The same motion, face and events under a second name, so either state name plays it.
    s.push_back({"Eating", 1.3f, false, eat, eatEyes, eatMouth, eatEvents});
    s.push_back({"Sad", 1.6f, false,
                 [](float t) {
                     Pose p;
                     // Ramps in over 0.35 seconds and out over the last 0.3, so the droop starts
                     // and ends at rest: k is 1 at t = 0.8, 0.5 at 1.45 and 0 at 1.6.
                     float k = std::min(1.f, t / 0.35f) * std::min(1.f, (1.6f - t) / 0.3f);
                     p.head.dy = -0.1f * k;
                     p.head.rot = -7 * k + 2 * Wave(t, 0.8f) * k;
                     p.body.sy = 1 - 0.05f * k;
                     p.armL.rot = 8 * k;
                     p.armR.rot = -8 * k;
                     p.earL.rot = -28 * k;
                     p.earR.rot = 28 * k;
                     return p;
                 },
                 {{0, "Sad"}}, {{0, "Sad"}}});
    s.push_back({"Happy", 1.1f, false,
                 [](float t) {
                     Pose p;
                     p.rig.dy = 0.45f * Hop(t, 0.05f, 0.45f) + 0.2f * Hop(t, 0.55f, 0.35f);
                     float up = Hop(t, 0, 1.1f);
                     // Multiplying by 1.6 and capping at 1 turns the single arc into a plateau:
                     // the arms are fully up from about 0.24 to 0.86 seconds instead of for an
                     // instant.
                     p.armL.rot = -140 * std::min(1.f, up * 1.6f);
                     p.armR.rot = 140 * std::min(1.f, up * 1.6f);
                     p.body.sy = 1 - 0.08f * Hop(t, 0, 0.1f) - 0.06f * Hop(t, 0.5f, 0.1f);
                     p.earL.rot = 10 * Wave(t, 0.25f);
                     p.earR.rot = -p.earL.rot;
                     return p;
                 },
                 {{0, "Happy"}}, {{0, "Grin"}}, {{0, "Cheer"}}});
    s.push_back({"Thinking", 2.0f, true,
                 [](float t) {
                     Pose p;
                     p.head.rot = 9 + 2.5f * Wave(t, 2.0f);
                     p.head.dx = -0.03f;
                     // Added to the arm's resting 14 degrees, this holds it at 164 for the whole
                     // clip.
                     p.armR.rot = 150;
                     p.armR.dx = -0.12f;
                     p.armL.rot = -6 * Wave(t, 2.0f);
                     p.body.sy = 1 + 0.015f * Wave(t, 1.0f);
                     return p;
                 },
                 {{0, "Up"}, {1.5f, "Closed"}, {1.62f, "Up"}}, {{0, "Small"}}});
    s.push_back({"Splashed", 1.0f, false,
                 [](float t) {
                     Pose p;
                     p.head.rot = 14 * Wave(t, 0.18f) * Fade(t, 0.9f);
                     p.body.sy = 1 - 0.1f * Hop(t, 0, 0.2f);
                     p.body.sx = 1 + 0.06f * Hop(t, 0, 0.2f);
                     p.armL.rot = -50 * Hop(t, 0, 1.0f);
                     p.armR.rot = 50 * Hop(t, 0, 1.0f);
                     return p;
                 },
                 {{0, "Closed"}, {0.8f, "Open"}}, {{0, "O"}, {0.8f, "Smile"}}});
    s.push_back({"Giggle", 1.1f, false,
                 [](float t) {
                     Pose p;
                     p.body.rot = 5 * Wave(t, 0.16f) * Fade(t - 0.6f, 0.5f);
                     p.rig.dy = 0.06f * std::abs(Wave(t, 0.32f));
                     p.head.rot = 6 * Wave(t, 0.32f);
                     p.armL.rot = 15;
                     p.armR.rot = -15;
                     return p;
                 },
                 {{0, "Happy"}}, {{0, "Open"}, {0.15f, "Grin"}, {0.3f, "Open"}, {0.45f, "Grin"}, {0.6f, "Open"}}});
    s.push_back({"Surprised", 0.9f, false,
                 [](float t) {
                     Pose p;
                     p.rig.dy = 0.3f * Hop(t, 0, 0.35f);
                     float k = Hop(t, 0, 0.9f);
                     p.armL.rot = -70 * k;
                     p.armR.rot = 70 * k;
                     p.earL.rot = -12 * k;
                     p.earR.rot = 12 * k;
                     p.head.dy = 0.06f * k;
                     return p;
                 },
                 {{0, "Wide"}}, {{0, "O"}}});
    s.push_back({"Shiver", 1.0f, false,
                 [](float t) {
                     Pose p;
                     p.rig.dx = 0.05f * Wave(t, 0.08f) * Fade(t, 1.0f);
                     p.body.sy = 0.96f;
                     p.armL.rot = 25;
                     p.armR.rot = -25;
                     p.earL.rot = -10;
                     p.earR.rot = 10;
                     return p;
                 },
                 {{0, "Closed"}}, {{0, "Chew"}}});
    s.push_back({"Wipe", 1.1f, false,
                 [](float t) {
                     Pose p;
                     float k = Hop(t, 0, 1.1f);
                     p.armR.rot = 120 * std::min(1.f, k * 1.5f) + 25 * Wave(t, 0.36f) * k;
                     p.armR.dx = -0.1f * k;
                     p.head.rot = -6 * k;
                     return p;
                 },
                 {{0, "Closed"}, {0.9f, "Happy"}}, {{0, "Small"}, {0.9f, "Smile"}}});
    return s;
}

// Built once on first use and shared by all recipes, since the specs hold offsets only and know
// nothing of a look's proportions.
const std::vector<ClipSpec>& AllSpecs() {
    static const std::vector<ClipSpec> specs = Specs();
    return specs;
}

// The values index Recipe::clips, so adding one means enlarging that array and the loop in Find.
enum class Scope { Whole, Body, Head };

// True for the head itself and for whatever hangs below it, found by climbing the parents. EyeL
// reaches Head; Body climbs through Rig and Facing to the root and gives false.
bool InHead(const Layout& l, const std::string& part) {
    for (const auto& p : l.parts)
        if (part == p.name) return part == "Head" || (*p.parent && InHead(l, p.parent));
    return false;
}

// The path from the animated object: the root, or the head for a head-only clip.
std::string ScopedPath(const Layout& l, const std::string& part, Scope scope) {
    if (scope != Scope::Head) return PathOf(l, part);
    if (part == "Head") return "";
    // Cuts the head's own path off the front: "Facing/Rig/Body/Head/EyeL" becomes "EyeL". The part
    // must lie under the head, since a shorter path such as "Facing/Rig" would make substr throw;
    // callers make sure of this first.
    std::string full = PathOf(l, part), head = PathOf(l, "Head") + "/";
    return full.substr(head.size());
}

// Body and Head split the parts with no overlap, so the two animators of a split character never
// key the same part.
bool InScope(const Layout& l, const std::string& part, Scope scope) {
    if (scope == Scope::Whole) return true;
    return InHead(l, part) == (scope == Scope::Head);
}

// Samples one part's offset over the clip and writes it as five linear curves. Parts that the
// layout lacks or the scope leaves out are skipped silently, so MakeClip can call it for the full
// set of parts whatever the scope.
void KeyPart(AnimationClip& clip, const Layout& l, const char* part, const ClipSpec& spec, Scope scope,
             const std::function<Offset(const Pose&)>& pick) {
    const PartRest* rest = nullptr;
    for (const auto& p : l.parts)
        if (std::string_view(p.name) == part) rest = &p;
    if (!rest || !InScope(l, part, scope)) return;
    std::string path = ScopedPath(l, part, scope);
    // About 24 samples a second with at least 4 intervals. A 0.4 second clip gives 9.6, rounded up
    // to 10 intervals and so 11 keys; the loop includes n so that the last key falls exactly on
    // the clip's end.
    int n = std::max(4, static_cast<int>(std::ceil(spec.length * 24)));
    std::vector<std::pair<float, float>> x, y, r, sx, sy;
    for (int i = 0; i <= n; ++i) {
        float t = spec.length * static_cast<float>(i) / static_cast<float>(n);
        Offset o = pick(spec.pose(t));
        x.emplace_back(t, rest->x + o.dx);
        y.emplace_back(t, rest->y + o.dy);
        r.emplace_back(t, rest->rot + o.rot);
        // Scale multiplies where position and rotation add, so a mirrored ear resting at -1 stays
        // mirrored. The y scale has no resting value because each part rests at 1.
        sx.emplace_back(t, rest->sx * o.sx);
        sy.emplace_back(t, o.sy);
    }
    // All five curves are written even for a part the pose leaves alone, so the clip states its
    // rest values too instead of relying on what another clip left behind.
    clip.SetCurve(path, "Transform", "localPosition.x", AnimationCurve::Linear(x));
    clip.SetCurve(path, "Transform", "localPosition.y", AnimationCurve::Linear(y));
    clip.SetCurve(path, "Transform", "localEulerAngles.z", AnimationCurve::Linear(r));
    clip.SetCurve(path, "Transform", "localScale.x", AnimationCurve::Linear(sx));
    clip.SetCurve(path, "Transform", "localScale.y", AnimationCurve::Linear(sy));
}

std::shared_ptr<AnimationClip> MakeClip(const Layout& l, const ClipSpec& spec, Scope scope) {
    auto clip = std::make_shared<AnimationClip>(spec.name, spec.loop);
    clip->SetLength(spec.length);
    KeyPart(*clip, l, "Rig", spec, scope, [](const Pose& p) { return p.rig; });
    KeyPart(*clip, l, "Body", spec, scope, [](const Pose& p) { return p.body; });
    KeyPart(*clip, l, "Head", spec, scope, [](const Pose& p) { return p.head; });
    KeyPart(*clip, l, "ArmL", spec, scope, [](const Pose& p) { return p.armL; });
    KeyPart(*clip, l, "ArmR", spec, scope, [](const Pose& p) { return p.armR; });
    KeyPart(*clip, l, "FootL", spec, scope, [](const Pose& p) { return p.footL; });
    KeyPart(*clip, l, "FootR", spec, scope, [](const Pose& p) { return p.footR; });
    if (l.hasEars) KeyPart(*clip, l, "EarL", spec, scope, [](const Pose& p) { return p.earL; });
    if (l.hasEars && l.twoEars) KeyPart(*clip, l, "EarR", spec, scope, [](const Pose& p) { return p.earR; });
    // A body-only clip leaves the face to the head's animator. Both eyes get the same sprite keys;
    // the right one is mirrored by its resting scale, which no clip touches.
    if (scope != Scope::Body) {
        auto faces = [&](const FaceKeys& keys, std::string (*sprite)(const std::string&), std::vector<const char*> parts) {
            std::vector<TextKey> text;
            for (auto& [t, f] : keys) text.push_back({t, sprite(f)});
            for (const char* part : parts) clip->SetTextCurve(ScopedPath(l, part, scope), "SpriteRenderer", "sprite", text);
        };
        faces(spec.eyes, &CharacterArt::EyeSprite, {"EyeL", "EyeR"});
        faces(spec.mouth, &CharacterArt::MouthSprite, {"Mouth"});
    }
    // Events go with the clip that moves the body (or the whole character), so each sounds once.
    if (scope != Scope::Head)
        for (auto& [t, name] : spec.events) clip->AddEvent(t, name);
    return clip;
}

struct Recipe {
    CharacterLook look;
    Layout layout;
    // By Scope; keyed when the character is first asked for, not at registration, so looks no screen
    // shows cost neither start-up time nor memory.
    std::map<std::string, ClipPtr> clips[3];
    // One flag covers the clips of all three scopes: they are made together in Find and dropped
    // together in ReleaseUnusedClips.
    bool keyed = false;
};

// Guards both containers below and the keying of clips. It is not recursive, so Find, Register and
// the other functions that lock it must not be called while it is held.
std::mutex gMutex;
std::map<std::string, std::shared_ptr<Recipe>> gRecipes;
// Names in the order they were first registered, which the map, sorted by name, cannot give.
std::vector<std::string> gOrder;

// Null for an unknown name. Otherwise makes the clips for all scopes if needed, under the lock, so
// two callers cannot key one recipe at once. The shared pointer keeps the recipe alive for the
// caller even if Register replaces it meanwhile.
std::shared_ptr<Recipe> Find(const std::string& name) {
    std::lock_guard lock(gMutex);
    auto it = gRecipes.find(name);
    if (it == gRecipes.end()) return nullptr;
    Recipe& recipe = *it->second;
    if (!recipe.keyed) {
        for (const auto& spec : AllSpecs())
            for (Scope scope : {Scope::Whole, Scope::Body, Scope::Head})
                recipe.clips[static_cast<int>(scope)][spec.name] = MakeClip(recipe.layout, spec, scope);
        recipe.keyed = true;
    }
    return it->second;
}

// Has to list each event name used in Specs; the rig does not pass on a name missing here.
const char* const kEvents[] = {"Step", "Chomp", "Gulp", "WalkEnd", "Cheer"};

} // namespace

// Fills the rig's private members without giving it public setters. It stands outside the unnamed
// namespace because the friend declaration in the header names engine::CharacterKitAccess, and a
// type inside would be a different one.
struct CharacterKitAccess {
    static void Set(CharacterRig& rig, std::map<std::string, Ref<Transform>, std::less<>> parts, Animator* animator,
                    Animator* headAnimator) {
        rig.parts_ = std::move(parts);
        rig.animator_ = Ref<Animator>(animator);
        rig.headAnimator_ = Ref<Animator>(headAnimator);
    }
};

// Null for a part this character was built without, such as EarR on a look with a single tuft.
Transform* CharacterRig::Part(const std::string& name) const {
    auto it = parts_.find(name);
    return it == parts_.end() ? nullptr : it->second.get();
}

// Sets the scale and the target together, so LateUpdate has no turn left to play. With
// faceMovement on, the next sideways move picks the direction again.
void CharacterRig::Face(bool left) {
    target_ = left ? -1.f : 1.f;
    if (Transform* f = Part("Facing")) {
        Vec3 s = f->localScale();
        f->SetLocalScale({target_, s.y, s.z});
    }
}

std::vector<SpriteRenderer*> CharacterRig::Renderers() const { return GetComponentsInChildren<SpriteRenderer>(); }

void CharacterRig::LateUpdate() {
    if (!faceMovement) return;
    float x = transform()->position().x;
    // The first pass only records the position, as there is nothing to compare it with. Later
    // moves of 0.0001 units or less are ignored, so a character that stops keeps facing the way it
    // last went.
    if (hasLastX_) {
        if (x > lastX_ + 1e-4f) target_ = 1;
        else if (x < lastX_ - 1e-4f) target_ = -1;
    }
    lastX_ = x;
    hasLastX_ = true;
    Transform* f = Part("Facing");
    if (!f) return;
    Vec3 s = f->localScale();
    // The x scale slides through 0 to the other side: at the default speed of 8, going from 1 to
    // -1 takes 2 / 8 = 0.25 seconds. The min and max stop it at the target on a long frame.
    float step = turnSpeed * Time::deltaTime();
    float nx = s.x < target_ ? std::min(target_, s.x + step) : std::max(target_, s.x - step);
    if (nx != s.x) f->SetLocalScale({nx, s.y, s.z});
}

bool CharacterRig::OnAnimationEvent(const std::string& function, const AnimationEventArgs&) {
    bool known = std::find(std::begin(kEvents), std::end(kEvents), function) != std::end(kEvents);
    if (known) OnClipEvent.Invoke(function);
    return known;
}

namespace CharacterKit {

// The art is registered before the recipe becomes visible to others. Replacing a name swaps in a
// new Recipe with no clips yet, so later builds use the new look while holders of the old recipe
// keep theirs.
void Register(const CharacterLook& look) {
    CharacterArt::Register(look);
    auto recipe = std::make_shared<Recipe>();
    recipe->look = look;
    recipe->layout = MakeLayout(look);
    std::lock_guard lock(gMutex);
    // Checked before the map is written, so replacing a recipe keeps its place and adds no second
    // entry.
    if (!gRecipes.count(look.name)) gOrder.push_back(look.name);
    gRecipes[look.name] = recipe;
}

// The work happens on the first call only and replaces recipes already registered under the
// default names, so a look meant to override a default must be registered after this has run.
void RegisterDefaults() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& look : CharacterArt::DefaultLooks()) Register(look);
    });
}

bool Has(const std::string& recipe) {
    std::lock_guard lock(gMutex);
    return gRecipes.count(recipe) > 0;
}

int ReleaseUnusedClips() {
    std::lock_guard lock(gMutex);
    int released = 0;
    for (auto& [name, recipe] : gRecipes) {
        if (!recipe->keyed) continue;
        bool held = false;
        // The map itself holds one reference to each clip, so a count above 1 means someone
        // outside has it. A single held clip keeps the recipe's whole set, because the keyed flag
        // cannot describe a partial one.
        for (const auto& scope : recipe->clips)
            for (const auto& [clipName, clip] : scope) held = held || clip.use_count() > 1;
        if (held) continue;
        for (auto& scope : recipe->clips) scope.clear();
        recipe->keyed = false;
        ++released;
    }
    return released;
}

std::vector<std::string> Names() {
    std::lock_guard lock(gMutex);
    return gOrder;
}

const std::vector<std::string>& ClipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& s : AllSpecs()) n.push_back(s.name);
        return n;
    }();
    return names;
}

const std::vector<std::string>& Reactions() {
    // These must match clip names in Specs by hand; nothing checks them.
    static const std::vector<std::string> names = {"Splashed", "Giggle", "Surprised", "Shiver", "Wipe"};
    return names;
}

// An unknown name counts as not looping.
bool IsLooping(const std::string& clip) {
    for (const auto& s : AllSpecs())
        if (clip == s.name) return s.loop;
    return false;
}

// Returns the whole-character version, whose paths start at the root, and keys the recipe's clips
// if that has not happened yet. An unknown recipe gives null as well.
ClipPtr Clip(const std::string& recipe, const std::string& clip) {
    auto r = Find(recipe);
    if (!r) return nullptr;
    auto& clips = r->clips[static_cast<int>(Scope::Whole)];
    auto it = clips.find(clip);
    return it == clips.end() ? nullptr : it->second;
}

CharacterRig* BuildInto(GameObject& root, const std::string& name, const CharacterOptions& options) {
    RegisterDefaults();
    auto recipe = Find(name);
    if (!recipe) {
        Log::Error("CharacterKit: no character recipe named '" + name + "'; building the " +
                   CharacterArt::DefaultLooks().front().name);
        recipe = Find(CharacterArt::DefaultLooks().front().name);
    }
    const Layout& l = recipe->layout;
    const std::string& look = recipe->look.name;
    float scale = options.height / kNaturalHeight;

    std::map<std::string, Ref<Transform>, std::less<>> parts;
    auto sprite = [&](const std::string& spriteName, float worldHeight) {
        // At 100 pixels a unit, the size sprite swaps from clips keep (see the renderer's sprite binding).
        return SpriteCache::Get(spriteName, static_cast<int>(std::ceil(worldHeight * 100)), 100);
    };
    for (const auto& p : l.parts) {
        // An empty parent name hangs the part from the root itself. The lookup relies on the
        // layout's order, since operator[] would insert an empty reference for a parent not yet
        // made.
        Transform* parent = *p.parent ? parts[p.parent].get() : root.transform();
        GameObject* go = GameObject::Create(p.name, parent);
        go->transform()->SetLocalPosition({p.x, p.y, 0});
        go->transform()->SetLocalEulerAngles({0, 0, p.rot});
        go->transform()->SetLocalScale({p.sx, 1, 1});
        parts[p.name] = Ref<Transform>(go->transform());
        std::string spriteName;
        float h = 0;
        std::string part = p.name;
        if (*p.sprite) {
            spriteName = CharacterArt::PartSprite(look, p.sprite);
            h = SpriteArt::Recipe(spriteName).height;
        } else if (part == "EyeL" || part == "EyeR") {
            spriteName = CharacterArt::EyeSprite("Open");
            h = CharacterArt::kEyeSize;
        } else if (part == "Mouth") {
            spriteName = CharacterArt::MouthSprite("Smile");
            h = CharacterArt::kMouthHeight;
        } else if (part == "Shadow") {
            spriteName = CharacterArt::kShadowSprite;
            h = 0.4f;
        }
        // Facing, Rig and Hand end here as bare transforms: they only group, turn or carry other
        // objects.
        if (spriteName.empty()) continue;
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = sprite(spriteName, h);
        r->sortingOrder = options.sortingOrder + p.order;
        if (!options.sortingLayer.empty()) r->SetSortingLayerName(options.sortingLayer);
    }
    // Set on the root, so the layout and the clips can stay in natural units at any height. It
    // replaces whatever scale the root had.
    root.transform()->SetLocalScale({scale, scale, 1});

    // Each character gets its own controller, since states and transitions depend on its options,
    // while the clips come from the recipe.
    auto makeController = [&](Scope scope) {
        const auto& clips = recipe->clips[static_cast<int>(scope)];
        auto controller = std::make_shared<AnimatorController>();
        controller->name = "Character_" + look + (scope == Scope::Head ? "_Head" : "");
        auto addState = [&](const std::string& stateName, const std::string& clipName) {
            auto it = clips.find(clipName);
            if (it == clips.end()) {
                Log::Error("CharacterKit: no clip '" + clipName + "' for state '" + stateName + "'");
                return;
            }
            ClipPtr clip = it->second;
            if (clipName == "Idle" && options.idlePosesPerSecond > 0) {
                // Copied because the clip is shared: setting the cap on it directly would slow the
                // idle of other characters of this recipe too.
                auto slower = std::make_shared<AnimationClip>(*clip);
                slower->posesPerSecond = options.idlePosesPerSecond;
                clip = std::move(slower);
            }
            AnimatorState& st = controller->AddState(stateName, clip);
            // The entry in options.next wins, then LookUp's rule of holding its pose, then
            // afterOneShot. LookUp is recognised by its clip, so an alias that plays it holds as
            // well. An empty result means no transition.
            std::string next = options.afterOneShot;
            if (auto n = options.next.find(stateName); n != options.next.end()) next = n->second;
            else if (clipName == "LookUp") next.clear();
            // Looping clips get no exit even if options.next names one, and a state never leads to
            // itself. The exit waits for the clip's end and then blends for 0.12 seconds.
            if (!IsLooping(clipName) && !next.empty() && next != stateName)
                st.AddTransition(next).ExitTime(1).Duration(0.12f);
        };
        // Added first, then skipped in the loop below so that it is not added twice.
        addState(options.defaultState, options.defaultState);
        for (const auto& c : ClipNames())
            if (c != options.defaultState) addState(c, c);
        for (const auto& [alias, clipName] : options.aliases) addState(alias, clipName);
        controller->SetDefaultState(options.defaultState);
        return controller;
    };
    auto* animator = root.AddComponent<Animator>();
    animator->SetController(makeController(options.splitHead ? Scope::Body : Scope::Whole));
    Animator* headAnimator = nullptr;
    if (options.splitHead) {
        // The second animator sits on the head object, which is why head clips use paths relative
        // to it. Its clips carry no events, so a split character does not report each one twice.
        headAnimator = parts["Head"]->gameObject()->AddComponent<Animator>();
        headAnimator->SetController(makeController(Scope::Head));
    }
    auto* rig = root.AddComponent<CharacterRig>();
    // The name of the recipe actually built, which differs from the requested one after a
    // fallback.
    rig->recipe = look;
    rig->faceMovement = options.faceMovement;
    // Comes last because it moves the parts map away; the head lookup above still needs it.
    CharacterKitAccess::Set(*rig, std::move(parts), animator, headAnimator);
    return rig;
}

// The object takes the requested name even when BuildInto falls back to another recipe.
GameObject* Build(const std::string& recipe, Transform* parent, const CharacterOptions& options) {
    GameObject* go = GameObject::Create(recipe, parent);
    BuildInto(*go, recipe, options);
    return go;
}

} // namespace CharacterKit

} // namespace engine
