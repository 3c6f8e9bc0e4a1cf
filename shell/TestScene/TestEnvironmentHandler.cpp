#include "shell/TestScene/TestEnvironmentHandler.h"

#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Tinyvale::MainApp::Scripts::TestScene {

void TestEnvironmentHandler::Start() { StartCoroutine(StartGames()); }

engine::Routine TestEnvironmentHandler::StartGames() {
    std::vector<engine::Ref<engine::GameObject>> active;
    for (const auto& go : engine::Engine::Instance()->world().Objects())
        if (go && go->activeInHierarchy()) active.emplace_back(go.get());
    // Collected first: a game that makes objects in its StartGame must not change the list under us.
    for (auto& ref : active) {
        auto* go = ref.get();
        if (!go || !go->activeInHierarchy()) continue;
        if (auto* game = go->GetComponent<IGameHandler>()) game->StartGame();
    }
    co_await engine::NextFrame{};
}

} // namespace Tinyvale::MainApp::Scripts::TestScene
