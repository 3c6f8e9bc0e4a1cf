#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class VideoPlayer;
} // namespace engine

// The flagship promotion's panel: the thumbnail video and a download button whose first press
// goes through the parental gate. The panel starts hidden; ShowQuenbyPromoThumb shows it once
// the promotion's cache is ready.
class QuenbyPromoHandler : public engine::Component {
public:
    engine::Ref<engine::VideoPlayer> morviThumbVideoPlayer;
    engine::Ref<engine::GameObject> morviPromoThumbPanel;

    void Start() override;
    // Bound to the download button.
    void OpenQuenbyInAppStore();
    engine::Routine ShowQuenbyPromoThumb();
    static void OpenNativeAppStore();

    bool isFirstTime() const { return _isFirstTime; }

private:
    bool _isFirstTime = true;
};
