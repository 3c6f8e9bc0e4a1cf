/*
 * Registers a playable scene of rising balloons, hopping animals and a few controls.
 * RegisterDemoScene files an icon, a balloon template and a scene builder under names; the builder
 * resets the spawn rate, then makes the world and last the canvas. Balloons come from a timed
 * loop, a first batch and the play button, and share one template. Controls reach the world
 * through two globals: the slider writes the rate that the loop reads, and the toggle sets the
 * volume of the source that pops and buttons play through.
 */
#include "app/src/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/assets/ArtPainter.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace tinyvale::program {
namespace {
using engine::Color;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

// BuildBalloon appends one of these to Balloon_ for its sprite name and draws the index with a
// fixed limit of 8, so that limit must change with the length of this list.
const char* const kBalloonColours[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Pink", "Teal"};
const char* const kAnimals[] = {"🐶", "🐱", "🐰", "🐸", "🐻", "🐼", "🦊", "🐷", "🐵", "🐯", "🐨", "🐥"};
// Packed as red, green, blue, alpha from the high byte down. The title and the strip both pick
// with i % 8, so at least eight entries are needed.
const uint32_t kTileColours[] = {0xFF4B5CFF, 0xFF9A2EFF, 0xFFD23BFF, 0x52D05AFF, 0x3DA5F5FF, 0xA46BFFFF, 0xFF79C6FF, 0x26CDBEFF};

// The scene's one sound source, so a pop keeps playing after its balloon is gone.
engine::Ref<engine::AudioSource> g_sounds;
// Balloons per second, set by the slider.
float g_spawnRate = 2.f;

void PlaySound(const char* name) {
    if (auto* s = g_sounds.get()) s->PlayOneShot(engine::SoundSynth::Get(name));
}

// Moves a balloon up with a sway and a slight tilt. The sway is a velocity, so 0.3 at a rate of
// 1.7 strays about 0.3 / 1.7 = 0.18 units either side of the middle. phase keeps balloons made
// together from moving in step.
class Riser : public engine::Component {
public:
    float speed = 1.5f;
    float sway = 0.3f;
    float phase = 0;
    // Removes a balloon nobody touches. At speed 1, the slowest that BuildBalloon gives, it climbs
    // 12 units, so one from the spawn loop goes from -6.5 to 5.5, past the camera's half-height of
    // 5.
    void Start() override { engine::Destroy(gameObject(), 12.f); }
    void Update() override {
        float t = engine::Time::time();
        transform()->Translate({std::sin(t * 1.7f + phase) * sway * engine::Time::deltaTime(), speed * engine::Time::deltaTime(), 0}, true);
        transform()->SetLocalEulerAngles({0, 0, std::sin(t * 1.3f + phase) * 6.f});
    }
};

// Pops on a touch: a sound, a quick puff and gone.
class BalloonPop : public engine::Component, public ui::IPointerDownHandler {
public:
    void OnPointerDown(ui::PointerEventData&) override {
        // The balloon stays for 0.12 seconds after its first touch, so the flag stops a second one
        // from starting the sound and the puff again.
        if (popped_) return;
        popped_ = true;
        PlaySound("pop_balloon");
        if (auto* c = GetComponent<engine::CircleCollider2D>()) c->SetEnabled(false);
        // The puff and the delayed destroy share the same 0.12 seconds, so the balloon goes as it
        // reaches full size; change both together.
        engine::DoScale(transform(), 1.6f, 0.12f);
        engine::Destroy(gameObject(), 0.12f);
    }

private:
    bool popped_ = false;
};

// Hops on the spot: the absolute sine keeps the offset between 0 and 0.35, so the object never
// sinks below its base. A hop takes pi / 2.2, about 1.4 seconds.
class Bobber : public engine::Component {
public:
    float phase = 0;
    // Taken once, so the object must be in its place before Start. Update writes the position
    // afresh from this base, and a move made from elsewhere would be overwritten.
    void Start() override { base_ = transform()->localPosition(); }
    void Update() override {
        float t = engine::Time::time() * 2.2f + phase;
        transform()->SetLocalPosition({base_.x, base_.y + std::fabs(std::sin(t)) * 0.35f, base_.z});
    }

private:
    Vec3 base_{};
};

class Drifter : public engine::Component {
public:
    float speed = 0.3f;
    void Update() override {
        Vec3 p = transform()->position();
        p.x += speed * engine::Time::deltaTime();
        // Wraps at the right end only, so speed has to be positive. At 0.25 units a second the 24
        // units from -12 to 12 take 96 seconds.
        if (p.x > 12) p.x = -12;
        transform()->SetPosition(p);
    }
};

// Has no end of its own. owner is a plain pointer that is used again after each wait, so it has to
// outlive the loop.
engine::Routine SpawnLoop(engine::Component* owner) {
    for (;;) {
        // The rate is read anew each round, so a slider move counts from the next wait on. A rate
        // of 2 waits 0.5 seconds; the floor of 0.2 caps the wait at 5 seconds and keeps the
        // division away from zero.
        co_await engine::WaitForSeconds(1.f / std::max(0.2f, g_spawnRate));
        if (auto* go = engine::Instantiate("DemoBalloon", owner->transform()))
            go->transform()->SetLocalPosition({engine::Random::Range(-8.f, 8.f), -6.5f, 0});
    }
}

class Spawner : public engine::Component {
public:
    void Start() override { StartCoroutine(SpawnLoop(this)); }
};

engine::SpriteRenderer* AddSprite(const std::string& name, const std::string& art, Vec3 pos, float scale,
                                  const char* layer, int order = 0, int pixelHeight = 256) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get(art, pixelHeight);
    r->SetSortingLayerName(layer);
    r->sortingOrder = order;
    return r;
}

// A tall sky gradient, stretched over the view.
void BuildSky() {
    engine::Image img(2, 256);
    Color top = Color::FromRGBA8(0x4FB3FFFF), bottom = Color::FromRGBA8(0xD4F3FFFF);
    for (int y = 0; y < 256; ++y) {
        // Dividing by 255, not 256, lets the last row reach the bottom colour exactly. The
        // channels are then packed with red in the high byte and full alpha in the low one.
        Color c = Color::Lerp(top, bottom, static_cast<float>(y) / 255.f);
        uint32_t rgba = (uint32_t(c.r * 255) << 24) | (uint32_t(c.g * 255) << 16) | (uint32_t(c.b * 255) << 8) | 255u;
        img.SetPixel(0, y, rgba);
        img.SetPixel(1, y, rgba);
    }
    auto sprite = engine::Sprite::FromTexture(engine::Texture2D::FromImage(std::move(img), "Sky"), 25.6f);
    auto* go = engine::GameObject::Create("Sky");
    // At 25.6 pixels per unit the 256 rows come to 10 units, which 1.2 stretches to 12, against a
    // view 10 units tall.
    go->transform()->SetLocalScale({300, 1.2f, 1});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->SetSortingLayerName("Background");
    r->sortingOrder = -100;
}

void BuildWorld() {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::FromRGBA8(0x8FD3FFFF);
    g_sounds = cam->AddComponent<engine::AudioSource>();

    BuildSky();
    AddSprite("Sun", "Sun", {-7.3f, 3.3f, 0}, 2.2f, "Background", 1);
    for (int i = 0; i < 3; ++i) {
        auto* c = AddSprite("Cloud", "Cloud", {-6.f + i * 6.5f, 2.2f + (i % 2) * 1.3f, 0}, 1.6f + (i % 2) * 0.6f, "Background", 2);
        c->gameObject()->AddComponent<Drifter>()->speed = 0.25f + i * 0.1f;
    }
    // Two round green hills.
    auto* hill = AddSprite("Hill", "Circle", {-5, -7.6f, 0}, 12, "Midground", 0);
    hill->color = Color::FromRGBA8(0x6BD66BFF);
    auto* hill2 = AddSprite("Hill", "Circle", {6, -8.2f, 0}, 13, "Midground", 1);
    hill2->color = Color::FromRGBA8(0x52C45AFF);
    const Vec3 spots[4] = {{-7.4f, -1.9f, 0}, {-4.9f, -1.4f, 0}, {4.9f, -1.4f, 0}, {7.4f, -1.9f, 0}};
    for (int i = 0; i < 4; ++i) {
        auto* a = AddSprite("Animal", std::string("emoji:") + kAnimals[i], spots[i], 1.5f, "Foreground", i);
        auto* bob = a->gameObject()->AddComponent<Bobber>();
        bob->phase = i * 1.1f;
    }
    auto* spawner = engine::GameObject::Create("Spawner");
    spawner->AddComponent<Spawner>();
    // A sky already dotted with balloons on the first frame.
    for (int i = 0; i < 7; ++i)
        if (auto* go = engine::Instantiate("DemoBalloon", spawner->transform()))
            go->transform()->SetLocalPosition({-8.f + i * 2.7f + engine::Random::Range(-0.5f, 0.5f), engine::Random::Range(-3.f, 3.5f), 0});
}

// Both anchors are the same point, so size is the real size and pos the offset from that point.
// Callers that want a stretched rect set the anchors again afterwards, and the size then counts as
// a difference from the parent's.
ui::RectTransform* Node(const char* name, engine::Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* rt = engine::GameObject::Create(name, parent)->AddComponent<ui::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

ui::Text* Label(engine::Transform* parent, const std::string& text, int size, Vec2 anchor, Vec2 pos, Vec2 box) {
    auto* t = Node("Label", parent, anchor, pos, box)->gameObject()->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = ui::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

// Ends a running tween and puts the scale back to 1 before the new punch, so quick taps don't
// build on a half-finished one. It therefore suits only objects that rest at scale 1.
void Bounce(engine::Transform* t) {
    engine::Tweens::Kill(t, true);
    t->SetLocalScale({1, 1, 1});
    engine::DoPunchScale(t, {0.25f, 0.25f, 0}, 0.45f, 6, 0.6f);
}

void BuildTitle(engine::Transform* canvas) {
    const char* letters = "Tinyvale";
    std::string rich;
    for (int i = 0; letters[i]; ++i) {
        char hex[16];
        // The shift drops the alpha byte, since the tag is written with six digits: 0xFF4B5CFF
        // becomes FF4B5C.
        std::snprintf(hex, sizeof hex, "%06X", kTileColours[i % 8] >> 8);
        rich += std::string("<color=#") + hex + ">" + letters[i] + "</color>";
    }
    auto* title = Label(canvas, rich, 120, {0.5f, 1}, {0, -110}, {900, 160});
    auto* outline = title->gameObject()->AddComponent<ui::Outline>();
    outline->effectColor = Color::White();
    outline->effectDistance = {5, 5};
    outline->useGraphicAlpha = true;
    auto* shadow = title->gameObject()->AddComponent<ui::Shadow>();
    shadow->effectColor = Color(0.1f, 0.3f, 0.6f, 0.35f);
    shadow->effectDistance = {0, -10};
}

void BuildPlayButton(engine::Transform* canvas) {
    auto* rt = Node("Play", canvas, {0.5f, 0.5f}, {0, 20}, {230, 230});
    auto* img = rt->gameObject()->AddComponent<ui::Image>();
    img->SetSprite("Button_Round_Green");
    auto* button = rt->gameObject()->AddComponent<ui::Button>();
    button->targetGraphic = img;
    auto* icon = Node("Icon", rt, {0.5f, 0.5f}, {8, 10}, {110, 110})->gameObject()->AddComponent<ui::Image>();
    icon->SetSprite("Demo_Play_Icon");
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    // The handler holds a Ref, not the raw pointer, so it can tell when the button is gone and do
    // nothing.
    engine::Ref<engine::Transform> t = rt;
    button->onClick.AddListener([t] {
        if (!t) return;
        Bounce(t.get());
        PlaySound("boing");
        // Five balloons at x -4, -2, 0, 2 and 4, alternating between y -6 and -7, so they start
        // below the view and rise in a zigzag.
        for (int i = 0; i < 5; ++i)
            if (auto* go = engine::Instantiate("DemoBalloon", nullptr))
                go->transform()->SetPosition({-4.f + i * 2.f, -6.f - (i % 2), 0});
    });
}

void BuildToggle(engine::Transform* canvas) {
    auto* rt = Node("Sound Toggle", canvas, {1, 1}, {-110, -70}, {150, 76});
    auto* track = rt->gameObject()->AddComponent<ui::RoundedRect>();
    track->cornerRadius = 38;
    track->color = Color::FromRGBA8(0xD3E0EDFF);
    rt->gameObject()->AddComponent<ui::Shadow>()->effectDistance = {0, -5};
    auto* onFill = Node("On", rt, {0.5f, 0.5f}, {0, 0}, {150, 76})->gameObject()->AddComponent<ui::RoundedRect>();
    onFill->cornerRadius = 38;
    onFill->color = Color::FromRGBA8(0x52D05AFF);
    onFill->raycastTarget = false;
    // The knob slides to the side the switch is on.
    auto* knob = Node("Knob", rt, {0, 0.5f}, {112, 0}, {60, 60});
    auto* disc = knob->gameObject()->AddComponent<ui::FilledCircle>();
    disc->raycastTarget = false;
    auto* knobShadow = knob->gameObject()->AddComponent<ui::Shadow>();
    knobShadow->effectColor = Color(0, 0, 0, 0.2f);
    knobShadow->effectDistance = {0, -3};
    auto* toggle = rt->gameObject()->AddComponent<ui::Toggle>();
    toggle->targetGraphic = track;
    toggle->graphic = onFill;
    engine::Ref<engine::Transform> t = rt;
    engine::Ref<ui::RectTransform> k = knob;
    toggle->onValueChanged.AddListener([t, k](bool on) {
        if (t) Bounce(t.get());
        // The knob is 60 wide on a track of 150, so centres at 112 and 38 leave a gap of 8 at
        // either end. It is also built at 112, so the two figures must agree.
        if (k) ui::DoAnchorPos(k.get(), {on ? 112.f : 38.f, 0}, 0.18f);
        // Set before the click is played, so switching on is heard and switching off is silent.
        // The volume is the shared source's, so pops and squeaks follow it too.
        if (auto* s = g_sounds.get()) s->SetVolume(on ? 1.f : 0.f);
        PlaySound("click");
    });
    auto* note = Label(canvas, "🔊", 44, {1, 1}, {-225, -70}, {70, 70});
    note->color = Color::White();
}

void BuildSlider(engine::Transform* canvas) {
    auto* rt = Node("Speed Slider", canvas, {0.5f, 0.5f}, {0, -150}, {440, 44});
    auto* bg = rt->gameObject()->AddComponent<ui::RoundedRect>();
    bg->cornerRadius = 22;
    bg->color = Color::FromRGBA8(0xFFFFFFD0);
    rt->gameObject()->AddComponent<ui::Shadow>()->effectDistance = {0, -4};
    auto* fillArea = Node("Fill Area", rt, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Stretched over the bar: the size of -12 leaves 6 free on each side, so the fill is 44 - 12 =
    // 32 high, twice its corner radius of 16.
    fillArea->SetAnchors({0, 0}, {1, 1});
    fillArea->SetSizeDelta({-12, -12});
    auto* fill = Node("Fill", fillArea, {0, 0}, {0, 0}, {0, 0});
    auto* fillShape = fill->gameObject()->AddComponent<ui::RoundedRect>();
    fillShape->cornerRadius = 16;
    fillShape->color = Color::FromRGBA8(0xFFB62EFF);
    auto* handleArea = Node("Handle Area", rt, {0.5f, 0.5f}, {0, 0}, {0, 0});
    handleArea->SetAnchors({0, 0}, {1, 1});
    handleArea->SetSizeDelta({-40, 0});
    auto* handle = Node("Handle", handleArea, {0, 0}, {0, 0}, {66, 22});
    auto* knob = handle->gameObject()->AddComponent<ui::FilledCircle>();
    knob->radius = 33;
    auto* ring = handle->gameObject()->AddComponent<ui::Outline>();
    ring->effectColor = Color::FromRGBA8(0xFF9A2EFF);
    ring->effectDistance = {3, 3};
    auto* slider = rt->gameObject()->AddComponent<ui::Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->targetGraphic = knob;
    slider->minValue = 0.5f;
    slider->maxValue = 5;
    // Comes after the range is set, so the value is placed within 0.5 to 5. It needs no
    // notification, as it is read from the very global the listener writes.
    slider->SetValueWithoutNotify(g_spawnRate);
    slider->onValueChanged.AddListener([](float v) { g_spawnRate = v; });
    auto* label = Label(canvas, "🎈", 46, {0.5f, 0.5f}, {-270, -150}, {70, 70});
    label->color = Color::White();
}

void BuildStrip(engine::Transform* canvas) {
    auto* viewRt = Node("Animal Strip", canvas, {0.5f, 0}, {0, 110}, {980, 170});
    auto* bg = viewRt->gameObject()->AddComponent<ui::RoundedRect>();
    bg->cornerRadius = 40;
    bg->color = Color::FromRGBA8(0xFFFFFF88);
    viewRt->gameObject()->AddComponent<ui::RectMask>();
    auto* content = Node("Content", viewRt, {0, 0.5f}, {0, 0}, {0, 170});
    // Pinned to the left edge and as high as the view, with the pivot on the left, so added width
    // grows to the right. The size is zeroed because Node's 170 would now add to the view's
    // height.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({0, 0});
    auto* row = content->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    row->padding = {20, 20, 15, 15};
    row->spacing = 18;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childAlignment = ui::TextAnchor::MiddleLeft;
    // Padding, twelve tiles, eleven gaps, padding: 20 + 1680 + 198 + 20 = 1918, against a view of
    // 980. The figures repeat the row's settings and the number of animals, and have to change
    // with them.
    content->SetSizeDelta({20 + 12 * 140.f + 11 * 18 + 20, 0});
    for (int i = 0; i < 12; ++i) {
        auto* tile = Node("Tile", content, {0, 0.5f}, {0, 0}, {140, 140});
        auto* shape = tile->gameObject()->AddComponent<ui::RoundedRect>();
        shape->cornerRadius = 34;
        shape->color = Color::FromRGBA8(kTileColours[i % 8]);
        auto* shadow = tile->gameObject()->AddComponent<ui::Shadow>();
        shadow->effectColor = Color(0, 0, 0, 0.18f);
        shadow->effectDistance = {0, -6};
        auto* face = Node("Face", tile, {0.5f, 0.5f}, {0, 0}, {100, 100})->gameObject()->AddComponent<ui::Image>();
        face->SetSprite(std::string("emoji:") + kAnimals[i]);
        face->preserveAspect = true;
        face->raycastTarget = false;
        auto* button = tile->gameObject()->AddComponent<ui::Button>();
        button->targetGraphic = shape;
        engine::Ref<engine::Transform> t = tile;
        button->onClick.AddListener([t] {
            if (t) Bounce(t.get());
            PlaySound("squeak");
        });
    }
    auto* scroll = viewRt->gameObject()->AddComponent<ui::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
}

void BuildUi() {
    auto* go = engine::GameObject::Create("Canvas");
    go->AddComponent<ui::Canvas>();
    auto* scaler = go->AddComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    go->AddComponent<ui::GraphicRaycaster>();
    engine::Transform* root = go->transform();
    BuildTitle(root);
    BuildPlayButton(root);
    BuildToggle(root);
    BuildSlider(root);
    BuildStrip(root);
}

void BuildBalloon(engine::GameObject& root) {
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get(std::string("Balloon_") + kBalloonColours[engine::Random::Range(0, 8)], 256);
    r->SetSortingLayerName("Midground");
    // Starts at 10, so balloons come in front of the hills, which use 0 and 1 in the same layer;
    // the random part settles which of two overlapping balloons is in front.
    r->sortingOrder = 10 + engine::Random::Range(0, 50);
    float scale = engine::Random::Range(0.9f, 1.3f);
    root.transform()->SetLocalScale({scale, scale, 1});
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.42f);
    auto* riser = root.AddComponent<Riser>();
    riser->speed = engine::Random::Range(1.f, 2.f);
    riser->phase = engine::Random::Range(0.f, 6.f);
    root.AddComponent<BalloonPop>();
}

// The stroke in the fill's own colour widens the triangle by half of 14, so 7, on each side.
void DrawPlayIcon(engine::ArtPainter& p) {
    auto tri = engine::ArtPath::Polygon({34, 22, 34, 78, 80, 50});
    p.Fill(tri, engine::Paint::Solid(engine::PaintColor::Hex(0xFFFFFFFF)));
    p.Stroke(tri, engine::PaintColor::Hex(0xFFFFFFFF), 14);
}

} // namespace

// Only registers; the scene is built when scene 0 is loaded. The icon and the template are found
// by the names given here, so the strings in the builders must match them.
void RegisterDemoScene() {
    engine::SpriteRecipe icon;
    icon.draw = DrawPlayIcon;
    engine::SpriteArt::Register("Demo_Play_Icon", icon);
    engine::Templates::Register("DemoBalloon", BuildBalloon);
    engine::SceneManager::Register(0, "Demo", [] {
        // Globals outlive the scene, so a reload would keep the slider's last rate. This comes
        // first because BuildSlider reads it.
        g_spawnRate = 2.f;
        BuildWorld();
        BuildUi();
        engine::Log::Info("Demo scene ready");
    });
}

} // namespace tinyvale::program
