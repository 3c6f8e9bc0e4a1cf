/*
 * Gives the keys of the mode keyboard their sound: a toggle sets the current voice in
 * FAPGameHandler, and a key asks that handler for its own note number in that voice. The generator
 * numbers the keys as they are set up. Because a key stores a number and not a clip, one change of
 * voice reaches the whole row at once.
 */
#include "Tinyvale/Games/MusicalInstruments/ModeKeyboard.h"

#include <set>

#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

const char* PianoModeName(FAPGameHandler::PianoMode mode) {
    static const char* const kNames[] = {"Cat", "Dog", "Frog", "Goat", "Monkey", "Sheep"};
    int i = static_cast<int>(mode);
    return i >= 0 && i < 6 ? kNames[i] : "?";
}

void FAPGameHandler::Awake() {
    SingletonBehaviour::Awake();
    if (_canvas) _canvas->worldCamera = engine::Ref<engine::Component>(engine::Camera::main());
}

void FAPGameHandler::Start() {
    // A second try, for when the canvas was wired or the camera appeared only after Awake.
    if (_canvas && !_canvas->worldCamera) _canvas->worldCamera = engine::Ref<engine::Component>(engine::Camera::main());
    for (size_t i = 0; i < _toggles.size(); ++i) {
        if (!_toggles[i]) continue;
        engine::Ref<FAPGameHandler> self(this);
        // The index is copied into the listener and is cast straight to a voice, so the toggles
        // must be in enum order. A toggle being switched off is ignored; the one switched on sets
        // the mode.
        _toggles[i]->onValueChanged.AddListener(this, [self, i](bool on) {
            if (!on || !self) return;
            self->_currentMode = static_cast<PianoMode>(i);
            engine::Log::Info(std::string("Mode keyboard: ") + PianoModeName(self->_currentMode));
        });
    }
}

std::shared_ptr<engine::AudioClip> FAPGameHandler::GetModeAudioClip(int index) {
    for (PianoModeAudioData& data : _pianoModeAudioDatas) {
        if (data.pianoMode != _currentMode) continue;
        if (index < 0 || index >= static_cast<int>(data.audioClips.size()) || !data.audioClips[static_cast<size_t>(index)]) {
            engine::Log::Warning(std::string("Mode keyboard: the ") + PianoModeName(_currentMode) + " voice has no note " +
                                 std::to_string(index));
            return nullptr;
        }
        return data.audioClips[static_cast<size_t>(index)]->Get();
    }
    return nullptr;
}

int FAPKeyboardGenerator::GetNextKeyNoteIndex() {
    // Thirteen keys share eight notes: the first eight get 0 to 7, the last five 0 to 4 again.
    if (_keyboardNoteIndex >= 8) _keyboardNoteIndex = 0;
    return _keyboardNoteIndex++;
}

void FAPKeyboardGenerator::SetUpKey(engine::GameObject* key) {
    // The number is drawn only when a handler is found, so a key without one leaves no gap in the
    // scale.
    if (auto* handler = key->GetComponent<FAPKeyHandler>()) handler->SetNoteIndex(GetNextKeyNoteIndex());
}

std::shared_ptr<engine::AudioClip> FAPKeyHandler::NoteClip() {
    auto* game = FAPGameHandler::Instance();
    return game ? game->GetModeAudioClip(_noteIndex) : nullptr;
}
