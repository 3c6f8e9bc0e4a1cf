/*
 * Builds the whole main screen in one pass: a still sky, two slow parallax layers, and a sliding
 * root that carries the ground, the home panel and the selection panel. BuildMainScreen works out
 * one panel width and hands it to the builders, so positions in the different layers agree. The
 * builders create objects under the parent they are given and fill in the fields of the handler
 * components that later move, show or hide them. Creation order matters throughout, since later
 * siblings lie above earlier ones. Clicks reach the handlers through engine::Ref values that are
 * tested at the moment of the press.
 */
#include "shell/MainScreen/MainScreenScene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/ButtonExtended.h"
#include "RyxBase/GameUtils/Scripts/UI/UIFloatingEffect.h"
#include "core/MainScreen/PlayButtonAnimation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "shell/MainScreen/HomeScreenHandler.h"
#include "shell/MainScreen/MainScreenArt.h"
#include "shell/MainScreen/PanelTransitionHandler.h"
#include "shell/MainScreen/PanelUIElementsHandler.h"
#include "shell/MainScreen/PanelWidthCalculator.h"
#include "shell/MainScreen/PlayButtonVisibilityHandler.h"
#include "shell/MainScreen/ScreenPanelPlacer.h"
#include "shell/MainScreen/ScrollParallaxHandler.h"
#include "shell/MoreApps/MoreAppsStrip.h"
#include "shell/MainScreen/SelectionButtonHandler.h"
#include "shell/MainScreen/SelectionScreenHandler.h"
#include "shell/MainScreen/TrueParallax.h"
#include "shell/MainScreen/UIElementVisibilityHandler.h"
#include "shell/ShellUi.h"

namespace {
namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

// Sizes and positions here are in canvas units on a screen 1080 high; just the width varies with
// the device.
constexpr float kCanvasHeight = 1080;
// The strip is drawn half as large again as its slot grid, so the tiles are big enough for small fingers.
constexpr float kStripScale = 1.5f;
// Measured before the strip's scale, so a tile covers 270 canvas units on screen.
constexpr float kTileSize = 180;

// The position goes in last because it is measured from the anchors to the pivot, which have to be
// settled first.
ui::RectTransform* Rect(GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

GameObject* Node(const char* name, Transform* parent, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
    auto* go = GameObject::Create(name, parent);
    // Passing the same point for both anchors makes the size absolute: the node keeps it whatever
    // the parent's size.
    Rect(go, anchor, anchor, pivot, pos, size);
    return go;
}

GameObject* Stretched(const char* name, Transform* parent) {
    auto* go = GameObject::Create(name, parent);
    // Anchors in opposite corners with zero offsets make the object fill its parent and follow its
    // size. Callers that need a fixed size set the anchors and the size again afterwards.
    auto* rt = Rect(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return go;
}

ui::Image* Picture(const char* name, Transform* parent, const std::string& sprite, Vec2 pos, Vec2 size,
                   Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
    auto* go = Node(name, parent, pos, size, anchor, pivot);
    auto* image = go->AddComponent<ui::Image>();
    image->SetSprite(sprite);
    // Pictures are decoration, so presses and drags go through them to whatever lies beneath, such
    // as the tile under its icon.
    image->raycastTarget = false;
    return image;
}

ui::Text* Label(const char* name, Transform* parent, Vec2 pos, Vec2 size, const std::string& text, int fontSize, Color outline) {
    auto* label = ShellUi::MakeLabel(name, parent, pos, size, text, fontSize, Color(1, 1, 1, 1));
    auto* edge = label->gameObject()->AddComponent<ui::Outline>();
    edge->effectColor = outline;
    edge->effectDistance = {3, -3};
    return label;
}

// A round picture button; the disabled tint stays off so a switched-off button keeps its colours.
// It clicks and pops when pressed, unless it has its own press (`childButton` false).
ui::Button* PictureButton(GameObject* go, const std::string& sprite, bool childButton = true) {
    auto* image = go->AddComponent<ui::Image>();
    image->SetSprite(sprite);
    ui::Button* button = childButton ? AddChildButton(go) : go->AddComponent<ui::Button>();
    button->targetGraphic = image;
    button->colors.disabledColor = Color(1, 1, 1, 1);
    return button;
}

// Takes three heights for one element: with a banner, without one, and hidden. The settings
// button, anchored to the top edge, uses -170, -110 and 200, so a banner pushes it down by 60 and
// hiding lifts it off the screen.
UIElementVisibilityHandler* SlidesVertically(GameObject* go, float bannerY, float plainY, float hiddenY) {
    auto* v = go->AddComponent<UIElementVisibilityHandler>();
    v->_showPos = bannerY;
    v->_noBannerShowPos = plainY;
    v->_hidePos = hiddenY;
    return v;
}

// The play button's jelly wobble with a rest at the end of each loop, keyed from the home screen's
// squash-and-stretch steps.
std::shared_ptr<engine::AnimationClip> IdleClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = PanelTransitionHandler::kIdleState;
    clip->loop = true;
    // A new pose every other frame of a 60 Hz display ("on twos", as squash and stretch is animated):
    // the wobble looks as smooth and the idle menu redraws the button half as often. A press plays
    // another state, shown at once.
    clip->posesPerSecond = 30;
    // Both curves start at normal size at time zero. Each step's duration is added up, so its
    // scale is reached at the end of the step: durations of 0.1 and 0.2 would give keys at 0.1 and
    // 0.3. The last step has to return to 1, or the loop would jump when it starts again.
    std::vector<std::pair<float, float>> x{{0.f, 1.f}}, y{{0.f, 1.f}};
    float t = 0;
    for (const auto& k : Tinyvale::MainApp::Scripts::MainScreen::ScreenPanels::HomeScreen::PlayButtonAnimation::DefaultKeyframes()) {
        t += k.duration;
        x.emplace_back(t, k.scaleValue.x);
        y.emplace_back(t, k.scaleValue.y);
    }
    clip->SetCurve("", "Transform", "localScale.x", engine::AnimationCurve::Smooth(x));
    clip->SetCurve("", "Transform", "localScale.y", engine::AnimationCurve::Smooth(y));
    return clip;
}

std::shared_ptr<engine::AnimatorController> PlayButtonController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "PlayButton";
    // The state names come from PanelTransitionHandler, which shares them with this controller, so
    // neither side can be renamed alone.
    controller->AddState(PanelTransitionHandler::kIdleState, IdleClip());
    controller->AddState(PanelTransitionHandler::kClickState,
                         engine::MakePulseClip(PanelTransitionHandler::kClickState, 0.35f, 0.8f, 1, false));
    return controller;
}

// A layer outside the sliding root that follows it at a fraction of its speed. Its pieces cover the
// screen wherever the layer's centre ends up between the two panels.
GameObject* ParallaxLayer(const char* name, Transform* canvas, Transform* root, float speed, float y, float height) {
    // The width of 100 does not limit anything: the layer is a moving origin, and its pieces are
    // placed far outside that box.
    auto* layer = Node(name, canvas, {0, y}, {100, height});
    auto* parallax = layer->AddComponent<ScrollParallaxHandler>();
    parallax->_speed = speed;
    parallax->_bgTransform = root;
    return layer;
}

void Landscape(Transform* canvas, Transform* root, float width) {
    // The selection panel's centre, measured from the home panel's centre, which is zero.
    const float selectionX = width * ScreenPanelPlacer::PADDING_FACTOR;
    auto* sky = Stretched("Sky", canvas);
    auto* skyImage = sky->AddComponent<ui::Image>();
    skyImage->SetSprite(MainScreenArt::kSky);
    skyImage->raycastTarget = false;

    // Each end reaches three quarters of a panel past a panel's centre: half is what the screen
    // shows and a quarter is spare. At a width of 1920 the left end is -1440, while the home
    // screen's edge is at -960.
    const float from = -width * 0.75f, to = selectionX + width * 0.75f;
    auto* clouds = ParallaxLayer("Clouds", canvas, root, 0.2f, 330, 300);
    Picture("Sun", clouds->transform(), "Sun", {-width / 2 + 190, 40}, {260, 260});
    int i = 0;
    for (float x = from; x < to; x += 520, ++i)
        Picture("Cloud", clouds->transform(), "Cloud", {x, (i % 2) ? 60.f : -40.f}, {i % 3 == 0 ? 300.f : 230.f, 150});

    auto* far = ParallaxLayer("FarHills", canvas, root, 0.45f, -kCanvasHeight / 2 + 200, 400);
    // The pieces are 1200 wide but 1195 apart, so they overlap by 5 and no gap shows at the seams.
    // They join smoothly because the band has the same height at both ends.
    for (float x = from; x < to + 1200; x += 1195) Picture("Hills", far->transform(), MainScreenArt::kFarHills, {x, 0}, {1200, 400});
}

// The ground that slides with the panels, under both of them.
void Ground(Transform* bgPanel, float width) {
    // Seen from the home panel's left edge, the selection panel ends at width * (1 +
    // PADDING_FACTOR). The extra 1200 is one more piece, to keep ground under the far edge.
    const float span = width * (1 + ScreenPanelPlacer::PADDING_FACTOR) + 1200;
    for (float x = -200; x < span; x += 1195)
        Picture("Hills", bgPanel, MainScreenArt::kHills, {x, 0}, {1200, 320}, {0, 0}, {0, 0});
}

void HomePanel(Transform* root, PanelTransitionHandler* panels, float width) {
    auto* home = Stretched("HomeScreenPanel", root);
    auto* homeT = home->transform();
    for (float x : {-1.f, 1.f}) {
        // The factor of -1 or 1 mirrors the pair about the centre. The offsets count inwards from
        // the panel's edges, so at a width of 1920 the trees stand at -730 and 730.
        Picture("Tree", homeT, MainScreenArt::kTree, {x * (width / 2 - 230), -210}, {240, 360});
        Picture("Bush", homeT, MainScreenArt::kBush, {x * (width / 2 - 470), -400}, {220, 110});
    }
    Label("Title", homeT, {0, 345}, {1400, 220}, "Tinyvale", 170, Color::FromRGBA8(0x2C6FD1FF));

    // Two nested nodes, because two things scale the button: the visibility handler works on this
    // outer node and the animator on the face inside. On a single node they would overwrite each
    // other.
    auto* playRoot = Node("PlayButton", homeT, {0, -20}, {420, 420});
    auto* visibility = playRoot->AddComponent<PlayButtonVisibilityHandler>();
    visibility->_showScale = 1;
    visibility->_hideScale = 0;
    // The drawing fills 0.88 of its picture, so the box is enlarged to about 477 to make the
    // visible button 420 wide.
    const float playSide = 420 / MainScreenArt::kRoundButtonFill;
    auto* playFace = Node("Face", playRoot->transform(), {0, 0}, {playSide, playSide});
    // The play button has its own press animation and click.
    auto* play = PictureButton(playFace, MainScreenArt::kPlayButton, false);
    // Its wobble redraws it most frames: the clear corners around its round picture are left out.
    if (auto* face = playFace->GetComponent<ui::Image>()) face->useSpriteMesh = true;
    auto* animator = playFace->AddComponent<engine::Animator>();
    animator->SetController(PlayButtonController());
    // Handed to the panel handler so that a press can switch the animation from the idle wobble to
    // the click.
    panels->playBtnAnim = animator;
    engine::Ref<PanelTransitionHandler> panelsRef(panels);
    play->onClick.AddListener(panels, [panelsRef] {
        if (panelsRef) panelsRef->PopPlayBtn();
    });

    const float settingsSide = 150 / MainScreenArt::kRoundButtonFill;
    auto* settings = Node("SettingsButton", homeT, {-110, -110}, {settingsSide, settingsSide}, {1, 1});
    SlidesVertically(settings, -170, -110, 200);
    auto* handler = home->AddComponent<HomeScreenHandler>();
    engine::Ref<HomeScreenHandler> handlerRef(handler);
    PictureButton(settings, MainScreenArt::kSettingsButton)->onClick.AddListener(handler, [handlerRef] {
        if (handlerRef) handlerRef->OpenSettings();
    });

    // These are the elements the panel's handler gets at the end of this function. The inspector
    // button joins them when it exists; the promoted-apps column is left out and looks after
    // itself.
    std::vector<engine::Ref<GameObject>> elements{playRoot, settings};
    if (HomeScreenHandler::ShowsAdInspectorButton()) {
        // Out of the way in the bottom corner: it is a developer's tool, not part of the screen.
        auto* inspector = Node("AdInspectorButton", homeT, {100, 100}, {120, 120}, {0, 0});
        SlidesVertically(inspector, 100, 100, -200);
        PictureButton(inspector, "Button_Round_Purple")->onClick.AddListener(handler, [handlerRef] {
            if (handlerRef) handlerRef->OnNewMediationAdButtonClick();
        });
        Picture("Bug", inspector->transform(), "emoji:\U0001F41E", {0, 4}, {70, 70});
        elements.emplace_back(inspector);
    }
    // The promoted-apps column on the left; it stays hidden until the app list has icons.
    auto* stripSlot = Node("MoreAppsStripSlot", homeT, {24, -90}, {230, 560}, {0, 0.5f}, {0, 0.5f});
    KidsAppPlugin::Modules::MoreApps::MoreAppsStrip::Build(stripSlot->transform());

    auto* elementsHandler = home->AddComponent<HomeScreenUIElementsHandler>();
    elementsHandler->_panelType = PanelType::HomeScreenPanel;
    elementsHandler->_uiElements = elements;
}

void CategoryButton(Transform* content, int index) {
    // Every slot is created at the same spot, and nothing in this function spreads them out. The
    // pivot is a quarter of the way in from the left, which matters to whatever code places them.
    auto* slot = Node("SelectionButton", content, {0, 0}, {kTileSize, kTileSize}, {0, 1}, {0.25f, 0.5f});
    auto* handler = slot->AddComponent<SelectionButtonHandler>();
    // Slot, float and tile are separate nodes so that placing, bobbing and the press animation
    // each have a transform of their own and do not disturb one another.
    auto* floating = Node("Float", slot->transform(), {0, 0}, {kTileSize, kTileSize});
    auto* effect = floating->AddComponent<UIFloatingEffect>();
    effect->_amplitude = 10;
    // Speeds run through 1.6, 1.7, 1.8 and 1.9, so neighbouring tiles drift out of step instead of
    // bobbing as one block.
    effect->_speed = 1.6f + 0.1f * static_cast<float>(index % 4);
    auto* tile = Node("Tile", floating->transform(), {0, 0}, {kTileSize, kTileSize});
    PictureButton(tile, MainScreenArt::TileSprite(index));
    // The star and the empty label are just the starting look. The handler keeps both so they can
    // be changed to suit its category.
    handler->_picture = Picture("Picture", tile->transform(), "emoji:\u2B50", {0, 26}, {104, 104});
    handler->_label = Label("Label", tile->transform(), {0, -56}, {164, 46}, "", 28, Color::FromRGBA8(0x5A3A8CC0));
    handler->_label->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    handler->_label->resizeTextForBestFit = true; // long names shrink instead of spilling over the edge
    handler->_label->resizeTextMinSize = 18;
    handler->_label->resizeTextMaxSize = 28;
}

void SelectionPanel(Transform* root, ScreenPanelPlacer* placer, float width) {
    auto* panel = Stretched("SelectionScreenPanel", root);
    auto* panelRt = panel->GetComponent<ui::RectTransform>();
    // Replaces the stretched anchors with a fixed size about the centre, so the panel can stand
    // beside the home panel instead of covering it.
    panelRt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panelRt->SetSizeDelta({width, kCanvasHeight});
    panelRt->SetAnchoredPosition({width * ScreenPanelPlacer::PADDING_FACTOR, 0});
    placer->_farmStyleSelectionScreen = panelRt;
    auto* handler = panel->AddComponent<SelectionScreenHandler>();

    // Trees drift behind the strip at two fifths of its scrolling.
    auto* trees = Node("Trees", panel->transform(), {0, -kCanvasHeight / 2 + 250}, {100, 360});
    auto* parallax = trees->AddComponent<TrueParallax>();
    parallax->speed = 40;
    parallax->farmScreen = handler;
    // Trees move at 0.4 of the strip's speed, so they need to reach just that share of its length
    // beyond one panel width, doubled here as a reserve. The division by 3 drops the remainder: 20
    // buttons would give 6 + 2 = 8, and so 2400 units past the width.
    const float reach = width + 0.4f * (kCategoryButtonCount / 3 + 2) * 250 * kStripScale * 2;
    int i = 0;
    // The layer starts a fifth of a panel to the left (the strip's own offset), so the first tree
    // stands inside the panel.
    for (float x = -0.3f * width + 180; x < reach; x += 640, ++i) {
        // Trees and bushes alternate. The bush is centred 120 lower because it is shorter: its
        // foot is at -175, close to the tree's at -165.
        if (i % 2 == 0) Picture("Tree", trees->transform(), MainScreenArt::kTree, {x, 0}, {220, 330});
        else Picture("Bush", trees->transform(), MainScreenArt::kBush, {x, -120}, {220, 110});
    }

    auto* view = Stretched("ScrollView", panel->transform());
    auto* catcher = view->AddComponent<ui::RoundedRect>();
    catcher->cornerRadius = 0;
    catcher->color = Color(1, 1, 1, 0); // empty space between tiles still drags the strip
    // Clips tiles to the panel's area, so the long strip does not show over the home panel while
    // both are in view.
    view->AddComponent<ui::RectMask>()->showMaskGraphic = false;
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = ui::ScrollRect::MovementType::Elastic;

    // Anchor and pivot in the top left corner make the strip start at the panel's left edge and
    // extend to the right. Its height is divided by the scale set on the next line: 720 * 1.5
    // fills the 1080 of the panel.
    auto* content = Node("Content", view->transform(), {0, 0}, {6300, kCanvasHeight / kStripScale}, {0, 1}, {0, 1});
    content->transform()->SetLocalScale({kStripScale, kStripScale, 1});
    auto* contentRt = content->GetComponent<ui::RectTransform>();
    scroll->content = contentRt;
    handler->_scrollRect = scroll;
    handler->_contentRect = contentRt;
    handler->_shouldPlaceButtonsAutomatically = false; // the tiles bob around their own slots
    for (int k = 0; k < kCategoryButtonCount; ++k) CategoryButton(content->transform(), k);

    const float backSide = 130 / MainScreenArt::kRoundButtonFill;
    // Created after the scroll view, so it lies above the strip and gets its presses before the
    // drag area does.
    auto* back = Node("BackButton", panel->transform(), {85, -85}, {backSide, backSide}, {0, 1});
    SlidesVertically(back, -165, -85, 200);
    engine::Ref<SelectionScreenHandler> handlerRef(handler);
    PictureButton(back, MainScreenArt::kBackButton)->onClick.AddListener(handler, [handlerRef] {
        if (handlerRef) handlerRef->OnClick_BackButton();
    });
    auto* elements = panel->AddComponent<SelectionScreenUIElementsHandler>();
    elements->_panelType = PanelType::SelectionScreenPanel;
    // The back button is the one element that slides here; the tiles belong to the scroll strip.
    elements->_uiElements = {engine::Ref<GameObject>(back)};
}
} // namespace

void BuildMainScreen() {
    // Has to come first, because the builders below ask for these pictures by name.
    MainScreenArt::Register();
    ShellUi::MakeMainCamera(Color::FromRGBA8(0x8FD3FFFF));
    auto* canvas = ShellUi::MakeCanvas("MainScreenCanvas", 0);
    canvas->AddComponent<PanelWidthCalculator>();
    // Computed once from the screen's size at this moment; the pieces placed below keep that
    // width.
    const float width = PanelWidthCalculator::Compute(engine::Screen::width(), engine::Screen::height(), kCanvasHeight);
    auto* panels = canvas->AddComponent<PanelTransitionHandler>();
    auto* placer = canvas->AddComponent<ScreenPanelPlacer>();

    auto* root = Stretched("PanelRoot", canvas->transform());
    auto* rootRt = root->GetComponent<ui::RectTransform>();
    // The root is one panel wide and centred, so the home panel fills it while the selection panel
    // sticks out to the right.
    rootRt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rootRt->SetSizeDelta({width, kCanvasHeight});
    panels->_parentPanel = rootRt;
    Landscape(canvas->transform(), root->transform(), width);
    // The parallax layers need the root to follow, so it is created before them. Moving it to the
    // end puts the panels back above the sky, clouds and far hills.
    root->transform()->SetAsLastSibling();

    // First child of the root, so the ground slides with the panels but stays behind their
    // contents.
    auto* bg = Stretched("BackgroundPanel", root->transform());
    placer->_bgPanel = bg->GetComponent<ui::RectTransform>();
    Ground(bg->transform(), width);
    HomePanel(root->transform(), panels, width);
    SelectionPanel(root->transform(), placer, width);
}
