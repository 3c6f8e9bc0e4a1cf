/*
 * Lays out a row of keys from a template and holds the helpers the keyboards share: the pointer's
 * world position, a camera fit and the check that keys may sound. Start makes each key, gives it a
 * face and a drawing order, and then calls the subclass's SetUpKey.
 */
#include "Tinyvale/Games/MusicalInstruments/KeyboardGenerator.h"

#include <algorithm>

#include "Tinyvale/Games/MusicalInstruments/InstrumentTouchHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "shell/GameScreen/GameLoader.h"

void KeyboardGenerator::Start() {
    auto* keys = engine::GameObject::Create("Keys", transform());
    keys->transform()->SetLocalPosition({0, 0, 0});
    _keysParentTransform = engine::Ref<engine::Transform>(keys->transform());
    // Counting down from the number of sprites draws each key above the one to its right.
    _sortingOrderIndex = _keySpriteAtlas.spriteCount();
    float x = INITIAL_X;
    for (int i = 1; i <= KEY_COUNT; ++i, x += OFFSET) {
        auto sprite = _keySpriteAtlas.GetSprite(KEY_PREFIX + std::to_string(i), 256);
        engine::GameObject* key = engine::Instantiate(_keyTemplate, keys->transform());
        if (!key) {
            engine::Log::Error("Keyboard: no key template \"" + _keyTemplate + "\"");
            // One missing template ends the whole row, since every key uses the same one.
            return;
        }
        key->transform()->SetPosition({x, _spawnPosY, 0});
        if (auto* handler = key->GetComponent<InstrumentKeyHandler>()) {
            handler->SetKeySprite(sprite);
            handler->SetSortingOrder(_sortingOrderIndex);
        }
        --_sortingOrderIndex;
        SetUpKey(key);
    }
}

void MousePositionHandler::Start() { _camera = engine::Ref<engine::Camera>(engine::Camera::main()); }

engine::Vec3 MousePositionHandler::GetMousePosition() const {
    engine::Vec3 screen = engine::Input::mousePosition();
    engine::Camera* cam = _camera ? _camera.get() : engine::Camera::main();
    // With no camera at all, the screen position is returned unconverted.
    if (!cam) return {screen.x, screen.y, 0};
    engine::Vec3 w = cam->ScreenToWorldPoint(screen);
    w.z = 0;
    return w;
}

void KeyboardCameraFit::Start() {
    if (auto* loader = GameLoader::Instance()) loader->SetBgColor(_background);
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    camera_ = engine::Ref<engine::Camera>(cam);
    oldSize_ = cam->orthographicSize;
    // Half the view's width is orthographicSize * aspect, so dividing the row's half width by the
    // aspect gives the size that just fits it. The larger value wins, so the view only ever
    // widens, and 0.1 guards against dividing by zero.
    cam->orthographicSize = std::max(oldSize_, kRowHalfWidth / std::max(0.1f, cam->aspect()));
    // The backdrop was sized for the usual view: it grows with it.
    if (engine::Transform* sky = transform()->Find("Sky"); sky && oldSize_ > 0) {
        // The extra 2% hides the edges: going from size 5 to 6 scales the backdrop by 1.2 * 1.02 =
        // 1.224.
        float k = cam->orthographicSize / oldSize_ * 1.02f;
        engine::Vec3 s = sky->localScale();
        sky->SetLocalScale({s.x * k, s.y * k, s.z});
    }
}

void KeyboardCameraFit::OnDestroy() {
    // Puts the main camera back to its earlier size, so the widening ends with this component.
    if (camera_) camera_->orthographicSize = oldSize_;
}

void LogEmptyList(const char* what) { engine::Log::Warning(std::string("Keyboard: the ") + what + " list is empty; the key gets none"); }

bool KeysMaySound() { return GameLoader::IsGameSceneRevealed; }
