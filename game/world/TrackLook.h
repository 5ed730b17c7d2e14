#pragma once
// The sky, ambient light and fog of a track's variant (day, night, a season),
// set when the variant is switched on. The sun or moon is a light of its own
// in the same variant.

#include "engine/core/object.h"

namespace game::world {

class TrackLook : public engine::Component {
public:
    engine::Color skyTop{0.25f, 0.45f, 0.85f, 1};
    engine::Color skyHorizon{0.75f, 0.82f, 0.92f, 1};
    engine::Color skyGround{0.35f, 0.33f, 0.30f, 1};
    float stars = 0;       // 0..1
    float cloudiness = 0;  // 0..1
    engine::Color ambient{0.45f, 0.47f, 0.52f, 1};
    engine::Color fogColor{0.75f, 0.82f, 0.92f, 1};
    float fogDensity = 0.004f;

    void onEnable() override;
};

// Keeps its object where the scene's main camera is (falling snow around the player).
class StayWithCamera : public engine::Component {
public:
    engine::Vec3 offset{0, 12, 0};
    void lateUpdate() override;
};

}  // namespace game::world
