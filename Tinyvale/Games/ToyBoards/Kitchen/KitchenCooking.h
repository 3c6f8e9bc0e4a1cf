#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Tinyvale/Games/ToyBoards/Farm/FarmToys.h"
#include "engine/tween/Tween.h"

// The kitchen board's cooking spots: food the child carries roasts or fries from its raw picture to its
// cooked one (the object's own sprite, faded out over its first child's), and the cheese grater.

// Two plates always hold raw food; food dropped on the grill roasts and is taken away.
class BarbecueHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> PlatePoint_1, PlatePoint_2;
    engine::Ref<engine::GameObject> BarbecueContaner;
    std::string FoodTemplate; // a food item: a Draggable with a sprite and a first child with a sprite
    engine::Ref<engine::GameObject> BarbecuePoint_1, BarbecuePoint_2;
    std::vector<ToyBoards::SpritePtr> FoodSprites;
    std::vector<ToyBoards::SpritePtr> RoastedFoodSprites;
    int FoodSortingOrder = 4;
    ToyBoards::AudioClipPtr Fry;

    static constexpr float kKababAngle = 66;

    void Start() override;
    void LoadFood();
    void OnCurrectDragged(engine::GameObject* obj);

private:
    void MakeFood(engine::GameObject* plate);
    // The grill refuses while both its places hold a food.
    void CheckGrill();
    engine::Routine Remove(engine::Ref<engine::GameObject> obj);
};

// Vegetables dropped on the grill land on its places in turn; a full grill clears and they come back.
class VegGrillHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> CurrectDraggedContainer;
    std::vector<engine::Ref<engine::GameObject>> ObjectList;
    std::vector<engine::Ref<engine::GameObject>> DragObjectList;
    int Counter = 0;
    ToyBoards::AudioClipPtr VegGrillDrop;

    void OnCurrectDrag(engine::GameObject* Obj);

private:
    void SetAccepting(bool value);
    engine::Routine Reset();
};

class VegControl : public engine::Component {
public:
    engine::Vec3 ObjPosition{};
    void Start() override;
};

// The frying pan: food dropped in grows, fries, vanishes and comes back raw where it came from.
class FryingHandler : public engine::Component {
public:
    ToyBoards::AudioClipPtr Drop, Frying;
    void OnCurrectDrop(engine::GameObject* obj);

private:
    engine::Routine FryAndReturn(engine::Ref<engine::GameObject> obj, engine::Vec3 scale);
};

// A food's bobbing and spinning in the pan.
class FryAnimation : public engine::Component {
public:
    float moveDistance = 0.5f;
    float moveDuration = 1;
    float rotationDuration = 1;
    engine::Vec3 ObjectOriginalPosition{};
    engine::Tween moveTween, rotateTween;

    void Start() override;
    void MoveFryUpDown();
    void RotateFry();
    void StopFryAnimation();
};

// The grater grates whenever the cheese touches it.
class CheezHandler : public engine::Component, public engine::ITriggerHandler2D {
public:
    engine::Ref<engine::Animator> _animator;
    ToyBoards::AnimClipPtr cheesAnim;
    ToyBoards::AudioClipPtr CheeseGraterSound;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
