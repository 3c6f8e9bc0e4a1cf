#include <string>
#include <vector>

#include "engine/assets/SpriteArt.h"

// Picture puzzles of four pieces. A picture is 10 x 10 units; each piece is a 5 x 5 quadrant of it
// with one tab and one blank, drawn for the top-left quadrant (flat top and left edges, a tab out of
// the right edge, a blank in the bottom edge) with the pivot in the middle of the quadrant. Turned by
// 0, -90, 180 and 90 degrees the one shape fits the four quadrants, the tabs meeting the blanks.
namespace engine {
namespace {

constexpr float kQuad = 500;             // a quadrant in design pixels (5 units)
constexpr float kTab = 110;              // how far a tab reaches past the edge
constexpr float kLeftPad = 20, kTopPad = 20; // room for the outline on the flat edges
constexpr float kCanvasW = kLeftPad + kQuad + kTab + 20;
constexpr float kCanvasH = kTopPad + kQuad + 20;

// The piece in canvas pixels (y down): body corners at (L, T) .. (L + 500, T + 500).
ArtPath PiecePath() {
    const float L = kLeftPad, T = kTopPad, R = L + kQuad, B = T + kQuad, mid = kQuad / 2;
    ArtPath p;
    p.MoveTo(L, T).LineTo(R, T);
    // Right edge: a round tab out.
    p.LineTo(R, T + mid - 60);
    p.CurveTo(R + 10, T + mid - 80, R + kTab * 0.2f, T + mid - 110, R + kTab * 0.6f, T + mid - 95);
    p.CurveTo(R + kTab * 1.05f, T + mid - 80, R + kTab * 1.05f, T + mid + 80, R + kTab * 0.6f, T + mid + 95);
    p.CurveTo(R + kTab * 0.2f, T + mid + 110, R + 10, T + mid + 80, R, T + mid + 60);
    p.LineTo(R, B);
    // Bottom edge, right to left: a round blank in.
    p.LineTo(L + mid + 60, B);
    p.CurveTo(L + mid + 80, B - 10, L + mid + 110, B - kTab * 0.2f, L + mid + 95, B - kTab * 0.6f);
    p.CurveTo(L + mid + 80, B - kTab * 1.05f, L + mid - 80, B - kTab * 1.05f, L + mid - 95, B - kTab * 0.6f);
    p.CurveTo(L + mid - 110, B - kTab * 0.2f, L + mid - 80, B - 10, L + mid - 60, B);
    p.LineTo(L, B).Close();
    return p;
}

SpriteRecipe PieceRecipe(std::function<void(ArtPainter&)> draw) {
    SpriteRecipe r;
    r.width = kCanvasW / 100;
    r.height = kCanvasH / 100;
    r.pivotX = (kLeftPad + kQuad / 2) / kCanvasW;
    r.pivotY = 1 - (kTopPad + kQuad / 2) / kCanvasH;
    r.draw = [draw = std::move(draw)](ArtPainter& p) {
        p.ScaleBy(p.Width() / kCanvasW, p.Height() / kCanvasH);
        draw(p);
    };
    return r;
}

struct Placed {
    const char* emoji;
    float x, y, size; // in the 1000 x 1000 design square, y down
};
struct Picture {
    const char* name;
    uint32_t skyTop, skyBottom, ground; // ground 0: none
    float groundY;
    std::vector<Placed> things;
};

const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> pictures = {
        {"PuzzlePicture_Farm", 0x7EC8FFFF, 0xD8F1FFFF, 0x6CCB5FFF, 640,
         {{"☀️", 230, 220, 260}, {"🐄", 730, 300, 300}, {"🌻", 250, 760, 300}, {"🐔", 760, 770, 260}}},
        {"PuzzlePicture_Sea", 0x2FA8E8FF, 0x0E5FA8FF, 0xF2D28CFF, 860,
         {{"🐠", 260, 250, 280}, {"🐙", 740, 280, 300}, {"🐢", 250, 700, 300}, {"🐚", 740, 780, 220}}},
        {"PuzzlePicture_Space", 0x1A1F5CFF, 0x3B2F86FF, 0, 0,
         {{"🚀", 250, 260, 300}, {"🪐", 740, 250, 300}, {"🌙", 250, 740, 260}, {"👽", 740, 740, 280}}},
        {"PuzzlePicture_Garden", 0xA8E6FFFF, 0xF0FFF0FF, 0x8EDB6AFF, 560,
         {{"🦋", 250, 240, 260}, {"🌈", 740, 250, 320}, {"🌷", 260, 760, 300}, {"🐞", 740, 760, 240}}},
        {"PuzzlePicture_Jungle", 0xFFE08AFF, 0xFFF6D8FF, 0x5DBB63FF, 700,
         {{"🐒", 260, 260, 280}, {"🦜", 740, 240, 280}, {"🦁", 250, 740, 320}, {"🌴", 750, 720, 320}}},
        {"PuzzlePicture_Snow", 0xB9E4FFFF, 0xFFFFFFFF, 0xF4FAFFFF, 620,
         {{"❄️", 250, 240, 240}, {"🎄", 740, 260, 300}, {"⛄", 250, 740, 320}, {"🐧", 740, 760, 280}}},
    };
    return pictures;
}

} // namespace

std::vector<std::string> PuzzlePictureNames() {
    std::vector<std::string> names;
    for (const auto& p : Pictures()) names.push_back(p.name);
    return names;
}

void RegisterPuzzleArt() {
    SpriteArt::Register("Jigsaw_Piece", PieceRecipe([](ArtPainter& p) { p.Fill(PiecePath(), Paint::Solid(PaintColor::Hex(0xFFFFFFFF))); }));
    SpriteArt::Register("Jigsaw_PieceOutline", PieceRecipe([](ArtPainter& p) {
        ArtPath path = PiecePath();
        p.Stroke(path, PaintColor::Hex(0x00000030), 14);
        p.Stroke(path, PaintColor::Hex(0xFFFFFFE0), 7);
    }));
    SpriteArt::Register("Jigsaw_PieceShadow", PieceRecipe([](ArtPainter& p) {
        Shadow s;
        s.dy = 12;
        s.blur = 14;
        s.color = PaintColor::Hex(0x00000050);
        p.DropShadow(PiecePath(), s);
    }));
    for (const auto& pic : Pictures()) {
        SpriteRecipe r;
        r.width = r.height = 10;
        r.pixelsPerUnit = 51.2f;
        r.draw = [&pic](ArtPainter& p) {
            p.ScaleBy(p.Width() / 1000, p.Height() / 1000);
            // Rounded outer corners: the corner pieces come out soft, like a board puzzle's.
            ArtPath frame = ArtPath::RoundedRect(0, 0, 1000, 1000, 70);
            p.Clip(frame);
            p.Fill(frame,
                   Paint::Linear(0, 0, 0, 1000, {{0, PaintColor::Hex(pic.skyTop)}, {1, PaintColor::Hex(pic.skyBottom)}}));
            if (pic.ground) {
                ArtPath hill;
                hill.MoveTo(0, pic.groundY + 40).QuadTo(300, pic.groundY - 60, 560, pic.groundY + 10)
                    .QuadTo(820, pic.groundY + 70, 1000, pic.groundY - 20).LineTo(1000, 1000).LineTo(0, 1000).Close();
                p.Fill(hill, Paint::Solid(PaintColor::Hex(pic.ground)));
            } else {
                for (int i = 0; i < 40; ++i) {
                    float x = static_cast<float>((i * 379) % 1000), y = static_cast<float>((i * 613 + 97) % 1000);
                    p.Fill(ArtPath::Star(x, y, 6 + i % 3 * 3, 4, 0.4f), Paint::Solid(PaintColor::Hex(0xFFF7C0E0)));
                }
            }
            for (const auto& t : pic.things) p.DrawEmoji(t.emoji, t.x, t.y, t.size);
        };
        SpriteArt::Register(pic.name, r);
    }
}

} // namespace engine
