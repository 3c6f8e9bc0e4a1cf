#pragma once
#include <memory>
#include <vector>

#include "Tinyvale/Games/MusicalInstruments/InstrumentTouchHandler.h"
#include "Tinyvale/Games/MusicalInstruments/KeyboardGenerator.h"
#include "Tinyvale/Games/MusicalInstruments/NoteClips.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class ParticleSystem;
} // namespace engine
namespace engine::ui {
class Canvas;
class Toggle;
} // namespace engine::ui

// The mode keyboard's voice choice: toggle i picks voice i.
class FAPGameHandler : public NUX::GameUtils::SingletonBehaviour<FAPGameHandler> {
public:
    enum class PianoMode { Cat = 0, Dog = 1, Frog = 2, Goat = 3, Monkey = 4, Sheep = 5 };
    struct PianoModeAudioData {
        PianoMode pianoMode = PianoMode::Cat;
        std::vector<LazyClipPtr> audioClips; // by note number 0 to 7
    };

    engine::Ref<engine::ui::Canvas> _canvas;
    std::vector<engine::Ref<engine::ui::Toggle>> _toggles;
    std::vector<PianoModeAudioData> _pianoModeAudioDatas;
    PianoMode _currentMode = PianoMode::Cat;

    void Awake() override;
    void Start() override;
    // The clip of note `index` in the chosen voice; none (and a log line) for a voice without a list or
    // an index the list does not reach.
    std::shared_ptr<engine::AudioClip> GetModeAudioClip(int index);
};

const char* PianoModeName(FAPGameHandler::PianoMode mode);

class FAPKeyboardGenerator : public KeyboardGenerator {
public:
    int _keyboardNoteIndex = 0;
    int GetNextKeyNoteIndex();
    void SetUpKey(engine::GameObject* key) override;
};

class FAPKeyHandler : public InstrumentKeyHandler {
public:
    int _noteIndex = 0;
    void SetNoteIndex(int index) { _noteIndex = index; }

protected:
    std::shared_ptr<engine::AudioClip> NoteClip() override;
};
