/*
 * Paints the shared balloon sprites in code: RegisterBalloonArt pairs each colour with each face
 * number, and its recipes draw a tinted body first and the face over it. A separate white string
 * sprite lets games tint it afterwards. Coordinates are drawing units with y growing downwards,
 * while pivots are fractions measured from the bottom.
 */
#include "Tinyvale/Games/Balloons/Common/BalloonArt.h"

#include "engine/assets/SpriteArt.h"

namespace BalloonArt {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;

// Body centre and radius in drawing units; the pivot below is derived from kCy, so moving the body
// keeps the pivot on it.
constexpr float kCx = 50, kCy = 52, kR = 38;

void DrawEyes(ArtPainter& p, bool wink) {
    PaintColor ink = PaintColor::Hex(0x2B2340FF);
    p.Fill(ArtPath::Ellipse(38, 46, 4.5f, 6), Paint::Solid(ink));
    p.Fill(ArtPath::Circle(39.5f, 43.5f, 1.6f), Paint::Solid({1, 1, 1, 1}));
    if (wink) {
        // The lid runs from x 57 to 67, centred on 62 like the open eye it replaces.
        ArtPath lid;
        lid.MoveTo(57, 47).CurveTo(60, 43, 64, 43, 67, 47);
        p.Stroke(lid, ink, 3);
    } else {
        p.Fill(ArtPath::Ellipse(62, 46, 4.5f, 6), Paint::Solid(ink));
        p.Fill(ArtPath::Circle(63.5f, 43.5f, 1.6f), Paint::Solid({1, 1, 1, 1}));
    }
    p.Fill(ArtPath::Ellipse(31, 58, 5, 3), Paint::Solid(PaintColor::Hex(0xFF6B8A70)));
    p.Fill(ArtPath::Ellipse(69, 58, 5, 3), Paint::Solid(PaintColor::Hex(0xFF6B8A70)));
}

void DrawFace(ArtPainter& p, int face) {
    PaintColor ink = PaintColor::Hex(0x2B2340FF);
    // Face 0 and unknown numbers fall to default and leave the body bare, without eyes.
    switch (face) {
    case 1: { // smile
        DrawEyes(p, false);
        ArtPath smile;
        smile.MoveTo(40, 60).CurveTo(44, 68, 56, 68, 60, 60);
        p.Stroke(smile, ink, 3);
        break;
    }
    case 2: { // wink and grin
        DrawEyes(p, true);
        ArtPath grin;
        grin.MoveTo(39, 59).CurveTo(43, 71, 57, 71, 61, 59).Close();
        p.Fill(grin, Paint::Solid(ink));
        break;
    }
    case 3: // surprised
        DrawEyes(p, false);
        p.Fill(ArtPath::Ellipse(50, 63, 5, 6), Paint::Solid(ink));
        break;
    default: break;
    }
}

} // namespace

// Registration and lookup both build names here, so they cannot drift apart; ("Red", 1) gives
// "Balloon_Red_Face1".
std::string FaceSpriteName(const std::string& colour, int face) {
    return "Balloon_" + colour + "_Face" + std::to_string(face);
}

void RegisterBalloonArt() {
    for (const auto& c : kColours) {
        PaintColor colour{c.r, c.g, c.b, 1};
        for (int face = 0; face < kFaceCount; ++face) {
            engine::SpriteRecipe r;
            r.width = 1;
            r.height = kBodyHeight;
            r.pivotX = 0.5f;
            // Turns the centre's distance from the top into a fraction from the bottom: (110 - 52)
            // / 110 is about 0.527.
            r.pivotY = (110 - kCy) / 110.f;
            // Captured by value, so the recipe does not depend on the loop variables.
            r.draw = [colour, face](ArtPainter& p) {
                p.DrawBalloon(kCx, kCy, kR, colour, 0);
                DrawFace(p, face);
            };
            engine::SpriteArt::Register(FaceSpriteName(c.name, face), r);
        }
    }
    engine::SpriteRecipe string;
    string.width = 0.3f;
    string.height = kStringHeight;
    string.pivotY = 1;
    string.draw = [](ArtPainter& p) {
        ArtPath s;
        s.MoveTo(15, 0).CurveTo(24, 25, 6, 50, 15, 70).CurveTo(22, 85, 12, 92, 15, 100);
        p.Stroke(s, PaintColor::Hex(0xFFFFFFFF), 3.2f);
    };
    engine::SpriteArt::Register(kStringSprite, string);
}

} // namespace BalloonArt
