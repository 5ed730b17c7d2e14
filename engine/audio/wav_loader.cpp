// WAV reading and the AudioClip asset loader.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"

namespace engine::audio {
namespace {

// Assembles the value byte by byte, so the result depends on neither host byte order nor
// alignment. The top byte is cast before its shift because a promoted int would run into the sign
// bit from 0x80 up.
uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

// Walks the chunks in file order and returns at the first data chunk. On false, out may already
// hold channels and a sample rate, so callers should discard it.
bool readWav(const std::string& file, AudioClip& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
        error = file + ": not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= data.size()) {
        const unsigned char* chunk = data.data() + at;
        uint32_t size = le32(chunk + 4);
        // The loop condition guarantees at + 8 <= data.size(), so this subtraction cannot wrap.
        // Adding size to at instead could.
        if (size > data.size() - at - 8) {
            error = file + ": chunk at byte " + std::to_string(at) + " runs past the end";
            return false;
        }
        const unsigned char* body = chunk + 8;
        // A format chunk shorter than 16 bytes is skipped like an unknown one, so the data chunk
        // after it is then refused.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            uint16_t format = le16(body), channels = le16(body + 2), bits = le16(body + 14);
            if (format != 1 || bits != 16 || (channels != 1 && channels != 2)) {
                error = file + ": only 16-bit PCM mono or stereo is supported";
                return false;
            }
            out.channels = channels;
            out.sampleRate = static_cast<int>(le32(body + 4));
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = file + ": data before the format chunk";
                return false;
            }
            // Counts 16-bit values over all channels: 8 bytes of stereo give 4 values, or 2 per
            // channel. An odd last byte is dropped.
            out.samples.resize(size / 2);
            for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<int16_t>(le16(body + i * 2));
            return true;
        }
        // Chunks are padded to even length, but size excludes the pad byte: a size of 3 advances 8
        // + 3 + 1 = 12.
        at += 8 + size + (size & 1);
    }
    error = file + ": no sample data";
    return false;
}

// A non-empty environment variable wins over the compiled-in directory. An empty result tells the
// loader to search only the asset root.
std::string generatedAssetsDir() {
    if (const char* env = std::getenv("PURSUIT_GENERATED_ASSETS"); env && *env) return env;
#ifdef PURSUIT_GENERATED_ASSETS_DIR
    return PURSUIT_GENERATED_ASSETS_DIR;
#else
    return "";
#endif
}

namespace {
// The initialiser runs the lambda for its side effect, registering the loader during static
// initialisation.
[[maybe_unused]] const bool kRegistered = [] {
    assets::registerLoader(AudioClip::kAssetType,
                           [](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
                               std::string rel = std::filesystem::path(path).has_extension() ? path : path + ".wav";
                               // Refuses two adjacent dots anywhere, so a plain name like "a..b"
                               // fails too.
                               if (rel.find("..") != std::string::npos) {
                                   error = "sound '" + path + "': a name may not leave the asset folders";
                                   return nullptr;
                               }
                               std::vector<std::string> candidates{assets::file(rel)};
                               if (std::string gen = generatedAssetsDir(); !gen.empty())
                                   candidates.push_back(gen + "/" + rel);
                               // The first existing candidate decides: if it cannot be parsed, the
                               // load fails with that error and the next folder is not tried.
                               for (const auto& file : candidates) {
                                   if (!std::filesystem::exists(file)) continue;
                                   auto clip = std::make_shared<AudioClip>();
                                   if (!readWav(file, *clip, error)) return nullptr;
                                   return clip;
                               }
                               error = "sound '" + path + "' not found (looked for " + candidates.front() +
                                       (candidates.size() > 1 ? " and " + candidates.back() : "") + ")";
                               return nullptr;
                           });
    return true;
}();
}  // namespace

}  // namespace engine::audio
