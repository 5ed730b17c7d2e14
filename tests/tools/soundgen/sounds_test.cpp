// The sounds made by tools/soundgen at build time, loaded as the game loads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

// Checks each generated sound against a table of expected shape: channel count, length range and
// whether it loops. One test measures loudness over the samples, another looks at the ends of each
// clip, where a loop must join smoothly and a one-shot must have faded out. A last test asks for
// names that must not load.
struct Expect {
    const char* name;
    int channels;
    float minSeconds, maxSeconds;
    bool loops;
};

const Expect kSounds[] = {
    {"sounds/engine", 1, 0.5f, 2, true},         {"sounds/siren", 1, 0.5f, 2, true},
    {"sounds/siren_wail", 1, 2, 6, true},        {"sounds/hit_small", 1, 0.2f, 1, false},
    {"sounds/hit_medium", 1, 0.5f, 1.5f, false}, {"sounds/hit_large", 1, 1, 3, false},
    {"sounds/glass", 1, 0.5f, 2, false},         {"sounds/click", 1, 0.02f, 0.2f, false},
    {"sounds/skid", 1, 0.5f, 2, true},           {"sounds/nitro", 1, 0.5f, 3, false},
    {"sounds/coin", 1, 0.3f, 1.5f, false},       {"sounds/music_menu", 2, 8, 40, true},
    {"sounds/music_drift", 2, 8, 40, true},
};

TEST(GeneratedSounds, LoadByNameWithTheirShapeAndLevel) {
    for (const auto& e : kSounds) {
        std::string error;
        auto clip = assets::load<AudioClip>(e.name, &error);
        ASSERT_TRUE(clip) << e.name << ": " << error;
        EXPECT_EQ(clip->channels, e.channels) << e.name;  // effects heard in 3D must be mono
        EXPECT_GE(clip->length(), e.minSeconds) << e.name;
        EXPECT_LE(clip->length(), e.maxSeconds) << e.name;
        int peak = 0;
        double sum = 0;
        for (int16_t s : clip->samples) {
            // Widened to int first, so a sample of -32768 gives 32768.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            sum += static_cast<double>(s) * s;
        }
        // Scaled so that full level is 1.0; the 0.02 floor is about 655 in sample units.
        double rms = std::sqrt(sum / static_cast<double>(clip->samples.size())) / 32767;
        EXPECT_GT(peak, 32767 / 3) << e.name << " is too quiet";
        EXPECT_LT(peak, 32767 * 95 / 100) << e.name << " clips";
        EXPECT_GT(rms, 0.02) << e.name;
    }
}

TEST(GeneratedSounds, LoopsJoinWithoutAJumpAndOneShotsEndInSilence) {
    for (const auto& e : kSounds) {
        auto clip = assets::load<AudioClip>(e.name);
        ASSERT_TRUE(clip) << e.name;
        const auto& s = clip->samples;
        size_t ch = static_cast<size_t>(clip->channels);
        // A seam may jump no more than 99% of the steps between neighbouring samples inside.
        std::vector<int> steps;
        // Channels are interleaved, so the next sample of the same channel is ch entries on: in
        // stereo s[2] follows s[0].
        for (size_t i = 0; i + ch < s.size(); ++i) steps.push_back(std::abs(s[i + ch] - s[i]));
        // Only the element at the 99% position needs its sorted place: with 1000 steps that is
        // index 990.
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
        int largest = steps[steps.size() * 99 / 100];
        for (size_t c = 0; c < ch; ++c) {
            // Compares the first and last sample of channel c; in stereo, channel 1 pairs s[1]
            // with the very last entry.
            int seam = std::abs(s[c] - s[s.size() - ch + c]);
            if (e.loops) {
                EXPECT_LE(seam, largest) << e.name << ": the loop clicks where it repeats";
            } else {
                // 64 is about 0.2% of full level.
                EXPECT_LT(std::abs(static_cast<int>(s[s.size() - ch + c])), 64) << e.name << " is cut off";
            }
        }
    }
}

TEST(GeneratedSounds, UnknownOrEscapingNamesAreRefused) {
    std::string error;
    EXPECT_FALSE(assets::load<AudioClip>("sounds/no_such_sound", &error));
    EXPECT_NE(error.find("no_such_sound"), std::string::npos);
    EXPECT_FALSE(assets::load<AudioClip>("../../etc/passwd", &error));
}

}  // namespace
}  // namespace engine
