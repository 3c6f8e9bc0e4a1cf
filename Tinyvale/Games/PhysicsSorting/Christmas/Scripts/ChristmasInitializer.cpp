/*
 * Picks two object sets each time the level is enabled and hands their templates and basket
 * sprites to the PhysicsSortingGameHandler on the same object. The sets left over from one start
 * form the pool for the first draw of the next, which is what keeps that draw fresh. It has to
 * finish before the game handler spawns, as that reads the templates then.
 */
#include "Tinyvale/Games/PhysicsSorting/Christmas/Scripts/ChristmasInitializer.h"

#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/PhysicsSortingGameHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Tinyvale::Games::PhysicsSorting::Christmas::Scripts {

using ::PhysicsSorting::Common::Scripts::PhysicsSortingGameHandler;

void ChristmasInitializer::Awake() {
    _tempSpriteDataList = _christmasSpriteDataList;
    _physicsSortingGameHandler = GetComponent<PhysicsSortingGameHandler>();
}

ChristmasInitializer::ChristmasSpriteData ChristmasInitializer::Draw(std::vector<ChristmasSpriteData>& from) {
    // Too few sets leave nothing to draw from: refill with every set rather than read an empty list.
    if (from.empty()) {
        engine::Log::Warning("ChristmasInitializer: fewer than three sets; a set may repeat");
        from = _christmasSpriteDataList;
    }
    if (from.empty()) return {};
    size_t i = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size())));
    // Copied out before the erase, which would leave a reference into the list dangling.
    ChristmasSpriteData d = from[i];
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
    return d;
}

void ChristmasInitializer::OnEnable() {
    if (!_physicsSortingGameHandler) _physicsSortingGameHandler = GetComponent<PhysicsSortingGameHandler>();
    if (_christmasSpriteDataList.empty() || !_physicsSortingGameHandler) return;
    // With sets A, B and C, a start may draw A, then B from {B, C}, which leaves {C}; the next
    // start must then begin with C.
    ChristmasSpriteData first = Draw(_tempSpriteDataList);
    _tempSpriteDataList = _christmasSpriteDataList;
    // Matches by template name, so entries that repeat the first set's template go as well and
    // cannot become the second.
    std::erase_if(_tempSpriteDataList, [&first](const ChristmasSpriteData& d) { return d._objectTemplate == first._objectTemplate; });
    ChristmasSpriteData second = Draw(_tempSpriteDataList);
    chosen_ = {first._objectTemplate, second._objectTemplate};
    int index = 0;
    for (auto* set : {&first, &second}) {
        // The index is the basket's. SetObjects only replaces existing entries, so the level needs
        // two template slots for both sets to take effect.
        _physicsSortingGameHandler->SetObjects(set->_objectTemplate, index);
        _physicsSortingGameHandler->SetBackSprite(set->_backSprite, index);
        _physicsSortingGameHandler->SetFrontSprite(set->_frontSprite, index);
        ++index;
    }
}

} // namespace Tinyvale::Games::PhysicsSorting::Christmas::Scripts
