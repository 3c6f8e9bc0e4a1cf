/*
 * Caches the canvas in Awake so that Start can set its camera; after a later change of main
 * camera, UpdateCamera has to be called again.
 */
#include "RyxBase/Core/Scripts/CanvasCameraSetter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace RyxBase::Core::Scripts {

void CanvasCameraSetter::Awake() { _canvas = GetComponent<engine::ui::Canvas>(); }

void CanvasCameraSetter::Start() {
    if (updateCameraOnStart) UpdateCamera();
}

void CanvasCameraSetter::UpdateCamera() {
    if (_canvas) _canvas->worldCamera = engine::Camera::main();
}

} // namespace RyxBase::Core::Scripts
