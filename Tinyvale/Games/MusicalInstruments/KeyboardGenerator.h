#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

// Builds a row of thirteen keys from one key template and the key faces of an atlas, on its first frame.
class KeyboardGenerator : public engine::Component {
public:
    static constexpr const char* KEY_PREFIX = "Key_";
    static constexpr float INITIAL_X = -12;
    static constexpr float OFFSET = 2;
    static constexpr int KEY_COUNT = 13;

    std::string _keyTemplate;
    float _spawnPosY = 0;
    engine::SpriteAtlasAsset _keySpriteAtlas;
    int _sortingOrderIndex = 0;
    engine::Ref<engine::Transform> _keysParentTransform;

    void Start() override;
    virtual void SetUpKey(engine::GameObject* key) = 0;
};

// The pointer in world space, through the main camera cached on the first frame.
class MousePositionHandler : public NUX::GameUtils::SingletonBehaviour<MousePositionHandler> {
public:
    engine::Ref<engine::Camera> _camera;
    void Start() override;
    engine::Vec3 GetMousePosition() const;
};

// Widens the view so the whole row of keys (26 world units) shows, and gives it back when the keyboard
// goes; also sets the game screen's background.
class KeyboardCameraFit : public engine::Component {
public:
    static constexpr float kRowHalfWidth = 13.2f;
    engine::Color _background{1, 1, 1, 1};
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Camera> camera_;
    float oldSize_ = 0;
};

void LogEmptyList(const char* what);

// Next element of a list dealt out in turn: an index at or past the end starts again at 0. An empty
// list gives nothing (logged once per list owner).
template <class T>
T NextInTurn(const std::vector<T>& list, int& index, const char* what) {
    if (list.empty()) {
        LogEmptyList(what);
        return T{};
    }
    if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
    return list[static_cast<size_t>(index++)];
}

// The keys only sound once the game screen has revealed the game.
bool KeysMaySound();
