#pragma once
// A sound: 16-bit PCM samples, mono or stereo.
//
// Clips load by name: "sounds/click" is sounds/click.wav below the asset root
// or among the sounds generated at build time (tools/soundgen).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    static constexpr const char* kAssetType = "AudioClip";
    const char* assetType() const override { return kAssetType; }
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved
    float length() const {
        return sampleRate > 0 && channels > 0 ? static_cast<float>(samples.size()) / channels / sampleRate : 0.0f;
    }
};

namespace audio {

// Reads a 16-bit PCM WAV file; false with `error` naming the file and the fault.
[[nodiscard]] bool readWav(const std::string& file, AudioClip& out, std::string& error);

// Where generated sounds live (the build tree's assets/ unless
// PURSUIT_GENERATED_ASSETS names another directory).
std::string generatedAssetsDir();

}  // namespace audio
}  // namespace engine
