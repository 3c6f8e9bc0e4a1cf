/*
 * Keeps scroll positions in a static map shared by all instances, so a position outlives the
 * object that saved it. With the default flags, Start restores and OnDisable saves. An empty key
 * is never stored, and restoring without a record moves the view to the default position.
 */
#include "RyxBase/GameUtils/Scripts/UI/ScrollPositionHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"

void ScrollPositionHandler::Awake() {
    _scrollRect = gameObject()->GetComponent<engine::ui::ScrollRect>();
    if (_uniqueScrollKey.empty())
        engine::Log::Error("Please define a unique scroll key for " + gameObject()->name + " to save scroll position.");
}

void ScrollPositionHandler::Start() {
    if (_autoRestore) RestoreScrollPosition();
}

void ScrollPositionHandler::OnDisable() {
    if (_autoSave) SaveScrollPosition();
}

void ScrollPositionHandler::RestoreScrollPosition() {
    if (!_scrollRect) return;
    auto it = _uniqueScrollKey.empty() ? _scrollPositionDict.end() : _scrollPositionDict.find(_uniqueScrollKey);
    _scrollRect->SetNormalizedPosition(it == _scrollPositionDict.end() ? kDefaultNormalisedValue : it->second);
}

void ScrollPositionHandler::SaveScrollPosition() {
    if (_uniqueScrollKey.empty() || !_scrollRect) return;
    _scrollPositionDict[_uniqueScrollKey] = _scrollRect->normalizedPosition();
}

// Restores at once, whatever _autoRestore says, so a key given after Start still takes effect. The
// position under the former key is not saved first.
void ScrollPositionHandler::SetUniqueScrollKey(const std::string& uniqueScrollKey) {
    _uniqueScrollKey = uniqueScrollKey;
    RestoreScrollPosition();
}

void ScrollPositionHandler::ClearScrollPosition() {
    // With saving left on, OnDisable would write the present position over the cleared record. The
    // view itself does not move here.
    _autoSave = false;
    auto it = _scrollPositionDict.find(_uniqueScrollKey);
    if (!_uniqueScrollKey.empty() && it != _scrollPositionDict.end()) it->second = kDefaultNormalisedValue;
}
