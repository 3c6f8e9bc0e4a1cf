/*
 * Drives the app with random but repeatable input and reports what it found. A run lists the stops
 * it can reach, then for each event jumps to the next stop if its turn has come, gathers the
 * points worth touching, takes an event from the seeded generator and plays it frame by frame. The
 * engine is stepped in one method, so the time watch, the wait for worker threads and the hang
 * guard apply to each frame. The crash text is set before each jump and event, so a death names
 * the one under way.
 */
#include "app/src/Monkey.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

#include "app/src/GameCatalogue.h"
#include "app/src/MonkeyEvents.h"
#include "app/src/MonkeyGuards.h"
#include "app/src/MonkeyWatch.h"
#include "core/AppScenes.h"
#include "core/GameRecords.h"
#include "core/PluginManager.h"
#include "core/SceneHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/services/TaskRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/GameScreen/GameLoader.h"

namespace tinyvale::program {
namespace {

// Scene numbers are small; screens added later are found without naming them here.
constexpr int kHighestScene = 63;
// How long a jump may wait for the app to settle before the monkey goes on regardless (the
// watchers report what is stuck).
constexpr float kSettleSeconds = 20.f;

// CPU time of the calling thread, so sleeping or waiting for other threads does not count against
// a frame's budget.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The second number in statm counts resident pages. The page size goes to kilobytes first: 51200
// pages of 4096 bytes are 51200 * 4 / 1024 = 200. Returns 0 if the file can't be read.
long ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

bool Inside(engine::Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < float(engine::Screen::width()) && p.y < float(engine::Screen::height());
}

// Centres of what invites a touch: interactable UI controls and colliders, on screen.
std::vector<engine::Vec2> TouchTargets() {
    std::vector<engine::Vec2> out;
    if (!engine::World::HasCurrent()) return out;
    engine::Camera* camera = engine::Camera::main();
    for (const auto& owned : engine::World::Current().Objects()) {
        engine::GameObject* go = owned.get();
        if (!go || !go->activeInHierarchy()) continue;
        for (const auto& c : go->Components()) {
            if (!c || !c->enabled()) continue;
            if (auto* s = dynamic_cast<engine::ui::Selectable*>(c.get())) {
                auto* graphic = go->GetComponent<engine::ui::Graphic>();
                auto* rect = dynamic_cast<engine::ui::RectTransform*>(go->transform());
                // A control needs a graphic and a rect to have a place on screen, and one that is
                // not interactable invites no touch. This skips the one component, so a collider
                // on the same object still counts.
                if (!s->IsInteractable() || !graphic || !rect) continue;
                engine::Vec3 corners[4];
                rect->GetWorldCorners(corners);
                // Corners 0 and 2 lie opposite each other, so their midpoint is the centre even
                // for a rotated rect.
                engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
                auto* canvas = graphic->canvas();
                engine::Vec2 p = engine::ui::UiWorldToScreen(canvas ? canvas->rootCanvas() : nullptr, centre);
                if (Inside(p)) out.push_back(p);
            } else if (auto* col = dynamic_cast<engine::Collider2D*>(c.get()); col && camera) {
                engine::Vec3 s = camera->WorldToScreenPoint(col->bounds().center);
                if (Inside(s.xy())) out.push_back(s.xy());
            }
        }
    }
    return out;
}

PluginManager* App() { return PluginManager::Instance(); }

bool InTransition() {
    auto* app = App();
    auto* scenes = app ? app->sceneHandler() : nullptr;
    // A new screen that still waits for its reveal counts as in transition. With no app or scene
    // handler the answer is false.
    return scenes && (scenes->IsSwitching() || scenes->IsAwaitingReveal());
}

class MonkeyRun {
public:
    MonkeyRun(engine::Engine& engine, const MonkeyOptions& o)
        : engine_(engine), o_(o), events_(o.seed), watch_(o.seed, o.frameBudgetMs) {}

    MonkeyReport Run();

private:
    void Frame();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Perform(const MonkeyEvent& e);
    void Touches(const MonkeyEvent& e);
    void Settle();
    void Jump(const MonkeyStop& stop);
    std::string ScreenName() const;
    std::string PlayedGame() const;
    std::string EventContext(int event, const std::string& screen, const std::string& what) const {
        return "monkey: the program died at event " + std::to_string(event) + " (seed " + std::to_string(o_.seed) +
               ", screen " + screen + ", " + what + ")";
    }

    engine::Engine& engine_;
    MonkeyOptions o_;
    MonkeyEventGenerator events_;
    MonkeyWatch watch_;
    // Members are set up in the order they are declared, so o_ has to stay above this one.
    HangGuard hangs_{o_.hangSeconds};
    MonkeyReport report_;
    std::vector<CategoryData> categoryScreens_;
    int categoryTurn_ = 0;
    bool quitSeen_ = false;
};

// The one place the engine is stepped. The CPU time is taken before the wait for the workers, so
// that wait is not charged to the frame.
void MonkeyRun::Frame() {
    watch_.BeforeFrame();
    double start = ThreadCpuMs();
    // Steps on past a quit the app asked for (its exit popup's yes): the run goes on as if the
    // child had opened the app again.
    engine_.Step(o_.frameStep);
    watch_.AfterFrame(ThreadCpuMs() - start);
    // Service work on the worker threads finishes before the next frame, so its results land on
    // the same frame in every run with this seed.
    engine::TaskRunner::WaitIdle(2.0);
    hangs_.FrameDone();
    if (engine_.quitRequested() && !quitSeen_) {
        quitSeen_ = true;
        std::printf("monkey: the app asked to quit at event %d; the run goes on\n", watch_.eventIndex());
    }
}

// Plays all fingers on a shared frame count. A finger down at 0 and up at 4 begins at frame 0,
// moves at a quarter, half and three quarters of its way, and ends at frame 4. upFrame must be
// later than downFrame, or no end is sent for that finger.
void MonkeyRun::Touches(const MonkeyEvent& e) {
    int last = 0;
    for (const auto& f : e.fingers) last = std::max(last, f.upFrame);
    for (int frame = 0; frame <= last; ++frame) {
        for (size_t i = 0; i < e.fingers.size(); ++i) {
            const MonkeyFinger& f = e.fingers[i];
            int id = static_cast<int>(i);
            if (frame == f.downFrame) {
                engine::Input::InjectPointer(id, engine::TouchPhase::Began, f.from);
            } else if (frame > f.downFrame && frame < f.upFrame) {
                float t = float(frame - f.downFrame) / float(f.upFrame - f.downFrame);
                engine::Input::InjectPointer(id, engine::TouchPhase::Moved, engine::Vec2::Lerp(f.from, f.to, t));
            } else if (frame == f.upFrame) {
                engine::Input::InjectPointer(id, engine::TouchPhase::Ended, f.to);
            }
        }
        Frame();
    }
}

void MonkeyRun::Perform(const MonkeyEvent& e) {
    switch (e.kind) {
    case MonkeyEventKind::Tap:
    case MonkeyEventKind::Drag:
    case MonkeyEventKind::LongPress:
    case MonkeyEventKind::MultiTouch: Touches(e); break;
    case MonkeyEventKind::Back:
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        // A frame between press and release lets the app see the key go down.
        Frame();
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Frame();
        break;
    case MonkeyEventKind::FocusLoss:
        engine_.SetFocus(false);
        Frames(e.awayFrames);
        engine_.SetFocus(true);
        Frame();
        break;
    case MonkeyEventKind::Tilt:
        engine::Input::SetAcceleration(e.tilt);
        Frame();
        break;
    case MonkeyEventKind::Shake:
        // Input takes seconds while the event counts frames: 30 frames at a step of 0.02 are 0.6
        // seconds, so the shake covers the frames run next.
        engine::Input::Shake(static_cast<float>(e.shakeFrames) * o_.frameStep);
        Frames(e.shakeFrames);
        break;
    }
    Frames(e.waitFrames);
}

// Until no switch is under way and touch is free, or long enough that the watchers have said
// what is stuck.
void MonkeyRun::Settle() {
    // Counted in frames of app time, not real time: at a step of 0.02 the 20 seconds are about
    // 1000 frames. frameStep must be above zero.
    const int limit = static_cast<int>(kSettleSeconds / o_.frameStep);
    for (int i = 0; i < limit; ++i) {
        auto* app = App();
        if (app && !InTransition() && !app->IsTouchEnabled()) return;
        Frame();
    }
}

// Settles first, so that a switch does not start on top of another unless the wait ran out, then
// settles again on the new screen before reporting the arrival.
void MonkeyRun::Jump(const MonkeyStop& stop) {
    Settle();
    auto* app = App();
    if (!app) {
        watch_.Fail("the app object is gone; no screen can be reached");
        return;
    }
    if (!stop.game.empty()) {
        OpenGameScreen(stop.game);
    } else if (stop.scene == static_cast<int>(GameScene::MoreAppsScreen)) {
        // The app opens the more-apps screen with a plain switch; it does not reveal itself.
        app->SwitchScene(GameScene::MoreAppsScreen);
    } else {
        // This screen goes by the chosen category, so one is chosen here in turn: with three
        // categories, visits take 0, 1, 2 and then 0 again.
        if (stop.scene == static_cast<int>(GameScene::SubSelectionScreen) && !categoryScreens_.empty())
            SelectionScreenPreference::CategoryData = categoryScreens_[size_t(categoryTurn_++) % categoryScreens_.size()];
        app->SwitchSceneAndWait(static_cast<GameScene>(stop.scene));
    }
    // Settle may return without stepping at all, so one frame is run first to let the switch get
    // under way.
    Frame();
    Settle();
    watch_.ArrivedAt(stop.Name(), engine::World::Current().ObjectCount());
}

// Empty unless the game screen is active and its loader has a game root, so a game with no root
// yet is not counted as played.
std::string MonkeyRun::PlayedGame() const {
    auto* loader = GameLoader::Instance();
    if (engine::SceneManager::GetActiveScene().buildIndex != static_cast<int>(GameScene::GameScreen) || !loader ||
        !loader->gameRoot())
        return {};
    return SubSelectionScreenPreference::gameData.gamePrefabName;
}

std::string MonkeyRun::ScreenName() const {
    std::string name = engine::SceneManager::GetActiveScene().name;
    std::string game = PlayedGame();
    return game.empty() ? name : name + "/" + game;
}

MonkeyReport MonkeyRun::Run() {
    InstallCrashContext();
    SetCrashContext("monkey: the program died before the first event");
    if (auto* render = engine::RenderSystem::Get()) render->SetFrameInterval(o_.drawEvery);
    report_.stops = DiscoverMonkeyStops();
    categoryScreens_ = CategoryScreens();
    std::string names;
    for (const auto& s : report_.stops) names += (names.empty() ? "" : ", ") + s.Name();
    std::printf("monkey: %d events, seed %u, stops: %s\n", o_.events, o_.seed, names.c_str());
    std::fflush(stdout);

    // The first share goes to the start as it comes (splash, then the main screen); each later one
    // to the next stop, round and round.
    const int stops = static_cast<int>(report_.stops.size());
    // An even share for the start and each stop, capped by eventsPerStop: 1000 events and 9 stops
    // give 100, or 40 if that is the cap. It is at least 1, as the loop divides by it; the inner
    // max keeps clamp's upper bound from falling below its lower one.
    const int perStop = std::clamp(o_.events / (stops + 1), 1, std::max(1, o_.eventsPerStop));
    watch_.CheckSettings();
    for (int i = 0; i < o_.events; ++i) {
        // Begun before the jump, so trouble on the way to a stop is booked to this event.
        watch_.BeginEvent(i, ScreenName());
        if (i > 0 && i % perStop == 0 && stops > 0) {
            // With 40 events a stop, event 40 goes to stop 0 and event 80 to stop 1; with 9 stops,
            // event 400 is back at stop 0.
            const MonkeyStop& stop = report_.stops[size_t((i / perStop - 1) % stops)];
            if ((i / perStop) % 20 == 0) {
                std::printf("monkey: event %d, %zu objects, %ld MB resident\n", i, engine::World::Current().ObjectCount(),
                            ResidentMegabytes());
                std::fflush(stdout);
            }
            watch_.SetScreen(watch_.screen() + ", jumping to " + stop.Name());
            SetCrashContext(EventContext(i, watch_.screen(), "the jump"));
            Jump(stop);
            watch_.SetScreen(ScreenName());
        }
        // The modulo needs a settingsEvery other than zero.
        if (i % o_.settingsEvery == 0) watch_.CheckSettings();

        MonkeyScreen screen;
        screen.width = engine::Screen::width();
        screen.height = engine::Screen::height();
        screen.multiTouch = engine::Input::multiTouchEnabled() || engine::Device::MultiTouchEnabled();
        // Gathered anew for each event, since the last one may have moved or removed what was
        // there.
        screen.targets = TouchTargets();
        MonkeyEvent e = events_.Next(screen);
        SetCrashContext(EventContext(i, watch_.screen(), e.Describe()));
        Perform(e);

        // Counted after the event, so one that led to another screen counts for the screen it
        // ended on.
        report_.eventsByScreen[engine::SceneManager::GetActiveScene().name]++;
        report_.eventsByKind[MonkeyEventKindName(e.kind)]++;
        if (auto game = PlayedGame(); !game.empty()) report_.eventsByGame[game]++;
        // Runs on the last event and before EndEvent, so a failure is still booked to an event.
        if (i + 1 == o_.events) watch_.CheckSettingsSurviveReopen();
        watch_.EndEvent();
    }
    SetCrashContext("monkey: the program died after the last event (seed " + std::to_string(o_.seed) + ")");

    std::string missed;
    auto counts = [](const std::map<std::string, int>& by) {
        std::string out;
        for (auto& [name, n] : by) out += (out.empty() ? "" : ", ") + name + " " + std::to_string(n);
        return out.empty() ? std::string("none") : out;
    };
    // Lists the games that no event ended in, so one that never got a game root shows up here.
    for (const auto& s : report_.stops)
        if (!s.game.empty() && !report_.eventsByGame.count(s.game)) missed += (missed.empty() ? "" : ", ") + s.game;
    std::printf("monkey: events by kind: %s\n", counts(report_.eventsByKind).c_str());
    std::printf("monkey: events by screen: %s\n", counts(report_.eventsByScreen).c_str());
    std::printf("monkey: events by game: %s\n", counts(report_.eventsByGame).c_str());
    if (!missed.empty()) std::printf("monkey: built games not reached: %s\n", missed.c_str());
    std::printf("monkey: %lld frames stepped (%.0f s of app time); the slowest took %.1f ms of CPU time, at event %d\n",
                static_cast<long long>(engine::Time::frameCount()), engine::Time::unscaledTime(), watch_.slowestFrameMs(),
                watch_.slowestFrameEvent());
    if (auto* render = engine::RenderSystem::Get()) render->SetFrameInterval(1);
    report_.tally = watch_.tally();
    std::printf("%s\n", report_.tally.Summary().c_str());
    std::fflush(stdout);
    return report_;
}

} // namespace

std::string MonkeyStop::Name() const {
    if (!game.empty()) return "game " + game;
    return "scene " + std::to_string(scene);
}

// Scenes come first in number order, then the games. The first scene is left out, and so is the
// bare game screen, which needs a game chosen; each game gets its own stop instead, with -1 for
// the scene, as Name and Jump go by the game when there is one.
std::vector<MonkeyStop> DiscoverMonkeyStops() {
    std::vector<MonkeyStop> out;
    for (int scene = 0; scene <= kHighestScene; ++scene) {
        if (scene == KidsAppPlugin::kFirstScene || scene == static_cast<int>(GameScene::GameScreen)) continue;
        if (engine::SceneManager::IsRegistered(scene)) out.push_back({scene, {}});
    }
    if (engine::SceneManager::IsRegistered(static_cast<int>(GameScene::GameScreen))) {
        for (auto& game : BuiltGameNames()) out.push_back({-1, game});
        // The samples and the demo are out of the menus but still opened by scripts: they get played too.
        for (auto& game : ScriptOnlyGameNames())
            if (engine::Templates::Has(game)) out.push_back({-1, game});
    }
    return out;
}

MonkeyReport RunMonkey(engine::Engine& engine, const MonkeyOptions& options) { return MonkeyRun(engine, options).Run(); }

} // namespace tinyvale::program
