#pragma once
#include <functional>

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "Tinyvale/Games/PopIt/Common/PopItObjectHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider2D;
}

namespace _QZ::Games::RunnerGamePopIt::Scripts {

// One tile of the runner's road: a pop-it to clear, or a shadow to match first (the right piece dropped
// on it turns the tile into its pop-it). Its box collider's bounds give its size.
class RunnerPopItTile : public engine::Component {
public:
    using Callback = std::function<void()>;

    engine::Ref<PopItGames::Common::Scripts::PopItObjectHandler> popItObject;
    engine::Ref<engine::GameObject> shadowMatchObject;
    engine::Ref<RyxBase::GameUtils::Scripts::Container> container;
    engine::Ref<engine::Transform> draggables;
    engine::Ref<engine::GameObject> highlightObject;
    int myIndex = 0;

    void InitializePopItObject(Callback onAllPoppedCallback, Callback onPop, int index);
    void InitializeShadowMatchObject(Callback onAllPoppedCallback, Callback onPop, Callback onCorrect, Callback onIncorrect,
                                     Callback pickUpAction, int index);
    void ShowDraggablePanel();
    bool IsPopItInitialized() const;
    engine::Transform* GetDraggables() const { return draggables.get(); }
    void OnMatchingComplete();
    // Half the size of the collider's bounds (zero without one).
    engine::Vec2 HalfSize() const;
    bool isShadowMatch() const { return shadowMatch_; }

private:
    void SetPopItListeners(Callback onAllPoppedCallback, Callback onPop);
    bool shadowMatch_ = false;
};

// A small helper that a puzzle template may carry: the container's placement end and the pieces.
class RunnerPopItShadowMatchHandler : public engine::Component {
public:
    engine::Ref<RyxBase::GameUtils::Scripts::Container> containerObj;
    engine::Ref<engine::GameObject> draggables;
    void Initialize(std::function<void()> callBack);
    void SetUpMatchGame();
};

} // namespace _QZ::Games::RunnerGamePopIt::Scripts
