#pragma once
#include "Tinyvale/Games/Balloons/Common/BalloonTapHandler.h"

namespace Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts {

// A balloon tap component for templates that pop exactly as the framework's balloon does.
class BalloonSplashHandler : public BalloonTapHandler {};

} // namespace Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts
