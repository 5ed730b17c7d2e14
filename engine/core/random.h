#pragma once
// The game's random generator: seeded once per run, so a headless run is
// reproducible.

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
};

}  // namespace engine
