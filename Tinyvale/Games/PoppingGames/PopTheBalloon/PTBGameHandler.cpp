/*
 * Spawns a tappable below the screen at a steady interval and wires up what a tap on it does.
 * Start must run before StartGame, as it pairs pictures with sounds and works out the spawn line
 * from the screen size. Each spawn then takes its place, content and draw order from SpawnState,
 * which remembers the last of each. Until a first tap is stored in the settings, a hand rides on a
 * spawned object.
 */
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PTBGameHandler.h"

#include <algorithm>
#include <cmath>

#include "RyxBase/GameUtils/Scripts/ObjectClickHandler.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/GameScreen/GameLoader.h"

namespace PoppingGames::PopTheBalloon {

engine::Vec3 SpawnState::GetRandomPos() {
    // Uniform over the points at least the gap away, as drawing again until one is would be, but in one
    // draw: a range no wider than the gap has no such point (the redraw would never end), and then the
    // end of the range farthest from the last point stands in.
    const float R = std::max(0.f, _initialXRange), P = _prevSpawnPos.x, g = MINIMUM_DISTANCE_OFFSET;
    // The allowed points form two stretches, one on each side of the last point, and u picks a
    // spot along both laid end to end. With R = 6, P = 1 and g = 2.5 they are -6 to -1.5 (length
    // 4.5) and 3.5 to 6 (length 2.5); u = 5 lies 0.5 into the second and gives 4.
    const float leftEnd = std::min(R, P - g), rightStart = std::max(-R, P + g);
    const float left = std::max(0.f, leftEnd + R), right = std::max(0.f, R - rightStart);
    float x;
    if (left + right <= 0) {
        // With R = 1 and P = 0 neither side has room; the tie gives -1, and the next call then
        // gives 1.
        x = std::fabs(-R - P) >= std::fabs(R - P) ? -R : R;
    } else {
        float u = engine::Random::Range(0.f, left + right);
        x = u < left ? -R + u : rightStart + (u - left);
    }
    _prevSpawnPos = {x, _initialYPos, 0};
    return _prevSpawnPos;
}

ContentData SpawnState::GetNextContentData(const std::vector<ContentData>& contents) {
    if (contents.empty()) return {};
    _currentContentIndex = _currentContentIndex + 1 >= static_cast<int>(contents.size()) ? 0 : _currentContentIndex + 1;
    return contents[static_cast<size_t>(_currentContentIndex)];
}

void SpawnState::UpdateSortingOrder() {
    _currentSortingOrder += 2;
    // Orders run 1, 3, 5 up to 2999 and then return to 1, so a body's order stays odd and its
    // picture's even.
    if (_currentSortingOrder > 3000) _currentSortingOrder = 1;
}

void PTBGameHandler::Start() {
    const engine::Color& c = _bgColor;
    // The default colour, all zeros, counts as unset and leaves the loader's background alone.
    if (c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a >= 1e-10f)
        if (auto* loader = GameLoader::Instance()) loader->SetBgColor(_bgColor);
    _contentDataArray.clear();
    for (size_t k = 0; k < _contentSprites.size(); ++k)
        _contentDataArray.push_back({_contentSprites[k], k < _contentAudioClips.size() ? _contentAudioClips[k] : nullptr});
    // Three units beyond the lower edge: a half height of 5 gives -8, and SpawnOne mirrors it to 8
    // as the upper limit.
    _spawn._initialYPos = -(ScreenBoundsManager::GetScreenHalfHeight() + 3);
    _spawn._initialXRange = ScreenBoundsManager::GetScreenHalfWidth() - 3;
    if (auto* app = PluginManager::Instance()) app->SetBgVolume(0.75f);
}

void PTBGameHandler::StartGame() { StartCoroutine(GenerateObjects()); }

void PTBGameHandler::StopGame() { StopAllCoroutines(); }

std::string PTBGameHandler::FirstTapKey() const { return gameObject()->name; }

// Each run spawns one object and starts its successor, so the chain lasts until StopGame. A second
// StartGame without a stop adds a second chain.
engine::Routine PTBGameHandler::GenerateObjects() {
    SpawnOne();
    co_await engine::WaitForSeconds(_balloonFrequency);
    StartCoroutine(GenerateObjects());
}

void PTBGameHandler::SpawnOne() {
    engine::Vec3 pos = _spawn.GetRandomPos();
    engine::GameObject* obj = engine::Instantiate(_objectTemplate, _objectParentTransform.get());
    if (!obj) return;
    obj->transform()->SetPosition(pos);
    if (auto* tappable = obj->GetComponent<IPGTappableObject>()) {
        tappable->SetContentData(_spawn.GetNextContentData(_contentDataArray));
        tappable->SetSortingOrder(_spawn._currentSortingOrder);
    }
    _spawn.UpdateSortingOrder();
    auto* click = obj->GetComponent<ObjectClickHandler>();
    if (!click) {
        engine::Log::Warning("PopTheBalloon: the tappable template has no ObjectClickHandler; it cannot be popped");
        return;
    }
    engine::Ref<PTBGameHandler> self(this);
    // The pop comes before Destroy because it reads the object's position. The effect name is
    // copied, so the pop works even when the handler is gone.
    click->OnTap.Add([self, effect = _objPopEffect](engine::GameObject* tapped) {
        if (auto* t = tapped->GetComponent<IPGTappableObject>()) t->PopObject(effect);
        if (self) self->OnBalloonBurst.Invoke();
        engine::Destroy(tapped);
    });
    float top = -_spawn._initialYPos;
    click->CheckDestroyFunc = [top](engine::Vec2 p) { return p.y > top; };

    // Every object spawned before the first tap gets the extra handler, not just the one carrying
    // the hand, so a tap on any of them ends the hint.
    if (!_handTutorialTemplate.empty() && engine::Settings::GetInt(FirstTapKey(), 0) == 0) {
        if (!_handTutorial) {
            engine::GameObject* hand = engine::Instantiate(_handTutorialTemplate, obj->transform());
            if (hand) {
                hand->transform()->SetLocalPosition({1.2f, 0.6f, 0});
                _handTutorial = engine::Ref<engine::GameObject>(hand);
                // The order has already moved on: for a balloon at 5 with its picture at 6, the
                // hand gets 7.
                if (auto* r = hand->GetComponentInChildren<engine::SpriteRenderer>()) r->sortingOrder = _spawn._currentSortingOrder;
            }
        }
        click->OnTap.Add([self](engine::GameObject*) {
            if (!self) return;
            engine::Settings::SetInt(self->FirstTapKey(), 1);
            if (self->_handTutorial) engine::Destroy(self->_handTutorial.get());
            self->_handTutorial = engine::Ref<engine::GameObject>();
        });
    }
}

} // namespace PoppingGames::PopTheBalloon
