// Road traffic: the route and its waypoint debounce, the player's first ram
// against later ones, bumps between AI cars, the scripted list cars and their
// sensors, the low-memory switch and the wheels that follow their colliders.

#include "engine/vehicle/wheel_collider.h"
#include "game/ai/AIWheelCarScript.h"
#include "game/ai/AIWheelScript2.h"
#include "game/ai/CarzAi.h"
#include "game/ai/CarzAi2.h"
#include "game/ai/TrafficAI.h"
#include "game/ai/TrafficOffOnLowDev.h"
#include "tests/game/ai/ai_fixture.h"

namespace ai_test {
namespace {

using engine::Prefs;
using game::TrafficAI;

// Handles to one traffic car. The pointers start null so that a test can declare a Traffic outside
// the load callback, fill it inside and keep using it afterwards. agent() and body() look the
// component up on each call, so neither works before traffic() has set the car.
struct Traffic {
    GameObject* car = nullptr;
    TrafficAI* script = nullptr;
    GameObject* brake = nullptr;
    engine::NavMeshAgent* agent() const { return car->getComponent<engine::NavMeshAgent>(); }
    engine::Rigidbody* body() const { return car->getComponent<engine::Rigidbody>(); }
};

// Each test calls this from inside its load callback, so the whole scene, route included, is in
// place before the first frame. The script's fields are written straight after the component is
// added, with no frame in between. startPoint is an index into the route's points, counted from 0.
Traffic traffic(AiScene& s, GameObject* pathGroup, Vec3 at, float speed, int startPoint = 0) {
    Traffic t;
    t.car = s.aiCar("TrafficCar", "AICar", at, speed);
    t.brake = AiScene::part("BrakeLight", t.car);
    t.script = t.car->addComponent<TrafficAI>();
    t.script->BrakeLight = t.brake;
    t.script->PathGroup = &pathGroup->transform();
    t.script->StartPointIndex = startPoint;
    t.script->SparkEffect = s.spark;
    t.script->MetalSound = s.metal;
    return t;
}

TEST(TrafficAI, FirstRamThrowsItUpWithTheForceOfThePlayersCar) {
    struct Case {
        int car;
        float sceneForce;
        float force;
    };
    // Cars 1, 3, 4, 5 and 6 replace the scene's force with their own, while 0, 2 and 7 keep what
    // the scene set. Car 2 appears with both 200 and 250 to tell a kept value from a fixed 200.
    const Case cases[] = {{0, 200, 200}, {1, 200, 500}, {2, 200, 200}, {2, 250, 250}, {3, 200, 270},
                          {4, 200, 300}, {5, 200, 350}, {6, 200, 400}, {7, 230, 230}};
    for (const Case& c : cases) {
        SCOPED_TRACE("car " + std::to_string(c.car));
        AiScene s;
        // Stored before the scene loads, so the script finds the chosen car however early it reads
        // it.
        Prefs::setInt(keys::CarSelDB, c.car);
        Traffic t;
        s.load([&] {
            // The only route point is where the car already stands and its speed is 0, so whatever
            // moves it afterwards is the ram.
            t = traffic(s, AiScene::route("Path", {{0, 0, 0}}), {0, 0, 0}, 0);
            t.script->PowerForceCol = c.sceneForce;
        });
        s.run(0.1f);
        EXPECT_EQ(t.script->PowerForceCol, c.force);
        EXPECT_TRUE(t.body()->isKinematic()) << "on its agent";

        ASSERT_TRUE(s.ram(t.car));
        EXPECT_FALSE(t.script->CollBoolFirstTime);
        EXPECT_FALSE(t.agent()->enabled());
        EXPECT_FALSE(t.body()->isKinematic());
        EXPECT_GT(t.car->transform().position().y, 0.9f) << "lifted a unit";
        // The lift acts over one physics step: force × 0.02 s, less gravity's share.
        EXPECT_NEAR(t.body()->velocity().y, c.force * kStep - 9.81f * kStep * 2, 0.3f);
        EXPECT_EQ(countNamed("Spark(Clone)"), 1);
        EXPECT_EQ(t.car->getComponent<engine::AudioSource>()->oneShotCount(), 1);
    }
}

TEST(TrafficAI, LaterRamsPushItUpAndBackAndItNeverDrivesAgain) {
    AiScene s;
    Prefs::setInt(keys::CarSelDB, 4);
    Traffic t;
    s.load([&] { t = traffic(s, AiScene::route("Path", {{0, 0, 0}, {0, 0, 30}}), {0, 0, 0}, 0); });
    s.run(0.1f);
    ASSERT_TRUE(s.ram(t.car));
    // The throw comes at once but the script outlives it briefly: the ram switches off the agent,
    // and only 0.2 s later does the script switch itself off.
    EXPECT_TRUE(t.script->enabled());
    s.run(0.2f);
    EXPECT_FALSE(t.script->enabled()) << "lets go of its route 0.2 s after the ram";

    // A light, floating body shows the push of one physics step exactly.
    t.body()->setMass(1);
    t.body()->setUseGravity(false);
    // Clears the speed left over from the first ram, so the velocity read below comes from the
    // second contact alone.
    t.body()->setVelocity({});
    s.rt.frame(kStep);
    // Taken just before the second contact. The push alone raises the car about 2 × 0.02 = 0.04 in
    // a step, whereas the first ram's lift was about a whole unit, so a rise under 0.2 rules out
    // another lift.
    const float height = t.car->transform().position().y;
    s.touch(t.car, s.player);  // the push acts in the step after the contact
    s.rt.frame(kStep);
    const Vec3 v = t.body()->velocity();
    // At mass 1 a force of 100 over 0.02 s gives 2 up, and -300 gives -6 along z.
    EXPECT_NEAR(v.y, 100 * kStep, 0.05f);
    EXPECT_NEAR(v.z, -300 * kStep, 0.05f);
    EXPECT_LT(t.car->transform().position().y - height, 0.2f) << "not lifted again";
    EXPECT_FALSE(t.agent()->enabled());
    s.run(5.0f);
    EXPECT_FALSE(t.agent()->enabled());
    // Five seconds on, the spark copies made by the rams have been removed as well.
    EXPECT_EQ(countNamed("Spark(Clone)"), 0);
}

TEST(TrafficAI, BumpsIntoAiCarsSlowItToTwoAndItDrivesOnAtTwelve) {
    struct Case {
        const char* tag;
        bool slows;
    };
    // The tags are compared by exact case: "AICar" slows the traffic, "AiCar" does not.
    const Case cases[] = {{"AICar", true}, {"EnemyCar", true}, {"AiCar", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        AiScene s;
        Traffic t;
        // The single point lies 70 units ahead. Even the row that never slows covers only about 8
        // × 6.6 = 53 units in the timed runs, so arriving cannot be what changes the speed.
        s.load([&] { t = traffic(s, AiScene::route("Path", {{0, 0, 35}}), {0, 0, -35}, 8); });
        s.run(1.5f);
        EXPECT_NEAR(t.agent()->velocity().magnitude(), 8, 0.5f);
        s.player->setTag(c.tag);
        ASSERT_TRUE(s.ram(t.car));
        EXPECT_EQ(t.agent()->speed, c.slows ? 2.0f : 8.0f);
        EXPECT_TRUE(t.agent()->enabled()) << "only the player throws it";
        s.run(1.0f);
        EXPECT_NEAR(t.agent()->velocity().magnitude(), c.slows ? 2 : 8, 0.5f);
        // Crawling at 2 is still driving, so the brake light stays off.
        EXPECT_FALSE(t.brake->activeSelf());
        s.run(3.6f);
        // By 4.6 s after the bump the slowed car is set to 12, not to the 8 it had before. The
        // unaffected car keeps its 8.
        EXPECT_EQ(t.agent()->speed, c.slows ? 12.0f : 8.0f);
        s.run(0.5f);
        EXPECT_NEAR(t.agent()->velocity().magnitude(), c.slows ? 12 : 8, 0.5f);
    }
}

TEST(TrafficAI, WaypointsWithinThreeTenthsOfASecondMoveTheRouteOnOnce) {
    AiScene s;
    Traffic t;
    s.load([&] {
        // The car starts at index 1, heading for z = 20. At 10 units a second it meets the third
        // zone about 1.2 s after the first, far outside the 0.3 s window, so that one counts
        // again.
        t = traffic(s, AiScene::route("Path", {{0, 0, -20}, {0, 0, 20}, {0, 0, 30}, {0, 0, 35}}), {0, 0, -30}, 10, 1);
        AiScene::zone("Waypoint", {0, 0, 0}, {6, 4, 1});
        AiScene::zone("Waypoint", {0, 0, 2.5f}, {6, 4, 1});  // entered 0.25 s after the first
        AiScene::zone("Waypoint", {0, 0, 12}, {6, 4, 1});
    });
    // At z = 5 the car is past the first two zones but short of the third: two entries, yet the
    // index has gone only from 1 to 2.
    ASSERT_TRUE(s.runUntil(5.0f, [&] { return t.car->transform().position().z > 5; }));
    EXPECT_EQ(t.script->i, 2);
    ASSERT_TRUE(s.runUntil(5.0f, [&] { return t.car->transform().position().z > 15; }));
    EXPECT_EQ(t.script->i, 3);
    EXPECT_LT(engine::distance(t.agent()->destination(), {0, 0, 35}), 0.1f);
}

TEST(TrafficAI, RouteIsEveryActivePointBelowItsGroupInHierarchyOrder) {
    AiScene s;
    Traffic t;
    s.load([&] {
        auto* group = GameObject::create("PathGroup");
        auto* a = GameObject::create("A", group);
        GameObject::create("A1", a);
        GameObject::create("A2", a);
        auto* b = GameObject::create("B", group);
        // B1 is active itself but sits below an inactive parent, so it drops out of the route
        // together with B. The group is not a point of its own route either.
        b->setActive(false);
        GameObject::create("B1", b);
        GameObject::create("C", group);
        t = traffic(s, group, {0, 0, 0}, 0);
    });
    s.rt.frame(kStep);
    std::vector<std::string> names;
    for (const auto& p : t.script->path) names.push_back(p->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "A2", "C"}));
}

TEST(TrafficAI, DrivesItsLoopRoundThroughTheWaypoints) {
    AiScene s;
    Traffic t;
    const Vec3 corners[] = {{-15, 0, -15}, {15, 0, -15}, {15, 0, 15}, {-15, 0, 15}};
    s.load([&] {
        t = traffic(s, AiScene::route("Path", {corners[0], corners[1], corners[2], corners[3]}), {-15, 0, -28}, 12);
        for (Vec3 p : corners) AiScene::zone("Waypoint", p, {5, 4, 5});
    });
    // Starts with the index as it is before the first frame, and afterwards only changes are
    // recorded. Six entries take the car through all four corners and past the wrap from 3 to 0,
    // about 133 units or 11 s at speed 12, well within the 30 s limit.
    std::vector<int> seen{t.script->i};
    float nearest[4] = {1e9f, 1e9f, 1e9f, 1e9f};
    s.runUntil(30.0f, [&] {
        if (t.script->i != seen.back()) seen.push_back(t.script->i);
        const Vec3 p = t.car->transform().position();
        // The index moves on when the car enters a zone, which reaches 2.5 units from its corner
        // along each axis, so the car may turn off before the point itself. The limit of 4 below
        // allows for that.
        for (int k = 0; k < 4; ++k) nearest[k] = std::min(nearest[k], engine::distance(p, corners[k]));
        return seen.size() >= 6;
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    for (int k = 0; k < 4; ++k) EXPECT_LT(nearest[k], 4.0f) << "passed corner " << k;
    // The brake light is off while it drives and on once it is held.
    EXPECT_FALSE(t.brake->activeSelf());
    // Stopping the agent by its speed leaves the script running, and one frame is enough for it to
    // light the brake.
    t.agent()->speed = 0;
    s.rt.frame(kStep);
    EXPECT_TRUE(t.brake->activeSelf());
}

TEST(TrafficOffOnLowDev, SwitchesTrafficOffBelowThePlatformsMemoryLimit) {
    struct Case {
        engine::PlatformKind platform;
        int memoryMB;
        bool on;
    };
    using engine::PlatformKind;
    // The limit itself still counts as low: 1024 on Android and 512 on iPhone switch traffic off,
    // one megabyte more leaves it on. A reading of 0 also leaves it on, and Desktop keeps its
    // traffic even at 256.
    const Case cases[] = {
        {PlatformKind::Android, 1024, false}, {PlatformKind::Android, 1025, true}, {PlatformKind::Android, 0, true},
        {PlatformKind::Android, 300, false},  {PlatformKind::IPhone, 512, false},  {PlatformKind::IPhone, 513, true},
        {PlatformKind::IPhone, 0, true},      {PlatformKind::Desktop, 256, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::platform::kindName(c.platform)) + " " + std::to_string(c.memoryMB));
        AiScene s;
        // Platform and memory are set before the load, so the component already sees them when it
        // is created.
        engine::platform::setKind(c.platform);
        engine::platform::setSystemMemoryMB(c.memoryMB);
        GameObject* group = nullptr;
        s.load([&] {
            group = GameObject::create("TrafficGroup");
            GameObject::create("TrafficCar", group);
            group->addComponent<game::TrafficOffOnLowDev>();
        });
        s.rt.frame(kStep);
        EXPECT_EQ(group->activeSelf(), c.on);
    }
    // These settings are not part of the AiScene, so without the reset the last row's platform and
    // memory would carry over into later tests.
    engine::platform::resetForTests();
}

// A scripted list car with a sensor volume in front of it.
template <class Car>
Car* listCar(AiScene&, Vec3 at, std::initializer_list<Vec3> points) {
    auto* go = GameObject::create("ListCar");
    go->transform().setPosition(at);
    auto* body = go->addComponent<engine::Rigidbody>();
    // Kinematic, so forces and gravity leave the car alone and its position changes only as the
    // script moves it.
    body->setKinematic(true);
    auto* sensor = GameObject::create("Sensor", go);
    sensor->transform().setLocalPosition({0, 1, 0});
    auto* box = sensor->addComponent<engine::BoxCollider>();
    // Around its centre one unit above the car's origin, the box reaches 1.5 units to each side,
    // ahead and behind, and from 0 to 2 in height.
    box->size = {3, 2, 3};
    box->isTrigger = true;
    auto* car = go->addComponent<Car>();
    car->Target1 = game::ai::childrenOf(AiScene::route("Points", points));
    car->Wheel_FL = GameObject::create("Wheel", go);
    return car;
}

TEST(CarzAi, LoopsItsPointsFacingAheadAndRestartsFromItsMarker) {
    AiScene s;
    game::CarzAi* car = nullptr;
    GameObject* marker = nullptr;
    s.load([&] {
        car = listCar<game::CarzAi>(s, {0, 0, 0}, {{0, 0, 8}, {8, 0, 8}});
        marker = GameObject::create("CarStartPosCube");
        marker->transform().setPositionAndRotation({-5, 0, 0}, engine::Quat::euler(0, 90, 0));
        car->CarStartPosCube = marker;
        car->AiCarModel = &car->gameObject();
    });
    engine::Transform& self = car->transform();
    s.rt.frame(kStep);
    // The car has its full speed from the first frame, without building it up: 8 × 0.02 = 0.16
    // units.
    EXPECT_NEAR(self.position().z, 8 * kStep, 1e-4f);
    ASSERT_TRUE(s.runUntil(2.0f, [&] { return car->i == 1; }));
    // The first point is 8 units away at speed 8, hence one second.
    EXPECT_NEAR(engine::Time::time(), 1.0f, 0.05f);
    s.run(0.5f);
    // The second point lies straight along +x from the first, which is a yaw of 90. Half a second
    // takes the car 4 of the 8 units, so it is still on that leg when checked.
    EXPECT_NEAR(self.eulerAngles().y, 90, 5) << "turned toward the next point";
    EXPECT_NEAR(self.eulerAngles().x, 0, 1e-3f);
    EXPECT_NEAR(self.eulerAngles().z, 0, 1e-3f);
    EXPECT_GT(car->Wheel_FL->transform().localEulerAngles().x, 0);
    // After the last point it is back on its marker, heading for the first.
    ASSERT_TRUE(s.runUntil(1.0f, [&] { return engine::distance(self.position(), {-5, 0, 0}) < 0.5f; }));
    EXPECT_EQ(car->i, 0);
}

TEST(CarzAi, SensorWaitsForThePlayerAndAiCarsButNotTraffic) {
    struct Case {
        const char* tag;
        bool waits;
    };
    // "AiCar" is what the sensor waits for; the traffic's "AICar" is another tag.
    const Case cases[] = {{"Player", true}, {"AiCar", true}, {"AICar", false}, {"Untagged", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        AiScene s;
        game::CarzAi* car = nullptr;
        // The point is 30 units off and the car drives less than 5 in this test, so it never
        // reaches the end of its list.
        s.load([&] { car = listCar<game::CarzAi>(s, {0, 0, 0}, {{0, 0, 30}}); });
        s.rt.frame(kStep);
        s.player->setTag(c.tag);
        // Placed relative to the car, which has already moved a step, and at the height of the
        // sensor's centre.
        s.player->transform().setPosition(car->transform().position() + Vec3{0, 1, 2});
        s.rt.frame(kStep);
        s.rt.frame(kStep);
        EXPECT_EQ(car->speed, c.waits ? 0.0f : 8.0f);
        const float z = car->transform().position().z;
        s.run(0.5f);
        // Compared exactly on purpose: a waiting car must not creep at all, while the others cover
        // about 4 units in the half second.
        EXPECT_EQ(car->transform().position().z == z, c.waits);
        s.park();
        s.rt.frame(kStep);
        EXPECT_EQ(car->speed, 8.0f) << "on its way once the sensor is clear";
    }
}

TEST(CarzAi2, WaitsForThePlayerThenRunsItsPointsOnceAndIsGone) {
    AiScene s;
    game::CarzAi2* car = nullptr;
    s.load([&] { car = listCar<game::CarzAi2>(s, {0, 0, 0}, {{0, 0, 4}, {0, 0, 8}}); });
    // Cleared after the load, so the line looked for below has to come from the frames of this
    // test.
    engine::log::clearRecord();
    s.rt.frame(kStep);
    s.player->transform().setPosition({0, 1, 2});
    s.run(0.1f);
    EXPECT_EQ(car->speed, 0.0f);
    EXPECT_TRUE(engine::log::contains("CarsPlayer"));
    s.run(1.0f);
    // One step is 0.16 and two would be 0.32, so the car drove for a single frame before it
    // stopped.
    EXPECT_LT(car->transform().position().z, 0.2f);
    const float held = car->transform().position().z;
    s.park();
    const float going = engine::Time::time();
    s.rt.frame(kStep);
    EXPECT_EQ(car->speed, 8.0f);
    // The car is looked up by name because its pointer must not be used once the object is gone.
    ASSERT_TRUE(s.runUntil(2.0f, [&] { return countNamed("ListCar") == 0; }));
    // Both points lie on one line, so 8 - held is all that remains: from 0.16 that is 7.84 units,
    // or 0.98 s. The tolerance is three steps.
    EXPECT_NEAR(engine::Time::time() - going, (8 - held) / 8, 0.06f);
}

TEST(AIWheelCarScript, WheelFollowsItsColliderOntoTheGround) {
    struct Case {
        const char* name;
        bool late;        // AIWheelCarScript (after the frame's updates) or AIWheelScript2
        float colliderY;  // the ground's top is at 0
        float wheelY;
    };
    // From 0.5 the wheel needs to drop 0.15 to rest its 0.35 radius on the ground, within the 0.2
    // of travel. From 5 it hangs at the full travel, 5 - 0.2 = 4.8.
    const Case cases[] = {
        {"on the ground, late", true, 0.5f, 0.35f},
        {"on the ground, every frame", false, 0.5f, 0.35f},
        {"out of reach: end of travel", true, 5, 4.8f},
        {"out of reach, every frame", false, 5, 4.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiScene s;
        engine::WheelCollider* collider = nullptr;
        GameObject* wheel = nullptr;
        s.load([&] {
            auto* car = GameObject::create("AiCarBody");
            car->transform().setPosition({3, c.colliderY, 3});
            collider = GameObject::create("WheelCollider", car)->addComponent<engine::WheelCollider>();
            collider->radius = 0.35f;
            collider->suspensionDistance = 0.2f;
            // The wheel is no child of the car, so it reaches the collider's place only if its
            // script puts it there.
            wheel = GameObject::create("Wheel");
            if (c.late)
                wheel->addComponent<game::AIWheelCarScript>()->mywheelCollider = collider;
            else
                wheel->addComponent<game::AIWheelScript2>()->mywheelCollider = collider;
        });
        collider->rpm_ = 60;  // a turn a second
        collider->steerAngle_ = 20;
        s.rt.frame(kStep);
        s.rt.frame(kStep);
        const Vec3 p = wheel->transform().position();
        EXPECT_NEAR(p.y, c.wheelY, 1e-3f);
        EXPECT_NEAR(p.x, 3, 1e-4f);
        const Vec3 e = wheel->transform().localEulerAngles();
        // One turn a second is 7.2 degrees a step, so two frames add up to 14.4. The steering
        // angle is taken over as it is, not added up.
        EXPECT_NEAR(e.x, 2 * 360 * kStep, 0.05f);
        EXPECT_NEAR(e.y, 20, 0.05f);
    }
}

}  // namespace
}  // namespace ai_test
