/*
 * Turns a held pointer into a trail of stickers and gives a sticker its own timed exit. Press and
 * release only flip a flag; the frame update reads it, tests time and distance, and passes a world
 * point to the spawner, which stores the place and the next allowed time for later tests. The
 * second component works alone on its own object: two tweens set up at its start end together, and
 * the scaling one destroys the object.
 */
#include "RyxBase/GameTemplates/Coloring/Scripts/StickerColoring.h"

#include <cmath>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace RyxBase::GameTemplates::Coloring::Scripts {

using Tinyvale::Games::Common::Scripts::TutorialMode;
using Tinyvale::Games::Common::Scripts::TutorialPrefsHandler;

void StickerColoring::Start() {
    if (auto* hint = TutorialPrefsHandler::Instance()) hint->SetMode(TutorialMode::SwipeSwiggle, nullptr, nullptr);
}

void StickerColoring::OnPointerDown(engine::ui::PointerEventData&) { _isDragging = true; }

void StickerColoring::OnPointerUp(engine::ui::PointerEventData&) { _isDragging = false; }

void StickerColoring::Update() {
    // _timeSinceLastSpawn holds the earliest time for the next sticker, not an elapsed time: a
    // stamp at 2.00 s sets it to 2.05.
    if (!_isDragging || engine::Time::time() < _timeSinceLastSpawn) return;
    auto* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vec3 m = engine::Input::mousePosition();
    engine::Vec3 p = cam->ScreenToWorldPoint({m.x, m.y, 10});
    // Each axis is tested alone, so a move of (1.2, 1.2) stamps nothing though it is about 1.7
    // long.
    if (std::fabs(p.x - _lastSpawnPos.x) >= kMinDistance || std::fabs(p.y - _lastSpawnPos.y) >= kMinDistance)
        SpawnTemplate({p.x, p.y, 0});
}

void StickerColoring::SpawnTemplate(engine::Vec3 p) {
    if (stickerObjects.empty()) return;
    _lastSpawnPos = p;
    _timeSinceLastSpawn = engine::Time::time() + DelayTime;
    engine::GameObject* sticker = engine::Instantiate(stickerObjects[static_cast<size_t>(_index)], transform());
    // Moves on even when no sticker was made, so a failing template is passed over, not retried.
    // Three templates go 0, 1, 2, 0.
    _index = _index + 1 >= static_cast<int>(stickerObjects.size()) ? 0 : _index + 1;
    if (!sticker) return;
    sticker->transform()->SetPosition(p);
    sticker->transform()->SetLocalScale({0, 0, 0});
    engine::DoScale(sticker->transform(), 0.5f, 0.5f).SetEase(engine::Ease::InOutBack);
    if (_stampSound)
        if (auto* app = PluginManager::Instance()) app->PlaySoundWithVariation(_stampSound);
    ++_stamped;
    if (_stamped == 1 || _stamped % 10 == 0) engine::Log::Info("Sticker trail: " + std::to_string(_stamped) + " stickers");
}

void SelfDestroyAfterDelay::Awake() { _spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>()); }

void SelfDestroyAfterDelay::Start() {
    if (_spriteRenderer) {
        engine::Ref<engine::SpriteRenderer> r = _spriteRenderer;
        // Offset is taken from the delay and added to the duration, so the fade ends with the
        // shrink: 2 + 6 = 3 + 5 = 8 s.
        engine::DoFade([r] { return r ? r->color.a : 0.f; },
                       [r](float a) {
                           if (r) r->color.a = a;
                       },
                       0, TweenDuration + Offset)
            .SetDelay(Delay - Offset)
            .SetEase(engine::Ease::InOutExpo)
            .SetTarget(_spriteRenderer.get());
    }
    engine::Ref<engine::GameObject> self(gameObject());
    // Set up outside the renderer check, so an object with no sprite renderer is still removed.
    engine::DoScale(transform(), engine::Vec3{0, 0, 0}, TweenDuration)
        .SetDelay(Delay)
        .SetEase(engine::Ease::InOutExpo)
        .OnComplete([self] {
            if (self) engine::Destroy(self.get());
        });
}

} // namespace RyxBase::GameTemplates::Coloring::Scripts
