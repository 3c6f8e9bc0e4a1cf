/*
 * Builds the toy keyboards out of code: each builder receives an empty root object and hangs
 * components and children on it, and RegisterKeyboardTemplates files the builders under names. A
 * keyboard does not build its keys here. It gives its generator the name of a key template, and
 * the balloon key in turn holds the name of the balloon template, so the same constants must serve
 * for registering and for wiring. BuildKey and BuildKeyboard hold what the variants share and
 * return the new handler or generator, so that each variant can fill in its own fields. Notes are
 * handed both to the object that plays them and to the root's ClipWarmer.
 */
#include "Tinyvale/Games/MusicalInstruments/KeyboardTemplates.h"

#include <string>
#include <vector>

#include "RyxBase/GameUtils/Scripts/MoveObject.h"
#include "RyxBase/GameUtils/Scripts/ObjectClickHandler.h"
#include "Tinyvale/Games/Balloons/Common/BalloonArt.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/MusicalInstruments/AnimalKeyboard.h"
#include "Tinyvale/Games/MusicalInstruments/BalloonKeyboard.h"
#include "Tinyvale/Games/MusicalInstruments/ModeKeyboard.h"
#include "Tinyvale/Games/MusicalInstruments/MusicArt.h"
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace MusicalInstruments {
namespace {

using PoppingGames::Common::AddArt;

constexpr const char* kAnimalKey = "AP_Key";
constexpr const char* kBalloonKey = "BPP_Key";
constexpr const char* kModeKey = "FAP_Key";
constexpr const char* kBalloon = "BPP_Balloon";
// The keys hang from their top edge: a key's own point is where its balloon and its animal start.
constexpr float kKeyTopY = -0.4f;

// A C-major run from C4 up: thirteen notes for thirteen keys.
std::vector<std::string> ScaleNotes(const std::string& instrument, int count) {
    // The octave digit goes up after every seventh name: i = 6 gives B4, i = 7 gives C5, and the
    // thirteenth note, i = 12, is A5. With "marimba" the first entry reads "marimba_C4".
    static const char* const kNames[] = {"C", "D", "E", "F", "G", "A", "B"};
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(instrument + "_" + kNames[i % 7] + std::to_string(4 + i / 7));
    return out;
}

// Face, shine, sparkle: the parts every key has.
template <class Handler>
Handler* BuildKey(engine::GameObject& root) {
    // The face is centred half a key height (2.8) below the root, which puts the key's top edge
    // exactly on the root's own point. It gets no sprite here, because the key template is shared
    // by all the colours.
    auto* face = engine::GameObject::Create("Face", root.transform());
    face->transform()->SetLocalPosition({0, -kKeyHeight / 2, 0});
    auto* faceArt = face->AddComponent<engine::SpriteRenderer>();
    // A child of the face at its centre, so it follows the face whenever that is moved or scaled.
    auto* shine = engine::GameObject::Create("Shine", face->transform());
    auto* shineArt = AddArt(shine, kKeyShine, kKeyHeight, 1);
    // The touch area sits on the root beside the handler and has the same offset as the face,
    // covering y from -5.6 to 0. At 1.9 wide against the generator's OFFSET of 2, neighbouring
    // keys keep a gap of 0.1 and do not overlap.
    auto* collider = root.AddComponent<engine::BoxCollider2D>();
    collider->SetSize({kKeyWidth, kKeyHeight});
    collider->SetOffset({0, -kKeyHeight / 2});
    auto* sparkle = engine::GameObject::Create("Sparkle", root.transform());
    AddKeySparkle(*sparkle);
    // Any Handler used here must have the three fields set below. They are wired by hand from the
    // parts just made, so the parts have to exist first.
    auto* handler = root.AddComponent<Handler>();
    handler->keySpriteRenderer = engine::Ref<engine::SpriteRenderer>(faceArt);
    handler->keyShineOverlaySpriteRenderer = engine::Ref<engine::SpriteRenderer>(shineArt);
    handler->_particleSystemTransform = engine::Ref<engine::Transform>(sparkle->transform());
    return handler;
}

void BuildAnimalKey(engine::GameObject& root) {
    auto* key = BuildKey<APKeyHandler>(root);
    // The animal stands on the key's top edge. The keyboard moves it out from under the key once the key
    // is placed, so that a finger on the animal never counts as one on the key.
    auto* animal = engine::GameObject::Create("Animal", root.transform());
    // The centre is 0.675 above the key's top edge and the circle below has a radius of 0.63, so
    // the animal starts 0.045 clear of the key's collider instead of inside it.
    animal->transform()->SetLocalPosition({0, kAnimalSize * 0.45f, 0});
    // The picture has a child of its own, so art can be scaled or shifted without changing the
    // body or the collider on its parent.
    auto* art = engine::GameObject::Create("Art", animal->transform());
    art->AddComponent<engine::SpriteRenderer>()->sortingOrder = 40;
    auto* body = animal->AddComponent<engine::Rigidbody2D>();
    // The mass is fixed at 1 rather than worked out from the collider, so changing the animal's
    // size does not change how it answers a push. Frozen rotation keeps it upright.
    body->SetUseAutoMass(false);
    body->SetMass(1);
    body->SetFreezeRotation(true);
    body->SetGravityScale(1.6f);
    animal->AddComponent<engine::CircleCollider2D>()->SetRadius(kAnimalSize * 0.42f);
    animal->AddComponent<APCharacterHandler>();
    key->_animalRB = engine::Ref<engine::Rigidbody2D>(body);
}

// The key stores only the template's name; BuildBalloon must stay registered under that same name.
void BuildBalloonKey(engine::GameObject& root) { BuildKey<BPPKeyHandler>(root)->_balloonTemplate = kBalloon; }

void BuildModeKey(engine::GameObject& root) { BuildKey<FAPKeyHandler>(root); }

void BuildBalloon(engine::GameObject& root) {
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->sortingOrder = 60;
    // Scales the art's body height to kBalloonSize, 1.9 world units. The child position and the
    // collider radius below are therefore written in the art's own units and shrink or grow with
    // the root.
    root.transform()->SetLocalScale({kBalloonSize / BalloonArt::kBodyHeight, kBalloonSize / BalloonArt::kBodyHeight, 1});
    auto* string = engine::GameObject::Create("String", root.transform());
    // Hangs from the bottom edge of the body, half a body height below its centre, and is drawn
    // one step behind it (59 against 60) so the knot end stays covered.
    string->transform()->SetLocalPosition({0, -BalloonArt::kBodyHeight * 0.5f, 0});
    auto* s = string->AddComponent<engine::SpriteRenderer>();
    s->sprite = engine::SpriteCache::Get(BalloonArt::kStringSprite, 128);
    s->sortingOrder = 59;
    // Slightly smaller than half the body height: after scaling, the radius comes to 0.855 against
    // a half height of 0.95.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(BalloonArt::kBodyHeight * 0.45f);
    root.AddComponent<BPPBalloonHandler>()->_selfDestructYPos = 11;
    root.AddComponent<ObjectClickHandler>()->_tapSound = engine::SoundSynth::Get("pop_balloon");
    auto* rise = root.AddComponent<MoveObject>();
    rise->_moveDirection = MoveObject::Direction::Top;
    rise->_speed = 2.4f;
}

// What every keyboard template has: the camera fitted to the row, a stage, the pointer helper.
template <class Generator>
Generator* BuildKeyboard(engine::GameObject& root, engine::Color bg, engine::Color top, engine::Color bottom, const char* key) {
    // The camera comes first, because KeyboardCameraFit and MousePositionHandler both work on the
    // game's camera once they start.
    Tinyvale::Games::Common::EnsureGameCamera(root, bg);
    root.AddComponent<KeyboardCameraFit>()->_background = bg;
    PoppingGames::Common::AddSky(root.transform(), top, bottom, false);
    root.AddComponent<MousePositionHandler>();
    // The generator lives on a child, while the camera fit, the pointer helper and the warmer stay
    // on the root.
    auto* keys = engine::GameObject::Create("Keyboard", root.transform());
    auto* gen = keys->AddComponent<Generator>();
    gen->_keyTemplate = key;
    gen->_spawnPosY = kKeyTopY;
    gen->_keySpriteAtlas = KeyAtlas();
    // Added with nothing to do. The callers fetch it from the root and fill in its list
    // afterwards, so BuildKeyboard has to run before they do.
    root.AddComponent<ClipWarmer>();
    return gen;
}

void BuildAnimalKeyboard(engine::GameObject& root) {
    auto* gen = BuildKeyboard<APKeyboardGenerator>(root, {1.f, 0.93f, 0.8f, 1}, {1.f, 0.88f, 0.7f, 1}, {1.f, 0.97f, 0.9f, 1}, kAnimalKey);
    // Thirteen animals, as many as KEY_COUNT. Keep the two in step when the row changes.
    for (const char* a : {"🐱", "🐶", "🐸", "🐰", "🐵", "🐑", "🐻", "🐼", "🐷", "🐮", "🦁", "🐥", "🐨"})
        gen->_animalSprites.push_back(engine::SpriteCache::Get(std::string("emoji:") + a, 160));
    // The generator and the warmer receive the same shared clips, so a clip made ready by the
    // warmer is the very one a key plays.
    gen->_keyboardNotes = LazyClips(ScaleNotes("marimba", KeyboardGenerator::KEY_COUNT));
    root.GetComponent<ClipWarmer>()->pending = gen->_keyboardNotes;
    // Beside "Keyboard" rather than under it, so animals moved here no longer follow their keys.
    gen->_animalsParent = engine::Ref<engine::Transform>(engine::GameObject::Create("Animals", root.transform())->transform());
}

void BuildBalloonKeyboard(engine::GameObject& root) {
    auto* gen = BuildKeyboard<BPPKeyboardGenerator>(root, {0.74f, 0.9f, 1.f, 1}, {0.55f, 0.8f, 1.f, 1}, {0.88f, 0.96f, 1.f, 1}, kBalloonKey);
    // Pairs each colour with the next face and starts the faces again when they run out, so the
    // list of colours may be longer than the list of faces.
    int face = 0;
    for (const auto& c : BalloonArt::kColours)
        gen->_balloonSprites.push_back(engine::SpriteCache::Get(BalloonArt::FaceSpriteName(c.name, face++ % BalloonArt::kFaceCount), 200));
    gen->_keyboardNotes = LazyClips(ScaleNotes("xylophone", KeyboardGenerator::KEY_COUNT));
    gen->_balloonPopEffect = PoppingGames::Common::kBurst;
    auto* balloons = engine::GameObject::Create("Balloons", root.transform());
    gen->_balloonsParent = engine::Ref<engine::Transform>(balloons->transform());
    root.GetComponent<ClipWarmer>()->pending = gen->_keyboardNotes;
}

// One index ties a voice together: entry i of the names, faces and rims, toggle i and PianoMode i
// must all mean the same animal. Adding or reordering a voice means changing the three tables, the
// loop's count and the enum together.
void BuildModeKeyboard(engine::GameObject& root) {
    // The keys sit a little lower, under the row of voices.
    BuildKeyboard<FAPKeyboardGenerator>(root, {0.86f, 0.8f, 1.f, 1}, {0.78f, 0.7f, 1.f, 1}, {0.95f, 0.92f, 1.f, 1}, kModeKey)->_spawnPosY =
        kKeyTopY - 0.9f;
    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "Voices");
    // Sized by the screen's height, as the game screen's own buttons are, so the row keeps below the
    // back button on every shape of screen.
    canvas->gameObject()->GetComponent<engine::ui::CanvasScaler>()->matchWidthOrHeight = 1;
    auto* game = root.AddComponent<FAPGameHandler>();
    game->_canvas = engine::Ref<engine::ui::Canvas>(canvas);
    auto* group = canvas->gameObject()->AddComponent<engine::ui::ToggleGroup>();
    static const char* const kVoices[] = {"cat", "dog", "frog", "goat", "monkey", "sheep"};
    static const char* const kFaces[] = {"🐱", "🐶", "🐸", "🐐", "🐵", "🐑"};
    static const char* const kRims[] = {"Button_Round_Orange", "Button_Round_Blue", "Button_Round_Green",
                                        "Button_Round_Yellow", "Button_Round_Pink", "Button_Round_Purple"};
    std::vector<LazyClipPtr> warm;
    for (int i = 0; i < 6; ++i) {
        // Subtracting 2.5 centres six buttons on the anchor: x runs -315, -189, -63, 63, 189, 315.
        auto* rt = Tinyvale::Games::Common::UiNode(std::string("Voice_") + kVoices[i], canvas->transform(), {0.5f, 1.f},
                                                   {(i - 2.5f) * 126.f, -262.f}, {110, 110}); // below the back button
        auto* back = rt->gameObject()->AddComponent<engine::ui::Image>();
        back->SetSprite(kRims[i]);
        // At 134 against the button's 110, the ring shows 12 units all round. The ring and the
        // face ignore raycasts, so a tap on either still reaches the button's own image.
        auto* ring = Tinyvale::Games::Common::UiNode("On", rt->transform(), {0.5f, 0.5f}, {0, 0}, {134, 134});
        auto* ringArt = ring->gameObject()->AddComponent<engine::ui::Image>();
        ringArt->SetSprite(kVoiceRing);
        ringArt->raycastTarget = false;
        auto* face = Tinyvale::Games::Common::UiNode("Face", rt->transform(), {0.5f, 0.5f}, {0, 4}, {74, 74});
        auto* faceArt = face->gameObject()->AddComponent<engine::ui::Image>();
        faceArt->SetSprite(std::string("emoji:") + kFaces[i]);
        faceArt->raycastTarget = false;
        auto* toggle = rt->gameObject()->AddComponent<engine::ui::Toggle>();
        toggle->targetGraphic = engine::Ref<engine::ui::Graphic>(back);
        toggle->graphic = engine::Ref<engine::ui::Graphic>(ringArt);
        // The first voice starts switched on, matching the handler's default mode, Cat, and no
        // change is announced while the row is still being built.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        game->_toggles.push_back(engine::Ref<engine::ui::Toggle>(toggle));

        FAPGameHandler::PianoModeAudioData data;
        data.pianoMode = static_cast<FAPGameHandler::PianoMode>(i);
        // The order is the note index the keys ask for: 0 is C4 and 7 is C5. The names come out as
        // "voice_cat_C4" and so on.
        for (const char* n : {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"})
            data.audioClips.push_back(std::make_shared<LazyClip>(std::string("voice_") + kVoices[i] + "_" + n));
        // Must come before the move below, which empties data. Only pointers are copied, so both
        // lists share the clips.
        warm.insert(warm.end(), data.audioClips.begin(), data.audioClips.end());
        game->_pianoModeAudioDatas.push_back(std::move(data));
    }
    root.GetComponent<ClipWarmer>()->pending = warm;
}

} // namespace

// Hands the builders over as functions, so no keyboard is built here. The art and the shared
// popping templates go in first, ahead of the builders that refer to them by name.
void RegisterKeyboardTemplates() {
    RegisterMusicArt();
    BalloonArt::RegisterBalloonArt();
    PoppingGames::Common::RegisterPoppingTemplates();
    engine::Templates::Register(kAnimalKey, BuildAnimalKey);
    engine::Templates::Register(kBalloonKey, BuildBalloonKey);
    engine::Templates::Register(kModeKey, BuildModeKey);
    engine::Templates::Register(kBalloon, BuildBalloon);
    engine::Templates::Register(kAnimalKeyboard, BuildAnimalKeyboard);
    engine::Templates::Register(kBalloonKeyboard, BuildBalloonKeyboard);
    engine::Templates::Register(kModeKeyboard, BuildModeKeyboard);
}

} // namespace MusicalInstruments
