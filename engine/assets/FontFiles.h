#pragma once
#include <mutex>
#include <string>

typedef struct FT_LibraryRec_* FT_Library;

namespace engine {

// Asks fontconfig for a font file. Returns "" unless the match's family contains requiredFamily,
// because fontconfig always answers with some font even when the one asked for is missing.
std::string FindFontFile(const std::string& pattern, const std::string& requiredFamily);

// The one FreeType library all faces are opened from (null if FreeType failed to start).
// Opening and closing faces must hold FreeTypeMutex(); each face then guards itself.
FT_Library FreeTypeLibrary();
std::mutex& FreeTypeMutex();

} // namespace engine
