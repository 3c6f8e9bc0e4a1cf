/*
 * Draws the ads that the house network and house mediation report as showing, on an overlay canvas
 * of its own. There are no show or hide events: each LateUpdate polls both services, gathers their
 * ads under unique keys, and makes the drawn objects match, removing the stale, creating the new
 * and placing all that remain. Taps go back to the service, and the object disappears once the
 * service stops listing the ad. Rectangles are in screen pixels with the origin at the bottom
 * left, which the canvas set up in Awake has to match.
 */
#include "core/HouseAdCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/ScratchList.h"
#include "engine/render/Screen.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/HouseAdMediation.h"
#include "engine/services/HouseAdNetwork.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace KidsAppPlugin::Scripts {

using engine::AdPosition;
using engine::Rect;
using engine::Vec2;

// Sets the ad flush against the named edge or corner. A 320x50 ad at Top on a 1080x1920 screen
// gets x = (1080 - 320) / 2 = 380 and y = 1920 - 50 = 1870.
Rect AdScreenRect(AdPosition position, Vec2 size, Vec2 screen) {
    float left = 0, centreX = (screen.x - size.x) / 2, right = screen.x - size.x;
    float bottom = 0, centreY = (screen.y - size.y) / 2, top = screen.y - size.y;
    switch (position) {
    case AdPosition::Top: return {centreX, top, size.x, size.y};
    case AdPosition::Bottom: return {centreX, bottom, size.x, size.y};
    case AdPosition::TopLeft: return {left, top, size.x, size.y};
    case AdPosition::TopRight: return {right, top, size.x, size.y};
    case AdPosition::BottomLeft: return {left, bottom, size.x, size.y};
    case AdPosition::BottomRight: return {right, bottom, size.x, size.y};
    case AdPosition::Center: return {centreX, centreY, size.x, size.y};
    }
    // A value outside the enum is placed like Top.
    return {centreX, top, size.x, size.y};
}

Rect FitInside(Vec2 adSize, const Rect& area) {
    float scale = 1;
    // Shrinks but does not enlarge, keeping the proportions: 300x250 in a 240x300 area scales by
    // min(1, 0.8, 1.2) = 0.8 to 240x200, with 50 left above and below. An empty size skips the
    // division.
    if (adSize.x > 0 && adSize.y > 0) scale = std::min({1.f, area.width / adSize.x, area.height / adSize.y});
    const float w = adSize.x * scale, h = adSize.y * scale;
    return {area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h};
}

namespace {
// One area for the whole process; the latest call to SetMediumRectangleArea replaces the previous
// one.
engine::Ref<engine::ui::RectTransform> s_mrecArea;
} // namespace

void HouseAdCanvas::SetMediumRectangleArea(engine::ui::RectTransform* area) { s_mrecArea = area; }

std::optional<Rect> HouseAdCanvas::MediumRectangleArea() {
    auto* area = s_mrecArea.get();
    // With no area, or one that is hidden, callers fall back to the ad's own screen position.
    if (!area || !area->gameObject()->activeInHierarchy()) return std::nullopt;
    engine::Vec3 corners[4];
    area->GetWorldCorners(corners);
    auto* canvas = area->gameObject()->GetComponentInParent<engine::ui::Canvas>();
    const Vec2 a = engine::ui::UiWorldToScreen(canvas ? canvas->rootCanvas() : nullptr, corners[0]);
    const Vec2 b = engine::ui::UiWorldToScreen(canvas ? canvas->rootCanvas() : nullptr, corners[2]);
    // Corners 0 and 2 serve as a diagonal; min and fabs keep the size positive whichever of them
    // is lower or further left.
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Rect CloseButtonRect(Vec2 screen) {
    float s = HouseAdCanvas::kCloseButtonSize;
    return {screen.x - s - 24, screen.y - s - 24, s, s};
}

engine::Color CreativeColor(const std::string& creative) {
    static const engine::Color palette[] = {{1.f, 0.62f, 0.3f, 1}, {0.45f, 0.8f, 0.45f, 1}, {0.45f, 0.7f, 1.f, 1},
                                            {1.f, 0.55f, 0.75f, 1}, {0.75f, 0.6f, 1.f, 1}};
    // The same creative keeps its colour while the program runs, but std::hash promises no fixed
    // value across builds, so do not rely on a particular colour.
    return palette[std::hash<std::string>{}(creative) % std::size(palette)];
}

namespace {
// What a house creative says on screen.
std::string CreativeLine(const std::string& creative) {
    // Case-sensitive, and the first match wins: a name containing both "Balloon" and "Farm" gets
    // the balloon line.
    if (creative.find("Balloon") != std::string::npos) return "\xF0\x9F\x8E\x88 Balloon Party - pop them all!";
    if (creative.find("Farm") != std::string::npos) return "\xF0\x9F\x90\xAE Happy Farm - meet the animals!";
    if (creative.find("Music") != std::string::npos) return "\xF0\x9F\x8E\xB5 Little Band - play a tune!";
    return "\xE2\xAD\x90 More Tinyvale games!";
}

// The line keeps `margin` pixels clear of its box's sides, so a wrapped line never touches them.
engine::ui::Text* AddLabel(engine::GameObject* parent, const std::string& name, const std::string& line, int size,
                           Vec2 margin = {0, 0}) {
    auto* go = engine::GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<engine::ui::RectTransform>();
    rt->StretchToParent();
    // Offsets go in after the stretch, as insets from the parent's edges: {12, 4} in a 320x50
    // banner leaves 296x42 for the text.
    rt->SetOffsetMin(margin);
    rt->SetOffsetMax(-margin);
    auto* t = go->AddComponent<engine::ui::Text>();
    t->text = line;
    t->fontSize = size;
    t->color = engine::Color::White();
    t->alignment = engine::ui::TextAnchor::MiddleCenter;
    t->resizeTextForBestFit = true;
    // Lets a tap pass through the label to the button behind it.
    t->raycastTarget = false;
    return t;
}

void Place(engine::ui::RectTransform* rt, const Rect& r) {
    // With anchors and pivot at the parent's bottom left, the anchored position is simply the
    // rectangle's own corner.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.width, r.height});
    rt->SetAnchoredPosition({r.x, r.y});
}
} // namespace

void HouseAdCanvas::Awake() {
    auto* go = engine::GameObject::Create("HouseAdCanvas", transform());
    go->AddComponent<engine::ui::RectTransform>();
    auto* c = go->AddComponent<engine::ui::Canvas>();
    c->renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
    c->sortingLayerName = "Overlay";
    c->sortingOrder = kSortingOrder;
    auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
    // Constant pixel size at factor 1 makes one canvas unit one screen pixel, so the computed
    // rectangles can be used unscaled.
    scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 1;
    scaler->Apply();
    go->AddComponent<engine::ui::GraphicRaycaster>();
    canvas_ = c;
}

void HouseAdCanvas::LateUpdate() { Sync(); }

// Null both for a key that is not drawn and for an object that has since been destroyed.
engine::GameObject* HouseAdCanvas::Drawn(const std::string& key) const {
    auto it = drawn_.find(key);
    return it == drawn_.end() ? nullptr : it->second.get();
}

// Builds the object without a position; Sync places it afterwards. Colour and text are set just
// here, so an ad that keeps its key keeps its first look.
engine::GameObject* HouseAdCanvas::Make(const std::string& key, const Shown& ad) {
    auto* go = engine::GameObject::Create("HouseAd_" + key, canvas_->transform());
    go->AddComponent<engine::ui::RectTransform>();
    auto* g = go->AddComponent<engine::ui::RoundedRect>();
    g->cornerRadius = ad.fullScreen ? 0.f : 12.f;
    g->color = CreativeColor(ad.creative);
    g->raycastTarget = true;
    // The creative is named after itself, for tests, and says its line.
    AddLabel(go, ad.creative, CreativeLine(ad.creative), ad.fullScreen ? 96 : 26, ad.fullScreen ? Vec2{48, 48} : Vec2{12, 4});
    if (!ad.fullScreen) {
        auto* click = go->AddComponent<engine::ui::Button>();
        click->targetGraphic = g;
        // Copied out because ad refers to a now_ slot that later passes overwrite. Mediation
        // banners carry id 0 and so get no click action.
        int id = ad.networkId;
        if (id > 0)
            click->onClick.AddListener(this, [id] {
                if (auto* house = dynamic_cast<engine::HouseAdNetwork*>(&engine::AdNetworkService::Get())) house->ClickAd(id);
            });
        return go;
    }
    auto* close = engine::GameObject::Create("CloseButton", go->transform());
    close->AddComponent<engine::ui::RectTransform>();
    auto* cg = close->AddComponent<engine::ui::RoundedRect>();
    cg->cornerRadius = kCloseButtonSize / 2;
    cg->color = engine::Color(1, 1, 1, 0.9f);
    AddLabel(close, "CloseLabel", "X", 40)->color = engine::Color(0.35f, 0.35f, 0.4f, 1);
    auto* button = close->AddComponent<engine::ui::Button>();
    button->targetGraphic = cg;
    bool mediation = ad.mediation;
    // Only tells the owning service to close. The object itself is left to a later Sync, so it is
    // not destroyed inside its own click handler.
    button->onClick.AddListener(this, [mediation] {
        if (mediation) {
            if (auto* m = dynamic_cast<engine::HouseAdMediation*>(&engine::AdMediationService::Get())) m->CloseFullScreenAd(true);
        } else if (auto* house = dynamic_cast<engine::HouseAdNetwork*>(&engine::AdNetworkService::Get())) {
            house->CloseFullScreenAd();
        }
    });
    return go;
}

void HouseAdCanvas::Sync() {
    if (!canvas_) return;
    Vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    const std::optional<Rect> mrecArea = MediumRectangleArea();
    const engine::AdSize mrec = engine::AdSize::MediumRectangle();
    auto placed = [&](const engine::AdSize& size, AdPosition position, Vec2 pixels) {
        // Just medium rectangles move into the registered area; other sizes keep their named
        // position.
        if (mrecArea && size.width == mrec.width && size.height == mrec.height) return FitInside(pixels, *mrecArea);
        return AdScreenRect(position, pixels, screen);
    };
    // By key, each once (a later one with the same key replaces it), in key order as a map keeps them.
    size_t count = 0;
    // Slots of now_ are reused between frames, and just the first count of them are current. A
    // repeated key returns the earlier slot and leaves count alone, so the spare slot is written
    // over next time. Fill every field of the result, as it may hold old values, and do so before
    // the next call, which may grow now_.
    auto entry = [&](auto&& writeKey) -> Shown& {
        if (count == now_.size()) now_.emplace_back();
        Keyed& e = now_[count];
        writeKey(e.key);
        for (size_t i = 0; i < count; ++i)
            if (now_[i].key == e.key) return now_[i].ad;
        ++count;
        return e.ad;
    };
    if (auto* house = dynamic_cast<engine::HouseAdNetwork*>(&engine::AdNetworkService::Get())) {
        house->VisibleAds(networkAds_);
        for (const auto& ad : networkAds_) {
            Shown& s = entry([&](std::string& key) { key.assign("net").append(std::to_string(ad.id)); });
            s.creative = ad.creative;
            s.fullScreen = ad.fullScreen;
            s.networkId = ad.id;
            s.mediation = false;
            s.rect = ad.fullScreen ? Rect{0, 0, screen.x, screen.y} : placed(ad.size, ad.position, {ad.widthPixels, ad.heightPixels});
        }
    }
    if (auto* m = dynamic_cast<engine::HouseAdMediation*>(&engine::AdMediationService::Get())) {
        int n = 0;
        m->OnScreen(mediationAds_);
        for (const auto& ad : mediationAds_) {
            // The index tells equal creatives apart, but it shifts when an earlier ad leaves:
            // "med1_Farm" becomes "med0_Farm", and that ad is then rebuilt under its new key.
            Shown& s = entry([&](std::string& key) { key.assign("med").append(std::to_string(n++)).append("_").append(ad.creative); });
            s.creative = ad.creative;
            s.mediation = true;
            s.networkId = 0;
            s.fullScreen = ad.format != engine::HouseAdMediation::Format::Banner;
            s.rect = s.fullScreen ? Rect{0, 0, screen.x, screen.y}
                                  : placed(ad.size, ad.position, {float(ad.size.width), float(ad.size.height)});
        }
    }
    const auto keyed = now_.begin(), keyedEnd = now_.begin() + static_cast<std::ptrdiff_t>(count);
    // Keys compare as text, so "med" entries come before "net" ones and "net10" before "net2". Ads
    // that first appear in the same pass are created in this order.
    engine::StableSortShort(keyed, keyedEnd, [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    auto shows = [&](const std::string& key) {
        return std::any_of(keyed, keyedEnd, [&](const Keyed& e) { return e.key == key; });
    };
    for (auto it = drawn_.begin(); it != drawn_.end();) {
        // Also clears entries whose object was destroyed elsewhere; if that ad is still showing,
        // the loop below makes it again.
        if (!it->second || !shows(it->first)) {
            if (auto* go = it->second.get()) engine::DestroyImmediate(go);
            it = drawn_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto e = keyed; e != keyedEnd; ++e) {
        const std::string& key = e->key;
        const Shown& ad = e->ad;
        auto& ref = drawn_[key];
        if (!ref) ref = Make(key, ad);
        auto* go = ref.get();
        // Repeated each pass, so ads follow a change of screen size or a moving area. The cast
        // relies on Make having added a RectTransform.
        Place(dynamic_cast<engine::ui::RectTransform*>(go->transform()), ad.rect);
        // Found by the name Make gives it, and present just on full-screen ads. Their rectangle
        // starts at 0,0, so screen coordinates also hold inside the parent.
        if (auto* close = go->transform()->Find("CloseButton")) {
            Rect c = CloseButtonRect(screen);
            auto* crt = dynamic_cast<engine::ui::RectTransform*>(close);
            crt->SetAnchors({0, 0}, {0, 0});
            crt->SetPivot({0, 0});
            crt->SetSizeDelta({c.width, c.height});
            crt->SetAnchoredPosition({c.x, c.y});
        }
    }
}

} // namespace KidsAppPlugin::Scripts
