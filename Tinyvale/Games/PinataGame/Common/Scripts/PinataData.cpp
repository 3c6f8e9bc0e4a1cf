/*
 * Holds the fixed table of pinatas and looks entries up by index or by template name, optionally
 * making the found one current. Failed lookups log an error, return null and leave the current
 * index alone.
 */
#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataData.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace PinataGame::Common::Scripts {

std::array<PinataData, PinataDataProvider::PinataDataArrayLength>& PinataDataProvider::pinataDataArray() {
    // Built on the first call and then shared: callers get the entries themselves, and
    // PinataGameHandler writes the button transforms into them.
    static std::array<PinataData, PinataDataArrayLength> table = {{
        {"Pinata_Dino", "Button_Dino", {}},         {"Pinata_Elephant", "Button_Elephant", {}}, {"Pinata_Fish", "Button_Fish", {}},
        {"Pinata_Giraffe", "Button_Giraffe", {}},   {"Pinata_Octopus", "Button_Octopus", {}},   {"Pinata_Pig", "Button_Pig", {}},
        {"Pinata_Sheep", "Button_Sheep", {}},       {"Pinata_Starfish", "Button_Starfish", {}}, {"Pinata_Unicorn", "Button_Unicorn", {}},
        {"Pinata_Worm", "Button_Worm", {}},
    }};
    return table;
}

PinataData* PinataDataProvider::GetPinataData(int index, bool setIndex) {
    // Also catches the -1 that stands for no current pinata, so GetCurrentPinataData gives null
    // then.
    if (index < 0 || index >= PinataDataArrayLength) {
        engine::Log::Error("Index out of bounds");
        return nullptr;
    }
    if (setIndex) _currentPinataIndex = index;
    return &pinataDataArray()[static_cast<size_t>(index)];
}

PinataData* PinataDataProvider::GetPinataData(const std::string& templateName, bool setIndex) {
    auto& table = pinataDataArray();
    for (int i = 0; i < PinataDataArrayLength; ++i)
        if (table[static_cast<size_t>(i)].templateName == templateName) {
            // Moves the same index that GetNextPinataData counts on from: after entry 9 comes (9 +
            // 1) % 10 = 0.
            if (setIndex) _currentPinataIndex = i;
            return &table[static_cast<size_t>(i)];
        }
    engine::Log::Error("The pinata table holds no pinata named " + templateName);
    return nullptr;
}

} // namespace PinataGame::Common::Scripts
