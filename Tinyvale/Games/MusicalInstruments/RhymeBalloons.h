#pragma once
#include <string>
#include <utility>
#include <vector>

#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "Tinyvale/Games/MusicalInstruments/NoteClips.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Canvas;
class Text;
} // namespace engine::ui

// The rhymes and where the tune is: each popped balloon asks for the next note.
class MBRhymeProvider {
public:
    static void Init();
    static void ChangeRhyme();
    // The next note (1-based into the note clips); after the last note the rhyme starts again.
    static int GetCurrentRhymeNextNoteIndex();
    static void SwitchToNextRhyme();
    static void SwitchToPreviousRhyme();
    static std::string GetCurrentRhymeName();

    static int currentRhymeIndex() { return _currentRhymeIndex; }
    static int rhymeCount() { return static_cast<int>(_rhymeDataDict.size()); }

private:
    static inline int _currentRhymeIndex = 0;
    static inline int _currentRhymeNoteIndex = -1;
    static inline std::vector<std::pair<std::string, std::vector<int>>> _rhymeDataDict; // in table order
    static inline std::vector<int> _currentRhymeNotesArray;
};

// Rides on the balloon game of the same object: every burst plays the rhyme's next note, and the title
// is typed out on start and on each change of rhyme.
class MBGameHandler : public engine::Component, public IGameHandler {
public:
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::Text> _titleText;
    std::vector<LazyClipPtr> _musicNotesArray;

    void Awake() override;
    void StartGame() override;
    void StopGame() override {}
    void OnBalloonBurst();
    void SwitchToPreviousRhyme();
    void SwitchToNextRhyme();
    void UpdateRhymeTitle();
    // Letters appear one by one: a tenth of a second each, between half a second and two.
    static float TitleDuration(const std::string& name);

private:
    int _notesSung = 0;
};
