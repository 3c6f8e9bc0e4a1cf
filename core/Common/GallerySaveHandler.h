#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/services/GallerySaver.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class StringTable;
}

namespace Tinyvale::MainApp::Scripts::Common {

// "VuvudirAzizevev_<year>_<month>_<day>_<hour>_<minute>_<second>.png", numbers without leading zeros.
std::string GalleryFileName(const std::tm& localTime);
// `name` when `taken` says it is free, else the same with "_2", "_3", ... before the extension.
std::string UniqueFileName(const std::string& name, const std::function<bool(const std::string&)>& taken);

// Saves a child's picture into the device gallery (and a copy in the app's folder) and tells the
// user how it went in a one-button popup.
class GallerySaveHandler : public NUX::GameUtils::SingletonBehaviour<GallerySaveHandler> {
public:
    static constexpr const char* UNSUCCESSFUL_TITLE = "Unsuccessful";
    static constexpr const char* UNSUCCESSFUL_MSG = "Access to photo library is requires to save images";
    static constexpr const char* OK_BUTTON = "ok";
    static constexpr const char* SUCCESSFUL_TITLE = "Success!";
    static constexpr const char* SUCCESSFUL_MSG = "Screenshot successfully saved to gallery";
    static constexpr const char* FAILED_MSG = "Screenshot could not be saved";
    static constexpr const char* kAlbum = "Tinyvale_VuvudirAzizevev";
    static constexpr engine::PermissionType permissionType = engine::PermissionType::Write;
    static constexpr engine::MediaType mediaType = engine::MediaType::Image;

    // The string table with the popup texts.
    std::string _localizedStringTable = "GalleryMessages";
    // The local time the file names are made from (replaceable for tests).
    std::function<std::tm()> clock = LocalNow;

    void Start() override;
    void SaveToGallery();
    std::string GetLocalizedString(const std::string& key) const;
    void OnVideoSaved(bool success, const std::string& path);

    // The folder of the app's own copies.
    static std::string AppCopyFolder();
    static std::tm LocalNow();

private:
    engine::Routine StartInit();
    engine::Routine takeScreenshotAndSave();
    void ShowFailure();

    std::shared_ptr<const engine::StringTable> _currentStringTable;
    bool tableLoaded_ = false;
};

} // namespace Tinyvale::MainApp::Scripts::Common
