// The garage's presentation: turntable height, turning cars and camera, the
// damped orbit camera and the drag area that raises and lowers it.

#include "engine/core/time.h"
#include "game/camera/CameraRot.h"
#include "game/menu/CarSelectionYTrans.h"
#include "game/menu/MenuCamRotation.h"
#include "game/menu/MenuCarRotation.h"
#include "game/menu/SmoothFollowMenu.h"
#include "game/menu/hold_handlers.h"
#include "menu_fixture.h"

using namespace menu_test;
using engine::Quat;
using engine::Vec3;

namespace {

class MenuPresentationTest : public MenuTest {};

// Compares component by component. An eps of 0 asks for equal values, for positions that must be
// copied and not computed.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(MenuPresentationTest, GarageCarsSitAtTheTurntableHeightWhenShownAndHidden) {
    auto* car = engine::GameObject::create("Car");
    car->transform().setPosition({3, 7, 4});
    auto* y = car->addComponent<game::CarSelectionYTrans>();
    // The default height is -163/1024, which a float holds exactly, so the comparisons without
    // tolerance can pass.
    EXPECT_EQ(y->YVal, -0.1591796875f);
    // No frame has run: adding the component to an active object already sets the height, and x
    // and z stay as they were.
    expectNear(car->transform().position(), {3, -0.1591796875f, 4}, 0);
    y->YVal = 1.5f;
    car->transform().setPosition({-2, 9, 8});
    // Hiding applies the height again, this time with the changed YVal, also without a frame.
    car->setActive(false);
    expectNear(car->transform().position(), {-2, 1.5f, 8}, 0);
}

TEST_F(MenuPresentationTest, CarTurnsPerPhysicsStepAndCameraPerFrame) {
    auto* car = engine::GameObject::create("Car");
    car->addComponent<game::MenuCarRotation>()->speed = 45;
    auto* cam = engine::GameObject::create("Cam");
    cam->addComponent<game::MenuCamRotation>()->speed = 30;
    // In 2 s the car turns 45 * 2 = 90 degrees about the down axis and the camera 30 * 2 = 60
    // degrees about the up axis, so they turn opposite ways.
    for (int i = 0; i < 100; ++i) rt.frame(0.02f);  // 2 s, 100 physics steps
    expectNear(car->transform().forward(), Quat::angleAxis(90, Vec3::down()) * Vec3::forward());
    expectNear(cam->transform().forward(), Quat::angleAxis(60, Vec3::up()) * Vec3::forward());
    EXPECT_FALSE(engine::approxEqual(car->transform().forward(), cam->transform().forward()));
    // At time scale 0 neither may turn, although frames keep running.
    engine::Time::setTimeScale(0);
    Vec3 carForward = car->transform().forward(), camForward = cam->transform().forward();
    for (int i = 0; i < 10; ++i) rt.frame(0.02f);
    expectNear(car->transform().forward(), carForward);
    expectNear(cam->transform().forward(), camForward);
}

TEST_F(MenuPresentationTest, OrbitCameraEasesBehindTheTargetAndLooksAtIt) {
    struct Row {
        float targetYaw, cameraYaw;
        float rotationDamping, heightDamping;  // times the 0.02 s frame: the share of the way per frame
        float expectedYaw, expectedHeight;
    };
    // The share of the way is damping times 0.02, at most 1: 25 gives 0.5, and 1000 gives 20,
    // which counts as the whole way. In the last row the shorter arc from 350 to 10 is 20 degrees,
    // so half of it ends at 360, that is 0, and the height goes from 0 to 2.5.
    const Row rows[] = {
        {90, 90, 0, 0, 90, 0},       // no damping: stays at its height and heading
        {90, 0, 1000, 1000, 90, 5},  // full damping: straight behind, at target height + 5
        {10, 350, 25, 25, 0, 2.5f},  // half way, along the shorter arc through 0
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cameraYaw);
        auto* target = engine::GameObject::create("Target");
        target->transform().setPosition({2, 0, 3});
        target->transform().setEulerAngles({0, r.targetYaw, 0});
        auto* cam = engine::GameObject::create("Cam");
        // The camera starts at the target's own position, so distance and direction both have to
        // come from the follow step.
        cam->transform().setPosition({2, 0, 3});
        cam->transform().setEulerAngles({0, r.cameraYaw, 0});
        auto* follow = cam->addComponent<game::SmoothFollowMenu>();
        follow->target = &target->transform();
        follow->rotationDamping = r.rotationDamping;
        follow->heightDamping = r.heightDamping;
        rt.frame(0.02f);
        EXPECT_NEAR(follow->wantedRotationAngle, r.targetYaw, 1e-3f);
        EXPECT_NEAR(follow->wantedHeight, 5, 1e-4f);
        // The camera sits 10 units behind the eased yaw, not behind the target's own heading; the
        // two differ in the last row, 0 against 10.
        Vec3 behind = Quat::euler(0, r.expectedYaw, 0) * Vec3::forward() * -10.0f;
        expectNear(cam->transform().position(), {2 + behind.x, r.expectedHeight, 3 + behind.z});
        Vec3 toTarget = (target->transform().position() - cam->transform().position()).normalized();
        expectNear(cam->transform().forward(), toTarget);
        engine::destroy(target);
        engine::destroy(cam);
        // A frame of no length between destroying this pair and building the next, so game time
        // does not advance.
        rt.frame(0.0f);
    }
}

TEST_F(MenuPresentationTest, OrbitCameraWithoutATargetStaysPut) {
    auto* cam = engine::GameObject::create("Cam");
    cam->transform().setPosition({1, 2, 3});
    // The damping is not zero, so a camera that eased towards anything would be seen to move.
    cam->addComponent<game::SmoothFollowMenu>()->rotationDamping = 5;
    for (int i = 0; i < 10; ++i) rt.frame(0.02f);
    expectNear(cam->transform().position(), {1, 2, 3}, 0);
}

TEST_F(MenuPresentationTest, DragAreaHoldsTheCameraDragFromPressToReleaseOfTheSameFinger) {
    auto* area = engine::GameObject::create("DragArea");
    auto* rot = area->addComponent<game::CameraRot>();
    auto* hold = area->addComponent<game::HoldHandlers>();
    // Targets and methods pair up by position, and the method names are matched as registered,
    // which is why "Click1" and "click2" differ in case.
    hold->pressTargets = {rot};
    hold->pressMethods = {"Click1"};
    hold->releaseTargets = {rot};
    hold->releaseMethods = {"click2"};
    auto finger = [](int id) {
        engine::PointerEvent e;
        e.pointerId = id;
        return e;
    };
    hold->onPointerDown(finger(3));
    EXPECT_TRUE(rot->clicked);
    // The first finger keeps the drag. If the second took it over, its own release in the next
    // line would end it.
    hold->onPointerDown(finger(4));  // a second finger
    hold->onPointerUp(finger(4));
    EXPECT_TRUE(rot->clicked) << "another finger's release ended the drag";
    hold->onPointerUp(finger(3));
    EXPECT_FALSE(rot->clicked);
    // Leaving the garage under the finger lets go as well.
    hold->onPointerDown(finger(-1));
    ASSERT_TRUE(rot->clicked);
    // No pointer-up arrives here. Deactivating the area must itself call the release method and
    // forget the finger.
    area->setActive(false);
    EXPECT_FALSE(rot->clicked);
    EXPECT_FALSE(hold->held());
}
