/*
 * Registers the templates of two learning games and of the shapes and characters they show.
 * Registration only stores builder callbacks under names; a game builder hands its manager a list
 * of shape names, and a shape builder puts together body, bubbles, speech and glide when its
 * template is created. The name lists live in function statics filled at registration, so
 * registration has to come before a game is built. Numerals and letters share the same builders
 * and differ in the bubble and manager types given as template arguments.
 */
#include "Tinyvale/Games/Pop_Learn/PopLearnGames.h"

#include <string>
#include <vector>

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "Tinyvale/Games/PopIt/Common/PopItShapeArt.h"
#include "Tinyvale/Games/Pop_Learn/Common/Scripts/CountPop.h"
#include "Tinyvale/Games/Pop_Learn/PopItAlphabetShape/Script/PopItAlphabetShape.h"
#include "Tinyvale/Games/Pop_Learn/PopItNumberShape/Scripts/PopItNumberShape.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/VoiceOvers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace Tinyvale::Games::Pop_Learn {

namespace {

using Common::Scripts::AnimationTweenHandler;
using Common::Scripts::CountPop;

constexpr float kGlyphHeight = 7.f;
const char* const kNumberWords[] = {"Zero!", "One!", "Two!", "Three!", "Four!", "Five!", "Six!", "Seven!", "Eight!", "Nine!"};
const char* const kRainbow[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Pink"};
const engine::Color kBodies[] = {{1.f, 0.55f, 0.6f, 1}, {1.f, 0.7f, 0.35f, 1}, {1.f, 0.85f, 0.35f, 1}, {0.5f, 0.85f, 0.5f, 1},
                                 {0.45f, 0.72f, 1.f, 1},  {0.7f, 0.55f, 1.f, 1},  {1.f, 0.6f, 0.85f, 1}};
// The cheering characters, one after another.
const char* const kCharacters[] = {"\xF0\x9F\x90\xB6", "\xF0\x9F\x90\xB1", "\xF0\x9F\x90\xBC", "\xF0\x9F\xA6\x81", "\xF0\x9F\x90\xB8",
                                   "\xF0\x9F\x90\xB5", "\xF0\x9F\x90\xB0", "\xF0\x9F\x90\xAF", "\xF0\x9F\x90\xA8", "\xF0\x9F\x90\xB7"};
// Has to equal the number of entries in kCharacters: it bounds the registration loop and wraps the
// index wherever a character is picked.
constexpr int kCharacterCount = 10;

// The index wraps, so the letter K (index 10) shares PopLearnCharacter_0 with the letter A, and
// shapes beyond the tenth still name a registered template.
std::string CharacterTemplate(int i) { return "PopLearnCharacter_" + std::to_string(i % kCharacterCount); }

// Characters alive at the same time share one controller. The weak pointer does not keep it alive,
// so once its last owner is gone the next call builds a new one.
std::shared_ptr<engine::AnimatorController> CheerController() {
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "PopLearnCheer";
    c->AddState("Cheer", engine::MakeBounceClip("Cheer", 0.6f, 0.9f, 0));
    cached = c;
    return c;
}

void BuildCharacter(engine::GameObject& root, int i) {
    root.transform()->SetLocalPosition({0, -0.6f, -1});
    auto* face = engine::GameObject::Create("Character", root.transform());
    auto* sr = face->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteCache::Get(std::string("emoji:") + kCharacters[i % kCharacterCount], 400, 100);
    sr->sortingOrder = 30;
    face->transform()->SetLocalScale({3.4f, 3.4f, 1});
    face->AddComponent<engine::Animator>()->SetController(CheerController());
}

// A learning shape: the glyph's silicone body, a row of bubbles per layout row (each row one colour),
// the spoken glyph, the end glide and the character after it.
template <class Bubble>
void BuildShape(engine::GameObject& root, const std::string& glyph, const std::string& spoken, int index) {
    PopItGames::Common::Scripts::PopItShapeSpec spec;
    spec.name = "Learn_" + glyph;
    // The glyph is captured by value, so the callback stays valid even if it is kept beyond this
    // call.
    spec.mask = [glyph] { return engine::ShapeMask::FromGlyph(glyph, 220, 0.075f); };
    // Seven colours serve all indexes by wrapping: numeral 7 has the body colour of numeral 0.
    spec.body = kBodies[static_cast<size_t>(index) % std::size(kBodies)];
    spec.bubbles.spacing = 0.12f;
    spec.grow = 0.04f;
    const auto& art = PopItGames::Common::Scripts::ShapeArt(spec);
    root.transform()->SetLocalPosition({0, -0.4f, 0});
    PopItGames::Common::Scripts::AddShapeBody(root, art, kGlyphHeight, 0);
    // The layout gives the diameter as a fraction of the glyph's height; the sprites need it in
    // world units.
    const float diameter = art.layout.bubbleDiameter * kGlyphHeight;
    int r = 0;
    auto rows = PopItGames::Common::Scripts::BuildBubbleRows(
        root.transform(), art.layout, kGlyphHeight,
        [&](int row) {
            // The shape's index shifts the starting colour: for numeral 3, rows 0, 1 and 2 are
            // Green, Blue and Purple.
            return PopItGames::Common::Scripts::BubbleSprites(kRainbow[static_cast<size_t>(row + index) % std::size(kRainbow)], diameter);
        },
        2, [](engine::GameObject& b, float) { b.AddComponent<Bubble>(); });
    // Here r has to match the row number the sprite callback above received for the same row,
    // otherwise popped bubbles would take on another row's colour.
    for (auto* row : rows) {
        auto* look = row->template AddComponent<::PopSpriteChange>();
        look->darkSprite = PopItGames::Common::Scripts::BubbleSprites(kRainbow[static_cast<size_t>(r + index) % std::size(kRainbow)], diameter).popped;
        ++r;
    }
    auto* shape = root.AddComponent<CountPop>();
    shape->numberSound = engine::VoiceOvers::Say(spoken);
    // Only the character's template name is handed over; the character itself is not created while
    // the shape is built.
    shape->_animatedObject = CharacterTemplate(index);
    auto* glide = root.AddComponent<AnimationTweenHandler>();
    glide->_yPosition = 1.6f;
    glide->_scale = 0.55f;
}

template <class Manager>
void BuildGame(engine::GameObject& root, const std::vector<std::string>& shapes) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.93f, 0.97f, 1.f, 1});
    Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts::AddTapHint(root, 6);
    auto* victory = root.AddComponent<Tinyvale::Games::Common::Scripts::VictoryAnimationHandler>();
    victory->starTemplate = RyxBase::Samples::kVictoryStar;
    auto* parent = engine::GameObject::Create("Shapes", root.transform());
    auto* manager = root.AddComponent<Manager>();
    // The list is copied, so a later registration that clears and refills the static list does not
    // disturb a game already built.
    manager->originalPuzzleList = shapes;
    manager->_puzzlesParent = engine::Ref<engine::Transform>(parent->transform());
    manager->popSound = engine::SoundSynth::Get("pop_popit");
}

// A function-local static is constructed on first use, so it does not depend on the order in which
// other files' globals are initialised.
std::vector<std::string>& NumberShapes() {
    static std::vector<std::string> v;
    return v;
}
std::vector<std::string>& LetterShapes() {
    static std::vector<std::string> v;
    return v;
}

} // namespace

void RegisterPopLearnGames() {
    RyxBase::Samples::RegisterFeedbackTemplates();
    for (int i = 0; i < kCharacterCount; ++i)
        engine::Templates::Register(CharacterTemplate(i), [i](engine::GameObject& g) { BuildCharacter(g, i); });
    // Cleared first, so that registering a second time does not list each numeral twice.
    NumberShapes().clear();
    for (int n = 0; n <= 9; ++n) {
        std::string name = "PopItNumber_" + std::to_string(n);
        NumberShapes().push_back(name);
        // The builder runs after this loop has ended, hence the capture of n by value. It also
        // indexes kNumberWords, whose ten words set the loop's upper bound.
        engine::Templates::Register(name, [n](engine::GameObject& g) {
            BuildShape<PopItNumberShape::Scripts::PopChange>(g, std::to_string(n), kNumberWords[n], n);
        });
    }
    LetterShapes().clear();
    for (int k = 0; k < 26; ++k) {
        // For k = 2 this gives "C", the template PopItLetter_C and the spoken text "C!". It counts
        // on consecutive codes for A to Z, as in ASCII.
        std::string letter(1, static_cast<char>('A' + k));
        std::string name = "PopItLetter_" + letter;
        LetterShapes().push_back(name);
        engine::Templates::Register(name, [letter, k](engine::GameObject& g) {
            BuildShape<PopItAlphabetShape::Script::PopChangeAlphabet>(g, letter, letter + "!", k);
        });
    }
    // The list is read when the game is created, not here, so the order of these registrations
    // does not matter.
    engine::Templates::Register(kPopItNumbersTemplate, [](engine::GameObject& g) {
        BuildGame<PopItNumberShape::Scripts::PopItNumberShapeHandler>(g, NumberShapes());
    });
    engine::Templates::Register(kPopItLettersTemplate, [](engine::GameObject& g) {
        BuildGame<PopItAlphabetShape::Script::PopItAlphabetShapeHandler>(g, LetterShapes());
    });
}

} // namespace Tinyvale::Games::Pop_Learn
