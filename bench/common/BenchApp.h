#pragma once
// The app as the bench programs run it: on a fresh headless engine at 1280x720, with the list of
// games the data names and this build has.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace bench {

constexpr float kStep = 1.f / 60.f;
constexpr int kWidth = 1280, kHeight = 720;
extern const int kMainScreen, kGameScreen;

// A fresh folder of this process under /tmp for `what`.
std::string BenchDataDir(const std::string& what);

// Quiet logs, a data folder of its own and the platform services wired, once per process.
void SetUpProcess();

// The app on a fresh headless engine at 1280x720, as the program starts it.
struct AppRun {
    engine::Engine engine{engine::EngineConfig{true, 12345}};
    explicit AppRun(bool skipSplash = true);
};

// A bench program's main: its rows registered by `registerAll`, then run as the command line asks.
int RunBenchmarks(int argc, char** argv, void (*registerAll)());

// Every game the data names: the catalogue's game templates and the games of the category files.
std::vector<std::string> NamedGames();
// The named games that have a template in this build.
const std::vector<std::string>& BuiltGames();

} // namespace bench
