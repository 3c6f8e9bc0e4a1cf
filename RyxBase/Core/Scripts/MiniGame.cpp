/*
 * Marks the start and end of a game. Awake stores the start time, and Start calls the overridable
 * InitGame, which raises onGameInit. EndGame logs the object's name and raises onGameComplete, at
 * once or after a delay. Sounds go to the app's PluginManager and are skipped when there is none.
 */
#include "RyxBase/Core/Scripts/MiniGame.h"

#include "core/Log.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "utils/Extensions/BehaviourExtensions.h"

namespace RyxBase::Core::Scripts {

void MiniGame::Awake() { miniGameStartTime = engine::Time::time(); }

void MiniGame::Start() { InitGame(); }

void MiniGame::InitGame() { onGameInit.Invoke(); }

void MiniGame::EndGame() {
    KidsAppPlugin::Modules::Misc::Log::Print("Game Ended: " + gameObject()->name);
    onGameComplete.Invoke();
}

void MiniGame::EndGame(float delay) {
    Library::Extensions::BehaviourExtensions::Invoke(this, [this] { EndGame(); }, delay);
}

void MiniGame::PlaySound(AudioClipPtr audioClip) {
    if (auto* app = PluginManager::Instance()) app->PlaySound(std::move(audioClip));
}

void MiniGame::PlayBgSound(AudioClipPtr audioClip) {
    if (auto* app = PluginManager::Instance()) app->ChangeBgSound(std::move(audioClip));
}

std::string MiniGame::GetTimeGroups(float time) {
    struct Bucket {
        float below;
        const char* name;
    };
    static constexpr Bucket kBuckets[] = {
        {5, "0-5 seconds"},     {10, "6-10 seconds"},  {15, "11-15 seconds"}, {20, "16-20 seconds"},
        {25, "21-25 seconds"},  {30, "26-30 seconds"}, {35, "31-35 seconds"}, {40, "36-40 seconds"},
        {45, "41-45 seconds"},  {60, "46-60 seconds"},
    };
    // The first threshold above the time wins, so the table must stay in ascending order. A time
    // of 5 fails 5 < 5 and gets "6-10 seconds"; 60 passes no test and falls through to "1+
    // minute".
    for (const Bucket& b : kBuckets)
        if (time < b.below) return b.name;
    return "1+ minute";
}

} // namespace RyxBase::Core::Scripts
