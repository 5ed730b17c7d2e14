/*
 * Plays synthetic tones through a loopback output and judges the audio system by the samples it
 * hands back. A test sets up sources, runs a runtime frame so that their state reaches the mixer,
 * then pulls samples and measures peak level per channel or zero crossings. Pause, listener volume
 * and master gain are global, so they have to be put back between tests. The last two tests do
 * without the fixture: one runs with no sound device in a child process, the other feeds
 * hand-built WAV files to the reader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// A sine with a peak of 16000 out of 32768, about 0.49 of full scale, which leaves room above the
// 0.15 the tests ask for. The looped clips hold whole cycles (440 Hz for 0.05 s is 22), so the
// loop point adds no click or stray crossing.
AssetRef<AudioClip> tone(float seconds, float hz = 440, int rate = 44100) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->samples.resize(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < c->samples.size(); ++i)
        c->samples[i] = static_cast<int16_t>(16000 * std::sin(2 * kPi * hz * static_cast<float>(i) / rate));
    return c;
}

struct Levels {
    float left = 0, right = 0;
};

// Loudest sample per channel over 0.1 s, after the mixer has eased into
// the latest volumes.
Levels levels(AudioSubsystem& a) {
    Levels l;
    // The first 1024 frames, about 23 ms at 44100 Hz, are thrown away: they may still hold the
    // fade from the previous volume, whose peak would be taken for the new level.
    a.mix(1024);
    auto s = a.mix(4410);
    // Samples are interleaved left, right; the bound i + 1 keeps the right-hand read inside the
    // buffer.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        l.left = std::max(l.left, std::abs(s[i]));
        l.right = std::max(l.right, std::abs(s[i + 1]));
    }
    return l;
}

class Audio : public ::testing::Test {
protected:
    Audio() {
        AudioListener::setPause(false);
        // With loopback nothing is heard and no time passes by itself: sound advances when a test
        // calls mix(). The rate equals that of tone(), so 4410 frames are 0.1 s of a clip.
        audio = &runtime.addSubsystem<AudioSubsystem>(AudioOptions{AudioOptions::Output::Loopback, 44100});
        GameObject* cam = GameObject::create("Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
    }
    // These settings are static and outlive the runtime; a test that ends paused or at gain 0
    // would otherwise silence the next one.
    ~Audio() override {
        AudioListener::setPause(false);
        AudioListener::setVolume(1);
        audio::setMasterGain(1);
    }

    // Makes a source that stays quiet until the test plays it. The component is added before it
    // has a clip, so there is nothing to start before playOnAwake is cleared. A null clip suits
    // sources used for one-shots alone.
    AudioSource* source(const char* name, AssetRef<AudioClip> clip, bool loop = true) {
        auto* s = GameObject::create(name)->addComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
    void frame() { runtime.frame(1.0f / 60.0f); }

    Runtime runtime;
    AudioSubsystem* audio = nullptr;
};

TEST_F(Audio, PlayingSourcesAreMixedAtTheirVolume) {
    ASSERT_TRUE(audio->running());
    AudioSource* s = source("Engine", tone(1));
    EXPECT_LT(levels(*audio).left, 1e-4f);
    s->play();
    frame();
    // Later levels are compared with this one as a ratio, so the test doesn't depend on the
    // mixer's absolute gain.
    float full = levels(*audio).left;
    EXPECT_GT(full, 0.15f);
    s->volume = 0.25f;
    frame();
    EXPECT_NEAR(levels(*audio).left / full, 0.25f, 0.05f);
    s->mute = true;
    frame();
    EXPECT_LT(levels(*audio).left, 1e-4f);
    // Changing volume or muting must not restart the clip, so the one play() is still the only one
    // counted.
    EXPECT_EQ(s->playCount(), 1);
}

TEST_F(Audio, GlobalPauseSilencesAllButSourcesThatIgnoreIt) {
    AudioSource* engine = source("Engine", tone(1, 300));
    AudioSource* click = source("Click", tone(1, 900));
    click->ignoreListenerPause = true;
    engine->play();
    AudioListener::setPause(true);
    frame();
    EXPECT_LT(levels(*audio).left, 1e-4f);  // paused before it was heard
    click->play();
    frame();
    EXPECT_GT(levels(*audio).left, 0.15f);
    // The click has to be gone before the pause is lifted, or the last level check could pass on
    // the click alone.
    click->stop();
    frame();
    EXPECT_LT(levels(*audio).left, 1e-4f);
    EXPECT_TRUE(engine->isPlaying());  // paused by the listener, still playing
    AudioListener::setPause(false);
    frame();
    EXPECT_GT(levels(*audio).left, 0.15f);
}

TEST_F(Audio, PositionedSourcesPanTowardTheirSideOfTheListener) {
    AudioSource* s = source("Siren", tone(1));
    s->transform().setPosition({5, 0, 0});  // to the camera's right
    // The source is 5 units away, inside the minimum distance of 10, so the difference between the
    // channels comes from direction and not from fading with distance.
    s->minDistance = 10;
    s->play();
    s->spatialBlend = 1;
    frame();
    Levels l = levels(*audio);
    EXPECT_GT(l.right, l.left * 1.5f);
    s->spatialBlend = 0;
    frame();
    l = levels(*audio);
    EXPECT_NEAR(l.left, l.right, 0.02f);
    // Far away and fully 3D: quieter than close by.
    s->spatialBlend = 1;
    s->minDistance = 1;
    // Both distances lie on the centre line, so panning affects them alike and the left channel
    // alone is enough to compare.
    s->transform().setPosition({0, 0, 5});
    frame();
    float near = levels(*audio).left;
    s->transform().setPosition({0, 0, 100});
    frame();
    EXPECT_LT(levels(*audio).left, near * 0.2f);
}

// Sign changes per second on the left channel: twice the frequency heard.
float crossingsPerSecond(AudioSubsystem& a) {
    a.mix(1024);
    auto s = a.mix(44100 / 4);
    int n = 0;
    // Starts at 2 because each left sample is compared with the left one before it, two entries
    // back.
    for (size_t i = 2; i < s.size(); i += 2) n += (s[i] < 0) != (s[i - 2] < 0);
    // A quarter second was counted, hence times 4. A 200 Hz tone has 50 cycles in it, so 100 sign
    // changes, which gives 400.
    return static_cast<float>(n) * 4;
}

TEST_F(Audio, PitchScalesTheFrequencyAndAnAudioListenerHearsInsteadOfTheCamera) {
    AudioSource* s = source("Engine", tone(1, 200));
    s->play();
    frame();
    float base = crossingsPerSecond(*audio);
    EXPECT_NEAR(base, 400, 20);
    s->pitch = 2;  // the engine's rpm turned up
    frame();
    EXPECT_NEAR(crossingsPerSecond(*audio) / base, 2.0f, 0.1f);

    // A listener turned round hears a source on the world's right on its left.
    s->pitch = 1;
    s->spatialBlend = 1;
    s->minDistance = 10;
    s->transform().setPosition({5, 0, 0});
    auto* ear = GameObject::create("Ears")->addComponent<AudioListener>();
    // Half a turn about the vertical axis swaps left and right while the source stays where it is.
    ear->transform().setRotation(Quat::euler(0, 180, 0));
    frame();
    Levels l = levels(*audio);
    EXPECT_GT(l.left, l.right * 1.5f);
    ear->setEnabled(false);  // back to the camera
    frame();
    l = levels(*audio);
    EXPECT_GT(l.right, l.left * 1.5f);
}

TEST_F(Audio, ClipsEndUnlessTheyLoopAndOneShotsPlayOnTop) {
    AudioSource* once = source("Hit", tone(0.05f), false);
    AudioSource* looped = source("Hum", tone(0.05f), true);
    once->play();
    looped->play();
    frame();
    levels(*audio);  // 0.1 s: past the end of both
    // The mix has run about 0.12 s of sound, more than twice the 0.05 s clips. One more frame lets
    // the sources catch up with that before they are asked.
    frame();
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    looped->stop();
    frame();
    auto boom = tone(0.5f, 200);
    once->playOneShot(boom, 0.5f);
    EXPECT_EQ(once->oneShotCount(), 1);
    EXPECT_EQ(once->lastOneShot(), boom);
    // No frame is run after playOneShot, so the shot must reach the mixer at once. The bound is
    // lower than elsewhere because it plays at half volume.
    EXPECT_GT(levels(*audio).left, 0.1f);
    once->gameObject().setActive(false);  // disabling stops what it plays itself
    EXPECT_FALSE(once->isPlaying());
}

TEST_F(Audio, PlayOnAwakeStartsWhenEnabledAndPauseResumes) {
    // Built without the source() helper, which would switch playOnAwake off.
    auto* s = GameObject::create("Music")->addComponent<AudioSource>();
    EXPECT_FALSE(s->isPlaying());  // no clip yet
    s->clip = tone(1);
    // The clip came after the component was first enabled, so the object is switched off and on to
    // trigger the automatic start again.
    s->gameObject().setActive(false);
    s->gameObject().setActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->pause();
    frame();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_LT(levels(*audio).left, 1e-4f);
    s->unPause();
    frame();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(levels(*audio).left, 0.15f);
}

TEST_F(Audio, MasterGainSilencesEverythingWhileLoopsCarryOnUnheard) {
    AudioSource* siren = source("Siren", tone(1, 300));
    AudioSource* hits = source("Hits", nullptr, false);
    siren->play();
    frame();
    EXPECT_GT(levels(*audio).left, 0.15f);
    EXPECT_TRUE(siren->audible());

    audio::setMasterGain(0);
    frame();
    // Started while the gain is 0: the shot must run on unheard and not be dropped, unlike one
    // started under the global pause.
    hits->playOneShot(tone(0.5f, 900));
    EXPECT_LT(levels(*audio).left, 1e-4f);
    EXPECT_TRUE(siren->isPlaying());  // still running, so it comes back where it is
    EXPECT_FALSE(siren->audible());
    EXPECT_FALSE(hits->audible());
    EXPECT_EQ(AudioListener::audibleSources(), 0);

    audio::setMasterGain(1);
    frame();
    EXPECT_GT(levels(*audio).left, 0.15f);
    EXPECT_TRUE(siren->audible());
    // The two level checks since it began mixed about 0.25 s of sound, half its length.
    EXPECT_TRUE(hits->audible());  // the hit's 0.5 s are not over yet
}

TEST_F(Audio, AudibleOnlyWhileSomethingPlaysThatWouldBeHeard) {
    struct Row {
        const char* what;
        std::function<void(AudioSource&)> change;
        bool audible;
    };
    const Row rows[] = {
        {"playing", [](AudioSource&) {}, true},
        {"stopped", [](AudioSource& s) { s.stop(); }, false},
        {"paused by itself", [](AudioSource& s) { s.pause(); }, false},
        {"muted", [](AudioSource& s) { s.mute = true; }, false},
        {"at volume 0", [](AudioSource& s) { s.volume = 0; }, false},
        {"switched off", [](AudioSource& s) { s.gameObject().setActive(false); }, false},
        {"under the global pause", [](AudioSource&) { AudioListener::setPause(true); }, false},
        {"under the global pause, ignoring it",
         [](AudioSource& s) {
             s.ignoreListenerPause = true;
             AudioListener::setPause(true);
         },
         true},
        {"with the listener at volume 0", [](AudioSource&) { AudioListener::setVolume(0); }, false},
    };
    // Each row gets its own source, destroyed at the end, and the globals are restored, so the
    // expected count of 1 or 0 belongs to that row alone.
    for (const Row& row : rows) {
        AudioSource* s = source(row.what, tone(1));
        s->play();
        row.change(*s);
        frame();
        EXPECT_EQ(s->audible(), row.audible) << row.what;
        EXPECT_EQ(AudioListener::audibleSources(), row.audible ? 1 : 0) << row.what;
        AudioListener::setPause(false);
        AudioListener::setVolume(1);
        destroy(&s->gameObject());
    }

    // A one-shot counts while it sounds, and a dropped one (paused) not at all.
    AudioSource* s = source("Crash", nullptr, false);
    s->playOneShot(tone(0.1f));
    EXPECT_TRUE(s->audible());
    // Eight frames are 0.13 s, past the 0.1 s clip. The test mixes nothing here, so the end has to
    // follow from frame time.
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_FALSE(s->audible());
    AudioListener::setPause(true);
    s->playOneShot(tone(0.1f));
    AudioListener::setPause(false);
    // Lifting the pause must not bring back a shot that was dropped under it.
    EXPECT_FALSE(s->audible());
}

TEST_F(Audio, EffectsTurnTheMusicDownALittleAndItComesBack) {
    AudioSource* music = source("Music", tone(2, 300));
    music->music = true;
    music->play();
    for (int i = 0; i < 30; ++i) frame();
    const float alone = levels(*audio).left;
    EXPECT_GT(alone, 0.15f);
    EXPECT_FLOAT_EQ(audio::musicDuck(), 1.0f);

    // A loop that ducks, held at full volume: the music settles lower, not silent.
    AudioSource* skid = source("Skid", tone(2, 2000));
    skid->ducksMusic = true;
    skid->play();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_NEAR(audio::musicDuck(), 0.6f, 0.02f);
    skid->stop();
    // Coming back is given 2 s, against half a second for going down. The skid is stopped by now,
    // so the level measured below is the music alone.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_GT(audio::musicDuck(), 0.97f);
    EXPECT_NEAR(levels(*audio).left / alone, 1.0f, 0.05f);

    // A one-shot ducks as well; unheard effects (master gain 0) do not.
    AudioSource* hit = source("Hit", nullptr, false);
    hit->playOneShot(tone(1, 2000));
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_LT(audio::musicDuck(), 0.75f);
    audio::setMasterGain(0);
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_GT(audio::musicDuck(), 0.97f);
}

TEST(AudioDevice, NoSoundDeviceRunsSilentWithOneLogLine) {
    // The threadsafe style starts the test binary afresh for the child instead of only forking,
    // since a fork would not carry over other running threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child keeps the changed environment and the exit away from the other tests. Its exit
    // code is all that comes back, so every condition is folded into 0 or 1.
    EXPECT_EXIT(
        {
            // The wave back-end without a file behaves like a machine with no card.
            setenv("ALSOFT_DRIVERS", "wave", 1);
            int lines = 0;
            log::addSink([&](LogLevel, std::string_view) { ++lines; });
            Runtime rt;
            auto& a = rt.addSubsystem<AudioSubsystem>();
            auto* s = GameObject::create("Engine")->addComponent<AudioSource>();
            s->clip = std::make_shared<AudioClip>();
            s->clip->samples.assign(441, 0);
            s->loop = false;
            s->play();
            for (int i = 0; i < 10; ++i) rt.frame(1.0f / 60.0f);  // the silent device runs in real time
            bool ended = !s->isPlaying();
            std::exit(lines == 1 && log::contains("no sound device") && !a.hasOutput() && a.running() && ended ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(AudioClipFile, ReadsPcmAndNamesTheFileOnBadInput) {
    auto dir = std::filesystem::temp_directory_path() / "pursuit-wav-test";
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // the path is handed to the reader.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    };
    // WAV numbers are little-endian, so the low byte goes first whatever the host's order: 22050
    // (0x5622) becomes 22 56 00 00.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string fmt = "fmt " + u32(16) + u16(1) + u16(2) + u32(22050) + u32(22050 * 4) + u16(4) + u16(16);
    // Four 16-bit samples, 8 bytes. 65535 and 32768 are the bit patterns of -1 and -32768, so a
    // reader that lost the sign would show.
    std::string data = "data" + u32(8) + u16(1) + u16(65535) + u16(300) + u16(32768);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 16
    // for the data chunk make 44.
    std::string good =
        write("good.wav", "RIFF" + u32(static_cast<uint32_t>(4 + fmt.size() + data.size())) + "WAVE" + fmt + data);
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(audio::readWav(good, clip, error)) << error;
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.samples, (std::vector<int16_t>{1, -1, 300, -32768}));

    // The data chunk announces 1000 bytes but holds 2; the reader must refuse it and not return a
    // short clip.
    std::string truncated = write("cut.wav", "RIFF" + u32(100) + "WAVE" + fmt + "data" + u32(1000) + u16(1));
    EXPECT_FALSE(audio::readWav(truncated, clip, error));
    EXPECT_NE(error.find("cut.wav"), std::string::npos);
    EXPECT_FALSE(audio::readWav((dir / "missing.wav").string(), clip, error));
    EXPECT_NE(error.find("missing.wav"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
