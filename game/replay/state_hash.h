#pragma once
// A hash of the state that decides how a level goes on: every rigid body's
// pose and velocities, the level controller's clock, flags and scores, and
// the random generator. Two runs that hash alike at a moment play alike from
// there; the hash trace and the replays compare runs by it.

#include <cstdint>
#include <string>

namespace game::replay {

// FNV-1a over the bytes given, 64 bits.
class Hasher {
public:
    void bytes(const void* data, size_t size);
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    uint64_t digest() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

// The hash of the loaded scenes now. Reading it changes nothing.
uint64_t stateHash();

// 16 lower-case hex digits.
std::string hexOf(uint64_t hash);

}  // namespace game::replay
