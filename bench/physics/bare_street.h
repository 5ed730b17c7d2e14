#pragma once
// The benchmark's street scene written directly on Bullet and Detour, with the
// settings our layer gives the same scene (bare_street.cpp says which).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace street {

// What the layer's player car turned out to be once its handling preset was
// applied; the bare car is built to match.
struct CarSetup {
    float mass = 1350;
    engine::Vec3 centerOfMass{};  // in the car's own space
    float angularDrag = 0;
    engine::Vec3 bodySize{1.8f, 0.9f, 4.2f};
    engine::Vec3 bodyCenter{0, 0.7f, 0};
    engine::Vec3 wheelMounts[4];  // in the car's own space
    bool wheelPowered[4] = {false, false, true, true};
    bool wheelSteered[4] = {true, true, false, false};
    float wheelRadius = 0.34f;
    float suspension = 0.22f;
    float spring = 35000, damper = 4500;
    float grip = 1;
    // The layer car's steady circle: the bare car steers its front wheels this
    // far and holds this speed.
    float steerDegrees = 0;
    float speed = 0;  // m/s
};

class BareStreet {
public:
    BareStreet();
    ~BareStreet();
    // False (with the reason) when the navigation mesh could not be made.
    bool init(const CarSetup& car, std::string* error);
    void step();

    int awakeBodies() const;
    double meanAgentSpeed() const;
    uint64_t navMeshHash() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace street
