// The criminal cars of cop chase: health per ram by level and car, smoke and
// brake light, the ram cycle's course changes, the route triggers, the
// helicopter's spotlight zones and the pinned body after a ram.

#include "engine/vehicle/car_controller.h"
#include "game/ai/AiCarCrashDestination.h"
#include "game/ai/CarCrashAii.h"
#include "game/ai/CarCrashDestination.h"
#include "game/ai/CarCrashWaypoints.h"
#include "tests/game/ai/ai_fixture.h"

namespace ai_test {
namespace {

using engine::Prefs;
using game::CarCrashDestination;

// Pointers that own nothing, filled by criminal() inside load(). The bar is an image whose fill
// amount is the health, 1 when full and 0 when the criminal is beaten.
struct Criminal {
    GameObject* car = nullptr;
    CarCrashDestination* script = nullptr;
    engine::Image* bar = nullptr;
    GameObject* brake = nullptr;
    GameObject* smoke = nullptr;
    engine::NavMeshAgent* agent() const { return car->getComponent<engine::NavMeshAgent>(); }
};

// A criminal at `at` with its route; speed 0 keeps it where it is for rams.
Criminal criminal(AiScene& s, GameObject* route, Vec3 at, int speed, int startPoint = 0) {
    // The agent's speed and the first route point come from the script's own fields, CarMaxSpeedd
    // and StartPointIndex, and not from the aiCar() call. The smoke part begins hidden, so the
    // tests can see when it first appears.
    Criminal c;
    c.car = s.aiCar("Criminal", "EnemyCar", at);
    c.brake = AiScene::part("BrakeLight", c.car);
    c.smoke = AiScene::part("Smoke", c.car, false);
    c.bar = AiScene::healthBar();
    c.script = c.car->addComponent<CarCrashDestination>();
    c.script->ParentPathObjj = route;
    c.script->Healthbar = c.bar;
    c.script->BrakeLight = c.brake;
    c.script->Smoke = c.smoke;
    c.script->SparkEffect = s.spark;
    c.script->MetalSound = s.metal;
    c.script->CarMaxSpeedd = speed;
    c.script->StartPointIndex = startPoint;
    return c;
}

// Returns the number of rams it took, or -1 when one failed to land. The cap of 20 ends the loop
// if the bar never empties, and neither value matches a table entry, so both fail the caller's
// check.
int ramsToEmpty(AiScene& s, GameObject* target, engine::Image* bar) {
    int rams = 0;
    while (bar->fillAmount() > 0 && rams < 20) {
        if (!s.ram(target)) return -1;
        ++rams;
    }
    return rams;
}

struct RamCase {
    // level and car are the stored choices that select the health taken per ram. rams is the count
    // that empties a full bar.
    int level, car;
    float sceneShare;  // the scene's value, kept where the table has no row
    int rams;
};

TEST(CarCrashDestination, RamsToEmptyTheBarByLevelAndCar) {
    // Where there is a row it wins over the scene's value: level 20 with car 7 takes 10 rams
    // although 0.25 would need 4. Level 5 with car 7 has no row, so there 0.25 does give 4. Level
    // 1 takes 3 rams with either car tried.
    const RamCase cases[] = {
        {1, 0, 0.1f, 3},  {1, 7, 0.1f, 3},  {5, 0, 0.1f, 10}, {5, 1, 0.1f, 6},  // 0.2: a float remainder
        {5, 2, 0.1f, 8},  {5, 3, 0.1f, 8},  {5, 4, 0.1f, 7},  {5, 5, 0.1f, 7},   {5, 6, 0.1f, 6},    {5, 7, 0.1f, 10},
        {5, 7, 0.25f, 4}, {19, 1, 0.1f, 7}, {20, 6, 0.1f, 7}, {19, 3, 0.1f, 10}, {20, 7, 0.25f, 10}, {9, 1, 0.1f, 6},
    };
    for (const RamCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", car " + std::to_string(c.car));
        AiScene s;
        // The chosen level and car are stored before the scene loads, so the script finds them
        // whenever it looks them up.
        Prefs::setInt(keys::LevelSelDB, c.level);
        Prefs::setInt(keys::CarSelDB, c.car);
        Criminal crim;
        s.load([&] { crim = criminal(s, AiScene::route("Route", {{0, 0, 0}}), {0, 0, 0}, 10); });
        // Written before the first frame and therefore before the first ram. It only shows in the
        // result for level and car pairs without a row.
        crim.script->HealthBarFallAmount = c.sceneShare;
        s.run(0.1f);
        EXPECT_EQ(crim.bar->fillAmount(), 1.0f);
        EXPECT_EQ(ramsToEmpty(s, crim.car, crim.bar), c.rams);
        // Emptied: the criminal stops for good, brake light on.
        s.run(2.0f);
        // Two seconds is longer than the 1.5 s after which an ordinary ram gives the speed back,
        // so a criminal that recovered by mistake would be moving again here.
        EXPECT_EQ(crim.agent()->speed, 0.0f);
        EXPECT_TRUE(crim.agent()->isStopped());
        EXPECT_TRUE(crim.brake->activeSelf());
    }
}

TEST(CarCrashAii, RamsToEmptyTheBarWithItsOwnTable) {
    // Compare with the table above: level 19 with car 1 takes 6 rams here and 7 there, and level 1
    // with car 0 falls back to the scene's 0.1, which makes 10. The two scripts must not be
    // changed as if they shared their values.
    const RamCase cases[] = {
        {1, 0, 0.1f, 10},  // no first-level row
        {1, 4, 0.1f, 7},  {9, 1, 0.1f, 7}, {11, 6, 0.1f, 7}, {11, 2, 0.1f, 10}, {19, 1, 0.1f, 6}, {5, 7, 0.25f, 4},
    };
    for (const RamCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", car " + std::to_string(c.car));
        AiScene s;
        Prefs::setInt(keys::LevelSelDB, c.level);
        Prefs::setInt(keys::CarSelDB, c.car);
        GameObject* car = nullptr;
        game::CarCrashAii* script = nullptr;
        engine::Image* bar = nullptr;
        s.load([&] {
            car = s.aiCar("Criminal", "EnemyCar", {0, 0, 0});
            // With the agent off and the body kinematic, neither steering nor the impact moves the
            // car, so the rams meet it in the same place.
            car->getComponent<engine::NavMeshAgent>()->setEnabled(false);
            car->getComponent<engine::Rigidbody>()->setKinematic(true);
            bar = AiScene::healthBar();
            script = car->addComponent<game::CarCrashAii>();
            script->Healthbar = bar;
            script->HealthBarFallAmount = c.sceneShare;
        });
        s.run(0.1f);
        EXPECT_EQ(ramsToEmpty(s, car, bar), c.rams);
        // Pinned to the road from the first ram on, for good.
        s.run(2.0f);
        // CarCrashDestination frees its body 1.5 s after a ram. This script does not, so after 2 s
        // the vertical position is still frozen.
        EXPECT_EQ(car->getComponent<engine::Rigidbody>()->constraints(), engine::kFreezePositionY);
    }
}

TEST(CarCrashDestination, SmokeFromTheRamThatBringsHealthToThreeTenths) {
    struct Case {
        int car;
        int smokeFrom;  // the ram that first shows the smoke
    };
    // 0.14 a ram leaves 0.30000007 after five: the sixth brings the smoke.
    const Case cases[] = {{0, 7}, {3, 6}, {4, 5}, {1, 4}};
    // Smoke needs health of three tenths or less. At 0.1 a ram the seventh gets there; at 0.2
    // three rams leave 0.4 and the fourth leaves 0.2.
    for (const Case& c : cases) {
        SCOPED_TRACE("car " + std::to_string(c.car));
        AiScene s;
        Prefs::setInt(keys::LevelSelDB, 5);
        Prefs::setInt(keys::CarSelDB, c.car);
        Criminal crim;
        s.load([&] { crim = criminal(s, AiScene::route("Route", {{0, 0, 0}}), {0, 0, 0}, 10); });
        s.run(0.1f);
        // Checking after each ram until the bar is empty shows both that the smoke does not come
        // early and that it stays. A ram that fails to land ends the test, so the loop cannot run
        // on.
        for (int ram = 1; crim.bar->fillAmount() > 0; ++ram) {
            ASSERT_TRUE(s.ram(crim.car));
            EXPECT_EQ(crim.smoke->activeSelf(), ram >= c.smokeFrom) << "after ram " << ram;
        }
        s.run(1.0f);
        EXPECT_TRUE(crim.smoke->activeSelf()) << "never hidden again";
    }
}

TEST(CarCrashDestination, RamFeedbackPinsTheBodyThenFreesIt) {
    AiScene s;
    // Only the level is set here. With no car chosen, each ram takes 0.1, which the fill values
    // below depend on.
    Prefs::setInt(keys::LevelSelDB, 5);
    Criminal crim;
    GameObject* traffic = nullptr;
    s.load([&] {
        crim = criminal(s, AiScene::route("Route", {{0, 0, 0}}), {0, 0, 0}, 10);
        // The traffic car waits 10 units off on both axes, so it takes no part until the test
        // makes the two cars touch.
        traffic = s.aiCar("Traffic", "AICar", {10, 0, 10});
    });
    s.run(0.1f);
    auto* body = crim.car->getComponent<engine::Rigidbody>();
    auto* audio = crim.car->getComponent<engine::AudioSource>();
    EXPECT_FALSE(crim.brake->activeSelf()) << "driving";

    ASSERT_TRUE(s.ram(crim.car));
    EXPECT_NEAR(crim.bar->fillAmount(), 0.9f, 1e-6f);
    // The first of three stages. The height is frozen at once, everything is frozen by 1 s, and by
    // 1.5 s the body is free and the agent has its speed of 10 back. The runs of 0.5 s below step
    // through them in that order.
    EXPECT_EQ(body->constraints(), engine::kFreezePositionY);
    EXPECT_EQ(countNamed("Spark(Clone)"), 1);
    EXPECT_EQ(engine::platform::vibrationCount(), 1);
    EXPECT_EQ(audio->oneShotCount(), 1);
    EXPECT_EQ(audio->lastOneShot(), s.metal);
    s.run(0.5f);
    EXPECT_EQ(countNamed("Spark(Clone)"), 0) << "gone after 0.45 s";
    s.run(0.5f);
    // The whole body is held here, rotation included. If this stage were not followed by the
    // release, the criminal could never drive on.
    EXPECT_EQ(body->constraints(), engine::kFreezeAll);
    s.run(0.5f);
    EXPECT_EQ(body->constraints(), engine::kConstraintsNone);
    EXPECT_EQ(crim.agent()->speed, 10.0f);

    // Sound and vibration off: the ram still counts, silently.
    Prefs::setString(keys::Sound_Status, "False");
    Prefs::setString(keys::Vibration, "False");
    ASSERT_TRUE(s.ram(crim.car));
    EXPECT_NEAR(crim.bar->fillAmount(), 0.8f, 1e-6f);
    // Both counts are totals since the start, so staying at 1 means the second ram added nothing.
    EXPECT_EQ(engine::platform::vibrationCount(), 1);
    EXPECT_EQ(audio->oneShotCount(), 1);

    // Only the player's car takes health.
    s.touch(crim.car, traffic);
    s.run(0.1f);
    EXPECT_NEAR(crim.bar->fillAmount(), 0.8f, 1e-6f);
    // The counter stands at 2 for the player's two rams. The traffic car's touch moved neither the
    // health nor the ram cycle.
    EXPECT_EQ(crim.script->crashcounter, 2);
}

struct CycleCase {
    const char* name;
    // start goes into StartPointIndex, and the index is checked against it before the first ram.
    int points;
    int start;
    int after[5];  // the route point after each of five rams
    bool back[5];  // Path2bool after each ram
};

TEST(CarCrashDestination, RamCycleChangesCourse) {
    // Ram 1 keeps the index, rams 2 and 4 go on by one, and ram 3 goes back by one from 3 or more
    // and on by one otherwise. Passing the end wraps: from 4 of five points the course is 4, 0, 1,
    // 2, 2. The flag is set only between rams 3 and 4.
    const CycleCase cases[] = {
        {"long route", 6, 3, {3, 4, 3, 4, 4}, {false, false, true, false, false}},
        {"short of the third point it goes on", 6, 1, {1, 2, 3, 4, 4}, {false, false, true, false, false}},
        {"at the last point", 5, 4, {4, 0, 1, 2, 2}, {false, false, true, false, false}},
        {"two points", 2, 1, {1, 0, 1, 0, 0}, {false, false, true, false, false}},
        {"one point", 1, 0, {0, 0, 0, 0, 0}, {false, false, true, false, false}},
        {"no points", 0, 0, {0, 0, 0, 0, 0}, {false, false, true, false, false}},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        AiScene s;
        Criminal crim;
        s.load([&] {
            auto* route = AiScene::route("Route", {});
            for (int k = 0; k < c.points; ++k)
                GameObject::create("P", route)->transform().setPosition({-20.0f + 8.0f * static_cast<float>(k), 0, 20});
            crim = criminal(s, route, {0, 0, 0}, 0, c.start);
        });
        s.run(0.1f);
        // Stops the case here if the start point was not taken over, since the expected values
        // would then mean nothing.
        ASSERT_EQ(crim.script->i, c.start);
        for (int ram = 0; ram < 5; ++ram) {
            ASSERT_TRUE(s.ram(crim.car));
            EXPECT_EQ(crim.script->i, c.after[ram]) << "after ram " << ram + 1;
            EXPECT_EQ(crim.script->Path2bool, c.back[ram]) << "after ram " << ram + 1;
        }
        // The count restarts after four rams, so the fifth is a first ram again, which is why it
        // leaves the index where the fourth put it.
        EXPECT_EQ(crim.script->crashcounter, 1);
    }
}

TEST(CarCrashWaypoints, MoveTheCriminalOnOrBack) {
    struct Case {
        const char* name;
        int points, i;
        bool back;
        int after;  // as the criminal's next frame sees it
    };
    // Going back works down to index 2, where the next entry goes forward to 3. On the two-point
    // route index 1 is already below that limit, so it goes on to 2 and wraps to 0. With no points
    // the result is -1.
    const Case cases[] = {
        {"forward", 5, 2, false, 3},
        {"past the last point, round again", 5, 4, false, 0},
        {"backwards", 5, 4, true, 3},
        {"backwards down to the third point", 5, 3, true, 2},
        {"below the third point it goes forward", 5, 2, true, 3},
        {"a short route never runs backwards", 2, 1, true, 0},
        {"an empty route names no point", 0, 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiScene s;
        Criminal crim;
        GameObject* zone = nullptr;
        s.load([&] {
            auto* route = AiScene::route("Route", {});
            for (int k = 0; k < c.points; ++k)
                GameObject::create("P", route)->transform().setPosition({-20.0f + 8.0f * static_cast<float>(k), 0, 20});
            crim = criminal(s, route, {0, 0, 0}, 0, c.i);
            zone = AiScene::zone("Untagged", {20, 0, -20});
            zone->addComponent<game::CarCrashWaypoints>();
        });
        s.run(0.1f);
        // This entry comes too early: the trigger has not found the criminal yet, so it must be
        // ignored and the index must stay. The 0.2 s run that follows takes the test past that
        // delay.
        zone->sendTriggerEnter(*crim.car);
        s.rt.frame(kStep);
        EXPECT_EQ(crim.script->i, c.i) << "not found before 0.2 s";
        s.run(0.2f);
        crim.script->Path2bool = c.back;
        zone->sendTriggerEnter(*s.player);  // only the criminal counts
        zone->sendTriggerEnter(*crim.car);
        // The criminal brings the index into range in its own frame, so the value is read after
        // one frame and not straight after the trigger.
        s.rt.frame(kStep);
        EXPECT_EQ(crim.script->i, c.after);
    }
}

TEST(CarCrashWaypoints, CriminalDrivesItsRouteRoundThroughTheTriggers) {
    AiScene s;
    Criminal crim;
    const Vec3 corners[] = {{-15, 0, -15}, {15, 0, -15}, {15, 0, 15}, {-15, 0, 15}};
    s.load([&] {
        auto* route = AiScene::route("Route", {corners[0], corners[1], corners[2], corners[3]});
        // Each corner has its own trigger volume, and driving into it is what names the next
        // corner.
        for (Vec3 p : corners) AiScene::zone("Waypoint", p, {5, 4, 5})->addComponent<game::CarCrashWaypoints>();
        crim = criminal(s, route, {-15, 0, -28}, 12);
    });
    // The list begins with the starting index and grows on each change. It is complete when the
    // criminal enters the first corner for the second time: 13 units of approach and a lap of 120,
    // about 11 s at 12 a second.
    std::vector<int> seen{crim.script->i};
    float nearest[4] = {1e9f, 1e9f, 1e9f, 1e9f};
    s.runUntil(30.0f, [&] {
        if (crim.script->i != seen.back()) seen.push_back(crim.script->i);
        const Vec3 p = crim.car->transform().position();
        // The closest approach to each corner is kept, because the index alone would not prove
        // that the car really went there.
        for (int k = 0; k < 4; ++k) nearest[k] = std::min(nearest[k], engine::distance(p, corners[k]));
        return seen.size() >= 6;
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    // The index moves on at the edge of the volume, so the car turns before it reaches the corner
    // itself. 4 units leave room for that.
    for (int k = 0; k < 4; ++k) EXPECT_LT(nearest[k], 4.0f) << "passed corner " << k;
}

TEST(CarCrashDestination, HeliLightZonesSwitchTheSpotlightOffAndOn) {
    AiScene s;
    Criminal crim;
    GameObject* spotlight = nullptr;
    s.load([&] {
        auto* route = AiScene::route("Route", {{0, 0, 30}});
        crim = criminal(s, route, {0, 0, -30}, 15);
        spotlight = GameObject::create("Spotlight");
        spotlight->setTag("HeliSpotlight");
        AiScene::zone("HeliLightTrig", {0, 0, -10});
        AiScene::zone("HeliLightTrig", {0, 0, 10});
    });
    // In 0.3 s at 15 units a second the criminal covers at most 4.5 units, so it has looked for
    // the spotlight but is still well short of the first zone at z -10.
    s.run(0.3f);
    // The test never sets this field: the script found the object by its tag.
    ASSERT_EQ(crim.script->HeliSpotLightt.get(), spotlight);
    EXPECT_TRUE(spotlight->activeSelf());
    ASSERT_TRUE(s.runUntil(5.0f, [&] { return crim.car->transform().position().z > -7; }));
    // The counter is 1 between the two zones and returns to 0 at the second, so an odd number of
    // zones would leave the light off.
    EXPECT_EQ(crim.script->LightTriggerCounter, 1);
    EXPECT_FALSE(spotlight->activeSelf());
    ASSERT_TRUE(s.runUntil(5.0f, [&] { return crim.car->transform().position().z > 13; }));
    EXPECT_EQ(crim.script->LightTriggerCounter, 0);
    EXPECT_TRUE(spotlight->activeSelf());
}

TEST(CriminalCars, EachLightZoneSwitchesTheSpotlightAndNoSpotlightIsNoMatter) {
    enum class Kind { Route, Driven, Plain };
    struct Case {
        const char* name;
        Kind kind;
        bool spotlight;
    };
    const Case cases[] = {
        {"route criminal", Kind::Route, true},
        {"driven criminal", Kind::Driven, true},
        {"plain criminal", Kind::Plain, true},
        {"route criminal, no spotlight", Kind::Route, false},
        {"driven criminal, no spotlight", Kind::Driven, false},
        {"plain criminal, no spotlight", Kind::Plain, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiScene s;
        GameObject* car = nullptr;
        GameObject* spotlight = nullptr;
        GameObject* zone = nullptr;
        // A pointer to the counter inside whichever script the case adds, so the same checks serve
        // three types that are used here without a common base.
        int* counter = nullptr;
        s.load([&] {
            car = s.aiCar("Criminal", "EnemyCar", {0, 0, 0}, 0);
            if (c.kind == Kind::Route) {
                counter = &car->addComponent<CarCrashDestination>()->LightTriggerCounter;
            } else if (c.kind == Kind::Driven) {
                counter = &car->addComponent<game::AiCarCrashDestination>()->LightTriggerCounter;
            } else {
                counter = &car->addComponent<game::CarCrashAii>()->LightTriggerCounter;
            }
            if (c.spotlight) {
                spotlight = GameObject::create("Spotlight");
                spotlight->setTag("HeliSpotlight");
            }
            zone = AiScene::zone("HeliLightTrig", {20, 0, 20});
        });
        // Gives the scripts time to look for the spotlight before the first zone is entered.
        s.run(0.3f);
        // Three entries show a toggle: off, on, and off again. Two would not show that the count
        // really starts over.
        const bool expected[] = {false, true, false};
        for (bool on : expected) {
            car->sendTriggerEnter(*s.player);  // not a light zone
            car->sendTriggerEnter(*zone);
            s.rt.frame(kStep);
            EXPECT_EQ(*counter, on ? 0 : 1);
            // Without a spotlight the counter must still switch as usual; there is just no object
            // to check.
            if (spotlight) {
                EXPECT_EQ(spotlight->activeSelf(), on);
            }
        }
    }
}

// The vehicle controller's car, driven by its AI driver.
struct DrivenCriminal {
    // Pointers that own nothing, as in Criminal. There is no route here: the driver supplies the
    // throttle, the steering and the brake, and the controller moves the body.
    GameObject* car = nullptr;
    game::AiCarCrashDestination* script = nullptr;
    engine::CarController* controller = nullptr;
    engine::VehicleAIDriver* driver = nullptr;
    engine::Image* bar = nullptr;
    GameObject* brake = nullptr;
};

DrivenCriminal drivenCriminal(AiScene& s) {
    DrivenCriminal d;
    d.car = s.aiCar("Criminal", "EnemyCar", {0, 0.3f, 0});
    // The agent would steer the same body as the controller, so it is switched off. Without
    // gravity the car keeps its height of 0.3.
    d.car->getComponent<engine::NavMeshAgent>()->setEnabled(false);
    d.car->getComponent<engine::Rigidbody>()->setUseGravity(false);
    d.controller = d.car->addComponent<engine::CarController>();
    d.controller->playerInput = false;
    d.driver = d.car->addComponent<engine::VehicleAIDriver>();
    // Full throttle is the normal state. The tests look for it again after a ram and for 0 once
    // the bar is empty.
    d.driver->throttleInput = 1;
    d.brake = AiScene::part("BrakeLight", d.car);
    d.bar = AiScene::healthBar();
    d.script = d.car->addComponent<game::AiCarCrashDestination>();
    d.script->Healthbar = d.bar;
    d.script->BrakeLight = d.brake;
    d.script->SparkEffect = s.spark;
    d.script->MetalSound = s.metal;
    return d;
}

TEST(AiCarCrashDestination, RamsCloserThanASecondTakeHealthOnce) {
    AiScene s;
    DrivenCriminal d;
    s.load([&] { d = drivenCriminal(s); });
    s.run(0.1f);
    EXPECT_FALSE(d.brake->activeSelf());
    ASSERT_TRUE(s.ram(d.car));
    const float afterFirst = engine::Time::time();
    EXPECT_NEAR(d.bar->fillAmount(), 0.9f, 1e-6f);
    // CrashBool is true while a ram may take health. A counted ram clears it, and it comes back
    // about a second later.
    EXPECT_FALSE(d.script->CrashBool);
    // ram() itself takes some time, so the wait is worked out from the first hit and the test
    // checks below that the second really fell within the second.
    s.run(0.5f - (engine::Time::time() - afterFirst));
    ASSERT_TRUE(s.ram(d.car));
    EXPECT_LT(engine::Time::time() - afterFirst, 1.0f);
    EXPECT_NEAR(d.bar->fillAmount(), 0.9f, 1e-6f) << "the second, 0.5 s later, took none";
    // Long enough for CrashBool to return however late the second hit landed. The third ram then
    // takes its 0.1 as usual.
    s.run(1.1f);
    EXPECT_TRUE(d.script->CrashBool);
    ASSERT_TRUE(s.ram(d.car));
    EXPECT_NEAR(d.bar->fillAmount(), 0.8f, 1e-6f);
}

TEST(AiCarCrashDestination, RamShovesTheCarOnAndAnEmptyBarBrakesIt) {
    AiScene s;
    DrivenCriminal d;
    s.load([&] { d = drivenCriminal(s); });
    s.run(0.1f);
    // Starting from rest makes the shove visible: the touch alone brings the car to about 10.
    d.controller->setSpeed(0);
    s.touch(d.car, s.player);
    EXPECT_NEAR(d.controller->speed(), 10.0f, 0.5f);
    EXPECT_TRUE(d.brake->activeSelf());
    // The shove is still on after 1.42 s and over after 1.52 s, so the two runs bracket an end
    // near 1.5 s. The brake light goes out with it and the throttle is back at 1.
    s.run(1.42f);
    EXPECT_NEAR(d.controller->speed(), 10.0f, 0.5f);
    s.run(0.1f);
    EXPECT_NEAR(d.controller->speed(), 0.0f, 0.5f);
    EXPECT_FALSE(d.brake->activeSelf());
    EXPECT_EQ(d.driver->throttleInput, 1.0f);

    // The ram that empties the bar halts it; 1.5 s later the driver brakes.
    d.bar->setFillAmount(0.05f);
    s.touch(d.car, s.player);
    EXPECT_EQ(d.bar->fillAmount(), 0.0f);
    // The ram that empties the bar gives no shove, unlike the first one, so the car stands still
    // at once.
    EXPECT_NEAR(d.controller->speed(), 0.0f, 0.5f);
    s.run(1.6f);
    EXPECT_EQ(d.driver->steerInput, 0.0f);
    EXPECT_EQ(d.driver->throttleInput, 0.0f);
    EXPECT_EQ(d.driver->brakeInput, 1.0f);
    EXPECT_TRUE(d.brake->activeSelf()) << "shown every frame once the bar is empty";
}

}  // namespace
}  // namespace ai_test
