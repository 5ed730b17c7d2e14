// Stand-in for the OpenAL back-end: sources keep their state and count what
// they played.

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"

namespace engine {
namespace {
// Stored and handed back only; the sources here don't consult them.
bool g_paused = false;
float g_volume = 1.0f;
}  // namespace

// No clip ever runs out here: playing_ stays true, even without loop, until stop(), pause() or a
// disable clears it.
void AudioSource::play() {
    playing_ = true;
    ++playCount_;
}
void AudioSource::stop() { playing_ = false; }
// Keeps no record of the pause, so it leaves the same state as stop().
void AudioSource::pause() { playing_ = false; }
bool AudioSource::isPlaying() const { return playing_ && isActiveAndEnabled(); }
// The volume scale is dropped, and the call counts even on a disabled object.
void AudioSource::playOneShot(const AssetRef<AudioClip>& c, float) {
    ++oneShotCount_;
    lastOneShot_ = c;
}
// Each enable with a clip set adds to playCount_: enable, disable, enable gives 2.
void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}
void AudioSource::onDisable() { playing_ = false; }

void AudioListener::setPause(bool p) { g_paused = p; }
bool AudioListener::paused() { return g_paused; }
// Kept as given, without a clamp: 2 reads back as 2.
void AudioListener::setVolume(float v) { g_volume = v; }
float AudioListener::volume() { return g_volume; }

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
}

PURSUIT_COMPONENT(AudioListener) {}

}  // namespace engine
