#pragma once
#include "Tinyvale/Games/MainColoring/Common/SwatchButton.h"

namespace Tinyvale::Games::MainColoring::Common::Scripts {

// A round colour button of the main colouring game; it reads its colour when it is created.
class MainColorButton : public SwatchButton {
public:
    void Awake() override { TakeColorAndBind(); }

protected:
    void Choose(engine::Color color) override;
    void PlayTap() override;
};

} // namespace Tinyvale::Games::MainColoring::Common::Scripts
