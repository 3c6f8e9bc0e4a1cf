// The window's presents on a virtual X display of our own (Xvfb, skipped where it is not installed):
// whichever way frames reach the window, it shows the frame's pixels exactly, keeps what it showed
// outside a partial present's boxes, paints the letterbox bars, and shows the first colour.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/assets/Image.h"
#include "engine/render/GL.h"
#include "engine/render/GraphicsDevice.h"

// Last: the X headers define names (None, Status, ...) the others use.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace engine;

namespace {

struct PresentWay {
    const char* name;
    bool sharedMemory;        // the X server offers MIT-SHM
    bool glxAskedFor;         // TINYVALE_NO_SHM_PRESENT
    bool imageWindow;         // expected: the window has no GL of its own
    const char* partialName;  // expected partialPresentName()
};

void PrintTo(const PresentWay& way, std::ostream* out) { *out << way.name; }

const PresentWay kWays[] = {
    {"SharedMemory", true, false, true, "X11 shared memory"},
    {"PlainImages", false, false, true, "X11 images"},
    {"Glx", true, true, false, "GLX_MESA_copy_sub_buffer"},
};

// An Xvfb of 1280x720x24 on a display number it picks itself.
class VirtualDisplay {
public:
    explicit VirtualDisplay(bool sharedMemory) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // The display goes with the test, however the test ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const char* shm[] = {"-extension", "MIT-SHM"};
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                   sharedMemory ? nullptr : shm[0], shm[1], static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The window's pixels as the X server holds them, through the X library SDL loaded.
bool ReadWindow(SDL_Window* window, int w, int h, Image& out) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return false;
    auto getImage = reinterpret_cast<decltype(&XGetImage)>(dlsym(x11, "XGetImage"));
    auto sync = reinterpret_cast<decltype(&XSync)>(dlsym(x11, "XSync"));
    dlclose(x11);
    if (!getImage || !sync) return false;
    sync(info.info.x11.display, False);
    XImage* image = getImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                             AllPlanes, ZPixmap);
    if (!image) return false;
    out.Resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.SetPixel(x, y, static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF) << 8 | 0xFF);
    XDestroyImage(image);
    return true;
}

// Boxes of distinct colours (every channel different, so a swapped channel or a flipped row shows)
// cleared into the screen framebuffer; `seed` changes them.
void DrawPattern(GraphicsDevice& dev, int seed) {
    glBindFramebuffer(GL_FRAMEBUFFER, dev.screenFramebuffer());
    glEnable(GL_SCISSOR_TEST);
    const int w = dev.width(), h = dev.height();
    for (int i = 0; i < 12; ++i) {
        const int x = (i * 97 + seed * 13) % w, y = (i * 53 + seed * 29) % h;
        glScissor(x, y, w / 3, h / 4);
        glClearColor(static_cast<float>((i * 40 + seed * 7) % 256) / 255.f, static_cast<float>((i * 90 + 30) % 256) / 255.f,
                     static_cast<float>((255 - i * 17 - seed) % 256) / 255.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

// Counts the pixels where the window differs from what the surface shows.
int Differences(GraphicsDevice& dev) {
    Image shown, surface;
    if (!dev.ReadSurface(surface) || !ReadWindow(dev.window(), surface.width, surface.height, shown)) return -1;
    int diff = 0;
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x) diff += (surface.Pixel(x, y) | 0xFF) != shown.Pixel(x, y);
    return diff;
}

// Resizes the window and lets the device see its new size. The window is moved to the display's
// corner first: the X server reads back only what lies on the display.
void ResizeWindow(GraphicsDevice& dev, int w, int h) {
    SDL_SetWindowPosition(dev.window(), 0, 0);
    SDL_SetWindowSize(dev.window(), w, h);
    for (int i = 0; i < 200 && !dev.RefreshDrawableSize(); ++i) {
        SDL_PumpEvents();
        SDL_Delay(5);
    }
}

class WindowPresent : public ::testing::TestWithParam<PresentWay> {
protected:
    void SetUp() override {
        display_ = std::make_unique<VirtualDisplay>(GetParam().sharedMemory);
        if (display_->name().empty()) GTEST_SKIP() << "no Xvfb here";
        saved_ = {Saved("DISPLAY"), Saved("SDL_VIDEODRIVER"), Saved("TINYVALE_NO_SHM_PRESENT")};
        setenv("DISPLAY", display_->name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        if (GetParam().glxAskedFor) setenv("TINYVALE_NO_SHM_PRESENT", "1", 1);
        else unsetenv("TINYVALE_NO_SHM_PRESENT");
        GraphicsDevice::PreloadDriver();
        device_ = GraphicsDevice::CreateWindowed("present test", 640, 360, Color::FromRGBA8(0xFFF4D6FF));
        ASSERT_NE(device_, nullptr);
    }
    void TearDown() override {
        GraphicsDevice::Destroy();
        GraphicsDevice::SetMinimumAspect(0);
        for (auto& [name, value] : saved_)
            if (value.second) setenv(name.c_str(), value.first.c_str(), 1);
            else unsetenv(name.c_str());
        display_.reset();
    }
    static std::pair<std::string, std::pair<std::string, bool>> Saved(const char* name) {
        const char* v = std::getenv(name);
        return {name, {v ? v : "", v != nullptr}};
    }

    std::unique_ptr<VirtualDisplay> display_;
    std::vector<std::pair<std::string, std::pair<std::string, bool>>> saved_;
    GraphicsDevice* device_ = nullptr;
};

} // namespace

TEST_P(WindowPresent, ShowsTheFrameExactlyWholeAndInParts) {
    GraphicsDevice& dev = *device_;
    EXPECT_EQ(dev.imageWindow(), GetParam().imageWindow);
    EXPECT_EQ(dev.partialPresentName(), GetParam().partialName);
    ASSERT_EQ(dev.surfaceWidth(), 640);
    ASSERT_EQ(dev.surfaceHeight(), 360);

    // The first colour fills the window until a frame is presented.
    Image shown;
    ASSERT_TRUE(ReadWindow(dev.window(), 640, 360, shown));
    EXPECT_EQ(shown.Pixel(0, 0), 0xFFF4D6FFu);
    EXPECT_EQ(shown.Pixel(639, 359), 0xFFF4D6FFu);

    DrawPattern(dev, 1);
    dev.Present();
    EXPECT_EQ(Differences(dev), 0) << "whole frame";

    // A frame that changed in two boxes: only they are sent, and the rest still matches because it
    // is the same in the frame.
    glBindFramebuffer(GL_FRAMEBUFFER, dev.screenFramebuffer());
    glEnable(GL_SCISSOR_TEST);
    const std::vector<ScreenRect> boxes{{10, 20, 100, 50}, {400, 250, 77, 91}};
    for (const ScreenRect& b : boxes) {
        glScissor(b.x, b.y, b.width, b.height);
        glClearColor(0.2f, 0.6f, 0.9f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    dev.Present(boxes);
    EXPECT_EQ(Differences(dev), 0) << "boxes";

    // Whatever changed outside the box presented stays unseen: the window keeps the last frame there.
    Image before, frame;
    ASSERT_TRUE(ReadWindow(dev.window(), 640, 360, before));
    DrawPattern(dev, 2);
    const ScreenRect one{300, 100, 40, 30};
    dev.Present(&one);
    ASSERT_TRUE(dev.ReadSurface(frame));
    ASSERT_TRUE(ReadWindow(dev.window(), 640, 360, shown));
    int wrong = 0, changedOutside = 0;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 640; ++x) {
            // Image rows run top to bottom; the box's origin is bottom-left.
            const bool inside = x >= one.x && x < one.x + one.width && 359 - y >= one.y && 359 - y < one.y + one.height;
            wrong += shown.Pixel(x, y) != (inside ? frame.Pixel(x, y) | 0xFF : before.Pixel(x, y));
            changedOutside += !inside && before.Pixel(x, y) != (frame.Pixel(x, y) | 0xFF);
        }
    EXPECT_EQ(wrong, 0) << "one box";
    EXPECT_GT(changedOutside, 0) << "the pattern must change outside the box for this to show anything";
    dev.Present();
    EXPECT_EQ(Differences(dev), 0) << "whole frame again";
}

TEST_P(WindowPresent, APortraitWindowShowsTheBandBetweenBlackBars) {
    GraphicsDevice& dev = *device_;
    GraphicsDevice::SetMinimumAspect(4.f / 3.f);
    ResizeWindow(dev, 360, 640);
    ASSERT_EQ(dev.surfaceWidth(), 360);
    ASSERT_EQ(dev.surfaceHeight(), 640);
    ASSERT_EQ(dev.contentRect(), (ScreenRect{0, 185, 360, 270}));
    DrawPattern(dev, 3);
    dev.Present();
    EXPECT_EQ(Differences(dev), 0);
    Image shown;
    ASSERT_TRUE(ReadWindow(dev.window(), 360, 640, shown));
    EXPECT_EQ(shown.Pixel(180, 10), 0x000000FFu);
    EXPECT_EQ(shown.Pixel(180, 630), 0x000000FFu);

    // Back to a wide window: the content takes it all again.
    ResizeWindow(dev, 800, 450);
    ASSERT_EQ(dev.contentRect(), (ScreenRect{0, 0, 800, 450}));
    DrawPattern(dev, 4);
    dev.Present();
    EXPECT_EQ(Differences(dev), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowPresent, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<PresentWay>& info) { return std::string(info.param.name); });

TEST(OutsideContent, TheBarsCoverTheSurfaceAroundTheContent) {
    struct Case {
        int w, h;
        ScreenRect content;
        std::vector<ScreenRect> want;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}, {}},
        {360, 640, {0, 185, 360, 270}, {{0, 0, 360, 185}, {0, 455, 360, 185}}},
        {100, 50, {20, 0, 60, 50}, {{0, 0, 20, 50}, {80, 0, 20, 50}}},
        {100, 100, {10, 20, 30, 40}, {{0, 0, 100, 20}, {0, 60, 100, 40}, {0, 20, 10, 40}, {40, 20, 60, 40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(OutsideContent(c.w, c.h, c.content), c.want);
    }
}
