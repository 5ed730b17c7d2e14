// Scoring on impact: the contact table row by row, the cool-down and the
// score display.

#include <cmath>

#include "tests/game/vehicle/vehicle_fixture.h"

namespace game::test {
namespace {

using engine::Vec3;

// Compares each component within 0.001, which leaves room for float rounding in the physics step.
void expectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

// A prop of mass 10 at (0, 0, 5), the car at the origin: the velocity each
// throw leaves on the prop after the step of the contact.
constexpr Vec3 kKnocked{0, 100 * 0.02f / 10, -200 * 0.02f / 10};  // force (0, 100, -200) over one step
// 25 x (0 - 5) = -125 along z, towards the car. Neither the mass nor the step length enters,
// unlike in kKnocked.
constexpr Vec3 kPulled{0, 0, -125};                               // 25 x (car - prop)
constexpr Vec3 kFlipped{0, 10, 0};                                // 10 x the prop's up axis

// kAtOnce means gone by the time the hit's step has ended. kAfter8s means still there 7.8 s later
// and gone soon after 8 s.
enum Removal { kAtOnce, kAfter8s };

// One row of the contact table for props that need speed to break. poleSound picks fx.pole over
// fx.metal, and counter is the target that a scored hit takes one from.
struct PropKind {
    const char* tag;
    const char* popUp;
    int points;
    int PlayerResetScriptt::*counter;
    Vec3 thrown;
    bool poleSound;
    Removal removal;
};

using P = PlayerResetScriptt;
// Sound, throw and removal vary independently, so one cannot be derived from another:
// TrafficSignSpecial stays for 8 s but sounds like metal, and OxygenTank is pulled yet has the
// pole sound.
const PropKind kPropKinds[] = {
    {"BarrelProp", "+20", 20, &P::BarrelScore, kKnocked, false, kAtOnce},
    {"PoleProp", "+20", 20, &P::LampPostScore, kKnocked, true, kAfter8s},
    {"TrafficBlock", "+10", 10, &P::TrafficBlockScore, kKnocked, false, kAtOnce},
    {"TrafficSigns", "+20", 20, &P::TrafficSignsScore, kKnocked, true, kAfter8s},
    {"TrafficSignSpecial", "+30", 30, &P::TrafficSignsSpecialScore, kKnocked, false, kAfter8s},
    {"Bricks", "+30", 30, &P::BricksScore, kPulled, false, kAtOnce},
    {"WindowGlass", "+50", 50, &P::WindowGlassScore, kKnocked, false, kAtOnce},
    {"Door", "+50", 50, &P::DoorScore, kKnocked, false, kAtOnce},
    {"Crate", "+30", 30, &P::CrateScore, kKnocked, false, kAtOnce},
    {"Fence", "+30", 30, &P::WoodenFenceScore, kKnocked, false, kAtOnce},
    {"OxygenTank", "+50", 50, &P::OxygenTankScore, kPulled, true, kAfter8s},
    {"Scaffolding", "+50", 50, &P::ScaffoldingScore, kKnocked, false, kAtOnce},
    {"WaterTank", "+50", 50, &P::WaterTankScore, kKnocked, false, kAtOnce},
    {"StaticCar", "+50", 50, &P::CarScore, kFlipped, false, kAfter8s},
};

// Two decisions are kept apart here. Speed alone decides whether a prop is smashed, with its
// spark, sound, throw and removal. Scoring also needs mode 3 and an armed flag, so a hit during
// the cool-down or in another mode still breaks the prop but gives no points.
TEST(PlayerResetScripttScoring, PropRowsByModeSpeedAndArmedFlag) {
    for (const PropKind& kind : kPropKinds) {
        for (int mode = 0; mode <= 3; ++mode) {
            // The limit is strict: exactly 50 is a slow touch and 50.1 smashes.
            for (float kmh : {50.0f, 50.1f}) {
                for (bool armed : {true, false}) {
                    SCOPED_TRACE(std::string(kind.tag) + " mode " + std::to_string(mode) + " at " +
                                 std::to_string(kmh) + (armed ? " armed" : " cooling"));
                    CarFixture fx(mode);
                    engine::GameObject* p = nullptr;
                    fx.load([&](engine::Scene&) { p = fx.prop(kind.tag); });
                    fx.arm();
                    // Any start above 1 would do. From 3 a scored hit leaves 2, clear of the floor
                    // at 0 that would hide a missing decrement.
                    fx.script->*(kind.counter) = 3;
                    // Set after arm(), which leaves the flag up. False puts the script in the
                    // state it has during a cool-down.
                    fx.script->ScoreDeductedBool = armed;
                    // The reference turns false once the object is destroyed, whereas the raw
                    // pointer p must not be used after that.
                    engine::Ref<engine::GameObject> prop(p);

                    const Vec3 v = fx.hit(p, kmh);

                    const bool smashed = kmh > 50;
                    const bool scored = smashed && armed && mode == 3;
                    EXPECT_EQ(fx.earned->gameObject().activeSelf(), scored);
                    if (scored) {
                        EXPECT_EQ(fx.earned->text, kind.popUp);
                    }
                    EXPECT_FALSE(fx.deducted->gameObject().activeSelf());
                    // Destruction points have a key of their own, so both chase keys must stay at
                    // 0 even for a scored hit.
                    EXPECT_EQ(fx.key(keys::DesScoreDB), scored ? kind.points : 0);
                    EXPECT_EQ(fx.key(keys::ScoreEarnedDB), 0);
                    EXPECT_EQ(fx.key(keys::ScoreDeductedDB), 0);
                    EXPECT_EQ(fx.script->*(kind.counter), scored ? 2 : 3);
                    // Despite its name, true means ready to score. A scored hit lowers it; an
                    // armed hit that does not score leaves it up, and a cooling one leaves it
                    // down.
                    EXPECT_EQ(fx.script->ScoreDeductedBool, armed && !scored);
                    // The delayed call may be pending only after a scored hit. A hit that gives no
                    // points must not start a cool-down.
                    EXPECT_EQ(fx.script->isInvoking("DelayScoreFalseee"), scored);

                    EXPECT_EQ(countNamed("Spark(Clone)"), smashed ? 1 : 0);
                    EXPECT_EQ(fx.audio->oneShotCount(), smashed ? 1 : 0);
                    if (smashed) {
                        EXPECT_EQ(fx.audio->lastOneShot(), kind.poleSound ? fx.pole : fx.metal);
                    }
                    // A slow touch must leave the prop at rest, as these contacts are handed in
                    // and nothing else pushes it.
                    expectNear(v, smashed ? kind.thrown : Vec3{});

                    if (!smashed) {
                        // Longer than the 8 s delay, so a removal scheduled by mistake would show
                        // up here.
                        fx.run(9);
                        EXPECT_TRUE(prop) << "a slow touch removes nothing";
                    } else if (kind.removal == kAtOnce) {
                        EXPECT_FALSE(prop);
                    } else {
                        EXPECT_TRUE(prop);
                        // With the 0.02 s of the hit this is 7.82 s after the contact, and the
                        // next run takes it to 8.12 s, on the far side of the 8 s delay.
                        fx.run(7.8f);
                        EXPECT_TRUE(prop);
                        fx.run(0.3f);
                        EXPECT_FALSE(prop);
                    }
                }
            }
        }
    }
}

TEST(PlayerResetScripttScoring, SpeedCountsEitherWay) {
    // Backing into a prop fast enough smashes it as driving into it does.
    for (float kmh : {-50.0f, -50.1f}) {
        SCOPED_TRACE(kmh);
        CarFixture fx(3);
        engine::GameObject* p = nullptr;
        fx.load([&](engine::Scene&) { p = fx.prop("Crate"); });
        fx.arm();
        engine::Ref<engine::GameObject> prop(p);
        fx.hit(p, kmh);
        // The magnitude is what is compared with the limit: -50 is not above it, while -50.1
        // counts as 50.1.
        EXPECT_EQ(!prop, kmh < -50);
        EXPECT_EQ(fx.key(keys::DesScoreDB), kmh < -50 ? 30 : 0);
    }
}

// Runs in mode 2, where nothing is scored, since the flip belongs to the smash and not to the
// points.
TEST(PlayerResetScripttScoring, FlipTurnsTheParkedCarAboutItsOwnXAxis) {
    CarFixture fx(2);
    engine::GameObject* p = nullptr;
    fx.load([&](engine::Scene&) { p = fx.prop("StaticCar"); });
    fx.arm();
    fx.hit(p, 80);
    // 400 degrees per second over the 0.02 s step of the contact.
    const engine::Quat expected = engine::Quat::angleAxis(8, Vec3::right());
    EXPECT_LT(engine::angle(p->transform().rotation(), expected), 0.01f);
}

// A row for contacts that react at any speed and in any mode. The pop-up and the key go together:
// earned with ScoreEarnedDB, deducted with ScoreDeductedDB.
struct AnySpeedRow {
    const char* tag;
    bool earnedPopUp;  // else the deducted pop-up
    const char* popUp;
    const char* key;
    int amount;
    bool sparkKnockAndSound;
    bool freezesCarHeight;
};

// EnemyCar is the odd one out: it earns points and holds the car's height, but has no spark, knock
// or sound from this contact.
const AnySpeedRow kAnySpeedRows[] = {
    {"Propss", false, "-5", keys::ScoreDeductedDB, 5, true, false},
    {"EnemyCar", true, "+50", keys::ScoreEarnedDB, 50, false, true},
    {"AICar", false, "-10", keys::ScoreDeductedDB, 10, true, false},
};

// Only the armed flag matters for the points here. The spark, knock and sound of the other two
// rows come even during the cool-down.
TEST(PlayerResetScripttScoring, RowsOfEveryModeAndSpeed) {
    for (const AnySpeedRow& row : kAnySpeedRows) {
        for (int mode = 0; mode <= 3; ++mode) {
            // One speed on each side of the 50 limit that the breakable props have, to show that
            // it does not apply to these rows.
            for (float kmh : {20.0f, 80.0f}) {
                for (bool armed : {true, false}) {
                    SCOPED_TRACE(std::string(row.tag) + " mode " + std::to_string(mode) + " at " + std::to_string(kmh) +
                                 (armed ? " armed" : " cooling"));
                    CarFixture fx(mode);
                    engine::GameObject* p = nullptr;
                    fx.load([&](engine::Scene&) { p = fx.prop(row.tag); });
                    fx.arm();
                    fx.script->ScoreDeductedBool = armed;
                    engine::Ref<engine::GameObject> other(p);

                    const Vec3 v = fx.hit(p, kmh);

                    engine::Text* shown = row.earnedPopUp ? fx.earned : fx.deducted;
                    engine::Text* quiet = row.earnedPopUp ? fx.deducted : fx.earned;
                    EXPECT_EQ(shown->gameObject().activeSelf(), armed);
                    if (armed) {
                        EXPECT_EQ(shown->text, row.popUp);
                    }
                    EXPECT_FALSE(quiet->gameObject().activeSelf());
                    EXPECT_EQ(fx.key(row.key), armed ? row.amount : 0);
                    EXPECT_EQ(fx.key(keys::DesScoreDB), 0);
                    // Down in both cases: an armed hit has just lowered it and a cooling one found
                    // it down.
                    EXPECT_FALSE(fx.script->ScoreDeductedBool);
                    // The height is held only by a ram that scores. During the cool-down a ram
                    // must not add the constraint.
                    EXPECT_EQ(fx.body->constraints(),
                              row.freezesCarHeight && armed ? engine::kFreezePositionY : engine::kConstraintsNone);

                    const bool effects = row.sparkKnockAndSound;
                    EXPECT_EQ(countNamed("Spark(Clone)"), effects ? 1 : 0);
                    EXPECT_EQ(fx.audio->oneShotCount(), effects ? 1 : 0);
                    if (effects) {
                        EXPECT_EQ(fx.audio->lastOneShot(), fx.metal);
                    }
                    expectNear(v, effects ? kKnocked : Vec3{});
                    fx.run(1);
                    EXPECT_TRUE(other) << "never removed";
                }
            }
        }
    }
}

// Mode 3, an armed flag and 120 km/h meet every other condition, so the tag alone is the reason
// that nothing happens.
TEST(PlayerResetScripttScoring, OtherTagsAreNotScored) {
    // Tags are exact and case-sensitive.
    for (const char* tag : {"barrelprop", "Barrel", "Player", "propss", "SideCollider"}) {
        SCOPED_TRACE(tag);
        CarFixture fx(3);
        engine::GameObject* p = nullptr;
        fx.load([&](engine::Scene&) { p = fx.prop(tag); });
        fx.arm();
        engine::Ref<engine::GameObject> other(p);
        const Vec3 v = fx.hit(p, 120);
        EXPECT_TRUE(fx.script->ScoreDeductedBool);
        EXPECT_EQ(fx.key(keys::DesScoreDB), 0);
        EXPECT_EQ(countNamed("Spark(Clone)"), 0);
        EXPECT_EQ(fx.audio->oneShotCount(), 0);
        expectNear(v, {});
        EXPECT_TRUE(other);
    }
}

// The throw needs a Rigidbody, and its absence must skip the throw only. Points, spark and removal
// still follow.
TEST(PlayerResetScripttScoring, APropWithoutABodyIsStillSmashed) {
    CarFixture fx(3);
    engine::GameObject* p = nullptr;
    fx.load([&](engine::Scene&) {
        // Created by hand because fx.prop gives its objects a body.
        p = engine::GameObject::create("Barrel");
        p->setTag("BarrelProp");
    });
    fx.arm();
    engine::Ref<engine::GameObject> prop(p);
    fx.hit(p, 70);
    EXPECT_FALSE(prop);
    EXPECT_EQ(fx.key(keys::DesScoreDB), 20);
    EXPECT_EQ(countNamed("Spark(Clone)"), 1);
}

// The contact is built by hand here so that its point and normal differ from the prop's position
// and from the world axes that a default rotation would give.
TEST(PlayerResetScripttScoring, SparkSitsOnTheContactFacingItsNormalAndFades) {
    CarFixture fx(3);
    engine::GameObject* p = nullptr;
    fx.load([&](engine::Scene&) { p = fx.prop("Crate"); });
    fx.arm();
    const Vec3 point{1, 0.5f, 2}, normal{-1, 0, 0};
    // Speed and contact are given inside the same fixed step, so the script sees 70 km/h when the
    // collision arrives.
    fx.probe->onFixed = [&] {
        fx.controller->setSpeed(70);
        fx.car->sendCollisionEnter(contactWith(p, point, normal));
    };
    fx.rt.frame(kStep);
    engine::GameObject* spark = nullptr;
    engine::forEachObject(
        [&](engine::GameObject& go) {
            if (go.name == "Spark(Clone)") spark = &go;
            // Returning false ends the search at the first spark found.
            return spark == nullptr;
        },
        true);
    ASSERT_NE(spark, nullptr);
    expectNear(spark->transform().position(), point);
    expectNear(spark->transform().up(), normal);
    // The spark is still there about 0.42 s after the contact and gone by about 0.52 s.
    fx.run(0.4f);
    EXPECT_EQ(countNamed("Spark(Clone)"), 1);
    fx.run(0.1f);
    EXPECT_EQ(countNamed("Spark(Clone)"), 0);
}

// The switch is stored as text and compared exactly, so a lower-case "true" counts as off. It
// silences the sound only; the spark appears regardless.
TEST(PlayerResetScripttScoring, SoundOnlyWhenTheSwitchSaysExactlyTrue) {
    for (const char* status : {"True", "False", "true", ""}) {
        SCOPED_TRACE(status);
        CarFixture fx(3);
        engine::Prefs::setString(keys::Sound_Status, status);
        engine::GameObject* p = nullptr;
        fx.load([&](engine::Scene&) { p = fx.prop("Door"); });
        fx.arm();
        fx.hit(p, 70);
        EXPECT_EQ(fx.audio->oneShotCount(), std::string(status) == "True" ? 1 : 0);
        EXPECT_EQ(countNamed("Spark(Clone)"), 1);
    }
}

// The cool-down guards the points and the counter, not the removal, so the second barrel vanishes
// for nothing.
TEST(PlayerResetScripttScoring, TwoBarrelsWithinTheCoolDownScoreOnce) {
    CarFixture fx(3);
    engine::GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    fx.load([&](engine::Scene&) {
        a = fx.prop("BarrelProp");
        b = fx.prop("BarrelProp", {2, 0, 5});
        c = fx.prop("BarrelProp", {4, 0, 5});
    });
    fx.arm();
    // Taken from the level's set-up, so the test checks only the change and not the barrel count
    // itself.
    const int before = fx.script->BarrelScore;
    engine::Ref<engine::GameObject> second(b);

    fx.hit(a, 60);
    fx.run(0.28f);
    fx.hit(b, 60);  // 0.3 s after the first
    EXPECT_FALSE(second) << "removed all the same";
    EXPECT_EQ(fx.key(keys::DesScoreDB), 20);
    EXPECT_EQ(fx.script->BarrelScore, before - 1);

    // The pop-up of the first ends 0.5 s after it and the display catches up.
    fx.run(0.16f);
    // About 0.46 s after the first hit. The next run reaches 0.52 s, so the pop-up ends on the
    // first hit's schedule; had the second hit restarted the wait, it would last until 0.8 s.
    EXPECT_TRUE(fx.earned->gameObject().activeSelf());
    fx.run(0.06f);
    EXPECT_FALSE(fx.earned->gameObject().activeSelf());
    EXPECT_TRUE(fx.script->ScoreDeductedBool);
    EXPECT_EQ(fx.scoreShow->text, "20");

    // Scores again because the flag is back up, which brings the total to 20 + 20 = 40.
    fx.hit(c, 60);
    EXPECT_EQ(fx.key(keys::DesScoreDB), 40);
    EXPECT_EQ(fx.script->BarrelScore, before - 2);
}

// A scored ram freezes the car's height for the length of the cool-down, and the end of that
// cool-down frees it and refreshes the display.
TEST(PlayerResetScripttScoring, RammingTheCriminalTwiceQuicklyScoresOnceAndHoldsTheCarsHeight) {
    CarFixture fx(0);
    engine::GameObject* enemy = nullptr;
    fx.load([&](engine::Scene&) { enemy = fx.prop("EnemyCar"); });
    engine::Prefs::setInt(keys::ScoreEarnedDB, 100);  // after the level controller's reset
    fx.arm();
    EXPECT_EQ(fx.scoreShow->text, "100") << "the first arming fills the display";

    // 40 km/h is below the limit for breakable props but enough here, as EnemyCar reacts at any
    // speed.
    fx.hit(enemy, 40);
    fx.run(0.2f);
    fx.hit(enemy, 40);
    // 100 + 50 once. A second score would have given 200.
    EXPECT_EQ(fx.key(keys::ScoreEarnedDB), 150);
    EXPECT_EQ(fx.body->constraints(), engine::kFreezePositionY);
    // Takes the time to about 0.52 s after the first ram, just past the cool-down.
    fx.run(0.3f);
    EXPECT_EQ(fx.body->constraints(), engine::kConstraintsNone);
    EXPECT_EQ(fx.scoreShow->text, "150");
    EXPECT_FALSE(fx.earned->gameObject().activeSelf());
}

TEST(PlayerResetScripttScoring, ScoreDisplayFollowsTheModesKey) {
    struct Row {
        int mode;
        const char* shown;
    };
    // Chase shows chase points, destruction its own points; the others leave the text alone.
    for (Row row : {Row{0, "70"}, Row{1, "untouched"}, Row{2, "untouched"}, Row{3, "0"}}) {
        SCOPED_TRACE(row.mode);
        CarFixture fx(row.mode);
        // A leftover from an earlier run. It must be gone after load, which is why mode 3 shows 0
        // and not 55.
        engine::Prefs::setInt(keys::DesScoreDB, 55);  // the enabling clears it
        fx.load();
        engine::Prefs::setInt(keys::ScoreEarnedDB, 70);  // after the level controller's reset
        fx.scoreShow->text = "untouched";
        // Arming is what refreshes the display, so the placeholder text has to be in place before
        // it.
        fx.arm();
        EXPECT_EQ(fx.scoreShow->text, row.shown);
        EXPECT_EQ(fx.key(keys::DesScoreDB), 0);
    }
}

// A scored hit never leaves a negative counter: 0 stays 0, and -2 is brought up to 0 rather than
// down to -3. The points do not depend on the counter.
TEST(PlayerResetScripttScoring, ACounterAtZeroStaysAtZero) {
    for (int start : {0, -2}) {
        CarFixture fx(3);
        engine::GameObject* p = nullptr;
        fx.load([&](engine::Scene&) { p = fx.prop("WaterTank"); });
        fx.arm();
        fx.script->WaterTankScore = start;
        fx.hit(p, 90);
        EXPECT_EQ(fx.script->WaterTankScore, 0);
        EXPECT_EQ(fx.key(keys::DesScoreDB), 50) << "it still scores";
    }
}

// 30 km/h is too slow to smash anything, and mode 1 scores no props, so the spark and sound here
// owe nothing to the table of breakable props.
TEST(PlayerResetScripttScoring, UntaggedScenerySparksAndClanksThroughPlayerCarCollision) {
    struct Row {
        const char* tag;
        const char* sound;
        int sparks, clanks;
    };
    for (Row row : {Row{"Untagged", "True", 1, 1}, Row{"Untagged", "False", 1, 0}, Row{"Wall", "True", 0, 0}}) {
        SCOPED_TRACE(std::string(row.tag) + " sound " + row.sound);
        CarFixture fx(1);
        engine::Prefs::setString(keys::Sound_Status, row.sound);
        engine::GameObject* wall = nullptr;
        fx.load([&](engine::Scene&) {
            wall = engine::GameObject::create("Wall");
            // A new object is untagged by default, so the first two rows rely on leaving the tag
            // alone.
            if (std::string(row.tag) != "Untagged") wall->setTag(row.tag);
        });
        fx.arm();
        fx.hit(wall, 30);
        EXPECT_EQ(countNamed("Spark(Clone)"), row.sparks);
        EXPECT_EQ(fx.audio->oneShotCount(), row.clanks);
    }
}

}  // namespace
}  // namespace game::test
