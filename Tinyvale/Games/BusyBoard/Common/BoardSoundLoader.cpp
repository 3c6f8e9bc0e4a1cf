/*
 * Works through a queue of sound makers in a coroutine, one entry a frame, in the order they were
 * added.
 */
#include "Tinyvale/Games/BusyBoard/Common/BoardSoundLoader.h"

#include "engine/audio/SoundSynth.h"

namespace BusyBoard::Common::Scripts {

void BoardSoundLoader::Add(engine::Component* owner, ClipPtr& field, std::function<ClipPtr()> make) {
    entries_.push_back({engine::Ref<engine::Component>(owner), &field, std::move(make)});
}

void BoardSoundLoader::Add(engine::Component* owner, ClipPtr& field, const std::string& soundName) {
    Add(owner, field, [soundName] { return engine::SoundSynth::Get(soundName); });
}

void BoardSoundLoader::Start() { StartCoroutine(Load()); }

engine::Routine BoardSoundLoader::Load() {
    // The size is read again each round, so entries added while loading are still served; once the
    // queue has run out, the routine ends.
    while (next_ < entries_.size()) {
        co_await engine::NextFrame();
        Entry& e = entries_[next_++];
        if (e.owner && e.make) *e.field = e.make();
    }
}

} // namespace BusyBoard::Common::Scripts
