// The kitchen appliances' pictures: the cake oven and its cake, the toaster and bread, the juice and
// coffee machines, the rolling pin, the plate rack's plates, the fridge and the vanity cupboard.
#include <cstdint>
#include <string>

#include "Tinyvale/Games/BusyBoard/Common/ArtKit.h"
#include "Tinyvale/Games/ToyBoards/Common/ToyBoardArt.h"
#include "engine/assets/SpriteArt.h"

namespace ToyBoards::Art {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using engine::ShapeStyle;
using BusyBoard::Common::Scripts::BoardArt::Add;
using BusyBoard::Common::Scripts::BoardArt::Hex;
using BusyBoard::Common::Scripts::BoardArt::Plastic;
using BusyBoard::Common::Scripts::BoardArt::Soft;

namespace {

ShapeStyle GlassPane() {
    ShapeStyle s;
    s.fill = Paint::Linear(0, 0, 0, 200, {{0.f, Hex(0xBFE6FF55)}, {1.f, Hex(0x8FC8F055)}});
    s.outline = Hex(0xFFFFFFFF);
    s.outlineWidth = 10;
    return s;
}

// The oven: a red body, a dark baking space behind the door, dials on the top strip.
void Oven(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(10, 10, 340, 320, 36), Plastic(Hex(0xE8453CFF), 10, 330, 6));
    p.Draw(ArtPath::RoundedRect(30, 28, 300, 50, 16), Plastic(Hex(0xF2F4F8FF), 28, 78, 3, false));
    for (float x : {70.f, 130.f}) p.Draw(ArtPath::Circle(x, 53, 16), Plastic(Hex(0x555B66FF), 37, 69, 3, false));
    p.Fill(ArtPath::RoundedRect(50, 100, 260, 190, 20), Paint::Linear(0, 100, 0, 290, {{0.f, Hex(0x3A2A2AFF)}, {1.f, Hex(0x5A4038FF)}}));
    p.Stroke(ArtPath().MoveTo(60, 250).LineTo(300, 250), Hex(0x8A8F99FF), 6); // the rack
    for (float x : {50.f, 290.f}) p.Draw(ArtPath::RoundedRect(x, 320, 24, 16, 6), Plastic(Hex(0x555B66FF), 320, 336, 2, false));
}

// The door, hinged at its left edge: a white frame round a glass pane.
void OvenDoor(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(6, 6, 268, 198, 22), GlassPane());
    p.Draw(ArtPath::RoundedRect(70, 18, 140, 18, 9), Plastic(Hex(0xC8D0DCFF), 18, 36, 3, false));
    p.DrawGloss(60, 110, 12, 60, 0.3f, 0.5f);
}

void OvenGlow(ArtPainter& p) {
    p.Fill(ArtPath::RoundedRect(4, 4, 252, 182, 30),
           Paint::Radial(130, 95, 140, {{0.f, Hex(0xFFE08AFF)}, {0.6f, Hex(0xFF9A2EC0)}, {1.f, Hex(0xFF6A2E00)}}));
}

void RoundButton(ArtPainter& p, PaintColor c) {
    p.Draw(ArtPath::Circle(50, 50, 40), Plastic(c, 10, 90, 5));
    p.DrawGloss(38, 36, 12, 8, 0, 0.6f);
}

// A tin of pale batter, and the same cake baked golden.
void CakeTin(ArtPainter& p, bool baked) {
    if (baked) {
        p.Draw(ArtPath::RoundedRect(14, 30, 152, 80, 22), Plastic(Hex(0xE0A048FF), 30, 110, 5));
        p.Fill(ArtPath::RoundedRect(22, 62, 136, 14, 7), Paint::Solid(Hex(0xFF79C6FF))); // the jam layer
        p.Fill(ArtPath::Ellipse(90, 36, 74, 14), Paint::Solid(Hex(0xB8702EFF)));
        return;
    }
    p.Fill(ArtPath::Ellipse(90, 50, 72, 18), Paint::Solid(Hex(0xFFF0C0FF)));
    p.Draw(ArtPath::Polygon({14, 50, 166, 50, 152, 110, 28, 110}), Plastic(Hex(0xC8D0DCFF), 50, 110, 4));
    p.Fill(ArtPath::Ellipse(90, 50, 66, 14), Paint::Solid(Hex(0xFFE7A0FF)));
}

// White cream swirls with a cherry, resting on top of the cake.
void Cream(ArtPainter& p) {
    ShapeStyle cream = Plastic(Hex(0xFFFFFFFF), 20, 80, 3, false);
    cream.outline = Hex(0xF0D8E0FF);
    for (float x : {30.f, 70.f, 110.f, 150.f}) p.Draw(ArtPath::Circle(x, 60, 22), cream);
    p.Draw(ArtPath::Circle(90, 38, 22), cream);
    p.Draw(ArtPath::Circle(90, 16, 13), Plastic(Hex(0xE8203CFF), 3, 29, 2, false));
}

// A pink piping bag, its nozzle at the bottom.
void CreamPouch(ArtPainter& p) {
    p.Draw(ArtPath::Polygon({10, 20, 110, 20, 70, 120, 50, 120}), Plastic(Hex(0xFF79C6FF), 20, 120, 5));
    p.Draw(ArtPath::RoundedRect(20, 6, 80, 24, 12), Plastic(Hex(0xFFB3DEFF), 6, 30, 3, false));
    p.Draw(ArtPath::Polygon({48, 118, 72, 118, 64, 138, 56, 138}), Plastic(Hex(0xC8D0DCFF), 118, 138, 2, false));
}

// A pastel toaster with two slots on top and a lever at its right.
void Toaster(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(10, 30, 240, 160, 50), Plastic(Hex(0x7FD6C8FF), 30, 190, 6));
    for (float x : {55.f, 135.f}) p.Fill(ArtPath::RoundedRect(x, 36, 70, 14, 7), Paint::Solid(Hex(0x2B3A3AFF)));
    p.Draw(ArtPath::RoundedRect(40, 130, 100, 30, 15), Plastic(Hex(0xF2F4F8FF), 130, 160, 3, false));
    p.Fill(ArtPath::RoundedRect(244, 60, 12, 110, 6), Paint::Solid(Hex(0x4A8F86FF)));
}

void Lever(ArtPainter& p, PaintColor c) { p.Draw(ArtPath::RoundedRect(6, 6, 88, 38, 19), Plastic(c, 6, 44, 4)); }

// A slice of bread: a round top, a golden crust.
void Slice(ArtPainter& p, bool toasted) {
    ArtPath s;
    s.MoveTo(20, 110).LineTo(20, 50).CurveTo(0, 10, 40, 4, 60, 14).CurveTo(80, 4, 120, 10, 100, 50).LineTo(100, 110).Close();
    p.Draw(s, Plastic(toasted ? Hex(0x9A5A24FF) : Hex(0xE0A048FF), 4, 110, 5));
    ArtPath crumb;
    crumb.MoveTo(30, 102).LineTo(30, 52).CurveTo(14, 22, 44, 16, 60, 26).CurveTo(76, 16, 106, 22, 90, 52).LineTo(90, 102).Close();
    p.Fill(crumb, Paint::Solid(toasted ? Hex(0xD08A40FF) : Hex(0xFFF0C8FF)));
}

// The juice machine: an orange tank on a white body, a spout and a tray for the glass.
void JuiceMachine(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(20, 10, 220, 140, 30), GlassPane());
    p.Fill(ArtPath::RoundedRect(32, 50, 196, 92, 22), Paint::Linear(0, 50, 0, 142, {{0.f, Hex(0xFFC040FF)}, {1.f, Hex(0xFF8A1EFF)}}));
    p.Draw(ArtPath::RoundedRect(30, 140, 200, 80, 24), Plastic(Hex(0xF2F4F8FF), 140, 220, 5));
    p.Draw(ArtPath::RoundedRect(110, 214, 40, 30, 8), Plastic(Hex(0xB0BCCCFF), 214, 244, 3, false));
    p.Draw(ArtPath::RoundedRect(60, 220, 22, 110, 10), Plastic(Hex(0xF2F4F8FF), 220, 330, 3, false));
    p.Draw(ArtPath::RoundedRect(30, 320, 200, 30, 14), Plastic(Hex(0xF2F4F8FF), 320, 350, 5));
}

// The coffee machine: a deep red body, a clear bean hopper on top, the mixer's spout.
void CoffeeMachine(ArtPainter& p) {
    ShapeStyle hopper = GlassPane();
    hopper.outline = Hex(0x8FB3D9FF);
    hopper.outlineWidth = 6;
    p.Draw(ArtPath::Polygon({40, 10, 200, 10, 170, 90, 70, 90}), hopper);
    p.Draw(ArtPath::RoundedRect(20, 86, 200, 120, 30), Plastic(Hex(0xB8323CFF), 86, 206, 6));
    p.Draw(ArtPath::RoundedRect(100, 200, 40, 30, 8), Plastic(Hex(0x555B66FF), 200, 230, 3, false));
    p.Draw(ArtPath::RoundedRect(20, 200, 26, 110, 10), Plastic(Hex(0xB8323CFF), 200, 310, 3, false));
    p.Draw(ArtPath::RoundedRect(20, 300, 200, 26, 12), Plastic(Hex(0x555B66FF), 300, 326, 4));
}

void JuiceDrop(ArtPainter& p) {
    ArtPath d;
    d.MoveTo(50, 6).CurveTo(70, 40, 86, 56, 86, 70).CurveTo(86, 90, 70, 96, 50, 96).CurveTo(30, 96, 14, 90, 14, 70).CurveTo(14, 56, 30, 40, 50, 6).Close();
    p.Draw(d, Plastic(Hex(0xFF9A2EFF), 6, 96, 3, false));
}

void Bean(ArtPainter& p) {
    p.Draw(ArtPath::Ellipse(50, 50, 30, 40), Plastic(Hex(0x7A4422FF), 10, 90, 4, false));
    ArtPath cut;
    cut.MoveTo(50, 16).QuadTo(36, 50, 50, 84);
    p.Stroke(cut, Hex(0x3E200EFF), 7);
}

// A jar of coffee beans.
void BeanJar(ArtPainter& p) {
    p.Fill(ArtPath::RoundedRect(22, 70, 136, 120, 26), Paint::Solid(Hex(0x7A4422FF)));
    for (auto [x, y] : {std::pair{50.f, 90.f}, {90.f, 84.f}, {130.f, 92.f}, {70.f, 120.f}, {112.f, 124.f}})
        p.Fill(ArtPath::Ellipse(x, y, 12, 16), Paint::Solid(Hex(0x4E2812FF)));
    ShapeStyle jar = GlassPane();
    jar.outline = Hex(0x8FB3D9FF);
    jar.outlineWidth = 6;
    p.Draw(ArtPath::RoundedRect(14, 30, 152, 166, 30), jar);
    p.Draw(ArtPath::RoundedRect(30, 8, 120, 28, 10), Plastic(Hex(0xE8A94AFF), 8, 36, 3, false));
}

// A white mug; the coffee is a tinted picture inside it.
void Mug(ArtPainter& p) {
    p.Stroke(ArtPath::Ellipse(122, 70, 24, 28), Hex(0xC8D0DCFF), 12);
    p.Draw(ArtPath::RoundedRect(10, 20, 100, 100, 18), Plastic(Hex(0xFFFFFFFF), 20, 120, 4));
}

// A wooden rolling pin with its handles.
void RollingPin(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(50, 10, 200, 40, 20), Plastic(Hex(0xE6B878FF), 10, 50, 4));
    for (float x : {8.f, 252.f}) p.Draw(ArtPath::RoundedRect(x, 20, 40, 20, 10), Plastic(Hex(0xB07840FF), 20, 40, 3, false));
}

void PastryBoard(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(10, 10, 340, 200, 36), Plastic(Hex(0xD9A066FF), 10, 210, 5));
    p.Fill(ArtPath::Ellipse(180, 110, 130, 70), Paint::Solid(Hex(0xFFFFFF30))); // flour
}

void Dough(ArtPainter& p) {
    p.Draw(ArtPath::Circle(60, 60, 50), Plastic(Hex(0xFFE7B8FF), 10, 110, 4));
    p.DrawGloss(44, 40, 14, 10, 0, 0.5f);
}

// A plate seen from the side: its coloured rim round a white face, a foot below. Turned a quarter it
// stands in the rack.
void RackPlate(ArtPainter& p, PaintColor c) {
    p.Draw(ArtPath::RoundedRect(40, 26, 70, 14, 6), Plastic(c.Darker(0.15f), 26, 40, 2, false));
    p.Draw(ArtPath::Ellipse(75, 18, 70, 14), Plastic(c, 4, 32, 4));
    p.Fill(ArtPath::Ellipse(75, 16, 46, 8), Paint::Solid(Hex(0xFFFFFFFF)));
}

// The plate rack: a stack shelf at the left, a drainer with four slots at the right.
void PlateRack(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(10, 10, 680, 380, 24), Plastic(Hex(0xCFE8F7FF), 10, 390, 5));
    p.Draw(ArtPath::RoundedRect(60, 340, 200, 20, 10), Plastic(Hex(0x9A6234FF), 340, 360, 3, false));
    p.Draw(ArtPath::RoundedRect(300, 300, 360, 30, 14), Plastic(Hex(0x8A8F99FF), 300, 330, 3, false));
    for (int i = 0; i < 5; ++i) {
        const float x = 320 + i * 85.f;
        p.Stroke(ArtPath().MoveTo(x, 150).LineTo(x, 300), Hex(0x8A8F99FF), 7);
    }

}

// The fridge: a tall white body, its inside pale blue with two shelves.
void Fridge(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(10, 10, 280, 440, 40), Plastic(Hex(0xF2F4F8FF), 10, 450, 6));
    p.Fill(ArtPath::RoundedRect(30, 30, 240, 400, 26), Paint::Linear(0, 30, 0, 430, {{0.f, Hex(0xDDF2FFFF)}, {1.f, Hex(0xB8DDF5FF)}}));
    for (float y : {170.f, 300.f}) p.Draw(ArtPath::RoundedRect(34, y, 232, 12, 6), Plastic(Hex(0xFFFFFFC0), y, y + 12, 2, false));
}

// The fridge door, hinged at its left edge, with a handle on its right.
void FridgeDoor(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(6, 6, 268, 428, 36), Plastic(Hex(0x9AD8FFFF), 6, 434, 6));
    p.Draw(ArtPath::RoundedRect(232, 120, 20, 140, 10), Plastic(Hex(0xF2F4F8FF), 120, 260, 3, false));
    p.DrawGloss(60, 90, 14, 50, 0.2f, 0.5f);
}

// The vanity cupboard: a lilac body with shelves behind a door hinged at its left.
void Cupboard(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(10, 10, 280, 300, 30), Plastic(Hex(0xB68CF0FF), 10, 310, 6));
    p.Fill(ArtPath::RoundedRect(28, 28, 244, 264, 20), Paint::Solid(Hex(0xF4ECFFFF)));
    p.Draw(ArtPath::RoundedRect(28, 150, 244, 12, 6), Plastic(Hex(0xD8C4F5FF), 150, 162, 2, false));
    p.Draw(ArtPath::RoundedRect(28, 280, 244, 12, 6), Plastic(Hex(0xD8C4F5FF), 280, 292, 2, false));
}

void CupboardDoor(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(6, 6, 268, 288, 28), Plastic(Hex(0xD0B0FFFF), 6, 294, 6));
    p.Draw(ArtPath::Circle(230, 150, 14), Plastic(Hex(0xFFD23FFF), 136, 164, 3, false));
    p.Stroke(ArtPath::RoundedRect(40, 40, 160, 220, 20), Hex(0xB68CF0FF), 6);
}

void Sticker(ArtPainter& p, PaintColor c) {
    p.Draw(ArtPath::Circle(50, 50, 44), Plastic(Hex(0xFFFFFFFF), 6, 94, 3));
    p.Fill(ArtPath::Circle(50, 50, 34), Paint::Solid(c));
}

} // namespace

void RegisterKitchenApplianceArt() {
    Add("Kitchen_Oven", 3.6f, 3.4f, Oven);
    Add("Kitchen_OvenDoor", 2.8f, 2.1f, OvenDoor, 0.f, 0.5f);
    Add("Kitchen_OvenGlow", 2.6f, 1.9f, OvenGlow);
    Add("Kitchen_GreenButton", 1.f, 1.f, [](ArtPainter& p) { RoundButton(p, Hex(0x52D05AFF)); });
    Add("Kitchen_RedButton", 1.f, 1.f, [](ArtPainter& p) { RoundButton(p, Hex(0xE8453CFF)); });
    Add("Kitchen_CakeRaw", 1.8f, 1.2f, [](ArtPainter& p) { CakeTin(p, false); });
    Add("Kitchen_CakeBaked", 1.8f, 1.2f, [](ArtPainter& p) { CakeTin(p, true); });
    Add("Kitchen_Cream", 1.8f, 0.9f, Cream, 0.5f, 0.f);
    Add("Kitchen_CreamPouch", 1.2f, 1.4f, CreamPouch);
    Add("Kitchen_Toaster", 2.6f, 2.0f, Toaster);
    Add("Kitchen_Lever", 1.f, 0.5f, [](ArtPainter& p) { Lever(p, Hex(0xE8453CFF)); });
    Add("Kitchen_Bread", 1.2f, 1.2f, [](ArtPainter& p) { Slice(p, false); });
    Add("Kitchen_Toast", 1.2f, 1.2f, [](ArtPainter& p) { Slice(p, true); });
    Add("Kitchen_JuiceMachine", 2.6f, 3.6f, JuiceMachine);
    Add("Kitchen_Handle", 1.f, 0.5f, [](ArtPainter& p) { Lever(p, Hex(0xFF9A2EFF)); });
    Add("Kitchen_CoffeeMachine", 2.4f, 3.3f, CoffeeMachine);
    Add("Kitchen_Bean", 1.f, 1.f, Bean);
    Add("Kitchen_JuiceDrop", 1.f, 1.f, JuiceDrop);
    Add("Kitchen_BeanJar", 1.8f, 2.0f, BeanJar);
    Add("Kitchen_Mug", 1.5f, 1.4f, Mug);
    Add("Kitchen_RollingPin", 3.0f, 0.6f, RollingPin);
    Add("Kitchen_PastryBoard", 3.6f, 2.2f, PastryBoard);
    Add("Kitchen_Dough", 1.2f, 1.2f, Dough);
    Add("Kitchen_PlateRack", 7.0f, 4.0f, PlateRack);
    const std::pair<const char*, uint32_t> plates[] = {
        {"Pink", 0xFF79C6FF}, {"Blue", 0x3DA5F5FF}, {"Yellow", 0xFF9A2EFF}, {"Green", 0x52D05AFF}};
    for (auto [name, rgba] : plates) {
        PaintColor color = Hex(rgba);
        Add(std::string("Kitchen_Plate_") + name, 1.5f, 0.42f, [color](ArtPainter& p) { RackPlate(p, color); });
    }
    Add("Kitchen_Fridge", 3.0f, 4.6f, Fridge);
    Add("Kitchen_FridgeDoor", 2.8f, 4.4f, FridgeDoor, 0.f, 0.5f);
    Add("Kitchen_Cupboard", 3.0f, 3.2f, Cupboard);
    Add("Kitchen_CupboardDoor", 2.8f, 3.0f, CupboardDoor, 0.f, 0.5f);
    const std::pair<const char*, uint32_t> stickers[] = {{"Star", 0xFFD23FFF}, {"Heart", 0xFF5C8AFF}, {"Leaf", 0x52D05AFF}};
    for (auto [name, rgba] : stickers) {
        PaintColor color = Hex(rgba);
        Add(std::string("Kitchen_Sticker_") + name, 0.9f, 0.9f, [color](ArtPainter& p) { Sticker(p, color); });
    }
}

} // namespace ToyBoards::Art
