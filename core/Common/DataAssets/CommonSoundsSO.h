#pragma once
#include "core/CommonSound.h"

namespace Tinyvale::MainApp::Scripts::Common::DataAssets {

// A data asset naming one of the shared UI sounds, for buttons that play it.
class CommonSoundsSO {
public:
    CommonSound _commonSound = CommonSound::ButtonClick;

    // Through the app object, so the sounds switch is obeyed.
    void PlaySound() const;
};

} // namespace Tinyvale::MainApp::Scripts::Common::DataAssets
