#pragma once
// A sound: 16-bit PCM samples, mono or stereo.

#include <cstdint>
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

}  // namespace engine
