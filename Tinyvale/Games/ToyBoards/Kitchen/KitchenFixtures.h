#pragma once
#include <string>
#include <vector>

#include "Tinyvale/Games/ToyBoards/Farm/FarmToys.h"

// Kitchen fixtures: the basin tap, the mixer grinder, the pizza cutter and the cup rack.

// A tap on the knob turns the water on, the next turns it off.
class BasinHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> Knob;
    engine::Ref<engine::ParticleSystem> WaterParticleSystem;
    bool isTapOn = true; // the next tap turns the water on
    float offRotation = 0;
    float onRotation = 90;
    float duration = 0.5f;
    ToyBoards::AudioClipPtr TapOn, WaterFlow;

    void OnClickedKnob();
};

// The mixer grinder: a touch switches it on (running sound looped), the next switches it off.
class MixtureGrinderHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Ref<engine::Animator> _animator;
    ToyBoards::AnimClipPtr StartAnim, StopAnim;
    ToyBoards::AudioClipPtr openAudio, openAudio2;
    bool isGrinderOn = false;
    bool isReady = true;

    void OnPointerDown(engine::ui::PointerEventData& e) override;

private:
    engine::Routine Ready(float seconds);
};

// On each cup: the container it occupies, or none.
class CupPairs : public engine::Component {
public:
    engine::Ref<engine::GameObject> Container;
};

// Cups move between the shelf and the hooks: a shelf cup dropped on a free hook hangs there (the hooked
// cup of its colour shows), and a hooked cup dropped on a free shelf place stands there.
class RackHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> PinkCupHangging, BlueCupHangging, OrangeHangging;
    engine::Ref<engine::GameObject> PinkCupHanggingContainer, BlueCupHanggingContainer, OrangeHanggingContainer;
    engine::Ref<engine::GameObject> PinkCupStatic, BlueCupStatic, OrangeCupStatic;
    float HanggingContainerY = 0;
    engine::Ref<engine::GameObject> CurrectDraggedContainer, CurrectDraggedHanggingContainer;

    void Start() override;
    void OnCurrectContainer(engine::GameObject* container);
    void OnCurrectHanggingContainer(engine::GameObject* container);
    void OnCurrectCup(engine::GameObject* piece);
    void OnCurrectHanggingCup(engine::GameObject* piece);
    // The second part of a name split at "_" ("Cup_Pink" gives "Pink"); "" when there is none.
    static std::string ColourWord(const std::string& name);

private:
    engine::GameObject* Hooked(const std::string& colour) const;
    engine::GameObject* Shelf(const std::string& colour) const;
};

// Plates move between a stack on the shelf, lying flat, and the rack's slots, standing up. The orange
// plates carry the colour word "Yellow".
class PlatesRackHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> PinkCupHangging, BlueCupHangging, OrangeHangging, GreenHangging;
    engine::Ref<engine::GameObject> PinkCupHanggingContainer, BlueCupHanggingContainer, OrangeHanggingContainer,
        GreenHanggingContainer;
    engine::Ref<engine::GameObject> PinkCupStatic, BlueCupStatic, OrangeCupStatic, GreenCupStatic;
    float HanggingContainerX = 0;
    engine::Ref<engine::GameObject> CurrectDraggedContainer, CurrectDraggedHanggingContainer;

    static constexpr float kStanding = -90;

    void Start() override;
    void OnCurrectContainer(engine::GameObject* container);
    void OnCurrectHanggingContainer(engine::GameObject* container);
    void OnCurrectCup(engine::GameObject* piece);
    void OnCurrectHanggingCup(engine::GameObject* piece);
    // A plate turns upright while carried to the rack or back there, and lies flat otherwise.
    void OnDragPlate(engine::GameObject* piece);
    void OnDragInCurrectToOGPlacePlate(engine::GameObject* piece);
    void OnDraginCurrectPlate(engine::GameObject* piece);
    void OnDragToOGPlacePlate(engine::GameObject* piece);

private:
    engine::GameObject* Hooked(const std::string& colour) const;
    engine::GameObject* Shelf(const std::string& colour) const;
};

// The pizza cutter: the horizontal cutter drawn across the pizza parts its top quarters, then the
// vertical one parts its left quarters; the pizza comes back whole and the cutting starts again.
class PizzaCutterHandler : public engine::Component {
public:
    static PizzaCutterHandler* Instance;
    engine::Ref<engine::GameObject> Cutter_1, Cutter_2;
    engine::Ref<engine::GameObject> PizzaPiece_1, PizzaPiece_2, PizzaPiece_3;
    std::vector<engine::Ref<engine::GameObject>> HorizontalList, VerticalList;
    engine::Ref<engine::Animator> _PizzaAnimator;
    ToyBoards::AnimClipPtr idleAnim;
    bool isHorizontalCutting = false;
    bool isVerticalCutting = false;
    ToyBoards::AudioClipPtr CutSound;
    int Counter = 0;
    engine::Vec3 Cutter_1_OG_Position{}, Cutter_2_OG_Position{};

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void IncreaseCounter();
    void SwitchCutter();

private:
    void LoadGame();
    void Cut();
    engine::Routine Finish();
};

// A point along a cutting line: the cutter's contact point passing over it counts it once.
class Ponits : public engine::Component, public engine::ITriggerHandler2D {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// The fridge: its door opens onto food the child can drag about (it falls when let go), and stickers
// go onto the closed door, where they stay.
class FridgeHandler : public engine::Component {
public:
    static FridgeHandler* Instance;
    engine::Ref<engine::GameObject> DoorFront;
    engine::Ref<engine::GameObject> Doorobjectscontainer; // takes stickers; box colliders on it and its first child
    std::vector<engine::Ref<engine::GameObject>> StckersList;
    std::vector<engine::Ref<engine::GameObject>> ObjectsList;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnCurrectStickers(engine::GameObject* sticker);
    void OnOffStickers(bool on);
    void OnOffObjects(bool on);
    void OnOffRigidbodyObjects(bool on);
};

// The fridge door: a tap opens it, the next closes it; taps are ignored while it moves.
class FridgeDoorHandler : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;
    ToyBoards::AnimClipPtr StartAnim, StopAnim;
    ToyBoards::AudioClipPtr openAudio;
    bool isGrinderOn = false; // the door is open
    bool isReady = true;

    void OnDownDoor();

private:
    engine::Routine Opened(float seconds);
    engine::Routine Closed(float seconds);
};

// On each object in the vanity cupboard: still while carried, it falls when let go.
class DragHandler : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    void Awake() override;
    void OnBeginDrag();
    void OnEndDrag();
    void SetCollider(bool on);
};

// The vanity cupboard: its door opens onto things the child can take out.
class ObjectsVanityHandler : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;
    ToyBoards::AnimClipPtr DoorOpenAnim, DoorCloseAnim;
    engine::Ref<engine::GameObject> Objects; // its children are the things inside
    ToyBoards::AudioClipPtr CupboardOpenClose;
    bool isDoorOpen = false;
    bool isReady = true;

    void Start() override;
    void OnClickedDoor();
    void ObjectColliders(bool on);

private:
    engine::Routine Ready(float seconds, bool objectsOn);
};
