#pragma once
// Sound output on OpenAL Soft. Sources and the listener follow their objects
// once per frame, after the frame's updates. With no sound device the game
// runs silent (one log line) on a device that nobody hears, so clips still
// start, end and loop on time.

#include <memory>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

struct AudioOptions {
    enum class Output {
        Default,   // the system's device, else a silent one
        Loopback,  // no device: mixed only when mix() is called (tests)
    };
    Output output = Output::Default;
    int sampleRate = 44100;
};

class AudioSubsystem : public Subsystem {
public:
    explicit AudioSubsystem(AudioOptions options = {});
    ~AudioSubsystem() override;
    const char* name() const override { return "audio"; }
    void render() override;
    void applicationPause(bool paused) override;

    // A device that plays to speakers.
    bool hasOutput() const;
    // OpenAL is running (a device, a silent one or the loopback).
    bool running() const;
    // Loopback: mixes the next frames, stereo interleaved, -1..1.
    std::vector<float> mix(int frames);

    // The audio subsystem of the current runtime, or null.
    static AudioSubsystem* current();

    struct Backend;
    Backend& backend() { return *backend_; }

private:
    std::unique_ptr<Backend> backend_;
};

}  // namespace engine
