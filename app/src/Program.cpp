#include "app/src/Program.h"

#include <cstdio>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/src/AdsDemo.h"
#include "app/src/DemoScene.h"
#include "app/src/GameCatalogue.h"
#include "app/src/Monkey.h"
#include "app/src/PlatformWiring.h"
#include "engine/platform/AppConfig.h"
#include "app/src/Options.h"
#include "app/src/Playground.h"
#include "Tinyvale/Games/GlowGames/Common/GlowGamesCameraHandler.h"
#include "app/src/Script.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "RyxBase/Samples/FrameworkSamples.h"
#include "RyxBase/Samples/TracingSamples.h"
#include "core/GameRecords.h"
#include "core/PluginManager.h"
#include "core/PluginObject.h"
#include "shell/GameScreen/GameLoader.h"
#include "shell/ShellScenes.h"
#include "shell/Splash/SplashScreenHandler.h"
#include "core/AppScenes.h"
#include "core/BackButtonHandler.h"
#include "core/CommonCanvasHandler.h"
#include "core/SceneHandler.h"
#include "core/TouchBlockHandler.h"
#include "engine/assets/SceneMemory.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/assets/Image.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Links.h"
#include "engine/platform/Paths.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderWarmUp.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowLoop.h"
#include "engine/platform/Settings.h"
#include "engine/physics/LayerMask.h"
#include "engine/services/GallerySaver.h"
#include "engine/services/JsonEventLog.h"
#include "engine/ui/PointerInput.h"
#include "Tinyvale/Games/AllGames.h"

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

// Script positions are fractions from the top-left corner; the engine's screen origin is bottom-left.
engine::Vec2 ToScreen(float fx, float fy) {
    return {fx * float(engine::Screen::width()), (1.f - fy) * float(engine::Screen::height())};
}

void Tap(engine::Engine& engine, engine::Vec2 p) {
    engine::Input::InjectPointer(0, engine::TouchPhase::Began, p);
    engine.Step(kFrameStep);
    engine::Input::InjectPointer(0, engine::TouchPhase::Ended, p);
    engine.Step(kFrameStep);
}

void Drag(engine::Engine& engine, engine::Vec2 from, engine::Vec2 to, float seconds) {
    engine::Input::InjectPointer(0, engine::TouchPhase::Began, from);
    engine.Step(kFrameStep);
    int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrameStep)));
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        engine::Input::InjectPointer(0, engine::TouchPhase::Moved, engine::Vec2::Lerp(from, to, t));
        engine.Step(kFrameStep);
    }
    engine::Input::InjectPointer(0, engine::TouchPhase::Ended, to);
    engine.Step(kFrameStep);
}

void Back(engine::Engine& engine) {
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    engine.Step(kFrameStep);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    engine.Step(kFrameStep);
}

int g_drawEvery = 1; // --draw-every

bool Screenshot(const std::string& path) {
    // With --draw-every the frame just stepped may not have been drawn: draw it now, so the picture
    // is the state the script has reached.
    if (auto* render = engine::RenderSystem::Get(); render && g_drawEvery > 1) {
        render->SetFrameInterval(1);
        render->Render();
        render->SetFrameInterval(g_drawEvery);
    }
    engine::Image image;
    // The picture is what the surface shows, letterbox bars included.
    auto* device = engine::GraphicsDevice::Instance();
    if (!(device ? device->ReadSurface(image) : engine::Renderer::CaptureScreen(image))) {
        engine::Log::Error("screenshot: nothing was drawn, so " + path + " was not written");
        return false;
    }
    std::string dir = engine::Paths::DirName(path);
    if (!dir.empty()) engine::Files::MakeDirs(dir);
    if (!engine::SavePngFile(path, image)) {
        engine::Log::Error("screenshot: could not write " + path);
        return false;
    }
    engine::Log::Info("screenshot written to " + path);
    return true;
}

// Steps frames until `done` holds or `seconds` have passed; false on the timeout.
template <class Pred>
bool StepUntil(engine::Engine& engine, float seconds, Pred done) {
    for (int i = 0, n = static_cast<int>(seconds / kFrameStep); i < n; ++i) {
        if (done()) return true;
        engine.Step(kFrameStep);
    }
    return done();
}

bool SwitchUnderWay(PluginManager& app) {
    auto* scenes = app.sceneHandler();
    auto* touch = app.touchBlockHandler();
    // The switch holds touch from its start to the end of the new screen's reveal.
    return scenes && (scenes->IsSwitching() || scenes->IsAwaitingReveal() || (touch && touch->IsHeldBy(scenes)));
}

// A script's screen switch goes as a finger's would: from a screen a finger can use, after any
// switch under way has revealed its screen, with the popups over it closed (by the back key, as a
// parent would close them) and their slides ended.
void PrepareScreenSwitch(engine::Engine& engine, const char* verb) {
    auto* app = PluginManager::Instance();
    if (!app) return;
    const std::string what = verb;
    // A splash that hands over by itself would cover a switch of ours with its own; the first
    // run's intro and onboarding wait for a finger, and the switch goes from them.
    auto onSplash = [] { return engine::SceneManager::GetActiveScene().buildIndex == KidsAppPlugin::kFirstScene; };
    if (onSplash() && !SplashScreenHandler::ShowsIntroThisRun() &&
        !StepUntil(engine, 15.f, [onSplash] { return !onSplash(); }))
        engine::Log::Warning(what + ": the splash has not handed over; switching from it");
    if (!StepUntil(engine, 15.f, [app] { return !SwitchUnderWay(*app); }))
        engine::Log::Warning(what + ": the screen switch under way has not ended; switching anyway");
    auto* canvas = KidsAppPlugin::CommonCanvasHandler::Instance();
    auto* back = app->backButtonHandler();
    for (int tries = 0; canvas && canvas->ShownPanelCount() > 0 && tries < 8; ++tries) {
        if (!back || back->OpenPopupCount() == 0) {
            engine::Log::Warning(what + ": a popup without a back action stays open over the switch");
            break;
        }
        // Once the slide under way lets go of the back key.
        StepUntil(engine, 3.f, [app] { return !app->IsTouchEnabled(); });
        Back(engine);
        StepUntil(engine, 3.f, [app] { return !app->IsTouchEnabled(); });
    }
}

} // namespace

// In the app: the chosen game goes to the game screen's host, as a tap on its button would do. In
// the demo (no app object) the template is made in place. False, with an error, for a name that
// names no built game.
bool OpenGame(engine::Engine& engine, const std::string& name) {
    auto* app = PluginManager::Instance();
    if (!app || !engine::SceneManager::IsRegistered(static_cast<int>(GameScene::GameScreen))) {
        engine::GameObject* go = engine::Instantiate(name);
        if (!go) engine::Log::Error("open-game: no game template named '" + name + "'");
        else EmitJsonLine({{"event", "game_start"}, {"game", name}});
        engine.Step(kFrameStep);
        return go != nullptr;
    }
    auto built = BuiltGameNames();
    const std::string prefab = GameRecordFor(name).gamePrefabName;
    const auto& scriptOnly = ScriptOnlyGameNames();
    const bool sample = std::find(scriptOnly.begin(), scriptOnly.end(), prefab) != scriptOnly.end() && engine::Templates::Has(prefab);
    if (!sample && std::find(built.begin(), built.end(), prefab) == built.end()) {
        engine::Log::Error("open-game: no built game named '" + name + "'");
        return false;
    }
    PrepareScreenSwitch(engine, "open-game");
    OpenGameScreen(name);
    EmitJsonLine({{"event", "game_start"}, {"game", name}});
    engine.Step(kFrameStep);
    return true;
}

// The scene switcher's way, as a button that opens that screen would go.
bool OpenScene(engine::Engine& engine, int scene) {
    auto* app = PluginManager::Instance();
    if (!app || !engine::SceneManager::IsRegistered(scene)) {
        engine::Log::Error("open-scene: no screen " + std::to_string(scene));
        return false;
    }
    PrepareScreenSwitch(engine, "open-scene");
    app->SwitchScene(static_cast<GameScene>(scene));
    return true;
}

// In the app: the named category's screen opens as a tap on its entry would open it. Until the main
// screen has ordered the categories, the ones with a screen are taken in the list's order, so the
// previous and next arrows have somewhere to go.
bool OpenCategory(engine::Engine& engine, const std::string& name) {
    auto* app = PluginManager::Instance();
    auto list = engine::Files::ReadText(engine::Paths::Join(engine::Paths::AssetsDir(), "Json/Categories.json"));
    auto categories = list ? ParseCategoriesData(*list) : std::nullopt;
    if (!app || !categories || !engine::SceneManager::IsRegistered(static_cast<int>(GameScene::SubSelectionScreen))) {
        engine::Log::Error("open-category: no category screens in this run");
        return false;
    }
    const CategoryData* chosen = nullptr;
    for (const auto& category : categories->categoryDataArray)
        if (category.categoryName == name && KindOf(category) == CategoryKind::CategoryScreen) chosen = &category;
    if (!chosen) {
        engine::Log::Error("open-category: no category named '" + name + "' has a screen");
        return false;
    }
    if (app->orderedCategoryNames.empty())
        for (const auto& category : categories->categoryDataArray)
            if (KindOf(category) == CategoryKind::CategoryScreen) {
                app->orderedCategoryData.push_back(category);
                app->orderedCategoryNames.push_back(category.categoryName);
            }
    const CategoryData category = *chosen; // the list stays ours; steps below may run app code
    PrepareScreenSwitch(engine, "open-category");
    SelectionScreenPreference::CategoryData = category;
    app->SwitchSceneAndWait(GameScene::SubSelectionScreen);
    engine.Step(kFrameStep);
    return true;
}

namespace {

// Runs the commands in order; answers how many of them failed (a screen, category or game that is
// not there, a screenshot not written).
int RunScript(engine::Engine& engine, const ParsedScript& script) {
    using Kind = ScriptCommand::Kind;
    int failed = 0;
    for (const auto& c : script.commands) {
        if (engine.quitRequested()) break;
        bool ok = true;
        switch (c.kind) {
        case Kind::Wait: RunSeconds(engine, c.seconds); break;
        case Kind::Quit: return failed;
        case Kind::Tap: Tap(engine, ToScreen(c.x1, c.y1)); break;
        case Kind::Drag: Drag(engine, ToScreen(c.x1, c.y1), ToScreen(c.x2, c.y2), c.seconds); break;
        case Kind::Back: Back(engine); break;
        case Kind::Screenshot: ok = Screenshot(c.text); break;
        case Kind::OpenGame: ok = OpenGame(engine, c.text); break;
        case Kind::OpenScene: ok = OpenScene(engine, c.scene); break;
        case Kind::OpenCategory: ok = OpenCategory(engine, c.text); break;
        case Kind::Tilt:
            engine::Input::SetAcceleration({c.x1, c.y1, c.x2});
            engine.Step(kFrameStep);
            break;
        case Kind::Shake:
            // The device shaken for the whole time, as a hand would.
            engine::Input::Shake(c.seconds);
            RunSeconds(engine, c.seconds);
            break;
        }
        if (!ok) {
            engine::Log::Error("script line " + std::to_string(c.line) + " failed");
            ++failed;
        }
    }
    return failed;
}

// Each scene's first drawn frame, on the event stream: start-up measurements wait for these.
class FirstFrameReporter : public engine::EngineSystem {
public:
    void Render() override {
        engine::Scene scene = engine::SceneManager::GetActiveScene();
        if (!scene.IsValid() || scene.handle == shown_) return;
        shown_ = scene.handle;
        EmitJsonLine({{"event", "first_frame"}, {"scene", scene.buildIndex}});
    }

private:
    int shown_ = 0;
};

// The splash's zoom and display time drop to nothing, so it hands over on its first frames.
void SkipSplashWaits(const engine::Scene& scene) {
    if (scene.buildIndex != KidsAppPlugin::kFirstScene) return;
    for (auto* root : scene.GetRootGameObjects())
        for (auto* splash : root->GetComponentsInChildren<SplashScreenHandler>(true)) {
            splash->zoomDuration = 0;
            splash->displayDuration = 0;
        }
}

} // namespace

namespace {

// The ways the app's screens and games draw (a tour of them all, each draw's state noted), most
// used first, and a few its buttons and masks may add: each costs the software rasteriser a compile
// of 15-60 ms on first use, so they are drawn while the splash shows.
std::vector<engine::WarmDrawState> AppDrawStates() {
    using engine::BlendMode, engine::StencilMode, engine::FilterMode, engine::TextureWrapMode;
    using State = engine::WarmDrawState;
    std::vector<State> states;
    // Plain pictures, blended and opaque, of every kind of size (the art is drawn at any size; the
    // glyph atlas and some backdrops have sides that are powers of two).
    for (bool opaque : {false, true})
        for (auto [w, h] : {std::pair{false, false}, {true, true}, {false, true}, {true, false}})
            states.push_back(State{.opaque = opaque, .powerOfTwoWidth = w, .powerOfTwoHeight = h});
    states.insert(states.end(), {
        State{.blend = BlendMode::Additive},
        State{.blend = BlendMode::Additive, .powerOfTwoWidth = true, .powerOfTwoHeight = true},
        State{.stencil = StencilMode::VisibleInside},
        State{.opaque = true, .stencil = StencilMode::VisibleInside},
        State{.cutoff = true, .stencil = StencilMode::WriteMask},
        State{.cutoff = true, .opaque = true, .stencil = StencilMode::WriteMask},
        State{.mask = true},
        State{.tiled = true, .fill = true, .wrap = TextureWrapMode::Repeat},
        State{.tiled = true, .opaque = true, .wrap = TextureWrapMode::Repeat},
        State{.waterLine = true},
        State{.shine = true},
        State{.stencil = StencilMode::VisibleOutside},
        State{.cutoff = true, .stencil = StencilMode::EraseMask},
        State{.filter = FilterMode::Point},
    });
    return states;
}

} // namespace

// What both the window and the headless run set up before the first scene.
void StartApp(engine::Engine& engine, const Options& options) {
    engine.AddSystem(std::make_shared<SettingsSaver>(), 1000);
    engine.AddSystem(std::make_shared<FirstFrameReporter>(), engine::RenderSystem::kOrder + 1);
    engine::AudioSystem::Install(engine);
    engine::SceneMemory::Install(engine);
    engine::RenderSystem::Get();
    // The glow games' bloom is built while the splash shows, not as the first glowing game opens.
    if (!options.demo) Tinyvale::Games::GlowGames::Common::PrewarmGlow();
    // So is the GL driver's code for each way the screens draw.
    if (!options.demo)
        engine::ShaderWarmUp::Install(engine, AppDrawStates(), [] {
            return engine::SceneManager::GetActiveScene().buildIndex == KidsAppPlugin::kFirstScene;
        });
    engine::SceneManager::sceneLoaded().Add([](const engine::Scene& s) {
        EmitJsonLine({{"event", "scene_loaded"}, {"scene", s.buildIndex}, {"name", s.name}});
    });
    if (options.demo) RegisterDemoScene();
    else RegisterShellScenes();
    RyxBase::Samples::RegisterFrameworkSamples();
    RyxBase::Samples::RegisterFeedbackTemplates();
    RyxBase::Samples::RegisterTracingSamples();
    RegisterPlayground();
    Tinyvale::Games::RegisterAllGames();
    // Touches reach the objects' own colliders; interaction colliders only serve overlap tests.
    engine::ui::PointerInput::Install(~engine::LayerMask::GetMask("Interaction Layer"));
    if (options.skipSplashWaits) {
        // The first run's intro video and onboarding are splash waits too.
        engine::AppConfig::Set("splash.skipIntro", true);
        engine::SceneManager::sceneLoaded().Add(SkipSplashWaits);
    }
    engine::SceneManager::LoadSceneNow(0);
    if (options.adsDemo && !options.demo) StartAdsDemo();
}

namespace {

MonkeyOptions MonkeyFrom(const Options& options) {
    MonkeyOptions m;
    m.events = options.monkeyEvents;
    m.seed = options.seed;
    m.frameBudgetMs = options.frameBudgetMs;
    return m;
}

int RunHeadless(const Options& options) {
    // No run without a display opens a browser or mail program, or fills the user's pictures folder.
    engine::Links::SetHeadless(true);
    engine::GallerySaver::Set(std::make_shared<engine::LocalGallerySaver>(engine::Paths::Join(engine::Paths::DataDir(), "Pictures")));
    // Thousands of monkey events would bury their failures under the app's chatter.
    if (options.monkeyEvents > 0) engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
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
        // A typo must fail the run, not pass it with the line left out.
        if (!script.errors.empty()) {
            for (auto& e : script.errors) engine::Log::Error("script " + e);
            std::fprintf(stderr, "tinyvale: %s has %zu bad line(s); nothing was run\n", options.scriptPath.c_str(),
                         script.errors.size());
            return 2;
        }
    }

    // A headless run writes only into its data folder: the GL driver's shader cache goes there too.
    const std::string shaderCache = engine::Paths::Join(engine::Paths::DataDir(), "cache/shaders");
    if (engine::Files::MakeDirs(shaderCache)) ::setenv("MESA_SHADER_CACHE_DIR", shaderCache.c_str(), 0);
    engine::Engine engine(engine::EngineConfig{true, options.seed});
    if (!options.demo) KidsAppPlugin::PrefetchPluginSounds();
    engine::Screen::SetResolution(options.width, options.height);
    if (!engine::OpenHeadless(options.width, options.height))
        engine::Log::Warning("No off-screen drawing is possible here; the run goes on without pictures");
    StartApp(engine, options);
    if (options.monkeyEvents > 0) return RunMonkey(engine, MonkeyFrom(options)).tally.failed > 0 ? 1 : 0;

    // Long runs that report through the log need the logic of every frame more than every picture.
    g_drawEvery = options.drawEvery;
    if (options.drawEvery > 1)
        if (auto* render = engine::RenderSystem::Get()) render->SetFrameInterval(options.drawEvery);
    int failed = options.scriptPath.empty() ? 0 : RunScript(engine, script);
    int frames = options.frames >= 0 ? options.frames : (options.scriptPath.empty() ? 600 : 0);
    engine.RunFrames(frames, kFrameStep);
    EmitJsonLine({{"event", "exit"}, {"frames", engine::Time::frameCount()}});
    if (failed > 0) std::fprintf(stderr, "tinyvale: %d script line(s) failed\n", failed);
    return failed > 0 ? 1 : 0;
}

int RunWindow(const Options& options) {
    // The display comes up, then the GL driver loads while the engine and the window do.
    engine::GraphicsDevice::PreloadDriver();
    engine::Engine engine(engine::EngineConfig{false, options.seed});
    engine::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    // The main screen's music is made while the window and its GL context come up.
    if (!options.demo) KidsAppPlugin::PrefetchPluginSounds();
    // The splash's own background, while the splash is made and its first frame drawn.
    std::optional<engine::Color> background;
    if (!options.demo) background = engine::Color::FromRGBA8(0xFFF4D6FF);
    if (!engine::GraphicsDevice::CreateWindowed(window.title, window.width, window.height, background)) return 1;
    StartApp(engine, options);
    return engine::RunWindowed(engine, window);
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
    // Files whose atomic save a kill cut short left only hidden temporary files behind.
    engine::Files::RemoveAtomicWriteLeftovers(engine::Paths::DataDir(), true);
    engine::Settings::Open();
    WirePlatformServices(options->headless, options->logJson);
    // Menus and games are laid out for landscape screens from 21:9 down to 4:3; a narrower window (a
    // portrait one) shows them at 4:3 between bars instead of cropping them.
    engine::GraphicsDevice::SetMinimumAspect(4.f / 3.f);
    int code = 0;
    if (options->headless) {
        code = RunHeadless(*options);
    } else {
        code = RunWindow(*options);
    }
    engine::Settings::Close();
    return code;
}

} // namespace tinyvale::program
