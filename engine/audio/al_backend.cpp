/*
 * Plays the game's audio sources through OpenAL, on the system's device or on a loopback device
 * that makes no sound. A source that plays gets an AL source of its own, which sync() matches to
 * the component's settings on every update; one-shots use a capped pool of voices that belong to
 * the backend. Clips are uploaded once and shared by both. update() must run each frame: it takes
 * the listener's pose, moves the music duck, syncs the sources and then mixes the silent device if
 * there is one.
 */
#include "engine/audio/al_backend.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

constexpr size_t kMaxOneShots = 32;
// Effects turn the music down by up to this much (about 4 dB), quickly, and
// let it back up slowly so that it does not pump between hits.
constexpr float kDuckDepth = 0.4f;
constexpr float kDuckAttack = 1 / 0.06f;
constexpr float kDuckRelease = 1 / 0.6f;

// Our axes are x right, y up, z forward; OpenAL looks down -z.
void toAl(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

ALint state(ALuint source) {
    // Preset so that a failed query, which leaves the variable untouched, reads as stopped.
    ALint st = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &st);
    return st;
}

// Whether asking for the system's device can work. With no card and no sound
// server the attempt only fills the terminal with ALSA's complaints.
bool deviceMayExist() {
    if (const char* d = std::getenv("ALSOFT_DRIVERS"); d && *d) return true;  // the user's choice
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (const char* p = std::getenv("PULSE_SERVER"); p && *p) return true;
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    return run && (std::filesystem::exists(std::string(run) + "/pulse/native", ec) ||
                   std::filesystem::exists(std::string(run) + "/pipewire-0", ec));
}

}  // namespace

AudioSubsystem::Backend::Backend(const AudioOptions& options) : sampleRate(options.sampleRate) {
    if (options.output == AudioOptions::Output::Loopback) {
        openLoopback();
        return;
    }
    // OpenAL's own complaint about a missing card would be a second line.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    if (deviceMayExist()) device = alcOpenDevice(nullptr);
    if (device) context = alcCreateContext(device, nullptr);
    if (context && alcMakeContextCurrent(context)) {
        // Set only for a real device. The fallback below first destroys whatever was half opened,
        // context before device, because openLoopback() overwrites both pointers.
        output = true;
    } else {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
        openLoopback();
        // Only the fallback is pumped by update(). A loopback asked for in the options returned
        // earlier, so update() renders nothing from it.
        pumped = context != nullptr;
        log::info("audio: no sound device; the game runs silent");
    }
}

void AudioSubsystem::Backend::openLoopback() {
    device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) return;
    // Key and value pairs ended by a zero. Stereo float must match the buffer update() renders
    // into, which holds two floats per frame.
    ALCint attrs[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    context = alcCreateContext(device, attrs);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
    }
}

AudioSubsystem::Backend::~Backend() {
    // The order matters: sources go before buffers, since OpenAL refuses to delete a buffer still
    // attached to a source, and both need the context that is destroyed after them. Zeroing the
    // name keeps a later release() from deleting it again.
    for (AudioSource* s : sources_)
        if (s->impl()) {
            alDeleteSources(1, &s->impl()->source);
            s->impl()->source = 0;
        }
    for (auto& o : oneShots_) alDeleteSources(1, &o.source);
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.second);
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    audio::setMusicDuck(1);
}

// Returns 0 for a clip that cannot be played: missing, empty, without a sample rate, or neither
// mono nor stereo. Buffers are cached by the clip's address; a failed upload is not cached, so the
// next play tries again.
ALuint AudioSubsystem::Backend::buffer(const AssetRef<AudioClip>& clip) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0 || (clip->channels != 1 && clip->channels != 2))
        return 0;
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.second;
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return 0;
    }
    buffers_[clip.get()] = {clip, b};
    return b;
}

bool AudioSubsystem::Backend::paused(const AudioSource& s) const {
    // ignoreListenerPause exempts a source from the listener's pause only, not from the app's or
    // its own.
    return appPaused || (s.impl() && s.impl()->userPaused) || (AudioListener::paused() && !s.ignoreListenerPause);
}

void AudioSubsystem::Backend::place(ALuint src, const AudioSource& s, Vec3 position, float blend) {
    // Positions are relative to the listener; a partly flat source sits part
    // of the way toward the listener's head.
    Vec3 rel = listenerRot_.inverse() * (position - listenerPos_) * std::clamp(blend, 0.0f, 1.0f);
    ALfloat p[3];
    toAl(rel, p);
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcefv(src, AL_POSITION, p);
    alSourcef(src, AL_REFERENCE_DISTANCE, std::max(0.01f, s.minDistance));
    alSourcef(src, AL_MAX_DISTANCE, std::max(s.minDistance, s.maxDistance));
    // The finite check comes first because clamp would let a NaN through.
    alSourcef(src, AL_PITCH, std::clamp(std::isfinite(s.pitch) ? s.pitch : 1.0f, 0.05f, 4.0f));
}

void AudioSubsystem::Backend::play(AudioSource& s) {
    if (!running()) return;
    if (!s.impl()) return;
    AudioSource::Impl& im = *s.impl();
    if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
    if (!im.source) alGenSources(1, &im.source);
    // OpenAL rejects a buffer change on a playing or paused source, so stop it before detaching
    // the old clip.
    alSourceStop(im.source);
    alSourcei(im.source, AL_BUFFER, 0);
    ALuint b = buffer(s.clip);
    if (!b) {
        s.markFinished();
        return;
    }
    alSourcei(im.source, AL_BUFFER, static_cast<ALint>(b));
    sync(s);
    alSourcePlay(im.source);
    // Started and then paused at once, because sync() resumes only sources in the paused state;
    // one never started would stay silent after the pause ends.
    if (paused(s)) alSourcePause(im.source);
}

void AudioSubsystem::Backend::stop(AudioSource& s) {
    if (s.impl() && s.impl()->source) alSourceStop(s.impl()->source);
}

void AudioSubsystem::Backend::setUserPaused(AudioSource& s, bool p) {
    if (!s.impl()) return;
    s.impl()->userPaused = p;
    sync(s);
}

void AudioSubsystem::Backend::oneShot(AudioSource& s, const AssetRef<AudioClip>& clip, float volumeScale) {
    if (!running() || paused(s)) return;  // a sound of a paused moment is dropped, not saved for later
    ALuint b = buffer(clip);
    if (!b) return;
    OneShot* slot = nullptr;
    // A voice that has run out is reused before the pool grows.
    for (auto& o : oneShots_)
        if (state(o.source) == AL_STOPPED) slot = &o;
    if (!slot && oneShots_.size() < kMaxOneShots) {
        oneShots_.emplace_back();
        alGenSources(1, &oneShots_.back().source);
        slot = &oneShots_.back();
    }
    if (!slot) slot = &oneShots_.front();  // all busy: the oldest gives way
    alSourceStop(slot->source);
    slot->owner = &s;
    slot->lastPosition = s.transform().position();
    slot->blend = s.spatialBlend;
    // The volume is fixed here, so later changes to the source do not reach a one-shot already
    // playing. A muted source still takes a voice, at zero gain.
    slot->volume = std::clamp(s.volume * volumeScale, 0.0f, 1.0f) * (s.mute ? 0.0f : 1.0f);
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(b));
    alSourcei(slot->source, AL_LOOPING, AL_FALSE);
    alSourcef(slot->source, AL_GAIN, slot->volume);
    place(slot->source, s, slot->lastPosition, slot->blend);
    alSourcePlay(slot->source);
}

void AudioSubsystem::Backend::release(AudioSource& s) {
    // The list holds raw pointers, so a source must be released before it is destroyed. Its
    // one-shots stay in the pool and play on.
    std::erase(sources_, &s);
    if (s.impl() && s.impl()->source) {
        alDeleteSources(1, &s.impl()->source);
        s.impl()->source = 0;
    }
}

void AudioSubsystem::Backend::sync(AudioSource& s) {
    if (!running() || !s.impl() || !s.impl()->source) return;
    ALuint src = s.impl()->source;
    const float duck = s.music ? audio::musicDuck() : 1.0f;
    alSourcef(src, AL_GAIN, s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * duck);
    alSourcei(src, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    place(src, s, s.transform().position(), s.spatialBlend);
    ALint st = state(src);
    // Checked before the stopped test below, so a source paused by the user is never marked
    // finished here.
    if (s.impl()->userPaused) {
        if (st == AL_PLAYING) alSourcePause(src);
        return;
    }
    if (!s.isPlaying()) {
        if (st == AL_PLAYING || st == AL_PAUSED) alSourceStop(src);
        return;
    }
    // The component still counts as playing but the AL source has stopped: the clip ran out.
    if (st == AL_STOPPED) {
        s.markFinished();
    } else if (paused(s) && st == AL_PLAYING) {
        alSourcePause(src);
    } else if (!paused(s) && st == AL_PAUSED) {
        alSourcePlay(src);
    }
}

void AudioSubsystem::Backend::duckMusic(float dt) {
    // How loud the effects heard now are: one-shots, and loops that say so.
    float effects = 0;
    for (const auto& o : oneShots_)
        if (state(o.source) == AL_PLAYING) effects = std::max(effects, o.volume);
    for (const AudioSource* s : sources_)
        if (s->ducksMusic && !s->music && s->audible()) effects = std::max(effects, std::clamp(s->volume, 0.0f, 1.0f));
    if (!(audio::masterGain() > 0)) effects = 0;
    // The loudest effect decides, not the sum: effects at 0.5 give a target of 0.8, at 1 or more
    // 0.6.
    const float target = 1 - kDuckDepth * std::clamp(effects, 0.0f, 1.0f);
    const float current = audio::musicDuck();
    const float rate = target < current ? kDuckAttack : kDuckRelease;
    // Capping the step at 1 keeps a long frame from overshooting the target.
    audio::setMusicDuck(current + (target - current) * std::min(1.0f, std::max(dt, 0.0f) * rate));
}

void AudioSubsystem::Backend::update(float realDeltaTime) {
    if (!running()) return;
    // The listener: an AudioListener, else the main camera, else the origin.
    Transform* ear = nullptr;
    if (AudioListener* l = AudioListener::active())
        ear = &l->transform();
    else if (Camera* c = Camera::main())
        ear = &c->transform();
    // Set before the syncs below, because place() works relative to this pose. The duck is
    // likewise moved first so that music gets this frame's gain.
    listenerPos_ = ear ? ear->position() : Vec3{};
    listenerRot_ = ear ? ear->rotation() : Quat::identity();
    alListenerf(AL_GAIN, std::clamp(AudioListener::volume(), 0.0f, 1.0f) * audio::masterGain());
    duckMusic(realDeltaTime);

    // Walks a copy, so a change to the list during a sync cannot upset the iteration.
    for (AudioSource* s : std::vector<AudioSource*>(sources_)) sync(*s);
    for (auto& o : oneShots_) {
        // The voice follows its owner; once the owner is gone it stays at the last known position.
        if (AudioSource* owner = o.owner.get()) o.lastPosition = owner->transform().position();
        if (state(o.source) == AL_STOPPED) continue;
        AudioSource* owner = o.owner.get();
        bool hold = appPaused || (AudioListener::paused() && !(owner && owner->ignoreListenerPause));
        ALint st = state(o.source);
        if (hold && st == AL_PLAYING) alSourcePause(o.source);
        if (!hold && st == AL_PAUSED) alSourcePlay(o.source);
        ALfloat p[3];
        toAl(listenerRot_.inverse() * (o.lastPosition - listenerPos_) * std::clamp(o.blend, 0.0f, 1.0f), p);
        alSourcefv(o.source, AL_POSITION, p);
    }

    // A silent device is mixed here at real speed so that clips end on time.
    if (pumped) {
        // The fraction of a frame is carried over: at 48,000 Hz, 0.0167 s is 801.6 frames, so 801
        // are mixed now and 0.6 waits. Dropping it would make clips end late.
        pumpDebt += static_cast<double>(realDeltaTime) * sampleRate;
        auto frames = static_cast<int>(pumpDebt);
        pumpDebt -= frames;
        scratch_.resize(static_cast<size_t>(frames) * 2);
        if (frames > 0) alcRenderSamplesSOFT(device, scratch_.data(), frames);
    }
}

}  // namespace engine
