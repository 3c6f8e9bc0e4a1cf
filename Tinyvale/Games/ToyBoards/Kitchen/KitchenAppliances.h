#pragma once
#include <vector>

#include "Tinyvale/Games/ToyBoards/Farm/FarmToys.h"

namespace RyxBase::GameUtils::Scripts {
class Container;
}

// The kitchen's staged appliances: the child puts something in, works a button or a handle, the
// machine plays its scene and sets itself up for the next go. Their clips only draw: they key the
// display parts and the "Art" children of carried things, never what a finger or the code moves.

namespace ToyBoards {
// Switches every collider of the object and its children (a carried thing's touch and drop shapes).
void SetColliders(engine::GameObject* obj, bool on);
void SetShown(engine::GameObject* obj, bool on);
} // namespace ToyBoards

// Open the door, put the cake in, bake it, carry it to the plate, pipe cream on it; a hint hand
// points at each step that waits for the child.
class CakeOvenHandler : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;
    ToyBoards::AnimClipPtr DoorOpenAtStartAnim, CloseDoorAndBakeAnim, CakeBakingAnim, BakedCakePlaceToPlateAnim, CreamAnim,
        IdleAnim;
    engine::Ref<engine::GameObject> Cream_Pouch, Cake, BakedCake;
    engine::Ref<RyxBase::GameUtils::Scripts::Container> OvenContainer, PlateContainer;
    engine::Ref<engine::GameObject> Hand;
    ToyBoards::AudioClipPtr DoorOpenClose, OveHum, CakeCream, CakeOnPlate;
    engine::Vec3 HandOGPosition{};
    bool ovenFirstTap = false;
    bool ovenSecondTap = true; // the bake button is not armed
    bool CreamPouchReady = false;

    static constexpr float kBakeSeconds = 3;

    void Start() override;
    void OnPointerDownOvenBtn();
    void OnCurrectDragCakeToOven();
    void OnCurrectDragBakedCakeToPlate();
    void OnClickCreamPouch();
    void DoorClosed();
    void DoorClosedSound();

private:
    void LoadGame();
    void ResetGame();
    engine::Routine OpenDoor();
    engine::Routine Bake();
    engine::Routine ShowPouch();
    engine::Routine Cream();
    // Where the raw cake waits and where the baked one comes out; a cake is carried home at a reset.
    engine::Vec3 cakeHome_{}, bakedHome_{};
};

// On each slice: where it lay on its first frame.
class Bread : public engine::Component {
public:
    engine::Vec3 BreadPosition{};
    void Start() override;
};

// Slices are offered one at a time: one dropped in, the lever toasts it; after the last all come back.
class ToasterHandler : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;
    ToyBoards::AnimClipPtr idleAnim, BreadPlacedAnim, ToasterOnAnim;
    engine::Ref<engine::GameObject> tutorialHand;
    bool isBreadPlaced = false;
    ToyBoards::AudioClipPtr ToasterLoad, ToasterHum;
    std::vector<engine::Ref<engine::GameObject>> breadsList;
    int Counter = 0;

    static constexpr float kToastSeconds = 5;

    void Start() override;
    void OnCurrectBreadPlaced(engine::GameObject* obj);
    void OnClickedToasterHandler();

private:
    void LoadGame();
    engine::Routine Load();
    engine::Routine Toast();
};

// A glass set under the spout, a pull on the handle runs the juice; the glass comes back empty.
class JuiceMachineHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> Glass, GlassInMachine, Drop, tutorialHand;
    engine::Ref<engine::Animator> _animator;
    ToyBoards::AnimClipPtr GlassPlacedAnim, JuiceAnim, IdleAnim;
    bool isGlassPlaced = false;
    engine::Vec3 GlassPosition{};
    ToyBoards::AudioClipPtr JuiceDropping;

    static constexpr float kJuiceSeconds = 5;

    void Start() override;
    void OnCurrectGlassDrag();
    void OnHandlerDrag();

private:
    engine::Routine Place();
    engine::Routine Pour();
};

// The spoon takes beans from the jar, pours them into the machine, the mixer button grinds them into
// a cup of coffee.
class CoffeeBeensMachineHandler : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;
    ToyBoards::AnimClipPtr PickbeensAnim, DropbeensAnim, MixAndCoffeeOutAnim, IdleAnim;
    engine::Ref<engine::GameObject> Spoon;
    engine::Ref<engine::SpriteRenderer> SpoonSpriteRender, CoffeeSpriteRender, Coffee2SpriteRender;
    engine::Ref<engine::GameObject> CoffeeContainer, Hand;
    bool isCoffeePicked = false;
    bool isCoffeeReadyToMix = false;
    engine::Vec3 SpoonOriginalPosition{};
    std::vector<engine::Ref<engine::GameObject>> CoffeeBeens;
    ToyBoards::AudioClipPtr CoffeePick, CoffeePour, CoffeeGrind;

    static constexpr float kServeSeconds = 3;

    void Start() override;
    void PickBeens();
    void OnCurrectDrop();
    void OnTapMixerButton();

private:
    void LoadGame();
    void Accepting(bool value);
    engine::Routine Pick();
    engine::Routine Pour();
    engine::Routine Mix();
};

// The dough circle laid on the board is rolled out; a hint hand slides from the circle to the board
// until the first circle is placed, and never again.
class RollerPinHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> Circle, CircleContaner, Hand;
    ToyBoards::AnimClipPtr CirclePlaced, RollerAnim, IdleAnim;
    bool isTutorailDone = false;
    engine::Vec3 ciclePosition{};
    engine::Ref<engine::Animator> _animator;
    ToyBoards::AudioClipPtr DoughPress;

    static constexpr float kHintSeconds = 1.5f;

    void Start() override;
    void OnCirclePlaced(engine::GameObject* obj);

private:
    void Hint();
    engine::Routine Roll();
};
