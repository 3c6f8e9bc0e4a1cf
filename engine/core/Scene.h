#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;

struct Scene {
    int handle = 0;
    int buildIndex = -1;
    std::string name;
    bool isLoaded = false;
    std::vector<GameObject*> GetRootGameObjects() const;
    bool IsValid() const { return buildIndex >= 0; }
};

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    Event<> completed;
};

// Numbered scenes made by registered builder functions; a load replaces the current scene at the end
// of the frame: the old scene's disable/destroy hooks and the unloaded event run before the new scene's
// creation hooks, then the loaded event, then the async operation completes.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(int buildIndex, const std::string& name, Builder builder);
    static bool IsRegistered(int buildIndex);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();

    static Event<const Scene&>& sceneLoaded();
    static Event<const Scene&>& sceneUnloaded();

    // Main loop: performs a requested load. Returns true if a scene was loaded.
    static bool ProcessPendingLoad();
    // Loads at once, for start-up and tests.
    static void LoadSceneNow(int buildIndex);
    static void Reset();
};

} // namespace engine
