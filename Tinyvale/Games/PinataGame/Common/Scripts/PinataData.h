#pragma once
#include <array>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace PinataGame::Common::Scripts {

struct PinataData {
    std::string templateName;     // the pinata's object template in the asset catalogue
    std::string buttonSpriteName; // its strip button's sprite in the "PinataButtons" atlas
    engine::Ref<engine::Transform> buttonTransform;
};

// The ten pinatas in strip order and which one is current.
class PinataDataProvider {
public:
    static constexpr int PinataDataArrayLength = 10;
    static int GetPinataDataLength() { return PinataDataArrayLength; }
    static std::array<PinataData, PinataDataArrayLength>& pinataDataArray();
    // Back to no current pinata.
    static void Initialize() { _currentPinataIndex = -1; }
    // Null (with an error line) for an index past the table.
    static PinataData* GetPinataData(int index, bool setIndex);
    // Null (with an error line) for a name not in the table.
    static PinataData* GetPinataData(const std::string& templateName, bool setIndex);
    static PinataData* GetCurrentPinataData() { return GetPinataData(_currentPinataIndex, true); }
    // The one after the current, wrapping after the last; the first when none is current.
    static PinataData* GetNextPinataData() { return GetPinataData((_currentPinataIndex + 1) % PinataDataArrayLength, true); }
    static int currentIndex() { return _currentPinataIndex; }

private:
    static inline int _currentPinataIndex = -1;
};

} // namespace PinataGame::Common::Scripts
