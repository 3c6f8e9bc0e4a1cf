/*
 * Creates one falling object a second until the picture list is found empty. Awake works out the
 * starting height and side range from the screen and starts the loop; each new object then gets a
 * random place and picture, a removal height and a tap callback that counts.
 */
#include "Tinyvale/Games/PoppingGames/Games/PopTheObjects2/ObjectGenerator.h"

#include "Tinyvale/Games/PoppingGames/Games/PopTheObjects/PopTheObjectsParts.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace PoppingGames::Games::PopTheObjects2::Scripts {

using PopTheObjects::Scripts::ObjectLifeCycleHandler;

void ObjectGenerator::Awake() {
    _initialYPos = ScreenBoundsManager::GetScreenHalfHeight() + 2;
    _initialXRange = ScreenBoundsManager::GetScreenHalfWidth() - 1.5f;
    StartCoroutine(Generate());
}

engine::Routine ObjectGenerator::Generate() {
    for (;;) {
        co_await engine::WaitForSeconds(1);
        // Tested before each pick, because the random index needs at least one entry.
        if (_objectSpriteList.empty()) {
            engine::Log::Warning("PopTheObjects: no pictures; nothing falls");
            co_return;
        }
        engine::GameObject* obj = engine::Instantiate(_objectTemplate, transform());
        if (!obj) continue;
        obj->transform()->SetPosition({engine::Random::Range(-_initialXRange, _initialXRange), _initialYPos, 0});
        if (auto* r = obj->GetComponent<engine::SpriteRenderer>())
            r->sprite = _objectSpriteList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_objectSpriteList.size())))];
        if (auto* life = obj->GetComponent<ObjectLifeCycleHandler>()) {
            // Mirrors the starting height: with a screen half height of 5, objects start at 7 and
            // go once below -7.
            life->DestroyYPos = -_initialYPos;
            engine::Ref<ObjectGenerator> self(this);
            life->ClickAction = [self](engine::GameObject* tapped) {
                // The tapped object goes even when the generator no longer exists; only the count
                // needs the generator.
                engine::Destroy(tapped);
                if (!self) return;
                ++self->_popped;
                if (self->_popped == 1 || self->_popped % 10 == 0)
                    engine::Log::Info("Pop the objects: " + std::to_string(self->_popped) + " popped");
            };
        }
    }
}

} // namespace PoppingGames::Games::PopTheObjects2::Scripts
