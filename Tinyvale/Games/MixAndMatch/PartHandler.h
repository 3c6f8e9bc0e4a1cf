#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Tinyvale/Games/MixAndMatch/MixAndMatchGameHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class AudioClip;
class Collider2D;
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace Tinyvale::Games::MixAndMatch {

// One slot of a strip's ring of three. Only the centre slot's collider is on, so only it is dragged;
// a drag past minDeltaMove slides the whole strip one part on, a shorter one snaps it back.
class PartHandler : public engine::Component,
                    public engine::ui::IBeginDragHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IEndDragHandler {
public:
    // Template data.
    PartType partType = PartType::Top;
    engine::Ref<engine::SpriteRenderer> _bgSpriteRenderer;
    std::shared_ptr<engine::AudioClip> _swipeSound;
    // A slot whose centre lies this far or farther from the strip's middle shows nothing through the
    // strip's window: its part, still animating, is drawn shrunk to a point there, so its motion
    // repaints nothing on screen (0: always drawn).
    float hiddenBeyond = 0;

    // Run time.
    engine::Ref<engine::Collider2D> _collider;
    std::vector<engine::Ref<engine::Transform>> parts;
    engine::Ref<PartHandler> leftPart, rightPart;
    engine::Ref<engine::GameObject> currentPartObject;
    float dragSpeed = 1, transitionCompleteTime = 0.3f, minDeltaMove = 1, maxDeltaMove = 4, extremePointX = 0;
    int index = 0;
    float previousPositionX = 0, previousPositionY = 0;
    bool isMovable = true;
    // The template of the shown part and its character's record (matched on the template itself,
    // never on a name that merely contains another's).
    std::string currentTemplate;
    int characterIndex = -1;

    engine::Event<> OnDragBegin, OnDragSuccess, OnDragFail;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    // The set-up of the slot's first frame; RestartParts runs it again.
    void SetUp();
    void Initialize();
    void SetPartObject(int index);
    void OnCompleteAction(PartHandler* activePart, PartHandler* otherPart, engine::Transform* t);
    void ActivatePart();
    void PlayAnimation();

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

    // The drag, in world points (what the pointer callbacks call).
    void BeginDragAt(engine::Vec3 world);
    void DragTo(engine::Vec3 world);
    void EndDrag();

private:
    MixAndMatchGameHandler* game() const;
    engine::Ref<engine::GameObject> shrunk_; // the part drawn as a point while away
    engine::Vec3 shownScale_{1, 1, 1};
    engine::Vec3 WorldPoint(const engine::ui::PointerEventData& e) const;
};

} // namespace Tinyvale::Games::MixAndMatch
