/*
 * Sets up a dress-up scene in which a bear changes hat, top, bottom and shoes at the tap of a
 * button. Registration stores the room picture and two templates by name; building the game
 * template then creates the bear, hangs clothing renderers on its rig and describes the wardrobe
 * to a TapAndDressUpGameHandler. Tap, reset and camera listeners go through that handler. The
 * order matters: clothes art has to be registered before its recipe heights are read, and the
 * wardrobe has to be filled before the handler is initialized and its buttons are wired.
 */
#include "Tinyvale/Games/TapDressUp/TapDressUpGame.h"

#include <memory>
#include <set>
#include <string>

#include "RyxBase/GameTemplates/TapDressUpGame/Scripts/TapAndDressUpGameHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Dressup/Common/ClothesArt.h"
#include "core/Common/GallerySaveHandler.h"
#include "core/PluginManager.h"
#include "core/Screenshot/ScreenShotManager.h"
#include "engine/anim/CharacterKit.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shapes.h"

namespace Tinyvale::Games::TapDressUp {

namespace {

using namespace RyxBase::GameTemplates::TapDressUpGame::Scripts;
using Tinyvale::Games::Common::UiNode;
namespace Clothes = Tinyvale::Games::Dressup::Common;

// World units. Both the bear and its clothes are sized from this value, so changing it keeps them
// fitting each other.
constexpr float kCharacterHeight = 6.4f;

// Turns a height in world units into whole pixels at 100 per unit, adding 0.5 so that the cast
// rounds instead of cutting off: 1.5 units gives 150 pixels.
std::shared_ptr<engine::Sprite> ClothSprite(const std::string& kind, const std::string& style, float worldHeight) {
    return engine::SpriteCache::Get(Clothes::ClothesSprite(kind, style), static_cast<int>(worldHeight * 100 + 0.5f), 100);
}

void RegisterRoomArt() {
    engine::SpriteRecipe r;
    r.width = 20.48f, r.height = 11.52f;
    r.draw = [](engine::ArtPainter& p) {
        using engine::ArtPath;
        using engine::Paint;
        using engine::PaintColor;
        // The drawing space is 100 times the recipe's 20.48 by 11.52 units, so these sizes have to
        // change together.
        const float w = 2048, h = 1152;
        p.Fill(ArtPath::RoundedRect(0, 0, w, h, 0),
               Paint::Linear(0, 0, 0, h, {{0, PaintColor::Hex(0xFFE3EEFF)}, {0.7f, PaintColor::Hex(0xFFD0E2FF)}}));
        // Wallpaper dots and a wooden floor.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 14; ++x)
                p.Fill(ArtPath::Circle(70 + 150.f * x + (y % 2) * 75, 80 + 130.f * y, 14), Paint::Solid(PaintColor::Hex(0xFFFFFF99)));
        // The floor starts below the wallpaper dots, whose lowest row is centred at 80 + 130 * 5 =
        // 730 and ends at 744.
        p.Fill(ArtPath::RoundedRect(0, 850, w, h - 850, 0),
               Paint::Linear(0, 850, 0, h, {{0, PaintColor::Hex(0xE8B27AFF)}, {1, PaintColor::Hex(0xC98B52FF)}}));
        // Plank seams lean 60 to the left on their way down, so the first runs from x 256 to 196.
        // Counting from 1 to 7 leaves out the picture's own edges at 0 and 2048.
        for (int i = 1; i < 8; ++i) p.Stroke(ArtPath().MoveTo(256.f * i, 850).LineTo(256.f * i - 60, h), PaintColor::Hex(0xB97A45AA), 5);
        // A round rug under the character and a little window.
        p.Fill(ArtPath::Ellipse(870, 985, 420, 92), Paint::Solid(PaintColor::Hex(0xB39DDBFF)));
        p.Fill(ArtPath::Ellipse(870, 985, 330, 66), Paint::Solid(PaintColor::Hex(0xD1C4E9FF)));
        p.Fill(ArtPath::RoundedRect(180, 170, 300, 260, 40), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
        // The pane is inset 20 from the white frame on all sides, which leaves the frame showing
        // as a border.
        p.Fill(ArtPath::RoundedRect(200, 190, 260, 220, 30),
               Paint::Linear(0, 190, 0, 410, {{0, PaintColor::Hex(0x81D4FAFF)}, {1, PaintColor::Hex(0xB3E5FCFF)}}));
        p.Fill(ArtPath::Circle(400, 250, 34), Paint::Solid(PaintColor::Hex(0xFFEE58FF)));
        // x 330 is the middle of the pane, which spans 200 to 460.
        p.Stroke(ArtPath().MoveTo(330, 190).LineTo(330, 410), PaintColor::Hex(0xFFFFFFFF), 12);
    };
    engine::SpriteArt::Register("TapDressUp_Room", std::move(r));
}

// Builds the look of one wardrobe button. The icon gets no picture here because it differs by
// part, and the click listener is added later in BuildGame.
void BuildPartButton(engine::GameObject& root) {
    auto* rt = root.AddComponent<engine::ui::RectTransform>();
    rt->SetSizeDelta({112, 112});
    auto* plate = root.AddComponent<engine::ui::Image>();
    plate->SetSprite("Button_Round_Pink");
    auto* button = root.AddComponent<engine::ui::Button>();
    button->targetGraphic = plate;
    auto* icon = UiNode("Icon", root.transform(), {0.5f, 0.5f}, {0, 4}, {70, 70})->gameObject()->AddComponent<engine::ui::Image>();
    icon->preserveAspect = true;
    // Keeps the icon out of hit testing, so a tap on it lands on the plate behind.
    icon->raycastTarget = false;
}

// A renderer for a piece of clothing on one of the kit character's parts.
engine::Ref<engine::SpriteRenderer> Wear(engine::CharacterRig* rig, const std::string& part, const std::string& name, engine::Vec3 at,
                                         int orderAbovePart) {
    auto* parent = rig->Part(part);
    // A rig without this part yields an empty Ref. It still takes its place in the renderer list,
    // so the sprites after it stay lined up.
    if (!parent) return {};
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    // Sorting is relative to the part's own renderer, so clothes keep their layer when the
    // character's base order changes. Without such a renderer the default order stays.
    if (auto* own = parent->gameObject()->GetComponent<engine::SpriteRenderer>()) r->sortingOrder = own->sortingOrder + orderAbovePart;
    return engine::Ref<engine::SpriteRenderer>(r);
}

// One row of the wardrobe table. The id names the part for the handler and the log, while kind
// selects the renderers and the clothes art; they differ for footwear, "Shoes" against "Shoe".
struct PartSpec {
    const char* id;
    const char* icon;
    const char* kind;
    std::vector<const char*> styles;
};

void BuildGame(engine::GameObject& root) {
    // Has to come before the wardrobe loop, which reads recipe heights from this art.
    Clothes::RegisterClothesArt();
    Tinyvale::Games::Common::EnsureGameCamera(root, {1.f, 0.89f, 0.93f, 1});
    engine::AddArtSprite(root.transform(), "Room", "TapDressUp_Room", 11.52f, {0, 0, 0}, 1, "Default", -100);

    engine::CharacterOptions options;
    options.height = kCharacterHeight;
    options.sortingOrder = 10;
    auto* character = engine::CharacterKit::Build("Bear", root.transform(), options);
    character->name = "Character";
    character->transform()->SetLocalPosition({-1.9f, -4.55f, 0});
    character->AddComponent<DressUpCharacterController>();
    auto* rig = character->GetComponent<engine::CharacterRig>();

    // Clothes sit on the kit's parts, so they move with every clip. Parts from front to back:
    // the head (6) over the arms (4) over the body (3) over the feet (1).
    auto hat = Wear(rig, "Head", "Hat", {0, Clothes::kHatY, 0}, 3);
    // The top is one above the body and the bottom two above, so the waistband covers the hem of
    // the top.
    auto top = Wear(rig, "Body", "Top", {0, 0, 0}, 1);
    auto bottom = Wear(rig, "Body", "Bottom", {0, 0, 0}, 2);
    // Sleeves hang on the arms so that they swing with them, yet they change together with the top
    // as one wardrobe part.
    auto sleeveL = Wear(rig, "ArmL", "Sleeve", {0, Clothes::kSleeveY, 0}, 1);
    auto sleeveR = Wear(rig, "ArmR", "Sleeve", {0, Clothes::kSleeveY, 0}, 1);
    auto shoeL = Wear(rig, "FootL", "Shoe", {0, Clothes::kFootY, 0}, 1);
    auto shoeR = Wear(rig, "FootR", "Shoe", {0, Clothes::kFootY, 0}, 1);

    // Both managers are reached through Instance(), so one is added to this root just when none
    // exists yet.
    if (!Tinyvale::Scripts::Screenshot::ScreenShotManager::Instance()) root.AddComponent<Tinyvale::Scripts::Screenshot::ScreenShotManager>();
    if (!Tinyvale::MainApp::Scripts::Common::GallerySaveHandler::Instance())
        root.AddComponent<Tinyvale::MainApp::Scripts::Common::GallerySaveHandler>();

    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "TapDressUp Canvas");
    auto* ct = canvas->transform();
    // The button column on the right: a soft white board whose top follows the banner gap.
    auto* view = engine::GameObject::Create("Button View", ct)->AddComponent<engine::ui::RectTransform>();
    // Anchored to the right edge over the full height. The offsets below make the board 164 wide
    // (200 - 36), which leaves 26 on either side of a 112 button.
    view->SetAnchors({1, 0}, {1, 1});
    view->SetPivot({1, 0.5f});
    view->SetOffsetMin({-200, 24});
    view->SetOffsetMax({-36, 0});
    auto* board = view->gameObject()->AddComponent<engine::ui::RoundedRect>();
    board->cornerRadius = 60;
    board->color = {1, 1, 1, 0.7f};
    auto* column = engine::GameObject::Create("Buttons", view->transform())->AddComponent<engine::ui::RectTransform>();
    column->SetAnchors({0, 0}, {1, 1});
    column->SetOffsetMin({0, 0});
    column->SetOffsetMax({0, 0});
    auto* layout = column->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    layout->spacing = 14;
    // The layout only places the buttons; they keep the 112 by 112 size from their template. Four
    // of them with three gaps of 14 need a height of 490.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;

    auto* handler = root.AddComponent<TapAndDressUpGameHandler>();
    handler->scrollViewPort = engine::Ref<engine::ui::RectTransform>(view);
    handler->ButtonPanelParent = engine::Ref<engine::Transform>(column->transform());
    handler->tappableButtonTemplate = kPartButtonTemplate;

    const std::vector<PartSpec> specs = {
        {"Hat", "emoji:\xF0\x9F\x8E\x80", "Hat", {"Bow", "Cap", "Crown"}},
        {"Top", "emoji:\xF0\x9F\x91\x95", "Top", {"Stripes", "Star", "Heart"}},
        {"Bottom", "emoji:\xF0\x9F\xA9\xB3", "Bottom", {"Shorts", "Tutu", "Dots"}},
        {"Shoes", "emoji:\xF0\x9F\x91\x9F", "Shoe", {"Sneaker", "Boot", "Sandal"}},
    };
    // Clothes recipes are drawn for the natural height, so here 6.4 / 3.2 = 2 doubles them: a
    // recipe 0.5 high becomes 1 unit, or 100 pixels.
    const float scale = kCharacterHeight / 3.2f; // the kit's natural height
    for (const auto& spec : specs) {
        BodyPartCollection part;
        part.ID = spec.id;
        part.buttonReleasedSprite = engine::SpriteCache::Get("Button_Round_Pink", 128, 100);
        part.buttonPressedSprite = engine::SpriteCache::Get("Button_Round_Purple", 128, 100);
        part.bodyPartIcon = part.bodyPartIconPressed = engine::SpriteCache::Get(spec.icon, 96, 100);
        const std::string kind = spec.kind;
        // The order of renderers in a group must match the order of sprites in spriteSet further
        // down.
        if (kind == "Hat") part.bodyParts.push_back({{hat}});
        else if (kind == "Top") part.bodyParts.push_back({{top, sleeveL, sleeveR}});
        else if (kind == "Bottom") part.bodyParts.push_back({{bottom}});
        else part.bodyParts.push_back({{shoeL, shoeR}});
        for (const char* style : spec.styles) {
            CustomizableSprites outfit;
            auto sized = [&](const std::string& k) {
                return ClothSprite(k, style, engine::SpriteArt::Recipe(Clothes::ClothesSprite(k, style)).height * scale);
            };
            // Top, left sleeve, right sleeve, as in the renderer group; both arms share one
            // sprite. A new top style therefore needs sleeve art under the same style name.
            if (kind == "Top") outfit.spriteSet = {sized("Top"), sized("Sleeve"), sized("Sleeve")};
            else if (kind == "Shoe") outfit.spriteSet = {sized("Shoe"), sized("Shoe")};
            else outfit.spriteSet = {sized(kind)};
            part.customizableSprites.push_back(std::move(outfit));
        }
        handler->customizableBodyParts.push_back(std::move(part));
    }
    // The bear comes in undressed, so the very first tap (outfit 0 of the shared counter) shows.
    handler->Initialize();

    auto* reset = Tinyvale::Games::Common::LabelledButton(ct, "Reset", {0, 0}, {110, 110}, 120, "Button_Round_Orange", "");
    auto* shot = Tinyvale::Games::Common::LabelledButton(ct, "Camera", {0, 0}, {250, 110}, 120, "Button_Round_Blue", "");
    for (auto [b, emoji] : {std::pair{reset, "emoji:\xF0\x9F\x94\x84"}, std::pair{shot, "emoji:\xF0\x9F\x93\xB7"}}) {
        auto* icon = UiNode("Icon", b->transform(), {0.5f, 0.5f}, {0, 4}, {76, 76})->gameObject()->AddComponent<engine::ui::Image>();
        icon->SetSprite(emoji);
        icon->preserveAspect = true;
        icon->raycastTarget = false;
    }

    // Listeners hold Refs and test them before use, since a listener can outlive a local pointer's
    // scope.
    engine::Ref<TapAndDressUpGameHandler> self(handler);
    engine::Ref<DressUpCharacterController> dancer(character->GetComponent<DressUpCharacterController>());
    auto sparkle = engine::SoundSynth::Get("sparkle");
    // Shared so that the set survives this function and keeps its contents between taps.
    auto changed = std::make_shared<std::set<std::string>>();
    handler->onPointerDown.AddListener(handler, [self, dancer, sparkle, changed] {
        const auto* part = self ? self->currentBodyPart() : nullptr;
        if (!part) return;
        int outfits = static_cast<int>(part->customizableSprites.size());
        // The counter has already moved on when this runs, hence the minus one. With three
        // outfits, a count of 1 gives outfit 0 and a count of 4 gives (4 - 1) % 3 = 0 again. An
        // empty list skips the modulo by zero.
        int outfit = outfits ? (self->currentIndex() - 1) % outfits : 0;
        engine::Log::Info("Tap dress-up: " + part->ID + " in outfit " + std::to_string(outfit));
        // insert reports true just for a part's first change, so the completion line is logged
        // once and not on later taps.
        if (changed->insert(part->ID).second && changed->size() == self->customizableBodyParts.size())
            engine::Log::Info("Tap dress-up: every part dressed");
        if (dancer) dancer->PlayAnimation("Happy");
        if (auto* pm = PluginManager::Instance()) pm->PlaySound(sparkle);
    });
    for (const auto& part : handler->customizableBodyParts) {
        // Nothing in this function sets the button, so this loop has to follow Initialize; parts
        // without one are passed over.
        if (!part.button) continue;
        // A copy, so the listener does not depend on the part's place in the handler's vector.
        std::string id = part.ID;
        part.button->onClick.AddListener(handler, [self, id] {
            if (!self) return;
            self->OnTapSpriteChange(id);
            self->OnButtonPressed();
        });
    }
    auto boing = engine::SoundSynth::Get("boing"), click = engine::SoundSynth::Get("shutter");
    // The set of changed parts is left alone, so dressing the bear again after a reset does not
    // repeat the completion line.
    reset->onClick.AddListener(handler, [self, boing] {
        if (!self) return;
        self->ResetTheOutfit();
        engine::Log::Info("Tap dress-up: outfit reset");
        if (auto* pm = PluginManager::Instance()) pm->PlaySound(boing);
    });
    shot->onClick.AddListener(handler, [self, click] {
        if (!self) return;
        if (auto* pm = PluginManager::Instance()) pm->PlaySound(click);
        self->TakeScreenShot();
    });
}

} // namespace

// Has to run before the game template is instantiated by name. The clothes art is not registered
// here but at the start of BuildGame.
void RegisterTapDressUp() {
    RegisterRoomArt();
    engine::Templates::Register(kPartButtonTemplate, BuildPartButton);
    engine::Templates::Register(kTapDressUpTemplate, BuildGame);
}

} // namespace Tinyvale::Games::TapDressUp
