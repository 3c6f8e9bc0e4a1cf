/*
 * Declares the board, which owns the turn state and the count of found pairs while the game
 * handler supplies its pictures and colours.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

namespace WobboPreschool {

class MatchThePairElement;

// The board: three coloured panels of two cells, three objects twice over; pairs are found two taps
// at a time.
class MatchThePairPuzzleHandler : public engine::Component {
public:
    // Seconds for the pause before the shrink, the shrink itself and the pause after it.
    static constexpr float duration = 1.f;
    // Also the number of sprites and colours the game handler deals.
    static constexpr int kPairs = 3;

    std::vector<engine::Ref<engine::SpriteRenderer>> panels;
    // Filled by Awake in panel order, two cells to a panel.
    std::vector<engine::Ref<MatchThePairElement>> pairPool;
    engine::BindableEvent<> LevelComplete;
    engine::Ref<engine::Transform> backPanel;

    void Awake() override;
    void Initialize(const std::vector<std::shared_ptr<engine::Sprite>>& sprites, const std::vector<engine::Color>& panelColors);
    void SelectObject(MatchThePairElement* pop);
    void OnComplete();
    engine::Transform* GetFirstUnpaired();
    void BackToOriginal();
    engine::Routine PairComplete();

    int pairsFound() const { return _count; }
    // Null between turns, even though _firstObj still holds the last turn's cell.
    MatchThePairElement* firstPick() const { return _isSelected ? _firstObj.get() : nullptr; }
    const std::vector<std::shared_ptr<engine::Sprite>>& objectSprites() const { return _objectSprites; }

private:
    void PointHint(engine::Transform* target);
    std::vector<std::shared_ptr<engine::Sprite>> _objectSprites;
    engine::Ref<MatchThePairElement> _firstObj, _secondObj;
    bool _isSelected = false;
    // Reset by Initialize; the board is complete when it reaches kPairs.
    int _count = 0;
};

} // namespace WobboPreschool
