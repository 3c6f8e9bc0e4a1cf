/*
 * Lets a finger carry penguins about and drops them into the sea, where they float with a water
 * look. A press frees the penguin from whatever holds or moves it, a drag keeps it on screen, and
 * a release looks for an entity underneath and hands the penguin over. Ocean runs one coroutine
 * per falling penguin, kept in a map so that a press can cancel it. After landing, the water
 * material is put on first, then the penguin is attached and begins to float. Taking it out again
 * goes through Ocean::OnChildRemoved, which undoes these steps.
 */
#include "Tinyvale/Games/SlideAndDrop/Penguin.h"

#include <algorithm>
#include <cmath>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "core/AdsHandler.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace SlideAndDrop {

// --- water look -------------------------------------------------------------------------------------

void WaterData::SetWaterHeight(float yPos) {
    // Without a water material, as after SetDefaultMaterial, both setters do nothing.
    if (waterMat) waterMat->SetFloat(floatPointID, yPos);
}

void WaterData::SetWaterColor(engine::Color color) {
    if (waterMat) waterMat->SetColor(tintID, color);
}

// --- penguin ----------------------------------------------------------------------------------------

void DropHandler::Start() {
    // The order counts: the release at the end hands the penguin to whatever it stands on, and
    // that may already use the ocean, the sizes and the renderer list set up here.
    IObject::Start();
    if (!slideManager) slideManager = GetComponentInParent<SlideManager>();
    if (!ocean) {
        // With no ocean assigned, the search starts at the topmost parent, so it covers the whole
        // hierarchy and not only the penguin's own branch.
        engine::Transform* top = transform();
        while (top->parent()) top = top->parent();
        ocean = top->gameObject()->GetComponentInChildren<Ocean>();
    }
    if (!MainCollider) MainCollider = GetComponent<engine::BoxCollider2D>();
    if (MainCollider) {
        width = MainCollider->size().x;
        height = MainCollider->size().y;
    }
    PlayAnimation("Idle_0" + std::to_string(engine::Random::Range(1, 2)));
    auto* ads = KidsAppPlugin::Scripts::AdsHandler::Instance();
    bannerGapValue = ads ? ads->GetGameBannerAdHeightInWorldUnits() : 0.f;
    // Cleared first so a second run does not list renderers twice. Material changes go through
    // this list, so a renderer added later keeps its own look.
    spriteRenderersList.clear();
    for (auto* r : GetComponentsInChildren<engine::SpriteRenderer>(true)) spriteRenderersList.emplace_back(r);
    OnReleased();
}

engine::Vec2 DropHandler::GetWorldPosition(const engine::ui::PointerEventData& e) const {
    auto* cam = engine::Camera::main();
    // With no main camera the screen position is returned unchanged.
    if (!cam) return e.position;
    engine::Vec3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    return {w.x, w.y};
}

void DropHandler::OnPointerDown(engine::ui::PointerEventData& e) {
    // The latest finger on the penguin carries it; the earlier one's moves and lift are ignored.
    pointerId_ = e.pointerId;
    PressAt(GetWorldPosition(e));
}

void DropHandler::OnDrag(engine::ui::PointerEventData& e) {
    if (!held_ || e.pointerId != pointerId_) return;
    DragTo(GetWorldPosition(e));
}

void DropHandler::OnPointerUp(engine::ui::PointerEventData& e) {
    if (!held_ || e.pointerId != pointerId_) return;
    // The finger is forgotten before the release is handled, so the penguin no longer counts as
    // held when the next entity takes it.
    held_ = false;
    pointerId_ = -1;
    OnReleased();
}

void DropHandler::PressAt(engine::Vec2 world) {
    held_ = true;
    engine::Vec3 p = transform()->position();
    // Keeps the gap between finger and penguin, so it does not jump on touch. With the penguin at
    // (2, 1) and the finger at (2.3, 0.8) the offset is (-0.3, 0.2), and a drag to (3, 1) puts the
    // penguin at (2.7, 1.2).
    offset = {p.x - world.x, p.y - world.y, p.z};
    // Whatever was moving the penguin lets go of it: a hop, a drop to a wall's foot, the move onto a
    // slide, and a drop into the sea still under way.
    engine::Tweens::Kill(transform());
    // During a drop the sea is not yet the `interactor`, as it attaches the penguin only after
    // landing. The call below would not reach it, so the drop is cancelled here directly.
    if (ocean) ocean->CancelDrop(this);
    // The holder cleans up after itself: a slide stops its path, and the sea stops the floating
    // and restores the material. Otherwise they would go on moving the penguin under the finger.
    if (interactor) interactor->OnChildRemoved(this);
    transform()->SetRotation(engine::Quat::Identity());
    PlayAnimation("Idle_01");
}

void DropHandler::DragTo(engine::Vec2 world) {
    float H = ScreenBoundsManager::GetScreenHalfWidth(), V = ScreenBoundsManager::GetScreenHalfHeight();
    // Half the width is kept free so the whole penguin stays visible: half screen 9 and width 2
    // allow -8 to 8. The inner max covers a penguin wider than the screen, because std::clamp
    // needs the low limit not to exceed the high one.
    float x = std::clamp(world.x + offset.x, -(H - width / 2), std::max(-(H - width / 2), H - width / 2));
    float yMin = -(V - height / 2);
    // The banner height is taken off the top limit only. Half screen 5, height 2 and a banner of 1
    // allow -4 to 3.
    float y = std::clamp(world.y + offset.y, yMin, std::max(yMin, V - bannerGapValue - height / 2));
    transform()->SetPosition({x, y, kHeldZ});
}

void DropHandler::OnReleased() {
    // Let go anywhere but on a slide, it stands again.
    PlayAnimation("Idle_01");
    // This has to follow the idle pose, because a slide found here sets its own pose and that one
    // must win.
    OnPenguinDropped();
}

void DropHandler::OnPenguinDropped() {
    engine::Vec3 p = transform()->position();
    // Only colliders on `slideLayer` within `interactionRadius` of the penguin's centre count, and
    // a single one is taken. With none there, the penguin stays where it was let go.
    engine::Collider2D* hit = engine::Physics2D::OverlapCircle({p.x, p.y}, interactionRadius, slideLayer);
    if (!hit) return;
    // The penguin is an IEntity too, so it must not be handed to itself when the circle finds its
    // own box.
    if (auto* entity = hit->gameObject()->GetComponent<IEntity>(); entity && entity != this) entity->HandleObject(this);
}

void DropHandler::DropIntoOcean() {
    if (ocean) ocean->HandleObject(this);
}

void DropHandler::StartFloating() {
    // Two float routines would both write the position each frame from different starting points,
    // so the old one is ended first.
    StopFloating();
    floatRoutine = StartCoroutine(Float());
}

void DropHandler::StopFloating() {
    StopCoroutine(floatRoutine);
    floatRoutine = {};
}

// Bobs by up to 0.25 units around the place where floating began, about 4.7 seconds a wave (2 pi /
// 1.325). Each frame is worked out from `start`, so errors do not add up. The random phase keeps
// penguins out of step. The loop has no end of its own and runs until StopFloating.
engine::Routine DropHandler::Float() {
    engine::Vec3 start = transform()->position();
    float phase = engine::Random::Range(0.f, 3.f);
    for (;;) {
        float lift = 0.25f * std::sin(engine::Time::time() * 1.325f + phase);
        transform()->SetPosition({start.x, start.y + lift, start.z});
        co_await engine::NextFrame{};
    }
}

void DropHandler::SetWaterMaterial(engine::Color color) {
    for (auto& r : spriteRenderersList)
        if (r) r->material = waterData.waterMat;
    // The height is taken once, in world units: at y = -2 the line lies at -2.15. It stays there
    // while the penguin bobs, so the body rises and sinks through the surface.
    waterData.SetWaterHeight(transform()->position().y - 0.15f);
    waterData.SetWaterColor(color);
    if (wave) wave->SetActive(true);
}

void DropHandler::SetDefaultMaterial() {
    // `defaultMat` came with the copy of the sea's waterData made in AddWaterVisuals, and it stays
    // for the next time.
    for (auto& r : spriteRenderersList)
        if (r) r->material = waterData.defaultMat;
    // Its own copy of the sea's material goes with the water look.
    waterData.waterMat.reset();
    transform()->SetRotation(engine::Quat::Identity());
    if (wave) wave->SetActive(false);
}

void DropHandler::SetAnimation(SlideType type) {
    switch (type) {
    case SlideType::Front: PlayAnimation("Slide_Front"); break;
    case SlideType::Left: PlayAnimation("Slide_Left"); break;
    case SlideType::Right: PlayAnimation("Slide_Right"); break;
    }
}

void DropHandler::PlayAnimation(const std::string& state) {
    // The name is noted even when the animator is missing or lacks that state. Playing from time 0
    // restarts a state that is already running.
    currentAnimation = state;
    if (_animator && _animator->HasState(state)) _animator->Play(state, -1, 0.f);
}

// --- ocean ------------------------------------------------------------------------------------------

void Ocean::Start() {
    if (setUp_) return; // set up already, by a penguin that came first
    // The flag also guards the subscription at the end, which would otherwise give a penguin its
    // water look twice.
    setUp_ = true;
    oceanCollider = GetComponent<engine::BoxCollider2D>();
    if (oceanCollider) SizeBox(oceanCollider.get(), width, height, &oceanTop, &bottom);
    else engine::Log::Error("Ocean: " + gameObject()->name + " has no box collider");
    _audioHandler = GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    if (!_audioHandler) _audioHandler = GetComponentInParent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    filter2D = engine::ContactFilter2D{};
    // Limits the landing ray to one layer, so colliders elsewhere do not fill the hit list.
    filter2D.SetLayerMask(engine::LayerMask::GetMask("Interaction Layer"));
    raycastHits.reserve(kHitSlots);
    waterData.foam = foam;
    waterData.wave = wave;
    // The shared data carries no water material, because AddWaterVisuals makes one for each
    // penguin. The default material is shared.
    waterData.waterMat = nullptr;
    waterData.defaultMat = engine::Material::Create("Sprites/Default");
    startZ = transform()->position().z - depth - 0.1f;
    engine::Ref<Ocean> self(this);
    OnEnteredWater.Add(this, [self](DropHandler* p) {
        if (self) self->AddWaterVisuals(p);
    });
}

float Ocean::WaterLine() const {
    // `waterLine` is local to the ocean, so the result follows its position and scale.
    return transform()->TransformPoint({0, waterLine, 0}).y;
}

float Ocean::GetZOrder(float objectBottom) const {
    return DepthRule{startZ, depth, height, bottom}.ZFor(objectBottom);
}

// True only until the landing, when the routine removes its own entry.
bool Ocean::Dropping(const IObject* penguin) const { return iObjectsDictionary.count(penguin) > 0; }

// Stops the routine but not the hop tween, which the caller has to kill, as PressAt does. For a
// penguin that is not dropping it does nothing.
void Ocean::CancelDrop(const IObject* penguin) {
    auto it = iObjectsDictionary.find(penguin);
    if (it == iObjectsDictionary.end()) return;
    StopCoroutine(it->second);
    iObjectsDictionary.erase(it);
}

void Ocean::DropPenguinIntoOcean(IObject* penguin) {
    if (!penguin) return;
    // A penguin may arrive before the ocean's own Start, and the ray filter and depth values are
    // needed at once.
    Start();
    CancelDrop(penguin);
    // `dropRoutine` holds just the latest drop. The map keeps one per penguin, so several can fall
    // at the same time and be cancelled singly.
    dropRoutine = StartCoroutine(LerpPenguinIntoOcean(engine::Ref<IObject>(penguin)));
    // The routine may have ended inside the call (no penguin left to drop).
    if (dropRoutine.IsRunning()) iObjectsDictionary[penguin] = dropRoutine;
}

engine::Routine Ocean::LerpPenguinIntoOcean(engine::Ref<IObject> penguin) {
    engine::Vec3 p = penguin->transform()->position();
    // If the ray does not meet the sea, the penguin lands where it already is.
    engine::Vec2 landing{p.x, p.y};
    engine::Physics2D::Raycast({p.x, p.y}, {0, -1}, filter2D, raycastHits);
    // Other colliders on the layer may come up first, so hits are passed over until one belongs to
    // this ocean.
    for (const auto& hit : raycastHits)
        if (hit.collider && hit.collider->gameObject() == gameObject()) {
            landing = hit.point;
            break;
        }
    auto* dh = dynamic_cast<DropHandler*>(penguin.get());
    if (!splash.empty()) {
        if (auto* s = engine::Instantiate(splash, penguin->transform())) {
            float dx = dh && dh->MainCollider ? dh->MainCollider->offset().x : 0.f;
            float up = dh ? dh->WaterHeightOffset() : 0.f;
            // With the penguin at y = 1 and a height offset of 0.5 the splash sits at 1.3. One
            // unit less in z brings it in front of the penguin.
            s->transform()->SetPosition({p.x + dx, p.y + up - 0.2f, p.z - 1});
            s->transform()->SetRotation(engine::Quat::Identity());
        }
    }
    if (splashSound && _audioHandler) _audioHandler->PlaySound(splashSound);
    engine::Tween jump = engine::DoJump(penguin->transform(), {landing.x, landing.y, GetZOrder(landing.y)}, 0.15f, 1, 0.15f);
    // The wait holds a plain pointer to the hop: GCC 12 may destroy a co_await temporary twice, which
    // must not release a tween handle twice.
    const engine::Tween* hop = &jump;
    co_await engine::WaitWhile([hop] { return hop->IsPlaying(); });
    co_await engine::WaitForSeconds(0.02f);
    // The penguin may have been destroyed during the waits. `dh` is a plain pointer to the same
    // object, so it may be used only after this test.
    if (!penguin) co_return;
    iObjectsDictionary.erase(penguin.get());
    // The water look comes before the attaching, which starts the floating. The water height is
    // thus read from the landing place and not from somewhere in the bobbing.
    if (dh) OnEnteredWater.Invoke(dh);
    OnChildAttached(penguin.get());
    engine::Log::Info("Penguin dropped smoothly into the ocean.");
}

void Ocean::AddWaterVisuals(DropHandler* penguin) {
    if (!penguin) return;
    penguin->waterData = waterData;
    // Each penguin gets its own copy, since height and colour are written into the material. With
    // a shared one, the last penguin to land would set the water line for the others.
    penguin->waterData.waterMat = waterMaterial ? std::make_shared<engine::Material>(*waterMaterial) : nullptr;
    penguin->SetWaterMaterial(waterColor);
}

void Ocean::OnChildAttached(IObject* child) {
    if (auto* p = dynamic_cast<DropHandler*>(child)) {
        p->isInsideWater = true;
        // Floating works in world positions and the attaching below keeps the world place, so the
        // change of parent does not shift the penguin.
        p->StartFloating();
    }
    IEntity::OnChildAttached(child);
}

void Ocean::OnChildRemoved(IObject* child) {
    // Covers a penguin removed while still falling: its routine must not attach it again
    // afterwards.
    CancelDrop(child);
    if (auto* p = dynamic_cast<DropHandler*>(child)) {
        p->SetDefaultMaterial();
        // Floating must end before the penguin is moved by anything else, or the next frame would
        // pull it back to its old place.
        p->StopFloating();
        p->isInsideWater = false;
    }
    IEntity::OnChildRemoved(child);
}

} // namespace SlideAndDrop
