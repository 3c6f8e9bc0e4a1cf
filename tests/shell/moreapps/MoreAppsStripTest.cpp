/*
 * Builds a small home screen with the more-apps strip on its left and checks what the strip shows
 * for cached, downloading, missing and offline lists, and how much room it takes from the home
 * content. Tests serve a list and icons from a local server. RunHandler() before BuildHome() gives
 * the strip a filled cache, while leaving it out makes the strip start the download itself.
 * IsMoreAppsReady and the panel's visibility are checked apart, because the strip can be ready
 * with nothing to show. The last test renders a frame and counts pixels.
 */
#include "MoreAppsFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shapes.h"
#include "shell/MoreApps/MoreAppsScrollHandler.h"
#include "shell/MoreApps/MoreAppsStrip.h"
#include "shell/ShellUi.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "support/ImageChecks.h"

using namespace moreappstest;
namespace MA = KidsAppPlugin::Modules::MoreApps;
namespace ui = engine::ui;

namespace {

// A small home screen: a canvas, the strip's slot on the left and the home content filling the rest.
struct MoreAppsStripTest : MoreAppsFixture {
    // Both are set by BuildHome() and stay null until it has run.
    ui::RectTransform* home = nullptr;
    engine::Transform* slot = nullptr;

    MA::MoreAppsScrollHandler* BuildHome() {
        auto* canvas = ShellUi::MakeCanvas("TestCanvas", 0);
        auto* slotObject = engine::GameObject::Create("MoreAppsStripSlot", canvas->transform());
        auto* slotRect = slotObject->AddComponent<ui::RectTransform>();
        // Anchored to the left edge over the full height, so the size delta of 220 is the width
        // and the 0 adds nothing to the stretched height.
        slotRect->SetAnchors({0, 0}, {0, 1});
        slotRect->SetPivot({0, 0.5f});
        slotRect->SetSizeDelta({220, 0});
        slotRect->SetAnchoredPosition({0, 0});
        slot = slotObject->transform();
        auto* homeObject = engine::GameObject::Create("HomeContent", canvas->transform());
        home = homeObject->AddComponent<ui::RectTransform>();
        // Stretched over the whole canvas with zero offsets. The strip later makes room by raising
        // the left offset, so offsetMin().x reads 0 while it is hidden and 220 while it is shown.
        home->SetAnchors({0, 0}, {1, 1});
        home->SetOffsetMin({0, 0});
        home->SetOffsetMax({0, 0});
        return MA::MoreAppsStrip::Build(slot, home);
    }
    std::vector<engine::Transform*> Tiles(MA::MoreAppsScrollHandler* strip) const {
        std::vector<engine::Transform*> out;
        auto* content = strip->_contentTransform.get();
        for (int i = 0; i < content->childCount(); ++i) out.push_back(content->GetChild(i));
        return out;
    }
    // The tile's root is the frame; the button and the icon sit on its first child.
    ui::Button* TileButton(engine::Transform* tile) const { return tile->GetChild(0)->gameObject()->GetComponent<ui::Button>(); }
    bool GateShowing() { return gate()->parentalGate->activeSelf(); }
};

TEST_F(MoreAppsStripTest, ACachedListFillsTheStripShowsItAndNarrowsTheHomeContent) {
    // The cache is filled before the strip exists, so the tiles come from stored icons and not
    // from a download still under way.
    Serve("1.0", {"a.png", "b.png", "c.png"});
    RunHandler();
    auto* strip = BuildHome();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(StepUntil([strip] { return strip->IsMoreAppsReady; }));
    EXPECT_TRUE(strip->_moreAppPanel->activeSelf());
    auto tiles = Tiles(strip);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0]->gameObject()->name, "MoreAppTile(Clone)");
    // Framed in the border colour, with the cached icon.
    EXPECT_EQ(tiles[0]->gameObject()->GetComponent<ui::RoundedRect>()->color, strip->_iconBorder);
    auto* image = tiles[1]->GetChild(0)->gameObject()->GetComponent<ui::Image>();
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name, "b.png");
    // One under the other, top first.
    auto y0 = tiles[0]->gameObject()->GetComponent<ui::RectTransform>()->anchoredPosition().y;
    auto y1 = tiles[1]->gameObject()->GetComponent<ui::RectTransform>()->anchoredPosition().y;
    // A larger y is higher up, so the first tile of the list must have the larger value.
    EXPECT_GT(y0, y1);
    EXPECT_FLOAT_EQ(home->offsetMin().x, strip->moreAppsWidth);
    EXPECT_FLOAT_EQ(strip->moreAppsWidth, 220);
}

TEST_F(MoreAppsStripTest, AnEmptyListStillMakesTheStripReadyAndTheHomeKeepsItsWidth) {
    engine::AppConfig::Set("servers.appList", "");
    auto* strip = BuildHome();
    // Whoever waits for the ready flag must not hang when there is nothing to list, so the flag
    // has to come up within a short limit even though the panel stays hidden.
    EXPECT_TRUE(StepUntil([strip] { return strip->IsMoreAppsReady; }, 1));
    EXPECT_FALSE(strip->_moreAppPanel->activeSelf());
    EXPECT_TRUE(Tiles(strip).empty());
    EXPECT_FLOAT_EQ(home->offsetMin().x, 0);
}

TEST_F(MoreAppsStripTest, OnTheFirstRunTilesAppearAsTheirIconsArriveAndTheDownloadFinishes) {
    Serve("1.0", {"a.png", "b.png", "c.png"});
    // Replaces the route that Serve() made for a.png with one that holds back its headers for 0.3
    // seconds, which leaves time to see the strip before its icons have arrived.
    TestHttpRoute slowFirst = TestHttpRoute::Bytes(PngBytes(8, 8, 0xFF00FFFF), "image/png");
    slowFirst.delayBeforeHeadersSeconds = 0.3;
    server.Route("/icons/a.png", slowFirst);
    auto* strip = BuildHome();
    auto* handler = MoreAppsHandler::Instance();
    ASSERT_NE(handler, nullptr) << "the strip makes the handler";
    Frames(2);
    EXPECT_TRUE(strip->IsMoreAppsReady) << "ready before any icon has arrived";
    EXPECT_FALSE(strip->_moreAppPanel->activeSelf());
    // The panel opens with the first tile and does not wait for the full list; the count of three
    // is checked only after the handler has finished.
    ASSERT_TRUE(StepUntil([strip] { return strip->tileCount() >= 1; }));
    EXPECT_TRUE(strip->_moreAppPanel->activeSelf());
    ASSERT_TRUE(StepUntil([handler] { return handler->checkFinished(); }));
    EXPECT_EQ(Tiles(strip).size(), 3u);
    EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "1.0");
    EXPECT_FLOAT_EQ(home->offsetMin().x, 220);
}

TEST_F(MoreAppsStripTest, ATileOpensItsStorePageOnlyBehindTheParentalGate) {
    Serve("1.0", {"a.png"});
    RunHandler();
    auto* strip = BuildHome();
    ASSERT_TRUE(StepUntil([strip] { return strip->IsMoreAppsReady; }));
    auto tiles = Tiles(strip);
    ASSERT_EQ(tiles.size(), 1u);
    // The tap alone must only raise the gate. The link is recorded after PassGate(), which proves
    // the order of the two.
    TileButton(tiles[0])->onClick.Invoke();
    EXPECT_TRUE(Links().empty()) << "one tap must not reach the store";
    EXPECT_TRUE(GateShowing());
    PassGate();
    EXPECT_EQ(Links(), (std::vector<std::string>{"https://play.google.com/store/apps/details?id=a.png"}));
}

TEST_F(MoreAppsStripTest, AStoreLinkOfAnotherSchemeNeverOpensNorAsksTheGate) {
    server.Route(VersionPath(), TestHttpRoute::Text("1.0"));
    // The list is written by hand because this entry needs a store link with a file scheme. Its
    // image link is valid, so the tile is still built and the refusal can be seen at the tap.
    server.Route(ListPath(), TestHttpRoute::Text(nlohmann::json{{"moreApps",
        {{{"imageLink", server.Url("/icons/a.png")}, {"storeLink", "file:///etc/passwd"}}}}}.dump()));
    server.Route("/icons/a.png", TestHttpRoute::Bytes(PngBytes(8, 8, 0xFFFFFFFF), "image/png"));
    RunHandler();
    auto* strip = BuildHome();
    ASSERT_TRUE(StepUntil([strip] { return strip->tileCount() == 1; }));
    // Capture starts just before the tap, so the message found must come from the tap and not from
    // loading the list.
    engine::LogCapture log;
    TileButton(Tiles(strip)[0])->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(GateShowing());
    EXPECT_TRUE(log.Contains("is not an allowed link"));
    EXPECT_TRUE(Links().empty());
}

TEST_F(MoreAppsStripTest, WithoutInternetTheStripStaysHiddenButReady) {
    Serve("1.0", {"a.png"});
    RunHandler();
    // Connectivity is cut only after the cache is complete, so being offline is the one reason
    // left for the strip to stay hidden.
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    auto* strip = BuildHome();
    Frames(3);
    EXPECT_TRUE(strip->IsMoreAppsReady);
    EXPECT_FALSE(strip->_moreAppPanel->activeSelf());
    EXPECT_FLOAT_EQ(home->offsetMin().x, 0);
}

// Drawn for real, off screen: the strip's tiles show the cached icons in their frames on the left.
struct MoreAppsStripDrawTest : MoreAppsStripTest {
    // The graphics device and the screen size have to be in place before the app starts. At 960
    // pixels for 1920 canvas units, one pixel covers two units.
    void BeforeAppStarts() override {
        ASSERT_NE(engine::GraphicsDevice::Ensure(), nullptr);
        engine::Screen::SetResolution(960, 540);
    }
};

TEST_F(MoreAppsStripDrawTest, TheTilesShowTheirIconsInsideTheStrip) {
    Serve("1.0", {"a.png", "b.png", "c.png"}, 0x3399FFFF);
    RunHandler();
    ShellUi::MakeMainCamera(engine::Color::FromRGBA8(0xFFF4D6FF));
    auto* strip = BuildHome();
    // Waits for the three tiles, then runs two more frames before the capture, so the picture is
    // not taken while the strip is still filling.
    ASSERT_TRUE(StepUntil([strip] { return strip->tileCount() == 3; }));
    Frames(2);
    engine::Image img;
    ASSERT_TRUE(engine::Renderer::CaptureScreen(img));
    // Icons and frames lie in the strip's column (220 of 1920 canvas units: the left 110 pixels).
    engine::Image left(110, img.height), right(img.width - 110, img.height);
    // Splits the capture at x = 110. Pixels of the right part move left by 110, so screen column
    // 110 becomes its column 0.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) (x < 110 ? left.SetPixel(x, y, img.Pixel(x, y)) : right.SetPixel(x - 110, y, img.Pixel(x, y)));
    // The served icon colour 0x3399FFFF without its alpha byte. The bound of 4800 pixels equals
    // three squares of 40 by 40, so icons that are missing or drawn tiny fail.
    EXPECT_GT(testing_support::PixelsNear(left, 0x3399FF, 8), 3 * 40 * 40);
    // The frames are thin, so 300 pixels of their colour are enough.
    EXPECT_GT(testing_support::PixelsNear(left, 0xFFD166, 10), 3 * 100);
    // Not one icon-coloured pixel may spill over into the home content.
    EXPECT_EQ(testing_support::PixelsNear(right, 0x3399FF, 8), 0);
}

} // namespace
