#include "shell/MainScreen/ScrollParallaxHandler.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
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
        // Where the followed root is with the home panel on show (anchored x 0): the screen may open
        // straight on the selection panel (back from a category), and the layer must then sit where
        // the slide would have taken it.
        float home = followed->position().x;
        if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(followed)) {
            const engine::Transform* parent = rt->parent();
            const float scale = parent ? parent->lossyScale().x : 1.f;
            home -= rt->anchoredPosition().x * scale;
        }
        _originalPos = home;
        own->SetPosition({_originalPos, own->position().y, 0});
        UpdatePos();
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
