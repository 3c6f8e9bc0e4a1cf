/*
 * Runs the real app headless inside a benchmark process. SetUpProcess does the work needed once
 * per process and must come before the first AppRun, which starts the app on its own engine. The
 * list of games is made in two steps: NamedGames reads names from the data files, and BuiltGames
 * keeps those for which a started app has a template. RunBenchmarks is the shared main.
 */
#include "bench/common/BenchApp.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unistd.h>

#include "app/src/Options.h"
#include "app/src/PlatformWiring.h"
#include "app/src/Program.h"
#include "core/GameRecords.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowLoop.h"

namespace bench {

const int kMainScreen = static_cast<int>(GameScene::MainScreen), kGameScreen = static_cast<int>(GameScene::GameScreen);

// The process id keeps two bench programs running at once apart: process 4242 asking for "shaders"
// gets /tmp/tinyvale-bench-4242-shaders. Asking twice with the same `what` gives the same folder.
std::string BenchDataDir(const std::string& what) {
    std::string dir = "/tmp/tinyvale-bench-" + std::to_string(getpid()) + "-" + what;
    engine::Files::MakeDirs(dir);
    return dir;
}

// Names come in order of first appearance, the catalogue's before the categories'. A missing or
// malformed catalogue adds nothing, and without a readable category list the catalogue's names are
// returned alone.
std::vector<std::string> NamedGames() {
    std::vector<std::string> names;
    auto add = [&](const std::string& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    const std::string assets = engine::Paths::AssetsDir();
    if (auto text = engine::Files::ReadText(assets + "/catalog.json")) {
        // With exceptions off, bad JSON gives a discarded value, which fails the `is_object` test
        // below.
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object() && doc.contains("entries") && doc["entries"].is_array())
            for (const auto& e : doc["entries"]) {
                if (!e.is_object() || !e.contains("labels") || !e["labels"].is_array()) continue;
                for (const auto& label : e["labels"])
                    if (label == "GamePrefabs" && e.value("key", "").size()) add(e.value("key", ""));
            }
    }
    auto list = engine::Files::ReadText(assets + "/Json/Categories.json");
    auto categories = list ? ParseCategoriesData(*list) : std::nullopt;
    if (!categories) return names;
    for (const auto& category : categories->categoryDataArray) {
        if (KindOf(category) == CategoryKind::SingleGame) add(category.gamePrefabName);
        // The file name is itself data and is about to be joined to a path, so one that fails the
        // relative-path check is passed over.
        if (KindOf(category) != CategoryKind::CategoryScreen || !engine::Paths::IsSafeRelative(category.jsonFileName)) continue;
        auto file = engine::Files::ReadText(assets + "/Json/" + category.jsonFileName);
        auto data = file ? ParseSubSelectionData(*file) : std::nullopt;
        if (data)
            for (const auto& game : data->gameDataArray) add(game.gamePrefabName);
    }
    return names;
}

// The engine is a member with its own initialiser, so it already exists when this body opens the
// headless context and hands it to StartApp.
AppRun::AppRun(bool skipSplash) {
    engine::Screen::SetResolution(kWidth, kHeight);
    engine::OpenHeadless(kWidth, kHeight);
    tinyvale::program::Options options;
    options.headless = true;
    options.skipSplashWaits = skipSplash;
    tinyvale::program::StartApp(engine, options);
}

// The static's initialiser runs once, however often this is called. Order matters: the data folder
// is set before Settings opens, and the shader cache variable before an AppRun creates a GL
// context.
void SetUpProcess() {
    static bool done = [] {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine::Paths::SetDataDir(BenchDataDir("inprocess"));
        // The GL driver's compiled shaders start from nothing, as on a first run (unless told otherwise).
        ::setenv("MESA_SHADER_CACHE_DIR", BenchDataDir("shaders").c_str(), 0);
        engine::Settings::Open();
        tinyvale::program::WirePlatformServices(true, false);
        return true;
    }();
    (void)done;
}

const std::vector<std::string>& BuiltGames() {
    static const std::vector<std::string> games = [] {
        SetUpProcess();
        // Has is asked while this app is alive, after StartApp has run. The names are copied, so
        // the list outlives the probe.
        AppRun probe;
        std::vector<std::string> built;
        for (const auto& name : NamedGames())
            if (engine::Templates::Has(name)) built.push_back(name);
        return built;
    }();
    return games;
}

// Initialize takes the library's own flags out of argv first; whatever is left counts as
// unrecognised and ends the run with 1, before any row is registered.
int RunBenchmarks(int argc, char** argv, void (*registerAll)()) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
