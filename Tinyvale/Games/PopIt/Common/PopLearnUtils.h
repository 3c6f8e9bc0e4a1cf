#pragma once
#include <cstdint>

#include "RyxBase/Common/Scripts/TutorialMode.h"
#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "core/Vibrator.h"

namespace Tinyvale::Games::Pop_Learn::Common::Scripts {

// Shortcuts the pop-it games use on every pop.
struct PopLearnUtils {
    static constexpr int64_t vibrationMilliseconds = 50;
    static void Vibrate() { Vibrator::Vibrate(vibrationMilliseconds); }
    // Prepare and show the scene's hint hand; nothing when the scene has none.
    static void SetTutorialMode(Tinyvale::Games::Common::Scripts::TutorialMode mode, engine::Transform* targetPosition,
                                engine::Transform* startPosition) {
        if (auto* hints = Tinyvale::Games::Common::Scripts::TutorialPrefsHandler::Instance())
            hints->SetMode(mode, targetPosition, startPosition);
    }
    static void ShowTutorial() {
        if (auto* hints = Tinyvale::Games::Common::Scripts::TutorialPrefsHandler::Instance()) hints->Show(true);
    }
};

} // namespace Tinyvale::Games::Pop_Learn::Common::Scripts
