#pragma once
#include "Tinyvale/Games/MainColoring/Common/SwatchButton.h"

namespace Tinyvale::Games::MainColoring::Common::Scripts {

// A paint-drop colour button of the paint game; it reads its colour on its first frame.
class DripColorButton : public SwatchButton {
public:
    void Start() override { TakeColorAndBind(); }

protected:
    void Choose(engine::Color color) override;
    void PlayTap() override;
};

} // namespace Tinyvale::Games::MainColoring::Common::Scripts
