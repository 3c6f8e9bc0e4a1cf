/*
 * Creates synthesized clips on first request and keeps them, so a warmer and a player holding the
 * same LazyClipPtr share one clip.
 */
#include "Tinyvale/Games/MusicalInstruments/NoteClips.h"

#include "engine/audio/SoundSynth.h"

const std::shared_ptr<engine::AudioClip>& LazyClip::Get() {
    if (!clip_) clip_ = engine::SoundSynth::Get(name_);
    return clip_;
}

std::vector<LazyClipPtr> LazyClips(const std::vector<std::string>& names) {
    std::vector<LazyClipPtr> out;
    for (const std::string& n : names) out.push_back(std::make_shared<LazyClip>(n));
    return out;
}

void ClipWarmer::Update() {
    while (!pending.empty()) {
        LazyClipPtr next = pending.front();
        pending.erase(pending.begin());
        // Null or finished entries are passed over within the same frame; only a clip that has to
        // be made ends it.
        if (next && !next->Ready()) {
            next->Get();
            return;
        }
    }
}
