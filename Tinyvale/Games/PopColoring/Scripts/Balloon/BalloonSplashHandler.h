#pragma once
#include <memory>
#include <string>

#include "Tinyvale/Games/PopColoring/Scripts/Main/BalloonData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerInput.h"

namespace engine {
class AudioClip;
}

namespace Tinyvale::Games::PopColoring::Scripts::Balloon {

// A press pops the balloon: a burst of its colour, and a splash that paints the picture on screen at
// the press point once it has grown.
class BalloonSplashHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    std::string _popEffectTemplate;
    float _popScaleMultiplier = 1;
    std::string _splashTemplate;
    std::shared_ptr<engine::AudioClip> _splashAudio;
    Main::SplashData _splashData;
    engine::Color _splashColor = engine::Color::White();

    void SetSplashColor(engine::Color color) { _splashColor = color; }
    void SetSplashData(Main::SplashData data) { _splashData = std::move(data); }
    // Screen positions (z 0).
    void SpawnPopEffect(engine::Vec3 screenPosition);
    void SpawnSplash(engine::Vec3 screenPosition);

    void OnPointerDown(engine::ui::PointerEventData& e) override;

private:
    bool popped_ = false;
};

} // namespace Tinyvale::Games::PopColoring::Scripts::Balloon
