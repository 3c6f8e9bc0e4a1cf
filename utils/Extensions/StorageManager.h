#pragma once
#include <string>

#include "utils/GameUtils/ReadOperation.h"
#include "utils/GameUtils/StorageManager.h"

namespace Library::Extensions {

// The game's copy of the file store: the same operations, plus folder removal.
class StorageManager : public NUX::GameUtils::StorageManager {
public:
    // Deletes one folder inside Storage/ with everything in it; true when a folder was deleted.
    static bool DeleteDirectory(const std::string& folderPath);
};

using ReadOperation = NUX::GameUtils::ReadOperation;

} // namespace Library::Extensions
