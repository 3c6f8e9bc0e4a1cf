/*
 * Turns rubbing into counts: pointer events set held_, and while it is true each frame looks for
 * teeth around the tool's head, reacts to the new ones and raises the Counter. cleaned_ remembers
 * the counted teeth until the manager calls ClearCleaned at the start of a stage.
 */
#include "Tinyvale/Games/_NewGames/Brushing/Scripts/BrushingTool.h"

#include <algorithm>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "RyxBase/GameUtils/Scripts/Counter.h"
#include "Tinyvale/Games/_NewGames/Brushing/Scripts/BrushingMinigameManager.h"
#include "Tinyvale/Games/_NewGames/Brushing/Scripts/MouthHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/TransformTweens.h"

namespace _NewGames::Brushing::Scripts {

using RyxBase::GameUtils::Scripts::Counter;
using RyxBase::GameUtils::Scripts::Basic::Draggable;

void BrushingTool::Start() {
    if (auto* drag = GetComponent<Draggable>()) {
        drag->onPointerDownEvent.AddListener(this, [this] { held_ = true; });
        drag->onPointerUpEvent.AddListener(this, [this] { held_ = false; });
    }
}

void BrushingTool::Update() {
    auto* drag = GetComponent<Draggable>();
    auto* counter = GetComponent<Counter>();
    // A finished tool (its drag switched off) counts nothing more as it flies away.
    if (!held_ || !drag || !drag->enabled() || !counter) return;
    // headOffset is added in world units, without the tool's rotation or scale; z plays no part in
    // the 2D query.
    engine::Vec3 head = transform()->position() + headOffset;
    std::vector<engine::Collider2D*> hits;
    engine::Physics2D::OverlapCircle({head.x, head.y}, reach, engine::ContactFilter2D::NoFilter(), hits);
    for (auto* hit : hits) {
        auto* tooth = hit ? hit->GetComponent<Tooth>() : nullptr;
        if (!tooth || std::any_of(cleaned_.begin(), cleaned_.end(), [tooth](const auto& t) { return t.get() == tooth; })) continue;
        // Listed on first touch, so a tooth that stays in reach counts once: two teeth touched in
        // one frame add 2, and the next frame adds 0.
        cleaned_.emplace_back(tooth);
        if (tooth->mouth) tooth->mouth->ChangeExpression(tooth->animator.get());
        if (auto* manager = BrushingMinigameManager::Instance())
            if (auto* audio = manager->GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>()) audio->PlaySoundWithVariation(rubSound);
        engine::DoPunchScale(tooth->transform(), {0.15f, 0.15f, 0}, 0.3f, 6, 0.5f);
        // Counting can switch the drag off within this call, so it is tested again before the next
        // hit.
        counter->IncreaseValueBy(1);
        if (!drag->enabled()) return; // that tooth finished the stage
    }
}

} // namespace _NewGames::Brushing::Scripts
