// Effects: the engine tone, sirens, impacts, glass, the interface click and
// the smaller sounds of driving. Loops repeat whole cycles so they join
// without a click; effects heard in 3D are mono.

#include <algorithm>
#include <cmath>

#include "sounds.h"

namespace soundgen {
namespace {

// Noise that repeats every `frames` samples, so filtered noise loops too.
std::vector<float> loopNoise(size_t frames, uint32_t seed) {
    Noise n(seed);
    std::vector<float> v(frames);
    for (float& x : v) x = n.next();
    return v;
}

float softClip(float x) { return std::tanh(x); }

// A looped engine note at pitch 1 (the car scales the pitch with rpm):
// a firing fundamental of 40 Hz with its harmonics and a pulsing rasp.
Buffer engine() {
    constexpr double kLoop = 1.0, kFire = 40.0;
    size_t n = static_cast<size_t>(kLoop * kRate);
    Buffer b(1, kLoop);
    static const float kHarmonics[] = {1.0f, 0.9f, 0.35f, 0.6f, 0.2f, 0.3f, 0.12f, 0.18f, 0.08f, 0.1f, 0.05f, 0.06f};
    Noise phases(7);
    double phase[12];
    for (double& p : phase) p = phases.uniform(0, 1);
    auto noise = loopNoise(n, 11);
    Svf rasp;
    rasp.set(700, 0.6f);
    // Run the filter over the loop twice and keep the second pass: its state
    // has settled and ends where it began.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / kRate;
            float tone = 0;
            for (int k = 0; k < 12; ++k) tone += kHarmonics[k] * sine(kFire * (k + 1) * t + phase[k]);
            float pulse = static_cast<float>(std::pow(std::abs(std::sin(kTau / 2 * kFire * t)), 4.0));
            float r = rasp.bandpass(noise[i]) * (0.3f + 1.2f * pulse);
            if (pass == 1) b.data[i] = softClip(0.35f * tone + 0.5f * r);
        }
    b.normalise(0.8f);
    return b;
}

// A siren horn: odd harmonics of the note, a little rounded.
float horn(double phase) {
    return sine(phase) + 0.3f * sine(3 * phase) + 0.15f * sine(5 * phase) + 0.07f * sine(7 * phase);
}

// Two tones, half a second each; both are whole cycles, so the loop is seamless.
Buffer sirenTwoTone() {
    constexpr double kHalf = 0.5, kHi = 880, kLo = 660;
    Buffer b(1, 2 * kHalf);
    size_t half = static_cast<size_t>(kHalf * kRate);
    const size_t fade = kRate / 200;  // 5 ms between the notes
    for (size_t i = 0; i < b.frames(); ++i) {
        bool first = i < half;
        size_t local = first ? i : i - half;
        double t = static_cast<double>(local) / kRate;
        float g = std::min({1.0f, static_cast<float>(local) / fade, static_cast<float>(half - local) / fade});
        b.data[i] = horn((first ? kHi : kLo) * t) * (0.4f + 0.6f * g);
    }
    b.normalise(0.8f);
    return b;
}

// A wail rising and falling over four seconds: f = 950 - 350 cos(2πt/4).
Buffer sirenWail() {
    constexpr double kPeriod = 4.0, kMid = 950, kSwing = 350;
    Buffer b(1, kPeriod);
    for (size_t i = 0; i < b.frames(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double phase = kMid * t - kSwing * kPeriod / kTau * std::sin(kTau * t / kPeriod);
        b.data[i] = horn(phase);
    }
    b.normalise(0.8f);
    return b;
}

// A struck metal panel: inharmonic partials that die away, a crunch and, for
// big hits, a thump.
Buffer metalHit(double baseHz, double ring, double length, float crunch, float thump, uint32_t seed) {
    Buffer b(1, length);
    static const double kRatios[] = {1.0, 2.76, 5.40, 8.93, 13.34, 17.2};
    Noise rnd(seed);
    Svf crunchFilter;
    crunchFilter.set(static_cast<float>(baseHz * 3), 0.3f);
    double detune[6];
    for (double& d : detune) d = 1.0 + rnd.uniform(-0.02f, 0.02f);
    for (size_t i = 0; i < b.frames(); ++i) {
        double t = static_cast<double>(i) / kRate;
        float v = 0;
        for (int k = 0; k < 6; ++k) {
            double f = baseHz * kRatios[k] * detune[k];
            if (f > kRate / 2.5) continue;
            v += sine(f * t) * decay(t, ring / (1 + 0.7 * k), 0.0005) / (1 + 0.5f * k);
        }
        v += crunch * crunchFilter.lowpass(rnd.next()) * decay(t, 0.025, 0.0005);
        v += thump * sine(55 * t + 30 * (1 - std::exp(-t / 0.03))) * decay(t, 0.12, 0.001);
        b.data[i] = softClip(v);
    }
    b.fadeEdges(0.0005, 0.05);
    b.normalise(0.85f);
    return b;
}

// Breaking glass: a bright burst and shards tinkling down.
Buffer glass() {
    Buffer b(1, 1.3);
    Noise rnd(23);
    Svf hp;
    hp.set(3500, 0.2f);
    for (size_t i = 0; i < b.frames(); ++i) {
        double t = static_cast<double>(i) / kRate;
        b.data[i] += 0.8f * hp.highpass(rnd.next()) * decay(t, 0.04, 0.001);
    }
    for (int s = 0; s < 45; ++s) {
        double start = 0.6 * std::pow(rnd.uniform(0, 1), 2.0);  // most shards fall early
        double f = rnd.uniform(2200, 7500), tau = rnd.uniform(0.02f, 0.09f);
        float amp = 0.5f * (1.0f - static_cast<float>(start) / 0.7f) * rnd.uniform(0.4f, 1.0f);
        auto from = static_cast<size_t>(start * kRate);
        for (size_t i = from; i < b.frames() && i < from + static_cast<size_t>(tau * 8 * kRate); ++i) {
            double t = static_cast<double>(i - from) / kRate;
            b.data[i] += amp * (sine(f * t) + 0.4f * sine(f * 2.31 * t)) * decay(t, tau, 0.0003);
        }
    }
    b.fadeEdges(0.0005, 0.1);
    b.normalise(0.85f);
    return b;
}

// The interface click: a short, soft tick.
Buffer click() {
    Buffer b(1, 0.07);
    Noise rnd(5);
    for (size_t i = 0; i < b.frames(); ++i) {
        double t = static_cast<double>(i) / kRate;
        b.data[i] = 0.8f * sine(1750 * t) * decay(t, 0.009, 0.0008) + 0.3f * sine(3400 * t) * decay(t, 0.004, 0.0005) +
                    0.15f * rnd.next() * decay(t, 0.0015, 0.0002);
    }
    b.fadeEdges(0.0005, 0.01);
    b.normalise(0.55f);
    return b;
}

// Tyres sliding: a wavering squeal over rough noise; a one-second loop.
Buffer skid() {
    size_t n = kRate;
    Buffer b(1, 1.0);
    auto noise = loopNoise(n, 31);
    Svf band;
    band.set(1400, 0.85f);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / kRate;
            // Whole cycles of every wobble, so the phase meets itself at the loop.
            double phase =
                1150 * t - 60 / (kTau * 3) * std::cos(kTau * 3 * t) - 25 / (kTau * 7) * std::cos(kTau * 7 * t);
            float tone = saw(phase, 1150.0 / kRate) * 0.25f + sine(phase) * 0.5f;
            float rough = band.bandpass(noise[i]);
            if (pass == 1) b.data[i] = softClip(0.5f * tone + 0.9f * rough);
        }
    b.normalise(0.7f);
    return b;
}

// The nitro boost: a rising rush of air over a low roar.
Buffer nitro() {
    constexpr double kLength = 1.5;
    Buffer b(1, kLength);
    Noise rnd(41);
    Svf air, roar;
    roar.set(180, 0.4f);
    for (size_t i = 0; i < b.frames(); ++i) {
        double t = static_cast<double>(i) / kRate;
        air.set(static_cast<float>(500 + 3500 * std::min(1.0, t / 0.9)), 0.5f);
        float env = static_cast<float>(std::min(1.0, t / 0.12) * std::min(1.0, (kLength - t) / 0.5));
        b.data[i] = env * (0.8f * air.bandpass(rnd.next()) + 0.7f * roar.lowpass(rnd.next()));
    }
    b.normalise(0.8f);
    return b;
}

// Cash: two bright bell notes.
Buffer coin() {
    Buffer b(1, 0.9);
    for (auto [start, hz] : {std::pair{0.0, noteHz(83)}, std::pair{0.085, noteHz(88)}})
        for (size_t i = static_cast<size_t>(start * kRate); i < b.frames(); ++i) {
            double t = static_cast<double>(i) / kRate - start;
            b.data[i] += (sine(hz * t) + 0.35f * sine(2 * hz * t) + 0.1f * sine(3.01 * hz * t)) * decay(t, 0.18, 0.001);
        }
    b.fadeEdges(0.0005, 0.05);
    b.normalise(0.7f);
    return b;
}

}  // namespace

const std::vector<Sound>& effects() {
    static const std::vector<Sound> kEffects = {
        {"engine", engine},
        {"siren", sirenTwoTone},
        {"siren_wail", sirenWail},
        {"hit_small", [] { return metalHit(900, 0.10, 0.5, 0.5f, 0.0f, 101); }},
        {"hit_medium", [] { return metalHit(420, 0.25, 1.0, 0.8f, 0.4f, 102); }},
        {"hit_large", [] { return metalHit(170, 0.55, 1.8, 1.0f, 1.0f, 103); }},
        {"glass", glass},
        {"click", click},
        {"skid", skid},
        {"nitro", nitro},
        {"coin", coin},
    };
    return kEffects;
}

}  // namespace soundgen
