// The player car's life: what it finds when enabled, the nearest reset point,
// both reset behaviours, the nitro kick, repair and the disable step.

#include "tests/game/vehicle/vehicle_fixture.h"

namespace game::test {
namespace {

using engine::Vec3;

// Compares each axis by itself, so a failure shows which component is off; the tolerance applies
// per axis, not to the distance.
void expectNear(Vec3 got, Vec3 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// Builds a reset or spawn point. The yaw is in degrees and matters, because a car placed at a
// point takes over its heading.
engine::GameObject* point(const char* name, engine::GameObject* parent, Vec3 at, float yaw = 0) {
    auto* p = engine::GameObject::create(name, parent);
    p->transform().setPosition(at);
    p->transform().setEulerAngles({0, yaw, 0});
    return p;
}

// A reference whose object is gone is listed as "<gone>" instead of being skipped, so the result
// keeps the length and order of the list.
std::vector<std::string> names(const std::vector<engine::Ref<engine::Transform>>& list) {
    std::vector<std::string> out;
    for (const auto& t : list) out.push_back(t ? t->gameObject().name : "<gone>");
    return out;
}

TEST(PlayerResetScripttLifecycle, EnableStepFindsWhatTheModeNeeds) {
    for (int mode = 0; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        CarFixture fx(mode);
        fx.load([](engine::Scene&) {
            auto* group = engine::GameObject::create("Path");
            // The script finds the group by this tag, not by the object's name.
            group->setTag("Path1");
            point("P0", group, {0, 0, 10});
        });
        PlayerResetScriptt& s = *fx.script;
        EXPECT_EQ(s.GameManagerzzScript.get(), fx.gm);
        EXPECT_EQ(s.NOSControllerzzScript.get(), fx.nos);
        EXPECT_EQ(s.carController.get(), fx.controller);
        EXPECT_EQ(s.ResetBtn.get(), fx.resetBtn);
        EXPECT_EQ(s.DeformBtn.get(), fx.deformBtn);
        EXPECT_EQ(s.EarnedScoreText.get(), fx.earned);
        EXPECT_EQ(s.DeductedScoreText.get(), fx.deducted);
        EXPECT_EQ(s.EarnedScoreObjj.get(), &fx.earned->gameObject());
        EXPECT_EQ(s.DeductedScoreObjj.get(), &fx.deducted->gameObject());
        // What is looked up depends on the mode: the score text in modes 0 and 3, the objective
        // text in mode 3 only. The path is the reverse case: mode 3 leaves it empty although the
        // scene has a tagged group.
        EXPECT_EQ(s.GamePlayScoreTextt.get(), mode == 0 || mode == 3 ? fx.scoreShow : nullptr);
        EXPECT_EQ(s.ObjectiveTextt.get(), mode == 3 ? fx.objective : nullptr);
        EXPECT_EQ(s.path.size(), mode == 3 ? 0u : 1u);
        // Pop-ups stay up until the first arming 0.2 s later.
        EXPECT_TRUE(fx.earned->gameObject().activeSelf());
        // The two runs add up to 0.18 s and then 0.22 s, one on each side of the 0.2 s arming.
        fx.run(0.18f);
        EXPECT_TRUE(fx.earned->gameObject().activeSelf());
        fx.run(0.04f);
        EXPECT_FALSE(fx.earned->gameObject().activeSelf());
        EXPECT_FALSE(fx.deducted->gameObject().activeSelf());
    }
}

TEST(PlayerResetScripttLifecycle, ResetPointsAreTheActiveDescendantsInHierarchyOrder) {
    CarFixture fx(0);
    fx.load([](engine::Scene&) {
        auto* group = engine::GameObject::create("Path");
        group->setTag("Path1");
        point("A", group, {});
        auto* b = point("B", group, {});
        point("B1", b, {});
        // B1 stays active itself, yet it must be left out too, because an inactive parent takes
        // its whole branch with it.
        b->setActive(false);
        auto* c = point("C", group, {});
        auto* c1 = point("C1", c, {});
        point("C1a", c1, {});
        point("C2", c, {});
        point("D", group, {});
    });
    // A parent comes before its children, and a branch is finished before the next sibling starts:
    // C, C1, C1a, C2, then D.
    EXPECT_EQ(names(fx.script->path), (std::vector<std::string>{"A", "C", "C1", "C1a", "C2", "D"}));
    EXPECT_EQ(fx.script->PathGroup.get(), &engine::findWithTag("Path1")->transform());

    // Enabling again rebuilds the list rather than doubling it.
    fx.script->setEnabled(false);
    fx.script->setEnabled(true);
    EXPECT_EQ(fx.script->path.size(), 6u);
}

TEST(PlayerResetScripttLifecycle, NearestPointWithTiesToTheEarlierOne) {
    struct Row {
        Vec3 car;
        const char* nearest;
    };
    // From the origin East and West are both 5 away and North is 20. At x = -1 West is 4 away and
    // East 6. At z = 14 North is 6 away and the other two almost 15. The group lies at the origin,
    // so it would win the first row at distance 0 if it counted.
    const Row rows[] = {
        {{0, 0, 0}, "East"},    // East and West are as far: the earlier wins
        {{-1, 0, 0}, "West"},   //
        {{0, 0, 14}, "North"},  //
        {{0, 0, 0}, "East"},    // back again, refreshed each frame
    };
    CarFixture fx(1);
    fx.load([](engine::Scene&) {
        auto* group = engine::GameObject::create("Path");
        group->setTag("Path1");
        group->transform().setPosition({0, 0, 0});  // the group itself never counts
        point("East", group, {5, 0, 0});
        point("West", group, {-5, 0, 0});
        point("North", group, {0, 0, 20});
    });
    for (const Row& row : rows) {
        fx.car->transform().setPosition(row.car);
        fx.rt.frame(kStep);
        ASSERT_TRUE(fx.script->bestTarget);
        EXPECT_EQ(fx.script->bestTarget->gameObject().name, row.nearest);
    }
    // A point removed from the scene is passed over.
    engine::destroy(engine::find("Path/East"));
    fx.rt.frame(kStep);
    fx.rt.frame(kStep);
    EXPECT_EQ(fx.script->bestTarget->gameObject().name, "West");
}

TEST(PlayerResetScripttLifecycle, ResetOutsideDestructionPutsTheCarUprightAboveTheNearestPoint) {
    // Modes 0 to 2 share this behaviour; mode 3 is the destruction mode, which lifts the car in
    // place instead.
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        CarFixture fx(mode);
        fx.load([](engine::Scene&) {
            auto* group = engine::GameObject::create("Path");
            group->setTag("Path1");
            point("Far", group, {100, 0, 0}, 10);
            point("Near", group, {8, 1, 3}, 90);
        });
        // On its roof beside the track, still sliding.
        fx.car->transform().setPositionAndRotation({6, 0.5f, 2}, engine::Quat::euler(0, 30, 180));
        fx.body->setVelocity({3, 0, 4});
        fx.arm();

        fx.resetBtn->click();
        // Near is about 2.3 away from the car. Its position {8, 1, 3} raised by 3 gives {8, 4, 3}.
        expectNear(fx.car->transform().position(), {8, 4, 3});
        // The heading is the point's 90 degrees, not the car's own 30, and the roll of 180 is
        // gone.
        EXPECT_LT(engine::angle(fx.car->transform().rotation(), engine::Quat::euler(0, 90, 0)), 0.01f);
        // Only the pose changes: the car keeps its speed, and unlike the destruction reset this
        // one does not freeze the body.
        expectNear(fx.body->velocity(), {3, 0, 4});
        EXPECT_EQ(fx.body->constraints(), engine::kConstraintsNone);
        EXPECT_FALSE(fx.script->PlyerResetBool);

        // Pressed again: placed again at the point now nearest.
        fx.car->transform().setPosition({90, 0, 0});
        // The nearest point is refreshed once per frame, so a frame must pass after the move
        // before the button can use Far, now 10 away.
        fx.rt.frame(kStep);
        fx.resetBtn->click();
        expectNear(fx.car->transform().position(), {100, 3, 0});
    }
}

// The scene has no group tagged Path1, so there is no target. The handler must then return without
// moving the car.
TEST(PlayerResetScripttLifecycle, ResetWithNoResetPointLeavesTheCar) {
    CarFixture fx(0);
    fx.load();
    fx.car->transform().setPosition({1, 2, 3});
    fx.arm();
    fx.script->CarResetBtn_Click();
    expectNear(fx.car->transform().position(), {1, 2, 3});
    EXPECT_FALSE(fx.script->bestTarget);
}

TEST(PlayerResetScripttLifecycle, DestructionResetLiftsThenASecondPressWithinThreeSecondsGoesToTheStart) {
    struct Row {
        float secondPressAfter;
        bool sentToStart;  // else lifted again
    };
    // 2.9 and 3.1 lie on either side of the three-second window; 0.3 is the one delay that falls
    // inside the half-second freeze.
    for (Row row : {Row{0.3f, true}, Row{2.0f, true}, Row{2.9f, true}, Row{3.1f, false}, Row{4.0f, false}}) {
        SCOPED_TRACE(row.secondPressAfter);
        CarFixture fx(3, 4);
        fx.load();
        // The level controller's spawn points; destruction level 4 starts at entry 23.
        for (int k = 0; k < 30; ++k) {
            // Each point gets its own place and heading, so the result tells which entry was used:
            // entry 23 stands at x = 123 with a yaw of 3 * 23 = 69.
            auto* p =
                point("Spawn", nullptr, {100.0f + static_cast<float>(k), 0.5f, -40}, 3.0f * static_cast<float>(k));
            fx.gm->PlayerInsPoint.emplace_back(p);
        }
        fx.car->transform().setPositionAndRotation({2, 1, 5}, engine::Quat::euler(20, 45, 170));
        fx.arm();

        fx.resetBtn->click();
        // The lift is 7 straight up, from y = 1 to 8, with x and z unchanged.
        expectNear(fx.car->transform().position(), {2, 8, 5});
        // Only the car's own yaw of 45 survives; the pitch of 20 and the roll of 170 are levelled
        // out.
        EXPECT_LT(engine::angle(fx.car->transform().rotation(), engine::Quat::euler(0, 45, 0)), 0.01f);
        EXPECT_EQ(fx.body->constraints(), engine::kFreezeAll);
        // Marks that a second press now means "go to the start". DelayResetBoolCall is the pending
        // call that ends this window.
        EXPECT_TRUE(fx.script->PlyerResetBool);

        fx.run(row.secondPressAfter);
        fx.resetBtn->click();
        if (row.sentToStart) {
            EXPECT_FALSE(fx.script->PlyerResetBool);
            // The jump must also cancel the pending end of the window, or it could fire later and
            // cut short the window of a new lift.
            EXPECT_FALSE(fx.script->isInvoking("DelayResetBoolCall"));
            expectNear(fx.car->transform().position(), {123, 0.5f, -40});
            EXPECT_LT(engine::angle(fx.car->transform().rotation(), engine::Quat::euler(0, 69, 0)), 0.01f);
        } else {
            EXPECT_TRUE(fx.script->PlyerResetBool);
            // The window had run out, so this press counts as a first one and lifts by another 7,
            // from 8 to 15.
            expectNear(fx.car->transform().position(), {2, 15, 5});
            EXPECT_EQ(fx.body->constraints(), engine::kFreezeAll);
        }
        // The hold ends 0.5 s after the last lift, whatever came between.
        const float liftAge = row.sentToStart ? row.secondPressAfter : 0.0f;
        if (liftAge < 0.48f) {
            fx.run(0.48f - liftAge);
            EXPECT_EQ(fx.body->constraints(), engine::kFreezeAll);
        }
        fx.run(0.54f);
        EXPECT_EQ(fx.body->constraints(), engine::kConstraintsNone);
    }
}

TEST(PlayerResetScripttLifecycle, NitroKickOncePerBoost) {
    CarFixture fx(1);
    fx.load();
    // A yaw of 90 turns the car's forward direction to +x, so the kick of 25 shows up on that
    // axis.
    fx.car->transform().setEulerAngles({0, 90, 0});
    fx.arm();
    fx.nos->NosBool = true;
    fx.rt.frame(kStep);
    expectNear(fx.body->velocity(), {25, 0, 0});
    // The script takes the flag back in the frame of the kick; that is what keeps the following
    // second free of further kicks.
    EXPECT_FALSE(fx.nos->NosBool);
    fx.run(1);
    expectNear(fx.body->velocity(), {25, 0, 0});

    fx.nos->NosBool = true;  // the next boost
    fx.rt.frame(kStep);
    // Kicks add to the present velocity, 25 + 25 = 50, rather than setting it.
    expectNear(fx.body->velocity(), {50, 0, 0});
}

TEST(PlayerResetScripttLifecycle, OneKickForEachBoostOfTheNitroButton) {
    CarFixture fx(1);
    fx.liveNitro = true;
    fx.load();
    fx.arm();
    int kicks = 0;
    Vec3 last = fx.body->velocity();
    auto count = [&](float seconds) {
        for (float t = 0; t < seconds; t += kStep) {
            fx.rt.frame(kStep);
            const Vec3 v = fx.body->velocity();
            // A kick adds 25 within one frame, so a change of more than 20 between two frames
            // counts as one. The variable last is shared by all the calls of count(), so a kick is
            // not missed where two calls meet.
            if ((v - last).magnitude() > 20) ++kicks;
            last = v;
        }
    };
    fx.nos->NOSbtn_Clickk();
    count(1);
    EXPECT_EQ(kicks, 1);
    fx.nos->NOSbtn_Clickk();  // while the gauge drains: nothing
    count(1);
    EXPECT_EQ(kicks, 1);
    // Empty after about 6.7 s, full again 25 s later: the next press kicks again.
    count(32);
    ASSERT_GE(fx.gauge->fillAmount(), 1.0f);
    fx.nos->NOSbtn_Clickk();
    count(0.5f);
    EXPECT_EQ(kicks, 2);
}

TEST(PlayerResetScripttLifecycle, RepairRestoresTheBodyAndNothingElse) {
    CarFixture fx(3);
    fx.load();
    fx.arm();
    fx.car->transform().setPosition({4, 0, 4});
    fx.body->setVelocity({0, 0, 9});
    // Repairs once through the button and once by calling the handler directly, and both must act
    // alike. The dent is made anew in each round, because the first repair leaves no damage
    // behind.
    for (auto press : {std::function<void()>([&] { fx.deformBtn->click(); }),
                       std::function<void()>([&] { fx.script->CarDeformBtn_Click(); })}) {
        fx.controller->dent(0.3f);
        press();
        EXPECT_EQ(fx.controller->damage(), 0.0f);
        // In this mode a reset would lift the car by 7 and freeze it, so an unchanged place, speed
        // and set of constraints show that the repair does not set off a reset.
        expectNear(fx.car->transform().position(), {4, 0, 4});
        expectNear(fx.body->velocity(), {0, 0, 9});
        EXPECT_EQ(fx.body->constraints(), engine::kConstraintsNone);
        EXPECT_FALSE(fx.script->PlyerResetBool);
    }
}

TEST(PlayerResetScripttLifecycle, EnablingAgainAddsNoSecondButtonAction) {
    // Mode 3 makes a doubled action visible: one click would then count as two presses, the second
    // inside the three-second window, and PlyerResetBool would already be cleared again.
    CarFixture fx(3);
    fx.load();
    fx.arm();
    fx.script->setEnabled(false);
    fx.script->setEnabled(true);
    const float y = fx.car->transform().position().y;
    fx.resetBtn->click();
    // One action: lifted and waiting for a second press, not sent on at once.
    EXPECT_TRUE(fx.script->PlyerResetBool);
    EXPECT_NEAR(fx.car->transform().position().y, y + 7, 1e-4f);
}

TEST(PlayerResetScripttLifecycle, ButtonsOutliveTheCarSafely) {
    CarFixture fx(0);
    fx.load();
    fx.arm();
    // The buttons stay in the scene and still have the script's actions attached. The test passes
    // when both clicks return normally; it makes no claim about state.
    engine::destroy(fx.car);
    fx.rt.frame(kStep);
    fx.resetBtn->click();
    fx.deformBtn->click();
    SUCCEED();
}

TEST(PlayerResetScripttLifecycle, DisablingCancelsThePendingCalls) {
    CarFixture fx(3);
    engine::GameObject* crate = nullptr;
    fx.load([&](engine::Scene&) { crate = fx.prop("Crate"); });
    fx.arm();
    // The hit leaves DelayScoreFalseee pending, and the reset click after it adds the two calls
    // for the freeze and the second-press window.
    fx.hit(crate, 80);
    fx.resetBtn->click();
    const char* calls[] = {"DelayScoreFalseee", "DelayUnfreeezeCll", "DelayResetBoolCall"};
    for (const char* c : calls) EXPECT_TRUE(fx.script->isInvoking(c)) << c;
    fx.script->setEnabled(false);
    for (const char* c : calls) EXPECT_FALSE(fx.script->isInvoking(c)) << c;
    // Longer than both the half-second hold and the three-second window. The body is still frozen
    // and PlyerResetBool still set, because the calls that would have ended them were cancelled;
    // disabling does not do their work early.
    fx.run(3.5f);
    EXPECT_FALSE(fx.script->ScoreDeductedBool);
    EXPECT_TRUE(fx.script->PlyerResetBool);
    EXPECT_EQ(fx.body->constraints(), engine::kFreezeAll);
}

TEST(PlayerResetScripttLifecycle, EnablingClearsTheDestructionScore) {
    CarFixture fx(3);
    // Stored before the load, as if left by an earlier round, so the 0 afterwards must come from
    // the enable step.
    engine::Prefs::setInt(keys::DesScoreDB, 300);
    fx.load();
    EXPECT_EQ(fx.key(keys::DesScoreDB), 0);
    engine::Prefs::setInt(keys::DesScoreDB, 120);
    // Switches the whole car object off and on instead of the script alone; that must run the
    // enable step as well.
    fx.car->setActive(false);
    fx.car->setActive(true);
    EXPECT_EQ(fx.key(keys::DesScoreDB), 0);
}

}  // namespace
}  // namespace game::test
