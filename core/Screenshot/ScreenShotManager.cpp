/*
 * Captures a picture from the assigned render texture or the screen and keeps a single PNG of it
 * under the data directory. TakeScreenshot does the reading, SaveTextureToFile encodes and writes
 * the result, and TakeScreenshotAndSave runs that as a routine around the end of a frame. The file
 * path is fixed, so each save replaces the one before, and GetScreenShot reads back whatever is
 * there.
 */
#include "core/Screenshot/ScreenShotManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Tinyvale::Scripts::Screenshot {

void ScreenShotManager::Start() {
    _basePath = engine::Paths::DataDir();
    engine::Files::MakeDirs(GetScreenShotDirectoryPath());
}

// The fallback gives the same paths to callers that arrive before Start has filled the field.
std::string ScreenShotManager::BasePath() const { return _basePath.empty() ? engine::Paths::DataDir() : _basePath; }

std::string ScreenShotManager::GetScreenShotDirectoryPath() const {
    return engine::Paths::Join(BasePath(), _screenShotDirectionName);
}

std::string ScreenShotManager::GetScreenShotImagePath() const {
    return engine::Paths::Join(GetScreenShotDirectoryPath(), std::string(_screenShotFileName) + ".png");
}

engine::Image ScreenShotManager::TakeScreenshot() {
    engine::Image image;
    // An enabled camera draws by itself, so only an inactive one is rendered here, and only if it
    // really draws into the texture about to be read.
    if (auto* cam = _ssCamera.get(); cam && _ssTexture && cam->targetTexture == _ssTexture && !cam->isActiveAndEnabled()) cam->Render();
    const bool ok = _ssTexture ? _ssTexture->ReadPixels(image) : engine::Renderer::CaptureScreen(image);
    if (!ok || image.Empty()) {
        engine::Log::Error(_ssTexture ? "Screenshot: the picture's render texture could not be read"
                                      : "Screenshot: the screen could not be read");
        return {};
    }
    return image;
}

bool ScreenShotManager::SaveTextureToFile() {
    const engine::Image image = TakeScreenshot();
    std::vector<uint8_t> png;
    if (image.Empty() || !engine::EncodePng(image, png)) return false;
    return engine::Files::WriteBytesAtomic(GetScreenShotImagePath(), png);
}

void ScreenShotManager::DeletePreviousScreenShot() {
    const std::string path = GetScreenShotImagePath();
    engine::Files::Delete(path);
    engine::Files::Delete(path + ".meta");
}

engine::Routine ScreenShotManager::TakeScreenshotAndSave() {
    // Removed first, so that a failed save does not leave the last picture to be taken for the new
    // one.
    DeletePreviousScreenShot();
    co_await engine::WaitForEndOfFrame{};
    if (!SaveTextureToFile()) engine::Log::Error("Screenshot: the temporary screenshot was not written");
    // Runs after a failed save too, so a listener must check that GetScreenShot returns a picture.
    if (onScreenShotTakeComplete) onScreenShotTakeComplete();
}

engine::Image ScreenShotManager::GetScreenShot() const {
    engine::Image image;
    const std::string path = GetScreenShotImagePath();
    if (!engine::Files::IsFile(path)) return image;
    std::string error;
    if (!engine::LoadPngFile(path, image, &error)) engine::Log::Warning("Screenshot: the temporary screenshot is unreadable: " + error);
    return image;
}

} // namespace Tinyvale::Scripts::Screenshot
