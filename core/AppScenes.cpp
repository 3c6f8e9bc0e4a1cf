#include "core/AppScenes.h"

#include "core/AdsObject.h"
#include "core/PluginManager.h"
#include "core/PluginObject.h"
#include "core/SplashStandIn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace KidsAppPlugin {

namespace {
// Until the splash screen takes over the start, the first scene starts the default music itself.
class FirstSceneMusic : public engine::Component {
public:
    void Start() override {
        if (auto* app = PluginManager::Instance()) app->PlayDefaultBgMusic();
    }
};
} // namespace

void RegisterAppScenes() {
    RegisterPluginObjectTemplate();
    engine::SceneManager::Register(kFirstScene, "Splash", [] {
        CreatePluginObject();
        Scripts::CreateServiceObjects();
        auto* first = engine::GameObject::Create("FirstScene");
        first->AddComponent<FirstSceneMusic>();
        first->AddComponent<Scripts::SplashStandIn>();
    });
}

} // namespace KidsAppPlugin
