// The two music loops: a punchy menu theme and a driving drift track, each a
// bass line, drums, a pad and a lead. Notes that ring past the end of the loop
// are folded back onto its start, so the loop joins seamlessly.

#include <algorithm>
#include <cmath>

#include "sounds.h"

namespace soundgen {
namespace {

// Bars have four beats. Eight bars at 120 BPM take 32 beats of 0.5 s, 16 s in all; at 128 BPM they
// take 15 s.
struct Song {
    double bpm;
    int bars;
    double beat() const { return 60.0 / bpm; }
    double length() const { return bars * 4 * beat(); }
};

// Gives a frame index, not an index into the interleaved data. Negative times are clamped first,
// because converting a negative double to size_t is undefined. The fraction is cut off, so an
// instrument's first t can lie up to a frame below zero.
size_t at(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

void kick(Buffer& b, double start, float gain) {
    for (size_t i = at(start), e = at(start + 0.45); i < e; ++i) {
        double t = static_cast<double>(i) / kRate - start;
        // The pitch drops from about 150 Hz to 45 Hz: integrate for the phase.
        double phase = 45 * t + (150 - 45) * 0.03 * (1 - std::exp(-t / 0.03));
        float v = sine(phase) * decay(t, 0.16, 0.001) + 0.3f * sine(1200 * t) * decay(t, 0.004, 0.0005);
        // tanh keeps the hit within plus and minus 1 before the gain is applied, so a kick adds at
        // most its gain.
        b.add(i, gain * std::tanh(1.6f * v));
    }
}

// The seed fixes the noise, so a rebuild gives the same hit; callers pass a different seed for
// each hit to keep them from sounding identical.
void snare(Buffer& b, double start, float gain, uint32_t seed) {
    Noise n(seed);
    Svf f;
    f.set(2200, 0.3f);
    for (size_t i = at(start), e = at(start + 0.35); i < e; ++i) {
        double t = static_cast<double>(i) / kRate - start;
        float v = 0.8f * f.bandpass(n.next()) * decay(t, 0.09, 0.001) + 0.5f * sine(190 * t) * decay(t, 0.05, 0.001);
        b.add(i, gain * v, 0.05f);
    }
}

void clap(Buffer& b, double start, float gain, uint32_t seed) {
    Noise n(seed);
    Svf f;
    f.set(1500, 0.4f);
    for (size_t i = at(start), e = at(start + 0.3); i < e; ++i) {
        double t = static_cast<double>(i) / kRate - start;
        // Three quick slaps, then the room.
        float env = 0;
        // Taking the maximum keeps overlapping slaps from adding up in level. The later slaps ask
        // decay() for negative times until their turn comes, which a change to decay() has to keep
        // in mind.
        for (double o : {0.0, 0.011, 0.022}) env = std::max(env, decay(t - o, 0.006, 0.0005));
        env = std::max(env, 0.5f * decay(t - 0.022, 0.07, 0.001));
        b.add(i, gain * f.bandpass(n.next()) * env * 1.6f, -0.1f);
    }
}

void hat(Buffer& b, double start, float gain, bool open, float pan, uint32_t seed) {
    Noise n(seed);
    Svf f;
    f.set(8000, 0.2f);
    double tau = open ? 0.09 : 0.022;
    // The rendered length follows the decay: 0.54 s for an open hat, 0.132 s for a closed one.
    for (size_t i = at(start), e = at(start + tau * 6); i < e; ++i) {
        double t = static_cast<double>(i) / kRate - start;
        b.add(i, gain * f.highpass(n.next()) * decay(t, tau, 0.0005), pan);
    }
}

// A saw bass whose filter opens on each note.
void bass(Buffer& b, double start, double length, int midi, float gain) {
    double hz = noteHz(midi);
    Svf f;
    for (size_t i = at(start), e = at(start + length + 0.05); i < e; ++i) {
        double t = static_cast<double>(i) / kRate - start;
        f.set(static_cast<float>(180 + 1400 * decay(t, 0.08, 0.002)), 0.55f);
        float env = t < length ? 1.0f : decay(t - length, 0.015, 0.0);
        // The square runs at half the frequency, an octave below the saw. The second argument is
        // the phase step per sample and has to match the frequency used in the first.
        float v = saw(hz * t, hz / kRate) * 0.7f + square(hz * 0.5 * t, hz * 0.5 / kRate) * 0.3f;
        // The 3 ms ramp keeps the note from starting with a click.
        b.add(i, gain * f.lowpass(v) * env * std::min(1.0f, static_cast<float>(t / 0.003)));
    }
}

// Two detuned saws through a filter, with a little vibrato after the attack.
void lead(Buffer& b, double start, double length, int midi, float gain, float cutoff, float pan) {
    double hz = noteHz(midi);
    Svf f;
    f.set(cutoff, 0.35f);
    // The phases are summed sample by sample because vibrato changes the frequency all the time;
    // multiplying the current frequency by t would make the phase jump. The second saw is 0.6%
    // sharp: at 880 Hz it runs at about 885, which beats roughly five times a second.
    double p1 = 0, p2 = 0;
    for (size_t i = at(start), e = at(start + length + 0.25); i < e; ++i) {
        double t = static_cast<double>(i) / kRate - start;
        double vib = 1 + 0.004 * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.25);
        double s1 = hz * vib / kRate, s2 = hz * 1.006 * vib / kRate;
        p1 += s1;
        p2 += s2;
        // After a 10 ms attack the level settles towards 0.75 while the note is held, and the
        // release falls from 0.75.
        float env = static_cast<float>(std::min(1.0, t / 0.01)) *
                    (t < length ? 0.75f + 0.25f * decay(t, 0.12, 0) : 0.75f * decay(t - length, 0.08, 0));
        b.add(i, gain * env * f.lowpass(0.5f * saw(p1, s1) + 0.5f * saw(p2, s2)), pan);
    }
}

// A short bright pluck for arpeggios.
void pluck(Buffer& b, double start, int midi, float gain, float pan) {
    double hz = noteHz(midi);
    Svf f;
    for (size_t i = at(start), e = at(start + 0.6); i < e; ++i) {
        double t = static_cast<double>(i) / kRate - start;
        f.set(static_cast<float>(600 + 4000 * decay(t, 0.05, 0.001)), 0.3f);
        b.add(i, gain * f.lowpass(square(hz * t, hz / kRate, 0.3)) * decay(t, 0.18, 0.002), pan);
    }
}

// A soft chord held for the bar, spread across the stereo field.
void pad(Buffer& b, double start, double length, std::initializer_list<int> notes, float gain) {
    int k = 0;
    for (int midi : notes) {
        double hz = noteHz(midi);
        // Each note needs its own filter, since the filter carries state from sample to sample.
        Svf f;
        f.set(1100, 0.1f);
        // Three notes land at -0.5, 0 and 0.5; a fourth would land at 1.
        float pan = -0.5f + static_cast<float>(k++) * 0.5f;
        for (size_t i = at(start), e = at(start + length + 0.4); i < e; ++i) {
            double t = static_cast<double>(i) / kRate - start;
            float env = static_cast<float>(std::min(1.0, t / 0.15)) * (t < length ? 1.0f : decay(t - length, 0.12, 0));
            b.add(i, gain * env * f.lowpass(saw(hz * t, hz / kRate) + saw(hz * 1.004 * t, hz / kRate)) * 0.5f, pan);
        }
    }
}

// Ducks the loop's own level under each kick, the pumping of dance music.
void duck(Buffer& b, const Song& s, float depth) {
    double beat = s.beat();
    for (size_t f = 0; f < b.frames(); ++f) {
        double t = std::fmod(static_cast<double>(f) / kRate, beat);
        float g = 1.0f - depth * static_cast<float>(std::exp(-t / 0.09));
        for (int c = 0; c < b.channels; ++c) b.data[f * static_cast<size_t>(b.channels) + static_cast<size_t>(c)] *= g;
    }
}

void finish(Buffer& b, const Song& s) {
    // Folding comes first, so that the tail and the start it lands on pass through the same
    // saturation. Normalising comes last because tanh changes the peak.
    b.wrapTo(at(s.length()));
    for (float& v : b.data) v = std::tanh(1.2f * v);
    b.normalise(0.85f);
}

// Position and length are in beats from the start of the loop; the callers turn them into seconds.
struct Note {
    double beat, length;
    int midi;
};

// Menu theme: A minor, 120 BPM, eight bars of Am F C G.
Buffer menuTheme() {
    Song s{120, 8};
    double beat = s.beat();
    // The extra two seconds hold the notes that ring past the loop, such as the last pad with its
    // 0.4 s release, until finish() folds them back.
    Buffer drums(2, s.length() + 2), tonal(2, s.length() + 2);
    const int roots[] = {45, 41, 48, 43};
    const int thirds[] = {3, 4, 4, 4};  // minor for A, major for the rest
    for (int bar = 0; bar < s.bars; ++bar) {
        double t0 = bar * 4 * beat;
        for (int b8 = 0; b8 < 8; ++b8) {
            double t = t0 + b8 * beat / 2;
            // b8 counts eighths: kicks fall on beat one, the "and" of two and beat three, snares
            // on two and four.
            if (b8 == 0 || b8 == 3 || b8 == 4) kick(drums, t, 0.9f);
            if (b8 == 2 || b8 == 6) snare(drums, t, 0.55f, static_cast<uint32_t>(bar * 8 + b8 + 1));
            hat(drums, t, b8 % 2 ? 0.16f : 0.1f, b8 % 2 == 1 && b8 == 7, 0.35f,
                static_cast<uint32_t>(500 + bar * 8 + b8));
        }
        int root = roots[bar % 4], third = thirds[bar % 4];
        // Semitones above the root: 7 is the fifth, 12 the octave.
        static const int kBass[] = {0, 0, 12, 0, 0, 7, 12, 7};
        for (int b8 = 0; b8 < 8; ++b8) bass(tonal, t0 + b8 * beat / 2, beat / 2 * 0.8, root + kBass[b8], 0.45f);
        // Root, third and fifth two octaves above the bass root: for 45 with a minor third that is
        // 69, 72 and 76, or A, C and E.
        pad(tonal, t0, 4 * beat, {root + 24, root + 24 + third, root + 31}, 0.06f);
        if (bar < 4) {
            static const int kArp[] = {0, 1, 2, 3, 2, 1, 0, 2};
            int chord[] = {root + 36, root + 36 + third, root + 43, root + 48};
            for (int b8 = 0; b8 < 8; ++b8)
                pluck(tonal, t0 + b8 * beat / 2, chord[kArp[b8]], 0.16f, b8 % 2 ? 0.4f : -0.4f);
        }
    }
    // The tune over the second half.
    static const Note kTune[] = {{16, 1, 76},     {17, 0.5, 72}, {17.5, 0.5, 74}, {18, 1, 76},     {19, 1, 81},
                                 {20, 1, 79},     {21, 0.5, 77}, {21.5, 0.5, 76}, {22, 2, 72},     {24, 0.5, 76},
                                 {24.5, 0.5, 79}, {25, 1, 84},   {26, 0.5, 83},   {26.5, 0.5, 79}, {27, 1, 76},
                                 {28, 1, 74},     {29, 0.5, 71}, {29.5, 0.5, 74}, {30, 2, 79}};
    for (const Note& n : kTune) lead(tonal, n.beat * beat, n.length * beat * 0.95, n.midi, 0.2f, 3200, 0.1f);
    Buffer mix(2, s.length() + 2);
    // All three buffers are made with the same channels and length, so one index fits them all.
    for (size_t i = 0; i < mix.data.size(); ++i) mix.data[i] = drums.data[i] + tonal.data[i];
    finish(mix, s);
    return mix;
}

// Drift track: D minor, 128 BPM, eight bars of Dm Bb F C, four on the floor.
Buffer driftTrack() {
    Song s{128, 8};
    double beat = s.beat();
    Buffer drums(2, s.length() + 2), tonal(2, s.length() + 2);
    const int roots[] = {38, 34, 41, 36};
    const int thirds[] = {3, 4, 4, 4};
    for (int bar = 0; bar < s.bars; ++bar) {
        double t0 = bar * 4 * beat;
        int root = roots[bar % 4], third = thirds[bar % 4];
        for (int b = 0; b < 4; ++b) {
            double t = t0 + b * beat;
            kick(drums, t, 1.0f);
            if (b % 2) clap(drums, t, 0.6f, static_cast<uint32_t>(bar * 4 + b + 7));
            for (int q = 0; q < 4; ++q) {
                double tq = t + q * beat / 4;
                // The third sixteenth, halfway between two kicks, gets the open and louder hat.
                hat(drums, tq, q == 2 ? 0.14f : 0.07f, q == 2, q % 2 ? 0.4f : -0.3f,
                    static_cast<uint32_t>(900 + bar * 16 + b * 4 + q));
                // Rolling bass on the three sixteenths after the kick.
                if (q > 0) bass(tonal, tq, beat / 4 * 0.85, root + (q == 3 && b == 3 ? 12 : 0), 0.5f);
            }
        }
        pad(tonal, t0, 4 * beat, {root + 24, root + 24 + third, root + 31}, 0.05f);
    }
    // The riff for four bars, then long notes over it.
    static const int kRiff[4][8] = {{69, 74, 77, 81, 79, 77, 76, 74},
                                    {77, 74, 70, 74, 77, 79, 77, 74},
                                    {72, 77, 81, 84, 81, 77, 76, 77},
                                    {76, 79, 84, 79, 76, 74, 72, 76}};
    // Each row is one bar of eighths: bar 1, step 3 starts at beat 5.5. A note is held for 0.42 of
    // a beat, which leaves a gap before the next.
    for (int bar = 0; bar < 4; ++bar)
        for (int e = 0; e < 8; ++e)
            lead(tonal, (bar * 4 + e * 0.5) * beat, beat * 0.42, kRiff[bar][e], 0.15f, 2600, -0.15f);
    // These start at beat 16, after the riff's last note at 15.5, and the last one ends with the
    // loop at beat 32.
    static const Note kLong[] = {{16, 2, 81}, {18, 1, 79}, {19, 1, 77}, {20, 2, 77}, {22, 2, 74},
                                 {24, 2, 84}, {26, 1, 81}, {27, 1, 84}, {28, 4, 88}};
    for (const Note& n : kLong) lead(tonal, n.beat * beat, n.length * beat * 0.95, n.midi, 0.17f, 3800, 0.15f);
    // Runs before mixing and on the tonal buffer alone, so the kicks keep their full level.
    duck(tonal, s, 0.55f);
    Buffer mix(2, s.length() + 2);
    for (size_t i = 0; i < mix.data.size(); ++i) mix.data[i] = drums.data[i] + tonal.data[i];
    finish(mix, s);
    return mix;
}

}  // namespace

// The list holds functions, so nothing is rendered until a caller runs make(). The names also
// become the WAV file names and the arguments that select a sound.
const std::vector<Sound>& music() {
    static const std::vector<Sound> kMusic = {{"music_menu", menuTheme}, {"music_drift", driftTrack}};
    return kMusic;
}

}  // namespace soundgen
