#pragma once
// A sound on an object: a clip it plays (looped or once, 2D or 3D) and one-shot
// clips on top. The listener is the active camera's object (or an
// AudioListener component). Everything passes through one master gain last.

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/object.h"

namespace engine {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    AssetRef<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0.0f;  // 0 flat (2D) .. 1 positioned (3D)
    float minDistance = 1.0f;   // full volume up to here, then it falls off
    float maxDistance = 500.0f;
    // Plays even while the global pause is on (interface sounds).
    bool ignoreListenerPause = false;
    // Music: turned down a little while effects sound.
    bool music = false;
    // A looped effect (a skid, a boost) that turns the music down while heard,
    // as every one-shot does.
    bool ducksMusic = false;

    // Starts the clip from its beginning.
    void play();
    void stop();
    void pause();
    // Carries on after pause() from where it was.
    void unPause();
    // True from play() until the clip ends (never for a loop) or is stopped or
    // paused; the global pause does not change it.
    bool isPlaying() const;
    void playOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Plays and would be heard now: its clip, or a one-shot it started, is
    // sounding; it is not muted; its own volume, the master gain and the
    // listener's volume are above zero; and no pause holds it.
    bool audible() const;
    // A one-shot it started is still sounding (audible or not).
    bool oneShotSounding() const;

    // What was played, for tests and the audio back-end.
    int playCount() const { return playCount_; }
    int oneShotCount() const { return oneShotCount_; }
    const AssetRef<AudioClip>& lastOneShot() const { return lastOneShot_; }

    void onEnable() override;
    void onDisable() override;
    struct Impl;
    Impl* impl() const { return impl_; }
    // The back-end saw the clip end.
    void markFinished() { playing_ = false; }

protected:
    bool playing_ = false;
    int playCount_ = 0;
    int oneShotCount_ = 0;
    AssetRef<AudioClip> lastOneShot_;
    float oneShotUntil_ = -1;  // unscaled time at which the last one-shot ends
    Impl* impl_ = nullptr;
};

class AudioListener : public Component {
public:
    // The global pause: every source except those that ignore it falls silent.
    static void setPause(bool paused);
    static bool paused();
    static void setVolume(float volume);
    static float volume();

    void onEnable() override;
    void onDisable() override;
    // The enabled listener that hears the game, if any (else the main camera does).
    static AudioListener* active();
    // How many enabled sources are audible now.
    static int audibleSources();
};

namespace audio {

// The last gain of all sound (0..1). At 0 nothing is heard, but sources keep
// playing unheard, so loops carry on when it comes back.
void setMasterGain(float gain);
float masterGain();
// The gain the music is held at under the effects now (1: not turned down).
float musicDuck();
void setMusicDuck(float gain);  // the back-end's, once a frame

}  // namespace audio

}  // namespace engine
