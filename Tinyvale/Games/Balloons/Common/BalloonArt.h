#pragma once
#include <string>

namespace BalloonArt {

// The balloon colours every balloon game shares, with the tint that goes with each.
struct BalloonColour {
    const char* name;
    float r, g, b;
};
inline constexpr BalloonColour kColours[] = {
    {"Red", 1.f, 0.294f, 0.361f},    {"Orange", 1.f, 0.604f, 0.18f}, {"Yellow", 1.f, 0.824f, 0.231f},
    {"Green", 0.322f, 0.816f, 0.353f}, {"Blue", 0.239f, 0.647f, 0.961f}, {"Purple", 0.643f, 0.42f, 1.f},
    {"Pink", 1.f, 0.475f, 0.776f},   {"Teal", 0.149f, 0.804f, 0.745f},
};
inline constexpr int kFaceCount = 4;

// "Balloon_<Colour>_Face<n>" (n = 0 .. kFaceCount-1; face 0 is plain): a balloon body without a string,
// pivot in the middle of the body; "Balloon_String": the string that hangs under it, pivot at its top.
std::string FaceSpriteName(const std::string& colour, int face);
inline constexpr const char* kStringSprite = "Balloon_String";
inline constexpr float kBodyHeight = 1.1f;   // natural size of the face sprites, world units
inline constexpr float kStringHeight = 1.0f; // natural size of the string

void RegisterBalloonArt();

} // namespace BalloonArt
