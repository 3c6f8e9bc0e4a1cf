/*
 * Builds the objects of the category screens in code, namely two kinds of games panel, the button
 * for each and one sprite background per theme, and registers the builders by name in the asset
 * catalogue. A builder receives a root object and adds components and children to it. The panels
 * do not create their buttons here; they only store the name of the button template to use.
 * RegisterSubSelectionTemplates therefore has to run before anything is instantiated by these
 * names.
 */
#include "shell/SubSelection/SubSelectionTemplates.h"

#include <string>

#include "core/ButtonExtended.h"
#include "RyxBase/GameUtils/Scripts/UI/ScrollPositionHandler.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "shell/SubSelection/CategoryArt.h"
#include "shell/SubSelection/CategoryThemes.h"
#include "shell/SubSelection/HorizontalSelectionScreenScroll.h"
#include "shell/SubSelection/MiniGameAnimatorHandler.h"
#include "shell/SubSelection/MiniGamesSelectionScreenHandler.h"
#include "shell/SubSelection/SubSelectionButtonHandler.h"
#include "utils/GameUtils/ExtendedSafeArea.h"

namespace SubSelectionTemplates {
namespace {
namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

constexpr float kCardHeight = HorizontalSelectionScreenScroll::kButtonHeight;
constexpr float kCardScale = 0.36f; // a 480 x 600 card shows about 170 units wide in the strip
// Eight plates on the circle of radius 200 stay apart, and the top one clears the title.
constexpr float kPlate = 116;

ui::RectTransform* Rect(GameObject& go, engine::Vec2 pos, engine::Vec2 size) {
    auto* rt = go.AddComponent<ui::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// Fills the parent less `inset` on every side. The anchors sit on opposite corners, and the upper
// offset is negative because it counts from the top-right one. In the 480 wide card an inset of 24
// leaves a picture 432 wide.
ui::RectTransform* Stretch(GameObject& go, float inset) {
    auto* rt = go.AddComponent<ui::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({inset, inset});
    rt->SetOffsetMax({-inset, -inset});
    return rt;
}

ui::Image* Picture(GameObject& parent, float inset, bool keepAspect) {
    auto* go = GameObject::Create("Picture", parent.transform());
    Stretch(*go, inset);
    auto* image = go->AddComponent<ui::Image>();
    image->preserveAspect = keepAspect;
    // Touches have to reach the button's plate underneath. No sprite is set here; the Image is
    // returned so that the button's handler can be given it.
    image->raycastTarget = false;
    return image;
}

// A pink "NEW" tag at the card's top-right corner, tilted as if stuck on.
GameObject* NewLabel(GameObject& parent, engine::Vec2 pos, float scale) {
    auto* tag = GameObject::Create("NewLabel", parent.transform());
    auto* rt = Rect(*tag, pos, {200, 90});
    rt->SetLocalEulerAngles({0, 0, -14});
    rt->SetLocalScale({scale, scale, 1});
    auto* shape = tag->AddComponent<ui::RoundedRect>();
    shape->color = Color::FromRGBA8(0xFF3D7FFF);
    // Half the tag's height of 90, which makes both ends half circles.
    shape->cornerRadius = 45;
    shape->raycastTarget = false;
    tag->AddComponent<ui::Shadow>()->effectDistance = {3, -5};
    auto* textGo = GameObject::Create("Text", tag->transform());
    Stretch(*textGo, 0);
    auto* text = textGo->AddComponent<ui::Text>();
    text->text = "NEW";
    text->fontSize = 56;
    text->alignment = ui::TextAnchor::MiddleCenter;
    text->color = Color(1, 1, 1, 1);
    text->raycastTarget = false;
    return tag;
}

// A game that cannot be opened yet stays bright, only a little see-through.
// A game that is not there yet reads as such at a glance: a greyed, see-through plate (its picture
// fades with it, SubSelectionButtonHandler::SetInteractable).
void SoftDisabled(ui::Button* button) {
    button->colors.disabledColor = Color(0.78f, 0.79f, 0.84f, 0.7f);
    button->colors.pressedColor = Color(0.88f, 0.9f, 1.f, 1);
}

// The strip's button: the first child is a white card (its size is the button's size) holding the
// game's picture and the "NEW" tag.
void BuildCardButton(GameObject& root) {
    // Placed from the strip's left end, so the strip can grow without moving its buttons.
    Rect(root, {0, 0}, {480 * kCardScale, kCardHeight * kCardScale})->SetAnchors({0, 0.5f}, {0, 0.5f});
    // The card is built at full size and scaled down, while the root has the scaled size from the
    // start: 480 x 0.36 = 172.8 wide. Both cover the same area, so the strip can measure the root
    // while everything inside the card is placed in card units.
    auto* card = GameObject::Create("Card", root.transform());
    auto* cardRect = Rect(*card, {0, 0}, {480, kCardHeight});
    cardRect->SetLocalScale({kCardScale, kCardScale, 1});
    auto* face = card->AddComponent<ui::RoundedRect>();
    face->color = Color(1, 1, 1, 1);
    face->cornerRadius = 70;
    card->AddComponent<ui::Shadow>()->effectDistance = {6, -14};
    ui::Button* button = AddChildButton(card);
    button->targetGraphic = face;
    SoftDisabled(button);
    // The handler sits on the root and reaches the button, picture and tag inside the card through
    // these pointers, so a change in the card's structure has to keep them filled.
    auto* handler = root.AddComponent<SubSelectionButtonHandler>();
    handler->_button = button;
    handler->_picture = Picture(*card, 24, true);
    // The card's right edge is 240 from its centre. The tag is 200 x 1.4 = 280 wide and centred at
    // 190, so before the tilt it reaches 330 and hangs about 90 over the edge.
    handler->_newLabel = NewLabel(*card, {190, 270}, 1.4f);
    // Hidden from the start, so the tag appears only on a button where it is switched on.
    handler->_newLabel->SetActive(false);
}

// The circle's button: a round white plate with the game's picture.
void BuildRoundButton(GameObject& root) {
    // Unlike the card, the root is itself the plate and is built at its shown size, so the
    // picture's inset and the tag's place are in panel units.
    Rect(root, {0, 0}, {kPlate, kPlate});
    auto* plate = root.AddComponent<ui::RoundedRect>();
    plate->color = Color(1, 1, 1, 1);
    // Half the side, 58 for a plate of 116, turns the square into a circle.
    plate->cornerRadius = kPlate / 2;
    root.AddComponent<ui::Shadow>()->effectDistance = {3, -7};
    ui::Button* button = AddChildButton(&root);
    button->targetGraphic = plate;
    SoftDisabled(button);
    auto* handler = root.AddComponent<SubSelectionButtonHandler>();
    handler->_button = button;
    handler->_picture = Picture(root, 12, true);
    handler->_newLabel = NewLabel(root, {40, 46}, 0.34f); // on the top corner, clear of the picture's name
    handler->_newLabel->SetActive(false);
}

void BuildHorizontalPanel(GameObject& root) {
    Stretch(root, 0);
    auto* hit = root.AddComponent<ui::RoundedRect>(); // catches the drags that scroll the strip
    // Alpha 0 keeps the surface invisible. Its raycastTarget is not switched off as on the
    // decorative parts, since being hit is its whole purpose.
    hit->color = Color(1, 1, 1, 0);
    hit->cornerRadius = 0;
    root.AddComponent<NUX::GameUtils::ExtendedSafeArea>()->safeAreaType = NUX::GameUtils::SafeAreaType::FullScreen;
    auto* content = GameObject::Create("Content", root.transform());
    auto* contentRect = content->AddComponent<ui::RectTransform>();
    // Anchored to the left edge at full height, with the pivot on the left too: a wider strip
    // grows to the right and its start stays at x = 0. The width of one step is only a starting
    // value.
    contentRect->SetAnchors({0, 0}, {0, 1});
    contentRect->SetPivot({0, 0.5f});
    contentRect->SetSizeDelta({HorizontalSelectionScreenScroll::kStep, 0});
    contentRect->SetAnchoredPosition({0, 0});
    auto* scroll = root.AddComponent<ui::ScrollRect>();
    scroll->content = contentRect;
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = ui::ScrollRect::MovementType::Elastic;
    auto* memory = root.AddComponent<ScrollPositionHandler>();
    memory->_uniqueScrollKey = kHorizontalPanel;
    memory->_autoRestore = false; // the panel restores it once the strip is laid out
    auto* panel = root.AddComponent<HorizontalSelectionScreenScroll>();
    // Only the name is stored, so the card template may be registered after this panel, as long as
    // it is there when the panel makes its buttons.
    panel->_gameButtonTemplate = kCardButton;
    panel->_contentRect = contentRect;
}

// Both variants call their state "Dance", so code that plays it need not know which movement a
// character has. Only the bounce clip needs baseY, because it moves the character vertically and
// has to start from where it stands.
std::shared_ptr<engine::AnimatorController> CharacterController(const std::string& name, bool bounces, float baseY) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = name;
    if (bounces) c->AddState("Dance", engine::MakeBounceClip("Dance", 0.8f, 28, baseY));
    else c->AddState("Dance", engine::MakeWiggleClip("Dance", 1.1f, 12));
    return c;
}

void AddCharacter(GameObject& panelRoot, MiniGamesSelectionScreenHandler* panel, const char* name, const char* emoji, engine::Vec2 pos,
                  bool bounces) {
    auto* go = GameObject::Create(name, panelRoot.transform());
    Rect(*go, pos, {100, 100});
    auto* image = go->AddComponent<ui::Image>();
    image->SetSprite(emoji);
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* group = go->AddComponent<engine::SortingGroup>();
    // The same pos.y that placed the rectangle goes to the clip; a different value would make the
    // character jump when the clip starts.
    go->AddComponent<engine::Animator>()->SetController(CharacterController(name, bounces, pos.y));
    auto* handler = go->AddComponent<MiniGameAnimatorHandler>();
    handler->_miniGamesSelectionScreenHandler = panel;
    handler->_sortingGroup = group;
}

void BuildCircularPanel(GameObject& root) {
    Rect(root, {0, -55}, {600, 600});
    // Created before the characters because each of them is given a pointer to it.
    auto* panel = root.AddComponent<MiniGamesSelectionScreenHandler>();
    panel->_buttonTemplate = kRoundButton;
    panel->_effectSound = engine::SoundSynth::Get("pop_bubble");
    // In the bottom corners, below the oval's sides (the screen is at least 800 units wide).
    AddCharacter(root, panel, "Character_Bear", "emoji:\U0001F43B", {-350, -195}, true);
    AddCharacter(root, panel, "Character_Bunny", "emoji:\U0001F430", {350, -195}, false);
}

void BuildBackground(GameObject& root, const CategoryTheme& theme) {
    auto* ground = GameObject::Create("Ground", root.transform());
    ground->transform()->SetLocalPosition({0, -5.76f, 0});
    auto* groundArt = ground->AddComponent<engine::SpriteRenderer>();
    groundArt->sprite = engine::SpriteCache::Get(CategoryArt::GroundSprite(theme.category), 240, 100);
    groundArt->SetSortingLayerName("Background");
    // Below the decor, whose orders start at 0 in the same layer. Decor later in the theme's list
    // is drawn over earlier decor.
    groundArt->sortingOrder = -10;
    int i = 0;
    for (const auto& d : theme.decor) {
        auto* go = GameObject::Create(std::string("Decor_") + std::to_string(i), root.transform());
        go->transform()->SetLocalPosition({d.x, d.y, 0});
        auto* art = go->AddComponent<engine::SpriteRenderer>();
        // Pixel height and pixels per unit use the same 128, so the decor shows at d.height units:
        // a height of 1.5 is 192 pixels, or 1.5 units.
        art->sprite = engine::SpriteCache::Get(d.sprite, static_cast<int>(d.height * 128), 128);
        art->SetSortingLayerName("Background");
        art->sortingOrder = i;
        // Floats between d.y and d.y + 0.22 without end. The time per leg depends on the index,
        // 1.70, 1.93, 2.16 and 2.39 for i = 0 to 3 and then again from 1.70, so neighbours drift
        // out of step instead of moving as one.
        if (d.bobs)
            engine::DoLocalMoveY(go->transform(), d.y + 0.22f, 1.7f + 0.23f * static_cast<float>(i % 4))
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
        ++i;
    }
}
} // namespace

void RegisterSubSelectionTemplates() {
    const std::vector<std::string> labels = {"GamePrefabs"};
    engine::AssetCatalog::RegisterTemplate(kHorizontalPanel, labels, BuildHorizontalPanel);
    engine::AssetCatalog::RegisterTemplate(kCircularPanel, labels, BuildCircularPanel);
    engine::AssetCatalog::RegisterTemplate(kCardButton, labels, BuildCardButton);
    engine::AssetCatalog::RegisterTemplate(kRoundButton, labels, BuildRoundButton);
    for (const auto& theme : CategoryThemes()) {
        // The builder runs after this loop is over, so it keeps a pointer to the theme itself.
        // That requires CategoryThemes() to hand out lasting storage rather than a temporary. The
        // registered name is the category followed by "Background", and a category file has to ask
        // for exactly that.
        const CategoryTheme* t = &theme;
        engine::AssetCatalog::RegisterTemplate(std::string(theme.category) + "Background", labels,
                                               [t](GameObject& root) { BuildBackground(root, *t); });
    }
}

} // namespace SubSelectionTemplates
