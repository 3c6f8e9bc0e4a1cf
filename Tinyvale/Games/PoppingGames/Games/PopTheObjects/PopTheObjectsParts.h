#pragma once
#include <deque>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace PoppingGames::Games::PopTheObjects::Scripts {

// A falling object: a press on it raises ClickAction; once below DestroyYPos (0: no limit) it goes.
class ObjectLifeCycleHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    std::function<void(engine::GameObject*)> ClickAction;
    float DestroyYPos = 0;

    // Adds a 2D box collider the size of its sprite.
    void AddCollider();
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void LateUpdate() override;
};

// Its children, equally wide pieces side by side, scroll left without end: the leftmost, once a
// whole piece out, jumps to the right of the rightmost.
class BgParallaxHandler : public engine::Component {
public:
    static constexpr float PARALLAX_STEP_DISTANCE = 5.0f;

    void Start() override;
    void Update() override;

    float offsetDistance() const { return _offsetDistance; }

private:
    std::deque<engine::Ref<engine::Transform>> _bgQueue;
    float _offsetDistance = 0;
};

} // namespace PoppingGames::Games::PopTheObjects::Scripts
