/*
 * Builds the rhyme balloon game on top of the ordinary balloon game. The root object carries both
 * handlers: PTBGameHandler runs the balloons, and MBGameHandler listens to their bursts and plays
 * the notes. A canvas adds the title plate and two arrows that change the rhyme. The note clips
 * are shared between MBGameHandler, which plays them, and a ClipWarmer, which makes them ahead of
 * time.
 */
#include "Tinyvale/Games/MusicalInstruments/RhymeBalloonsGame.h"

#include <string>

#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/MusicalInstruments/RhymeBalloons.h"
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PTBGameHandler.h"
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PopTheBalloonGames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"

namespace MusicalInstruments {
namespace {

using Tinyvale::Games::Common::UiNode;

// Builds the button from two images: the round back takes the touches and is the button's target
// graphic, while the icon on top lets touches through so that it does not get in the way.
engine::ui::Button* Arrow(engine::Transform* parent, const char* name, float x, const char* icon) {
    auto* rt = UiNode(name, parent, {0.5f, 0.f}, {x, 85}, {110, 110});
    auto* back = rt->gameObject()->AddComponent<engine::ui::Image>();
    back->SetSprite("Button_Round_Orange");
    auto* face = UiNode("Icon", rt->transform(), {0.5f, 0.5f}, {0, 4}, {64, 64});
    auto* art = face->gameObject()->AddComponent<engine::ui::Image>();
    art->SetSprite(std::string("emoji:") + icon);
    art->raycastTarget = false;
    auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
    button->targetGraphic = engine::Ref<engine::ui::Graphic>(back);
    return button;
}

void BuildRhymeBalloons(engine::GameObject& root) {
    using namespace PoppingGames;
    const engine::Color bg{0.86f, 0.82f, 1.f, 1};
    Tinyvale::Games::Common::EnsureGameCamera(root, bg);
    Common::AddSky(root.transform(), {0.7f, 0.62f, 1.f, 1}, {1.f, 0.88f, 0.95f, 1}, true);
    auto* balloons = engine::GameObject::Create("Balloons", root.transform());
    // Has to be on the root beside MBGameHandler, which looks for it on its own object to hear the
    // bursts.
    auto* pop = root.AddComponent<PopTheBalloon::PTBGameHandler>();
    pop->_bgColor = bg;
    pop->_objectParentTransform = engine::Ref<engine::Transform>(balloons->transform());
    pop->_objectTemplate = PopTheBalloon::kBalloonTemplate;
    pop->_objPopEffect = Common::kBurst;
    pop->_balloonFrequency = 1;
    pop->_handTutorialTemplate = Common::kHandHint;
    // The balloons carry music; the notes they sing are the game's sound.
    for (const char* note : {"🎵", "🎶", "🎼", "🎹", "🎺", "🥁", "🎸", "🎻"}) pop->_contentSprites.push_back(Common::EmojiSprite(note, 1.f));

    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "Rhyme Canvas");
    // At the foot of the screen, clear of the back button and the banner.
    auto* plate = UiNode("Title Plate", canvas->transform(), {0.5f, 0.f}, {0, 85}, {560, 96});
    auto* plateArt = plate->gameObject()->AddComponent<engine::ui::RoundedRect>();
    plateArt->cornerRadius = 48;
    plateArt->color = {1, 1, 1, 0.85f};
    // The plate and its text take no touches, so they cannot swallow a tap meant for a balloon
    // behind them.
    plateArt->raycastTarget = false;
    auto* title = UiNode("Title", plate->transform(), {0.5f, 0.5f}, {0, 0}, {520, 80});
    auto* text = title->gameObject()->AddComponent<engine::ui::Text>();
    text->fontSize = 44;
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    text->color = {0.42f, 0.2f, 0.66f, 1};
    text->raycastTarget = false;
    // The offsets of 350 either side go with the plate's width of 560; a wider plate needs arrows
    // further out.
    auto* previous = Arrow(canvas->transform(), "Previous", -350, "⬅️");
    auto* next = Arrow(canvas->transform(), "Next", 350, "➡️");

    auto* game = root.AddComponent<MBGameHandler>();
    game->_canvas = engine::Ref<engine::ui::Canvas>(canvas);
    game->_titleText = engine::Ref<engine::ui::Text>(text);
    // The order fixes what the rhymes' numbers mean: 1 is C4, 8 is C5 and 12 is G5. The highest
    // number in the rhyme table is 12, so a rhyme that goes higher needs more names here.
    static const char* const kScale[] = {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5", "D5", "E5", "F5", "G5"};
    std::vector<std::string> names;
    for (const char* n : kScale) names.push_back(std::string("bell_") + n);
    game->_musicNotesArray = LazyClips(names);
    // The warmer gets its own copy of the list and may empty it without shortening the game's
    // array. The pointers in both lead to the same clips, so a note warmed here is ready for the
    // game.
    root.AddComponent<ClipWarmer>()->pending = game->_musicNotesArray;
    // The clicks hold a checked reference and not the bare pointer, so a click after the game has
    // gone does nothing.
    engine::Ref<MBGameHandler> self(game);
    previous->onClick.AddListener(game, [self] {
        if (self) self->SwitchToPreviousRhyme();
    });
    next->onClick.AddListener(game, [self] {
        if (self) self->SwitchToNextRhyme();
    });
}

} // namespace

void RegisterRhymeBalloons() {
    // The builder names kBalloonTemplate, which belongs to the balloon game, so that game's
    // registration is called here as well.
    PoppingGames::PopTheBalloon::RegisterPopTheBalloonGames();
    // Only hands over the builder; nothing is built at this point.
    engine::Templates::Register(kRhymeBalloons, BuildRhymeBalloons);
}

} // namespace MusicalInstruments
