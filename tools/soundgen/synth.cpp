/*
 * Mixes generated samples into a float buffer and writes it as 16-bit PCM WAV. The oscillators
 * take a phase and keep no state, while the noise source and the filter carry state from sample to
 * sample, so the order of their calls shapes the result. A caller adds samples, then folds, fades
 * or scales the buffer, and writes it last, when values beyond 1 or -1 are clipped.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace soundgen {

Buffer::Buffer(int channels_, double seconds)
    : channels(channels_), data(static_cast<size_t>(seconds * kRate) * static_cast<size_t>(channels_), 0.0f) {}

// A frame past the end is dropped, so a note's tail may run over the buffer. The pan becomes an
// angle of 0 to 90 degrees; the last factor makes the centre 0.7071 * 1.4142 = 1 on both sides and
// a hard pan 1.41 on one.
void Buffer::add(size_t frame, float value, float pan) {
    if (frame >= frames()) return;
    if (channels == 1) {
        data[frame] += value;
        return;
    }
    // Equal-power pan.
    double a = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kTau / 8;
    data[frame * 2] += value * static_cast<float>(std::cos(a)) * 1.41421356f;
    data[frame * 2 + 1] += value * static_cast<float>(std::sin(a)) * 1.41421356f;
}

// A tail longer than the loop folds round more than once through the modulo. loopFrames must be
// above zero when there is data.
void Buffer::wrapTo(size_t loopFrames) {
    size_t n = loopFrames * static_cast<size_t>(channels);
    for (size_t i = n; i < data.size(); ++i) data[i % n] += data[i];
    data.resize(n);
}

void Buffer::normalise(float peak) {
    float m = 0;
    for (float v : data) m = std::max(m, std::abs(v));
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (m <= 0) return;
    for (float& v : data) v *= peak / m;
}

void Buffer::fadeEdges(double in, double out) {
    size_t n = frames();
    auto inF = static_cast<size_t>(in * kRate), outF = static_cast<size_t>(out * kRate);
    for (size_t f = 0; f < n; ++f) {
        float g = 1;
        if (f < inF) g = static_cast<float>(f) / static_cast<float>(inF);
        if (f + outF > n) g = std::min(g, static_cast<float>(n - f) / static_cast<float>(outF));
        for (int c = 0; c < channels; ++c) data[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] *= g;
    }
}

bool writeWav(const std::string& path, const Buffer& b) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    auto u32 = [&](uint32_t v) {
        char c[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        out.write(c, 4);
    };
    auto u16 = [&](uint16_t v) {
        char c[2] = {char(v), char(v >> 8)};
        out.write(c, 2);
    };
    auto bytes = static_cast<uint32_t>(b.data.size() * 2);
    auto ch = static_cast<uint16_t>(b.channels);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(ch);
    u32(kRate);
    u32(kRate * 2u * ch);
    u16(static_cast<uint16_t>(2 * ch));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float v : b.data)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
    return static_cast<bool>(out);
}

float Noise::next() {
    // The shifts cannot leave zero once there, which is why the constructor turns seed 0 into 1.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
}

float sine(double phase) { return static_cast<float>(std::sin(kTau * phase)); }

namespace {
// Smooths the jump of a saw or square over one sample (polyBLEP).
double blep(double t, double dt) {
    // Around the wrap the correction climbs from 0 to 1 before it and from -1 back to 0 after it,
    // so a saw crosses zero there.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
double frac(double x) { return x - std::floor(x); }
}  // namespace

float saw(double phase, double step) {
    double t = frac(phase);
    return static_cast<float>(2.0 * t - 1.0 - blep(t, step));
}

float square(double phase, double step, double duty) {
    double t = frac(phase);
    // The second blep is shifted so that the fall at duty lands on phase 0: at t = duty it gives
    // -1, and the value is -1 + 1 = 0.
    double v = (t < duty ? 1.0 : -1.0) + blep(t, step) - blep(frac(t + 1.0 - duty), step);
    return static_cast<float>(v);
}

void Svf::set(float cutoff, float resonance) {
    // tan grows without bound towards half the sample rate, hence the cap at 0.45 * 44100 = 19845
    // Hz.
    double g = std::tan(kTau / 2 * std::clamp(static_cast<double>(cutoff), 10.0, kRate * 0.45) / kRate);
    k_ = 2.0 * (1.0 - std::clamp(static_cast<double>(resonance), 0.0, 0.98));
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

// Moves the filter on by one sample, so one filter can give only one of its three outputs per
// input sample.
void Svf::step(float x) {
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    low_ = v2;
    band_ = v1;
    high_ = x - k_ * v1 - v2;
}

float Svf::lowpass(float x) {
    step(x);
    return static_cast<float>(low_);
}
float Svf::bandpass(float x) {
    step(x);
    return static_cast<float>(band_);
}
float Svf::highpass(float x) {
    step(x);
    return static_cast<float>(high_);
}

float decay(double t, double tau, double attack) {
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace soundgen
