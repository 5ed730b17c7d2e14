/*
 * Assembles a car as a small object tree: physics body and controller on the root, a box shell and
 * four wheel objects as children. One layout supplies the sizes and positions. The controller goes
 * on last, when the body and wheels it looks up already exist.
 */
#include "engine/vehicle/car_builder.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/car_controller.h"
#include "engine/vehicle/wheel_collider.h"

namespace engine::vehicle {

CarController* buildCar(GameObject& root, const CarLayout& l) {
    auto* rb = root.addComponent<Rigidbody>();
    rb->setMass(l.mass);
    auto* shell = GameObject::create("Body", &root);
    shell->transform().setLocalPosition({0, l.bodyLift, 0});
    shell->addComponent<BoxCollider>()->size = l.bodySize;
    struct Spot {
        const char* name;
        float x, z;
        bool front;
    };
    const Spot spots[] = {
        {"Wheel_FL", -1, 1, true}, {"Wheel_FR", 1, 1, true}, {"Wheel_RL", -1, -1, false}, {"Wheel_RR", 1, -1, false}};
    for (const Spot& s : spots) {
        auto* go = GameObject::create(s.name, &root);
        // Track and wheelbase are halved because the signs place the wheels about the origin: by
        // default Wheel_FR sits at x 0.775, z 1.3.
        go->transform().setLocalPosition({s.x * l.track / 2, l.mountHeight, s.z * l.wheelBase / 2});
        auto* w = go->addComponent<WheelCollider>();
        w->radius = l.wheelRadius;
        w->suspensionDistance = l.suspension;
        w->steered = s.front;
        w->powered = s.front ? l.frontDrive : l.rearDrive;
        w->handbraked = !s.front;
    }
    auto* car = root.addComponent<CarController>();
    car->tuning.mass = l.mass;
    return car;
}

}  // namespace engine::vehicle
