// The staged target movers, the ping-pong arrow, the spinners and the
// start-up camera swap.

#include <cmath>
#include <ostream>

#include "engine/audio/audio_source.h"
#include "engine/core/collision.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "game/animation/AnimationCarsAccident.h"
#include "game/state/keys.h"
#include "tests/game/animation/animation_fixture.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

// A mover of `type` at the origin heading for a target `distance` ahead at 1 unit a second.
struct MoverRig {
    AnimationScene scene;
    GameObject* self = nullptr;
    GameObject* target = nullptr;
    engine::Component* mover = nullptr;

    // The target lies straight ahead on z and the default speed is 1, so travelled() reads in
    // units what the clock reads in seconds. Tests that compare a distance with a time rely on
    // this.
    MoverRig(const std::string& type, float distance, float speed = 1) {
        target = AnimationScene::object("Target", {0, 0, distance});
        self = AnimationScene::object("Mover");
        mover = AnimationScene::add(self, type);
        AnimationScene::set(*mover, "Target1", ref(target));
        AnimationScene::set(*mover, "speed", speed);
    }
    // Read by field name, so it works for each mover type. The tests expect 1 while the mover is
    // under way and 2 once it has stopped.
    int counter() const { return AnimationScene::get<int>(*mover, "counter"); }
    float travelled() const { return self->transform().position().z; }
};

// Three ways to end: Animatora stops on arrival but has no timer, so a far target leaves it at 1;
// AnimationHeliMove stays at 1 even on arrival; the others also stop on a timer. counterFar is
// compared only in rows without a timer, since the timed branch checks for 2 itself.
struct StopCase {
    const char* type;
    int counterNear;  // the counter at 6 s with a target 3 units away ...
    int counterFar;   // ... and 100 units away
    float stopsAt;    // when the timer stops it; < 0: no timer
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.type; }

class MoverStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(MoverStops, ByArrivalByTimeOrNever) {
    const StopCase& c = GetParam();
    {
        // The inner block destroys this rig and its scene before the far one is built, so the two
        // scenes never exist side by side.
        MoverRig rig(c.type, 3);
        // Six seconds is twice what 3 units need at speed 1, which leaves time to show an
        // overshoot.
        rig.scene.run(6);
        EXPECT_EQ(rig.counter(), c.counterNear) << "target 3 units away";
        EXPECT_NEAR(rig.travelled(), 3, 1e-4f);
        EXPECT_LE(rig.travelled(), 3) << "never overshoots";
    }
    MoverRig rig(c.type, 100);
    if (c.stopsAt > 0) {
        // Brackets the timer from both sides: for 4.5 s the counter must still be 1 at 4.45 s and
        // already 2 at 4.55 s.
        rig.scene.run(c.stopsAt - 0.05f);
        EXPECT_EQ(rig.counter(), 1);
        rig.scene.run(0.1f);
        EXPECT_EQ(rig.counter(), 2);
        const float atStop = rig.travelled();
        // At 1 unit a second the distance at the stop equals the timer, so a 4.5 s timer leaves
        // the mover near z = 4.5.
        EXPECT_NEAR(atStop, c.stopsAt, 0.05f);
        rig.scene.run(1);
        EXPECT_EQ(rig.travelled(), atStop) << "stopped for good";
    } else {
        // After 8 s the target is still about 92 units off, so neither arrival nor a timer can
        // have changed the counter.
        rig.scene.run(8);
        EXPECT_EQ(rig.counter(), c.counterFar);
    }
}

INSTANTIATE_TEST_SUITE_P(Movers, MoverStops,
                         ::testing::Values(StopCase{"Animatora", 2, 1, -1}, StopCase{"AnimationHeliMove", 1, 1, -1},
                                           StopCase{"AnimationVehicleMove", 2, 2, 4.5f},
                                           StopCase{"AnimationCarsAccident", 2, 2, 4.5f},
                                           StopCase{"AnimationVehicleCrash", 2, 2, 5.4f}),
                         [](const auto& row) { return std::string(row.param.type); });

TEST(Movers, AnimatoraStopsInTheFrameItArrives) {
    MoverRig rig("Animatora", 1, 30);  // half a unit a frame
    // The first frame ends at z = 0.5, still under way. The second reaches z = 1, and the counter
    // must change in that same frame rather than one later.
    rig.scene.run(kFrame);
    EXPECT_EQ(rig.counter(), 1);
    rig.scene.run(kFrame);
    EXPECT_EQ(rig.counter(), 2);
    EXPECT_EQ(rig.self->transform().position(), (Vec3{0, 0, 1}));
}

TEST(Movers, HeliMoveStopsOnlyWhenToldTo) {
    MoverRig rig("AnimationHeliMove", 100);
    // The target is 100 units away, so the mover is still travelling after 2 s and the stop can
    // only come from the call below.
    rig.scene.run(2);
    EXPECT_TRUE(rig.mover->callMethod("Stop"));
    const float at = rig.travelled();
    rig.scene.run(1);
    EXPECT_EQ(rig.counter(), 2);
    EXPECT_EQ(rig.travelled(), at);
}

class MoverTurning : public ::testing::TestWithParam<const char*> {};

TEST_P(MoverTurning, MovesItselfButTurnsMeTowardTheTargetKeepingOnlyItsHeading) {
    AnimationScene scene;
    GameObject* target = AnimationScene::object("Target", {10, 6, 10});  // up and to the right
    GameObject* self = AnimationScene::object("Mover");
    // The body stands apart from the mover so that their headings to the target differ: about 56
    // degrees from here, 45 from the mover's start. It begins facing -90, so it has some 146
    // degrees to turn in 2 s.
    GameObject* me = AnimationScene::object("Body", {-5, 0, 0});
    me->transform().setRotation(Quat::euler(0, -90, 0));
    engine::Component* mover = AnimationScene::add(self, GetParam());
    AnimationScene::set(*mover, "Target1", ref(target));
    AnimationScene::set(*mover, "speed", 1.0f);
    AnimationScene::set(*mover, "_me", ref(me));
    scene.run(2);
    // Two seconds at speed 1 give about 2 units; the lower bound leaves a few frames of slack.
    EXPECT_GT(self->transform().position().magnitude(), 1.9f);
    EXPECT_EQ(me->transform().position(), (Vec3{-5, 0, 0}));
    // From (-5, 0, 0) the target lies at a heading of atan2(15, 10).
    const float heading = std::atan2(15.0f, 10.0f) * engine::kRad2Deg;
    // The expected rotation is pure yaw although the target is 6 units up, so a body that pitched
    // toward it would fail here.
    EXPECT_NEAR(engine::angle(me->transform().rotation(), Quat::euler(0, heading, 0)), 0, 0.1f);
}

TEST_P(MoverTurning, WithoutMeItTurnsItself) {
    AnimationScene scene;
    GameObject* target = AnimationScene::object("Target", {-20, 0, 0});
    GameObject* self = AnimationScene::object("Mover");
    engine::Component* mover = AnimationScene::add(self, GetParam());
    AnimationScene::set(*mover, "Target1", ref(target));
    AnimationScene::set(*mover, "speed", 1.0f);
    scene.run(2);
    // _me was never set by the test, so the mover must have filled in its own object.
    EXPECT_EQ(AnimationScene::get<engine::Object*>(*mover, "_me"), self);
    EXPECT_NEAR(engine::angle(self->transform().rotation(), Quat::euler(0, -90, 0)), 0, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Movers, MoverTurning,
                         ::testing::Values("Animatora", "AnimationHeliMove", "AnimationVehicleMove",
                                           "AnimationCarsAccident", "AnimationVehicleCrash"));

TEST(AnimationCarsAccident, SpinsFor3SecondsFromTheFirstSpinningFrame) {
    // The target is half a unit away, so the drive is over within the first second and the spin
    // below is measured on a car that has arrived.
    MoverRig rig("AnimationCarsAccident", 0.5f);
    auto* car = static_cast<AnimationCarsAccident*>(rig.mover);
    rig.scene.run(1);
    // Setting the counter by hand starts the spin without a collision. It stays 1 while the car
    // spins and becomes 2 when the spin is over.
    car->CrashCounter = 1;
    // One second turns the car 200 degrees, which angle() reports as 160, the shorter way round
    // (360 - 200).
    rig.scene.run(1);
    // 200 degrees a second about its own up axis.
    EXPECT_NEAR(engine::angle(rig.self->transform().rotation(), Quat::identity()), 160, 1.0f);
    // Brings the spin to 2.9 s, just short of its end; the next run takes it to 3.05 s, just past
    // it.
    rig.scene.run(1.9f);
    EXPECT_EQ(car->CrashCounter, 1);
    rig.scene.run(0.15f);
    EXPECT_EQ(car->CrashCounter, 2);
    const Quat done = rig.self->transform().rotation();
    rig.scene.run(1);
    EXPECT_NEAR(engine::angle(rig.self->transform().rotation(), done), 0, 1e-3f);
}

// Adds what a crash needs to the plain mover: a spark template, a sound source with a clip, and a
// car tagged as the enemy. The base constructor has already built the scene and the mover when
// this one runs.
struct CrashRig : MoverRig {
    GameObject* spark = nullptr;
    engine::AudioSource* audio = nullptr;
    GameObject* enemy = nullptr;

    CrashRig() : MoverRig("AnimationVehicleCrash", 5) {
        spark = AnimationScene::object("SparkTemplate");
        audio = self->addComponent<engine::AudioSource>();
        audio->playOnAwake = false;
        AnimationScene::set(*mover, "Metal_effect", ref(spark));
        auto clip = std::make_shared<engine::AudioClip>();
        clip->path = "sounds/metal";
        // The clip goes in as a pointer to its base asset type, hence the cast.
        AnimationScene::set(*mover, "MetalSound", std::static_pointer_cast<engine::Asset>(clip));
        enemy = AnimationScene::object("Criminal");
        enemy->setTag("EnemyCar");
    }
    // Delivers a hand-made collision with one contact straight to the mover, so the tests need no
    // colliders, bodies or physics steps to bring a hit about.
    void hit(GameObject* other) {
        engine::Collision c;
        c.gameObject = other;
        c.contacts.push_back({{1, 2, 3}, {1, 0, 0}, 0});
        self->sendCollisionEnter(c);
    }
    int sparks() const {
        int n = 0;
        engine::forEachObject(
            [&](GameObject& go) {
                // Copies are recognised by the template's name at the start of their own. The
                // template itself is skipped, and so is a copy already on its way out.
                if (&go != spark && go.name.starts_with("SparkTemplate") && !go.isDestroying()) ++n;
                return true;
            },
            true);
        return n;
    }
};

TEST(AnimationVehicleCrash, HittingTheCriminalCarSparksAndClanksUnderTheSoundSwitch) {
    struct Row {
        const char* sound;
        int clanks;
    };
    for (const Row& r : {Row{"True", 1}, Row{"False", 0}}) {
        // Each row gets its own store, declared before the rig so that it outlives it, and the
        // switch is written before the mover exists.
        engine::ScopedPrefsStore prefs;
        engine::Prefs::setString(keys::Sound_Status, r.sound);
        CrashRig rig;
        rig.scene.run(kFrame);
        rig.hit(rig.enemy);
        // One spark is expected in both rows: the switch silences the clank but does not touch the
        // effect.
        EXPECT_EQ(rig.sparks(), 1) << r.sound;
        EXPECT_EQ(rig.audio->oneShotCount(), r.clanks) << r.sound;
        rig.scene.run(0.5f);
        EXPECT_EQ(rig.sparks(), 0) << "gone after 0.45 s";
    }
}

TEST(AnimationVehicleCrash, OtherBodiesLeaveNoMark) {
    engine::ScopedPrefsStore prefs;
    // Sound is on, so the silence checked below comes from the other car's tag and not from the
    // switch.
    engine::Prefs::setString(keys::Sound_Status, "True");
    CrashRig rig;
    GameObject* traffic = AnimationScene::object("Traffic");
    traffic->setTag("AICar");
    rig.hit(traffic);
    EXPECT_EQ(rig.sparks(), 0);
    EXPECT_EQ(rig.audio->oneShotCount(), 0);
}

TEST(AnimationVehicleCrash, DrivesThroughItsFirstTargetOnToTheSecond) {
    MoverRig rig("AnimationVehicleCrash", 2);
    GameObject* second = AnimationScene::object("Target2", {3, 0, 2});
    AnimationScene::set(*rig.mover, "Target2", ref(second));
    // Two seconds reach the first target at z = 2, and the remaining half second carries the car
    // about 0.5 units along x toward the second.
    rig.scene.run(2.5f);
    EXPECT_GT(rig.self->transform().position().x, 0.3f);
    // The whole path is 2 + 3 = 5 units, done at about 5 s. This run ends at 5.3 s, just before
    // the 5.4 s timer would stop the car, so it must have got there by driving.
    rig.scene.run(2.8f);
    EXPECT_EQ(rig.self->transform().position(), (Vec3{3, 0, 2}));
}

TEST(ArrowAnimations, GoesBackAndForthBetweenItsTargets) {
    AnimationScene scene;
    GameObject* arrow = AnimationScene::object("Arrow");
    engine::Component* pingPong = AnimationScene::add(arrow, "ArrowAnimations");
    AnimationScene::set(*pingPong, "Target1", ref(AnimationScene::object("Up", {0, 1, 0})));
    AnimationScene::set(*pingPong, "Target2", ref(AnimationScene::object("Down", {0, -1, 0})));
    AnimationScene::set(*pingPong, "speed", 6.0f);  // a tenth of a unit a frame
    int bottoms = 0;
    float highest = 0;
    for (int i = 0; i < 120; ++i) {
        scene.rt.frame(kFrame);
        const float y = arrow->transform().position().y;
        highest = std::max(highest, y);
        // Arriving at the top it heads down in the same frame; arriving at the
        // bottom it turns there and leaves in the next frame.
        EXPECT_LT(y, 1.0f - 1e-3f) << "frame " << i;
        if (y < -1.0f + 1e-4f) {
            ++bottoms;
            // Already 1 at the bottom: the arrow has turned to its first target but has not yet
            // moved.
            EXPECT_EQ(AnimationScene::get<int>(*pingPong, "counter"), 1);
        }
    }
    // Positions are read at the end of a frame, after the step back down, so the highest one seen
    // is about 0.9 and not 1.
    EXPECT_GT(highest, 0.85f);
    // The first bottom comes near frame 29 and a full round takes about 39 frames, so the next
    // ones fall near 68 and 107. A fourth would need about 146 frames, more than the 120 run here.
    EXPECT_EQ(bottoms, 3);
}

TEST(ArrowAnimations, BothTargetsOnOnePointEndEveryFrameHeadingForTheFirst) {
    AnimationScene scene;
    GameObject* arrow = AnimationScene::object("Arrow");
    engine::Component* pingPong = AnimationScene::add(arrow, "ArrowAnimations");
    AnimationScene::set(*pingPong, "Target1", ref(AnimationScene::object("A", {0, 0, 0.5f})));
    AnimationScene::set(*pingPong, "Target2", ref(AnimationScene::object("B", {0, 0, 0.5f})));
    AnimationScene::set(*pingPong, "speed", 3.0f);
    // At 0.05 units a frame the point is reached in about 10 frames, so the other 20 test the case
    // where arriving at one target means being at the other too. The counter must go round to 1
    // within each frame.
    for (int i = 0; i < 30; ++i) {
        scene.rt.frame(kFrame);
        EXPECT_EQ(AnimationScene::get<int>(*pingPong, "counter"), 1);
    }
    EXPECT_EQ(arrow->transform().position(), (Vec3{0, 0, 0.5f}));
}

TEST(Rotate, SwingsAboutTheNegativeWorldXAxisThroughTheOrigin20DegreesASecond) {
    AnimationScene scene;
    GameObject* sign = AnimationScene::object("Sign", {3, 0, 5});
    AnimationScene::add(sign, "Rotate");
    scene.run(1.5f);
    const Quat turn = Quat::angleAxis(30, Vec3::left());
    // Turning the position as well as the rotation tells an orbit round the origin from a spin in
    // place: 1.5 s is 30 degrees, which takes (3, 0, 5) to about (3, 2.5, 4.33). One frame is a
    // third of a degree, or 0.03 units at this radius, so the tolerance covers a frame.
    const Vec3 want = turn * Vec3{3, 0, 5};
    EXPECT_NEAR((sign->transform().position() - want).magnitude(), 0, 0.05f);
    EXPECT_NEAR(engine::angle(sign->transform().rotation(), turn), 0, 0.5f);
}

TEST(MainRotater, TurnsAFixedAnglePerPhysicsStep) {
    struct Row {
        float fixedStep;
        int steps;
    };
    // The same 0.08 s holds 4 steps of 0.02 s or 8 of 0.01 s, so the expected turn doubles from 80
    // to 160 degrees. Both stay below 180, where angle() would start to count the other way round.
    for (const Row& r : {Row{0.02f, 4}, Row{0.01f, 8}}) {
        engine::RuntimeConfig config;
        config.fixedDeltaTime = r.fixedStep;
        AnimationScene scene(config);
        GameObject* fan = AnimationScene::object("Fan");
        AnimationScene::add(fan, "MainRotater");
        // The extra 1e-4 s keeps rounding from losing the last physics step.
        scene.run(0.08f + 1e-4f, 0.02f);
        EXPECT_NEAR(engine::angle(fan->transform().rotation(), Quat::angleAxis(20.0f * r.steps, Vec3::up())), 0, 0.01f)
            << r.fixedStep;
    }
}

TEST(RotateWheels, TurnsTenDegreesAFrameWhileTheAgentHasSpeed) {
    struct Row {
        float agentSpeed, frameTime;
        int frames;
        float degrees;
    };
    // Nine frames give 90 degrees at both frame rates, which shows that the turn does not scale
    // with frame time. The last row has an agent with no speed and expects no turn.
    const Row rows[] = {{5, 1.0f / 60, 9, 90}, {5, 1.0f / 30, 9, 90}, {0, 1.0f / 60, 9, 0}};
    for (const Row& r : rows) {
        AnimationScene scene;
        GameObject* hummer = AnimationScene::object("Hummer");
        // Only the speed value is set; the test gives the agent no destination, so the wheels turn
        // without the agent being sent anywhere.
        hummer->addComponent<engine::NavMeshAgent>()->speed = r.agentSpeed;
        GameObject* wheel = AnimationScene::object("Wheel");
        engine::Component* spin = AnimationScene::add(wheel, "RotateWheels");
        AnimationScene::set(*spin, "Hummer", ref(hummer));
        for (int i = 0; i < r.frames; ++i) scene.rt.frame(r.frameTime);
        EXPECT_NEAR(engine::angle(wheel->transform().rotation(), Quat::identity()), r.degrees, 0.01f)
            << r.agentSpeed << " at " << r.frameTime;
    }
}

TEST(SatrtUpAnimation, ShowsTheIntroFor7AndAHalfSecondsThenTheGameplayView) {
    AnimationScene scene;
    auto* carCam = AnimationScene::object("CarCam")->addComponent<engine::Camera>();
    auto* introCam = AnimationScene::object("IntroCam")->addComponent<engine::Camera>();
    // The scene starts in the gameplay view, with the intro camera and its helicopter off, so the
    // intro seen below must have been set up by the component.
    introCam->setEnabled(false);
    GameObject* animHeli = AnimationScene::object("AnimHeli");
    animHeli->setActive(false);
    GameObject* gameHeli = AnimationScene::object("GameHeli");
    engine::Component* swap = AnimationScene::add(AnimationScene::object("StartUp"), "SatrtUpAnimation");
    AnimationScene::set(*swap, "Carcam", ref(carCam));
    AnimationScene::set(*swap, "AnimationCam", ref(introCam));
    AnimationScene::set(*swap, "AnimHeli", ref(animHeli));
    AnimationScene::set(*swap, "GameHeli", ref(gameHeli));
    auto view = [&] {
        return std::vector<bool>{carCam->enabled(), introCam->enabled(), animHeli->activeSelf(),
                                 gameHeli->activeSelf()};
    };
    // Ends 0.05 s before the swap at 7.5 s; the next run ends 0.05 s after it, and all four states
    // must have flipped by then.
    scene.run(7.45f);
    EXPECT_EQ(view(), (std::vector<bool>{false, true, true, false}));
    scene.run(0.1f);
    EXPECT_EQ(view(), (std::vector<bool>{true, false, false, true}));
}

}  // namespace
}  // namespace game::test
