/*
 * Paints splashes onto a picture by scripted stamps and passes the picture's balloon lane to the
 * spawner. The handler registers itself as the manager's current picture and turns paint input off
 * once the paint manager is ready; PaintSplash turns it on just around its own stamp. The prefs
 * component raises the flag that the manager waits for before it slides the picture in.
 */
#include "Tinyvale/Games/PopColoring/Scripts/PaintObject/PaintObjectHandler.h"

#include "Tinyvale/Games/PopColoring/Scripts/Main/BalloonSpawner.h"
#include "Tinyvale/Games/PopColoring/Scripts/Main/PopColoringManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintManager.h"
#include "engine/render/Sprite.h"

namespace Tinyvale::Games::PopColoring::Scripts::PaintObject {

void PaintObjectPrefs::Start() {
    auto* spawner = Main::BalloonSpawner::Instance();
    engine::Transform *l = leftLimit.get(), *r = rightLimit.get();
    if (spawner && l && r) spawner->SetLimits(l->localPosition().x, r->localPosition().x);
    else engine::Log::Warning("PopColoring: a picture without its lane markers or no spawner; balloons keep the old lane");
    // Raised even when the markers or the spawner are missing, or the manager's spawn routine
    // would wait forever.
    isLimitsSet = true;
}

void PaintObjectHandler::Start() {
    if (auto* m = Main::PopColoringManager::Instance()) m->_currentPaintObject = this;
    StartCoroutine(StartRoutine());
}

engine::Routine PaintObjectHandler::StartRoutine() {
    while (_paintManager && !_paintManager->initialized()) co_await engine::NextFrame{};
    if (auto* m = _paintManager.get(); m && m->paintObject()) m->paintObject()->inputEnabled = false;
}

void PaintObjectHandler::PaintSplash(engine::Vec2 screen, const Main::SplashData& data, engine::Color color) {
    engine::PaintManager* m = _paintManager.get();
    if (!m || !m->paintObject() || !data.sprite) return;
    m->brush.SetShape(*data.sprite);
    m->brush.color = color;
    float scale = transform()->localScale().x;
    // Dividing by the picture's scale keeps splashes equally large on pictures of different scale:
    // a brush size of 1 at scale 0.5 becomes 2. A zero scale counts as 1.
    float size = data.brushSize / (scale != 0 ? scale : 1.f);
    m->paintObject()->inputEnabled = true;
    DrawPoint(screen, size, false);
    m->paintObject()->inputEnabled = false;
    engine::Log::Info("PopColoring: a splash painted the " + gameObject()->name);
}

void PaintObjectHandler::DrawPoint(engine::Vec2 screen, float bSize, bool enableStateControllerOnComplete) {
    engine::PaintManager* m = _paintManager.get();
    if (!m || !m->paintObject()) return;
    engine::Vec3 at(screen, 0);
    m->brush.size = bSize;
    m->paintObject()->StampAt(at);
    m->stateController().SetEnabled(false);
    // Shape, rect and size are put back after the second stamp, so the brush keeps them whatever
    // stamping does to it.
    auto shape = m->brush.sourceTexture;
    engine::Rect rect = m->brush.sourceRect;
    m->paintObject()->StampAt(at);
    m->brush.sourceTexture = shape;
    m->brush.sourceRect = rect;
    m->brush.size = bSize;
    if (enableStateControllerOnComplete) m->stateController().SetEnabled(true);
}

} // namespace Tinyvale::Games::PopColoring::Scripts::PaintObject
