#pragma once
// A sound on an object: a clip it plays (looped or once, 2D or 3D) and one-shot
// clips on top. The listener is the active camera's object (or an
// AudioListener component).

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
};

}  // namespace engine
