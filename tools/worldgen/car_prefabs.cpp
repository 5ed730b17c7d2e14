/*
 * Turns a car's shape and its garage bars into the scene nodes of a drivable police car, and gives
 * civilian cars their looks. extentOf measures a CarShape; policeCarTuning works out torque, gears
 * and drag, policeCarLayout the body box and wheel mounts, and policeCar writes both into one node
 * tree. addWheels serves both kinds of car, with colliders only for the police. Nodes refer to one
 * another by id strings that start with the car's prefix, so an id that is changed has to change
 * in its references as well.
 */
#include "tools/worldgen/car_prefabs.h"

#include <algorithm>
#include <cmath>

#include "game/menu/car_catalog.h"
#include "game/world/asset_names.h"
#include "game/world/car_models.h"

namespace worldgen {

namespace names = game::world::asset_names;
using engine::Vec3;
using game::world::CarShape;

namespace {

// Suspension travel in metres; policeCarLayout takes the settled 9 cm off it to find the mount
// height.
constexpr float kSuspension = 0.24f;
// One wheel carries 9.81 * mass / 4 newtons and the mass cancels against the spring: 9.81 / 4 / 26
// = 0.094 m. policeCarLayout uses the same constant for the mount height, so the hubs stay at the
// right height when it is changed.
constexpr float kSpringPerKg = 26.0f;  // N/m of spring per kg: every car settles the same 9 cm
// Scaled by mass like the spring, so the damping ratio is the same for light and heavy cars. With
// a quarter of the mass on a wheel, critical damping is 2 * sqrt(26 / 4) = 5.1 per kg, and 3.2 is
// about 0.63 of that.
constexpr float kDamperPerKg = 3.2f;

// Limits of a car's shape along its height and length. The huge starting values are the wrong way
// round on purpose, so that the first station replaces them. The cabin limits keep them when no
// station counts as cabin, which leaves cabinFront below cabinBack.
struct Extent {
    float bottom = 1e9f, belt = 0, roof = 0, cabinFront = -1e9f, cabinBack = 1e9f, front = -1e9f, back = 1e9f;
    float roofHalfWidth = 0;
};

// Measures a shape in one pass over its stations. It needs at least one station, because the belt
// height is a mean and divides by their number.
Extent extentOf(const CarShape& s) {
    Extent e;
    float beltSum = 0;
    for (const auto& st : s.stations) {
        e.bottom = std::min(e.bottom, st.bottom);
        beltSum += st.belt;
        e.roof = std::max(e.roof, st.top);
        e.front = std::max(e.front, st.z);
        e.back = std::min(e.back, st.z);
        // A station belongs to the cabin when its top stands more than 25 cm above its belt line.
        // With a belt of 0.9, a top of 1.0 is still bonnet or boot and a top of 1.4 is cabin.
        if (st.top - st.belt > 0.25f) {
            e.cabinFront = std::max(e.cabinFront, st.z);
            e.cabinBack = std::min(e.cabinBack, st.z);
            e.roofHalfWidth = std::max(e.roofHalfWidth, st.topHalfWidth);
        }
    }
    // The belt is averaged while the other heights are extremes, so one high or low station shifts
    // the top of the police body box only a little.
    e.belt = beltSum / static_cast<float>(s.stations.size());
    return e;
}

Json vecField(Vec3 v) { return vec(v); }

// Wheel colliders and their drawn wheels, shared by police and civilian cars.
void addWheels(Node& car, const engine::CarLayout& l, const std::string& wheelAsset, const std::string& prefix,
               bool colliders, std::string* ids) {
    struct Spot {
        const char* name;
        float x, z;
        bool front;
    };
    // x is -1 on the left and z is 1 at the front. The order FL, FR, RL, RR is also the order in
    // which ids is filled, and civilianLooks unpacks it by position.
    const Spot spots[] = {{"FL", -1, 1, true}, {"FR", 1, 1, true}, {"RL", -1, -1, false}, {"RR", 1, -1, false}};
    int k = 0;
    for (const Spot& sp : spots) {
        // The drawn wheel stands with its hub one radius above the ground, where the loaded spring
        // of a police car also holds it, so the wheels do not jump when the simulation starts.
        const Vec3 hub{sp.x * l.track / 2, l.wheelRadius, sp.z * l.wheelBase / 2};
        const std::string modelId = prefix + "wheel-" + sp.name;
        Node model(std::string("WheelModel_") + sp.name);
        model.id(modelId).at(hub);
        model.add("ModelMesh", {{"model", wheelAsset}, {"surface", "matte"}});
        // Without colliders only the track, wheel base and wheel radius of the layout are read, so
        // a caller may leave the rest unset.
        if (colliders) {
            Node wheel(std::string("Wheel_") + sp.name);
            // The collider sits at the top mount, above the drawn hub, and the suspension reaches
            // down from there. It finds its drawn wheel through wheelModel, which has to carry the
            // same id as the model node.
            wheel.at({hub.x, l.mountHeight, hub.z});
            wheel.add("WheelCollider", {{"radius", num(l.wheelRadius)},
                                        {"suspensionDistance", num(l.suspension)},
                                        {"suspensionSpring", num(kSpringPerKg * l.mass)},
                                        {"suspensionDamper", num(kDamperPerKg * l.mass)},
                                        {"steered", sp.front},
                                        {"powered", sp.front ? l.frontDrive : l.rearDrive},
                                        {"handbraked", !sp.front},
                                        {"wheelModel", refTo("#" + modelId)}});
            car.child(std::move(wheel));
        }
        car.child(std::move(model));
        // ids may be null; otherwise it must have room for four strings.
        if (ids) ids[k] = modelId;
        ++k;
    }
}

// The windows or the lamps of a body, drawn over it; `id` names it for references.
Json carPart(const char* name, const std::string& model, const char* surface, const std::string& id) {
    Node n(name);
    // An empty id leaves the node without one, for parts that nothing refers to. Civilian cars use
    // this for their glass and lamps.
    if (!id.empty()) n.id(id);
    // Lamps, drawn with the beacon surface, cast no shadow; the glass does.
    n.add("ModelMesh", {{"model", model}, {"surface", surface}, {"castShadows", std::string(surface) != "beacon"}});
    return n.release();
}

// A glowing lens with a light source at the same spot. The finished Json is returned instead of a
// Node, so the caller can still set its name, id and position.
Json lensLight(const std::string& lens, const std::string& glow, engine::Color light, float range, float intensity) {
    Node n("Lamp");
    n.add("ModelMesh", {{"model", names::lens(lens.c_str())}, {"surface", glow.c_str()}, {"castShadows", false}});
    n.add("Light", {{"type", 1}, {"color", color(light)}, {"range", num(range)}, {"intensity", num(intensity)}});
    return n.release();
}

}  // namespace

// Works backwards from the performance the bars ask for to the engine, gears and drag that give
// it. The order matters: the torque comes first, then the top gear, then the drag that depends on
// both. Fields not set here, such as maxRpm and peakTorqueRpm, keep their CarTuning defaults and
// are read in the formulas.
engine::CarTuning policeCarTuning(int car) {
    const game::CarEntry& bars = game::kCars[static_cast<size_t>(std::clamp(car, 0, game::kCarCount - 1))];
    const CarShape& s = game::world::policeCarShape(car);
    engine::CarTuning t;
    t.mass = s.mass;
    // Power is the engine's power per kilogram, at 5500 rpm.
    constexpr float kDriveline = 0.9f, kPowerRpm = 5500;
    // Power follows the mass, so a heavy car is not slower for its weight. A power bar of 0.5
    // gives 30 + 75 = 105 W per kg, or 126 kW for a car of 1200 kg.
    const float watts = s.mass * (30 + 150 * bars.power);
    const float omega = kPowerRpm * 2 * engine::kPi / 60;
    // Share of the peak torque left at 5500 rpm. The formula gives 1 at peakTorqueRpm and falls
    // with the square of the distance to 0.65 at maxRpm.
    const float curve = 1 - 0.35f * std::pow((kPowerRpm - t.peakTorqueRpm) / (t.maxRpm - t.peakTorqueRpm), 2.0f);
    // Power is torque times angular speed, so the peak torque has to be raised by the loss of the
    // curve for the engine to deliver watts at 5500 rpm.
    t.maxEngineTorque = watts / (omega * curve);
    // Speed: the top gear reaches the top speed at 90% of the revs, and the
    // car's drag takes only half its power there, so it gets there briskly.
    t.topSpeedKmh = 170 + 170 * bars.speed;
    const float v = t.topSpeedKmh / 3.6f;
    const float topRpm = 0.9f * t.maxRpm;
    // Ratio of engine speed to wheel speed at top speed. For example, 6300 rpm is 660 rad/s; with
    // a wheel radius of 0.33 m and 255 km/h (70.8 m/s) the ratio is 660 * 0.33 / 70.8 = 3.07.
    const float top = topRpm * 2 * engine::kPi / 60 * s.wheelRadius / v;
    const float topCurve = 1 - 0.35f * std::pow((topRpm - t.peakTorqueRpm) / (t.maxRpm - t.peakTorqueRpm), 2.0f);
    const float topWatts = t.maxEngineTorque * topCurve * topRpm * 2 * engine::kPi / 60 * kDriveline;
    // Drag force grows with the square of the speed and its power with the cube, hence the
    // division by v three times. The factor gives the air 35% of the wheel power at top speed and
    // leaves the rest for acceleration.
    t.airDrag = 0.35f * topWatts / (v * v * v);
    // Six gears: the first three the same on every car (flat out at 60, 100
    // and 140 km/h), so that power alone decides the sprint; the last three in
    // even steps up to the top gear.
    t.finalDrive = 1;
    // Speed of the tyre's tread at maxRpm with a ratio of 1; dividing it by a road speed gives the
    // ratio that reaches that speed at maxRpm.
    const float redline = t.maxRpm * 2 * engine::kPi / 60 * s.wheelRadius;
    // With finalDrive at 1 these are complete ratios from engine to wheel. At 7000 rpm and a
    // radius of 0.33 m they come to about 14.5, 8.7 and 6.2.
    t.gearRatios = {redline / (60 / 3.6f), redline / (100 / 3.6f), redline / (140 / 3.6f)};
    const float third = t.gearRatios.back();
    // Each step multiplies by the same factor, the cube root of top / third, and the last one
    // lands on top. From 6.22 to 3.07 the factor is 0.79, which gives 4.92, 3.89 and 3.07.
    for (int g = 1; g <= 3; ++g) t.gearRatios.push_back(third * std::pow(top / third, static_cast<float>(g) / 3.0f));
    t.reverseRatio = t.gearRatios.front();
    // Brakes, handbrake and anti-roll grow with the mass, as the drive torque does, so that cars
    // of different weight respond alike.
    t.brakeTorque = 2.6f * s.mass;
    t.handbrakeTorque = 4.0f * s.mass;
    // Handling: grip above all, and quicker, wider steering.
    t.gripFront = t.gripRear = 0.6f + 1.0f * bars.handling;
    // A handling bar from 0 to 1 moves the full lock from 32 to 40 degrees and the lock at high
    // speed from 7 to 11.
    t.maxSteerAngle = 32 + 8 * bars.handling;
    t.highSpeedSteerAngle = 7 + 4 * bars.handling;
    t.steerSpeed = 3 + 2 * bars.handling;
    t.antiRoll = 6 * s.mass;
    t.downforce = 1.0f;
    t.centerOfMass = {0, -0.35f, 0.05f};
    return t;
}

engine::CarLayout policeCarLayout(int car) {
    const CarShape& s = game::world::policeCarShape(car);
    const Extent e = extentOf(s);
    engine::CarLayout l;
    // The box is slightly narrower and shorter than the drawn body and ends at the belt line;
    // policeCar adds a separate box for the cabin.
    l.bodySize = {s.width() * 0.96f, e.belt - e.bottom - 0.05f, (e.front - e.back) * 0.97f};
    // Centre of a box from 5 cm above the underside up to the belt. With bottom 0.2 and belt 0.9
    // the height is 0.65 and the centre 0.575, so it spans 0.25 to 0.9.
    l.bodyLift = (e.belt + e.bottom + 0.05f) * 0.5f;
    l.wheelBase = s.wheelBase;
    l.track = s.track;
    l.wheelRadius = s.wheelRadius;
    l.suspension = kSuspension;
    // The spring holds the car 9 cm into its travel: the hubs then stand a radius above the ground.
    l.mountHeight = s.wheelRadius + kSuspension - 9.81f / 4 / kSpringPerKg;
    l.frontDrive = s.frontDrive;
    l.rearDrive = s.rearDrive;
    l.mass = s.mass;
    return l;
}

std::string policeBodyAsset(int car) { return names::police(car, "body"); }
std::string civilianBodyAsset(int shape, bool criminal, int paint) {
    return names::civilianBody(shape, criminal, paint);
}

// Builds the whole car as one node tree. car must be a valid index, because kCars is read here
// without the clamp that policeCarTuning applies. Components on the root name their targets by id
// before those nodes are built further down.
Json policeCar(int car, const EffectRefs& fx) {
    const CarShape& s = game::world::policeCarShape(car);
    const game::CarEntry& bars = game::kCars[static_cast<size_t>(car)];
    const engine::CarTuning t = policeCarTuning(car);
    const engine::CarLayout l = policeCarLayout(car);
    const Extent e = extentOf(s);
    const std::string p = "car" + std::to_string(car) + "-";
    const Vec3 eyes = s.driverEyes();

    Node root("PoliceCar_" + std::to_string(car));
    root.tag("Player");
    root.add("Rigidbody", {{"mass", num(t.mass)}, {"angularDrag", 0.05}});
    // Copies the tuning field by field, so a new CarTuning value that policeCarTuning sets must be
    // added here to reach the car. maxRpm and peakTorqueRpm are not written: the gear ratios count
    // on the defaults they were worked out from.
    root.add("CarController", {{"playerInput", true},
                               {"deformableParts", Json::array({refTo("#" + p + "body"), refTo("#" + p + "glass"),
                                                                refTo("#" + p + "lamps")})},
                               {"mass", num(t.mass)},
                               {"maxEngineTorque", num(t.maxEngineTorque)},
                               {"airDrag", num(t.airDrag)},
                               {"gearRatios", floatList(t.gearRatios)},
                               {"reverseRatio", num(t.reverseRatio)},
                               {"finalDrive", num(t.finalDrive)},
                               {"topSpeedKmh", num(t.topSpeedKmh)},
                               {"brakeTorque", num(t.brakeTorque)},
                               {"handbrakeTorque", num(t.handbrakeTorque)},
                               {"maxSteerAngle", num(t.maxSteerAngle)},
                               {"highSpeedSteerAngle", num(t.highSpeedSteerAngle)},
                               {"steerSpeed", num(t.steerSpeed)},
                               {"antiRoll", num(t.antiRoll)},
                               {"downforce", num(t.downforce)},
                               {"gripFront", num(t.gripFront)},
                               {"gripRear", num(t.gripRear)},
                               {"centerOfMass", vecField(t.centerOfMass)}});
    root.add("AudioSource", {{"playOnAwake", false}, {"spatialBlend", 0.0}});
    root.add("DriftController", {{"DrivingHands", refTo("#" + p + "hands")},
                                 {"Driver", refTo("#" + p + "driver")},
                                 {"DriftSmoke", refTo("#" + p + "smoke")},
                                 {"fireRate", 3.0}});
    root.add("PlayerResetScriptt", {{"PowerForceCol", num(200 + 300 * bars.power)},
                                    {"SparkEffect", fx.sparks},
                                    {"MetalSound", assetRef("sounds/hit_medium")},
                                    {"MetalPoleSound", assetRef("sounds/hit_large")}});
    root.add("SplineFollower", {{"speed", 30.0}, {"releaseAtEnd", true}});
    root.add("SplineRampInfinity");
    root.add("CarViewPoints", {{"driverSeat", refTo("#" + p + "seat")}, {"bonnet", refTo("#" + p + "bonnet")}});
    root.add("EngineSound", {{"engine", refTo("#" + p + "engine")}});

    // Body and cabin: what rams and gets rammed, and what sparks on walls.
    // The body parts carry the car's tag too: what the car rams learns it was the player.
    auto bodyPart = [&](const char* name, Vec3 centre, Vec3 size, bool drawn) {
        Node n(name);
        n.tag("Player");
        // Only the drawn part gets the id. The lambda runs for the body and the cabin, and the
        // deformableParts reference needs a single target.
        if (drawn) n.id(p + "body");
        n.add("BoxCollider", {{"center", vec(centre)}, {"size", vec(size)}});
        n.add("PlayerCarCollision", {{"SparkEffect", fx.sparks}, {"MetalSound", assetRef("sounds/hit_small")}});
        n.add("AudioSource", {{"playOnAwake", false}, {"spatialBlend", 0.0}});
        if (drawn) {
            n.add("ModelMesh", {{"model", policeBodyAsset(car)}, {"surface", "paint"}});
            n.child(carPart("Glass", names::police(car, "glass"), "glass", p + "glass"));
            n.child(carPart("Lamps", names::police(car, "lamps"), "beacon", p + "lamps"));
        }
        return n.release();
    };
    root.child(bodyPart("Body", {0, l.bodyLift, (e.front + e.back) * 0.5f}, l.bodySize, true));
    // Without a cabin the limits are still the wrong way round, and with one cabin station the
    // length is zero; either way no second box is made.
    if (e.cabinFront > e.cabinBack)
        root.child(bodyPart("Cabin", {0, (e.belt + e.roof) * 0.5f, (e.cabinFront + e.cabinBack) * 0.5f},
                            {e.roofHalfWidth * 2, e.roof - e.belt, e.cabinFront - e.cabinBack}, false));
    addWheels(root, l, names::police(car, "wheel"), p, true, nullptr);

    // The light bar on the roof, its lamps flashing blue and red.
    {
        // The lamps' spread follows the roof, 85% of its full width and at most 1.3 m: a half
        // width of 0.6 gives 1.02, one of 0.8 is cut from 1.36 to 1.3.
        const float length = std::min(1.3f, e.roofHalfWidth * 1.7f);
        Node bar("LightBar");
        bar.at({0, e.roof, s.roofZ()});
        bar.add("ModelMesh", {{"model", names::police(car, "lightbar")}, {"surface", "matte"}});
        bar.add("PoliceLights", {{"LightBlue", refTo("#" + p + "blue")}, {"RedBlue", refTo("#" + p + "red")}});
        for (int side : {-1, 1}) {
            const bool blue = side < 0;
            Json lamp =
                lensLight(blue ? "blue" : "red", blue ? "glow-blue" : "glow-red",
                          blue ? engine::Color{0.2f, 0.35f, 1.0f, 1} : engine::Color{1.0f, 0.1f, 0.08f, 1}, 9, 1.3f);
            // Replaces the name that lensLight gives to its lamps and adds the id that
            // PoliceLights refers to.
            lamp["name"] = blue ? "Blue" : "Red";
            lamp["id"] = p + (blue ? "blue" : "red");
            lamp["position"] = vec({side * length * 0.27f, 0.1f, 0});
            bar.child(std::move(lamp));
        }
        root.child(std::move(bar));
    }
    {
        Node siren("Siren");
        siren.tag("Sirenn").at({0, e.roof, s.roofZ()});
        siren.add("AudioSource", {{"clip", assetRef("sounds/siren")},
                                  {"loop", true},
                                  {"playOnAwake", true},
                                  {"volume", 0.55},
                                  {"spatialBlend", 0.0}});
        root.child(std::move(siren));
    }
    {
        Node engineSound("Engine");
        // The EngineSound component on the root refers to this node. Unlike the siren, its clip
        // does not start by itself.
        engineSound.id(p + "engine");
        engineSound.add("AudioSource", {{"clip", assetRef("sounds/engine")},
                                        {"loop", true},
                                        {"playOnAwake", false},
                                        {"volume", 0.4},
                                        {"spatialBlend", 0.0}});
        root.child(std::move(engineSound));
    }
    // Headlights.
    {
        Node lights("Headlights");
        // Ten centimetres ahead of the nose, so the body does not stand in the lamps' own beams.
        lights.at({0, e.belt - 0.1f, e.front + 0.1f});
        for (int side : {-1, 1}) {
            Node lamp(side < 0 ? "Left" : "Right");
            lamp.at({side * s.width() * 0.33f, 0, 0}, {8, 0, 0});
            lamp.add("Light", {{"type", 2},
                               {"color", color({1.0f, 0.95f, 0.82f, 1})},
                               {"range", 45.0},
                               {"spotAngle", 70.0},
                               {"intensity", 2.2}});
            lights.child(std::move(lamp));
        }
        root.child(std::move(lights));
    }
    // Exhaust flames (tagged "nos" for the nitro) and the drift smoke at the rear wheels.
    {
        Node flames("Exhaust");
        flames.tag("nos").at({0, e.bottom + 0.15f, e.back - 0.05f}, {-90, 0, 0});
        for (int side : {-1, 1}) {
            Node f(side < 0 ? "FlameLeft" : "FlameRight");
            f.at({side * 0.35f, 0, 0});
            // The particles live in the car's space, so the flame stays at the exhaust while the
            // car moves.
            f.add("ParticleSystem", {{"preset", 2},
                                     {"rate", 90.0},
                                     {"lifetime", 0.22},
                                     {"startSpeed", 7.0},
                                     {"startSize", 0.22},
                                     {"startColor", color({0.75f, 0.85f, 1.0f, 1})},
                                     {"endColor", color({1.0f, 0.45f, 0.08f, 0})},
                                     {"gravity", 0.0},
                                     {"spread", 6.0},
                                     {"worldSpace", false}});
            flames.child(std::move(f));
        }
        root.child(std::move(flames));
    }
    {
        Node smoke("DriftSmoke");
        smoke.id(p + "smoke");
        for (int side : {-1, 1}) {
            Node f(side < 0 ? "Left" : "Right");
            // At the rear hubs' x and z but near the ground, where the tyres meet the road.
            f.at({side * l.track / 2, 0.1f, -l.wheelBase / 2});
            f.add("ParticleSystem", {{"preset", 1},
                                     {"rate", 28.0},
                                     {"lifetime", 1.6},
                                     {"startSpeed", 1.2},
                                     {"startSize", 0.9},
                                     {"startColor", color({0.72f, 0.72f, 0.72f, 0.55f})},
                                     {"endColor", color({0.85f, 0.85f, 0.85f, 0})},
                                     {"gravity", -0.05},
                                     {"spread", 40.0}});
            smoke.child(std::move(f));
        }
        root.child(std::move(smoke));
    }
    // The driver, and the hands on the wheel that replace him in the in-car view.
    {
        Node driver("Driver");
        driver.id(p + "driver").at({eyes.x, eyes.y - 0.08f, eyes.z});
        driver.add("ModelMesh", {{"model", names::kDriver}, {"surface", "matte"}});
        root.child(std::move(driver));
        Node hands("DrivingHands");
        // Starts inactive while the driver is shown. The hands sit exactly at the eyes, the same
        // point as the in-car camera.
        hands.id(p + "hands").active(false).at(eyes);
        hands.add("ModelMesh", {{"model", names::police(car, "hands")}, {"surface", "matte"}});
        root.child(std::move(hands));
    }
    // Camera points: a fixed view behind and above, one on the bonnet, the driver's eyes.
    {
        Node views("CameraPoints");
        Node rear("Rear");
        rear.at({0, e.roof + 1.4f, e.back - 4.5f}, {12, 0, 0});
        rear.add("ChildCameraPosition2N", {{"mode", 1}});
        Node bonnet("Bonnet");
        bonnet.id(p + "bonnet").at({0, e.belt + 0.35f, e.cabinFront + 0.3f});
        bonnet.add("ChildCameraPosition2N", {{"mode", 1}});
        Node seat("Driver");
        seat.id(p + "seat").at(eyes);
        seat.add("ChildCameraPosition2N", {{"mode", 2}});
        views.child(std::move(rear)).child(std::move(bonnet)).child(std::move(seat));
        root.child(std::move(views));
    }
    return root.release();
}

// Adds a civilian car's drawn parts to root and returns what the caller needs for colliders and
// references. It adds no collider or rigid body itself. The prefix must differ for each car in a
// scene, because the wheel and brake light ids are built from it.
CivilianParts civilianLooks(Node& root, int shapeIndex, bool criminal, int paint, const std::string& prefix) {
    const CarShape& s = game::world::civilianShape(shapeIndex);
    const Extent e = extentOf(s);
    CivilianParts parts;
    // One box for the whole car up to the roof, where the police car has two. With bottom 0.2 and
    // roof 1.4 it is 1.15 high around 0.8, so it clears the underside and the roof by 2.5 cm each.
    parts.bodySize = {s.width() * 0.96f, e.roof - e.bottom - 0.05f, (e.front - e.back) * 0.97f};
    parts.bodyLift = (e.roof + e.bottom) * 0.5f;
    Node body("Body");
    body.add("ModelMesh", {{"model", civilianBodyAsset(shapeIndex, criminal, paint)}, {"surface", "paint"}});
    body.child(carPart("Glass", names::civilianGlass(shapeIndex), "glass", ""));
    body.child(carPart("Lamps", names::civilianLamps(shapeIndex), "beacon", ""));
    root.child(std::move(body));
    // Only the three fields that addWheels reads for drawn wheels are filled in.
    engine::CarLayout l;
    l.wheelBase = s.wheelBase;
    l.track = s.track;
    l.wheelRadius = s.wheelRadius;
    std::string ids[4];
    addWheels(root, l, names::civilianWheel(shapeIndex), prefix, false, ids);
    parts.wheelFL = ids[0], parts.wheelFR = ids[1], parts.wheelRL = ids[2], parts.wheelRR = ids[3];
    Node brake("BrakeLight");
    parts.brakeLight = prefix + "brake";
    // Inactive until the car brakes. It sits 55% of the way from the underside to the belt and 4
    // cm behind the tail, so the lenses are not buried in the bodywork.
    brake.id(parts.brakeLight).active(false).at({0, e.bottom + 0.55f * (e.belt - e.bottom), e.back - 0.04f});
    for (int side : {-1, 1}) {
        Node lamp(side < 0 ? "Left" : "Right");
        lamp.at({side * s.width() * 0.36f, 0, 0});
        lamp.add("ModelMesh", {{"model", names::lens("brake")}, {"surface", "glow-brake"}, {"castShadows", false}});
        brake.child(std::move(lamp));
    }
    root.child(std::move(brake));
    return parts;
}

}  // namespace worldgen
