/*
 * Turns the current screen into a PNG, stores it in the app's folder and hands the same bytes and
 * file name to the device gallery. SaveToGallery checks the permission first and starts the
 * capture coroutine only when it is granted. The gallery answers through OnVideoSaved, which picks
 * the popup to show. The popup texts come from a string table that Start begins loading, and
 * saving does not wait for it.
 */
#include "core/Common/GallerySaveHandler.h"

#include "core/PluginManager.h"
#include "core/Screenshot/ScreenShotManager.h"
#include "engine/assets/Image.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/services/Localization.h"

namespace Tinyvale::MainApp::Scripts::Common {

std::string GalleryFileName(const std::tm& t) {
    // The tm fields count years from 1900 and months from 0, so tm_year 124 and tm_mon 2 are
    // written as 2024 and 3.
    return "VuvudirAzizevev_" + std::to_string(t.tm_year + 1900) + "_" + std::to_string(t.tm_mon + 1) + "_" +
           std::to_string(t.tm_mday) + "_" + std::to_string(t.tm_hour) + "_" + std::to_string(t.tm_min) + "_" +
           std::to_string(t.tm_sec) + ".png";
}

std::string UniqueFileName(const std::string& name, const std::function<bool(const std::string&)>& taken) {
    if (!taken(name)) return name;
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
    // If a.png and a_2.png are both taken, the result is a_3.png. The loop ends only when taken
    // returns false, so the test must do so for some number.
    for (int n = 2;; ++n) {
        std::string candidate = stem + "_" + std::to_string(n) + ext;
        if (!taken(candidate)) return candidate;
    }
}

std::tm GallerySaveHandler::LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

std::string GallerySaveHandler::AppCopyFolder() {
    return engine::Paths::Join(engine::Paths::DataDir(), "Tinyvale/VuvudirAzizevev/Screenshots");
}

void GallerySaveHandler::Start() { StartCoroutine(StartInit()); }

engine::Routine GallerySaveHandler::StartInit() {
    // The table may arrive after this object is destroyed, so the callback holds a Ref and checks
    // it before writing any member.
    engine::Localization::LoadTable(_localizedStringTable, [self = engine::Ref<GallerySaveHandler>(this)](auto table) {
        if (!self) return;
        self->_currentStringTable = std::move(table);
        // A flag of its own, set even when the table that arrives is null, so the wait below still
        // ends and the texts fall back to their keys.
        self->tableLoaded_ = true;
    });
    co_await engine::WaitUntil([this] { return tableLoaded_; });
    engine::Log::Info("Table Loaded!");
}

std::string GallerySaveHandler::GetLocalizedString(const std::string& key) const {
    // Before the table arrives the key itself is the English text.
    return _currentStringTable ? _currentStringTable->GetLocalizedString(key) : key;
}

void GallerySaveHandler::SaveToGallery() {
    auto& gallery = engine::GallerySaver::Get();
    switch (gallery.CheckPermission(permissionType, mediaType)) {
    case engine::GalleryPermission::Denied:
        engine::Log::Info("Not allowed");
        engine::Log::Info("Take storage Permission in App Setting");
        if (PluginManager* app = PluginManager::Instance())
            app->ShowPopUpWithSingleButton(GetLocalizedString(UNSUCCESSFUL_TITLE), GetLocalizedString(UNSUCCESSFUL_MSG),
                                           GetLocalizedString(OK_BUTTON), {});
        break;
    case engine::GalleryPermission::Granted:
        StartCoroutine(takeScreenshotAndSave());
        break;
    case engine::GalleryPermission::ShouldAsk:
        gallery.RequestPermission(permissionType, mediaType, [](engine::GalleryPermission) {});
        engine::Log::Info("Asking");
        break;
    }
}

engine::Routine GallerySaveHandler::takeScreenshotAndSave() {
    // Waits until the frame has been drawn, so that the capture sees a finished picture.
    co_await engine::WaitForEndOfFrame{};
    auto* shots = Tinyvale::Scripts::Screenshot::ScreenShotManager::Instance();
    if (!shots) {
        engine::Log::Error("Gallery: no screenshot manager in this scene");
        ShowFailure();
        co_return;
    }
    const engine::Image picture = shots->TakeScreenshot();
    std::vector<uint8_t> png;
    // An empty capture and a failed encoding end the same way, before anything is written to disk
    // or sent to the gallery.
    if (picture.Empty() || !engine::EncodePng(picture, png)) {
        engine::Log::Error("Gallery: the picture could not be made into a PNG");
        ShowFailure();
        co_return;
    }
    const std::string folder = AppCopyFolder();
    engine::Files::MakeDirs(folder);
    // Two saves within one second would otherwise share a name and the later would replace the earlier.
    const std::string fileName = UniqueFileName(GalleryFileName(clock()), [&folder](const std::string& n) {
        // Only the app's own folder is searched for the name, not the gallery album.
        return engine::Files::Exists(engine::Paths::Join(folder, n));
    });
    // Losing the app's copy is not fatal: it is logged, and the gallery save that the user asked
    // for goes ahead.
    if (!engine::Files::WriteBytesAtomic(engine::Paths::Join(folder, fileName), png))
        engine::Log::Warning("Gallery: the app's own copy was not written");
    engine::GallerySaver::Get().SaveImage(png, kAlbum, fileName,
                                          [self = engine::Ref<GallerySaveHandler>(this)](bool ok, const std::string& path) {
                                              if (self) self->OnVideoSaved(ok, path);
                                          });
}

// Receives the result of the image save; the user hears of success only from here, not when the
// save is started.
void GallerySaveHandler::OnVideoSaved(bool success, const std::string& path) {
    if (!success) {
        engine::Log::Error("Gallery: the image was not saved");
        ShowFailure();
        return;
    }
    engine::Log::Info("Image saved");
    if (PluginManager* app = PluginManager::Instance())
        app->ShowPopUpWithSingleButton(GetLocalizedString(SUCCESSFUL_TITLE), GetLocalizedString(SUCCESSFUL_MSG),
                                       GetLocalizedString(OK_BUTTON), {});
}

void GallerySaveHandler::ShowFailure() {
    if (PluginManager* app = PluginManager::Instance())
        app->ShowPopUpWithSingleButton(GetLocalizedString(UNSUCCESSFUL_TITLE), GetLocalizedString(FAILED_MSG),
                                       GetLocalizedString(OK_BUTTON), {});
}

} // namespace Tinyvale::MainApp::Scripts::Common
