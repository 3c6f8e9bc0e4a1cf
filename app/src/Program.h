#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace tinyvale::program {
struct Options;

// The whole program: parses the command line, runs headless or in a window, returns the exit code.
int Main(int argc, const char* const* argv);

// For in-process drivers such as the benchmarks: what the program sets up on its engine before the
// first scene (the splash is loaded at the end), and a game opened by its template name as the
// script's open-game does.
void StartApp(engine::Engine& engine, const Options& options);
bool OpenGame(engine::Engine& engine, const std::string& name);
// A screen by number and a category's screen by its name, as the script's open-scene and
// open-category do.
bool OpenScene(engine::Engine& engine, int scene);
bool OpenCategory(engine::Engine& engine, const std::string& name);
}
