/*
 * Turns balloon bursts into a tune. The balloon game's burst event reaches MBGameHandler, which
 * asks MBRhymeProvider for the next note number and plays the clip at that number less one. The
 * provider's state is static and so shared by all handlers; Init, run from Awake, fills the table
 * and puts the tune back to its start. Changing the rhyme goes through the provider first and then
 * retypes the title from the new name.
 */
#include "Tinyvale/Games/MusicalInstruments/RhymeBalloons.h"

#include <algorithm>

#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PTBGameHandler.h"
#include "core/PluginManager.h"
#include "engine/assets/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

void MBRhymeProvider::Init() {
    _rhymeDataDict = {
        {"Twinkle Twinkle", {1, 1, 5, 5, 6, 6, 5, 4, 4, 3, 3, 2, 2, 1, 5, 5, 4, 4, 3, 3, 2, 5, 5, 4, 4, 3, 2, 1}},
        {"Mary Had a Little Lamb", {3, 2, 1, 2, 3, 3, 3, 2, 2, 2, 3, 5, 5, 3, 2, 1, 2, 3, 3, 3, 3, 2, 2, 3, 2, 1}},
        {"Merry Christmas", {5, 8, 8, 9, 8, 7, 6, 6, 6, 9, 9, 10, 9, 8, 7, 5, 5, 10, 10, 11, 10, 9, 8, 6, 6, 5, 6, 9, 7, 8}},
        {"Itsy Bitsy Spider", {8,  8,  8,  9, 10, 10, 9, 8, 9, 10, 8, 10, 10, 11, 12, 12, 11, 10, 11, 12, 10, 8,
                               8,  9,  10, 10, 9, 8, 9, 10, 8, 5,  8, 8,  8,  9,  10, 10, 9,  8,  9,  10, 8}},
        {"Humpty Dumpty", {3, 5, 4, 6, 5, 6, 7, 8, 3, 5, 4, 6, 5, 3, 1, 2, 3, 5, 4, 6, 5, 6, 7, 8, 10, 9, 8, 5, 8, 8, 9, 8, 7, 8}},
        {"Bingo", {2, 5, 5, 2, 2, 3, 3, 2, 2, 5, 5, 6, 6, 7, 5, 7, 7, 8, 8, 8, 6, 6, 7, 7, 7, 5, 5, 6, 6, 6, 5, 5, 2, 3, 4, 5, 5}},
    };
    _currentRhymeIndex = 0;
    // One before the first note, because GetCurrentRhymeNextNoteIndex steps forward before it
    // reads.
    _currentRhymeNoteIndex = -1;
    ChangeRhyme();
}

void MBRhymeProvider::ChangeRhyme() {
    _currentRhymeNotesArray = _rhymeDataDict.empty() ? std::vector<int>{} : _rhymeDataDict[static_cast<size_t>(_currentRhymeIndex)].second;
    _currentRhymeNoteIndex = -1;
}

// Steps first, then wraps: "Twinkle Twinkle" has 28 notes, so after index 27 the step to 28
// becomes 0. With no notes it returns 0, which is below the 1-based range and is turned away by
// OnBalloonBurst.
int MBRhymeProvider::GetCurrentRhymeNextNoteIndex() {
    if (_currentRhymeNotesArray.empty()) return 0;
    ++_currentRhymeNoteIndex;
    if (_currentRhymeNoteIndex >= static_cast<int>(_currentRhymeNotesArray.size())) _currentRhymeNoteIndex = 0;
    return _currentRhymeNotesArray[static_cast<size_t>(_currentRhymeNoteIndex)];
}

void MBRhymeProvider::SwitchToNextRhyme() {
    if (_rhymeDataDict.empty()) return;
    _currentRhymeIndex = (_currentRhymeIndex + 1) % rhymeCount();
    ChangeRhyme();
}

void MBRhymeProvider::SwitchToPreviousRhyme() {
    if (_rhymeDataDict.empty()) return;
    // Adding the count keeps the left side from going negative, where % would give a negative
    // index: from rhyme 0 of 6, (0 - 1 + 6) % 6 is 5, the last one.
    _currentRhymeIndex = (_currentRhymeIndex - 1 + rhymeCount()) % rhymeCount();
    ChangeRhyme();
}

std::string MBRhymeProvider::GetCurrentRhymeName() {
    return _rhymeDataDict.empty() ? std::string() : _rhymeDataDict[static_cast<size_t>(_currentRhymeIndex)].first;
}

void MBGameHandler::Awake() {
    if (_canvas) _canvas->worldCamera = engine::Ref<engine::Component>(engine::Camera::main());
    // The balloon game must be on this same object to be found. Without it the title still works,
    // but no notes are played.
    if (auto* balloons = gameObject()->GetComponent<PoppingGames::PopTheBalloon::PTBGameHandler>()) {
        engine::Ref<MBGameHandler> self(this);
        balloons->OnBalloonBurst.Add(this, [self] {
            if (self) self->OnBalloonBurst();
        });
    } else {
        engine::Log::Warning("Rhyme balloons: no balloon game on this object; the balloons will not sing");
    }
    MBRhymeProvider::Init();
    if (_titleText) _titleText->SetText("");
}

void MBGameHandler::StartGame() { UpdateRhymeTitle(); }

void MBGameHandler::OnBalloonBurst() {
    int note = MBRhymeProvider::GetCurrentRhymeNextNoteIndex();
    // Notes count from 1 and the array from 0, so note 8 uses entry 7. A note without a clip is
    // skipped in silence, though the tune has already moved past it.
    if (note < 1 || note > static_cast<int>(_musicNotesArray.size()) || !_musicNotesArray[static_cast<size_t>(note - 1)]) {
        engine::Log::Warning("Rhyme balloons: no clip for note " + std::to_string(note));
        return;
    }
    // Get makes the clip here if the warmer has not reached it yet.
    if (auto* app = PluginManager::Instance()) app->PlaySound(_musicNotesArray[static_cast<size_t>(note - 1)]->Get());
    ++_notesSung;
    // Logs the first note and then every tenth, to keep the log short.
    if (_notesSung == 1 || _notesSung % 10 == 0)
        engine::Log::Info("Rhyme balloons: " + std::to_string(_notesSung) + " notes sung, now " + MBRhymeProvider::GetCurrentRhymeName());
}

void MBGameHandler::SwitchToPreviousRhyme() {
    if (auto* app = PluginManager::Instance()) app->PlayButtonClickSound();
    MBRhymeProvider::SwitchToPreviousRhyme();
    UpdateRhymeTitle();
}

void MBGameHandler::SwitchToNextRhyme() {
    if (auto* app = PluginManager::Instance()) app->PlayButtonClickSound();
    MBRhymeProvider::SwitchToNextRhyme();
    UpdateRhymeTitle();
}

float MBGameHandler::TitleDuration(const std::string& name) {
    // Counts decoded characters and not bytes, so accented letters do not lengthen the typing.
    // "Twinkle Twinkle" has 15 and takes 1.5 seconds; "Mary Had a Little Lamb" has 22 and is held
    // to 2.
    return std::clamp(static_cast<float>(engine::DecodeUtf8(name).size()) * 0.1f, 0.5f, 2.f);
}

void MBGameHandler::UpdateRhymeTitle() {
    if (!_titleText) return;
    std::string name = MBRhymeProvider::GetCurrentRhymeName();
    engine::Ref<engine::ui::Text> label = _titleText;
    // Stops a title still being typed, which is found by the target set below. Otherwise two quick
    // changes of rhyme would leave two tweens writing to the same label.
    engine::Tweens::Kill(_titleText.get());
    _titleText->supportRichText = true;
    engine::DoText([label](const std::string& s) {
        if (label) label->SetText(s);
    }, name, TitleDuration(name)).SetEase(engine::Ease::Linear).SetTarget(_titleText.get());
}
