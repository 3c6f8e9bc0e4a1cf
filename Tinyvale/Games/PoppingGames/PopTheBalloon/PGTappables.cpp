/*
 * Gives balloons and bubbles their looks, content pictures, draw orders and pop effects. Awake
 * keeps the renderer of the object itself and that of its first child; the setters write through
 * these and skip one that was not found. A balloon also takes the next look of its list in Start,
 * through an index shared by all balloons. On a tap the spawner's handler calls PopObject, which
 * leaves an effect and a sound behind, and then destroys the object.
 */
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PGTappables.h"

#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace PoppingGames::PopTheBalloon {

namespace {
// Looks at child 0 alone, so a template must create its content picture before its other children.
engine::SpriteRenderer* FirstChildRenderer(engine::Transform* t) {
    return t->childCount() > 0 ? t->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}
void Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (auto* app = PluginManager::Instance()) app->PlaySound(clip);
}
engine::GameObject* MakeEffect(const std::string& effect, engine::Vec3 at, engine::Transform* parent, float scale) {
    engine::GameObject* fx = engine::Instantiate(effect, parent);
    if (!fx) return nullptr;
    fx->transform()->SetPosition(at);
    fx->transform()->SetLocalScale({scale, scale, scale});
    return fx;
}
} // namespace

void PGBalloonHandler::Awake() {
    _balloonSpriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    _balloonContentSpriteRenderer = engine::Ref<engine::SpriteRenderer>(FirstChildRenderer(transform()));
}

// Steps through the looks and starts over: with 3 looks the index goes -1, 0, 1, 2, 0. A list
// shorter than the previous balloon's also falls back to 0, so the result is in range as long as
// count is at least 1, which Start checks first.
int PGBalloonHandler::GetNextBalloonData(int count) {
    _balloonDataIndex = _balloonDataIndex + 1 >= count ? 0 : _balloonDataIndex + 1;
    return _balloonDataIndex;
}

void PGBalloonHandler::Start() {
    if (!_balloonDataArray || _balloonDataArray->empty()) {
        engine::Log::Warning("PGBalloonHandler: no balloon looks; the balloon keeps its template look");
        return;
    }
    const BalloonData& look = (*_balloonDataArray)[static_cast<size_t>(GetNextBalloonData(static_cast<int>(_balloonDataArray->size())))];
    if (_balloonSpriteRenderer) _balloonSpriteRenderer->sprite = look.sprite;
    _currentBalloonColor = look.color;
    // A look without a clip leaves the sound that SetContentData stored.
    if (look.clip) _currentBalloonAudioClip = look.clip;
    if (_changeColor) {
        if (_balloonSpriteRenderer) _balloonSpriteRenderer->color = look.color;
        if (_balloonContentSpriteRenderer) _balloonContentSpriteRenderer->color = look.color;
    }
    // look refers into the list, so this balloon lets go of it only after the last read.
    _balloonDataArray.reset();
}

void PGBalloonHandler::SetContentData(const ContentData& contentData) {
    if (_balloonContentSpriteRenderer) _balloonContentSpriteRenderer->sprite = contentData.sprite;
    _currentBalloonAudioClip = contentData.audioClip;
}

void PGBalloonHandler::SetSortingOrder(int sortingOrder) {
    if (_balloonSpriteRenderer) _balloonSpriteRenderer->sortingOrder = sortingOrder;
    // The picture takes the number above the body, which is why the spawner's orders advance in
    // steps of two.
    if (_balloonContentSpriteRenderer) _balloonContentSpriteRenderer->sortingOrder = sortingOrder + 1;
}

void PGBalloonHandler::PopObject(const std::string& popEffectObj) {
    if (auto* fx = MakeEffect(popEffectObj, transform()->position(), nullptr, 3))
        if (auto* tint = fx->GetComponent<ParticleColorHandler>()) tint->SetColor(_currentBalloonColor);
    Play(_currentBalloonAudioClip);
}

void PGBubbleHandler::Awake() {
    _bubbleSpriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    _bubbleContentSpriteRenderer = engine::Ref<engine::SpriteRenderer>(FirstChildRenderer(transform()));
}

void PGBubbleHandler::SetContentData(const ContentData& contentData) {
    if (_bubbleContentSpriteRenderer) _bubbleContentSpriteRenderer->sprite = contentData.sprite;
    _currentBubbleAudioClip = contentData.audioClip;
}

void PGBubbleHandler::SetSortingOrder(int sortingOrder) {
    if (_bubbleSpriteRenderer) _bubbleSpriteRenderer->sortingOrder = sortingOrder;
    if (_bubbleContentSpriteRenderer) _bubbleContentSpriteRenderer->sortingOrder = sortingOrder + 1;
}

void PGBubbleHandler::PopObject(const std::string& popEffectObj) {
    // The effect hangs on the bubble's parent, since the bubble itself is destroyed right after
    // the pop.
    MakeEffect(popEffectObj, transform()->position(), transform()->parent(), 2);
    Play(_currentBubbleAudioClip);
}

} // namespace PoppingGames::PopTheBalloon
