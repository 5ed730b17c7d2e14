#pragma once
// The street scene of street_scene.h built through our layer: the runtime with
// its physics world and navigation, the player's car on its steady circle and
// the agents' cars driven round the loop. The physics step benchmark and the
// game's simulation speed benchmark both step it.

#include <memory>

#include "bench/physics/bare_street.h"
#include "engine/core/runtime.h"

namespace engine {
class CarController;
}

namespace street {

struct LayerStreet {
    engine::Runtime rt;
    engine::CarController* car = nullptr;

    LayerStreet();
    // One fixed step of the scene (a frame of exactly one step).
    void step();
    // The bare car copies this car's build and its steady circle.
    CarSetup carSetup() const;
    double meanAgentSpeed() const;
};

}  // namespace street
