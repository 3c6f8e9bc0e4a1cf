/*
 * Turns a sound name into a finished clip and keeps it in one process-wide cache, so a later
 * request for the same name gets the same samples back. Get looks in the cache, waits if a
 * prefetch worker is busy with that name, and otherwise makes the sound on the calling thread.
 * Make picks the recipe from the shape of the name, and MakeAndKeep stores the result. The cache
 * state is shared between callers and workers under one mutex, which is let go while a sound is
 * being synthesised.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/SynthRecipes.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// These tables feed Names, and through it Knows; Make does not read them. A recipe added without a
// row here still plays through Get, but Knows answers false for it.
const char* const kEffects[] = {"pop_balloon", "pop_bubble", "pop_popit", "click", "tap",   "boing", "squeak",
                                "whoosh",      "splash",     "chime",     "sparkle", "right", "wrong", "blip",
                                "pump",        "gulp",       "box_creak", "dart_thunk", "plop", "tada",
                                "tick",        "ratchet",    "ding",      "creak",   "switch_click", "water_spray",
                                "alarm_ring",  "card_flip",  "dial_whirr", "pump_squeak", "water_fill",
                                "glug",        "piece_snap", "fill_fanfare"};
const char* const kPartyEffects[] = {"firework_launch", "firework_crackle", "fountain_hiss", "munch", "squelch", "sticker_plip",
                                     "plonk", "grow", "giggle", "uh_uh"};
const char* const kWorkshopEffects[] = {"whirr", "motor_hum", "engine_loop", "scratch", "zip_click", "twang",
                                        "chain_rattle", "clack", "gong", "bounce", "swish", "sand_trickle"};
const char* const kToyBoardEffects[] = {"chick", "bee_buzz", "dig", "pop_up", "rain", "watering", "snip",
                                        "egg_crack_1", "egg_crack_2", "egg_crack_3", "puff", "fizz", "jar_fill",
                                        "grind", "juicer", "mixer", "oven_hum", "flour_pour", "pour",
                                        "sizzle", "toaster_pop", "drip", "grater", "door_thump", "slice", "clink"};
const char* const kToyEffects[] = {"trace_hum", "car_horn", "train_whistle", "boat_horn"};
const char* const kGestureEffects[] = {"oof", "launch", "burst"};
const char* const kArcadeEffects[] = {"squash", "freeze", "boom", "slap", "cannon_pop"};
const char* const kBrushingEffects[] = {"scrub"};
const char* const kDressUpEffects[] = {"swipe", "fanfare", "crunch", "shutter"};
const char* const kPhysicsToyEffects[] = {"knock", "thud", "flap"};
const char* const kDrums[] = {"kick", "snare", "hihat", "tom", "clap", "cymbal"};
const char* const kAnimals[] = {"dog", "cat", "cow", "duck", "sheep", "rooster", "lion", "pig", "horse", "hen", "goat", "frog", "monkey"};
const char* const kBackings[] = {"pop", "rock", "waltz", "march"};
const char* const kSurprises[] = {"egg_crack", "egg_break", "jingle_surprise", "jingle_magic", "jingle_fanfare"};
const char* const kTunes[] = {"twinkle", "oldmacdonald", "rowboat", "marylamb"};
// Both ends are included: 24 is C1 and 108 is C8. Make and Knows test the same pair, so a note one
// accepts is in range for the other.
constexpr int kLowestNote = 24, kHighestNote = 108;

// The mutex guards every other member. It is not recursive, so code holding it must not call Get
// or MakeAndKeep.
struct Cache {
    std::mutex mutex;
    struct Entry {
        std::shared_ptr<AudioClip> clip;
        // A reading of the `uses` counter, not a clock time: the larger number was asked for more
        // recently.
        uint64_t lastUse = 0;
    };
    std::unordered_map<std::string, Entry> clips;
    uint64_t uses = 0;
    // Names already reported as unknown, so each is logged once until Clear empties the set.
    std::unordered_set<std::string> warned;
    // Sounds a prefetch worker is making; done when they are in `clips`.
    std::unordered_map<std::string, std::shared_future<void>> making;
    // Finished threads stay here too; they are joined when the cache is destroyed.
    std::vector<std::thread> workers;

    // A std::thread destroyed while still joinable ends the program, hence the joins. This body
    // runs before the members go away, so a worker still finishing can use the mutex and maps.
    ~Cache() {
        for (auto& worker : workers)
            if (worker.joinable()) worker.join();
    }
};
// Built on first use, and the language makes that first call safe from several threads at once.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Writes `rest` on a match and leaves it alone otherwise: "drum_kick" with "drum_" gives "kick". A
// name shorter than the prefix simply compares unequal.
bool Starts(std::string_view s, std::string_view prefix, std::string_view& rest) {
    if (s.substr(0, prefix.size()) != prefix) return false;
    rest = s.substr(prefix.size());
    return true;
}

// The recipe for a name; empty when the name is not ours.
synth::Wave Make(std::string_view name) {
    std::string_view rest;
    // Once one of these prefixes matches, its recipe has the last word: an empty result is
    // returned as it is, with no try at the effects below.
    if (Starts(name, "drum_", rest)) return synth::Drum(rest);
    if (Starts(name, "animal_", rest)) return synth::AnimalCall(rest);
    if (Starts(name, "music_", rest)) return synth::Tune(rest);
    if (Starts(name, "backing_", rest)) return synth::Backing(rest);
    if (Starts(name, "voice_", rest)) {
        // voice_<animal>_<note>
        size_t cut = rest.rfind('_');
        // Splitting at the last underscore leaves earlier ones in the animal's part. For
        // "voice_cat_C4", `rest` is "cat_C4" and the cut at 3 gives "cat" and "C4".
        if (cut == std::string_view::npos) return {};
        int midi = synth::ParseNote(rest.substr(cut + 1));
        if (midi < kLowestNote || midi > kHighestNote) return {};
        return synth::AnimalVoice(rest.substr(0, cut), midi);
    }
    size_t cut = name.find('_');
    synth::Instrument instrument;
    // Here the first underscore splits, so "flute_A5" gives "flute" and "A5". If the head is no
    // instrument, the name goes on to the effect families with its underscore intact.
    if (cut != std::string_view::npos && synth::ParseInstrument(name.substr(0, cut), instrument)) {
        int midi = synth::ParseNote(name.substr(cut + 1));
        if (midi >= kLowestNote && midi <= kHighestNote) return synth::Note(instrument, midi);
        // An instrument with a note out of range stops here, and the caller treats it as an
        // unknown name.
        return {};
    }
    // The first family with a non-empty answer wins, so a name present in two families sounds as
    // the earlier one. Effect comes last and its answer, empty or not, is final.
    if (auto party = synth::PartyEffect(name); !party.empty()) return party;
    if (auto workshop = synth::WorkshopEffect(name); !workshop.empty()) return workshop;
    if (auto surprise = synth::Surprise(name); !surprise.empty()) return surprise;
    if (auto board = synth::ToyBoardEffect(name); !board.empty()) return board;
    if (auto toy = synth::ToyEffect(name); !toy.empty()) return toy;
    if (auto gesture = synth::GestureEffect(name); !gesture.empty()) return gesture;
    if (auto arcade = synth::ArcadeEffect(name); !arcade.empty()) return arcade;
    if (auto brushing = synth::BrushingEffect(name); !brushing.empty()) return brushing;
    if (auto dress = synth::DressUpEffect(name); !dress.empty()) return dress;
    if (auto physics = synth::PhysicsToyEffect(name); !physics.empty()) return physics;
    return synth::Effect(name);
}

// Makes the sound and keeps it (or the one another thread kept first).
std::shared_ptr<AudioClip> MakeAndKeep(const std::string& key) {
    Cache& cache = TheCache();
    // Synthesis runs without the lock so that other threads can still fetch clips. The price is
    // that two threads may make the same sound, which the emplace below settles.
    synth::Wave wave = Make(key);
    if (wave.empty()) {
        std::lock_guard lock(cache.mutex);
        if (cache.warned.insert(key).second) Log::Warning("audio: no sound recipe named '" + key + "'; using a blip");
        // The blip is stored under the unknown name, so asking again is an ordinary cache hit.
        wave = synth::Effect("blip");
    }
    auto clip = MakeClip(key, 1, kMixRate, std::move(wave));
    std::lock_guard lock(cache.mutex);
    // Another thread may have made the same sound meanwhile: hand out the one already cached.
    auto [it, added] = cache.clips.emplace(key, Cache::Entry{clip, 0});
    // emplace leaves an existing entry untouched, so `it` is the winner either way and counts as
    // just used.
    it->second.lastUse = ++cache.uses;
    return it->second.clip;
}

} // namespace

std::shared_ptr<AudioClip> SoundSynth::Get(std::string_view name) {
    Cache& cache = TheCache();
    std::string key(name);
    // After a wait the lookup starts over instead of assuming success: Clear or ReleaseUnused may
    // have dropped the clip in between. The name is then in neither map, and the loop ends so that
    // this thread makes it.
    for (;;) {
        std::shared_future<void> pending;
        {
            std::lock_guard lock(cache.mutex);
            if (auto it = cache.clips.find(key); it != cache.clips.end()) {
                it->second.lastUse = ++cache.uses;
                return it->second.clip;
            }
            auto made = cache.making.find(key);
            // Leaving the loop also releases the lock, which MakeAndKeep takes again itself.
            if (made == cache.making.end()) break;
            // A copy of the future, because the worker erases the map entry before it signals.
            pending = made->second;
        }
        // A prefetch is making it: wait for that rather than making it twice.
        pending.wait();
    }
    return MakeAndKeep(key);
}

// Registers the names under one lock before the worker starts, so a Get that comes right after
// already finds them in `making`.
void SoundSynth::Prefetch(const std::vector<std::string>& names) {
    Cache& cache = TheCache();
    std::vector<std::pair<std::string, std::shared_ptr<std::promise<void>>>> todo;
    std::lock_guard lock(cache.mutex);
    for (const auto& name : names) {
        // This also drops repeats within `names`, since the first one has just been entered in
        // `making`.
        if (cache.clips.count(name) || cache.making.count(name)) continue;
        // Held by pointer because the lambda's captures are const, and set_value needs a promise
        // it can change.
        auto promise = std::make_shared<std::promise<void>>();
        cache.making[name] = promise->get_future().share();
        todo.emplace_back(name, std::move(promise));
    }
    if (todo.empty()) return;
    // The new thread may start at once, but it cannot store anything until this function returns
    // and frees the mutex.
    cache.workers.emplace_back([todo = std::move(todo)] {
        Cache& cache = TheCache();
        for (const auto& [name, promise] : todo) {
            // The order matters: store the clip, erase the `making` entry, then signal. Erasing
            // first would let a Get find the name in neither map and make it a second time.
            MakeAndKeep(name);
            {
                std::lock_guard lock(cache.mutex);
                cache.making.erase(name);
            }
            promise->set_value();
        }
    });
}

// Answers without synthesising anything. Instruments are tested before voices, and a bad note on a
// known instrument is false straight away.
bool SoundSynth::Knows(std::string_view name) {
    size_t cut = name.find('_');
    synth::Instrument instrument;
    if (cut != std::string_view::npos && synth::ParseInstrument(name.substr(0, cut), instrument)) {
        int midi = synth::ParseNote(name.substr(cut + 1));
        return midi >= kLowestNote && midi <= kHighestNote;
    }
    std::string_view rest;
    if (Starts(name, "voice_", rest)) {
        size_t at = rest.rfind('_');
        if (at == std::string_view::npos || !synth::HasAnimalVoice(rest.substr(0, at))) return false;
        int midi = synth::ParseNote(rest.substr(at + 1));
        return midi >= kLowestNote && midi <= kHighestNote;
    }
    // Names builds a fresh list on each call, so this is the slow path compared with notes and
    // voices.
    for (const std::string& known : Names())
        if (known == name) return true;
    return false;
}

std::vector<std::string> SoundSynth::Names() {
    std::vector<std::string> names(std::begin(kEffects), std::end(kEffects));
    names.insert(names.end(), std::begin(kPartyEffects), std::end(kPartyEffects));
    names.insert(names.end(), std::begin(kWorkshopEffects), std::end(kWorkshopEffects));
    names.insert(names.end(), std::begin(kToyBoardEffects), std::end(kToyBoardEffects));
    names.insert(names.end(), std::begin(kToyEffects), std::end(kToyEffects));
    names.insert(names.end(), std::begin(kGestureEffects), std::end(kGestureEffects));
    names.insert(names.end(), std::begin(kArcadeEffects), std::end(kArcadeEffects));
    names.insert(names.end(), std::begin(kBrushingEffects), std::end(kBrushingEffects));
    names.insert(names.end(), std::begin(kDressUpEffects), std::end(kDressUpEffects));
    names.insert(names.end(), std::begin(kPhysicsToyEffects), std::end(kPhysicsToyEffects));
    // Puts back the prefixes that Make strips off, so the listed names can go straight to Get.
    for (const char* d : kDrums) names.push_back(std::string("drum_") + d);
    for (const char* a : kAnimals) names.push_back(std::string("animal_") + a);
    for (const char* t : kTunes) names.push_back(std::string("music_") + t);
    for (const char* b : kBackings) names.push_back(std::string("backing_") + b);
    names.insert(names.end(), std::begin(kSurprises), std::end(kSurprises));
    return names;
}

const std::vector<std::string>& SoundSynth::Instruments() {
    static const std::vector<std::string> kInstruments = {"piano", "xylophone", "bell", "marimba", "bass", "guitar", "flute", "trumpet"};
    return kInstruments;
}

// Clips that callers still hold live on through their shared pointers. Work in `making` is left
// alone, so a running prefetch can still add clips afterwards.
void SoundSynth::Clear() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.clips.clear();
    cache.warned.clear();
}

// Goes from the most recent to the oldest and keeps what still fits. With keepBytes 100 and unused
// clips of 60, 50 and 30 bytes in that order, 60 stays, 50 would make 110 and goes, 30 makes 90
// and stays; the answer is 50.
size_t SoundSynth::ReleaseUnused(size_t keepBytes) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    using Iter = decltype(cache.clips)::iterator;
    std::vector<Iter> unused;
    // A count of one means the cache is the sole owner. Get copies the pointer under the same
    // mutex, so it cannot hand the clip out during this pass.
    for (auto it = cache.clips.begin(); it != cache.clips.end(); ++it)
        if (it->second.clip.use_count() == 1) unused.push_back(it);
    std::sort(unused.begin(), unused.end(), [](Iter a, Iter b) { return a->second.lastUse > b->second.lastUse; });
    size_t kept = 0, released = 0;
    for (Iter it : unused) {
        size_t bytes = it->second.clip->samples.size() * sizeof(float);
        if (kept + bytes <= keepBytes) {
            kept += bytes;
            continue;
        }
        released += bytes;
        // Erasing from an unordered_map invalidates that one iterator, so the rest of `unused`
        // stays usable.
        cache.clips.erase(it);
    }
    return released;
}

// Counts sample data only, and includes clips that callers are holding as well.
size_t SoundSynth::Bytes() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    size_t bytes = 0;
    for (const auto& [name, entry] : cache.clips) bytes += entry.clip->samples.size() * sizeof(float);
    return bytes;
}

} // namespace engine
