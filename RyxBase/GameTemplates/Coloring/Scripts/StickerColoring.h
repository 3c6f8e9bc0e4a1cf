#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
} // namespace engine

namespace RyxBase::GameTemplates::Coloring::Scripts {

// Dragging a finger over its object stamps stickers in turn along the path, at least 1.5 units and
// 0.05 seconds apart; each pops in and later fades away.
class StickerColoring : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
    static constexpr float DelayTime = 0.05f;
    static constexpr float kMinDistance = 1.5f;

    // Template data.
    std::vector<std::string> stickerObjects;
    // Heard as each sticker lands; none when empty.
    std::shared_ptr<engine::AudioClip> _stampSound;

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void SpawnTemplate(engine::Vec3 p);

    int stamped() const { return _stamped; }
    int nextIndex() const { return _index; }

private:
    bool _isDragging = false;
    float _timeSinceLastSpawn = 0;
    int _index = 0;
    engine::Vec3 _lastSpawnPos{};
    int _stamped = 0;
};

// A stamped sticker: fades from 2 s, shrinks from 3 s and is gone at 8 s.
class SelfDestroyAfterDelay : public engine::Component {
public:
    static constexpr float Delay = 3.0f;
    static constexpr float TweenDuration = 5.0f;
    static constexpr float Offset = 1.0f;

    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

} // namespace RyxBase::GameTemplates::Coloring::Scripts
