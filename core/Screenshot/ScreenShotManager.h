#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Image.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Camera;
class RenderTexture;
} // namespace engine

namespace Tinyvale::Scripts::Screenshot {

// Reads a game's finished picture: the render texture its camera draws into, or the screen when the
// scene has none. Also keeps one temporary screenshot file.
class ScreenShotManager : public NUX::GameUtils::SingletonBehaviour<ScreenShotManager> {
public:
    static constexpr const char* _screenShotDirectionName = "ScreenShots";
    static constexpr const char* _screenShotFileName = "TempScreenShot";

    std::shared_ptr<engine::RenderTexture> _ssTexture;
    // The camera that draws `_ssTexture`, kept disabled so it costs no frame of its own: it draws once,
    // as it would have at the end of this frame, whenever a picture is taken.
    engine::Ref<engine::Camera> _ssCamera;
    std::function<void()> onScreenShotTakeComplete;

    void Start() override;

    // The picture as plain pixels (rows top to bottom); empty, with a log line, when nothing could be read.
    engine::Image TakeScreenshot();
    engine::Routine TakeScreenshotAndSave();
    bool SaveTextureToFile();
    std::string GetScreenShotDirectoryPath() const;
    std::string GetScreenShotImagePath() const;
    // The temporary screenshot read back; empty when there is none.
    engine::Image GetScreenShot() const;
    void DeletePreviousScreenShot();

private:
    std::string BasePath() const;
    std::string _basePath;
};

} // namespace Tinyvale::Scripts::Screenshot
