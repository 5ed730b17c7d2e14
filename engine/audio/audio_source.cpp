// Sources keep their own state and counters; the OpenAL back-end, when the
// audio subsystem runs, makes them heard.

#include "engine/audio/al_backend.h"
#include "engine/core/registry.h"

namespace engine {
namespace {
bool g_paused = false;
float g_volume = 1.0f;
std::vector<AudioListener*> g_listeners;

// Null when there is no runtime or no audio subsystem. Callers still update their own state then,
// so a source behaves the same without sound, except that no clip end is reported.
AudioSubsystem::Backend* backend() {
    AudioSubsystem* a = AudioSubsystem::current();
    return a ? &a->backend() : nullptr;
}
}  // namespace

AudioSource::~AudioSource() {
    if (impl_) {
        // Comes before the delete, since release() reads impl_ to free the OpenAL source.
        if (auto* b = backend()) b->release(*this);
        delete impl_;
    }
}

void AudioSource::play() {
    playing_ = true;
    ++playCount_;
    if (!impl_) impl_ = new Impl;
    impl_->userPaused = false;
    // The back-end may call markFinished() at once for a clip it can't play, so isPlaying() can
    // already be false on return.
    if (auto* b = backend()) b->play(*this);
}

void AudioSource::stop() {
    playing_ = false;
    // Forgets an earlier pause, so unPause() after stop() does nothing.
    if (impl_) impl_->userPaused = false;
    if (auto* b = backend()) b->stop(*this);
}

void AudioSource::pause() {
    if (!playing_) return;
    playing_ = false;
    if (impl_) impl_->userPaused = true;
    if (auto* b = backend()) b->setUserPaused(*this, true);
}

void AudioSource::unPause() {
    if (!impl_ || !impl_->userPaused) return;
    // Set before the back-end call: sync() would otherwise see a source that isn't playing and
    // stop it instead of resuming.
    playing_ = true;
    if (auto* b = backend()) b->setUserPaused(*this, false);
}

bool AudioSource::isPlaying() const { return playing_ && isActiveAndEnabled(); }

// Counts and remembers the clip even when the object is disabled and nothing is heard.
void AudioSource::playOneShot(const AssetRef<AudioClip>& c, float volumeScale) {
    ++oneShotCount_;
    lastOneShot_ = c;
    if (auto* b = backend(); b && isActiveAndEnabled()) b->oneShot(*this, c, volumeScale);
}

// onDisable() stops the clip, so enabling again starts it from the beginning.
void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioListener::setPause(bool p) {
    g_paused = p;
    // Applies the pause now rather than at the next frame; the 0 adds no time to a silent device.
    if (AudioSubsystem* a = AudioSubsystem::current()) a->backend().update(0);
}
bool AudioListener::paused() { return g_paused; }
// Non-finite values become 1, since clamp() would pass a NaN on.
void AudioListener::setVolume(float v) { g_volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }
float AudioListener::volume() { return g_volume; }
void AudioListener::onEnable() { g_listeners.push_back(this); }
void AudioListener::onDisable() { std::erase(g_listeners, this); }
// The listener enabled last wins; when it is disabled, the one enabled before it takes over.
AudioListener* AudioListener::active() { return g_listeners.empty() ? nullptr : g_listeners.back(); }

PURSUIT_COMPONENT(AudioSource) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("mute", &AudioSource::mute);
    t.field("spatialBlend", &AudioSource::spatialBlend);
    t.field("minDistance", &AudioSource::minDistance);
    t.field("maxDistance", &AudioSource::maxDistance);
    t.field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
    t.method("play", &AudioSource::play);
    t.method("stop", &AudioSource::stop);
    t.method("pause", &AudioSource::pause);
    t.method("unPause", &AudioSource::unPause);
}

PURSUIT_COMPONENT(AudioListener) {}

}  // namespace engine
