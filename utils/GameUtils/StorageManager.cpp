/*
 * Maps relative file names to paths in a writable folder, a shipped folder and the built-in
 * resources, and does the reading, writing and deleting there. Names pass through SafeName, or
 * AbsoluteInside for absolute paths, before they reach the file system. Writes and deletions touch
 * the writable folder alone, while lookups may fall back to the other places. The chosen folder
 * and the file name counter are shared by all callers.
 */
#include "utils/GameUtils/StorageManager.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "utils/GameUtils/ReadOperation.h"
#include "utils/PlatformSeams.h"

namespace NUX::GameUtils {

namespace Seams = PlatformSeams;

namespace {
// Empty means that no folder was chosen and the default applies; otherwise it ends in "/", since
// names are appended directly.
std::string g_externalOverride;
const char* const kCounterKey = "lastGeneratedIndex";

void Refuse(std::string_view name, std::string_view why) {
    engine::Log::Warning("StorageManager: refused the file name \"" + std::string(name) + "\" (" + std::string(why) + ")");
}

// "a/b.c/d.json" -> "a/b.c/d"; only the last segment loses its extension.
std::string WithoutExtension(const std::string& name) {
    auto slash = name.rfind('/');
    auto dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

// Relies on the folder's trailing "/", which normalising keeps: "/d/Storage/" is no prefix of
// "/d/Storage2/x". The size test rules out the folder itself.
bool StrictlyInside(const std::string& path, const std::string& location) {
    std::string folder = std::filesystem::path(location).lexically_normal().string();
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}
} // namespace

std::string StorageManager::ExternalLocation() {
    return g_externalOverride.empty() ? Seams::DataDir() + "/Storage/" : g_externalOverride;
}

std::string StorageManager::InternalLocation() { return Seams::AssetsDir() + "/Storage/"; }

void StorageManager::Init(const std::string& storageLocation) {
    // An empty location would turn into the file system's root.
    if (storageLocation.empty()) {
        engine::Log::Error("StorageManager: Init needs a folder; the storage location stays " + ExternalLocation());
        return;
    }
    // The new location stays in force even when creating the folder below fails; that failure is
    // only logged.
    g_externalOverride = storageLocation;
    if (g_externalOverride.back() != '/') g_externalOverride += '/';
    if (!Seams::MakeDirs(g_externalOverride)) engine::Log::Error("StorageManager: could not create " + g_externalOverride);
}

void StorageManager::ResetLocation() { g_externalOverride.clear(); }

void StorageManager::TouchPath(const std::string& storageLocation) {
    auto slash = storageLocation.rfind('/');
    // With no "/" at all, or only the leading one, there is no folder to create.
    if (slash == std::string::npos || slash == 0) return;
    if (!Seams::MakeDirs(storageLocation.substr(0, slash)))
        engine::Log::Error("StorageManager: could not create the folders of " + storageLocation);
}

// Rebuilds the name segment by segment, so "a//./b.txt" becomes "a/b.txt". Callers use the
// returned name, not the one they passed in.
std::optional<std::string> StorageManager::SafeName(std::string_view name, bool folder) {
    if (name.empty()) return Refuse(name, "empty"), std::nullopt;
    if (!folder && name.back() == '/') return Refuse(name, "it names a folder"), std::nullopt;
    if (name.front() == '/') return Refuse(name, "absolute"), std::nullopt;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return Refuse(name, "backslash or NUL"), std::nullopt;
    std::string out;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Refused even where the path would end up inside again, as in "a/../b".
        if (part == "..") return Refuse(name, "it would leave Storage/"), std::nullopt;
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // Reached by names such as ".", which have no segment left; a folder deletion can therefore
    // not hit the storage folder itself.
    if (out.empty()) return Refuse(name, "no file name"), std::nullopt;
    return out;
}

std::optional<std::string> StorageManager::AbsoluteInside(std::string_view path, bool shippedToo) {
    // Resolves ".." before the prefix test, so "/d/Storage/../x" is compared as "/d/x" and
    // refused.
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    if (StrictlyInside(normal, ExternalLocation())) return normal;
    if (shippedToo && StrictlyInside(normal, InternalLocation())) return normal;
    Refuse(path, "outside Storage/");
    return std::nullopt;
}

std::string StorageManager::GetNewFileName(const std::string& prepend, const std::string& append) {
    for (;;) {
        int n = Seams::GetInt(kCounterKey, 0) + 1;
        // The counter is saved before the name is tested, so a number is used up even if no file
        // is ever written under it. With 4 stored, the first try is 5; if that file exists, the
        // next is 6.
        Seams::SetInt(kCounterKey, n);
        Seams::SaveSettings();
        std::string name = prepend + std::to_string(n) + append;
        if (!IsFileExist(name)) return name;
    }
}

bool StorageManager::IsFileExist(const std::string& path) {
    // Absolute paths may lie in either folder; relative names are looked up in both.
    if (!path.empty() && path.front() == '/') {
        auto inside = AbsoluteInside(path, true);
        return inside && Seams::IsFile(*inside);
    }
    auto name = SafeName(path);
    return name && (Seams::IsFile(InternalLocation() + *name) || Seams::IsFile(ExternalLocation() + *name));
}

namespace {
// Expects a name that SafeName has already returned, because it is joined to the folder unchecked.
bool WriteAt(const std::string& file, const void* data, size_t size) {
    std::string full = StorageManager::ExternalLocation() + file;
    // A failure here is only logged; the write that follows decides the result.
    StorageManager::TouchPath(full);
    if (Seams::WriteBytesAtomic(full, data, size)) return true;
    engine::Log::Error("StorageManager: could not write " + full);
    return false;
}
} // namespace

bool StorageManager::Write(const std::string& file, std::string_view data) {
    auto name = SafeName(file);
    return name && WriteAt(*name, data.data(), data.size());
}

bool StorageManager::Write(const std::string& file, const std::vector<uint8_t>& data) {
    auto name = SafeName(file);
    return name && WriteAt(*name, data.data(), data.size());
}

std::optional<std::string> StorageManager::ReadNow(const std::string& file, std::optional<std::string> defaultData) {
    auto name = SafeName(file);
    if (!name) return defaultData;
    std::string path = ExternalLocation() + *name;
    if (Seams::IsFile(path)) {
        if (auto text = Seams::ReadText(path)) return text;
        engine::Log::Error("StorageManager: could not read " + path);
        // A file that exists but can't be read yields the default, not the built-in text, so an
        // older shipped version doesn't silently take its place.
        return defaultData;
    }
    // Built-in texts are keyed without extension: "a/list.json" is looked up as "Storage/a/list".
    if (auto resource = Seams::BuiltInText(ResourcesLocation + WithoutExtension(*name))) return resource;
    return defaultData;
}

// Bytes come from the writable folder alone. A missing file gives nullopt silently, an unreadable
// one also logs an error.
std::optional<std::vector<uint8_t>> StorageManager::ReadBytesNow(const std::string& file) {
    auto name = SafeName(file);
    if (!name) return std::nullopt;
    std::string path = ExternalLocation() + *name;
    if (!Seams::IsFile(path)) return std::nullopt;
    auto bytes = Seams::ReadBytes(path);
    if (!bytes) engine::Log::Error("StorageManager: could not read " + path);
    return bytes;
}

std::shared_ptr<ReadOperation> StorageManager::Read(const std::string& file, std::string defaultData) {
    // The name is checked only when the operation runs, so a bad one is reported through its error
    // and callback.
    return std::make_shared<ReadOperation>(file, std::move(defaultData));
}

std::optional<std::string> StorageManager::GetFullPath(const std::string& file) {
    auto name = SafeName(file);
    if (!name) return std::nullopt;
    // The writable copy wins over a shipped file of the same name.
    std::string external = ExternalLocation() + *name;
    if (Seams::IsFile(external)) return external;
    std::string internal = InternalLocation() + *name;
    if (Seams::IsFile(internal)) return internal;
    engine::Log::Warning(internal + " Doesn't exist");
    return std::nullopt;
}

void StorageManager::EraseEverything() {
    std::string folder = ExternalLocation();
    if (!Seams::IsDirectory(folder)) return;
    // One failed deletion is logged and the loop goes on with the remaining files.
    for (const std::string& f : Seams::ListFiles(folder))
        if (!Seams::DeleteFile(folder + f)) engine::Log::Error("StorageManager: could not delete " + folder + f);
}

bool StorageManager::IsStorageEmpty() { return Seams::ListFiles(ExternalLocation()).empty(); }

bool StorageManager::RemoveAt(std::string_view path, bool folder) {
    std::optional<std::string> full;
    if (!path.empty() && path.front() == '/') {
        // Passing false leaves out the shipped folder, so an absolute path into it is refused.
        full = AbsoluteInside(path, false);
    } else if (auto name = SafeName(path, folder)) {
        full = ExternalLocation() + *name;
    }
    // The target must be of the requested kind: asking to delete a file never removes a folder. A
    // missing target returns false without an error, which is kept for deletions that fail.
    if (!full || !(folder ? Seams::IsDirectory(*full) : Seams::IsFile(*full))) return false;
    if (folder ? Seams::DeleteTree(*full) : Seams::DeleteFile(*full)) return true;
    engine::Log::Error("StorageManager: could not delete " + *full);
    return false;
}

bool StorageManager::Delete(const std::string& filePath) { return RemoveAt(filePath, false); }

} // namespace NUX::GameUtils
