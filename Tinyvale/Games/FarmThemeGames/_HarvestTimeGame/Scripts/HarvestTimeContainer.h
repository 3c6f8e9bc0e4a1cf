#pragma once
#include <memory>
#include <string>

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
} // namespace engine

namespace HarvestTimeGame::Scripts {

// On the crop copy that travels to the basket: its picture's layer and order.
class HarvestingCollectible : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Start() override;
    void SetSortingOrder(int order);
    void SetSortingLayer(const std::string& layerName);
    void OnCorrectHandled();
    void OnIncorrectHandled();

    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<HarvestingCollectible>(); }

private:
    std::string _initialSortingLayer;
};

// The basket: a dropped copy slides or jumps to the current drop point and settles there.
class HarvestTimeContainer : public RyxBase::GameUtils::Scripts::Container {
public:
    void Start() override;
    void HandleMove(engine::Component* comp);
    // The interaction collider takes the own collider's world bounds (box: size; circle: half width).
    static void AssignBounds(engine::Collider2D* source, engine::Collider2D* target);

    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<HarvestTimeContainer>(); }
};

} // namespace HarvestTimeGame::Scripts
