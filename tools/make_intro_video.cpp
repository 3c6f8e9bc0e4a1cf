// Draws the intro clip (a sun rising over hills, bubbles drifting up, the title popping in) and
// encodes it. Usage: make_intro_video [output path, default assets/Video/intro.mp4] [tagline under the title]
// assets/Video/IntroVideo.mp4 is the clip without a tagline; the English devices' clip,
// assets/Video/Plonky_popping_baloon_corrections.mp4, has the tagline "Let's pop some balloons!".
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/assets/ArtPainter.h"
#include "engine/assets/TextRasterizer.h"
#include "engine/video/VideoEncoder.h"
#include "engine/platform/SourceDir.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720, kFps = 30;
constexpr float kSeconds = 3.5f;

float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
// Eases in and out with zero slope at both ends: 0.25 gives about 0.16, 0.5 gives 0.5.
float Smooth(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}
// Runs from 0 to 1 but overshoots on the way, peaking near 1.1 at about t = 0.58. The start comes
// out at 0, up to rounding, because c3 is c1 + 1.
float EaseOutBack(float t) {
    t = Clamp01(t);
    const float c1 = 1.70158f, c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
}

// x and radius are in pixels, delay in seconds from the start of the clip, and speed in pixels per
// second upwards.
struct Bubble {
    float x, delay, speed, radius;
    uint32_t tint;
};

// Fixed, so the clip is the same on every run.
const Bubble kBubbles[] = {
    {140, 0.0f, 210, 34, 0x8FD8FFFF}, {260, 0.6f, 170, 22, 0xFFB3E6FF}, {390, 0.2f, 240, 28, 0xB8F5A0FF},
    {520, 1.0f, 190, 18, 0xFFE28AFF}, {760, 0.4f, 220, 30, 0xC9B8FFFF}, {880, 1.3f, 180, 24, 0x8FD8FFFF},
    {1010, 0.1f, 200, 36, 0xFFB3E6FF}, {1130, 0.8f, 230, 20, 0xB8F5A0FF}, {200, 1.6f, 160, 26, 0xFFE28AFF},
    {640, 1.9f, 210, 22, 0xC9B8FFFF}, {1200, 1.5f, 190, 30, 0x8FD8FFFF}, {60, 2.2f, 200, 20, 0xFFB3E6FF},
};

// Paints the whole picture for time t in seconds, back to front. It depends on t and its arguments
// alone and keeps nothing from the frame before.
void DrawFrame(ArtPainter& p, const Image& title, const Image& tagline, float t) {
    // Full daylight is reached at 3 s and holds for the last half second.
    float day = Smooth(t / 3.f);
    PaintColor top = PaintColor::Hex(0x35407EFF).Mix(PaintColor::Hex(0x6EC3F7FF), day);
    PaintColor bottom = PaintColor::Hex(0xFFA98AFF).Mix(PaintColor::Hex(0xD8F3FFFF), day);
    p.Clear(top);
    p.Fill(ArtPath::RoundedRect(0, 0, kWidth, kHeight, 0), Paint::Linear(0, 0, 0, kHeight, {{0, top}, {1, bottom}}));

    // The sun climbs from behind the hills, slowing as it rises.
    float rise = 1 - std::pow(1 - Clamp01(t / 2.6f), 3.f);
    // The centre goes from 860 to 160 in 2.6 s. At the start the disc, 105 in radius, has its top
    // at 755, below the 720-pixel frame.
    float sunY = 860 - rise * 700, sunX = 1095;
    p.Fill(ArtPath::Circle(sunX, sunY, 200),
           Paint::Radial(sunX, sunY, 200, {{0.45f, PaintColor::Hex(0xFFE07A99)}, {1, PaintColor::Hex(0xFFE07A00)}}));
    p.Draw(ArtPath::Circle(sunX, sunY, 105),
           {Paint::RadialFocus(sunX - 30, sunY - 30, sunX, sunY, 105,
                               {{0, PaintColor::Hex(0xFFF6C2FF)}, {1, PaintColor::Hex(0xFFB830FF)}}),
            PaintColor::Hex(0xFF9A1FFF), 6, {}});

    // The hills are painted after the sun, so they cover it while it is low.
    Shadow soft{0, -6, 18, PaintColor::Hex(0x1F5A2A40)};
    p.Draw(ArtPath::Ellipse(300, 800, 560, 250), {Paint::Linear(0, 560, 0, 1000, {{0, PaintColor::Hex(0x7BD66BFF)}, {1, PaintColor::Hex(0x3FA34DFF)}}), PaintColor::Clear(), 0, soft});
    p.Draw(ArtPath::Ellipse(1050, 840, 620, 260), {Paint::Linear(0, 580, 0, 1000, {{0, PaintColor::Hex(0x95E37CFF)}, {1, PaintColor::Hex(0x4DB35AFF)}}), PaintColor::Clear(), 0, soft});

    for (const Bubble& b : kBubbles) {
        float age = t - b.delay;
        if (age < 0) continue;
        // Starts just below the bottom edge. The bubble with speed 240 and radius 28 needs 776 /
        // 240 = 3.2 s to clear the top, which with its 0.2 s delay is shortly before the clip
        // ends.
        float y = kHeight + b.radius - age * b.speed;
        if (y < -b.radius) continue;
        // Sways up to 14 pixels to either side; using b.x as the phase keeps the bubbles from
        // swaying in step.
        float x = b.x + std::sin(age * 2.4f + b.x) * 14;
        p.DrawBubble(x, y, b.radius, PaintColor::Hex(b.tint));
    }

    // The title pops in, then breathes.
    float pop = EaseOutBack((t - 0.9f) / 0.7f);
    if (pop > 0 && !title.Empty()) {
        // The last factor is 0 until the pop ends at 1.6 s and grows to 1 by 2.1 s, so the 3%
        // swing sets in without a jump.
        float breathe = 1 + 0.03f * std::sin((t - 1.6f) * 4) * Clamp01((t - 1.6f) * 2);
        float s = pop * breathe * 0.9f;
        float w = title.width * s, h = title.height * s;
        // Placed by its centre, so it grows evenly about (640, 370). It is fully opaque once pop
        // reaches two thirds.
        p.DrawImage(title, kWidth / 2.f - w / 2, 370 - h / 2, w, h, Clamp01(pop * 1.5f));
    }
    // Runs from 1.5 s to 2.1 s, starting just before the title has settled.
    float lift = EaseOutBack((t - 1.5f) / 0.6f);
    if (lift > 0 && !tagline.Empty()) {
        float w = tagline.width * lift, h = tagline.height * lift;
        p.DrawImage(tagline, kWidth / 2.f - w / 2, 520 - h / 2, w, h, Clamp01(lift * 1.5f));
    }

    // Fade in from dark.
    float dark = 1 - Clamp01(t / 0.4f);
    // Comes last so that it darkens everything; at 0.1 s the black is still 75% opaque.
    if (dark > 0) p.Fill(ArtPath::RoundedRect(0, 0, kWidth, kHeight, 0), Paint::Solid({0, 0, 0, dark}));
}

} // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : std::string(TINYVALE_SOURCE_DIR) + "/assets/Video/intro.mp4";
    std::error_code ec;
    // The error_code form reports a failure without throwing, so the run goes on to the encoder
    // either way.
    std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ec);

    TextStyle style;
    style.pixelSize = 190;
    style.color = 0xFFFFFFFF;
    style.outlineWidth = 12;
    style.outlineColor = 0x7A3FB8FF;
    Image title = TextRasterizer::Shared().Render("Tinyvale", style);
    // A missing title is not fatal: DrawFrame skips an empty image.
    if (title.Empty()) std::fprintf(stderr, "make_intro_video: no font for the title; the clip has none\n");
    Image tagline;
    if (argc > 2) {
        // Reuses the title's style, so the colours carry over and just the size and outline
        // shrink.
        style.pixelSize = 72;
        style.outlineWidth = 7;
        tagline = TextRasterizer::Shared().Render(argv[2], style);
    }

    VideoEncoder encoder;
    VideoEncoderOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.fps = kFps;
    std::string error;
    if (!encoder.Open(out, options, &error)) {
        std::fprintf(stderr, "make_intro_video: %s\n", error.c_str());
        return 1;
    }
    ArtPainter painter(kWidth, kHeight);
    // 3.5 s at 30 frames per second is 105 frames; rounding guards against a product slightly
    // under the whole number.
    int frames = static_cast<int>(std::lround(kSeconds * kFps));
    for (int i = 0; i < frames; ++i) {
        // Time comes from the frame index, so no error builds up; the last frame is at 104 / 30,
        // about 3.47 s.
        DrawFrame(painter, title, tagline, static_cast<float>(i) / kFps);
        if (!encoder.AddFrame(painter.ToImage(), &error)) {
            std::fprintf(stderr, "make_intro_video: frame %d: %s\n", i, error.c_str());
            return 1;
        }
    }
    // Success is printed only after this call has succeeded too; a failure here ends with exit
    // code 1.
    if (!encoder.Finish(&error)) {
        std::fprintf(stderr, "make_intro_video: %s\n", error.c_str());
        return 1;
    }
    std::printf("make_intro_video: %d frames (%s) -> %s\n", frames, encoder.codecName().c_str(), out.c_str());
    return 0;
}
