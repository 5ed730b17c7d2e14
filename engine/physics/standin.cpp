// Stand-in for the physics world until the Bullet layer lands: bodies keep
// their settings and velocities, nothing is simulated, queries hit nothing.

#include "engine/core/collision.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {
// Callers store the vector only when this returns true, so a refused value leaves the old one in
// place. Letting one NaN into a velocity would spoil it for good, since every later sum would be
// NaN too.
bool finite(Vec3 v, const char* what) {
    if (v.isFinite()) return true;
    log::warning(std::string("Rigidbody: refused a non-finite ") + what);
    return false;
}
// Kept so that gravity() returns what setGravity() was last given. No function here adds it to a
// velocity, whatever useGravity_ says.
Vec3 g_gravity{0, -9.81f, 0};
}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;
// The floor keeps the divisions by mass_ in addForce away from zero. Zero and negative masses
// become 1e-6, and so does NaN, because the comparison is then false.
void Rigidbody::setMass(float m) { mass_ = m > 1e-6f ? m : 1e-6f; }
void Rigidbody::setDrag(float d) { drag_ = d; }
void Rigidbody::setAngularDrag(float d) { angularDrag_ = d; }
void Rigidbody::setUseGravity(bool u) { useGravity_ = u; }
void Rigidbody::setKinematic(bool k) { kinematic_ = k; }
void Rigidbody::setConstraints(int c) { constraints_ = c; }
void Rigidbody::setCenterOfMass(Vec3 c) { centerOfMass_ = c; }
Vec3 Rigidbody::velocity() const { return velocity_; }
// A kinematic body takes the new velocity as well; only addForce tests kinematic_.
void Rigidbody::setVelocity(Vec3 v) {
    if (finite(v, "velocity")) velocity_ = v;
}
Vec3 Rigidbody::angularVelocity() const { return angularVelocity_; }
void Rigidbody::setAngularVelocity(Vec3 w) {
    if (finite(w, "angular velocity")) angularVelocity_ = w;
}
Vec3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    // The finite test stands first so that a bad force is logged even on a kinematic body, which
    // then ignores good ones as well.
    if (!finite(f, "force") || kinematic_) return;
    float dt = Time::fixedDeltaTime();
    // Force and Acceleration are spread over one fixed step, Impulse and VelocityChange act in
    // full at once, and only Force and Impulse are divided by the mass. With f = 10, mass 2 and a
    // step of 0.02, the velocity changes by 0.1 for Force, 0.2 for Acceleration, 5 for Impulse and
    // 10 for VelocityChange.
    switch (mode) {
        case ForceMode::Force: velocity_ += f / mass_ * dt; break;
        case ForceMode::Acceleration: velocity_ += f * dt; break;
        case ForceMode::Impulse: velocity_ += f / mass_; break;
        case ForceMode::VelocityChange: velocity_ += f; break;
    }
}
// Turns the force from the object's axes to the world's, then relies on addForce for the finite
// and kinematic checks.
void Rigidbody::addRelativeForce(Vec3 f, ForceMode mode) { addForce(transform().rotation() * f, mode); }
// Called for its warning alone: the result is dropped and angularVelocity_ stays as it was.
void Rigidbody::addTorque(Vec3 t, ForceMode) { finite(t, "torque"); }
// The point of application is ignored, so an off-centre force gives no spin.
void Rigidbody::addForceAtPosition(Vec3 f, Vec3, ForceMode mode) { addForce(f, mode); }
// Writes the transform at once, with no sweep for obstacles on the way, and leaves velocity_
// alone.
void Rigidbody::movePosition(Vec3 p) {
    if (finite(p, "position")) transform().setPosition(p);
}
void Rigidbody::moveRotation(Quat r) { transform().setRotation(r); }
bool Rigidbody::isSleeping() const { return sleeping_; }
// Sets the flag and nothing else: velocity_ keeps its value, and addForce neither reads the flag
// nor clears it.
void Rigidbody::sleep() { sleeping_ = true; }
void Rigidbody::wakeUp() { sleeping_ = false; }
void Rigidbody::onEnable() {}
void Rigidbody::onDisable() {}

// Null when the collision carries no rigidbody or the component is of another type, so test the
// result before use.
Rigidbody* otherBody(const Collision& c) { return dynamic_cast<Rigidbody*>(c.rigidbody.get()); }

void Collider::onEnable() {}
void Collider::onDisable() {}
void Collider::shapeChanged() {}

namespace physics {
// The RaycastHit is left untouched, so its contents mean nothing to the caller after a false
// result.
bool raycast(Vec3, Vec3, float, RaycastHit*, uint32_t, bool) { return false; }
bool sphereCast(Vec3, float, Vec3, float, RaycastHit*, uint32_t) { return false; }
std::vector<Collider*> overlapSphere(Vec3, float, uint32_t) { return {}; }
Vec3 gravity() { return g_gravity; }
void setGravity(Vec3 g) { g_gravity = g; }
void setLayerCollision(int, int, bool) {}
// True for any pair, whatever setLayerCollision was given, since that stores nothing.
bool layersCollide(int, int) { return true; }
}  // namespace physics

// Values are written through the setters, so a mass set by way of the registry still gets its
// floor.
PURSUIT_COMPONENT(Rigidbody) {
    t.property<float>("mass", [](const Rigidbody& r) { return r.mass(); }, [](Rigidbody& r, float v) { r.setMass(v); }, true);
    t.property<float>("drag", [](const Rigidbody& r) { return r.drag(); }, [](Rigidbody& r, float v) { r.setDrag(v); }, true);
    t.property<float>(
        "angularDrag", [](const Rigidbody& r) { return r.angularDrag(); },
        [](Rigidbody& r, float v) { r.setAngularDrag(v); }, true);
    t.property<bool>(
        "useGravity", [](const Rigidbody& r) { return r.useGravity(); },
        [](Rigidbody& r, bool v) { r.setUseGravity(v); }, true);
    t.property<bool>(
        "isKinematic", [](const Rigidbody& r) { return r.isKinematic(); },
        [](Rigidbody& r, bool v) { r.setKinematic(v); }, true);
    t.property<int>(
        "constraints", [](const Rigidbody& r) { return r.constraints(); },
        [](Rigidbody& r, int v) { r.setConstraints(v); }, true);
    t.property<Vec3>(
        "centerOfMass", [](const Rigidbody& r) { return r.centerOfMass(); },
        [](Rigidbody& r, Vec3 v) { r.setCenterOfMass(v); }, true);
    // A non-finite value is refused by setVelocity. Unlike the properties above, this one leaves
    // out the last argument.
    t.property<Vec3>("velocity", [](const Rigidbody& r) { return r.velocity(); }, [](Rigidbody& r, Vec3 v) { r.setVelocity(v); });
}

PURSUIT_COMPONENT(Collider) {
    t.field("isTrigger", &Collider::isTrigger);
    t.field("center", &Collider::center);
    t.field("friction", &Collider::friction);
    t.field("bounciness", &Collider::bounciness);
}

PURSUIT_COMPONENT(BoxCollider) {
    // The base is named by a string here and in the shapes below, so the compiler will not notice
    // if Collider is renamed.
    t.base("Collider");
    t.field("size", &BoxCollider::size);
}
PURSUIT_COMPONENT(SphereCollider) {
    t.base("Collider");
    t.field("radius", &SphereCollider::radius);
}
PURSUIT_COMPONENT(CapsuleCollider) {
    t.base("Collider");
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}
PURSUIT_COMPONENT(CylinderCollider) {
    t.base("Collider");
    t.field("radius", &CylinderCollider::radius);
    t.field("height", &CylinderCollider::height);
    t.field("direction", &CylinderCollider::direction);
}
PURSUIT_COMPONENT(MeshCollider) {
    t.base("Collider");
    t.field("mesh", &MeshCollider::mesh);
    t.field("convex", &MeshCollider::convex);
}
PURSUIT_COMPONENT(HeightfieldCollider) {
    t.base("Collider");
    t.field("columns", &HeightfieldCollider::columns);
    t.field("rows", &HeightfieldCollider::rows);
    t.field("cellSize", &HeightfieldCollider::cellSize);
    t.field("heights", &HeightfieldCollider::heights);
}

}  // namespace engine
