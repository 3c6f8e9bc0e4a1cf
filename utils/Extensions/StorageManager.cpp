/*
 * Passes folder deletion on to RemoveAt and returns its result unchanged.
 */
#include "utils/Extensions/StorageManager.h"

namespace Library::Extensions {

bool StorageManager::DeleteDirectory(const std::string& folderPath) { return RemoveAt(folderPath, true); }

} // namespace Library::Extensions
