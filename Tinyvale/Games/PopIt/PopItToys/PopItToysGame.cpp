/*
 * Builds the pop-it toy screen in code and registers it as a template. RegisterPopItToysGame
 * stores BuildScreen under the screen's name; run on a root object, BuildScreen creates the toys,
 * a canvas with a strip of buttons, two arrows and a transition disc. It then gives references to
 * these parts to a PopItGameHandler on the root. One list of looks drives the toys, the buttons
 * and the panel colours, so the three share one order and one index.
 */
#include "Tinyvale/Games/PopIt/PopItToys/PopItToysGame.h"

#include <string>

#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PopIt/Common/PopItToys.h"
#include "Tinyvale/Games/PopIt/Common/PopItUi.h"
#include "Tinyvale/Games/PopIt/PopItToys/PopItGameHandler.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shapes.h"

namespace PopItGames::Common::Scripts {

namespace {

using engine::Vec2;

using Tinyvale::Games::Common::UiNode;

void BuildScreen(engine::GameObject& root) {
    // The camera is made just when the scene has no main one, and it sits at z -10 to look at toys
    // placed at z 0.
    if (!engine::Camera::main()) {
        auto* cam = engine::GameObject::Create("Main Camera", root.transform());
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->backgroundColor = {1, 0.96f, 0.9f, 1};
    }
    const auto& looks = PopItToyLooks();
    auto* toys = engine::GameObject::Create("Toys", root.transform());
    toys->transform()->SetLocalPosition({0, 0.9f, 0});
    for (const auto& look : looks) engine::Instantiate(PopItToyTemplate(look), toys->transform());

    auto* canvasGo = engine::GameObject::Create("PopIt Canvas", root.transform());
    canvasGo->AddComponent<engine::ui::RectTransform>();
    auto* canvas = canvasGo->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = 10;
    auto* scaler = canvasGo->AddComponent<engine::ui::CanvasScaler>();
    scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    canvasGo->AddComponent<engine::ui::GraphicRaycaster>();

    auto* panel = UiNode("Selection Panel", canvasGo->transform(), {0.5f, 0}, {0, 100}, {1500, 180});
    auto* panelImg = panel->gameObject()->AddComponent<engine::ui::Image>();
    auto* content = UiNode("Content", panel, {0.5f, 0.5f}, {0, 0}, {1300, 180});
    // Button centres span 1100 units, from -550 to 550: five looks give a step of 1100 / 4 = 275.
    // For one look or none the divisor is 1, which avoids dividing by zero.
    float step = 1100.f / static_cast<float>(looks.size() > 1 ? looks.size() - 1 : 1);
    for (size_t i = 0; i < looks.size(); ++i)
        MakeIconButton(std::string("Toy ") + looks[i].name, content, {0.5f, 0.5f}, {-550 + step * static_cast<float>(i), 0},
                       140, std::string("PopIt_Body_") + looks[i].name);
    auto* prev = MakeIconButton("Previous", canvasGo->transform(), {0, 0.5f}, {110, 80}, 150, "emoji:\xE2\x97\x80\xEF\xB8\x8F");
    auto* next = MakeIconButton("Next", canvasGo->transform(), {1, 0.5f}, {-110, 80}, 150, "emoji:\xE2\x96\xB6\xEF\xB8\x8F");

    auto* circle = UiNode("Transition Circle", canvasGo->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* disc = circle->gameObject()->AddComponent<engine::ui::FilledCircle>();
    // The disc lies over the middle of the canvas, so it must not take pointer hits meant for what
    // is under it.
    disc->raycastTarget = false;

    // The handler comes last because the objects it refers to must exist before its references can
    // be filled in.
    auto* handler = root.AddComponent<PopItGameHandler>();
    handler->_canvas = engine::Ref<engine::ui::Canvas>(canvas);
    handler->_selectionPanelImg = engine::Ref<engine::ui::Image>(panelImg);
    handler->_contentRect = engine::Ref<engine::ui::RectTransform>(content);
    handler->_transitionPanel = engine::Ref<engine::ui::RectTransform>(circle);
    handler->_toysParentTransform = engine::Ref<engine::Transform>(toys->transform());
    handler->_popItBg = engine::SoundSynth::Get("music_twinkle");
    handler->_popSound = engine::SoundSynth::Get("pop_popit");
    handler->_flipSound = engine::SoundSynth::Get("whoosh");
    // One panel colour per toy, in toy order: the body colour darkened to 85 percent, so 1.0
    // becomes 0.85, and made opaque.
    for (const auto& look : looks) handler->_panelColors.push_back({look.body.r * 0.85f, look.body.g * 0.85f, look.body.b * 0.85f, 1});
    handler->_previousBtn = engine::Ref<engine::ui::Button>(prev);
    handler->_nextBtn = engine::Ref<engine::ui::Button>(next);
}

} // namespace

void RegisterPopItToysGame() {
    // Toy registration comes first, so it is done before the screen, which instantiates the toys,
    // can be built.
    RegisterPopItToys();
    engine::Templates::Register(kPopItToysTemplate, BuildScreen);
}

} // namespace PopItGames::Common::Scripts
