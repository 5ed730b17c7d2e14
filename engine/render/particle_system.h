#pragma once
// Simple particle effects: sparks, smoke, exhaust flames, snow.

#include "engine/core/object.h"

namespace engine {

class ParticleSystem : public Component {
public:
    enum class Preset { Sparks, Smoke, Flames, Snow, Dust };
    Preset preset = Preset::Sparks;
    float rate = 30.0f;        // particles per second while playing
    int burst = 0;             // emitted at once when enabled
    float lifetime = 0.6f;
    float startSpeed = 5.0f;
    float startSize = 0.15f;
    Color startColor{1, 0.9f, 0.5f, 1};
    Color endColor{1, 0.5f, 0.1f, 0};
    float gravity = 1.0f;      // multiplier of world gravity
    float spread = 25.0f;      // cone half-angle in degrees around the object's up axis
    bool loop = true;
    bool worldSpace = true;
    Vec3 boxSize{0, 0, 0};     // emit inside a box instead of a point (snow)
};

}  // namespace engine
