#include "shell/MainScreen/ScrollParallaxHandler.h"

#include "engine/core/Transform.h"
#include "shell/MainScreen/PanelTransitionHandler.h"
#include "shell/MainScreen/ScreenPanelPlacer.h"

void ScrollParallaxHandler::Awake() { _transform = transform(); }

void ScrollParallaxHandler::Start() { StartCoroutine(Init()); }

engine::Routine ScrollParallaxHandler::Init() {
    co_await engine::WaitUntil([] {
        auto* placer = ScreenPanelPlacer::Instance();
        return placer && placer->IsPlacementComplete();
    });
    auto* own = _transform.get();
    if (auto* followed = _bgTransform.get(); followed && own) {
        _originalPos = followed->position().x;
        own->SetPosition({_originalPos, own->position().y, 0});
    }
    if (auto* panels = PanelTransitionHandler::Instance())
        listener_ = panels->OnPanelUpdate.Add(this, [this] { UpdatePos(); });
}

void ScrollParallaxHandler::UpdatePos() {
    auto* followed = _bgTransform.get();
    auto* own = _transform.get();
    if (!followed || !own) return;
    _currentPos = followed->position().x;
    const engine::Vec3 p = own->position();
    own->SetPosition({(_currentPos - _originalPos) * _speed + _originalPos, p.y, p.z});
}

void ScrollParallaxHandler::OnDestroy() {
    if (auto* panels = PanelTransitionHandler::Instance(); panels && listener_) panels->OnPanelUpdate.Remove(listener_);
}
