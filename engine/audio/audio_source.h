#pragma once
// A sound on an object: a clip it plays (looped or once, 2D or 3D) and one-shot
// clips on top. The listener is the active camera's object (or an
// AudioListener component).

#include "engine/core/asset.h"
#include "engine/core/object.h"
#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0.0f;  // 0 flat (2D) .. 1 positioned (3D)
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // Plays even while the global pause is on (interface sounds).
    bool ignoreListenerPause = false;

    void play();
    void stop();
    void pause();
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
};

}  // namespace engine
