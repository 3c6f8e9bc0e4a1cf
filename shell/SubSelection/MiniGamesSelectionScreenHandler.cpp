/*
 * Creates the game buttons collapsed at the centre, then sends them out to points on an oval.
 * SetUp fills two arrays, the buttons and their targets, which share the game's index; the
 * coroutine started by the reveal reads both, so SetUp has to come first. Listeners of
 * OnInitialized hear from it after the last button's turn.
 */
#include "shell/SubSelection/MiniGamesSelectionScreenHandler.h"

#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "shell/SubSelection/CircleCircumferencePointGenerator.h"
#include "shell/SubSelection/SubSelectionButtonHandler.h"

namespace ui = engine::ui;

void MiniGamesSelectionScreenHandler::SetUp() {
    const auto& games = subSelectionData.gameDataArray;
    _buttonRectTransformArray.clear();
    for (size_t i = 0; i < games.size(); ++i) {
        engine::GameObject* copy = engine::Instantiate(_buttonTemplate, transform());
        auto* rt = copy ? dynamic_cast<ui::RectTransform*>(copy->transform()) : nullptr;
        if (!rt) {
            engine::Log::Error("Category screen: button template \"" + _buttonTemplate + "\" is missing or has no rectangle");
            if (copy) engine::Destroy(copy);
            // The empty entry keeps button indexes equal to game indexes, on which the target
            // points and HighlightButton depend.
            _buttonRectTransformArray.emplace_back();
            continue;
        }
        copy->name = "Game_" + games[i].gameName;
        rt->SetLocalRotation(engine::Quat::Identity());
        rt->SetLocalScale(_buttonScale);
        rt->SetAsFirstSibling(); // the first game's button is drawn over the later ones
        _buttonRectTransformArray.emplace_back(rt);
    }
    _targetPointsArray = CircleCircumferencePointGenerator::GetPoints(RADIUS, static_cast<int>(games.size()));
    // With four games the first point goes from (0, 200) to (0, 170) and the second from (200, 0)
    // to (320, 0).
    for (auto& p : _targetPointsArray) p.x *= kWiden, p.y *= kFlatten;

    for (size_t i = 0; i < games.size(); ++i) {
        auto* rt = _buttonRectTransformArray[i].get();
        if (!rt) continue;
        // Zero scale keeps the button out of sight until FlyOut grows it back to _buttonScale.
        rt->SetLocalScale({0, 0, 0});
        rt->SetAnchoredPosition({0, 0});
        auto* button = rt->gameObject()->GetComponent<SubSelectionButtonHandler>();
        if (!button) continue;
        // A game that is not there yet is shown but does not open an empty game screen.
        if (games[i].gamePrefabName.empty()) {
            button->SetButton(PictureFor(games[i]), nullptr);
            button->SetInteractable(false);
        } else {
            button->SetButton(PictureFor(games[i]), GetButtonAction(games[i]));
        }
        button->SetNewLabel(games[i].isNew);
    }
}

void MiniGamesSelectionScreenHandler::OnSceneReveal() { StartCoroutine(FlyOut()); }

engine::Routine MiniGamesSelectionScreenHandler::FlyOut() {
    for (size_t i = 0; i < _buttonRectTransformArray.size(); ++i) {
        if (auto* rt = _buttonRectTransformArray[i].get()) {
            engine::Vec3 target = i < _targetPointsArray.size() ? _targetPointsArray[i] : engine::Vec3{};
            // The callback captures its own shared reference to the clip, so it does not need this
            // panel when it runs.
            auto sound = _effectSound;
            auto move = ui::DoAnchorPos(rt, {target.x, target.y}, DURATION).SetEase(engine::Ease::OutBack).OnStart([sound] {
                if (auto* app = PluginManager::Instance(); app && sound) app->PlaySound(sound);
            });
            // Join runs the scaling alongside the move; OutBack overshoots the end value a little
            // before settling.
            engine::Sequence::Create().Append(move).Join(engine::DoScale(rt, _buttonScale, DURATION).SetEase(engine::Ease::OutBack));
        }
        // The wait also follows an empty slot and the last button. With six games the starts fall
        // at about 0 to 0.75 s and the event at about 0.9 s, while the last button, 0.5 s under
        // way, arrives only at about 1.25 s.
        co_await engine::WaitForSeconds(kStagger);
    }
    OnInitialized.Invoke();
}

void MiniGamesSelectionScreenHandler::HighlightButton(int index) {
    // An index outside the array is ignored, and so is an empty slot below.
    if (index < 0 || index >= static_cast<int>(_buttonRectTransformArray.size())) return;
    if (auto* rt = _buttonRectTransformArray[static_cast<size_t>(index)].get())
        engine::DoPunchScale(rt, _highlightScale, 0.5f, 10, 1);
}
