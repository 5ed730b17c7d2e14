// Rigidbody fields by name (scene files, instantiate, the scenario runner).

#include "engine/core/registry.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Makes a Rigidbody's settings, live state and two of its methods reachable by name. Reads and
// writes go through the public accessors, so values from data meet the same checks as calls from
// code: a mass of -1 is refused and a drag of -1 becomes 0. Settings are registered with a final
// true, while velocities, sleep and the fallen flag leave it out.
PURSUIT_COMPONENT(Rigidbody) {
    t.property<float>(
        "mass", [](const Rigidbody& r) { return r.mass(); }, [](Rigidbody& r, float v) { r.setMass(v); }, true);
    t.property<float>(
        "drag", [](const Rigidbody& r) { return r.drag(); }, [](Rigidbody& r, float v) { r.setDrag(v); }, true);
    t.property<float>(
        "angularDrag", [](const Rigidbody& r) { return r.angularDrag(); },
        [](Rigidbody& r, float v) { r.setAngularDrag(v); }, true);
    t.property<bool>(
        "useGravity", [](const Rigidbody& r) { return r.useGravity(); },
        [](Rigidbody& r, bool v) { r.setUseGravity(v); }, true);
    t.property<bool>(
        "isKinematic", [](const Rigidbody& r) { return r.isKinematic(); },
        [](Rigidbody& r, bool v) { r.setKinematic(v); }, true);
    t.property<bool>(
        "continuous", [](const Rigidbody& r) { return r.continuous(); },
        [](Rigidbody& r, bool v) { r.setContinuous(v); }, true);
    t.property<int>(
        "constraints", [](const Rigidbody& r) { return r.constraints(); },
        [](Rigidbody& r, int v) { r.setConstraints(v); }, true);
    // Copied only when set by hand: an automatic centre follows the colliders.
    t.property<Vec3>(
        "centerOfMass", [](const Rigidbody& r) { return r.hasCustomCenterOfMass() ? r.centerOfMass() : Vec3{}; },
        [](Rigidbody& r, Vec3 v) {
            // The getter reports zero for an automatic centre, so writing that zero back must not
            // pin the centre to the object's origin. Zero counts only once a custom centre is set;
            // (0,0.5,0) is taken either way.
            if (r.hasCustomCenterOfMass() || !(v == Vec3{})) r.setCenterOfMass(v);
        },
        true);
    t.property<Vec3>(
        "velocity", [](const Rigidbody& r) { return r.velocity(); }, [](Rigidbody& r, Vec3 v) { r.setVelocity(v); });
    t.property<Vec3>(
        "angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); },
        [](Rigidbody& r, Vec3 v) { r.setAngularVelocity(v); });
    t.property<bool>(
        "isSleeping", [](const Rigidbody& r) { return r.isSleeping(); },
        [](Rigidbody& r, bool v) {
            // Writing the flag runs the real transition, so true also stops a simulated dynamic
            // body.
            if (v)
                r.sleep();
            else
                r.wakeUp();
        });
    // Writes are ignored: the physics step alone decides this flag, together with taking the body
    // out of the simulation.
    t.property<bool>(
        "fellOutOfWorld", [](const Rigidbody& r) { return r.fellOutOfWorld(); }, [](Rigidbody&, bool) {});
    t.method("sleep", &Rigidbody::sleep);
    t.method("wakeUp", &Rigidbody::wakeUp);
}

}  // namespace engine
