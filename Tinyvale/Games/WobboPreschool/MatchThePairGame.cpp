/*
 * Builds the pair game's scene in code and registers it as a template. BuildGame draws the panel
 * art, lays out three panels of two cells on a back panel, then adds the board handler and the
 * game handler and links them. The board raises LevelComplete when the last pair is found, and the
 * listener added here starts its closing animation. The game handler receives the pictures, tints
 * and sounds from which it deals the boards.
 */
#include "Tinyvale/Games/WobboPreschool/MatchThePairGame.h"

#include <string>

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "Tinyvale/Games/WobboPreschool/MatchPairGameHandler.h"
#include "Tinyvale/Games/WobboPreschool/MatchThePairElement.h"
#include "Tinyvale/Games/WobboPreschool/MatchThePairPuzzleHandler.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace WobboPreschool {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::PaintColor;

// Panel centres lie 4.3 apart and panels are 3.6 wide, which leaves 0.7 between neighbours.
constexpr float kPanelWidth = 3.6f, kPanelHeight = 7.2f, kPanelGap = 4.3f;
// Cells sit at 1.7 above and below the panel's middle, so bubbles 2.9 across keep 0.5 between them
// and 0.45 to the panel's ends.
constexpr float kBubble = 2.9f, kObject = 1.9f;

// Eight pictures for boards that use three, so successive boards can differ.
const char* const kObjects[] = {"\xF0\x9F\x90\xB6", "\xF0\x9F\x90\xB1", "\xF0\x9F\xA6\x8A", "\xF0\x9F\x90\xB8",
                                "\xF0\x9F\x90\xB5", "\xF0\x9F\x90\xBC", "\xF0\x9F\xA6\x81", "\xF0\x9F\x90\xB0"};
// Five tints, of which a board takes three; the list must not be shorter than the number of
// panels, or a panel falls back to white.
const uint32_t kColours[] = {0xFF7A8AFF, 0x6EC6FFFF, 0x8EDB7AFF, 0xFFC94DFF, 0xB69CFFFF};

void RegisterArt() {
    // The panel is registered first and the board right after it, so finding the panel means both
    // are done.
    if (engine::SpriteArt::Has("MatchPair_Panel")) return;
    // White, so the renderer's tint colours them.
    engine::SpriteRecipe panel;
    panel.width = kPanelWidth;
    panel.height = kPanelHeight;
    panel.pixelsPerUnit = 50;
    panel.draw = [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.fill = engine::Paint::Linear(0, 0, 0, p.Height(), {{0.f, PaintColor::Hex(0xFFFFFFFF)}, {1.f, PaintColor::Hex(0xE2E2E2FF)}});
        s.outline = PaintColor::Hex(0xBDBDBDFF);
        s.outlineWidth = 5;
        s.shadow = {0, 6, 10, PaintColor::Hex(0x00000030)};
        p.Draw(ArtPath::RoundedRect(10, 8, p.Width() - 20, p.Height() - 22, 40), s);
    };
    engine::SpriteArt::Register("MatchPair_Panel", panel);
    engine::SpriteRecipe board;
    // Comes to 14.1 wide. The three panels span 2 x 4.3 + 3.6 = 12.2, so 0.95 of board shows on
    // either side.
    board.width = 3 * kPanelGap + 1.2f;
    board.height = kPanelHeight + 1.2f;
    board.pixelsPerUnit = 40;
    board.draw = [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.fill = engine::Paint::Linear(0, 0, 0, p.Height(), {{0.f, PaintColor::Hex(0xFFF8EEFF)}, {1.f, PaintColor::Hex(0xF6E4CCFF)}});
        s.outline = PaintColor::Hex(0xD8B58CFF);
        s.outlineWidth = 6;
        s.shadow = {0, 8, 14, PaintColor::Hex(0x00000030)};
        p.Draw(ArtPath::RoundedRect(10, 8, p.Width() - 20, p.Height() - 24, 48), s);
    };
    engine::SpriteArt::Register("MatchPair_Board", board);
}

// A picture `height` tall whatever its natural size (art sprites keep their recipe's, emoji the font's).
engine::SpriteRenderer* Picture(engine::Transform* parent, const std::string& name, const std::string& art, float height, float z,
                                int order) {
    auto* sr = engine::AddArtSprite(parent, name, art, height, {0, 0, z}, 1, "Default", order);
    // Without a sprite, or with one of zero height, the scale stays as it was and the division is
    // avoided.
    if (sr->sprite && sr->sprite->size().y > 0) {
        // A sprite 2 units tall that should be 1.9 gets a scale of 0.95 on both axes, which keeps
        // its proportions.
        const float k = height / sr->sprite->size().y;
        sr->transform()->SetLocalScale({k, k, 1});
    }
    return sr;
}

// Layers one cell by sorting order: open bubble 3, picture 4, closed bubble 5. The closed bubble
// therefore covers the picture until ChangePop hides it.
void BuildCell(engine::Transform* panel, const std::string& name, float y) {
    auto* cell = engine::GameObject::Create(name, panel);
    cell->transform()->SetLocalPosition({0, y, 0});
    // The radius is 1.305, a little inside the bubble's 1.45.
    cell->AddComponent<engine::CircleCollider2D>()->SetRadius(kBubble * 0.45f);
    auto* popped = Picture(cell->transform(), "Popped", "Popit_Bubble_White_Popped", kBubble, 0.02f, 3);
    // Only a placeholder picture; Initialize swaps in the dealt one.
    auto* object = Picture(cell->transform(), "Object", std::string("emoji:") + kObjects[0], kObject, 0, 4);
    auto* closed = Picture(cell->transform(), "Unpopped", "Popit_Bubble_White", kBubble, -0.02f, 5);
    auto* element = cell->AddComponent<MatchThePairElement>();
    element->_objectSpriteRenderer = engine::Ref<engine::SpriteRenderer>(object);
    element->_unpoppedSpriteRenderer = engine::Ref<engine::SpriteRenderer>(closed);
    element->_poppedSpriteRenderer = engine::Ref<engine::SpriteRenderer>(popped);
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1.f, 0.95f, 0.88f, 1});
    RegisterArt();
    Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts::AddTapHint(root, 6);
    auto* victory = root.AddComponent<Tinyvale::Games::Common::Scripts::VictoryAnimationHandler>();
    victory->starTemplate = RyxBase::Samples::kVictoryStar;

    auto* boardGo = engine::GameObject::Create("Board", root.transform());
    boardGo->transform()->SetLocalPosition({0, -0.45f, 0});
    auto* back = engine::GameObject::Create("BackPanel", boardGo->transform());
    auto* backArt = back->AddComponent<engine::SpriteRenderer>();
    backArt->sprite = engine::SpriteCache::Get("MatchPair_Board");
    backArt->sortingOrder = 1;
    std::vector<engine::Ref<engine::SpriteRenderer>> panels;
    for (int i = 0; i < 3; ++i) {
        // Panels hang under the back panel, so scaling that one transform shrinks the whole board
        // with its cells.
        auto* panel = engine::GameObject::Create("Panel " + std::to_string(i), back->transform());
        // Gives x positions of -4.3, 0 and 4.3 for the three panels.
        panel->transform()->SetLocalPosition({(static_cast<float>(i) - 1) * kPanelGap, 0, -0.05f});
        auto* sr = panel->AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::SpriteCache::Get("MatchPair_Panel");
        sr->sortingOrder = 2;
        BuildCell(panel->transform(), "Cell 0", 1.7f);
        BuildCell(panel->transform(), "Cell 1", -1.7f);
        // The order matters: the board colours cells by counting two per panel in this list.
        panels.emplace_back(sr);
    }
    auto* board = boardGo->AddComponent<MatchThePairPuzzleHandler>();
    // The board's Awake collects its cells from this list, so the list has to be filled before
    // Awake runs.
    board->panels = panels;
    board->backPanel = engine::Ref<engine::Transform>(back->transform());
    engine::Ref<MatchThePairPuzzleHandler> boardRef(board);
    board->LevelComplete.AddListener(board, [boardRef] {
        if (boardRef) boardRef->OnComplete();
    });

    auto* game = root.AddComponent<MatchPairGameHandler>();
    game->_gameTemplate = engine::Ref<MatchThePairPuzzleHandler>(board);
    for (const char* o : kObjects) game->_popObjectSprites.push_back(engine::SpriteCache::Get(std::string("emoji:") + o));
    for (uint32_t c : kColours) game->_gameColors.push_back(engine::Color::FromRGBA8(c));
    game->wrong = engine::SoundSynth::Get("uh_uh");
    game->popSound = engine::SoundSynth::Get("pop_popit");
    game->victory = engine::SoundSynth::Get("tada");
    game->correct = engine::SoundSynth::Get("right");
}

} // namespace

void RegisterMatchThePair() {
    RyxBase::Samples::RegisterFeedbackTemplates();
    engine::Templates::Register(kMatchThePairTemplate, BuildGame);
}

} // namespace WobboPreschool
