// A car's whole tuning travels with its template and comes from scene files.

#include "engine/scene/scene_file.h"
#include "tests/engine/vehicle/vehicle_fixture.h"

namespace vehicle_test {

using Tuning = VehicleScene;

// Fills the template with values off their defaults, so a field that the copy fails to take over
// shows up as a mismatch.
TEST_F(Tuning, TheTemplatesWholeTuningReachesItsCopies) {
    makeCar({0, 0.05f, 0}, 0, "Template");
    CarTuning& t = car->tuning;
    // Every number away from its default.
    t.mass = 1500, t.maxEngineTorque = 500, t.minRpm = 800, t.maxRpm = 6500, t.peakTorqueRpm = 4000;
    t.gearRatios = {3.9f, 2.2f, 1.3f};
    t.finalDrive = 4.1f, t.reverseRatio = 3.5f, t.topSpeedKmh = 180, t.brakeTorque = 2800, t.handbrakeTorque = 4500;
    t.maxSteerAngle = 35, t.highSpeedSteerAngle = 8, t.steerSpeed = 5, t.downforce = 3, t.antiRoll = 6000;
    t.gripFront = 1.1f, t.gripRear = 0.9f, t.centerOfMass = {0, -0.4f, 0.1f}, t.boostTorque = 1.8f;
    t.dentRadius = 0.6f, t.maxDent = 0.3f;
    CarController* original = car;
    // The copy stands 20 m to the side, so the two cars do not overlap.
    GameObject* copy = instantiate(original->gameObject(), {20, 0.05f, 0}, Quat::identity());
    CarController* copied = copy->getComponent<CarController>();
    // Stops here if the copy has no controller, since the next checks dereference it.
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->tuning == original->tuning);
    EXPECT_EQ(copied->tuning.gearRatios, (std::vector<float>{3.9f, 2.2f, 1.3f}));
}

TEST_F(Tuning, ACopyDrivesOnTheTemplatesGears) {
    makeCar({0, 0.05f, 0}, 0, "Template");
    car->tuning.gearRatios = {3.4f, 1.6f};
    GameObject* copy = instantiate(car->gameObject(), {30, 0.05f, 0}, Quat::identity());
    // Takes the template out of the run so that only the copy drives.
    car->gameObject().setActive(false);
    // kmh() reads the fixture's car, so it has to point at the copy before the speed check.
    car = copy->getComponent<CarController>();
    int highest = 0;
    car->playerInput = false;
    // The order is steer, throttle, brake, handbrake, so this is full throttle straight ahead.
    car->controls = {0, 1, 0, 0, false};
    // Steps eight seconds by hand instead of calling run(), because the gear must be sampled after
    // each frame to catch the highest one.
    for (int i = 0; i < 8 * 60; ++i) {
        rt.frame(1.0f / 60);
        highest = std::max(highest, car->gear());
    }
    EXPECT_EQ(highest, 2);  // the default box would be in a higher gear by now
    EXPECT_GT(kmh(), 80);
}

TEST_F(Tuning, SceneFilesSetTheGearsAndTheCentreOfMass) {
    // Whole numbers such as 1 and 4 are mixed in on purpose of coverage: they must load into float
    // fields too.
    const char* scene = R"({ "objects": [ { "name": "Car", "components": [ { "type": "CarController", "fields": {
        "gearRatios": [3.1, 1.9, 1], "finalDrive": 4, "centerOfMass": [0, -0.5, 0.2], "maxRpm": 6800 } } ] } ] })";
    SceneLoadResult r = loadSceneText(scene, "car.json");
    ASSERT_TRUE(r.ok) << r.error;
    auto* c = find("Car")->getComponent<CarController>();
    EXPECT_EQ(c->tuning.gearRatios, (std::vector<float>{3.1f, 1.9f, 1.0f}));
    EXPECT_FLOAT_EQ(c->tuning.finalDrive, 4.0f);
    EXPECT_EQ(c->tuning.centerOfMass, Vec3(0, -0.5f, 0.2f));
    EXPECT_FLOAT_EQ(c->tuning.maxRpm, 6800.0f);
}

}  // namespace vehicle_test
