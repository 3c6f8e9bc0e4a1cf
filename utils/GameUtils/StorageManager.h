#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace NUX::GameUtils {

class ReadOperation;

// Text and byte files under Storage/ of the app's data folder, read back from there or from the
// read-only data shipped with the app and the app's built-in text resources. File names are
// relative ("MoreApps/list.json"); a name that would leave its folder is refused and logged.
class StorageManager {
public:
    // The writable folder: <data folder>/Storage/ unless Init chose another. Ends in "/".
    static std::string ExternalLocation();
    // The shipped folder, read only; may be a URL, read through the web.
    static std::string InternalLocation();
    static inline const std::string ResourcesLocation = "Storage/";

    // Makes storageLocation (with a "/" added when missing) the writable folder, creating it.
    static void Init(const std::string& storageLocation);
    // Back to the data folder's Storage/.
    static void ResetLocation();
    // Creates every missing folder of the path up to its last "/".
    static void TouchPath(const std::string& storageLocation);

    // prepend + n + append for the next stored counter value n that no file uses yet.
    static std::string GetNewFileName(const std::string& prepend, const std::string& append);

    // A file of that name in the shipped or the writable folder; an absolute path counts when it
    // lies inside one of them.
    static bool IsFileExist(const std::string& path);

    // Replaces the file atomically, making missing folders. False (and a log line) on failure.
    static bool Write(const std::string& file, std::string_view data);
    static bool Write(const std::string& file, const std::vector<uint8_t>& data);

    // The file's text from the writable folder or the built-in resources, else defaultData.
    static std::optional<std::string> ReadNow(const std::string& file, std::optional<std::string> defaultData = std::nullopt);
    static std::optional<std::vector<uint8_t>> ReadBytesNow(const std::string& file);
    // A read that also reaches the shipped folder, over the web where it is a URL; not started.
    static std::shared_ptr<ReadOperation> Read(const std::string& file, std::string defaultData = "");

    // The file's path in the writable folder, else in the shipped folder, else nothing (logged).
    static std::optional<std::string> GetFullPath(const std::string& file);

    // Deletes the plain files directly inside the writable folder; subfolders stay.
    static void EraseEverything();
    // True when the writable folder directly holds no file.
    static bool IsStorageEmpty();
    // Deletes one file; true when a file was deleted.
    static bool Delete(const std::string& filePath);

protected:
    // The name with empty and "." segments dropped, or nothing (logged) when it is empty,
    // absolute, or has a ".." segment, a backslash or a NUL. A file name may not end in "/".
    static std::optional<std::string> SafeName(std::string_view name, bool folder = false);
    // An absolute path that lies strictly inside the writable folder (or the shipped one, when
    // asked), normalised; nothing (logged) otherwise.
    static std::optional<std::string> AbsoluteInside(std::string_view path, bool shippedToo);
    // Deletes a file (or a folder with its contents) named safely under the writable folder, or
    // given by an absolute path inside it; true when something was deleted.
    static bool RemoveAt(std::string_view path, bool folder);

    friend class ReadOperation;
};

} // namespace NUX::GameUtils
