/*
 * Describes cartoon characters as vector drawings and registers them with SpriteArt under names
 * built from look and part. Head, body, arm, foot and ear are drawn per look from its colours and
 * shape choices, while eyes, mouths and the ground shadow are shared by all looks. Register is the
 * way in: its first call adds the shared sprites, and later calls add only looks whose name is
 * new. Drawing coordinates run y down, at 100 pixels per unit of sprite size where both are given
 * here.
 */
#include "engine/assets/CharacterArt.h"

#include <mutex>
#include <set>

#include "engine/assets/SpriteArt.h"

namespace engine::CharacterArt {

namespace {

const PaintColor kInk = PaintColor::Hex(0x2B2340FF);
const PaintColor kWhite{1, 1, 1, 1};

Shadow Soft(float size) { return {0, size * 0.04f, size * 0.07f, PaintColor::Hex(0x0000002E)}; }

// Plastic-toy fill: lighter towards the top left, a touch darker at the rim.
Paint Round(PaintColor c, float cx, float cy, float r) {
    // The highlight sits about half a radius up and to the left, which must stay inside the
    // gradient circle. That circle is a quarter wider than r, so the darkest stop falls outside a
    // round shape of radius r.
    return Paint::RadialFocus(cx - r * 0.35f, cy - r * 0.4f, cx, cy, r * 1.25f,
                              {{0.f, c.Lighter(0.35f)}, {0.55f, c}, {1.f, c.Darker(0.12f)}});
}

// The common look of the parts: rounded fill, an outline in a darker tone of the same colour and
// an optional shadow. Muzzle, pig nose and beak turn the shadow off, as they lie on the head.
ShapeStyle Sticker(PaintColor c, float cx, float cy, float r, bool shadow = true) {
    ShapeStyle s;
    s.fill = Round(c, cx, cy, r);
    s.outline = c.Darker(0.38f);
    s.outlineWidth = 3;
    if (shadow) s.shadow = Soft(r * 2);
    return s;
}

// The pivot is given as fractions of the sprite, with pivotY counted from the bottom while the
// drawing counts y from the top. The ear's 0.12 is therefore 0.88 of the way down its drawing,
// close to the base of a pointed ear at 0.9.
void Reg(const std::string& name, float w, float h, float pivotX, float pivotY, std::function<void(ArtPainter&)> draw) {
    SpriteRecipe r;
    r.width = w;
    r.height = h;
    r.pivotX = pivotX;
    r.pivotY = pivotY;
    r.draw = std::move(draw);
    SpriteArt::Register(name, std::move(r));
}

// Paints from back to front: skull, cheeks, snout, then gloss. Apart from the whites on the frog's
// bumps, it leaves out eyes and mouth, which have sprites of their own, so one head can serve
// every expression.
void DrawHead(ArtPainter& p, const CharacterLook& l) {
    const float cx = 85, cy = 92;
    if (l.eyeBumps) {
        // A wide, flat frog head with two eye bumps on top.
        for (float x : {48.f, 122.f}) p.Draw(ArtPath::Circle(x, 48, 30), Sticker(l.fur, x, 48, 30));
        p.Draw(ArtPath::Ellipse(cx, 100, 78, 56), Sticker(l.fur, cx, 100, 78));
        // The head's top edge crosses the bumps, at about y 51 below their centres. Filling them
        // again without an outline hides that line, and radius 27 instead of 30 leaves their own
        // outer outline visible.
        for (float x : {48.f, 122.f}) {
            p.Fill(ArtPath::Circle(x, 48, 27), Round(l.fur, x, 48, 27));
            p.Fill(ArtPath::Circle(x, 48, 20), Paint::Solid(kWhite));
        }
        p.Fill(ArtPath::Ellipse(cx, 118, 46, 20), Paint::Solid(l.belly.WithAlpha(0.55f)));
    } else {
        p.Draw(ArtPath::Circle(cx, cy, 70), Sticker(l.fur, cx, cy, 70));
    }
    // Cheeks.
    p.Fill(ArtPath::Ellipse(38, 115, 13, 8), Paint::Solid(PaintColor::Hex(0xFF6B8A66)));
    p.Fill(ArtPath::Ellipse(132, 115, 13, 8), Paint::Solid(PaintColor::Hex(0xFF6B8A66)));
    switch (l.snout) {
    case CharacterLook::Snout::Muzzle:
        p.Draw(ArtPath::Ellipse(cx, 118, 30, 22), Sticker(l.belly, cx, 118, 30, false));
        p.Fill(ArtPath::Ellipse(cx, 106, 11, 8), Paint::Solid(l.nose));
        p.DrawGloss(cx - 3, 103, 4, 2, 0, 0.7f);
        break;
    case CharacterLook::Snout::PigNose:
        p.Draw(ArtPath::Ellipse(cx, 112, 24, 17), Sticker(l.nose, cx, 112, 24, false));
        p.Fill(ArtPath::Ellipse(cx - 8, 112, 4, 6), Paint::Solid(l.nose.Darker(0.45f)));
        p.Fill(ArtPath::Ellipse(cx + 8, 112, 4, 6), Paint::Solid(l.nose.Darker(0.45f)));
        break;
    case CharacterLook::Snout::Beak: {
        ArtPath beak;
        beak.MoveTo(cx - 16, 104).QuadTo(cx, 96, cx + 16, 104).QuadTo(cx + 4, 124, cx, 126).QuadTo(cx - 4, 124, cx - 16, 104);
        beak.Close();
        p.Draw(beak, Sticker(l.nose, cx, 110, 18, false));
        break;
    }
    case CharacterLook::Snout::None:
        // Even without a snout a head gets a small nose, unless it has eye bumps.
        if (!l.eyeBumps) p.Fill(ArtPath::Ellipse(cx, 108, 7, 5), Paint::Solid(l.nose));
        break;
    }
    // With eye bumps this highlight would land on the left eye white, centred at (48, 48).
    if (!l.eyeBumps) p.DrawGloss(58, 50, 20, 10, -0.6f, 0.45f);
}

// Shapes are fractions of the w x h box, so they follow EarWidth and EarHeight when those change.
// Outer shape first, then the inner colour on top.
void DrawEar(ArtPainter& p, const CharacterLook& l, float w, float h) {
    float cx = w / 2;
    switch (l.ears) {
    case CharacterLook::Ears::Round:
        p.Draw(ArtPath::Circle(cx, h * 0.45f, w * 0.38f), Sticker(l.fur, cx, h * 0.45f, w * 0.38f));
        p.Fill(ArtPath::Circle(cx, h * 0.47f, w * 0.2f), Paint::Solid(l.inner));
        break;
    case CharacterLook::Ears::Long:
        p.Draw(ArtPath::Ellipse(cx, h * 0.48f, w * 0.32f, h * 0.42f), Sticker(l.fur, cx, h * 0.48f, w * 0.32f));
        p.Fill(ArtPath::Ellipse(cx, h * 0.52f, w * 0.15f, h * 0.32f), Paint::Solid(l.inner));
        break;
    case CharacterLook::Ears::Pointy: {
        ArtPath ear;
        ear.MoveTo(w * 0.12f, h * 0.9f).QuadTo(w * 0.3f, h * 0.1f, cx, h * 0.08f).QuadTo(w * 0.7f, h * 0.1f, w * 0.88f, h * 0.9f);
        ear.Close();
        p.Draw(ear, Sticker(l.fur, cx, h * 0.5f, w * 0.4f));
        ArtPath in;
        in.MoveTo(w * 0.3f, h * 0.85f).QuadTo(w * 0.4f, h * 0.3f, cx, h * 0.28f).QuadTo(w * 0.6f, h * 0.3f, w * 0.7f, h * 0.85f);
        in.Close();
        p.Fill(in, Paint::Solid(l.inner));
        break;
    }
    case CharacterLook::Ears::Tuft:
        for (int i = 0; i < 3; ++i) {
            // Three strands around the middle: in a box 60 wide they stand at 19.2, 30 and 40.8.
            float x = cx + (i - 1) * w * 0.18f;
            p.Draw(ArtPath::Ellipse(x, h * 0.55f, w * 0.1f, h * 0.3f), Sticker(l.fur.Darker(0.05f), x, h * 0.55f, w * 0.12f, false));
        }
        break;
    // Register adds no ear sprite for this case; it is here to complete the switch.
    case CharacterLook::Ears::None: break;
    }
}

void DrawBody(ArtPainter& p, const CharacterLook& l) {
    ArtPath body = ArtPath::Ellipse(70, 68, 58, 56);
    p.Draw(body, Sticker(l.fur, 70, 68, 58));
    // Goes on after the fur, so it hides part of the body's shading, and before the gloss, which
    // must stay on top.
    p.Fill(ArtPath::Ellipse(70, 80, 38, 36), Paint::Solid(l.belly));
    p.DrawGloss(46, 38, 14, 7, -0.6f, 0.35f);
}

void DrawArm(ArtPainter& p, const CharacterLook& l) {
    // A wing replaces the whole arm, so the belly-coloured paw below is skipped.
    if (l.wings) {
        ArtPath wing;
        wing.MoveTo(20, 6).CurveTo(40, 20, 38, 55, 20, 70).CurveTo(2, 55, 0, 20, 20, 6).Close();
        p.Draw(wing, Sticker(l.fur.Darker(0.06f), 20, 38, 18));
        return;
    }
    p.Draw(ArtPath::RoundedRect(7, 4, 26, 66, 13), Sticker(l.fur, 20, 37, 14));
    p.Fill(ArtPath::Ellipse(20, 60, 10, 8), Paint::Solid(l.belly));
}

void DrawFoot(ArtPainter& p, const CharacterLook& l) {
    // Winged looks take the nose colour for their feet, so the feet match the beak, and they get
    // no sole pad.
    PaintColor c = l.wings ? l.nose : l.fur.Darker(0.08f);
    p.Draw(ArtPath::Ellipse(30, 16, 26, 12), Sticker(c, 30, 16, 26, false));
    if (!l.wings) p.Fill(ArtPath::Ellipse(30, 18, 11, 6), Paint::Solid(l.belly));
}

// One eye, 45 x 45 design pixels around (22, 22).
void DrawEye(ArtPainter& p, const std::string& face) {
    const float cx = 22.5f, cy = 23;
    if (face == "Closed") {
        ArtPath lid;
        // A curve reaches only halfway to its control point, so this lid dips 4 pixels, not 8.
        lid.MoveTo(cx - 10, cy).QuadTo(cx, cy + 8, cx + 10, cy);
        p.Stroke(lid, kInk, 4);
    } else if (face == "Happy") {
        ArtPath arc;
        arc.MoveTo(cx - 10, cy + 4).QuadTo(cx, cy - 9, cx + 10, cy + 4);
        p.Stroke(arc, kInk, 4.5f);
    } else if (face == "Wide") {
        p.Draw(ArtPath::Circle(cx, cy, 15), ShapeStyle{Paint::Solid(kWhite), kInk, 2.5f, {}});
        p.Fill(ArtPath::Circle(cx, cy, 8), Paint::Solid(kInk));
        p.Fill(ArtPath::Circle(cx + 3, cy - 3, 3), Paint::Solid(kWhite));
    } else {
        // Open, Up and Sad share this eye, as would a face name not handled above. The offset
        // moves pupil and highlights together, and negative is up.
        float dy = face == "Up" ? -6.f : 0.f;
        p.Fill(ArtPath::Ellipse(cx, cy + dy, 9, 12), Paint::Solid(kInk));
        p.Fill(ArtPath::Circle(cx + 3, cy + dy - 5, 3.5f), Paint::Solid(kWhite));
        p.Fill(ArtPath::Circle(cx - 3, cy + dy + 5, 1.6f), Paint::Solid(kWhite));
        if (face == "Sad") {
            ArtPath brow; // the inner end raised; the eye is the left one, so its inner side is on the right
            // The inner end is at y 5 and the outer one at y 11; with y down, the smaller number
            // is the higher end.
            brow.MoveTo(cx - 10, cy - 12).LineTo(cx + 9, cy - 18);
            p.Stroke(brow, kInk, 3.5f);
        }
    }
}

// One mouth, 60 x 40 design pixels.
void DrawMouth(ArtPainter& p, const std::string& face) {
    const PaintColor tongue = PaintColor::Hex(0xFF7D8EFF);
    if (face == "Smile") {
        ArtPath s;
        s.MoveTo(16, 14).QuadTo(30, 30, 44, 14);
        p.Stroke(s, kInk, 4);
    } else if (face == "Small") {
        ArtPath s;
        s.MoveTo(24, 18).QuadTo(30, 22, 36, 18);
        p.Stroke(s, kInk, 3.5f);
    } else if (face == "Sad") {
        ArtPath s;
        s.MoveTo(18, 26).QuadTo(30, 12, 42, 26);
        p.Stroke(s, kInk, 4);
    } else if (face == "O") {
        p.Fill(ArtPath::Ellipse(30, 20, 7, 9), Paint::Solid(kInk));
        p.Fill(ArtPath::Ellipse(30, 24, 4, 3.5f), Paint::Solid(tongue));
    } else if (face == "Chew") {
        ArtPath s;
        s.MoveTo(18, 18).QuadTo(24, 24, 30, 18).QuadTo(36, 24, 42, 18);
        p.Stroke(s, kInk, 4);
    } else { // Open, Grin
        // Grin is wider and shallower than Open: 36 x 16 against 26 x 20 before the curve of the
        // lower lip. A name not matched above is drawn with Open's measures.
        float w = face == "Grin" ? 18.f : 13.f, h = face == "Grin" ? 16.f : 20.f;
        ArtPath m;
        m.MoveTo(30 - w, 10).QuadTo(30, 14, 30 + w, 10).QuadTo(30 + w, 10 + h * 1.4f, 30, 10 + h * 1.2f)
            .QuadTo(30 - w, 10 + h * 1.4f, 30 - w, 10).Close();
        p.Fill(m, Paint::Solid(kInk));
        // Placed by the same w and h as the mouth, so the tongue follows both shapes.
        p.Fill(ArtPath::Ellipse(30, 10 + h * 0.95f, w * 0.55f, h * 0.3f), Paint::Solid(tongue));
    }
}

std::mutex gMutex;
// Names of the looks already registered, plus one marker entry for the shared sprites. Read and
// written only with gMutex held.
std::set<std::string> gDone;

// The names in these lists must match the strings tested in DrawEye and DrawMouth: a misspelt one
// still registers but shows the fallback drawing. Each function keeps its own copy of the name for
// when it is run.
void RegisterShared() {
    for (const char* f : {"Open", "Closed", "Happy", "Sad", "Up", "Wide"})
        Reg(EyeSprite(f), kEyeSize, kEyeSize, 0.5f, 0.5f, [face = std::string(f)](ArtPainter& p) { DrawEye(p, face); });
    for (const char* f : {"Smile", "Open", "Sad", "O", "Chew", "Grin", "Small"})
        Reg(MouthSprite(f), kMouthWidth, kMouthHeight, 0.5f, 0.5f,
            [face = std::string(f)](ArtPainter& p) { DrawMouth(p, face); });
    // A sprite of 1.6 x 0.4 units is a 160 x 40 drawing, hence the centre at (80, 20). The last
    // colour stop is fully transparent, so the shadow has no hard edge.
    Reg(kShadowSprite, 1.6f, 0.4f, 0.5f, 0.5f, [](ArtPainter& p) {
        p.Fill(ArtPath::Ellipse(80, 20, 76, 17),
               Paint::Radial(80, 20, 76, {{0.f, PaintColor::Hex(0x0000003A)}, {0.7f, PaintColor::Hex(0x00000022)},
                                          {1.f, PaintColor::Hex(0x00000000)}}));
    });
}

} // namespace

// Builds the key a part is registered under, such as Character_Bear_Head. Code that looks up a
// sprite should go through these helpers, since a changed pattern would otherwise miss it.
std::string PartSprite(const std::string& look, const std::string& part) { return "Character_" + look + "_" + part; }
std::string EyeSprite(const std::string& face) { return "Character_Eye_" + face; }
std::string MouthSprite(const std::string& face) { return "Character_Mouth_" + face; }

// Sizes in sprite units, used both for the registered size and, times 100, for the drawing box: a
// long ear is drawn in 50 x 110 pixels, the others in 60 x 70.
float EarWidth(CharacterLook::Ears ears) { return ears == CharacterLook::Ears::Long ? 0.5f : 0.6f; }
float EarHeight(CharacterLook::Ears ears) { return ears == CharacterLook::Ears::Long ? 1.1f : 0.7f; }

void Register(const CharacterLook& look) {
    // Held while SpriteArt registers the sprites, so nothing called from there may come back into
    // this function: the mutex is not recursive and would deadlock.
    std::lock_guard lock(gMutex);
    // The insert succeeds only once, so the shared sprites are added by the first call whatever
    // its look.
    if (gDone.insert("").second) RegisterShared();
    // The name alone decides: a second look with the same name but other colours is ignored, and
    // the first one stays.
    if (!gDone.insert(look.name).second) return;
    // The functions capture the look by value, because they may run after the caller's object is
    // gone.
    Reg(PartSprite(look.name, "Head"), kHeadSize, kHeadSize, 0.5f, 0.5f, [look](ArtPainter& p) { DrawHead(p, look); });
    Reg(PartSprite(look.name, "Body"), kBodyWidth, kBodyHeight, 0.5f, 0.5f, [look](ArtPainter& p) { DrawBody(p, look); });
    // Arms hang from the shoulder: the pivot near the top.
    Reg(PartSprite(look.name, "Arm"), kArmWidth, kArmHeight, 0.5f, 0.88f, [look](ArtPainter& p) { DrawArm(p, look); });
    Reg(PartSprite(look.name, "Foot"), kFootWidth, kFootHeight, 0.5f, 0.5f, [look](ArtPainter& p) { DrawFoot(p, look); });
    if (look.ears != CharacterLook::Ears::None) {
        float w = EarWidth(look.ears), h = EarHeight(look.ears);
        // Ears grow from their base: the pivot near the bottom.
        Reg(PartSprite(look.name, "Ear"), w, h, 0.5f, 0.12f,
            [look, w, h](ArtPainter& p) { DrawEar(p, look, w * 100, h * 100); });
    }
}

// Only lists the looks; each still has to be passed to Register before its sprites exist.
const std::vector<CharacterLook>& DefaultLooks() {
    using L = CharacterLook;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The rows are positional and must follow the field order of CharacterLook.
    static const std::vector<CharacterLook> looks = {
        {"Bear", PaintColor::Hex(0xC98A55FF), PaintColor::Hex(0xF6DDB8FF), PaintColor::Hex(0xF4A6A0FF),
         PaintColor::Hex(0x4A2E25FF), L::Ears::Round, L::Snout::Muzzle},
        {"Bunny", PaintColor::Hex(0xF2EEF8FF), PaintColor::Hex(0xFFFFFFFF), PaintColor::Hex(0xFFB3C8FF),
         PaintColor::Hex(0xFF7A9CFF), L::Ears::Long, L::Snout::Muzzle},
        {"Cat", PaintColor::Hex(0xFFAE4AFF), PaintColor::Hex(0xFFE6C4FF), PaintColor::Hex(0xFFB3B3FF),
         PaintColor::Hex(0xFF6F7DFF), L::Ears::Pointy, L::Snout::Muzzle},
        {"Frog", PaintColor::Hex(0x6FD35AFF), PaintColor::Hex(0xD9F7A8FF), PaintColor::Hex(0xB8F08AFF),
         PaintColor::Hex(0x3B8A36FF), L::Ears::None, L::Snout::None, true},
        {"Chick", PaintColor::Hex(0xFFD83DFF), PaintColor::Hex(0xFFF2A8FF), PaintColor::Hex(0xFFE07AFF),
         PaintColor::Hex(0xFF9A2EFF), L::Ears::Tuft, L::Snout::Beak, false, true},
        {"Pig", PaintColor::Hex(0xFFB4C8FF), PaintColor::Hex(0xFFDCE6FF), PaintColor::Hex(0xFF8FAFFF),
         PaintColor::Hex(0xFF8FAFFF), L::Ears::Pointy, L::Snout::PigNose},
    };
    return looks;
}

} // namespace engine::CharacterArt
