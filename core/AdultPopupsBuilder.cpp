/*
 * Builds four popups in code under the overlay canvas: the parental gate, settings, rate-us and
 * new-game panels. Each builder makes a hidden panel with a card through PopupPanel, fills the
 * card with labels, pictures and buttons, and adds a handler component to the root object that is
 * given the panel. The small helpers at the top create one widget each and return it for wiring.
 * The handlers sit on the root and not on the panels, because the panels start inactive.
 */
#include "core/AdultPopupsBuilder.h"

#include <string>

#include "core/Common/RateUsStars.h"
#include "core/InAppReview.h"
#include "core/NewGamePopupHandler.h"
#include "core/ParentalGateHandler.h"
#include "core/RateUsHandler.h"
#include "core/SettingsHandler.h"
#include "engine/assets/SpriteArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"

namespace KidsAppPlugin {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace ui = engine::ui;

const Color kCream(1.f, 0.98f, 0.92f, 1);
const Color kInk(0.32f, 0.2f, 0.45f, 1);

GameObject* UiObject(const char* name, Transform* parent, Vec2 pos, Vec2 size) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<ui::RectTransform>();
    // Size and position are in canvas units, with the position measured from the parent's centre:
    // the builders place columns symmetrically around 0.
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
}

// A soft, round-cornered card with a drop shadow, like the other popups of the overlay.
GameObject* Card(const char* name, Transform* parent, Vec2 pos, Vec2 size, Color color, float radius) {
    auto* go = UiObject(name, parent, pos, size);
    auto* shape = go->AddComponent<ui::RoundedRect>();
    shape->color = color;
    shape->cornerRadius = radius;
    auto* shadow = go->AddComponent<ui::Shadow>();
    shadow->effectColor = Color(0, 0, 0, 0.25f);
    // Negative y points down, so the shadow falls 10 units below the card.
    shadow->effectDistance = {0, -10};
    return go;
}

ui::Image* Picture(const char* name, Transform* parent, Vec2 pos, Vec2 size, const std::string& sprite, Color color = Color::White()) {
    auto* image = UiObject(name, parent, pos, size)->AddComponent<ui::Image>();
    // An empty name leaves the image without a sprite, for pictures that are chosen later.
    if (!sprite.empty()) image->SetSprite(sprite);
    image->color = color;
    return image;
}

ui::Text* Label(const char* name, Transform* parent, Vec2 pos, Vec2 size, const std::string& text, int fontSize, Color color = kInk) {
    auto* label = UiObject(name, parent, pos, size)->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = ui::TextAnchor::MiddleCenter;
    label->color = color;
    // Labels lie on top of buttons. If they took touches, they would stand between the finger and
    // the button.
    label->raycastTarget = false;
    return label;
}

// A coloured button with its label as its first child.
ui::Button* KeyButton(const char* name, Transform* parent, Vec2 pos, Vec2 size, const char* colour, const std::string& text,
                      int fontSize) {
    // Wide buttons take the square art (sliced), so they do not stretch into ovals.
    const bool wide = size.x > size.y * 1.3f;
    // Wide means more than 1.3 times the height: 360 by 150 passes, since 360 is above 195, and
    // takes the square art; a 180 by 180 key does not, and takes the round art.
    auto* image = Picture(name, parent, pos, size, std::string(wide ? "Button_Square_" : "Button_Round_") + colour);
    if (wide) image->type = ui::Image::Type::Sliced;
    auto* button = image->gameObject()->AddComponent<ui::Button>();
    button->targetGraphic = image;
    Label("Label", image->transform(), {0, 0}, size, text, fontSize, Color::White());
    return button;
}

// A full-screen, see-through layer that waits below the screen and carries the visible box.
GameObject* PopupPanel(const char* name, Transform* canvas, Vec2 boxSize, GameObject*& box) {
    auto* panel = GameObject::Create(name, canvas);
    auto* rt = panel->AddComponent<ui::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the panel as large as the canvas,
    // whatever the screen size.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    // The panel is parked 1500 units down as well as made inactive, so showing it takes both
    // activating it and moving it up.
    rt->SetAnchoredPosition({0, -1500});
    panel->AddComponent<ui::Image>()->color = Color(0, 0, 0, 0); // keeps touches from the screen behind
    // The card is handed back through the reference parameter, while the return value is the
    // full-screen panel. Contents go on the card and the handler gets the panel.
    box = Card("Box", panel->transform(), {0, 0}, boxSize, kCream, 48);
    panel->SetActive(false);
    return panel;
}

ui::Button* CloseButton(Transform* panel, Vec2 boxSize) {
    // Centred 20 units inside the card's top right corner: for a 1200 by 860 box that is (580,
    // 410). The button is a child of the panel, and callers add it after the box, so it is drawn
    // over the card's edge.
    return KeyButton("CloseButton", panel, {boxSize.x / 2 - 20, boxSize.y / 2 - 20}, {110, 110}, "Red", "X", 56);
}

void BuildGate(GameObject& root, Transform* canvas) {
    constexpr Vec2 kBox{1200, 860};
    GameObject* box = nullptr;
    GameObject* panel = PopupPanel("ParentalGate", canvas, kBox, box);
    auto* content = UiObject("Content", box->transform(), {0, 0}, kBox);
    Label("Question", content->transform(), {0, 340}, {1100, 90}, "Grown-ups only: type your year of birth", 52);
    // The names of the digit row and the key row come from ParentalGateHandler's constants; use
    // those here, not literal text, so both sides agree.
    auto* slots = UiObject(ParentalGateHandler::INPUT_TEXTS_PANEL_LABEL, content->transform(), {0, 200}, {640, 140});
    // Four slots, one per digit of a year, centred at x = -240, -80, 80 and 240. The row's
    // children alternate Slot, Digit, Slot, Digit, so the digit of slot i is child 2i + 1.
    for (int i = 0; i < 4; ++i) {
        Card("Slot", slots->transform(), {-240.f + 160.f * i, 0}, {130, 140}, Color(0.3f, 0.28f, 0.45f, 1), 24);
        Label("Digit", slots->transform(), {-240.f + 160.f * i, 0}, {130, 140}, ParentalGateHandler::EMPTY_CHAR, 96,
              Color::White());
    }
    auto* keys = UiObject(ParentalGateHandler::INPUT_BUTTONS_PANEL_LABEL, content->transform(), {0, -160}, {1100, 440});
    const char* colours[] = {"Blue", "Green", "Orange", "Pink", "Purple"};
    for (int i = 0; i < 10; ++i) {
        // Two rows of five: key 7 is in column 2 of the lower row, at x = 0 and y = -110.
        const float x = -440.f + 220.f * (i % 5), y = i < 5 ? 100.f : -110.f;
        // The captions are left empty and no click listener is added here; this builder fixes only
        // the keys' places and colours.
        KeyButton("Key", keys->transform(), {x, y}, {180, 180}, colours[i % 5], "", 90);
    }
    CloseButton(panel->transform(), kBox);
    root.AddComponent<ParentalGateHandler>()->parentalGate = panel;
}

ui::Toggle* Switch(const char* name, Transform* parent, Vec2 pos, const std::string& caption) {
    auto* row = UiObject(name, parent, pos, {800, 140});
    Label("Caption", row->transform(), {-150, 0}, {500, 120}, caption, 64);
    auto* back = Card("Switch", row->transform(), {250, 0}, {220, 120}, Color(0.8f, 0.8f, 0.85f, 1), 60);
    auto* on = Card("On", back->transform(), {0, 0}, {200, 100}, Color(0.32f, 0.82f, 0.35f, 1), 50);
    // The "On" card covers most of the switch. With its touches off, they reach the card behind
    // it, which carries the Toggle.
    on->GetComponent<ui::Graphic>()->raycastTarget = false;
    auto* toggle = back->AddComponent<ui::Toggle>();
    toggle->targetGraphic = back->GetComponent<ui::Graphic>();
    // The toggle shows this graphic while it is on and hides it while off, so the grey card behind
    // is what marks the off state.
    toggle->graphic = on->GetComponent<ui::Graphic>();
    return toggle;
}

void BuildSettings(GameObject& root, Transform* canvas) {
    constexpr Vec2 kBox{1100, 800};
    GameObject* box = nullptr;
    GameObject* panel = PopupPanel("Settings", canvas, kBox, box);
    Label("Title", box->transform(), {0, 300}, {900, 110}, "Settings", 80);
    // Created before the buttons because their listeners capture this pointer.
    auto* settings = root.AddComponent<SettingsHandler>();
    settings->settings = panel;
    settings->musicToggleBtn = Switch("Music", box->transform(), {0, 150}, "Music");
    settings->soundsToggleBtn = Switch("Sounds", box->transform(), {0, 0}, "Sounds");
    auto* rate = KeyButton("RateUsButton", box->transform(), {-220, -220}, {380, 140}, "Yellow", "Rate us", 56);
    auto* support = KeyButton("SupportButton", box->transform(), {220, -220}, {380, 140}, "Blue", "Support", 56);
    rate->onClick.AddListener(settings, [settings] { settings->OnRateUsClicked(); });
    support->onClick.AddListener(settings, [settings] { settings->CustomerSupport(); });
    CloseButton(panel->transform(), kBox);
}

void RegisterDimStar() {
    // Art already registered under this name is kept, and building the popups again does not
    // register it twice.
    if (engine::SpriteArt::Has("Star_Inactive")) return;
    engine::SpriteRecipe r;
    r.draw = [](engine::ArtPainter& p) {
        engine::ArtPath star = engine::ArtPath::Star(50, 53, 42, 5, 0.5f);
        // The outline is drawn first and the fill second, so the fill covers the inner part of the
        // stroke.
        p.Stroke(star, engine::PaintColor::Hex(0x9A97A8FF), 9);
        p.Fill(star, engine::Paint::Solid(engine::PaintColor::Hex(0xDCDAE4FF)));
    };
    engine::SpriteArt::Register("Star_Inactive", r);
}

void BuildRateUs(GameObject& root, Transform* canvas) {
    using Tinyvale::MainApp::Scripts::Common::RateUsStarHandler;
    using Tinyvale::MainApp::Scripts::Common::RateUsStarsManager;
    // Comes before the stars are made, since their pictures ask for this sprite by name.
    RegisterDimStar();
    constexpr Vec2 kBox{1200, 760};
    GameObject* box = nullptr;
    GameObject* panel = PopupPanel("RateUsPopUp", canvas, kBox, box);
    Label("Title", box->transform(), {0, 270}, {1100, 110}, "Do you like playing?", 72);
    auto* row = UiObject("Stars", box->transform(), {0, 60}, {1000, 200});
    // The row stays inactive while its manager and stars are added and wired. It is switched on
    // again below, once the sprites, the star list and the feedback panel are all set.
    row->SetActive(false);
    auto* stars = row->AddComponent<RateUsStarsManager>();
    stars->activeStar = "Star";
    stars->inActiveStar = "Star_Inactive";
    for (int i = 0; i < 5; ++i) {
        auto* star = Picture("Star", row->transform(), {-400.f + 200.f * i, 0}, {180, 180}, "Star_Inactive");
        // Star numbers start at 0 and run to 4 from left to right. They match the positions in
        // _stars, so keep the two in step when changing the loop.
        star->gameObject()->AddComponent<RateUsStarHandler>()->starNumber = i;
        stars->_stars.emplace_back(star);
    }
    auto* feedback = Card("FeedbackPanel", box->transform(), {0, -200}, {1000, 240}, Color(0.9f, 0.95f, 1, 1), 32);
    Label("Ask", feedback->transform(), {0, 50}, {900, 80}, "Tell us how to make it better", 48);
    auto* support = KeyButton("SupportButton", feedback->transform(), {0, -55}, {360, 110}, "Blue", "Write to us", 44);
    support->onClick.AddListener(stars, [stars] { stars->OnSupportClicked(); });
    // The feedback card is fully built but hidden; the stars manager receives it and can show it
    // later.
    feedback->SetActive(false);
    stars->feedbackPanel = feedback;
    row->SetActive(true);

    auto* handler = root.AddComponent<RateUsHandler>();
    handler->rateUsPopUp = panel;
    // Closing goes through the handler instead of hiding the panel directly, so the handler takes
    // part in each close.
    CloseButton(panel->transform(), kBox)->onClick.AddListener(handler, [handler] { handler->ToggleLocalRateUs(false); });
    root.AddComponent<InAppReview>();
}

void BuildNewGamePopup(GameObject& root, Transform* canvas) {
    using Tinyvale::MainApp::Scripts::NewGamePopup::NewGamePopupHandler;
    constexpr Vec2 kBox{1000, 820};
    GameObject* box = nullptr;
    GameObject* panel = PopupPanel("NewGamePopUp", canvas, kBox, box);
    Label("Title", box->transform(), {0, 310}, {900, 110}, "New!", 90, Color(1.f, 0.45f, 0.3f, 1));
    auto* handler = root.AddComponent<NewGamePopupHandler>();
    handler->panel = panel;
    // No sprite is given because the picture depends on the game being announced. The handler
    // holds the image so it can be filled in later.
    handler->newGameImage = Picture("NewGameImage", box->transform(), {0, 40}, {520, 400}, "");
    // Pictures of other proportions are fitted inside the 520 by 400 area instead of being
    // stretched to it.
    handler->newGameImage->preserveAspect = true;
    auto* play = KeyButton("PlayButton", box->transform(), {0, -300}, {360, 150}, "Green", "Play", 64);
    play->onClick.AddListener(handler, [handler] { handler->OnClick_Play(); });
    CloseButton(panel->transform(), kBox)->onClick.AddListener(handler, [handler] { handler->Hide(); });
}

} // namespace

// The panels become siblings on the canvas in this order, and later siblings are drawn over
// earlier ones: if two were open at once, the new-game popup would cover the gate.
void BuildAdultPopups(GameObject& root, Transform* overlayCanvas) {
    BuildGate(root, overlayCanvas);
    BuildSettings(root, overlayCanvas);
    BuildRateUs(root, overlayCanvas);
    BuildNewGamePopup(root, overlayCanvas);
}

} // namespace KidsAppPlugin
