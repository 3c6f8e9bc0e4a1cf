// The app as a whole: start-up of the real program to its first splash frame and to the main screen
// (splash waits skipped), peak memory at the main screen and of a headless tour of every screen and
// built game, and each game's frame cost at 1280x720 headless: update, render, CPU and wall time of a
// frame redrawn whole, and CPU and wall time (dmg_) as the window draws it, only where it changed; and the
// longest frame of opening each screen and game (LoadFrame). Rows named NAME_Drawing measure a drawing
// game while a finger draws loops over the screen. `tools/bench`
// prints the table; TINYVALE_BENCH_SHOTS=DIR saves each game's screen as measured, to see that it is
// the game.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "app/src/Options.h"
#include "app/src/PlatformWiring.h"
#include "app/src/Program.h"
#include "bench/common/BenchApp.h"
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/PhysicsSortingGameHandler.h"
#include "core/GameRecords.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/render/GL.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/WindowLoop.h"

namespace {

using namespace bench;
using Clock = std::chrono::steady_clock;
// The program next to this benchmark's folder (build/bench/.. -> build/tinyvale), or $TINYVALE_BIN.
std::string ProgramPath() {
    if (const char* bin = std::getenv("TINYVALE_BIN")) return bin;
    char self[4096];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "tinyvale";
    self[n] = '\0';
    return engine::Paths::DirName(engine::Paths::DirName(self)) + "/tinyvale";
}

// Stamps the moments around the render systems, so a frame splits into update and render.
struct RenderClock : engine::EngineSystem {
    bool before = false;
    Clock::time_point* mark;
    RenderClock(bool isBefore, Clock::time_point* m) : before(isBefore), mark(m) {}
    void Render() override {
        // The software rasteriser works behind the calls; the frame's drawing ends when it is done.
        if (!before) glFinish();
        *mark = Clock::now();
    }
};

// A finger drawing loops over the middle of the screen, `frame` frames after it went down (pixels).
engine::Vec2 DrawingFinger(int frame) {
    const float t = static_cast<float>(frame) * kStep;
    return {kWidth * (0.45f + 0.22f * std::sin(t * 2.1f)), kHeight * (0.5f + 0.25f * std::sin(t * 2.9f + 0.7f))};
}

// `intoLevel`, when given, takes a game of several levels on to the one to measure; with `drawing` a
// finger is down and moving all the while the frames are measured.
void GameFrame(benchmark::State& state, const std::string& game, const std::function<void()>& intoLevel = {},
               bool drawing = false) {
    SetUpProcess();
    AppRun app;
    Clock::time_point renderStart, renderEnd;
    app.engine.AddSystem(std::make_shared<RenderClock>(true, &renderStart), engine::RenderSystem::kOrder - 1);
    app.engine.AddSystem(std::make_shared<RenderClock>(false, &renderEnd), engine::RenderSystem::kOrder + 1);
    // From the main screen, once its own transition is over, as a child would.
    for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().buildIndex != kMainScreen; ++i) app.engine.Step(kStep);
    app.engine.RunFor(2.f, kStep);
    tinyvale::program::OpenGame(app.engine, game);
    app.engine.RunFor(3.f, kStep); // the transition, the game's own intro and first uploads
    if (intoLevel) {
        intoLevel();
        app.engine.RunFor(5.f, kStep); // its things fall in and settle
    }
    if (engine::SceneManager::GetActiveScene().buildIndex != kGameScreen) {
        state.SkipWithError("the game screen did not open");
        return;
    }
    if (const char* shots = std::getenv("TINYVALE_BENCH_SHOTS")) {
        engine::Image image;
        if (engine::Renderer::CaptureScreen(image)) engine::SavePngFile(std::string(shots) + "/" + game + ".png", image);
    }
    // CPU time of the whole process (the rasteriser's threads too) beside the wall time: on a shared
    // machine the wall time waits for cores, the CPU time is what the frame costs.
    auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    // Five seconds of the game first as the window draws it (dmg_ columns): a frame is compared with the
    // last one and drawn only where it changed. Then the columns without the prefix: every frame
    // redrawn whole, for as long as the benchmark runs.
    std::vector<std::pair<std::string, double>> drawn;
    {
        engine::RenderSystem* rs = engine::RenderSystem::Current();
        rs->SetSkipUnchangedFrames(true);
        if (drawing) engine::Input::InjectPointer(0, engine::TouchPhase::Began, DrawingFinger(0));
        app.engine.Step(kStep); // the first compared frame is drawn whole
        constexpr int kFrames = 300;
        double cpu = 0, wall = 0, redrawn = 0;
        for (int i = 0; i < kFrames; ++i) {
            if (drawing) engine::Input::InjectPointer(0, engine::TouchPhase::Moved, DrawingFinger(i + 1));
            double cpuStart = cpuNow();
            auto start = Clock::now();
            app.engine.Step(kStep);
            wall += std::chrono::duration<double>(Clock::now() - start).count();
            cpu += cpuNow() - cpuStart;
            for (const engine::ScreenRect& r : rs->redrawnRects()) redrawn += static_cast<double>(r.width) * r.height;
        }
        // The frame drawn in parts must show what a whole redraw of the same moment shows.
        engine::Image parts, whole;
        engine::Renderer::CaptureScreen(parts);
        rs->SetSkipUnchangedFrames(false);
        rs->Render();
        engine::Renderer::CaptureScreen(whole);
        double differ = parts.pixels.size() == whole.pixels.size() ? 0 : -1;
        for (size_t i = 0; differ >= 0 && i < parts.pixels.size(); i += 4)
            differ += std::memcmp(&parts.pixels[i], &whole.pixels[i], 4) != 0;
        drawn = {{"dmg_cpu_ms", cpu * 1e3 / kFrames},
                 {"dmg_wall_ms", wall * 1e3 / kFrames},
                 {"dmg_redrawn_pct", redrawn * 100.0 / (static_cast<double>(kWidth) * kHeight * kFrames)},
                 {"dmg_diff_px", differ}};
        if (differ != 0) {
            state.SkipWithError("the frame drawn where it changed differs from a whole redraw");
            return;
        }
    }
    double updateSeconds = 0, renderSeconds = 0, cpuSeconds = 0, wallSeconds = 0;
    int fingerFrame = 400;
    for (auto _ : state) {
        if (drawing) engine::Input::InjectPointer(0, engine::TouchPhase::Moved, DrawingFinger(++fingerFrame));
        double cpuStart = cpuNow();
        auto start = Clock::now();
        app.engine.Step(kStep);
        auto end = Clock::now();
        cpuSeconds += cpuNow() - cpuStart;
        wallSeconds += std::chrono::duration<double>(end - start).count();
        double render = std::chrono::duration<double>(renderEnd - renderStart).count();
        renderSeconds += render;
        updateSeconds += std::chrono::duration<double>(end - start).count() - render;
    }
    if (drawing) {
        engine::Input::InjectPointer(0, engine::TouchPhase::Ended, DrawingFinger(fingerFrame));
        app.engine.Step(kStep);
    }
    state.counters["update_ms"] = benchmark::Counter(updateSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["render_ms"] = benchmark::Counter(renderSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["wall_ms"] = benchmark::Counter(wallSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["drawCalls"] = engine::RenderSystem::Current()->frameStats().drawCalls;
    for (const auto& [name, value] : drawn) state.counters[name] = value;
}

// A run of the real program; its --log-json lines are read as they come.
struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string pending;

    explicit Child(const std::vector<std::string>& args) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            int devnull = ::open("/dev/null", O_WRONLY);
            if (devnull >= 0) ::dup2(devnull, STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out = fds[0];
    }
    // The next whole line, or nothing once the program has ended or `deadline` has passed.
    std::optional<std::string> Line(Clock::time_point deadline) {
        for (;;) {
            if (auto nl = pending.find('\n'); nl != std::string::npos) {
                std::string line = pending.substr(0, nl);
                pending.erase(0, nl + 1);
                return line;
            }
            int waitMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            pollfd p{out, POLLIN, 0};
            if (waitMs <= 0 || ::poll(&p, 1, waitMs) <= 0) return std::nullopt;
            char buf[4096];
            ssize_t n = ::read(out, buf, sizeof buf);
            if (n <= 0) return std::nullopt;
            pending.append(buf, static_cast<size_t>(n));
        }
    }
    // Ends the program (killed unless it already ended) and answers its resource use.
    rusage Finish(bool kill) {
        rusage usage{};
        if (pid > 0) {
            if (kill) ::kill(pid, SIGKILL);
            int status = 0;
            ::wait4(pid, &status, 0, &usage);
        }
        if (out >= 0) ::close(out);
        pid = -1;
        out = -1;
        return usage;
    }
    ~Child() { Finish(true); }
};

// Seconds from the program's start to the first drawn frame of `scene` (0: splash, 1: main screen).
void StartUpTo(benchmark::State& state, int scene) {
    const std::string dataDir = BenchDataDir("startup");
    for (auto _ : state) {
        auto start = Clock::now();
        Child child({ProgramPath(), "--headless", "--log-json", "--skip-splash-waits", "--frames", "3000",
                     "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--data-dir", dataDir});
        std::optional<double> seconds;
        while (auto line = child.Line(start + std::chrono::seconds(120))) {
            auto event = nlohmann::json::parse(*line, nullptr, false);
            if (event.is_object() && event.value("event", "") == "first_frame" && event.value("scene", -1) == scene) {
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
                break;
            }
        }
        child.Finish(true);
        if (!seconds) {
            state.SkipWithError("the program never drew that scene");
            return;
        }
        state.SetIterationTime(*seconds);
    }
}

// Runs the program headless on `script` (from a fresh data folder each time) and reports its peak
// resident memory as peak_MB.
void RunForPeakMemory(benchmark::State& state, const std::string& dir, const std::string& script) {
    engine::Files::WriteTextAtomic(dir + "/script.txt", script);
    long peakKb = 0;
    for (auto _ : state) {
        Child child({ProgramPath(), "--headless", "--skip-splash-waits", "--size",
                     std::to_string(kWidth) + "x" + std::to_string(kHeight), "--script", dir + "/script.txt",
                     "--data-dir", dir + "/data"});
        while (child.Line(Clock::now() + std::chrono::seconds(600))) {
        }
        rusage usage = child.Finish(false);
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}

// The program touring the main screen, every category screen, the more-apps screen and every built
// game, each for a few seconds with a tap in the middle, and the exit popup of the last; answers its
// peak resident memory.
void TourPeakMemory(benchmark::State& state) {
    const std::string dir = BenchDataDir("tour");
    std::string script = "wait 3\ntap 0.5 0.5\nwait 1\n";
    auto list = engine::Files::ReadText(engine::Paths::AssetsDir() + "/Json/Categories.json");
    if (auto categories = list ? ParseCategoriesData(*list) : std::nullopt)
        for (const auto& category : categories->categoryDataArray)
            if (KindOf(category) == CategoryKind::CategoryScreen) script += "open-category " + category.categoryName + "\nwait 3\n";
    script += "open-scene 4\nwait 3\n";
    for (const auto& game : BuiltGames()) script += "open-game " + game + "\nwait 3\ntap 0.5 0.5\nwait 1\n";
    script += "back\nwait 1\nback\nwait 1\nquit\n";
    RunForPeakMemory(state, dir, script);
    state.counters["games"] = static_cast<double>(BuiltGames().size());
}

// The program on the main screen for eight seconds, as a child would first see it; answers its peak
// resident memory (what the start-up and the menu cost, the yardstick of the tour's peak).
void MenuPeakMemory(benchmark::State& state) {
    RunForPeakMemory(state, BenchDataDir("menu"), "wait 8\nquit\n");
}

// Physics sorting's later levels, switched to as the level change would.
std::function<void()> PhysicsSortingLevel(int index) {
    return [index] {
        auto* game = PhysicsSorting::Common::Scripts::PhysicsSortingHandler::Instance();
        if (!game || index >= static_cast<int>(game->gameList.size())) return;
        if (auto& cur = game->gameList[static_cast<size_t>(game->currentGameIndex)]) cur->gameObject()->SetActive(false);
        game->currentGameIndex = index;
        if (auto& next = game->gameList[static_cast<size_t>(index)]) next->gameObject()->SetActive(true);
    };
}

// Load frames: a screen or game opened at 1280x720 as a child would open it, its art painted afresh.
// Each frame's main-thread CPU and wall time are taken from one frame's end to the next, so the frame
// that builds a scene and the one that first draws it count whole. Reports the longest frame's
// main-thread CPU (max_main_ms) and wall time (max_wall_ms), the frames over 50 ms of main-thread CPU,
// and the whole process's CPU (every thread: the rasteriser's, the painters') over the open (open_cpu_ms);
// the main screen's row gives the splash's frames before it apart (splash_).
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FrameTimes : engine::EngineSystem {
    bool on = false;
    double cpuMark = 0, processMark = 0, processStart = 0;
    Clock::time_point wallMark;
    double maxCpuMs = 0, maxWallMs = 0, splashCpuMs = 0, splashWallMs = 0;
    int over50 = 0, frames = 0;
    void Start() {
        on = true;
        maxCpuMs = maxWallMs = splashCpuMs = splashWallMs = 0;
        over50 = frames = 0;
        cpuMark = ThreadCpuSeconds();
        processStart = processMark = ProcessCpuSeconds();
        wallMark = Clock::now();
    }
    void PostFrame() override {
        if (!on) return;
        double cpu = ThreadCpuSeconds();
        auto wall = Clock::now();
        double cpuMs = (cpu - cpuMark) * 1e3;
        double wallMs = std::chrono::duration<double, std::milli>(wall - wallMark).count();
        // The splash is the app's own load screen, a still logo: its frames are counted apart.
        if (engine::SceneManager::GetActiveScene().buildIndex == 0) {
            splashCpuMs = std::max(splashCpuMs, cpuMs);
            splashWallMs = std::max(splashWallMs, wallMs);
        } else {
            maxCpuMs = std::max(maxCpuMs, cpuMs);
            maxWallMs = std::max(maxWallMs, wallMs);
            over50 += cpuMs > 50.0;
        }
        ++frames;
        cpuMark = cpu;
        wallMark = wall;
        processMark = ProcessCpuSeconds();
    }
};

// `open` starts the switch (none: the splash hands over to the main screen); the frames are watched from then until `seconds` later.
void LoadFrame(benchmark::State& state, const std::string& row, const std::function<bool(engine::Engine&)>& open, float seconds = 3.f) {
    SetUpProcess();
    double maxCpu = 0, maxWall = 0, processCpu = 0, splashCpu = 0, splashWall = 0;
    int over50 = 0;
    for (auto _ : state) {
        // The art and sounds of earlier rows are not there to reuse: each open makes its own, as a first
        // one does (the GL driver's compiled shaders stay, as they do on disk between runs).
        engine::SpriteCache::Clear();
        engine::SpriteArt::ClearCache();
        engine::SoundSynth::Clear();
        AppRun app;
        auto times = std::make_shared<FrameTimes>();
        app.engine.AddSystem(times, 1 << 30);
        if (!open) {
            // The main screen, from the splash that hands over to it.
            times->Start();
            app.engine.RunFor(seconds, kStep);
        } else {
            for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().buildIndex != kMainScreen; ++i) app.engine.Step(kStep);
            app.engine.RunFor(2.f, kStep);
            times->Start();
            if (!open(app.engine)) {
                state.SkipWithError("the screen did not open");
                return;
            }
            app.engine.RunFor(seconds, kStep);
        }
        maxCpu = std::max(maxCpu, times->maxCpuMs);
        maxWall = std::max(maxWall, times->maxWallMs);
        over50 = std::max(over50, times->over50);
        splashCpu = std::max(splashCpu, times->splashCpuMs);
        splashWall = std::max(splashWall, times->splashWallMs);
        processCpu = std::max(processCpu, (times->processMark - times->processStart) * 1e3);
        if (const char* shots = std::getenv("TINYVALE_BENCH_SHOTS")) {
            engine::Image image;
            if (engine::Renderer::CaptureScreen(image))
                engine::SavePngFile(std::string(shots) + "/load-" + row + ".png", image);
        }
    }
    state.counters["max_main_ms"] = maxCpu;
    state.counters["max_wall_ms"] = maxWall;
    state.counters["frames_over_50ms"] = over50;
    state.counters["open_cpu_ms"] = processCpu;
    if (!open) {
        state.counters["splash_max_main_ms"] = splashCpu;
        state.counters["splash_max_wall_ms"] = splashWall;
    }
}

// The category screens the data lists, by name.
std::vector<std::string> CategoryScreens() {
    std::vector<std::string> names;
    auto list = engine::Files::ReadText(engine::Paths::AssetsDir() + "/Json/Categories.json");
    if (auto categories = list ? ParseCategoriesData(*list) : std::nullopt)
        for (const auto& category : categories->categoryDataArray)
            if (KindOf(category) == CategoryKind::CategoryScreen) names.push_back(category.categoryName);
    return names;
}

void RegisterAll() {
    benchmark::RegisterBenchmark("StartUp/FirstSplashFrame", [](benchmark::State& s) { StartUpTo(s, 0); })
        ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StartUp/MainScreenReady", [](benchmark::State& s) { StartUpTo(s, 1); })
        ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Menu/PeakMemory", MenuPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("Tour/PeakMemory", TourPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);
    for (const auto& game : BuiltGames())
        benchmark::RegisterBenchmark(("GameFrame/" + game).c_str(), [game](benchmark::State& s) { GameFrame(s, game); })
            ->Unit(benchmark::kMillisecond)->MinTime(1.0);
    // The drawing games while a finger draws (and the scratch card while one rubs).
    for (const char* game : {"GlowColoring", "MirrorDrawing", "MandalaDrawing", "FireworksDrawing", "MonsterColoring", "ScratchCardSurprise"})
        if (std::find(BuiltGames().begin(), BuiltGames().end(), game) != BuiltGames().end())
            benchmark::RegisterBenchmark(("GameFrame/" + std::string(game) + "_Drawing").c_str(),
                                         [game](benchmark::State& s) { GameFrame(s, game, {}, true); })
                ->Unit(benchmark::kMillisecond)->MinTime(1.0);
    for (auto [row, level] : {std::pair{"GameFrame/PhysicsSorting_Fish", 2}, std::pair{"GameFrame/PhysicsSorting_WaterLayer", 3}})
        benchmark::RegisterBenchmark(row, [level](benchmark::State& s) { GameFrame(s, "PhysicsSorting", PhysicsSortingLevel(level)); })
            ->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::RegisterBenchmark("LoadFrame/MainScreen", [](benchmark::State& s) { LoadFrame(s, "MainScreen", {}, 4.f); })
        ->Iterations(1)->Unit(benchmark::kMillisecond);
    for (const auto& category : CategoryScreens())
        benchmark::RegisterBenchmark(("LoadFrame/Category/" + category).c_str(), [category](benchmark::State& s) {
            LoadFrame(s, category, [category](engine::Engine& e) { return tinyvale::program::OpenCategory(e, category); });
        })->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadFrame/MoreApps", [](benchmark::State& s) {
        LoadFrame(s, "MoreApps", [](engine::Engine& e) { return tinyvale::program::OpenScene(e, static_cast<int>(GameScene::MoreAppsScreen)); });
    })->Iterations(1)->Unit(benchmark::kMillisecond);
    for (const auto& game : BuiltGames())
        benchmark::RegisterBenchmark(("LoadFrame/" + game).c_str(), [game](benchmark::State& s) {
            LoadFrame(s, game, [game](engine::Engine& e) { return tinyvale::program::OpenGame(e, game); });
        })->Iterations(1)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv, RegisterAll); }
