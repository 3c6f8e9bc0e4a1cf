/*
 * Follows the drag of a strip, decides on release between snapping back and moving on, and reuses
 * three slots as an endless ring. SetUp of the middle child fills the three slots; DragTo then
 * shifts them together, EndDrag tweens them, and OnCompleteAction sends the slot that left the
 * view to the other side with a new part. The dragged slot's collider goes off at release. The
 * game handler keeps which slot is active and judges the match.
 */
#include "Tinyvale/Games/MixAndMatch/PartHandler.h"

#include <algorithm>
#include <cmath>

#include "core/PluginManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Tinyvale::Games::MixAndMatch {

MixAndMatchGameHandler* PartHandler::game() const { return MixAndMatchGameHandler::Instance(); }

void PartHandler::Awake() { _collider = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>()); }

void PartHandler::Start() { SetUp(); }

// With hiddenBeyond at 10 and slots resting at -12, 0 and 12, the outer two are shrunk; a drag of
// 3 brings the left one to -9 and restores its scale, while the right one at 15 stays a point.
void PartHandler::LateUpdate() {
    if (hiddenBeyond <= 0) return;
    engine::GameObject* part = currentPartObject.get();
    const bool away = part && std::abs(transform()->localPosition().x) >= hiddenBeyond;
    // A part swapped in while the slot is away differs from shrunk_, so its own scale is stored
    // and it is shrunk in turn.
    if (away && shrunk_.get() != part) {
        shownScale_ = part->transform()->localScale();
        part->transform()->SetLocalScale({0, 0, shownScale_.z});
        shrunk_ = engine::Ref<engine::GameObject>(part);
    } else if (!away && shrunk_) {
        shrunk_->transform()->SetLocalScale(shownScale_);
        shrunk_.Reset();
    }
}

void PartHandler::SetUp() {
    auto* g = game();
    if (!g) return;
    Initialize();
    auto self = transform();
    const int count = static_cast<int>(parts.size());
    int k = 0;
    while (k < count && parts[static_cast<size_t>(k)].get() != self) ++k;
    // Only the middle child deals the strip. With five parts and i0 = 0 it takes part 0, the left
    // slot part 4 and the right slot part 1; its collider, switched off in Initialize, comes back
    // on.
    if (count >= 3 && k == 1) {
        int i0 = g->GetRandomIndex(partType);
        SetPartObject(i0);
        if (auto* left = parts[0]->gameObject()->GetComponent<PartHandler>()) left->SetPartObject(g->GetPreviousObjectIndex(partType, i0));
        if (auto* right = parts[2]->gameObject()->GetComponent<PartHandler>()) right->SetPartObject(g->GetNextObjectIndex(partType, i0));
        if (_collider) _collider->SetEnabled(true);
        g->SetActivePart(partType, this);
    }
    if (count > 0 && k < count) {
        // Neighbours follow child order as a ring: of three slots, slot 0 has slot 2 on its left
        // and slot 2 has slot 0 on its right. Swipes do not alter this.
        leftPart = engine::Ref<PartHandler>(parts[static_cast<size_t>(k == 0 ? count - 1 : k - 1)]->gameObject()->GetComponent<PartHandler>());
        rightPart = engine::Ref<PartHandler>(parts[static_cast<size_t>((k + 1) % count)]->gameObject()->GetComponent<PartHandler>());
    }
    dragSpeed = g->dragSpeed;
    transitionCompleteTime = g->transitionCompleteTime;
    minDeltaMove = g->minDeltaMove;
    maxDeltaMove = g->maxDeltaMove;
    extremePointX = g->extremePoint ? g->extremePoint->localPosition().x : 0.f;
    if (g->isFullScreenMode)
        if (auto* box = dynamic_cast<engine::BoxCollider2D*>(_collider.get())) box->SetSize({g->screenDimensions.x, box->size().y});
}

void PartHandler::Initialize() {
    parts.clear();
    auto* parent = transform()->parent();
    float e = 0;
    if (auto* g = game(); g && g->extremePoint) e = g->extremePoint->localPosition().x;
    if (parent)
        for (int i = 0; i < parent->childCount(); ++i) {
            auto* c = parent->GetChild(i);
            parts.emplace_back(c);
            // Child 1 goes to the middle: with an extreme of 12 the slots sit at -12, 0 and 12,
            // wherever earlier swipes left them.
            c->SetLocalPosition({e * static_cast<float>(i - 1), 0, 0});
        }
    if (_collider) _collider->SetEnabled(false);
}

void PartHandler::SetPartObject(int newIndex) {
    auto* g = game();
    if (!g) return;
    index = newIndex;
    if (currentPartObject) engine::Destroy(currentPartObject.get());
    currentPartObject = {};
    currentTemplate = g->GetObjectAt(partType, index);
    characterIndex = g->GetCharacterIndex(partType, currentTemplate);
    if (!currentTemplate.empty())
        if (auto* go = engine::Instantiate(currentTemplate, transform())) {
            currentPartObject = engine::Ref<engine::GameObject>(go);
            if (g->isFullScreenMode) {
                go->AddComponent<CharacterScaler>();
                if (auto* at = g->GetPartObjectPosition(partType)) go->transform()->SetLocalPosition(at->position());
            }
        }
    if (_bgSpriteRenderer) _bgSpriteRenderer->color = g->GetCharacterColor(currentTemplate);
    // Comes after Instantiate, so that the new part's sprites are masked too.
    MixAndMatchGameHandler::SetMaskInteraction(transform());
    Invoke([this] { PlayAnimation(); }, 0.1f);
}

void PartHandler::PlayAnimation() {
    auto* anim = GetComponentInChildren<engine::Animator>();
    if (!anim || !anim->runtimeAnimatorController()) return;
    auto clips = anim->runtimeAnimatorController()->animationClips();
    if (clips.empty()) return;
    auto& clip = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    if (clip) anim->Play(clip->name);
}

engine::Vec3 PartHandler::WorldPoint(const engine::ui::PointerEventData& e) const {
    auto* cam = engine::Camera::main();
    if (!cam) return {e.position.x, e.position.y, 0};
    engine::Vec3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    return {w.x, w.y, 0};
}

void PartHandler::OnBeginDrag(engine::ui::PointerEventData& e) { BeginDragAt(WorldPoint(e)); }
void PartHandler::OnDrag(engine::ui::PointerEventData& e) { DragTo(WorldPoint(e)); }
void PartHandler::OnEndDrag(engine::ui::PointerEventData&) { EndDrag(); }

void PartHandler::BeginDragAt(engine::Vec3 world) {
    previousPositionX = world.x;
    previousPositionY = world.y;
    OnDragBegin.Invoke();
}

void PartHandler::DragTo(engine::Vec3 p) {
    if (!isMovable) return;
    auto* g = game();
    bool vertical = g && g->isVertical;
    float x = transform()->localPosition().x;
    float moved = vertical ? p.y - previousPositionY : p.x - previousPositionX;
    // Clamps where the slot would end up, not the step: at x = 3.5 with maxDeltaMove 4, a pointer
    // move of 1 gives d = 0.5. The pointer position is still stored in full, so the next event
    // measures from there.
    float d = std::clamp(moved + x, -maxDeltaMove, maxDeltaMove) - x;
    if (vertical) previousPositionY = p.y;
    else previousPositionX = p.x;
    for (auto& t : parts)
        if (t) {
            engine::Vec3 l = t->localPosition();
            t->SetLocalPosition({l.x + d * dragSpeed, l.y, l.z});
        }
}

void PartHandler::EndDrag() {
    auto* pm = PluginManager::Instance();
    if (pm) pm->BlockTouch(true);
    if (_collider) _collider->SetEnabled(false);
    const float x = transform()->localPosition().x;
    engine::Ref<PartHandler> self(this);
    // A short offset is undone by moving each slot by -x, which returns the dragged one to 0. An
    // offset of exactly minDeltaMove already counts as a swipe.
    if (x > -minDeltaMove && x < minDeltaMove) {
        for (auto& t : parts) {
            if (!t) continue;
            engine::DoLocalMoveX(t.get(), t->localPosition().x - x, transitionCompleteTime).OnComplete([self] {
                if (!self) return;
                if (self->_collider) self->_collider->SetEnabled(true);
                if (auto* p = PluginManager::Instance()) p->BlockTouch(false);
            });
        }
        OnDragFail.Invoke();
        return;
    }
    // The strip has already moved by x, so s is the rest of one slot width: with extremePointX 12
    // and x = 3, s = 9 takes the left slot from -9 to 0 and the right one from 15 to 24.
    float s = extremePointX - std::abs(x);
    engine::Ref<PartHandler> active, leaving;
    if (x >= minDeltaMove) {
        active = leftPart;
        leaving = rightPart;
    } else {
        active = rightPart;
        leaving = leftPart;
        s = -s;
    }
    auto seq = engine::Sequence::Create();
    for (auto& t : parts) {
        if (!t) continue;
        engine::Ref<engine::Transform> slot = t;
        seq.Insert(0, engine::DoLocalMoveX(t.get(), t->localPosition().x + s, transitionCompleteTime).OnComplete([self, active, leaving, slot] {
            if (!self) return;
            self->OnCompleteAction(active.get(), leaving.get(), slot.get());
            self->OnDragSuccess.Invoke();
        }));
    }
    seq.SetTarget(this);
    if (auto* g = game(); g && !g->isAudioMute && _swipeSound && pm) pm->PlaySound(_swipeSound);
}

// Runs on the dragged slot, once per slot tween, with t telling the calls apart. After a swipe to
// the right from part 2, the left slot with part 1 is the new centre, and the right slot jumps
// from 24 to -12 and takes part 0. CheckMatch waits for the active slot's own call, so a swipe is
// judged once, after ActivatePart has registered the new centre.
void PartHandler::OnCompleteAction(PartHandler* activePart, PartHandler* otherPart, engine::Transform* t) {
    if (activePart) activePart->ActivatePart();
    if (auto* pm = PluginManager::Instance()) pm->BlockTouch(false);
    auto* g = game();
    if (!t || !activePart || !g) return;
    if (otherPart && t == otherPart->transform()) {
        if (leftPart.get() == otherPart) {
            t->SetLocalPosition({extremePointX, 0, 0});
            otherPart->SetPartObject(g->GetNextObjectIndex(partType, activePart->index));
        } else {
            t->SetLocalPosition({-extremePointX, 0, 0});
            otherPart->SetPartObject(g->GetPreviousObjectIndex(partType, activePart->index));
        }
    } else if (t == activePart->transform()) {
        g->CheckMatch(false);
    }
}

// Hands the centre role over: EndDrag has switched the old centre's collider off, and this
// switches the new one's on.
void PartHandler::ActivatePart() {
    if (_collider) _collider->SetEnabled(true);
    if (auto* g = game()) g->SetActivePart(partType, this);
}

} // namespace Tinyvale::Games::MixAndMatch
