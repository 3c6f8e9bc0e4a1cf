/*
 * Registers the page pictures and object templates of a sticker book, and builds the playable
 * scene when the main template is instantiated. The index of an emoji ties everything together: it
 * gives the template name, the builder registered under that name and the palette entry that
 * carries it. Stickers and drop targets find each other through the tags "Page" and "Bin", and
 * sliders pair with sticker components through kTag. BuildGame only fills in the handler's fields
 * and wires listeners; a separate starter component calls InitializeGame afterwards, so whatever
 * the handler needs must be set by the end of BuildGame.
 */
#include "Tinyvale/Games/StickerBook/StickerBookGame.h"

#include <memory>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "RyxBase/GameTemplates/DragAndDropStickersGame/Scripts/StickerBookGameHandler.h"
#include "RyxBase/GameTemplates/DragAndDropStickersGame/Scripts/StickerBookSpawnable.h"
#include "RyxBase/GameTemplates/DragAndDropStickersGame/Scripts/StickerController.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/ObjectSliderTools/SliderHandler.h"
#include "Tinyvale/Games/ObjectSliderTools/SliderTargets.h"
#include "core/Common/GallerySaveHandler.h"
#include "core/PluginManager.h"
#include "core/Screenshot/ScreenShotManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Slider.h"

namespace Tinyvale::Games::StickerBook {

namespace {

using namespace RyxBase::GameTemplates::DragAndDropStickersGame::Scripts;
using Tinyvale::Games::Common::UiNode;
using engine::Vec2;
using engine::Vec3;

// Used for both the scale of the art and the collider, so the area that reacts to touch keeps the
// size of the picture.
constexpr float kStickerSize = 2.2f;
// Width and height of a palette button. The viewport is five times this wide, 800, which is what
// makes a palette page hold five stickers.
constexpr float kItemWidth = 160;
// The position in this array is the sticker's number. Names, templates and palette entries are all
// sized from it, so adding an emoji here is enough, while reordering changes which picture a
// template name stands for.
const char* const kStickerEmoji[] = {
    "\xF0\x9F\x90\xB6", "\xF0\x9F\x90\xB1", "\xF0\x9F\xA6\x8B", "\xF0\x9F\x8C\xB8", "\xF0\x9F\x8C\x88", "\xF0\x9F\x9A\x97",
    "\xF0\x9F\x90\xA0", "\xF0\x9F\x90\x99", "\xF0\x9F\x9A\x80", "\xE2\xAD\x90", "\xF0\x9F\x8D\x93", "\xF0\x9F\xA6\x84",
}; // dog cat butterfly blossom rainbow car fish octopus rocket star strawberry unicorn

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. Entry i belongs to kStickerEmoji[i].
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (size_t i = 0; i < std::size(kStickerEmoji); ++i) v.push_back("StickerBook_Sticker_" + std::to_string(i));
        return v;
    }();
    return names;
}

void RegisterPages() {
    using engine::ArtPath;
    using engine::Paint;
    using engine::PaintColor;
    // Pages are drawn in coordinates of 2048 by 1152 for a sprite of 20.48 by 11.52 units, so 100
    // drawing steps make one unit. The drop area in BuildGame repeats the size in units and has to
    // follow any change here.
    auto page = [](const std::string& name, std::function<void(engine::ArtPainter&)> draw) {
        engine::SpriteRecipe r;
        r.width = 20.48f, r.height = 11.52f;
        r.draw = std::move(draw);
        engine::SpriteArt::Register(name, std::move(r));
    };
    page("StickerBook_Page_Meadow", [](engine::ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(0, 0, 2048, 1152, 0), Paint::Linear(0, 0, 0, 800, {{0, PaintColor::Hex(0x8FD3FFFF)}, {1, PaintColor::Hex(0xD6F1FFFF)}}));
        p.Fill(ArtPath::Circle(1780, 170, 90), Paint::Solid(PaintColor::Hex(0xFFE066FF)));
        for (float x : {300.f, 1100.f}) {
            p.Fill(ArtPath::Ellipse(x, 200, 120, 50), Paint::Solid(PaintColor::Hex(0xFFFFFFEE)));
            p.Fill(ArtPath::Ellipse(x + 80, 170, 90, 55), Paint::Solid(PaintColor::Hex(0xFFFFFFEE)));
        }
        p.Fill(ArtPath::Ellipse(500, 1150, 900, 430), Paint::Solid(PaintColor::Hex(0x7ED957FF)));
        p.Fill(ArtPath::Ellipse(1650, 1200, 900, 480), Paint::Solid(PaintColor::Hex(0x5CC542FF)));
        // Fourteen flowers 140 apart, from x = 120 to 1940. The height cycles through 900, 960 and
        // 1020, and odd ones are white, even ones pink.
        for (int i = 0; i < 14; ++i)
            p.Fill(ArtPath::Circle(120.f + 140 * i, 900.f + (i % 3) * 60, 12), Paint::Solid(PaintColor::Hex(i % 2 ? 0xFFFFFFFF : 0xFF8FB1FF)));
    });
    page("StickerBook_Page_Sea", [](engine::ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(0, 0, 2048, 1152, 0), Paint::Linear(0, 0, 0, 1152, {{0, PaintColor::Hex(0x4FC3F7FF)}, {1, PaintColor::Hex(0x0277BDFF)}}));
        // Multiplying by a fixed step and wrapping scatters the bubbles without a random
        // generator, so the page looks the same each time it is drawn. Bubble 7 lands at x = 2317
        // % 2048 = 269 and y = 1379 % 800 + 80 = 659.
        for (int i = 0; i < 18; ++i)
            p.Fill(ArtPath::Circle(static_cast<float>((i * 331) % 2048), static_cast<float>((i * 197) % 800 + 80), 10.f + (i % 4) * 6),
                   Paint::Solid(PaintColor::Hex(0xFFFFFF55)));
        p.Fill(ArtPath::Ellipse(1024, 1230, 1300, 260), Paint::Solid(PaintColor::Hex(0xFFE0A3FF)));
        for (float x : {260.f, 1700.f})
            p.Stroke(ArtPath().MoveTo(x, 1060).QuadTo(x - 60, 880, x + 10, 720).QuadTo(x + 70, 600, x - 10, 480), PaintColor::Hex(0x43A047FF), 26);
    });
    page("StickerBook_Page_Space", [](engine::ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(0, 0, 2048, 1152, 0), Paint::Linear(0, 0, 0, 1152, {{0, PaintColor::Hex(0x1A237EFF)}, {1, PaintColor::Hex(0x5E35B1FF)}}));
        // The same wrapped scatter as the sea bubbles, with star radii cycling through 8, 13 and
        // 18. The moon and the ground are painted afterwards and cover the stars that fall beneath
        // them.
        for (int i = 0; i < 40; ++i)
            p.Fill(ArtPath::Star(static_cast<float>((i * 421) % 2048), static_cast<float>((i * 263) % 1100), 8.f + (i % 3) * 5, 5, 0.5f),
                   Paint::Solid(PaintColor::Hex(0xFFF59DDD)));
        p.Fill(ArtPath::Circle(1700, 220, 110), Paint::Solid(PaintColor::Hex(0xFFF8E1FF)));
        // A disc in a night-sky colour, shifted 45 right and 30 up from the moon, hides part of it
        // and leaves a crescent. It must be painted after the moon.
        p.Fill(ArtPath::Circle(1745, 190, 95), Paint::Solid(PaintColor::Hex(0x2E2A8CFF)));
        p.Fill(ArtPath::Ellipse(1024, 1260, 1400, 330), Paint::Solid(PaintColor::Hex(0x9FA8DAFF)));
    });
}

// An emoji sprite is one unit tall: its object's scale gives it its size.
engine::SpriteRenderer* EmojiSprite(engine::Transform* parent, const std::string& name, const std::string& emoji, float size, int order) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalScale({size, size, 1});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get("emoji:" + emoji, 160, 100);
    r->sortingOrder = order;
    return r;
}

// Puts a sticker together on its root object. The picture sits on a child, so the idle wiggle can
// move the child while dragging, the sliders and the shrink tween work on the root.
void BuildSticker(engine::GameObject& root, const std::string& emoji) {
    root.tag = DestroyAllObjects::kStickerTag;
    root.AddComponent<engine::SortingGroup>()->sortingOrder = 2;
    // The root does not share the scale of the art child, so the collider is given the full 2.2
    // units itself.
    root.AddComponent<engine::BoxCollider2D>()->SetSize({kStickerSize, kStickerSize});
    auto* art = EmojiSprite(root.transform(), "Art", emoji, kStickerSize, 0);
    // A gentle wiggle once the sticker is on the page (its animator starts switched off).
    auto controller = std::make_shared<engine::AnimatorController>();
    // The clip refers to the child by the name "Art" given just above; the two strings have to
    // stay equal.
    controller->AddState(engine::MakeWiggleClip("Wiggle", 2.4f, 4, true, "Art"));
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(controller);
    animator->SetEnabled(false);
    (void)art;
    // Shrinks the sticker to nothing in 0.3 seconds. It does not play by itself: other code has to
    // start it, and the id is there to tell it apart from other tweens.
    auto* shrink = root.AddComponent<engine::TweenAnimation>();
    shrink->id = "SpriteScale";
    shrink->recipe = engine::TweenRecipe::Scale;
    shrink->endValue = {0, 0, 0};
    shrink->duration = 0.3f;
    shrink->ease = engine::Ease::InBack;
    shrink->autoPlay = false;
    auto* sticker = root.AddComponent<StickerController>();
    // These two strings must match the tagToCompare of the containers made in BuildGame: "Page" on
    // the drop area of each page, "Bin" on the bin.
    sticker->tagToCompare = "Page";
    sticker->deleteTag = "Bin";
    sticker->UniqueID.clear();
    auto* sorting = root.AddComponent<SortingGroupUpdater>();
    root.AddComponent<ScaleWithSlider>();
    auto* turn = root.AddComponent<RotateWithSlider>();
    // The sticker can turn 45 degrees either way. The start value of 1 is the middle only because
    // MakeSlider gives its sliders a range of 0 to 2, so change the two together.
    turn->_mintargetRotation = {0, 0, -45};
    turn->_maxtargetRotation = {0, 0, 45};
    turn->_currentSliderValueBasedOnObjectRotation = 1; // the middle of the slider: not turned
    // The listeners capture Ref handles and test them before use instead of holding the raw
    // pointers.
    engine::Ref<StickerController> self(sticker);
    engine::Ref<SortingGroupUpdater> order(sorting);
    sticker->onPointerDownEvent.AddListener(sticker, [order] {
        if (order) order->SetTopSortingGroup();
    });
    // The sorting order is settled first, because CheckAndRespond may act on the sticker in its
    // new place.
    sticker->onPointerUpEvent.AddListener(sticker, [self, order] {
        if (order) order->UpdateTheSortingGroup();
        if (self) self->CheckAndRespond();
    });
}

// Builds one palette slot. The image gets no sprite here; the spawnable receives a reference to it
// instead. The drag component reports begin, end and release, and the listeners pass these on to
// the spawnable and the game handler.
void BuildPaletteButton(engine::GameObject& root) {
    auto* rt = root.AddComponent<engine::ui::RectTransform>();
    rt->SetSizeDelta({kItemWidth, kItemWidth});
    auto* img = root.AddComponent<engine::ui::Image>();
    img->preserveAspect = true;
    auto* make = root.AddComponent<CreateTapAndDrag>();
    make->tagToCompare = "Page";
    auto* spawn = root.AddComponent<StickerBookSpawnable>();
    spawn->_Image = engine::Ref<engine::ui::Image>(img);
    spawn->_tapAndDrag = engine::Ref<CreateTapAndDrag>(make);
    engine::Ref<StickerBookSpawnable> s(spawn);
    engine::Ref<CreateTapAndDrag> m(make);
    make->OnBeginDragEvent.AddListener(make, [s] {
        if (!s) return;
        s->OnStartDraggingSticker();
        if (auto* g = StickerBookGameHandler::Instance()) g->CheckAndPlayTutorial();
    });
    make->OnEndDragEvent.AddListener(make, [s] {
        if (!s) return;
        s->OnEndDraggingSticker();
        if (auto* g = StickerBookGameHandler::Instance()) g->CheckAndPlayTutorial();
    });
    // The order matters: the new sticker gets its parent, then the placement is checked, and only
    // then is the outcome read from CreatedObject.
    make->OnPointerUpEvent.AddListener(make, [s, m] {
        if (!s || !m) return;
        s->OnPointerUpSetParent();
        m->CheckAndHandlePlaceEvent();
        auto* created = m->CreatedObject.get();
        auto* sticker = created ? created->GetComponent<StickerController>() : nullptr;
        // OnClick runs only for a sticker that exists, has not been marked for destruction by the
        // placement check and can still be dragged. A release that created nothing leaves the
        // pointer null and stops here.
        if (sticker && !created->IsDestroyPending() && sticker->isDraggable) s->OnClick();
    });
}

// A round button with an empty label and an emoji on top, at 60 percent of the button's size: a
// button of 110 gets an icon of 66.
engine::ui::Button* IconButton(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, const char* plate,
                               const std::string& emoji) {
    auto* b = Tinyvale::Games::Common::LabelledButton(parent, name, anchor, pos, size, plate, "");
    auto* icon = UiNode("Icon", b->transform(), {0.5f, 0.5f}, {0, 4}, {size * 0.6f, size * 0.6f})->gameObject()->AddComponent<engine::ui::Image>();
    icon->SetSprite("emoji:" + emoji);
    icon->preserveAspect = true;
    // The icon lies over the button, so it must not catch presses itself.
    icon->raycastTarget = false;
    return b;
}

// Builds a vertical slider from a track, an inset area, a fill and a knob. It is created at the
// same place as its disabled position, so it starts out of use and the SliderHandler brings it up
// to y = 380.
SliderHandler* MakeSlider(engine::Transform* canvas, const std::string& name, const char* tag, Vec2 anchor, float x, const std::string& emoji,
                          engine::Color fillColor) {
    auto* rt = UiNode(name, canvas, anchor, {x, -200}, {74, 260});
    // The callers pass the kTag of the sticker component that the slider drives; this is what
    // distinguishes the size slider from the turn slider.
    rt->gameObject()->tag = tag;
    auto* track = rt->gameObject()->AddComponent<engine::ui::RoundedRect>();
    track->cornerRadius = 37;
    track->color = {1, 1, 1, 0.92f};
    auto* area = engine::GameObject::Create("Fill Area", rt->transform())->AddComponent<engine::ui::RectTransform>();
    // The insets leave an area of 74 - 28 = 46 by 260 - 60 = 200. The corner radii follow from the
    // widths, 37 being half of 74 and 23 half of 46, which makes the ends fully round.
    area->SetAnchors({0, 0}, {1, 1});
    area->SetOffsetMin({14, 30});
    area->SetOffsetMax({-14, -30});
    auto* fill = engine::GameObject::Create("Fill", area->transform())->AddComponent<engine::ui::RectTransform>();
    // Lets the fill reach 16 past its anchors at both the lower and the upper end.
    fill->SetOffsetMin({0, -16});
    fill->SetOffsetMax({0, 16});
    auto* fillShape = fill->gameObject()->AddComponent<engine::ui::RoundedRect>();
    fillShape->cornerRadius = 23;
    fillShape->color = fillColor;
    fillShape->raycastTarget = false;
    auto* handle = UiNode("Handle", area->transform(), {0.5f, 0.5f}, {0, 0}, {70, 70});
    auto* knob = handle->gameObject()->AddComponent<engine::ui::Image>();
    knob->SetSprite("emoji:" + emoji);
    knob->preserveAspect = true;
    knob->raycastTarget = false;
    auto* slider = rt->gameObject()->AddComponent<engine::ui::Slider>();
    slider->direction = engine::ui::Slider::Direction::BottomToTop;
    // The range of 0 to 2 puts the neutral position at 1, which BuildSticker relies on for the
    // turn.
    slider->minValue = 0;
    slider->maxValue = 2;
    slider->fillRect = engine::Ref<engine::ui::RectTransform>(fill);
    slider->handleRect = engine::Ref<engine::ui::RectTransform>(handle);
    auto* h = rt->gameObject()->AddComponent<SliderHandler>();
    // Both positions share x, so the slider moves straight up and down.
    h->_sliderEnabledAnchoredPosition = {x, 380};
    h->_sliderDisabledAnchoredPosition = {x, -200};
    return h;
}

// Builds the scene in dependency order: camera and shared services, the handler, pages and bin in
// world space, then the canvas with palette, buttons and sliders, and last the tutorial hand.
// References go into the handler as the objects come into being, and nothing starts playing from
// here.
void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.56f, 0.83f, 1, 1});
    // The screenshot and gallery services are added only if no instance exists yet, so an instance
    // already supplied by the app is used instead of a second one.
    if (!Tinyvale::Scripts::Screenshot::ScreenShotManager::Instance()) root.AddComponent<Tinyvale::Scripts::Screenshot::ScreenShotManager>();
    if (!Tinyvale::MainApp::Scripts::Common::GallerySaveHandler::Instance())
        root.AddComponent<Tinyvale::MainApp::Scripts::Common::GallerySaveHandler>();

    auto* game = root.AddComponent<StickerBookGameHandler>();
    game->spawnableUIButton = kPaletteButtonTemplate;
    auto plop = engine::SoundSynth::Get("plop"), crunch = engine::SoundSynth::Get("crunch");
    // Captures nothing, so listeners can copy it and use it long after BuildGame has returned.
    // Without a PluginManager it stays silent.
    auto play = [](const std::shared_ptr<engine::AudioClip>& clip) {
        if (auto* pm = PluginManager::Instance()) pm->PlaySound(clip);
    };
    int n = 0;
    for (const char* art : {"StickerBook_Page_Meadow", "StickerBook_Page_Sea", "StickerBook_Page_Space"}) {
        auto* page = engine::GameObject::Create(std::string("Page ") + std::to_string(n), root.transform());
        // Order -100 keeps the picture beneath the bin's art at 1 and the stickers at 2.
        engine::AddArtSprite(page->transform(), "Picture", art, 11.52f, {0, 0, 0}, 1, "Default", -100);
        auto* area = engine::GameObject::Create("Drop Area", page->transform());
        area->transform()->SetLocalPosition({0, 0, 1}); // behind the stickers, so presses reach them first
        area->AddComponent<engine::BoxCollider2D>()->SetSize({20.48f, 11.52f});
        area->AddComponent<StickersContainer>()->tagToCompare = "Page";
        // Only the first page starts active; the page button keeps exactly one active from then
        // on.
        page->SetActive(n == 0);
        game->_backgrounds.emplace_back(page);
        ++n;
    }
    auto* bin = engine::GameObject::Create("Bin", root.transform());
    // The page's drop area also lies under the bin: the bin reaches x = 9.45 + 0.75 = 10.2, inside
    // the page's half width of 10.24. A depth of 0.5 puts it in front of that area, which is at 1.
    bin->transform()->SetLocalPosition({9.45f, -4.6f, 0.5f});
    EmojiSprite(bin->transform(), "Art", "\xF0\x9F\x97\x91\xEF\xB8\x8F", 1.6f, 1);
    bin->AddComponent<engine::BoxCollider2D>()->SetSize({1.5f, 1.6f});
    auto* binBox = bin->AddComponent<StickersContainer>();
    binBox->tagToCompare = "Bin";
    engine::Ref<engine::Transform> binT(bin->transform());
    binBox->onHandleInteraction.AddListener(bin, [play, crunch, binT](engine::Transform*) {
        engine::Log::Info("Sticker book: a sticker went in the bin");
        play(crunch);
        if (binT) engine::DoPunchScale(binT.get(), {0.25f, 0.25f, 0}, 0.4f);
    });

    // Each entry joins a picture to the template name of the same index; a mismatch would show one
    // sticker and name another.
    for (size_t i = 0; i < std::size(kStickerEmoji); ++i)
        game->stickersData.push_back({engine::SpriteCache::Get(std::string("emoji:") + kStickerEmoji[i], 128, 100), Names()[i], {kItemWidth, kItemWidth}});
    engine::Ref<StickerBookGameHandler> self(game);
    game->onStickerPlacedEvent.AddListener(game, [self, play, plop] {
        engine::Log::Info("Sticker book: a sticker is on the page");
        play(plop);
        if (self) self->TutorialComplete(0);
    });

    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "StickerBook Canvas");
    auto* ct = canvas->transform();
    // The palette strip along the bottom; it slides away while a sticker is dragged out of it.
    auto* strip = UiNode("Palette", ct, {0.5f, 0}, {-20, 110}, {1020, 190});
    auto* board = strip->gameObject()->AddComponent<engine::ui::RoundedRect>();
    board->cornerRadius = 60;
    board->color = {1, 1, 1, 0.9f};
    // Two tweens on the same strip, told apart by id: "move" lowers it to y = -130 and "back"
    // raises it to 110. The -20 and 110 repeat the position given to the strip above, so it comes
    // back to exactly where it started.
    for (auto [id, y] : {std::pair{"move", -130.f}, std::pair{"back", 110.f}}) {
        auto* anim = strip->gameObject()->AddComponent<engine::TweenAnimation>();
        anim->id = id;
        anim->recipe = engine::TweenRecipe::AnchorPos;
        anim->endValue = {-20, y, 0};
        anim->duration = 0.3f;
        anim->autoPlay = false;
        anim->ease = engine::Ease::OutQuad;
    }
    auto* viewport = UiNode("Viewport", strip, {0.5f, 0.5f}, {0, 0}, {kItemWidth * 5, 170});
    auto* content = engine::GameObject::Create("Content", viewport)->AddComponent<engine::ui::RectTransform>();
    content->SetAnchors({0, 0}, {1, 1});
    content->SetOffsetMin({0, 0});
    content->SetOffsetMax({0, 0});
    auto* row = content->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->childAlignment = engine::ui::TextAnchor::MiddleLeft;
    // The row only positions its children. The buttons keep the 160 by 160 set in
    // BuildPaletteButton, and any free space stays empty instead of stretching them.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    // The viewport leaves (1020 - 800) / 2 = 110 free at each end of the strip, just enough for an
    // arrow of 96. Widening the viewport would push stickers under the arrows.
    auto* prev = IconButton(strip, "Previous", {0, 0.5f}, {60, 0}, 96, "Button_Round_Orange", "\xE2\x97\x80\xEF\xB8\x8F");
    auto* next = IconButton(strip, "Next", {1, 0.5f}, {-60, 0}, 96, "Button_Round_Orange", "\xE2\x96\xB6\xEF\xB8\x8F");
    // Logged after the step, so the message shows the new start index.
    prev->onClick.AddListener(game, [self] {
        if (!self) return;
        self->OnPreviousClick();
        engine::Log::Info("Sticker book: palette from sticker " + std::to_string(self->_startIndex));
    });
    next->onClick.AddListener(game, [self] {
        if (!self) return;
        self->OnNextClick();
        engine::Log::Info("Sticker book: palette from sticker " + std::to_string(self->_startIndex));
    });
    // The handler gets the whole strip as its scrollView, arrows included, so moving it takes the
    // full palette along.
    game->scrollView = engine::Ref<engine::Transform>(strip->transform());
    game->_contentPanel = engine::Ref<engine::ui::RectTransform>(content);
    game->_viewPortPanel = engine::Ref<engine::ui::RectTransform>(viewport);

    // Side buttons slide in from the right: clear the page, done, camera.
    auto side = [&](const char* name, const char* plate, const char* emoji, float y) {
        // The anchor is the top right corner and the pivot the button's right edge, so at x = 200
        // a button 110 wide lies 90 to 200 beyond the screen edge. It stays hidden until the
        // handler moves it in.
        auto* b = IconButton(ct, name, {1, 1}, {200, y}, 110, plate, emoji);
        b->GetComponent<engine::ui::RectTransform>()->SetPivot({1, 0.5f});
        return b;
    };
    auto* restart = side("Restart", "Button_Round_Red", "\xF0\x9F\xA7\xB9", -90);
    auto* done = side("Done", "Button_Round_Green", "\xE2\x9C\x85", -240);
    auto* shot = side("Camera", "Button_Round_Blue", "\xF0\x9F\x93\xB7", -390);
    game->_restartbutton = engine::Ref<engine::ui::RectTransform>(restart->GetComponent<engine::ui::RectTransform>());
    game->_donebutton = engine::Ref<engine::ui::RectTransform>(done->GetComponent<engine::ui::RectTransform>());
    game->_ssbutton = engine::Ref<engine::ui::RectTransform>(shot->GetComponent<engine::ui::RectTransform>());
    // BuildSticker puts this class's kStickerTag on each sticker root, which is how the clearing
    // can tell stickers from the rest of the scene.
    auto* clear = restart->gameObject()->AddComponent<DestroyAllObjects>();
    engine::Ref<DestroyAllObjects> clearRef(clear);
    auto whoosh = engine::SoundSynth::Get("whoosh"), fanfare = engine::SoundSynth::Get("fanfare"), shutter = engine::SoundSynth::Get("shutter");
    restart->onClick.AddListener(game, [clearRef, play, whoosh] {
        if (clearRef) clearRef->DeleteStickers();
        engine::Log::Info("Sticker book: page cleared");
        play(whoosh);
    });
    done->onClick.AddListener(game, [play, fanfare] {
        engine::Log::Info("Sticker book: done");
        play(fanfare);
    });
    shot->onClick.AddListener(game, [self, play, shutter] {
        play(shutter);
        if (self) self->TakeScreenShot();
    });
    // The page button turns to the next page; new stickers go onto the page shown.
    auto* pageButton = IconButton(ct, "Page", {0, 1}, {200, -142}, 110, "Button_Round_Purple", "\xF0\x9F\x96\xBC\xEF\xB8\x8F");
    // Finds the active page, then switches on the next one and turns off the others. The remainder
    // wraps round: with three pages and page 2 shown, (2 + 1) % 3 gives page 0.
    pageButton->onClick.AddListener(game, [self] {
        if (!self) return;
        auto& pages = self->_backgrounds;
        size_t shown = 0;
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i] && pages[i]->activeSelf()) shown = i;
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i]) pages[i]->SetActive(i == (shown + 1) % pages.size());
        // Has to follow the switch, because the handler needs the newly active page as the parent
        // for stickers.
        self->UpdateParents();
        engine::Log::Info("Sticker book: page " + std::to_string((shown + 1) % pages.size()));
    });

    // The sliders stand 100 apart and are 74 wide, which leaves a gap of 26 between them.
    MakeSlider(ct, "Size Slider", ScaleWithSlider::kTag, {0, 0}, 190, "\xF0\x9F\x94\x8D", {0.45f, 0.8f, 0.35f, 1});
    MakeSlider(ct, "Turn Slider", RotateWithSlider::kTag, {0, 0}, 90, "\xF0\x9F\x94\x84", {1.f, 0.6f, 0.2f, 1});

    // The hint: a drag from the first palette sticker onto the page.
    RyxBase::Samples::RegisterFeedbackTemplates();
    // If the hand cannot be created the game is still built, only without a tutorial step.
    if (auto* hand = engine::Instantiate(RyxBase::Samples::kHandTutorialHand, root.transform())) {
        auto* from = engine::GameObject::Create("Hint From", root.transform());
        // Fixed world positions, not read from the palette. If the strip, the item width or the
        // camera view changes, the start point has to be moved by hand to stay on the first
        // sticker.
        from->transform()->SetPosition({-5.44f, -4.1f, 0});
        auto* to = engine::GameObject::Create("Hint To", root.transform());
        to->transform()->SetPosition({-1, 1, 0});
        game->tutorial = engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>(
            hand->GetComponent<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>());
        TutorialData step;
        step.hand = {RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialType::Drag, engine::Ref<engine::Transform>(from->transform()),
                     engine::Ref<engine::Transform>(to->transform()), 1.2f};
        game->tutorialData.push_back(step);
    }
}

// The game begins on its first frame, once its canvas has laid out the palette.
class StickerBookStarter : public engine::Component {
public:
    void Start() override {
        // Looks for the handler on its own object, so this component belongs on the root where
        // BuildGame added it.
        if (auto* g = GetComponent<StickerBookGameHandler>()) g->InitializeGame();
    }
};

} // namespace

const std::vector<std::string>& StickerTemplates() { return Names(); }

// Stores recipes and builders under their names; no objects are made yet. It has to run before one
// of these templates is instantiated.
void RegisterStickerBook() {
    RegisterPages();
    for (size_t i = 0; i < std::size(kStickerEmoji); ++i) {
        std::string emoji = kStickerEmoji[i];
        // The emoji is captured by value, so each builder keeps its own string after the loop has
        // ended.
        engine::Templates::Register(Names()[i], [emoji](engine::GameObject& g) { BuildSticker(g, emoji); });
    }
    engine::Templates::Register(kPaletteButtonTemplate, BuildPaletteButton);
    engine::Templates::Register(kStickerBookTemplate, [](engine::GameObject& g) {
        // The starter is added once the handler and its references are complete.
        BuildGame(g);
        g.AddComponent<StickerBookStarter>();
    });
}

} // namespace Tinyvale::Games::StickerBook
