/*
 * Renders looping music as sample buffers, either a nursery tune with melody or a chord backing in
 * a given style. The entry functions at the end pick a table of notes or patterns by name, hand it
 * to one of the two renderers, and return an empty wave for an unknown name. Both renderers size
 * the buffer to the exact loop, mix damped copies of cached notes and drum hits into it, fold the
 * overhang onto the start, cut back to the loop and normalize last. The note cache lives only as
 * long as one render.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/SynthRecipes.h"

// Short loops of traditional nursery tunes: melody, bass on the chord roots, and a light beat.
namespace engine::synth {
namespace {

constexpr int R = -1; // rest

// One melody entry. Its start is not stored: it is the sum of the beats before it, so changing one
// length shifts all that follows.
struct Step {
    int midi;
    double beats;
};

// The melody alone sets the loop length, so the chords must cover the same number of beats: too
// few leave the end without bass, too many spill past it and are folded onto the start.
struct Arrangement {
    double bpm;
    Instrument lead;
    std::vector<Step> melody;
    std::vector<int> chords; // bass root per half bar (two beats)
};

// Note numbers, C4 = 60.
constexpr int G3 = 55, A3 = 57, C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, C5 = 72;
constexpr int bC = 36, bF = 41, bG = 43; // bass roots C2 F2 G2

// Each pitch of an instrument rendered once.
class NoteBank {
public:
    // The reference points into the map, whose entries stay put when others are added, so it holds
    // for as long as the bank does.
    const Wave& operator()(Instrument i, int midi) {
        auto key = std::make_pair(static_cast<int>(i), midi);
        auto it = notes_.find(key);
        if (it == notes_.end()) it = notes_.emplace(key, Note(i, midi)).first;
        return it->second;
    }

private:
    std::map<std::pair<int, int>, Wave> notes_;
};

// A held note rings for its length, then is damped within `damp` seconds.
void PlaceHeld(Wave& w, const Wave& src, double atSeconds, double lengthSeconds, double damp, float gain) {
    Wave n = src;
    // Notes shorter than the wanted length are kept whole. At 112 beats a minute a one-beat note
    // lasts 0.536 s, so with 0.12 s of damping at most 0.656 s is kept.
    int keep = std::min<int>(static_cast<int>(n.size()), Frames(lengthSeconds + damp));
    n.resize(keep);
    // The fade can't be longer than the note itself, hence the smaller of the two.
    FadeEdges(n, 0, std::min(damp, keep / kRate));
    MixInto(w, n, Frames(atSeconds), gain);
}

Arrangement Twinkle() {
    std::vector<Step> a = {{C4, 1}, {C4, 1}, {G4, 1}, {G4, 1}, {A4, 1}, {A4, 1}, {G4, 2},
                           {F4, 1}, {F4, 1}, {E4, 1}, {E4, 1}, {D4, 1}, {D4, 1}, {C4, 2}};
    std::vector<Step> b = {{G4, 1}, {G4, 1}, {F4, 1}, {F4, 1}, {E4, 1}, {E4, 1}, {D4, 2}};
    Arrangement t{112, Instrument::Xylophone, {}, {}};
    // Sections of 16, 8, 8 and 16 beats make 48, matched below by 8 + 4 + 4 + 8 = 24 roots of two
    // beats each.
    for (auto* part : {&a, &b, &b, &a}) t.melody.insert(t.melody.end(), part->begin(), part->end());
    std::vector<int> ca = {bC, bC, bF, bC, bF, bC, bG, bC}, cb = {bC, bF, bC, bG};
    for (auto* part : {&ca, &cb, &cb, &ca}) t.chords.insert(t.chords.end(), part->begin(), part->end());
    return t;
}

Arrangement MaryLamb() {
    // 32 beats of melody over 16 roots, 20 seconds at this tempo.
    return {96,
            Instrument::Marimba,
            {{E4, 1}, {D4, 1}, {C4, 1}, {D4, 1}, {E4, 1}, {E4, 1}, {E4, 2}, {D4, 1}, {D4, 1}, {D4, 2}, {E4, 1}, {G4, 1}, {G4, 2},
             {E4, 1}, {D4, 1}, {C4, 1}, {D4, 1}, {E4, 1}, {E4, 1}, {E4, 1}, {E4, 1}, {D4, 1}, {D4, 1}, {E4, 1}, {D4, 1}, {C4, 4}},
            {bC, bC, bC, bC, bG, bG, bC, bC, bC, bC, bC, bC, bG, bG, bC, bC}};
}

Arrangement RowBoat() {
    // Three notes to a beat: the twelve in the middle of the verse fill four beats, bringing the
    // verse to 16.
    const double third = 1.0 / 3;
    std::vector<Step> verse = {{C4, 1},     {C4, 1},     {C4, 0.75},  {D4, 0.25},  {E4, 1},     {E4, 0.75},
                               {D4, 0.25},  {E4, 0.75},  {F4, 0.25},  {G4, 2},     {C5, third}, {C5, third},
                               {C5, third}, {G4, third}, {G4, third}, {G4, third}, {E4, third}, {E4, third},
                               {E4, third}, {C4, third}, {C4, third}, {C4, third}, {G4, 0.75},  {F4, 0.25},
                               {E4, 0.75},  {D4, 0.25},  {C4, 2}};
    Arrangement t{100, Instrument::Marimba, {}, {}};
    for (int i = 0; i < 2; ++i) t.melody.insert(t.melody.end(), verse.begin(), verse.end());
    std::vector<int> chords = {bC, bC, bC, bG, bC, bC, bG, bC};
    for (int i = 0; i < 2; ++i) t.chords.insert(t.chords.end(), chords.begin(), chords.end());
    return t;
}

Arrangement OldMacDonald() {
    // The closing rest fills the last bar, so the next section starts on a bar line after 16
    // beats.
    std::vector<Step> verse = {{C4, 1}, {C4, 1}, {C4, 1}, {G3, 1}, {A3, 1}, {A3, 1}, {G3, 2},
                               {E4, 1}, {E4, 1}, {D4, 1}, {D4, 1}, {C4, 3}, {R, 1}};
    std::vector<Step> moo = {{G3, 0.5}, {G3, 0.5}, {C4, 1},   {C4, 1},   {C4, 1},   {G3, 0.5}, {G3, 0.5}, {C4, 1},
                             {C4, 1},   {C4, 1},   {C4, 0.5}, {C4, 0.5}, {C4, 1},   {C4, 0.5}, {C4, 0.5}, {C4, 1},
                             {C4, 0.5}, {C4, 0.5}, {C4, 0.5}, {C4, 0.5}, {C4, 1},   {C4, 1}};
    Arrangement t{140, Instrument::Xylophone, {}, {}};
    for (auto* part : {&verse, &verse, &moo, &verse}) t.melody.insert(t.melody.end(), part->begin(), part->end());
    std::vector<int> cv = {bC, bC, bF, bC, bC, bG, bC, bC}, cm = {bC, bC, bC, bC, bC, bF, bC, bG};
    for (auto* part : {&cv, &cv, &cm, &cv}) t.chords.insert(t.chords.end(), part->begin(), part->end());
    return t;
}

Wave Render(const Arrangement& a) {
    const double beat = 60.0 / a.bpm;
    double beats = 0;
    for (const Step& s : a.melody) beats += s.beats;
    const int loopFrames = Frames(beats * beat);
    // Room for the last notes to ring past the end before they come round: grown by doubling instead,
    // the kept tune would hold about twice its samples.
    Wave w;
    w.reserve(static_cast<size_t>(loopFrames + Frames(4.0)));
    w.assign(static_cast<size_t>(loopFrames), 0.0f);

    NoteBank note;
    auto place = [&](const Wave& src, double atBeat, double lengthBeats, float gain) {
        PlaceHeld(w, src, atBeat * beat, lengthBeats * beat, 0.12, gain);
    };

    double at = 0;
    for (const Step& s : a.melody) {
        // A rest places nothing, but the time below still moves on.
        if (s.midi != R) place(note(a.lead, s.midi), at, s.beats, 0.55f);
        at += s.beats;
    }
    for (size_t h = 0; h < a.chords.size(); ++h) {
        // Root on the first beat of the half bar, fifth on the second: entry 3 sounds at beats 6
        // and 7.
        place(note(Instrument::Bass, a.chords[h]), 2.0 * h, 1.0, 0.45f);
        place(note(Instrument::Bass, a.chords[h] + 7), 2.0 * h + 1, 1.0, 0.3f); // the fifth on the off beat
    }
    const Wave kick = Drum("kick"), snare = Drum("clap"), hat = Drum("hihat");
    // Times are worked out from the beat number, not added up, so rounding to frames doesn't build
    // up over the tune.
    for (int b = 0; b < static_cast<int>(beats); ++b) {
        MixInto(w, b % 2 == 0 ? kick : snare, Frames(b * beat), b % 2 == 0 ? 0.35f : 0.18f);
        MixInto(w, hat, Frames(b * beat), 0.07f);
        MixInto(w, hat, Frames((b + 0.5) * beat), 0.1f);
    }
    // Whatever rings past the end comes round into the start, so the loop has no seam.
    for (size_t i = loopFrames; i < w.size(); ++i) w[i - loopFrames] += w[i];
    w.resize(loopFrames);
    Normalize(w, 0.7f);
    return w;
}


// Accompaniment without a tune: a chord per bar played by a comping instrument, the bass on the root
// and the fifth, and the style's beat. Chords are (root, minor) with the root as a MIDI note near C4.
struct BackingStyle {
    double bpm;
    int beatsPerBar;
    Instrument comp;
    std::vector<std::pair<int, bool>> chords;
    const char* kick;  // one character a half beat: 'x' plays, '.' rests
    const char* snare;
    const char* hat;
    const char* stabs; // when the chord sounds
};

Wave RenderBacking(const BackingStyle& st) {
    // Seconds in half a beat, the grid for everything below: at 120 beats a minute, 0.25 s.
    const double half = 30.0 / st.bpm;
    const int halvesPerBar = st.beatsPerBar * 2;
    const int bars = static_cast<int>(st.chords.size());
    const int loopFrames = Frames(bars * halvesPerBar * half);
    Wave w(loopFrames, 0.0f);
    NoteBank note;
    auto place = [&](const Wave& src, int atHalf, double lengthHalves, float gain) {
        PlaceHeld(w, src, atHalf * half, lengthHalves * half, 0.1, gain);
    };
    const Wave kick = Drum("kick"), snare = Drum("snare"), hat = Drum("hihat");
    // Patterns restart with each bar, and one shorter than the bar repeats within it. An empty
    // pattern would divide by zero.
    auto hit = [](const char* pattern, int i) { return pattern[i % std::char_traits<char>::length(pattern)] == 'x'; };
    for (int b = 0; b < bars; ++b) {
        auto [root, minor] = st.chords[b];
        // The third is three semitones above the root in a minor chord and four in a major one.
        const int third = root + (minor ? 3 : 4), fifth = root + 7;
        for (int h = 0; h < halvesPerBar; ++h) {
            int at = b * halvesPerBar + h;
            if (hit(st.stabs, h))
                for (int m : {root, third, fifth}) place(note(st.comp, m), at, 1.6, 0.22f);
            // Two octaves below the chord, so a root of 60 gives a bass note of 36, held for half
            // the bar.
            if (h == 0) place(note(Instrument::Bass, root - 24), at, halvesPerBar / 2.0, 0.5f);
            // In four-beat bars the fifth falls on half beat 4, the third beat. In three-beat bars
            // the middle, 3, is off the beat, so one is added to land on the third beat as well.
            if (h == halvesPerBar / 2 + (st.beatsPerBar == 3 ? 1 : 0)) place(note(Instrument::Bass, fifth - 24), at, 2, 0.35f);
            if (hit(st.kick, h)) MixInto(w, kick, Frames(at * half), 0.4f);
            if (hit(st.snare, h)) MixInto(w, snare, Frames(at * half), 0.22f);
            if (hit(st.hat, h)) MixInto(w, hat, Frames(at * half), 0.09f);
        }
    }
    // One pass is enough only while the overhang is shorter than the loop; anything later would
    // land beyond the cut. Normalizing comes after, since the added tails can raise the peak.
    for (size_t i = loopFrames; i < w.size(); ++i) w[i - loopFrames] += w[i];
    w.resize(loopFrames);
    Normalize(w, 0.6f);
    return w;
}

} // namespace

Wave Backing(std::string_view style) {
    // A sits below C here, which keeps its chord close to the others.
    constexpr int C = 60, D = 62, F = 65, G = 67, A = 57;
    if (style == "pop") return RenderBacking({108, 4, Instrument::Marimba, {{C, false}, {G, false}, {A, true}, {F, false}}, "x...x...", "..x...x.", "xxxxxxxx", "x.x.x.x."});
    if (style == "rock") return RenderBacking({120, 4, Instrument::Guitar, {{C, false}, {F, false}, {G, false}, {C, false}}, "x..xx...", "..x...x.", "x.x.x.x.", "x.xx.xx."});
    if (style == "waltz") return RenderBacking({138, 3, Instrument::Marimba, {{C, false}, {G, false}, {G, false}, {C, false}}, "x.....", "......", "..x.x.", "..x.x."});
    if (style == "march") return RenderBacking({112, 4, Instrument::Bell, {{C, false}, {F, false}, {G, false}, {D, true}}, "x...x...", "..x...xx", "x.x.x.x.", "x...x..."});
    return {};
}

Wave Tune(std::string_view tune) {
    if (tune == "twinkle") return Render(Twinkle());
    if (tune == "marylamb") return Render(MaryLamb());
    if (tune == "rowboat") return Render(RowBoat());
    if (tune == "oldmacdonald") return Render(OldMacDonald());
    return {};
}

} // namespace engine::synth
