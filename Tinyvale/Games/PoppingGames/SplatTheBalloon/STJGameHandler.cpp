/*
 * Drops jellies from above the screen, one a second, and turns a tapped one into a coloured splat.
 * Start works out the spawn line, and JellyRoutine then creates each jelly and has SetUpJelly give
 * it the next kind, a draw order and its tap handler. The tap leads to Splat, which puts a splat
 * in the jelly's place, plays its sound and destroys it. The splat removes itself when its
 * animation reports its end. A hint hand is shown until the first tap is stored in the settings.
 */
#include "Tinyvale/Games/PoppingGames/SplatTheBalloon/STJGameHandler.h"

#include "RyxBase/GameUtils/Scripts/ObjectClickHandler.h"
#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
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

namespace PoppingGames::SplatTheBalloon {

void STJGameHandler::Start() {
    if (auto* loader = GameLoader::Instance()) loader->SetBgColor({1, 1, 1, 1});
    // Two units above the upper edge: a half height of 5 gives 7, and SetUpJelly uses -7 as the
    // lower limit.
    _initialYPos = ScreenBoundsManager::GetScreenHalfHeight() + 2;
    _initialXRange = ScreenBoundsManager::GetScreenHalfWidth() - 3;
}

void STJGameHandler::StartGame() { StartCoroutine(JellyRoutine()); }

// Ends the spawning only; jellies already on their way stay and can still be tapped.
void STJGameHandler::StopGame() { StopAllCoroutines(); }

engine::Routine STJGameHandler::JellyRoutine() {
    for (;;) {
        // Checked on every pass, since SetUpJelly indexes the list without a check of its own.
        // Once the routine has ended here, only another StartGame brings jellies back.
        if (_jellyDataArray.empty()) {
            engine::Log::Warning("SplatTheJelly: no jelly kinds; nothing falls");
            co_return;
        }
        engine::GameObject* jelly = engine::Instantiate(_jellyTemplate, _jellyParentTransform.get());
        if (jelly) {
            jelly->transform()->SetPosition({engine::Random::Range(-_initialXRange, _initialXRange), _initialYPos, 0});
            SetUpJelly(jelly);
        }
        co_await engine::WaitForSeconds(1);
    }
}

void STJGameHandler::SetUpJelly(engine::GameObject* jelly) {
    _currentJellyDataIndex = _currentJellyDataIndex + 1 >= static_cast<int>(_jellyDataArray.size()) ? 0 : _currentJellyDataIndex + 1;
    // A copy, because the tap handler keeps the kind for as long as the jelly lives.
    const JellyData kind = _jellyDataArray[static_cast<size_t>(_currentJellyDataIndex)];
    auto* renderer = jelly->GetComponent<engine::SpriteRenderer>();
    if (renderer) {
        renderer->sprite = kind.sprite;
        renderer->sortingOrder = _currentSortingOrder;
    }
    // The jelly keeps the old number for its splat, while the counter moves one up and serves the
    // hand: jelly 5, hand 6.
    const int order = _currentSortingOrder++;
    auto* click = jelly->GetComponent<ObjectClickHandler>();
    if (click) {
        float bottom = -_initialYPos;
        click->CheckDestroyFunc = [bottom](engine::Vec2 p) { return p.y < bottom; };
        engine::Ref<STJGameHandler> self(this);
        const std::string key = gameObject()->name;
        // Decided at spawn time, so every jelly made before the first tap can end the hint, even
        // when the hand rides on another one.
        bool hint = !_handTutorialTemplate.empty() && engine::Settings::GetInt(key, 0) == 0;
        if (hint && !_handTutorial) {
            if (auto* hand = engine::Instantiate(_handTutorialTemplate, jelly->transform())) {
                hand->transform()->SetLocalPosition({1.2f, 0, 0});
                if (auto* r = hand->GetComponentInChildren<engine::SpriteRenderer>()) {
                    r->SetSortingLayerName("Foreground");
                    r->sortingOrder = _currentSortingOrder;
                }
                _handTutorial = engine::Ref<engine::GameObject>(hand);
            }
        }
        click->OnTap.Add([self, kind, order, hint, key](engine::GameObject* tapped) {
            if (!self) return;
            self->Splat(tapped, kind, order);
            if (!hint) return;
            engine::Settings::SetInt(key, 1);
            if (self->_handTutorial) engine::Destroy(self->_handTutorial.get());
            self->_handTutorial = engine::Ref<engine::GameObject>();
        });
    }
    // The wrap waits until the hand has used the counter; after order 999 the next jelly gets 0.
    if (_currentSortingOrder > 999) _currentSortingOrder = 0;
}

void STJGameHandler::Splat(engine::GameObject* jelly, const JellyData& kind, int order) {
    // The splat is parented to the handler, not to the jelly, which is destroyed below. Without a
    // splat the sound, the removal and the count still happen.
    if (auto* splat = engine::Instantiate(_splatTemplate, transform())) {
        splat->transform()->SetPosition(jelly->transform()->position());
        if (auto* s = splat->GetComponent<SplatHandler>()) {
            s->SetSpriteColor(kind.color);
            s->SetSortingOrder(order);
        }
    }
    if (kind.audioClip)
        if (auto* app = PluginManager::Instance()) app->PlaySound(kind.audioClip);
    engine::Destroy(jelly);
    ++_splats;
    if (_splats == 1 || _splats % 10 == 0) engine::Log::Info("Splat the jelly: " + std::to_string(_splats) + " splatted");
}

void SplatHandler::SetSpriteColor(engine::Color color) {
    if (_spriteRenderer) _spriteRenderer->color = color;
    if (auto* tint = GetComponent<ParticleColorHandler>()) tint->SetColor(color);
}

void SplatHandler::SetSortingOrder(int n) {
    if (_spriteRenderer) _spriteRenderer->sortingOrder = n;
    // Particles draw one above the splat's own sprite.
    if (auto* layers = GetComponent<ParticleLayerHandler>()) layers->SetOrder(n + 1);
}

void SplatHandler::OnAnimComplete() { engine::Destroy(gameObject()); }

// Returns false for any other event name, which tells the caller that it was not handled here.
bool SplatHandler::OnAnimationEvent(const std::string& function, const engine::AnimationEventArgs&) {
    if (function != "OnAnimComplete") return false;
    OnAnimComplete();
    return true;
}

} // namespace PoppingGames::SplatTheBalloon
