// Sources keep their own state and counters; the OpenAL back-end, when the
// audio subsystem runs, makes them heard.

#include "engine/audio/al_backend.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"

namespace engine {
namespace {
// These values are process-wide and belong to no subsystem, so a pause or gain set while no audio
// subsystem exists still holds when one starts.
bool g_paused = false;
float g_volume = 1.0f;
float g_master = 1.0f;
float g_duck = 1.0f;
std::vector<AudioListener*> g_listeners;
std::vector<AudioSource*> g_enabled;

// Limits a gain to 0..1: 1.7 gives 1 and -0.2 gives 0. NaN or infinity gives `otherwise`, because
// clamp would let NaN through.
float gain01(float v, float otherwise) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : otherwise; }

// Unscaled time, because one-shots run on in real time when the game is slowed. Without a runtime
// it reads 0, which is still past the -1 that marks no one-shot.
float now() { return Runtime::exists() ? Time::unscaledTime() : 0.0f; }

bool applicationPaused() {
    AudioSubsystem* a = AudioSubsystem::current();
    return a && a->backend().appPaused;
}

AudioSubsystem::Backend* backend() {
    AudioSubsystem* a = AudioSubsystem::current();
    return a ? &a->backend() : nullptr;
}
}  // namespace

// The lists hold raw pointers, so the source must leave them before it dies. The back-end lets go
// first, while impl_ still holds the OpenAL source number.
AudioSource::~AudioSource() {
    std::erase(g_enabled, this);
    if (impl_) {
        if (auto* b = backend()) b->release(*this);
        delete impl_;
    }
}

// Clearing userPaused makes a later unPause() do nothing, so it can't disturb the fresh start. The
// count goes up even with no back-end.
void AudioSource::play() {
    playing_ = true;
    ++playCount_;
    if (!impl_) impl_ = new Impl;
    impl_->userPaused = false;
    if (auto* b = backend()) b->play(*this);
}

void AudioSource::stop() {
    playing_ = false;
    if (impl_) impl_->userPaused = false;
    if (auto* b = backend()) b->stop(*this);
}

void AudioSource::pause() {
    // A stopped or already paused source gets no pause mark, so unPause() can't start something
    // that wasn't playing.
    if (!playing_) return;
    playing_ = false;
    if (impl_) impl_->userPaused = true;
    if (auto* b = backend()) b->setUserPaused(*this, true);
}

void AudioSource::unPause() {
    if (!impl_ || !impl_->userPaused) return;
    playing_ = true;
    if (auto* b = backend()) b->setUserPaused(*this, false);
}

bool AudioSource::isPlaying() const { return playing_ && isActiveAndEnabled(); }

// The count and the last clip are recorded first, so they also cover calls on a disabled source,
// which go no further.
void AudioSource::playOneShot(const AssetRef<AudioClip>& c, float volumeScale) {
    ++oneShotCount_;
    lastOneShot_ = c;
    if (!isActiveAndEnabled()) return;
    // A sound of a paused moment is dropped, not saved for later.
    const bool held =
        (impl_ && impl_->userPaused) || (AudioListener::paused() && !ignoreListenerPause) || applicationPaused();
    if (c && c->length() > 0 && !held && volumeScale > 0) {
        // Pitch shortens or stretches the sound: a 2 s clip at pitch 2 started at time 10 ends at
        // 11. The lower limit of 0.05 keeps a zero pitch from dividing by zero.
        const float rate = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.05f, 4.0f);
        // The later end wins, so a short clip doesn't cut off the time of a longer one still
        // sounding.
        oneShotUntil_ = std::max(oneShotUntil_, now() + c->length() / rate);
    }
    if (auto* b = backend()) b->oneShot(*this, c, volumeScale);
}

bool AudioSource::oneShotSounding() const { return isActiveAndEnabled() && now() < oneShotUntil_; }

bool AudioSource::audible() const {
    if (!isPlaying() && !oneShotSounding()) return false;
    // Written as !(x > 0) so that a NaN volume counts as silent; x <= 0 would let it pass.
    if (mute || !(volume > 0) || !(audio::masterGain() > 0) || !(AudioListener::volume() > 0)) return false;
    return !(AudioListener::paused() && !ignoreListenerPause) && !applicationPaused();
}

void AudioSource::onEnable() {
    g_enabled.push_back(this);
    // Happens at every enabling, so a source switched off and on again starts its clip anew.
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    std::erase(g_enabled, this);
    oneShotUntil_ = -1;  // the back-end stops them with the source
    // Also drops a user pause, so unPause() after re-enabling can't resume the old clip.
    stop();
}

void AudioListener::setPause(bool p) {
    g_paused = p;
    // Applies the pause at once instead of at the next frame; the zero step means no time passes.
    if (AudioSubsystem* a = AudioSubsystem::current()) a->backend().update(0);
}
bool AudioListener::paused() { return g_paused; }
void AudioListener::setVolume(float v) { g_volume = gain01(v, 1.0f); }
float AudioListener::volume() { return g_volume; }
void AudioListener::onEnable() { g_listeners.push_back(this); }
void AudioListener::onDisable() { std::erase(g_listeners, this); }
// The listener enabled last wins; when it is disabled, the one enabled before it takes over again.
AudioListener* AudioListener::active() { return g_listeners.empty() ? nullptr : g_listeners.back(); }
int AudioListener::audibleSources() {
    return static_cast<int>(std::count_if(g_enabled.begin(), g_enabled.end(), [](auto* s) { return s->audible(); }));
}

namespace audio {
// A gain that is not finite becomes full volume, not silence.
void setMasterGain(float gain) { g_master = gain01(gain, 1.0f); }
float masterGain() { return g_master; }
float musicDuck() { return g_duck; }
void setMusicDuck(float gain) { g_duck = gain01(gain, 1.0f); }
}  // namespace audio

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
    t.field("music", &AudioSource::music);
    t.field("ducksMusic", &AudioSource::ducksMusic);
    t.reading<bool>("audible", [](const AudioSource& s) { return s.audible(); });
    t.reading<int>("playCount", [](const AudioSource& s) { return s.playCount(); });
    t.reading<int>("oneShotCount", [](const AudioSource& s) { return s.oneShotCount(); });
    t.reading<AssetRef<AudioClip>>("lastOneShot", [](const AudioSource& s) { return s.lastOneShot(); });
    t.method("play", &AudioSource::play);
    t.method("stop", &AudioSource::stop);
    t.method("pause", &AudioSource::pause);
    t.method("unPause", &AudioSource::unPause);
}

PURSUIT_COMPONENT(AudioListener) {
    // The total covers all enabled sources, so every listener reports the same number.
    t.reading<int>("audibleSources", [](const AudioListener&) { return AudioListener::audibleSources(); });
}

}  // namespace engine
