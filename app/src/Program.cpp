#include "app/src/Program.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/src/DemoScene.h"
#include "app/src/PlatformWiring.h"
#include "app/src/Options.h"
#include "app/src/Script.h"
#include "core/AppScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/services/JsonEventLog.h"

namespace tinyvale::program {
namespace {

constexpr float kFrameStep = 1.f / 60.f;

// A line of the --log-json stream, stamped with the frame and the clock.
void EmitJsonLine(nlohmann::json line) {
    line["frame"] = engine::Time::frameCount();
    line["time"] = engine::Time::unscaledTime();
    engine::JsonEventLog::Emit(line);
}

// Stored settings reach the disk every couple of seconds and at exit, not on every change.
class SettingsSaver : public engine::EngineSystem {
public:
    void PostFrame() override {
        if (engine::Time::unscaledTime() - last_ < 2.f) return;
        last_ = engine::Time::unscaledTime();
        engine::Settings::SaveIfDirty();
    }
    void OnShutdown() override { engine::Settings::SaveIfDirty(); }

private:
    float last_ = 0;
};

void RunSeconds(engine::Engine& engine, float seconds) {
    int frames = static_cast<int>(std::lround(seconds / kFrameStep));
    engine.RunFrames(frames, kFrameStep);
}

bool RunScript(engine::Engine& engine, const ParsedScript& script, const Options& options) {
    using Kind = ScriptCommand::Kind;
    for (const auto& c : script.commands) {
        if (engine.quitRequested()) break;
        switch (c.kind) {
        case Kind::Wait: RunSeconds(engine, c.seconds); break;
        case Kind::Quit: return true;
        case Kind::OpenGame: {
            engine::GameObject* go = engine::Instantiate(c.text);
            if (!go) engine::Log::Error("open-game: no game template named '" + c.text + "'");
            else EmitJsonLine({{"event", "game_start"}, {"game", c.text}});
            engine.Step(kFrameStep);
            break;
        }
        case Kind::Tap:
        case Kind::Drag:
        case Kind::Back:
        case Kind::Screenshot:
            engine::Log::Warning("line " + std::to_string(c.line) + ": this build has no input or renderer yet; skipped");
            engine.Step(kFrameStep);
            break;
        }
    }
    return true;
}

int RunHeadless(const Options& options) {
    ParsedScript script;
    if (!options.scriptPath.empty()) {
        std::ifstream in(options.scriptPath);
        if (!in) {
            std::fprintf(stderr, "tinyvale: cannot read script %s\n", options.scriptPath.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        script = ParseScript(text.str());
        for (auto& e : script.errors) engine::Log::Error("script " + e);
    }

    engine::Engine engine(engine::EngineConfig{true, options.seed});
    engine.AddSystem(std::make_shared<SettingsSaver>(), 1000);
    engine::AudioSystem::Install(engine);
    engine::SceneManager::sceneLoaded().Add([](const engine::Scene& s) {
        EmitJsonLine({{"event", "scene_loaded"}, {"scene", s.buildIndex}, {"name", s.name}});
    });
    if (options.demo) RegisterDemoScene();
    else KidsAppPlugin::RegisterAppScenes();
    engine::SceneManager::LoadSceneNow(0);

    if (!options.scriptPath.empty()) RunScript(engine, script, options);
    int frames = options.frames >= 0 ? options.frames : (options.scriptPath.empty() ? 600 : 0);
    engine.RunFrames(frames, kFrameStep);
    EmitJsonLine({{"event", "exit"}, {"frames", engine::Time::frameCount()}});
    return 0;
}

} // namespace

int Main(int argc, const char* const* argv) {
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tinyvale: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (!options->dataDir.empty()) engine::Paths::SetDataDir(options->dataDir);
    engine::Settings::Open();
    WirePlatformServices(options->headless, options->logJson);
    int code = 0;
    if (options->headless) {
        code = RunHeadless(*options);
    } else {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((!display || !*display) && (!wayland || !*wayland)) {
            std::fprintf(stderr, "tinyvale: no display found; run `tinyvale --headless` (see --help) for a run without a window\n");
            engine::Settings::Close();
            return 1;
        }
        engine::Log::Warning("The window version comes with the renderer; running headless for now");
        code = RunHeadless(*options);
    }
    engine::Settings::Close();
    return code;
}

} // namespace tinyvale::program
