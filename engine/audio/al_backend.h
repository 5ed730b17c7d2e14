#pragma once
// The OpenAL side of the audio subsystem. Internal to the audio module.

#include <map>
#include <vector>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

namespace engine {

struct AudioSource::Impl {
    ALuint source = 0;
    bool userPaused = false;
};

struct AudioSubsystem::Backend {
    explicit Backend(const AudioOptions& options);
    ~Backend();

    bool running() const { return context != nullptr; }

    void play(AudioSource& s);
    void stop(AudioSource& s);
    void setUserPaused(AudioSource& s, bool paused);
    void oneShot(AudioSource& s, const AssetRef<AudioClip>& clip, float volumeScale);
    void release(AudioSource& s);
    // Pause states, positions, volumes and pitches from the objects, once a frame.
    void update(float realDeltaTime);
    void sync(AudioSource& s);
    // Turns the music down under the effects heard now, eased over `dt` seconds.
    void duckMusic(float dt);

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool output = false;  // plays to a real device
    bool pumped = false;  // a silent loopback we mix ourselves, in real time
    int sampleRate = 44100;
    bool appPaused = false;
    double pumpDebt = 0;

private:
    struct OneShot {
        ALuint source = 0;
        Ref<AudioSource> owner;
        Vec3 lastPosition;
        float blend = 0, volume = 1;
    };
    ALuint buffer(const AssetRef<AudioClip>& clip);
    bool paused(const AudioSource& s) const;
    void place(ALuint source, const AudioSource& s, Vec3 position, float blend);
    void openLoopback();

    std::vector<AudioSource*> sources_;
    std::vector<OneShot> oneShots_;
    std::map<const AudioClip*, std::pair<AssetRef<AudioClip>, ALuint>> buffers_;
    Vec3 listenerPos_;
    Quat listenerRot_;
    std::vector<float> scratch_;
};

}  // namespace engine
