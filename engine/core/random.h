#pragma once
// The game's random generator: seeded once per run, so a headless run is
// reproducible.

#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
public:
    static void seed(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
    static Vec3 insideUnitSphere();
    static Vec2 insideUnitCircle();
    static uint64_t next();

    // The generator's whole state: a replay starts from it, a state hash reads it.
    using State = std::array<uint64_t, 4>;
    static State state();
    // An all-zero state, which the generator could never leave, is ignored.
    static void setState(const State& state);
};

}  // namespace engine
