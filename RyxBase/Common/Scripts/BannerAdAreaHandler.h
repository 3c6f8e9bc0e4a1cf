#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Canvas;
class Graphic;
class RectTransform;
} // namespace engine::ui

namespace Tinyvale::Games::Common::Scripts {

// A UI strip that reserves the banner ad's height (plus a margin) once the ads have started.
class BannerAdAreaHandler : public engine::Component {
public:
    static constexpr float kMargin = 20.f;

    void Start() override;

private:
    engine::Routine FitToBanner();
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::Graphic> _image;
    engine::Ref<engine::ui::Canvas> _canvas;
};

} // namespace Tinyvale::Games::Common::Scripts
