/*
 * Covers UI behaviour around plain drawing: rich text parsing, raw images and named sprites,
 * tweens and animation bindings, hovering, and taps on a canvas drawn by a camera. Apart from the
 * parser test, the tests share the render fixture's canvas and engine. Some check pixels from
 * Frame(), others move time on with RunFor() or RunFrames() and then read the components. Pointer
 * input comes in two ways: injected mouse moves need frames to take effect, while ProcessPointer()
 * hands a press straight to the event system.
 */
#include "UiRenderFixture.h"

#include "engine/anim/AnimationBindings.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "support/ImageChecks.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Counts calls, so a test can tell one enter from an enter repeated on each frame the pointer
// stays.
struct Hover : Component, IPointerEnterHandler, IPointerExitHandler {
    int enters = 0, exits = 0;
    void OnPointerEnter(PointerEventData&) override { ++enters; }
    void OnPointerExit(PointerEventData&) override { ++exits; }
};
} // namespace

TEST(RichTextParse, TagsStyleTheirRunsAndUnknownTagsStayAsText) {
    RichText r = ParseRichText("a<b>b<color=#FF0000>c</color></b><size=40>d</size><i>e</i><color=#zz>f");
    // The italic tag and the colour with a bad value are kept letter for letter, so a mistyped tag
    // stays visible in the text.
    EXPECT_EQ(r.plain, "abcd<i>e</i><color=#zz>f");
    // Styles are indexed by letter. The sizes agree here because the text is plain ASCII; the two
    // letters further down take six bytes but have two styles.
    ASSERT_EQ(r.styles.size(), r.plain.size());
    EXPECT_FALSE(r.styles[0].bold);
    EXPECT_TRUE(r.styles[1].bold);
    EXPECT_FALSE(r.styles[1].color.has_value());
    ASSERT_TRUE(r.styles[2].color.has_value());
    EXPECT_EQ(*r.styles[2].color, Color(1, 0, 0, 1));
    EXPECT_TRUE(r.styles[2].bold);
    EXPECT_EQ(r.styles[3].size, 40);
    EXPECT_FALSE(r.styles[3].bold);
    // Index 4 is the kept '<' after the sized letter, and 0 stands for no size given.
    EXPECT_EQ(r.styles[4].size, 0);
    // Multi-byte letters keep one style each.
    RichText u = ParseRichText("<b>ü</b>🐶");
    EXPECT_EQ(u.plain, "ü🐶");
    EXPECT_EQ(u.styles.size(), 2u);
    EXPECT_TRUE(u.styles[0].bold);
    EXPECT_FALSE(u.styles[1].bold);
}

TEST_F(UiRenderFixture, RawImageShowsItsUvRectAndNamedSpritesSizeThemselves) {
    // Left half red, right half blue.
    engine::Image pic(4, 2, 0xFF0000FF);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) pic.SetPixel(x, y, 0x0000FFFF);
    auto tex = Texture2D::FromImage(pic);
    tex->SetFilterMode(FilterMode::Point);
    auto* raw = Node("raw", nullptr, {0, 0}, {100, 100})->gameObject()->AddComponent<RawImage>();
    raw->texture = tex;
    // The rect starts halfway across the texture and is half as wide, so only the blue half is
    // shown, stretched over the whole image. Without it the pixel at x 60 would be red.
    raw->uvRect = {0.5f, 0, 0.5f, 1};
    engine::Image f = Frame();
    EXPECT_TRUE(Near(At(f, 60, 100), 0x0000FFFF));
    EXPECT_TRUE(Near(At(f, 140, 100), 0x0000FFFF));
    raw->SetNativeSize();
    // The native size counts only the part shown: 4 texels times 0.5 is 2.
    EXPECT_FLOAT_EQ(raw->rectTransform()->size().x, 2);

    auto* star = ImageAt({0, 0}, {10, 10}, Color::White());
    star->SetSprite("Star");
    ASSERT_TRUE(star->sprite());
    star->SetNativeSize();
    Vec2 native = star->rectTransform()->size();
    EXPECT_GT(native.x, 10);
    EXPECT_NEAR(native.x / native.y, star->sprite()->rect().width / star->sprite()->rect().height, 0.01f);
    // Preserve aspect fits a wide rect by its height.
    star->rectTransform()->SetSizeDelta({180, 60});
    star->preserveAspect = true;
    // Hiding the raw image leaves the star as the only graphic, so the coloured pixels counted
    // below are its own.
    raw->gameObject()->SetActive(false);
    camera->backgroundColor = Color(0, 0, 0);
    f = Frame();
    // The rect spans x 10..190, but a star fitted to its height of 60 stays near the middle, so x
    // 20 must be empty.
    EXPECT_TRUE(Near(At(f, 20, 100), 0x000000FF));
    EXPECT_GT(testing_support::ColourfulPixels(f), 500);
}

TEST_F(UiRenderFixture, TweensAndClipBindingsDriveUiProperties) {
    auto* img = ImageAt({0, 0}, {50, 50}, Color::White());
    auto* rt = img->rectTransform();
    auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
    DoFade(img, 0.f, 1.f).SetEase(Ease::Linear);
    DoFade(group, 0.5f, 1.f).SetEase(Ease::Linear);
    DoAnchorPos(rt, {40, -20}, 1.f).SetEase(Ease::Linear);
    DoSizeDelta(rt, {10, 90}, 1.f).SetEase(Ease::Linear);
    engine.RunFor(0.5f, 0.05f);
    // Halfway through, each value may be off by a little over one 0.05-second step: the fade moves
    // 0.05 a step, the group 0.025 and the position 2 units.
    EXPECT_NEAR(img->color.a, 0.5f, 0.06f);
    EXPECT_NEAR(group->alpha, 0.75f, 0.03f);
    EXPECT_NEAR(rt->anchoredPosition().x, 20, 2.5f);
    // This takes the time to 1.1 seconds, past the end of the tweens, so the end values must be
    // met exactly and not overshot.
    engine.RunFor(0.6f, 0.05f);
    EXPECT_FLOAT_EQ(img->color.a, 0);
    EXPECT_EQ(rt->anchoredPosition(), Vec2(40, -20));
    EXPECT_EQ(rt->sizeDelta(), Vec2(10, 90));
    // A destroyed target takes its tweens with it.
    DoColor(img, Color(1, 0, 0), 1.f);
    engine::Destroy(img);
    // The run outlasts the one-second tween, so a tween still writing to the destroyed image would
    // do so here. There is nothing to compare; the test only has to get through.
    engine.RunFor(1.2f, 0.05f);

    for (const char* type : {"Image", "Text", "Graphic"}) {
        const PropertyAccess* color = AnimationBindings::Find(type, "color");
        ASSERT_NE(color, nullptr) << type;
        EXPECT_EQ(color->type, AnimatedValueType::Color);
    }
    auto* label = Node("label", nullptr, {0, 0}, {100, 40})->gameObject()->AddComponent<Text>();
    const PropertyAccess* textColor = AnimationBindings::Find("Text", "color");
    const float red[4] = {1, 0, 0, 1};
    textColor->set(*label, red);
    EXPECT_EQ(label->color, Color(1, 0, 0, 1));
    const PropertyAccess* pos = AnimationBindings::Find("RectTransform", "anchoredPosition");
    ASSERT_NE(pos, nullptr);
    // Values pass through bindings as plain float arrays. A position is handed three, of which x
    // and y end up in the anchored position.
    const float p[3] = {7, 8, 0};
    auto* target = pos->find(*label->gameObject());
    ASSERT_NE(target, nullptr);
    pos->set(*target, p);
    EXPECT_EQ(label->rectTransform()->anchoredPosition(), Vec2(7, 8));
    EXPECT_NE(AnimationBindings::Find("RectTransform", "sizeDelta"), nullptr);
}

TEST_F(UiRenderFixture, MouseMovingWithoutAPressHoversInAndOut) {
    auto* img = ImageAt({0, 0}, {50, 50}, Color::White());
    auto* hover = img->gameObject()->AddComponent<Hover>();
    const float dt = 1.f / 60;
    Input::InjectMouseMove({10, 10});
    engine.RunFrames(2, dt);
    Input::InjectMouseMove({100, 100});
    engine.RunFrames(2, dt);
    // The pointer stayed on the image, which covers 75..125, for two frames, yet only one enter is
    // reported.
    EXPECT_EQ(hover->enters, 1);
    EXPECT_EQ(hover->exits, 0);
    Input::InjectMouseMove({190, 100});
    engine.RunFrames(2, dt);
    EXPECT_EQ(hover->exits, 1);
}

TEST_F(UiRenderFixture, CameraCanvasTakesTapsWhereItIsDrawn) {
    auto* go = GameObject::Create("World Canvas");
    auto* c = go->AddComponent<Canvas>();
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->worldCamera = camera;
    go->AddComponent<GraphicRaycaster>();
    auto* rt = GameObject::Create("button", go->transform())->AddComponent<RectTransform>();
    rt->SetSizeDelta({40, 40});
    rt->SetAnchoredPosition({-60, 0});
    rt->gameObject()->AddComponent<ui::Image>()->color = Color(0, 1, 0);
    int clicks = 0;
    rt->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Another camera, drawing into a texture, does not show the canvas.
    auto* other = GameObject::Create("Other Camera");
    other->transform()->SetPosition({0, 0, -10});
    auto* otherCam = other->AddComponent<Camera>();
    otherCam->orthographicSize = 1;
    otherCam->backgroundColor = Color(0, 0, 0);
    // Drawing into a texture gives this camera a picture of its own, which can be read back and
    // searched for the button's green.
    otherCam->targetTexture = RenderTexture::Create(200, 200);
    engine::Image f = Frame();
    EXPECT_TRUE(Near(At(f, 40, 100), 0x00FF00FF));
    EXPECT_TRUE(Near(At(f, 65, 100), 0x000000FF));
    engine::Image offscreen;
    ASSERT_TRUE(otherCam->targetTexture->ReadPixels(offscreen));
    EXPECT_EQ(testing_support::PixelsNear(offscreen, 0x00FF00, 30), 0);
    // A press and release at one place make a click. The button covers x 20..60, so 40 hits it and
    // the second press at 70 misses, leaving the count at 1.
    EventSystem::current()->ProcessPointer(3, PointerPhase::Began, {40, 100});
    EventSystem::current()->ProcessPointer(3, PointerPhase::Ended, {40, 100});
    EXPECT_EQ(clicks, 1);
    EventSystem::current()->ProcessPointer(3, PointerPhase::Began, {70, 100});
    EventSystem::current()->ProcessPointer(3, PointerPhase::Ended, {70, 100});
    EXPECT_EQ(clicks, 1);
}
