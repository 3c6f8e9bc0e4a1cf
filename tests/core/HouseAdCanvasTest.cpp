// Where the house ads are drawn: rects in screen pixels.
#include "AdsTestFixture.h"
#include "core/HouseAdCanvas.h"
#include "core/InterstitialAdViewer.h"
#include "core/SplashStandIn.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using namespace apptest;
using engine::AdPosition;
using engine::Rect;
using namespace KidsAppPlugin::Scripts;

namespace {

TEST(HouseAdLayout, AdsSitWhereTheirViewsAsk) {
    const engine::Vec2 screen{1280, 720}, banner{320, 50}, mrec{300, 250};
    struct Row {
        AdPosition position;
        engine::Vec2 size;
        Rect expected;
    };
    // Rects start at the lower left corner with y growing upwards. A top banner therefore has y =
    // 720 - 50 = 670, and centring gives x = (1280 - 320) / 2 = 480. The centred rectangle starts
    // at (1280 - 300) / 2 = 490 and (720 - 250) / 2 = 235.
    const Row rows[] = {
        {AdPosition::Top, banner, {480, 670, 320, 50}},       {AdPosition::Bottom, banner, {480, 0, 320, 50}},
        {AdPosition::TopLeft, banner, {0, 670, 320, 50}},     {AdPosition::TopRight, banner, {960, 670, 320, 50}},
        {AdPosition::BottomLeft, banner, {0, 0, 320, 50}},    {AdPosition::BottomRight, banner, {960, 0, 320, 50}},
        {AdPosition::Center, mrec, {490, 235, 300, 250}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(engine::AdPositionName(r.position));
        EXPECT_EQ(AdScreenRect(r.position, r.size, screen), r.expected);
    }
    Rect close = CloseButtonRect(screen);
    EXPECT_FLOAT_EQ(close.xMax(), 1280 - 24);
    EXPECT_FLOAT_EQ(close.yMax(), 720 - 24);
}

// The diagonal in inches is the pixel diagonal divided by the density: 2400 by 1080 is about 2632
// pixels, and 2632 / 420 is 6.27. The limit lies between that and 6.58. With a density of 0 there
// is no diagonal to work out, and the width decides alone, with 1080 already a tablet.
TEST(HouseAdLayout, TabletsAreToldByTheirDiagonalOrWidth) {
    EXPECT_EQ(DeviceKindFromScreen(2400, 1080, 420), "Phone");  // 6.27 in
    EXPECT_EQ(DeviceKindFromScreen(2400, 1080, 400), "Tablet"); // 6.58 in
    EXPECT_EQ(DeviceKindFromScreen(1920, 1080, 420), "Phone");
    EXPECT_EQ(DeviceKindFromScreen(2560, 1600, 276), "Tablet");
    EXPECT_EQ(DeviceKindFromScreen(1080, 720, 0), "Tablet");
    EXPECT_EQ(DeviceKindFromScreen(1079, 720, 0), "Phone");
}

// Puts the drawer on the ads object with a screen of 1280 by 720, the size all expected rects here
// are worked out for. A drawn ad is looked up as "net" followed by the id the network gave it.
struct HouseAdCanvasTest : AdsFixture {
    HouseAdCanvas* drawer = nullptr;
    void SetUp() override {
        // The base goes first, because the drawer is added to the ads object it provides.
        AdsFixture::SetUp();
        engine::Screen::SetResolution(1280, 720);
        drawer = ads->gameObject()->AddComponent<HouseAdCanvas>();
    }
    // Corners 0 and 2 are the lower left and upper right ones, so their difference is the size.
    // The conversion uses the drawer's canvas and therefore suits only objects drawn under it.
    Rect ScreenRectOf(engine::GameObject* go) {
        auto* rt = dynamic_cast<engine::ui::RectTransform*>(go->transform());
        engine::Vec3 corners[4];
        rt->GetWorldCorners(corners);
        engine::Vec2 a = engine::ui::UiWorldToScreen(drawer->canvas(), corners[0]);
        engine::Vec2 c = engine::ui::UiWorldToScreen(drawer->canvas(), corners[2]);
        return {a.x, a.y, c.x - a.x, c.y - a.y};
    }
    // Gives null when the network shows no full screen ad, which is how a test sees that one has
    // closed.
    engine::GameObject* DrawnFullScreen() {
        for (auto& v : network->VisibleAds())
            if (v.fullScreen) return drawer->Drawn("net" + std::to_string(v.id));
        return nullptr;
    }
};

// Allows half a pixel, since the measured rect comes back through world corners and carries
// rounding.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.5f);
    EXPECT_NEAR(got.y, want.y, 0.5f);
    EXPECT_NEAR(got.width, want.width, 0.5f);
    EXPECT_NEAR(got.height, want.height, 0.5f);
}

TEST_F(HouseAdCanvasTest, TheBannerIsDrawnAtTheTopAndTheHiddenMediumRectangleIsNot) {
    EXPECT_GT(drawer->canvas()->sortingOrder, 32000); // above popups, transition and touch blocker
    StartAds();
    Seconds(0.5f);
    // Only the banner counts at first. Asking for the medium rectangle raises the count to 2, and
    // hiding both must bring it down to 0, each time after one frame for the drawer to follow the
    // network.
    ASSERT_EQ(drawer->DrawnCount(), 1);
    auto banners = Visible(false);
    ASSERT_EQ(banners.size(), 1u);
    auto* drawn = drawer->Drawn("net" + std::to_string(banners[0].id));
    ASSERT_NE(drawn, nullptr);
    ExpectRect(ScreenRectOf(drawn), {480, 670, 320, 50});
    EXPECT_NE(drawn->transform()->Find(banners[0].creative), nullptr);

    ads->ShowMrecBannerAd();
    Frames(1);
    EXPECT_EQ(drawer->DrawnCount(), 2);
    ads->HideBannerAd();
    ads->HideMrecBannerAd();
    Frames(1);
    EXPECT_EQ(drawer->DrawnCount(), 0);
}

TEST(HouseAdLayout, AMediumRectangleShrinksToItsAreaKeepingItsShapeButNeverGrows) {
    const engine::Vec2 mrec{300, 250};
    struct Row {
        Rect area;
        Rect expected;
    };
    // The scale is the smallest of 1, the width ratio and the height ratio. In the narrow area 150
    // / 300 gives 0.5, so the ad is 150 by 125 and sits at y = (250 - 125) / 2 = 62.5. In the low
    // one 125 / 250 gives 0.5 as well, and x = 10 + (600 - 150) / 2 = 235. An empty area gives an
    // empty rect.
    const Row rows[] = {
        {{100, 100, 600, 500}, {250, 225, 300, 250}}, // roomy: centred at its own size
        {{0, 0, 150, 250}, {0, 62.5f, 150, 125}},     // narrow: width decides
        {{10, 20, 600, 125}, {235, 20, 150, 125}},    // low: height decides
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.area.width);
        EXPECT_EQ(FitInside(mrec, r.area), r.expected);
    }
}

TEST_F(HouseAdCanvasTest, AMediumRectangleIsDrawnInsideTheAreaAPopupKeepsForIt) {
    auto* canvasObject = engine::GameObject::Create("PopupCanvas");
    canvasObject->AddComponent<engine::ui::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
    auto* areaObject = engine::GameObject::Create("AdArea", canvasObject->transform());
    auto* area = areaObject->AddComponent<engine::ui::RectTransform>();
    // Wide enough for the ad but lower than its 250, so the ad has to shrink and its height
    // decides.
    area->SetSizeDelta({400, 200});
    area->SetAnchoredPosition({0, 150});
    HouseAdCanvas::SetMediumRectangleArea(area);
    StartAds();
    Seconds(0.5f);
    ads->ShowMrecBannerAd();
    Frames(2);
    engine::GameObject* drawn = nullptr;
    // The banner is visible as well, so the medium rectangle is picked out by its height.
    for (auto& v : Visible(false))
        if (v.size.height == engine::AdSize::MediumRectangle().height) drawn = drawer->Drawn("net" + std::to_string(v.id));
    ASSERT_NE(drawn, nullptr);
    const std::optional<Rect> room = HouseAdCanvas::MediumRectangleArea();
    ASSERT_TRUE(room.has_value());
    const Rect got = ScreenRectOf(drawn);
    EXPECT_GE(got.x, room->x - 0.5f);
    EXPECT_GE(got.y, room->y - 0.5f);
    EXPECT_LE(got.xMax(), room->xMax() + 0.5f);
    EXPECT_LE(got.yMax(), room->yMax() + 0.5f);
    EXPECT_NEAR(got.width / got.height, 300.f / 250.f, 0.01f);

    // With the popup closed the ad goes back to where its view sits.
    areaObject->SetActive(false);
    Frames(1);
    EXPECT_FALSE(HouseAdCanvas::MediumRectangleArea().has_value());
    EXPECT_NEAR(ScreenRectOf(drawn).yMax(), 720, 0.5f);
    // The area is set through a static call and is not tied to this fixture, so it is cleared
    // before the popup's objects go away.
    HouseAdCanvas::SetMediumRectangleArea(nullptr);
}

TEST_F(HouseAdCanvasTest, AnInterstitialCoversTheScreenAndItsCloseButtonClosesIt) {
    // An interval of "0" lets the ad show without a wait. The 3 seconds that follow cover the 2
    // second delay before the first load.
    StartAds("0");
    Seconds(3);
    ads->ShowInterstitialAd();
    Frames(2);
    auto* full = DrawnFullScreen();
    ASSERT_NE(full, nullptr);
    ExpectRect(ScreenRectOf(full), {0, 0, 1280, 720});
    auto* close = full->transform()->Find("CloseButton");
    ASSERT_NE(close, nullptr);
    ExpectRect(ScreenRectOf(close->gameObject()), CloseButtonRect({1280, 720}));

    // Invokes the button's event directly, so this checks what the button does and not whether a
    // touch reaches it.
    close->gameObject()->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(DrawnFullScreen(), nullptr);
    EXPECT_EQ(ads->interstitialAdViewer()->adLoadState(), AdLoadState::Loading); // the next one is on its way
}

} // namespace
