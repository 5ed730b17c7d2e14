/*
 * Measures where two marker objects sit relative to the car and writes the results into the
 * scene's vehicle camera, once at start.
 */
#include "game/world/CarViewPoints.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/vehicle/vehicle_camera.h"

namespace game::world {

void CarViewPoints::start() {
    auto* camera = engine::findObjectOfType<engine::VehicleCamera>();
    if (!camera) return;
    engine::Transform& car = transform();
    // The offsets are in the car's own space; a missing marker leaves the camera's existing value.
    if (engine::GameObject* seat = driverSeat.get())
        camera->inCarOffset = car.inverseTransformPoint(seat->transform().position());
    if (engine::GameObject* hood = bonnet.get())
        camera->hoodOffset = car.inverseTransformPoint(hood->transform().position());
}

PURSUIT_COMPONENT(CarViewPoints) {
    t.field("driverSeat", &CarViewPoints::driverSeat);
    t.field("bonnet", &CarViewPoints::bonnet);
}

}  // namespace game::world
