/*
 * Ties the OpenAL back-end to the runtime: render() updates it with unscaled time, so slowing or
 * stopping game time doesn't slow the sound, and a pause of the application takes effect at once.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/al_backend.h"
#include "engine/core/time.h"

namespace engine {

AudioSubsystem::AudioSubsystem(AudioOptions options) : backend_(std::make_unique<Backend>(options)) {}

// Defined here because unique_ptr needs the complete Backend type to delete it.
AudioSubsystem::~AudioSubsystem() = default;

void AudioSubsystem::render() { backend_->update(Runtime::exists() ? Time::unscaledDeltaTime() : 0.0f); }

void AudioSubsystem::applicationPause(bool paused) {
    backend_->appPaused = paused;
    backend_->update(0);
}

bool AudioSubsystem::hasOutput() const { return backend_->output; }
bool AudioSubsystem::running() const { return backend_->running(); }

// Returns silence of the requested length unless the loopback was asked for; a negative count
// gives an empty vector.
std::vector<float> AudioSubsystem::mix(int frames) {
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (backend_->running() && !backend_->output && !backend_->pumped && frames > 0)
        alcRenderSamplesSOFT(backend_->device, out.data(), frames);
    return out;
}

AudioSubsystem* AudioSubsystem::current() {
    return Runtime::exists() ? Runtime::current().subsystem<AudioSubsystem>() : nullptr;
}

}  // namespace engine
