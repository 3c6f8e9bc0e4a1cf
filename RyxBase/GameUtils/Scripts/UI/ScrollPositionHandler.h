#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class ScrollRect;
}

// Remembers a scroll view's position under a key for as long as the app runs (in memory only), so a
// list comes back where it was after a visit to a game.
class ScrollPositionHandler : public engine::Component {
public:
    // Template data.
    std::string _uniqueScrollKey;
    bool _autoSave = true;
    bool _autoRestore = true;

    static constexpr engine::Vec2 kDefaultNormalisedValue{0, 1}; // the left and top ends

    void RestoreScrollPosition();
    void SaveScrollPosition();
    void SetUniqueScrollKey(const std::string& uniqueScrollKey);
    void ClearScrollPosition();

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    // The shared record, for tests and for the app's own reset.
    static std::map<std::string, engine::Vec2>& positions() { return _scrollPositionDict; }

private:
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    static inline std::map<std::string, engine::Vec2> _scrollPositionDict;
};
