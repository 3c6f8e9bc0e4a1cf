#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Tinyvale/Games/MusicalInstruments/InstrumentTouchHandler.h"
#include "Tinyvale/Games/MusicalInstruments/KeyboardGenerator.h"
#include "Tinyvale/Games/MusicalInstruments/NoteClips.h"

namespace engine {
class ParticleSystem;
} // namespace engine

// The balloon keyboard: each played key lets a balloon rise; a tap pops it.
class BPPKeyboardGenerator : public KeyboardGenerator {
public:
    std::vector<std::shared_ptr<engine::Sprite>> _balloonSprites;
    std::vector<LazyClipPtr> _keyboardNotes;
    std::string _balloonPopEffect;
    int _balloonSpriteIndex = 0;
    int _keyboardNoteIndex = 0;
    // Where the balloons fly; a key's own children would take the finger sliding over a balloon as a
    // press of the key under it.
    engine::Ref<engine::Transform> _balloonsParent;

    static BPPKeyboardGenerator* Instance() { return instance_.get(); }
    void Awake() override { instance_ = engine::Ref<BPPKeyboardGenerator>(this); }
    void OnDestroy() override {
        if (instance_.Raw() == this) instance_.Reset();
    }

    std::shared_ptr<engine::Sprite> GetNextKeyBalloonSprite();
    LazyClipPtr GetNextKeyNoteAudioClip();
    void SetUpKey(engine::GameObject* key) override;
    void GeneratePopEffect(engine::Vec3 position);

private:
    static inline engine::Ref<BPPKeyboardGenerator> instance_;
};

class BPPKeyHandler : public InstrumentKeyHandler {
public:
    std::string _balloonTemplate;
    LazyClipPtr _noteAudioClip;
    std::shared_ptr<engine::Sprite> _balloonSprite;
    engine::Ref<engine::GameObject> _lastBalloon;

    void SetBalloonSprite(std::shared_ptr<engine::Sprite> sprite) { _balloonSprite = std::move(sprite); }
    void SetNoteAudioClip(LazyClipPtr clip) { _noteAudioClip = std::move(clip); }
    void GenerateBalloon();

protected:
    std::shared_ptr<engine::AudioClip> NoteClip() override { return _noteAudioClip ? _noteAudioClip->Get() : nullptr; }
    void AfterNote() override { GenerateBalloon(); }
};

// A balloon grows in, rises (its template moves it) and goes once above its height.
class BPPBalloonHandler : public engine::Component {
public:
    static constexpr float DURATION = 0.5f;
    float _selfDestructYPos = 10;
    void Start() override;
    void Update() override;
};
