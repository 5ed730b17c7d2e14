#pragma once
// A small synthesiser: oscillators, noise, envelopes, filters and a stereo
// buffer that sounds are mixed into. Deterministic, so every build makes the
// same files.

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

// Interleaved stereo (or mono) float samples.
struct Buffer {
    int channels = 1;
    std::vector<float> data;

    Buffer(int channels_, double seconds);
    size_t frames() const { return data.size() / static_cast<size_t>(channels); }
    // Adds a mono sample at a frame with a pan (-1 left .. 1 right; ignored in mono).
    void add(size_t frame, float value, float pan = 0);
    // Folds the part past `loopFrames` back onto the start (tails of a loop's
    // last notes ring into its beginning) and cuts to length.
    void wrapTo(size_t loopFrames);
    // Scales the loudest sample to `peak`.
    void normalise(float peak);
    // Fades the first and last samples so a one-shot starts and ends at zero.
    void fadeEdges(double inSeconds, double outSeconds);
};

bool writeWav(const std::string& path, const Buffer& b);

// Reproducible noise.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float next();  // -1..1
    float uniform(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

private:
    uint32_t state_;
};

// Band-limited oscillators by phase (cycles, any value) and phase step.
float sine(double phase);
float saw(double phase, double step);
float square(double phase, double step, double duty = 0.5);

// State-variable filter (12 dB/octave), the trapezoidal form that stays
// stable at any cutoff below Nyquist.
class Svf {
public:
    void set(float cutoffHz, float resonance);  // resonance 0..0.98
    float lowpass(float x);
    float bandpass(float x);
    float highpass(float x);

private:
    void step(float x);
    double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 2;
    double ic1_ = 0, ic2_ = 0;
    double low_ = 0, band_ = 0, high_ = 0;
};

// Exponential decay with time constant `tau` seconds after a short attack.
float decay(double t, double tau, double attack = 0.002);

double noteHz(int midi);

}  // namespace soundgen
