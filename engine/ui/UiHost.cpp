/*
 * Holds one process-wide callback each for screen size, camera view, sorting layer value and
 * pointer input. Setting one replaces the last, and a query calls it or gives a fixed answer while
 * none is set, so UI code can ask before anything is installed.
 */
#include "engine/ui/UiHost.h"

namespace engine::ui {
namespace {
std::function<Vec2()> g_screen;
std::function<CameraView(const Component*)> g_camera;
std::function<float(const std::string&)> g_layers;
std::function<void(EventSystem&)> g_pointers;
} // namespace

void UiHost::SetPointerSource(std::function<void(EventSystem&)> s) { g_pointers = std::move(s); }
void UiHost::FeedPointers(EventSystem& e) {
    if (g_pointers) g_pointers(e);
}

Vec2 UiHost::ScreenSize() { return g_screen ? g_screen() : Vec2{1280, 720}; }
void UiHost::SetScreenSizeProvider(std::function<Vec2()> p) { g_screen = std::move(p); }
// A null camera never reaches the provider; it gets a default view with valid false, as when no
// provider is set.
CameraView UiHost::ViewOf(const Component* camera) { return g_camera && camera ? g_camera(camera) : CameraView{}; }
void UiHost::SetCameraViewProvider(std::function<CameraView(const Component*)> p) { g_camera = std::move(p); }
float UiHost::SortingLayerValue(const std::string& name) { return g_layers ? g_layers(name) : 0.f; }
void UiHost::SetSortingLayerProvider(std::function<float(const std::string&)> p) { g_layers = std::move(p); }

bool UiHost::HasScreenSizeProvider() { return static_cast<bool>(g_screen); }
bool UiHost::HasCameraViewProvider() { return static_cast<bool>(g_camera); }
bool UiHost::HasSortingLayerProvider() { return static_cast<bool>(g_layers); }
bool UiHost::HasPointerSource() { return static_cast<bool>(g_pointers); }

} // namespace engine::ui
