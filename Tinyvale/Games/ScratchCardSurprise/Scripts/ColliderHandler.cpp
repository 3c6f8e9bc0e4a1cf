/*
 * Turns finger contact into scratched probes. The finger's circle is sized from the paint brush at
 * start; when it touches a probe while held, the probe bursts, switches itself off and reports to
 * its HiddenObjectHandler, which counts what is left.
 */
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/ColliderHandler.h"

#include "RyxBase/Common/Scripts/TouchState.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/HiddenObjectHandler.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/ScratchCardGameHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintController.h"
#include "engine/physics/CircleCollider2D.h"

namespace Tinyvale::Games::ScratchCardSurprise::Scripts {

void ColliderHandler::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->GetComponent<MouseColliderHandler>()) return;
    if (!Common::Scripts::TouchState::Held() || ScratchCardGameHandler::IsExitPopupShowing()) return;
    engine::Collider2D* self = _collider.get();
    HiddenObjectHandler* hidden = _hiddenObjectHandler.get();
    if (!self || !self->enabled() || !hidden) return;
    if (auto* game = ScratchCardGameHandler::Instance())
        game->SpawnHitParticleEffect(HitParticleEffectSize::Small, transform()->position(), hidden->transform());
    // Switched off before reporting, so a further enter or stay callback stops at the enabled
    // check above.
    self->SetEnabled(false);
    gameObject()->SetActive(false);
    hidden->RemoveColliderFromList(self);
}

void MouseColliderHandler::Start() {
    auto* circle = GetComponent<engine::CircleCollider2D>();
    if (!circle) return;
    float scale = WhiteBg ? WhiteBg->localScale().x : 1.f;
    // Brush size times the cover's x scale: 0.5 at scale 2 gives radius 1. It is read once, so
    // later brush changes do not reach it.
    circle->SetRadius(engine::PaintController::Get().brush.size * scale);
}

} // namespace Tinyvale::Games::ScratchCardSurprise::Scripts
