// The catch-meter criminals and the scripted route cars: meters filling and
// draining by scene, ram cycles and route triggers, the countdown, the jolt,
// the slow-downs after rams and the accident set off by the scripted car.

#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/ai/AiHummerMove.h"
#include "game/ai/AiWayHummerPointIncre.h"
#include "game/ai/AiWayPointIncrementAnim.h"
#include "game/ai/HummerDestination.h"
#include "game/ai/SeAiHummer.h"
#include "game/ai/SetAiCar.h"
#include "game/ai/SetDestination.h"
#include "game/ai/SetDestinationLevel1.h"
#include "game/ai/WayPointIncrement.h"
#include "game/animation/AnimationCarsAccident.h"
#include "tests/game/ai/ai_fixture.h"

namespace ai_test {
namespace {

using game::SetDestination;

// The volume around a criminal inside which the player fills its meter.
void catchZone(GameObject* car, Vec3 offset = {}, Vec3 size = {14, 4, 14}) {
    auto* zone = GameObject::create("CatchZone", car);
    // The offset is local to the car, so the volume travels with it. playerBeside() adds its
    // offset along the world axes instead, so the two agree only while the car has not turned.
    zone->transform().setLocalPosition(offset);
    auto* box = zone->addComponent<engine::BoxCollider>();
    box->size = size;
    // As a trigger the volume reports the player without pushing it away, so the player can sit
    // inside it while the meter fills.
    box->isTrigger = true;
}

// Puts the player inside the volume, beside the criminal.
void playerBeside(AiScene& s, GameObject* car, Vec3 offset = {5, 0, 0}) {
    // The default volume reaches 7 units to each side of the car along x and z, so 5 units along x
    // is well inside it.
    s.player->transform().setPosition(car->transform().position() + offset + Vec3{0, 0.05f, 0});
    // Speed left over from an earlier ram would carry the player out of the volume during the
    // frames that follow.
    s.playerBody->setVelocity({});
}

// Points run along x from -24 in steps of 10, so four of them lie at -24, -14, -4 and 6. They
// become children of the route in order, so child(k) is the point that index k names.
GameObject* lineRoute(int points, float z = 20) {
    auto* route = AiScene::route("Route", {});
    for (int k = 0; k < points; ++k)
        GameObject::create("P" + std::to_string(k), route)
            ->transform()
            .setPosition({-24.0f + 10.0f * static_cast<float>(k), 0, z});
    return route;
}

// A bundle of plain pointers that owns nothing. The tests fill it inside load() and use it while
// that scene is alive. agent() looks the component up on each call, so car must be set first.
struct MeterCriminal {
    GameObject* car = nullptr;
    SetDestination* script = nullptr;
    engine::Scrollbar* meter = nullptr;
    GameObject* brake = nullptr;
    engine::NavMeshAgent* agent() const { return car->getComponent<engine::NavMeshAgent>(); }
};

// Called from the load() callback, so the script's fields are all wired before the first frame
// runs. A speed of 0 holds the criminal on the spot, which the rate and ram tests rely on.
MeterCriminal meterCriminal(AiScene& s, GameObject* route, Vec3 at, float speed) {
    MeterCriminal m;
    m.car = s.aiCar("Criminal", "EnemyCar", at, speed);
    catchZone(m.car);
    m.brake = AiScene::part("BrakeLight", m.car);
    m.meter = AiScene::meter();
    m.script = m.car->addComponent<SetDestination>();
    m.script->ParentPathObjj = route;
    m.script->Healthbar = m.meter;
    m.script->BrakeLight = m.brake;
    m.script->SparkEffect = s.spark;
    m.script->MetalSound = s.metal;
    return m;
}

TEST(SetDestination, MeterFillsByTheSceneWhilePlayerStaysCloseAndDrainsWhileAway) {
    struct Case {
        int buildIndex;
        float rate;  // per physics step
    };
    // Scene 2 has the faster rate. Scenes 1 and 3 stand for the other value, one on each side of
    // it.
    const Case cases[] = {{2, 0.015f}, {3, 0.01f}, {1, 0.01f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.buildIndex));
        AiScene s;
        MeterCriminal m;
        s.load([&] { m = meterCriminal(s, lineRoute(1, 0), {0, 0, 0}, 0); }, c.buildIndex);
        ASSERT_EQ(engine::SceneManager::activeBuildIndex(), c.buildIndex);
        s.run(0.1f);
        EXPECT_EQ(m.meter->size(), 0.0f) << "drained meter stays at 0";

        playerBeside(s, m.car);
        s.run(0.1f);
        EXPECT_TRUE(m.script->intrigger);
        // The reading starts only after the player has been noticed, so the steps spent on getting
        // it into the volume do not count. Ten steps then add 0.15 in scene 2 and 0.1 in the
        // others.
        const float before = m.meter->size();
        s.run(0.2f);  // ten physics steps
        EXPECT_NEAR(m.meter->size() - before, 10 * c.rate, 1e-4f);

        s.park();
        EXPECT_FALSE(m.script->intrigger);
        // Read after park(), when the script already knows that the player has left, so the next
        // 0.1 s holds five draining steps and no filling one.
        const float high = m.meter->size();
        s.run(0.1f);
        EXPECT_NEAR(high - m.meter->size(), 5 * c.rate, 1e-4f);
        // At 0.01 a step, 150 steps would take off 1.5, more than a whole meter, so this shows
        // that draining ends at exactly 0 and does not go negative.
        s.run(3.0f);
        EXPECT_EQ(m.meter->size(), 0.0f);
        EXPECT_FALSE(m.agent()->isStopped());
    }
}

TEST(SetDestination, FullMeterStopsTheCriminal) {
    AiScene s;
    MeterCriminal m;
    // This criminal really drives, at 3 units a second, because a car that was already standing
    // could not show that the full meter stops it.
    s.load([&] { m = meterCriminal(s, lineRoute(3), {0, 0, -10}, 3); }, 2);
    s.run(0.1f);
    // Keep up with it until the meter is full: 67 steps at 0.015.
    const bool full = s.runUntil(3.0f, [&] {
        // The criminal moves on between frames, so the player is put back beside it each time.
        // Left in one place it would drop out of the volume and the meter would drain.
        playerBeside(s, m.car);
        return m.meter->size() >= 1.0f;
    });
    ASSERT_TRUE(full);
    // 67 steps of 0.02 s take 1.34 s. A shorter time would mean that the meter fills faster than
    // once per physics step.
    EXPECT_GT(engine::Time::time(), 1.3f);
    EXPECT_EQ(m.agent()->speed, 0.0f);
    EXPECT_TRUE(m.agent()->isStopped());
    const Vec3 caught = m.car->transform().position();
    s.run(1.0f);
    // Speed 0 and the stopped flag alone would not show that the car has stopped rolling, so its
    // position is compared after another second.
    EXPECT_LT(engine::distance(m.car->transform().position(), caught), 0.01f);
    // The player is still beside the criminal during that second, so this also shows that the
    // meter does not grow past 1.
    EXPECT_EQ(m.meter->size(), 1.0f);
    EXPECT_TRUE(m.brake->activeSelf());
}

TEST(SetDestination, RamCycleAndRouteIndexPastTheEnd) {
    struct Case {
        const char* name;
        int points, start;
        int after[5];
        bool back[5];
    };
    // Rams 1, 2 and 5 take the index down by one from 3 or more and up by one from 2 or less,
    // while rams 3 and 4 raise it by one. From 4 that gives 3, 2, 3, 4, 3. Nothing wraps the
    // index, so the one-point route still climbs to 4.
    const Case cases[] = {
        {"long route", 6, 4, {3, 2, 3, 4, 3}, {false, true, true, false, false}},
        {"short route", 3, 1, {2, 3, 4, 5, 4}, {false, true, true, false, false}},
        {"one point", 1, 0, {1, 2, 3, 4, 3}, {false, true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiScene s;
        MeterCriminal m;
        GameObject* route = nullptr;
        s.load([&] {
            route = lineRoute(c.points);
            m = meterCriminal(s, route, {0, 0, 0}, 0);
            // Set before the first frame, so the script begins its route at this point and the
            // first ram counts from it.
            m.script->i = c.start;
        });
        s.run(0.1f);
        for (int ram = 0; ram < 5; ++ram) {
            ASSERT_TRUE(s.ram(m.car));
            EXPECT_EQ(m.script->i, c.after[ram]) << "after ram " << ram + 1;
            EXPECT_EQ(m.script->Path2bool, c.back[ram]) << "after ram " << ram + 1;
            // A point it names is where it heads; past the end nothing is read.
            if (m.script->i < c.points) {
                const Vec3 p = route->transform().child(m.script->i)->position();
                EXPECT_LT(engine::distance(m.script->destination, p), 0.01f);
            }
        }
        // The count starts over after four rams, so the fifth is the first of a new cycle. That is
        // why the last column of the table follows the same rule as the first.
        EXPECT_EQ(m.script->crashcounter, 1);
    }
}

TEST(WayPointIncrement, MovesTheCriminalOnOrBackAndTurnsItRound) {
    struct Case {
        const char* name;
        int i;
        bool back;
        int after;
        bool backAfter;
    };
    // Going back lowers the index by one until it is 2; there the flag is cleared and the index
    // rises to 3 instead. An index of 5 on this five-point route names no point, and the trigger
    // brings it back to 4 even with the flag clear.
    const Case cases[] = {
        {"forward", 2, false, 3, false},
        {"at the last point", 4, false, 5, false},
        {"past the end, back one", 5, false, 4, false},
        {"backwards", 4, true, 3, true},
        {"at the third point it turns round", 2, true, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiScene s;
        MeterCriminal m;
        GameObject* zone = nullptr;
        s.load([&] {
            m = meterCriminal(s, lineRoute(5), {0, 0, 0}, 0);
            zone = AiScene::zone("Untagged", {20, 0, -20});
            zone->addComponent<game::WayPointIncrement>();
        });
        // One frame runs before the index and the flag are set, so the script's start-up cannot
        // overwrite the values of the case.
        s.rt.frame(kStep);
        m.script->i = c.i;
        m.script->Path2bool = c.back;
        // The player's entry must leave the index alone. If it counted too, the two calls would
        // move the index twice and the result would not match the table.
        zone->sendTriggerEnter(*s.player);
        zone->sendTriggerEnter(*m.car);
        EXPECT_EQ(m.script->i, c.after);
        EXPECT_EQ(m.script->Path2bool, c.backAfter);
    }
}

TEST(WayPointIncrement, CriminalDrivesToTheEndOfItsRoute) {
    AiScene s;
    MeterCriminal m;
    GameObject* route = nullptr;
    s.load([&] {
        route = lineRoute(4, 0);
        // One trigger volume stands on each point, so the criminal moves its own index on by
        // driving through them; nothing in this test calls the trigger by hand.
        for (engine::Transform* p : route->transform().children())
            AiScene::zone("Waypoint", p->position(), {4, 4, 8})->addComponent<game::WayPointIncrement>();
        m = meterCriminal(s, route, {-34, 0, 0}, 10);
    });
    // Holds the index each time it changes, beginning with the starting value 0, so a skipped or
    // repeated point would show up in the list.
    std::vector<int> seen{0};
    s.runUntil(12.0f, [&] {
        if (m.script->i != seen.back()) seen.push_back(m.script->i);
        // Returning false lets the full 12 s pass. The drive is 40 units at 10 a second, about 4
        // s, so the rest of the time shows that the index stays at 4 once the last point is
        // behind.
        return false;
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
    // Past the last point there is none to head for: it stays at the last.
    EXPECT_LT(engine::distance(m.car->transform().position(), route->transform().child(3)->position()), 1.5f);
}

TEST(SetDestination, IndexLineGoesToTheDebugLogOnly) {
    AiScene s;
    MeterCriminal m;
    s.load([&] { m = meterCriminal(s, lineRoute(3), {0, 0, 0}, 0); });
    // Lines recorded during loading are dropped, so the check below sees only what these frames
    // write.
    engine::log::clearRecord();
    s.run(0.2f);
    EXPECT_FALSE(engine::log::contains("i ki value:"));
    // Echo is off while the level is Debug, so the debug lines reach the record that contains()
    // searches without filling the test output.
    engine::log::setEcho(false);
    engine::log::setLevel(engine::LogLevel::Debug);
    m.script->i = 2;
    s.rt.frame(kStep);
    // The log level and the echo are shared by the whole program, so both are put back before the
    // test ends; otherwise later tests would run with debug logging.
    engine::log::setLevel(engine::LogLevel::Info);
    engine::log::setEcho(true);
    EXPECT_TRUE(engine::log::contains("i ki value:2"));
}

// The catch-meter criminal of the first scripted chase, with its camera.
struct LevelOneCriminal {
    // Plain pointers that own nothing, filled inside load(). The camera is kept here because the
    // ram is checked by how far it moves the camera.
    GameObject* car = nullptr;
    game::SetDestinationLevel1* script = nullptr;
    engine::Scrollbar* meter = nullptr;
    GameObject* camera = nullptr;
};

TEST(SetDestinationLevel1, MeterPerFrameAndARamSlowsAndJolts) {
    AiScene s;
    LevelOneCriminal c;
    s.load([&] {
        c.car = s.aiCar("Criminal", "EnemyCar", {0, 0, 0}, 0);
        catchZone(c.car);
        c.meter = AiScene::meter();
        c.camera = GameObject::create("Camera");
        // The camera has no parent and is placed before the script's first frame. The script takes
        // this position as its originalPos, the point from which the jolt is measured.
        c.camera->transform().setLocalPosition({0, 3, -8});
        c.script = c.car->addComponent<game::SetDestinationLevel1>();
        // Two points where it stands: it stays put for the rams.
        c.script->target = game::ai::childrenOf(AiScene::route("Route", {{0, 0, 0}, {0, 0, 0.5f}}));
        c.script->Healthbar = c.meter;
        c.script->camTransform = &c.camera->transform();
        c.script->SparkEffect = s.spark;
        c.script->MetalSound = s.metal;
    });
    auto* agent = c.car->getComponent<engine::NavMeshAgent>();
    EXPECT_EQ(c.script->originalPos, (Vec3{0, 3, -8}));
    s.run(0.1f);
    playerBeside(s, c.car);
    s.run(0.1f);
    // The same two-reading method as for SetDestination, but here the meter changes once a frame:
    // five frames at 0.04 make 0.2.
    const float before = c.meter->size();
    s.run(0.1f);  // five frames
    EXPECT_NEAR(c.meter->size() - before, 5 * 0.04f, 1e-4f);
    s.park();
    const float high = c.meter->size();
    s.run(0.1f);
    EXPECT_NEAR(high - c.meter->size(), 5 * 0.04f, 1e-4f);

    // The route index wraps at the end of the route.
    c.script->i = 2;
    s.rt.frame(kStep);
    EXPECT_EQ(c.script->i, 0);

    // Set by hand, since the car was created with speed 0 and slowing to 6 would not show from
    // there.
    agent->speed = 20;
    ASSERT_TRUE(s.ram(c.car));
    EXPECT_EQ(agent->speed, 6.0f);
    EXPECT_EQ(engine::platform::vibrationCount(), 1);
    EXPECT_EQ(c.car->getComponent<engine::AudioSource>()->oneShotCount(), 1);
    const Vec3 jolt = c.camera->transform().localPosition() - c.script->originalPos;
    EXPECT_GT(jolt.magnitude(), 0.0f);
    // The jolt is random in size as far as the test cares: it must be there, and it may not exceed
    // 2 units. The small margin covers float rounding.
    EXPECT_LE(jolt.magnitude(), 2.0f + 1e-4f);
    // The shake starts at 2.0 and one frame has already been taken off when ram() returns: 0.02 s
    // at twice the speed of time leaves 1.96.
    EXPECT_NEAR(c.script->shakeDuration, 2.0f - 0.02f * 2.0f, 1e-5f);
    // The two runs bracket the recovery: still 6 after 4.3 s, back at 20 after 4.6 s. A change of
    // the delay outside that window fails one of the two checks.
    s.run(4.3f);
    EXPECT_EQ(agent->speed, 6.0f);
    s.run(0.3f);
    EXPECT_EQ(agent->speed, 20.0f);

    // Full: it stops.
    playerBeside(s, c.car);
    // From empty, 25 frames at 0.04 fill the meter in half a second, so 1 s is ample. The criminal
    // stands still, so the player need not be moved again.
    ASSERT_TRUE(s.runUntil(1.0f, [&] { return agent->isStopped(); }));
    EXPECT_EQ(agent->speed, 0.0f);
    EXPECT_EQ(c.meter->size(), 1.0f);
}

// Serves both as the centre of the volume in hummer() and as the player's offset in
// playerBeside(), which puts the player in the middle of it. The volume spans x from 7 to 13, so
// the car itself is outside.
const Vec3 kHummerZone{10, 0, 0};

struct Hummer {
    GameObject* car = nullptr;
    game::HummerDestination* script = nullptr;
    engine::Scrollbar* meter = nullptr;
    engine::Text* clock = nullptr;
    GameObject* busted = nullptr;
};

Hummer hummer(AiScene& s, float clockStart) {
    Hummer h;
    h.car = s.aiCar("Hummer", "EnemyCar", {0, 0, 0}, 0);
    catchZone(h.car, kHummerZone, {6, 4, 6});  // off to one side, clear of rams from behind
    h.meter = AiScene::meter();
    h.clock = GameObject::create("TimeShow")->addComponent<engine::Text>();
    h.busted = GameObject::create("BustedText");
    h.script = h.car->addComponent<game::HummerDestination>();
    h.script->target = game::ai::childrenOf(AiScene::route("Route", {{0, 0, 0}, {0, 0, 0.3f}, {0, 0, 0.6f}}));
    h.script->Healthbar = h.meter;
    h.script->TimeShow = h.clock;
    h.script->BustedText = h.busted;
    // timer is the value that runs down and oldTime is the one it returns to when the player
    // leaves, so both begin at the same number.
    h.script->timer = h.script->oldTime = clockStart;
    h.script->SparkEffect = s.spark;
    h.script->MetalSound = s.metal;
    return h;
}

TEST(HummerDestination, CountdownShowsTheClockAndStartsOverWhenThePlayerDropsBack) {
    struct Case {
        float clock;
        const char* shown;
    };
    // The parts are minutes, seconds and hundredths: 75.5 is 1 minute, 15 seconds and 50
    // hundredths. Below zero the seconds and the hundredths each carry their own minus sign, so
    // -1.5 shows as 00:-01:-50.
    const Case cases[] = {
        {75.5f, "01:15:50"}, {5.25f, "00:05:25"}, {600, "10:00:00"}, {0, "00:00:00"}, {-1.5f, "00:-01:-50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        AiScene s;
        Hummer h;
        s.load([&] { h = hummer(s, c.clock); });
        s.rt.frame(kStep);
        EXPECT_FALSE(h.busted->activeSelf());
        // A frame has passed, yet the full starting time is shown: the clock stands still while
        // the player is outside the volume.
        EXPECT_EQ(h.clock->text, c.shown);
    }

    AiScene s;
    Hummer h;
    s.load([&] { h = hummer(s, 30); });
    s.run(0.1f);
    playerBeside(s, h.car, kHummerZone);
    s.run(1.0f);
    EXPECT_TRUE(h.script->intrigger);
    EXPECT_NEAR(h.script->timer, 29.0f, 0.05f);
    EXPECT_NE(h.clock->text, "00:30:00");
    s.park();
    // Leaving puts back the whole 30 s, not just a pause at 29, and the text follows at once.
    EXPECT_EQ(h.script->timer, 30.0f);
    EXPECT_EQ(h.clock->text, "00:30:00");
}

TEST(HummerDestination, FullMeterShowsBustedAndRamsSlowItOnlyFromOutside) {
    AiScene s;
    Hummer h;
    GameObject* waypoint = nullptr;
    s.load([&] {
        h = hummer(s, 60);
        waypoint = AiScene::zone("Waypoint", {30, 0, 30});
    });
    auto* agent = h.car->getComponent<engine::NavMeshAgent>();
    agent->speed = 20;
    s.run(0.1f);

    // Waypoints move it on while its index is short of the end.
    for (int k = 0; k < 4; ++k) h.car->sendTriggerEnter(*waypoint);
    // Four entries give 3, not 4: with three points the index may reach 3 but a trigger does not
    // raise it further. The car's next frame then turns the 3 into 0.
    EXPECT_EQ(h.script->i, 3);
    s.rt.frame(kStep);
    EXPECT_EQ(h.script->i, 0);

    ASSERT_TRUE(s.ram(h.car));
    EXPECT_EQ(agent->speed, 6.0f);
    EXPECT_EQ(engine::platform::vibrationCount(), 0) << "it does not vibrate";
    s.run(4.6f);
    EXPECT_EQ(agent->speed, 20.0f);

    // From inside the volume a ram changes nothing; the meter fills at 0.01 a frame.
    playerBeside(s, h.car, kHummerZone);
    s.run(0.1f);
    ASSERT_TRUE(h.script->intrigger);
    s.touch(h.car, s.player);
    EXPECT_EQ(agent->speed, 20.0f);
    // From empty, 100 frames at 0.01 would use up the whole 2 s limit; the 0.1 s already spent
    // inside gives the meter a head start.
    ASSERT_TRUE(s.runUntil(2.0f, [&] {
        playerBeside(s, h.car, kHummerZone);
        return h.busted->activeSelf();
    }));
    EXPECT_EQ(h.meter->size(), 1.0f);
    EXPECT_EQ(agent->speed, 0.0f);
}

TEST(SetAiCar, RouteTriggerMovesItOnByTwoPointsAndNeverPastTheEnd) {
    AiScene s;
    GameObject* car = nullptr;
    game::SetAiCar* script = nullptr;
    GameObject* trigger = nullptr;
    GameObject* route = nullptr;
    s.load([&] {
        route = lineRoute(4);
        car = s.aiCar("ScriptedCar", "EnemyCar", {0, 0, -20}, 0);
        script = car->addComponent<game::SetAiCar>();
        script->ParentPathObjj = route;
        trigger = AiScene::zone("Untagged", {30, 0, -30});
        trigger->addComponent<game::AiWayPointIncrementAnim>()->Script = script;
    });
    auto point = [&](int k) { return route->transform().child(k)->position(); };
    auto* agent = car->getComponent<engine::NavMeshAgent>();
    s.rt.frame(kStep);
    // From the last point on: far from it, so it heads for the first.
    EXPECT_EQ(script->i, 0);
    EXPECT_LT(engine::distance(agent->destination(), point(0)), 0.1f);
    s.run(0.2f);
    EXPECT_EQ(script->i, 0);

    trigger->sendTriggerEnter(*car);
    // The trigger adds one and the script's own next frame adds the other, so the two points of
    // the step appear one after the other: 0, 1, 2.
    EXPECT_EQ(script->i, 1);
    s.rt.frame(kStep);
    EXPECT_EQ(script->i, 2);
    EXPECT_LT(engine::distance(agent->destination(), point(2)), 0.1f);

    // From 2 the trigger makes 3, which is the last of the four points, and the step that follows
    // goes round to 0.
    trigger->sendTriggerEnter(*car);
    s.rt.frame(kStep);
    EXPECT_EQ(script->i, 0) << "round from the last point";
    script->i = 3;
    trigger->sendTriggerEnter(*car);
    s.run(0.2f);
    EXPECT_EQ(script->i, 4) << "names no point: the step waits";
    // Index 4 has no point, so the agent keeps the destination it was given before, the first
    // point.
    EXPECT_LT(engine::distance(agent->destination(), point(0)), 0.1f);
}

TEST(SetAiCar, RamsStopItAndBumpsSlowItUntilItRecoversAtTwelve) {
    struct Case {
        const char* tag;
        float slowed;  // -1: no change
    };
    // The tag is compared by exact spelling: AICar slows the car to 2, while AiCar does nothing.
    const Case cases[] = {{"Player", 0}, {"AICar", 2}, {"AiCar", -1}, {"EnemyCar", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        AiScene s;
        GameObject* car = nullptr;
        s.load([&] {
            car = s.aiCar("ScriptedCar", "EnemyCar", {0, 0, 0}, 0);
            car->addComponent<game::SetAiCar>()->ParentPathObjj = AiScene::route("Route", {{0, 0, 0}});
        });
        auto* agent = car->getComponent<engine::NavMeshAgent>();
        s.run(0.1f);
        // 30 differs from the 12 it recovers to, so the test can tell a return to a fixed speed
        // from a return to the speed before the ram.
        agent->speed = 30;
        // The same body does the ramming in each case and only its tag changes, so a different
        // result can come only from the tag.
        s.player->setTag(c.tag);
        ASSERT_TRUE(s.ram(car));
        EXPECT_EQ(agent->speed, c.slowed < 0 ? 30.0f : c.slowed);
        s.run(4.6f);
        EXPECT_EQ(agent->speed, c.slowed < 0 ? 30.0f : 12.0f);
    }
}

TEST(SeAiHummer, HittingTheCriminalStartsBothAccidentCars) {
    AiScene s;
    GameObject* car = nullptr;
    game::SeAiHummer* script = nullptr;
    game::AnimationCarsAccident *pickup = nullptr, *classic = nullptr;
    s.load([&] {
        car = s.aiCar("Hummer", "AICar", {0, 0, 0}, 0);
        script = car->addComponent<game::SeAiHummer>();
        script->target = game::ai::childrenOf(AiScene::route("Route", {{0, 0, 0}}));
        script->SparkEffect = s.spark;
        script->MetalSound = s.metal;
        auto* a = GameObject::create("L200FBX");
        pickup = a->addComponent<game::AnimationCarsAccident>();
        auto* b = GameObject::create("Classic_GreeN");
        classic = b->addComponent<game::AnimationCarsAccident>();
        // The script is given the two objects, and the accident shows in the CrashCounter of the
        // component on each.
        script->L200FBX = a;
        script->Classic_GreeN = b;
    });
    auto* agent = car->getComponent<engine::NavMeshAgent>();
    auto* audio = car->getComponent<engine::AudioSource>();
    s.run(0.1f);
    agent->speed = 20;

    ASSERT_TRUE(s.ram(car));
    EXPECT_EQ(agent->speed, 6.0f);
    // A ram by the player slows the car but leaves the accident alone.
    EXPECT_EQ(pickup->CrashCounter, 0);
    s.run(4.6f);
    EXPECT_EQ(agent->speed, 20.0f);

    // The player's body now stands in for the criminal. This hit starts the accident without
    // slowing the car, though it still gives the sound and the spark.
    s.player->setTag("EnemyCar");
    ASSERT_TRUE(s.ram(car));
    EXPECT_EQ(pickup->CrashCounter, 1);
    EXPECT_EQ(classic->CrashCounter, 1);
    EXPECT_EQ(agent->speed, 20.0f);
    EXPECT_EQ(audio->oneShotCount(), 2);
    // Two rams but one spark: the first was removed during the 4.6 s wait.
    EXPECT_EQ(countNamed("Spark(Clone)"), 1);
}

TEST(AiWayHummerPointIncre, TwoTriggersPastTheEndStartTheRouteAgain) {
    AiScene s;
    GameObject* car = nullptr;
    game::SeAiHummer* script = nullptr;
    GameObject* trigger = nullptr;
    s.load([&] {
        car = s.aiCar("Hummer", "EnemyCar", {0, 0, 0}, 0);
        script = car->addComponent<game::SeAiHummer>();
        script->target = game::ai::childrenOf(lineRoute(3));
        trigger = AiScene::zone("Untagged", {30, 0, -30});
        trigger->addComponent<game::AiWayHummerPointIncre>()->Script = script;
    });
    s.run(0.1f);
    script->i = 2;
    trigger->sendTriggerEnter(*car);
    trigger->sendTriggerEnter(*car);
    trigger->sendTriggerEnter(*s.player);
    // The index may run past the end between frames: 2 is the last of three points, two entries
    // make 4, and the player's entry adds nothing. The next frame must therefore catch values
    // above the count, not just equal to it.
    EXPECT_EQ(script->i, 4);
    s.rt.frame(kStep);
    EXPECT_EQ(script->i, 0);
}

TEST(AiHummerMove, SlidesRoundItsPointsAtItsSpeed) {
    AiScene s;
    GameObject* mover = nullptr;
    game::AiHummerMove* script = nullptr;
    GameObject* wheel = nullptr;
    s.load([&] {
        mover = GameObject::create("Mover");
        wheel = GameObject::create("Wheel", mover);
        script = mover->addComponent<game::AiHummerMove>();
        script->Target1 = game::ai::childrenOf(AiScene::route("Points", {{4, 0, 0}, {4, 0, 4}}));
        script->Wheel_RR = wheel;
    });
    s.rt.frame(kStep);
    EXPECT_EQ(script->_me.get(), &mover->transform());
    // At 8 units a second and 0.02 s a frame, the first step covers 0.16 units, and the wheel
    // turns 10 degrees at 500 a second.
    EXPECT_NEAR(mover->transform().position().x, 8 * kStep, 1e-5f);
    EXPECT_NEAR(wheel->transform().localEulerAngles().x, 500 * kStep, 1e-3f);
    std::vector<int> seen{0};
    s.runUntil(3.0f, [&] {
        if (script->i != seen.back()) seen.push_back(script->i);
        return seen.size() >= 4;
    });
    // It starts at the origin, 4 units from the first point, and the points are 4 apart. The
    // fourth entry is written on the third arrival, after 12 units or 1.5 s.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 1}));  // 4 + 4 + 4 units at 8 a second
    EXPECT_NEAR(engine::Time::time(), 1.5f, 0.05f);

    script->speed = 0;
    const Vec3 held = mover->transform().position();
    s.run(0.5f);
    // Exact equality is meant: at speed 0 there must be no drift at all, not merely a small one.
    EXPECT_EQ(mover->transform().position(), held);
}

}  // namespace
}  // namespace ai_test
