// The vehicle physics controller: raycast wheels of our own over Bullet. Each
// physics step every wheel casts its ray, its spring carries the car, and its
// tyre pushes the body with forces that the handling preset shapes.

#include "engine/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/collision.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/world_impl.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/handling.h"
#include "engine/vehicle/wheel_collider.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kRollingResistance = 0.015f;
constexpr float kDrivelineEfficiency = 0.9f;
constexpr float kShiftTime = 0.2f;
constexpr float kReverseTopKmh = 40;
// Drifting: the rear slides more than this (degrees) above this speed...
constexpr float kDriftEnterSlip = 12, kDriftEnterKmh = 20;
// ...and stops once it slides less, or the car is slow, for a moment.
constexpr float kDriftExitSlip = 6, kDriftExitKmh = 12;
constexpr float kDriftEnterHold = 0.1f, kDriftExitHold = 0.3f;
constexpr float kDentImpact = 6.0f;
// One fixed length for all cars, whatever the distance between their mounted axles.
constexpr float kWheelBase = 2.6f;  // for the steering and stability helps  // m/s of approach before metal gives

// Lands exactly on the target instead of overshooting, provided that step is not negative.
float moveTowards(float v, float target, float step) {
    return v < target ? std::min(v + step, target) : std::max(v - step, target);
}

// Share of the peak torque across the rev range.
float torqueCurve(float rpm, const CarTuning& t) {
    if (rpm > t.maxRpm) return 0;
    if (rpm < t.peakTorqueRpm) {
        float x = mathf::clamp01((rpm - t.minRpm) / std::max(1.0f, t.peakTorqueRpm - t.minRpm));
        // Rises from 0.55 at minRpm to 1 at the peak, quickly at first: halfway up it is already
        // about 0.89.
        return 0.55f + 0.45f * (1 - (1 - x) * (1 - x));
    }
    float x = mathf::clamp01((rpm - t.peakTorqueRpm) / std::max(1.0f, t.maxRpm - t.peakTorqueRpm));
    // Falls slowly at first, to 0.65 at maxRpm; halfway down it is still about 0.91.
    return 1 - 0.35f * x * x;
}

MeshSlotFinder& meshSlotFinder() {
    static MeshSlotFinder finder;
    return finder;
}

// The slot itself is returned and not the mesh, because prepareDents replaces what it holds. An
// installed finder takes the place of the MeshRenderer lookup entirely.
AssetRef<Mesh>* meshSlotOf(GameObject& go) {
    if (meshSlotFinder()) return meshSlotFinder()(go);
    auto* drawn = go.getComponent<MeshRenderer>();
    return drawn ? &drawn->mesh : nullptr;
}

}  // namespace

void vehicle::setMeshSlotFinder(MeshSlotFinder finder) { meshSlotFinder() = std::move(finder); }

namespace {
vehicle::PlayerControlsFilter& controlsFilter() {
    static vehicle::PlayerControlsFilter filter;
    return filter;
}
}  // namespace

void vehicle::setPlayerControlsFilter(PlayerControlsFilter filter) { controlsFilter() = std::move(filter); }
const vehicle::PlayerControlsFilter& vehicle::playerControlsFilter() { return controlsFilter(); }

// Returns the first car found with playerInput set, or null when there is none.
CarController* findPlayerCar() {
    for (CarController* c : findObjectsOfType<CarController>())
        if (c->playerInput) return c;
    return nullptr;
}

// --- lifecycle ---------------------------------------------------------------------

void CarController::findParts() {
    // Called on awake and on each enable. A wheel added while the car stays enabled is not
    // simulated until the next enable.
    body_ = gameObject().getComponent<Rigidbody>();
    wheels_ = gameObject().getComponentsInChildren<WheelCollider>(true);
}

void CarController::awake() { findParts(); }

void CarController::onEnable() {
    findParts();
    // -1 stands for no preset applied yet, so the next fixedUpdate applies one.
    appliedPreset_ = -1;
    playerInput_.reset();
    prepareDents();
}

void CarController::onDisable() { applied_ = {}; }

void CarController::onDestroy() { repair(); }

// Frames only sample the player's input; fixedUpdate turns it into controls. Sampling stops while
// an active AI driver has the car.
void CarController::update() {
    auto* ai = gameObject().getComponent<VehicleAIDriver>();
    if (playerInput && !(ai && ai->isActiveAndEnabled())) playerInput_.sampleFrame(vehicle_settings::controlType());
    if (onEngineSound) onEngineSound(mathf::clamp01(engineRpm_ / std::max(1.0f, tuning.maxRpm)), applied_.throttle);
}

// Needs a body, which fixedUpdate has checked before it calls this.
void CarController::applyPreset() {
    const HandlingParams& h = handlingFor(vehicle_settings::handlingPreset());
    appliedPreset_ = static_cast<int>(vehicle_settings::handlingPreset());
    body_->setMass(tuning.mass * h.mass);
    body_->setAngularDrag(h.angularDrag);
    // The offsets below are added to the body's own centre. Without the reset a change of preset
    // would add them on top of the previous ones.
    body_->resetCenterOfMass();
    Vec3 centre = body_->centerOfMass();
    body_->setCenterOfMass(centre + tuning.centerOfMass + Vec3{0, h.comHeight, 0});
}

void CarController::fixedUpdate() {
    // Without wheels there is nothing to drive: leave the body as it is.
    if (!body_ || !body_->isActiveAndEnabled() || wheels_.empty()) return;
    auto* ai = gameObject().getComponent<VehicleAIDriver>();
    usingAi_ = ai && ai->isActiveAndEnabled();
    // The player's controls are read here, at the step they drive, so that how
    // the car goes does not depend on how many frames come between steps.
    if (playerInput && !usingAi_) {
        playerControls_ = playerInput_.read(vehicle_settings::controlType(), Time::fixedDeltaTime());
        // The filter edits the controls in place, before they are published in the public field
        // and used for this step.
        if (vehicle::playerControlsFilter()) vehicle::playerControlsFilter()(playerControls_);
        controls = playerControls_;
    }
    // With neither player nor AI, whatever a script left in controls drives the car.
    VehicleControls c = usingAi_ ? ai->controls() : controls;
    // NaN passes through a clamp unchanged and would spread into the forces, so a non-finite input
    // counts as zero.
    c.steer = std::clamp(std::isfinite(c.steer) ? c.steer : 0.0f, -1.0f, 1.0f);
    c.throttle = mathf::clamp01(std::isfinite(c.throttle) ? c.throttle : 0.0f);
    c.brake = mathf::clamp01(std::isfinite(c.brake) ? c.brake : 0.0f);
    c.handbrake = mathf::clamp01(std::isfinite(c.handbrake) ? c.handbrake : 0.0f);
    applied_ = c;
    // Comparing on each step lets a preset changed in the settings take effect while driving.
    if (appliedPreset_ != static_cast<int>(vehicle_settings::handlingPreset())) applyPreset();
    body_->velocity();  // makes sure the body exists
    Rigidbody::Impl* impl = body_->impl();
    if (!impl || !impl->body || impl->suspended) return;
    bool idle = c.throttle == 0 && c.brake == 0 && c.steer == 0 && c.handbrake == 0;
    // A sleeping body wakes as soon as there is any input. A kinematic one goes on regardless,
    // because its wheels still have to be posed.
    if (!body_->isKinematic() && !impl->body->isActive()) {
        if (idle) return;  // a parked car costs nothing
        impl->body->activate(true);
    }
    simulate(Time::fixedDeltaTime(), c);
}

// --- one step ------------------------------------------------------------------------

void CarController::updateEngine(float dt, const VehicleControls& c, float forwardSpeed, float& wheelTorque) {
    // Chooses the gear, moves the revs and writes the torque at the wheels, negative in reverse.
    // simulate calls it before the tyre work because gear_ also decides which pedal brakes.
    const HandlingParams& h = handlingFor(vehicle_settings::handlingPreset());
    float kmh = forwardSpeed * 3.6f;
    // The player backs up by holding the brake at a standstill; an AI or a
    // script that brakes wants the car to stay stopped.
    bool mayReverse = playerInput && !usingAi_;
    // In reverse the pedals swap roles: the brake drives and the throttle brakes, until the car is
    // slower than 1.5 km/h backwards and the throttle is still held. Then first gear returns.
    if (gear_ > 0 && mayReverse && c.brake > 0.1f && c.throttle < 0.1f && kmh < 1.5f)
        gear_ = -1;
    else if (gear_ < 0 && c.throttle > 0.1f && kmh > -1.5f)
        gear_ = 1;
    int gears = static_cast<int>(tuning.gearRatios.size());
    if (gears == 0) {
        wheelTorque = 0;
        return;
    }
    // There is no neutral: from here on gear_ is -1 or between 1 and the number of gears.
    gear_ = std::clamp(gear_, -1, gears);
    if (gear_ == 0) gear_ = 1;
    float drive = gear_ > 0 ? c.throttle : c.brake;
    // Used when no wheel is powered; otherwise the mean radius of the powered wheels replaces it.
    float radius = 0.35f;
    int powered = 0;
    float radiusSum = 0;
    for (auto* w : wheels_)
        if (w->powered) ++powered, radiusSum += w->radius;
    if (powered) radius = radiusSum / static_cast<float>(powered);
    // Overall ratio from engine to wheel. Forward gears count from 1, hence the g - 1.
    auto total = [&](int g) {
        return (g > 0 ? tuning.gearRatios[static_cast<size_t>(g - 1)] : tuning.reverseRatio) * tuning.finalDrive;
    };
    // At 20 m/s on wheels of 0.34 m this is about 562 rpm. It comes from the car's speed and not
    // from the wheels' own spin, so wheelspin does not cause a gear change.
    float wheelRpm = std::abs(forwardSpeed) / (2 * kPi * radius) * 60;
    float target = std::max(tuning.minRpm, wheelRpm * total(gear_));
    // Closes a share of the gap per step, 30% at a step of 0.02 s. The cap of 1 stops long steps
    // from overshooting.
    engineRpm_ += (target - engineRpm_) * std::min(1.0f, 15 * dt);
    shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    if (gear_ > 0 && shiftTimer_ <= 0) {
        // With maxRpm 6000 it shifts up above 5520 and down below 3000, the latter only if the
        // lower gear would turn at less than 4500. That gap keeps the box from hunting between two
        // gears, and the timer spaces the shifts out.
        if (engineRpm_ > 0.92f * tuning.maxRpm && gear_ < gears) {
            ++gear_;
            shiftTimer_ = kShiftTime;
        } else if (gear_ > 1 && engineRpm_ < 0.5f * tuning.maxRpm &&
                   wheelRpm * total(gear_ - 1) < 0.75f * tuning.maxRpm) {
            --gear_;
            shiftTimer_ = kShiftTime;
        }
    }
    float torque = tuning.maxEngineTorque * h.torque * torqueCurve(std::min(engineRpm_, tuning.maxRpm), tuning) * drive;
    if (c.boost) torque *= tuning.boostTorque;
    // A shift is felt as a short drop to 30% of the torque.
    if (shiftTimer_ > 0) torque *= 0.3f;
    // Past the limit the engine stops pushing but nothing brakes the car, so it can still go
    // faster downhill. Boost lifts a limit of 200 km/h to 230.
    float limit = gear_ > 0 ? tuning.topSpeedKmh * h.topSpeed * (c.boost ? 1.15f : 1.0f) : kReverseTopKmh;
    if (std::abs(kmh) > limit) torque = 0;
    wheelTorque = torque * total(gear_) * kDrivelineEfficiency * (gear_ > 0 ? 1.0f : -1.0f);
}

// Runs one step: steering and engine, then a ray for each wheel, then springs and tyres, then the
// corrections to the whole body. It relies on fixedUpdate having checked the body and its impl.
// The velocities v and w are read once here, so all tyres work from the same state.
void CarController::simulate(float dt, const VehicleControls& c) {
    Rigidbody::Impl& impl = *body_->impl();
    btRigidBody& rb = *impl.body;
    auto& world = PhysicsWorld::get().impl();
    const HandlingParams& h = handlingFor(vehicle_settings::handlingPreset());
    Transform& t = transform();
    const Vec3 up = t.up(), fwd = t.forward();
    const Vec3 v = bt::vec(rb.getLinearVelocity());
    const Vec3 w = bt::vec(rb.getAngularVelocity());
    // The centre of mass where the object is now: a car just put somewhere
    // else (a reset) has its wheels there before the physics world sees it.
    const Vec3 com = bt::vec((bt::pose(t.position(), t.rotation()) * impl.comLocal).getOrigin());
    const float mass = body_->mass();
    const float forwardSpeed = dot(v, fwd);
    const float kmh = forwardSpeed * 3.6f;
    const bool kinematic = body_->isKinematic();

    // The counter-steer help follows the rear's slide.
    float target = c.steer * steerLock(forwardSpeed);
    // rearSlip_ comes from the previous step, as this step's slip is not known until the wheel
    // loop has run. The clamp afterwards keeps the help within the full lock.
    if (kmh > 10) target += h.counterSteer * rearSlip_;
    float fullLock = tuning.maxSteerAngle * h.steer;
    target = std::clamp(target, -fullLock, fullLock);
    // The wheels turn at a limited rate, so a jump in the input becomes a sweep of the angle.
    steerAngle_ = moveTowards(steerAngle_, target, tuning.steerSpeed * tuning.maxSteerAngle * dt);

    float wheelTorque = 0;
    updateEngine(dt, c, forwardSpeed, wheelTorque);
    // Mirrors the swap in updateEngine: in reverse the throttle slows the car.
    float brakePedal = gear_ > 0 ? c.brake : c.throttle;

    struct Hit {
        bool ground = false;
        RaycastHit hit;
        float load = 0;
    };
    // The rays get a loop of their own because the tyre loop needs the totals first: the mass is
    // shared among the grounded wheels and the torque among the grounded powered ones.
    std::vector<Hit> hits(wheels_.size());
    int grounded = 0, poweredGrounded = 0;
    for (size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider& wc = *wheels_[i];
        Vec3 mount = wc.transform().position();
        float len = wc.suspensionDistance + wc.radius;
        hits[i].ground =
            !kinematic && physics_detail::castRay(world, mount, mount - up * len, &hits[i].hit, kAllLayers, false, &rb);
        if (hits[i].ground) {
            ++grounded;
            if (wc.powered) ++poweredGrounded;
        }
    }

    float rearSlipSum = 0;
    int rearCount = 0;
    // The mass that each grounded wheel has to control: 1350 kg on four wheels gives 337.5 each.
    // The minimum of 1 avoids a division by zero in the air.
    const float share = mass / static_cast<float>(std::max(grounded, 1));
    for (size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider& wc = *wheels_[i];
        // Front or rear is decided by the mount's place along the car, not by a name or by whether
        // the wheel steers.
        const bool front = t.inverseTransformPoint(wc.transform().position()).z > 0;
        const float steer = wc.steered ? steerAngle_ : 0;
        const Vec3 mount = wc.transform().position();
        const Quat steerRot = Quat::angleAxis(steer, up);
        wc.steerAngle_ = steer;
        wc.grounded_ = hits[i].ground;
        const bool handbraked = wc.handbraked && c.handbrake > 0.01f;
        float wheelSpeed;
        float centreDrop;
        if (!hits[i].ground) {
            wc.compression_ = 0;
            wc.lastCompression_ = 0;
            wc.sidewaysSlip_ = wc.forwardSlip_ = wc.slipAngle_ = 0;
            centreDrop = wc.suspensionDistance;
            // In the air a wheel loses 2% of its speed per step. On a kinematic body it simply
            // follows the speed of the car.
            wheelSpeed = kinematic ? forwardSpeed : wc.rpm_ / 60 * 2 * kPi * wc.radius * 0.98f;
            if (handbraked) wheelSpeed = 0;
        } else {
            const RaycastHit& hit = hits[i].hit;
            const float len = wc.suspensionDistance + wc.radius;
            // With 0.22 of travel and a radius of 0.34 the ray is 0.56 long; a hit at 0.45 means
            // 0.11 of compression, half the travel.
            float x = std::clamp(len - hit.distance, 0.0f, wc.suspensionDistance);
            float xv = (x - wc.lastCompression_) / dt;
            wc.lastCompression_ = x;
            // The damper scales with the root of the spring factor, which keeps the damping ratio
            // the same when a preset stiffens the springs.
            float load = wc.suspensionSpring * h.spring * x + wc.suspensionDamper * std::sqrt(h.spring) * xv;
            // Past full travel the bump stop takes it.
            float beyond = len - hit.distance - wc.suspensionDistance;
            if (beyond > 0) load += beyond * wc.suspensionSpring * 10;
            // The lower bound stops a fast rebound from pulling the car down to the road; the
            // upper one, six times the car's weight, tames the damper's spike on landing.
            load = std::clamp(load, 0.0f, mass * kGravity * 6);
            hits[i].load = load;
            wc.compression_ = x / std::max(1e-4f, wc.suspensionDistance);
            wc.contact_ = hit.point;
            centreDrop = std::max(0.0f, hit.distance - wc.radius);
            // Bullet takes the point of a force relative to the centre of mass, in world axes,
            // hence the subtraction of com.
            rb.applyForce(bt::vec(up * load), bt::vec(hit.point - com));

            // Tyre frame on the ground.
            const Vec3 n = hit.normal;
            Vec3 wheelFwd = steerRot * fwd;
            // The wheel's heading is laid flat on the surface, so that on a slope the tyre forces
            // run along the ground.
            Vec3 f = (wheelFwd - n * dot(wheelFwd, n)).normalized();
            Vec3 s = cross(n, f).normalized();
            Vec3 vp = v + cross(w, hit.point - com);
            float vLong = dot(vp, f), vLat = dot(vp, s);

            float gripAxle = front ? tuning.gripFront : tuning.gripRear;
            float latMax = load * h.grip * gripAxle;
            float longMax = load * h.longGrip * gripAxle;
            // The floor of 1 m/s keeps the angle calm near standstill: 0.1 m/s of sideways creep
            // gives 5.7 degrees instead of 90.
            float slip = std::atan2(std::abs(vLat), std::max(std::abs(vLong), 1.0f)) * kRad2Deg;
            // A slide holds while the driver steers into it (or pulls the handbrake);
            // centred steering gives grip back so the car straightens.
            float holding = mathf::clamp01(std::abs(c.steer) + c.handbrake);
            float slideGrip = mathf::lerp(h.slideGrip, 1.0f, h.slideAssist * (1 - holding));
            // Full grip up to peakSlip, then a fade towards the sliding grip. With peakSlip 8,
            // slideFalloff 20 and a slideGrip of 0.7, a slip of 18 degrees leaves 0.85.
            float cap = slip <= h.peakSlip ? 1.0f : mathf::lerp(1.0f, slideGrip, (slip - h.peakSlip) / h.slideFalloff);
            if (handbraked) cap *= mathf::lerp(1.0f, h.handbrakeGrip, c.handbrake);
            // The force that would end the sideways motion in just this step, limited by grip. For
            // 337.5 kg, 0.5 m/s and a step of 0.02 s that is about 8440 N; anything more would
            // throw the wheel the other way.
            float fy = std::clamp(-vLat * share / dt, -latMax * cap, latMax * cap);

            float fx = 0;
            if (wc.powered && poweredGrounded > 0) {
                // Wheels in the air get no share, so the torque goes to the powered wheels that
                // touch the ground.
                float driveForce = wheelTorque / static_cast<float>(poweredGrounded) / wc.radius;
                // Traction control keeps grip for cornering: in a straight line
                // the engine may use it all, in a turn only its share.
                float cornering = mathf::clamp01(std::abs(fy) / std::max(latMax, 1.0f));
                // What a friction circle leaves for driving: a tyre using 0.6 of its grip sideways
                // keeps 0.8 lengthwise. The preset's traction is the least it gets.
                float tc = std::max(h.traction, std::sqrt(1 - cornering * cornering));
                float allowed = longMax * tc;
                // A traction of 1 or more switches the limit off, and the surplus turns into
                // wheelspin below.
                fx += h.traction < 1 ? std::clamp(driveForce, -allowed, allowed) : driveForce;
            }
            float brakeTorque =
                tuning.brakeTorque * brakePedal + (handbraked ? tuning.handbrakeTorque * c.handbrake : 0);
            float stop = std::abs(vLong) * share / dt;
            // Braking is capped at the force that stops the wheel in this step; beyond it the
            // brakes would push the car backwards.
            float brake = std::min(brakeTorque / wc.radius, stop);
            fx -= std::copysign(brake, vLong);
            // Left out below 0.1 m/s, where a constant force would keep flipping its sign around
            // standstill.
            if (std::abs(vLong) > 0.1f) fx -= std::copysign(kRollingResistance * load, vLong);
            float spin = 0;
            if (std::abs(fx) > longMax) {
                // The surplus force as a share of the grip, which shows up as extra wheel speed
                // further down: twice the available grip gives a spin of 1, or 4 m/s.
                spin = (std::abs(fx) - longMax) / std::max(longMax, 1.0f);
                fx = std::copysign(longMax, fx);
            }
            // Friction ellipse: driving and cornering share the tyre.
            float ex = fx / std::max(longMax, 1.0f), ey = fy / std::max(latMax, 1.0f);
            float e = std::sqrt(ex * ex + ey * ey);
            // Both forces shrink by the same factor, so the direction is kept: shares of 0.8 and
            // 0.9 make e about 1.2, and each is divided by that.
            if (e > 1) fx /= e, fy /= e;

            // Moves the point of attack up towards the height of the centre of mass. A
            // rollInfluence of 1 leaves it at the contact; 0 puts it level with the centre, where
            // the tyre forces no longer tip the car.
            Vec3 at = hit.point + up * (dot(com - hit.point, up) * (1 - h.rollInfluence));
            rb.applyForce(bt::vec(f * fx + s * fy), bt::vec(at - com));

            float slipSigned = std::atan2(vLat, std::max(std::abs(vLong), 1.0f)) * kRad2Deg;
            wc.slipAngle_ = slipSigned;
            wc.sidewaysSlip_ = vLat;
            // The wheel shows as locked when the handbrake is on and the brakes fall short of
            // stopping it within the step. Otherwise it follows the road plus the spin, which is
            // negative under too much braking.
            wheelSpeed = handbraked && brake < stop ? 0.0f : vLong + std::copysign(spin * 4.0f, fx);
            wc.forwardSlip_ = wheelSpeed - vLong;
            // Airborne rear wheels do not get here, so they do not dilute the average.
            if (!front) {
                rearSlipSum += slipSigned;
                ++rearCount;
            }
        }
        wc.rpm_ = wheelSpeed / (2 * kPi * wc.radius) * 60;
        wc.spin_ = std::fmod(wc.spin_ + wc.rpm_ / 60 * 360 * dt, 360.0f);
        wc.posePosition_ = mount - up * centreDrop;
        // The order matters: the roll is applied first, about the wheel's own axle, then the
        // steering, then the car's rotation. Swapped, a steered wheel would wobble as it rolls.
        wc.poseRotation_ = t.rotation() * Quat::angleAxis(steer, Vec3::up()) * Quat::angleAxis(wc.spin_, Vec3::right());
        wc.hasPose_ = true;
        if (GameObject* model = wc.wheelModel.get())
            model->transform().setPositionAndRotation(wc.posePosition_, wc.poseRotation_);
    }
    rearSlip_ = rearCount ? rearSlipSum / static_cast<float>(rearCount) : 0;
    // A kinematic body has its wheels posed by now and takes no forces.
    if (kinematic) return;

    // Bump stops as hard limits: a wheel that would pass its full travel in
    // this step (a landing from a jump) stops the body going down at its
    // corner, so the body never comes down onto the road and through it. A
    // falling wheel looks ahead by the distance it falls in the step, so a fast
    // landing is caught before it happens. Two passes: the corners share the load.
    std::vector<float> landing(wheels_.size(), -1);  // hit distance of a falling wheel's look ahead; -1 none
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < wheels_.size(); ++i) {
            const WheelCollider& wc = *wheels_[i];
            const Vec3 mount = wc.transform().position();
            // Read from the body anew, not from v and w: an impulse changes the velocity at once,
            // so later corners and the second pass see what is already corrected.
            const float down = -dot(bt::vec(rb.getVelocityInLocalPoint(bt::vec(mount - com))), up);
            if (down <= 0) continue;
            const float len = wc.suspensionDistance + wc.radius;
            float distance = hits[i].ground ? hits[i].hit.distance : landing[i];
            // The longer ray is cast in the first pass only; the second reuses the distance kept
            // in landing.
            if (distance < 0 && pass == 0) {
                RaycastHit ahead;
                if (physics_detail::castRay(world, mount, mount - up * (len + down * dt), &ahead, kAllLayers, false,
                                            &rb))
                    distance = landing[i] = ahead.distance;
            }
            if (distance < 0) continue;
            const float travelLeft = wc.suspensionDistance - (len - distance);
            // The speed that uses up the remaining travel in exactly one step. With 0.06 m left
            // and a step of 0.02 s it is 3 m/s, so a corner falling at 5 m/s has 2 m/s taken away.
            const float allowed = std::max(0.0f, travelLeft / dt);
            // Velocity change per unit of impulse at this point. Unlike applyImpulse, this Bullet
            // call takes the point in world space.
            const float denominator = rb.computeImpulseDenominator(bt::vec(mount), bt::vec(up));
            if (down <= allowed || denominator <= 0) continue;
            rb.applyImpulse(bt::vec(up * ((down - allowed) / denominator)), bt::vec(mount - com));
        }
    }

    // Anti-roll bars: the more compressed wheel of an axle is held up.
    for (size_t i = 0; i < wheels_.size(); ++i) {
        for (size_t j = i + 1; j < wheels_.size(); ++j) {
            Vec3 a = t.inverseTransformPoint(wheels_[i]->transform().position());
            Vec3 b = t.inverseTransformPoint(wheels_[j]->transform().position());
            // Two wheels form an axle when they lie within 0.3 of each other along the car and on
            // opposite sides of it.
            if (std::abs(a.z - b.z) > 0.3f || a.x * b.x >= 0) continue;
            // Compressions of 0.6 and 0.2 give 0.4 of the bar's strength, up on the first wheel
            // and down on the second. A wheel in the air takes no force, though its partner still
            // does.
            float force = (wheels_[i]->compression_ - wheels_[j]->compression_) * tuning.antiRoll * h.antiRoll;
            if (hits[i].ground) rb.applyForce(bt::vec(up * force), bt::vec(wheels_[i]->transform().position() - com));
            if (hits[j].ground) rb.applyForce(bt::vec(up * -force), bt::vec(wheels_[j]->transform().position() - com));
        }
    }

    // Grows with the square of the speed and pushes along the car's own down, not the world's.
    rb.applyCentralForce(bt::vec(-up * (tuning.downforce * h.downforce * forwardSpeed * forwardSpeed)));
    float speed2 = v.sqrMagnitude();
    // The threshold avoids normalising a near-zero velocity.
    if (speed2 > 1e-4f) rb.applyCentralForce(bt::vec(-v.normalized() * (tuning.airDrag * speed2)));

    btVector3 invI = rb.getInvInertiaDiagLocal();
    // Bullet stores the inverse inertia. A zero there has no reciprocal, so the mass serves as a
    // fallback.
    float iyy = invI.y() > 0 ? 1 / invI.y() : mass;
    if (grounded > 0) {
        // Stability help: yaw beyond what the steering asks for (and the tyres
        // could hold) fades away. It never adds yaw.
        float limit = h.grip * kGravity / std::max(std::abs(forwardSpeed), 1.0f);
        // The yaw rate of a car rolling along its steered path, capped by what the grip can turn.
        // At 20 m/s with 5 degrees of steering that is 0.67 rad/s, but a grip of 1 allows about
        // 0.49.
        float wanted = std::clamp(forwardSpeed * std::tan(steerAngle_ * kDeg2Rad) / kWheelBase, -limit, limit);
        float yaw = dot(w, up);
        float excess = 0;
        // Turning against the wanted direction counts in full as excess; turning the right way
        // counts only for the part beyond it.
        if (yaw * wanted < 0)
            excess = yaw;
        else if (std::abs(yaw) > std::abs(wanted))
            excess = yaw - wanted;
        // Scaling by the inertia makes yawDamping act as a rate, so a heavy and a light car calm
        // down alike.
        rb.applyTorque(bt::vec(-up * (excess * h.yawDamping * iyy)));
    } else {
        // In the air: carried a little (big air) and levelled.
        rb.applyCentralForce(bt::vec(Vec3::up() * (mass * kGravity * h.airLift)));
        // The cross product is the axis that turns the car upright and grows with the sine of the
        // tilt; the term in w damps the rotation so that it does not swing past level.
        Vec3 level = cross(up, Vec3::up()) * (h.airLevel * 6) - w * (h.airLevel * 1.5f);
        rb.applyTorque(bt::vec(level * iyy));
    }
    // Comes last because it judges the rearSlip_ set in this step.
    updateDrifting(dt, kmh);
}

void CarController::updateDrifting(float dt, float kmh) {
    // Entry and exit have separate limits, so a slip of 8 degrees neither starts a drift nor ends
    // one. Either change must hold without a break for its time, as one contrary step sets the
    // timer back to zero.
    bool rearDown = false;
    for (auto* w : wheels_)
        if (w->grounded_ && transform().inverseTransformPoint(w->transform().position()).z <= 0) rearDown = true;
    float slip = std::abs(rearSlip_);
    if (!drifting_) {
        bool sliding = rearDown && std::abs(kmh) > kDriftEnterKmh && slip > kDriftEnterSlip;
        driftTimer_ = sliding ? driftTimer_ + dt : 0;
        if (driftTimer_ >= kDriftEnterHold) drifting_ = true, driftTimer_ = 0;
    } else {
        bool settled = !rearDown || std::abs(kmh) < kDriftExitKmh || slip < kDriftExitSlip;
        driftTimer_ = settled ? driftTimer_ + dt : 0;
        if (driftTimer_ >= kDriftExitHold) drifting_ = false, driftTimer_ = 0;
    }
}

// --- readings and requests -------------------------------------------------------------

float CarController::steerLock(float forwardSpeed) const {
    const HandlingParams& h = handlingFor(vehicle_settings::handlingPreset());
    const float topKmh = std::max(1.0f, tuning.topSpeedKmh * h.topSpeed);
    const float lock =
        mathf::lerp(tuning.maxSteerAngle, tuning.highSpeedSteerAngle, std::abs(forwardSpeed) * 3.6f / topKmh);
    // No more lock than the tyres can use at this speed (plus some to play with).
    const float v2 = std::max(forwardSpeed * forwardSpeed, 1.0f);
    // The angle whose curve uses up the grip, with some extra. At 20 m/s and a grip of 1 it comes
    // to about 7.8 degrees; at 5 m/s it is about 75, and the tuned lock decides instead.
    const float usable = std::atan(kWheelBase * h.grip * kGravity / v2) * kRad2Deg * 1.6f + 2;
    return std::min(lock, usable) * h.steer;
}

// In km/h along the car's nose, so negative when it rolls backwards and zero when it slides purely
// sideways.
float CarController::speed() const {
    if (!body_) return 0;
    return dot(body_->velocity(), transform().forward()) * 3.6f;
}

void CarController::setSpeed(float kmh) {
    if (!body_ || !std::isfinite(kmh)) return;
    Vec3 f = transform().forward();
    Vec3 v = body_->velocity();
    // Replaces the forward part of the velocity and keeps the sideways and vertical parts; 36 km/h
    // becomes 10 m/s.
    body_->setVelocity(v - f * dot(v, f) + f * (kmh / 3.6f));
    // The wheels are set to match, so that they do not show an old speed until the next step.
    for (auto* w : wheels_) w->rpm_ = kmh / 3.6f / (2 * kPi * w->radius) * 60;
}

// An override, when set, hides the measured state without changing it.
bool CarController::isDrifting() const { return driftOverride_ ? *driftOverride_ : drifting_; }

// --- body deformation ------------------------------------------------------------------

void CarController::prepareDents() {
    for (const ObjectRef& part : deformableParts) {
        GameObject* go = part.get();
        if (!go) continue;
        // Makes repeated calls harmless: a part already copied is skipped, otherwise its dented
        // mesh would be taken for the original.
        bool known = std::any_of(dented_.begin(), dented_.end(), [&](const DentedMesh& d) { return d.part == part; });
        if (known) continue;
        AssetRef<Mesh>* slot = meshSlotOf(*go);
        if (!slot || !*slot) continue;
        // The asset is shared by every car of this model: dent a copy of our own.
        auto own = std::make_shared<Mesh>(**slot);
        // The suffix gives the copy a path of its own, distinct from the shared asset's.
        own->path = (*slot)->path + "#" + std::to_string(handleId().index);
        // The original must be recorded before the slot is pointed at the copy; dent measures
        // against it and repair restores from it.
        dented_.push_back({part, *slot, own});
        *slot = own;
    }
}

void CarController::dent(Vec3 point, Vec3 direction, float depth) {
    // Written as a negation so that a NaN depth is turned away too.
    if (!point.isFinite() || !direction.isFinite() || !(depth > 0)) return;
    // Picks up parts whose mesh was not there yet when the car was enabled.
    prepareDents();
    depth = std::min(depth, tuning.maxDent);
    for (DentedMesh& d : dented_) {
        GameObject* go = d.part.get();
        if (!go) continue;
        Transform& pt = go->transform();
        Vec3 local = pt.inverseTransformPoint(point);
        Vec3 dir = pt.inverseTransformDirection(direction).normalized();
        Vec3 s = pt.lossyScale();
        // The radius is converted to the part's own units by its largest scale: 0.4 on a part
        // scaled by 2 becomes 0.2.
        float radius = tuning.dentRadius / std::max(1e-3f, std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}));
        bool changed = false;
        for (size_t i = 0; i < d.own->positions.size() && i < d.original->positions.size(); ++i) {
            Vec3& p = d.own->positions[i];
            float dist = distance(p, local);
            if (dist >= radius) continue;
            float fall = 1 - dist / radius;
            // The push fades with the square of the distance: a vertex halfway out moves a quarter
            // of the depth.
            p += dir * (depth * fall * fall);
            Vec3 moved = p - d.original->positions[i];
            // Limits the sum of all hits, measured from the undented position, so repeated knocks
            // cannot fold the body without end.
            if (moved.magnitude() > tuning.maxDent) p = d.original->positions[i] + moved.normalized() * tuning.maxDent;
            damage_ = std::max(damage_, (p - d.original->positions[i]).magnitude());
            changed = true;
        }
        // Raised once per changed mesh, however many vertices moved, to mark the data as new.
        if (changed) ++d.own->version;
    }
}

// Undented meshes are skipped, so their version stays as it is. The copies remain in their slots,
// ready for the next dent.
void CarController::repair() {
    for (DentedMesh& d : dented_) {
        if (d.own->positions == d.original->positions) continue;
        d.own->positions = d.original->positions;
        d.own->normals = d.original->normals;
        ++d.own->version;
    }
    damage_ = 0;
}

void CarController::onCollisionEnter(const Collision& collision) {
    if (collision.contacts.empty()) return;
    const ContactPoint& first = collision.contacts.front();
    // Speed along the contact normal alone, so scraping along a wall at high speed leaves little
    // or no dent.
    float approach = -dot(collision.relativeVelocity, first.normal);
    if (approach <= kDentImpact) return;
    // An approach of 16 m/s gives 0.15, which dent then limits to maxDent.
    float depth = (approach - kDentImpact) * 0.015f;
    size_t n = std::min<size_t>(collision.contacts.size(), 2);
    for (size_t i = 0; i < n; ++i) dent(collision.contacts[i].point, collision.contacts[i].normal, depth);
}

// --- the AI driver -----------------------------------------------------------------------

VehicleControls VehicleAIDriver::controls() const {
    // Passed on as set; fixedUpdate does the clamping and the check for non-finite values.
    VehicleControls c;
    c.steer = steerInput;
    c.throttle = throttleInput;
    c.brake = brakeInput;
    c.handbrake = handbrakeInput;
    return c;
}

// fixedUpdate asks this component directly, so the copy made here keeps the car's public field in
// line with what drives it.
void VehicleAIDriver::update() {
    // While this drives, the car does not listen to the player.
    if (auto* car = gameObject().getComponent<CarController>()) car->controls = controls();
}

}  // namespace engine
