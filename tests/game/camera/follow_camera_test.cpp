// The gameplay follow camera: chase view and its look requests, marker views,
// first-person orbit limits and snap-back, and the camera switch.

#include <gtest/gtest.h>
#include <ostream>

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/camera/ChildCameraPosition2N.h"
#include "game/camera/PlayerFollowCamN.h"
#include "game/camera/input_settings.h"
#include "game/camera/replay_service.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// Compares each axis by itself, so a failure tells which one is off.
void expectNear(Vec3 got, Vec3 want, float tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// A car (a body with camera markers of the given modes under it), the follow
// camera with its helmet, driver and rain overlay, and the input settings.
struct FollowScene {
    engine::Runtime rt;
    GameObject* car = nullptr;
    engine::Rigidbody* body = nullptr;
    std::vector<GameObject*> markers;
    PlayerFollowCamN* follow = nullptr;
    engine::Camera* camera = nullptr;
    InputSettings* settings = nullptr;
    GameObject *helmet = nullptr, *driver = nullptr, *rain = nullptr;

    // Each entry of markerModes makes one marker under the car, in that order. The build index is
    // handed to the scene load, as the rain overlay depends on it, and without settings the
    // settings pointer stays null.
    explicit FollowScene(std::vector<int> markerModes = {}, int buildIndex = 2, bool withSettings = true) {
        engine::Input::reset();
        rt.addSubsystem<engine::InputSubsystem>();
        rt.loadSceneNow(
            "follow",
            [&](engine::Scene&) {
                if (withSettings) settings = GameObject::create("InputSettings")->addComponent<InputSettings>();
                car = GameObject::create("Car");
                // The car is moved and turned away from the world's axes, so a camera placed by
                // world directions would not pass the checks made in car space.
                car->transform().setPositionAndRotation({10, 0, 20}, Quat::euler(0, 90, 0));
                body = car->addComponent<engine::Rigidbody>();
                // There is no ground in the scene, so with gravity the car would fall away while
                // the camera is being measured.
                body->setUseGravity(false);
                for (size_t i = 0; i < markerModes.size(); ++i) {
                    GameObject* m = GameObject::create("Marker" + std::to_string(i), car);
                    // Each marker is 0.3 m further to the side and turned 10 degrees more than the
                    // last, so that the views of two markers can be told apart.
                    m->transform().setLocalPositionAndRotation({0.3f * static_cast<float>(i), 1.1f, 0.5f},
                                                               Quat::euler(0, 10.0f * static_cast<float>(i), 0));
                    m->addComponent<ChildCameraPosition2N>()->mode = markerModes[i];
                    markers.push_back(m);
                }
                helmet = GameObject::create("Helmet");
                driver = GameObject::create("Driver");
                rain = GameObject::create("RainCam");
                GameObject* cam = GameObject::create("FollowCamera");
                camera = cam->addComponent<engine::Camera>();
                follow = cam->addComponent<PlayerFollowCamN>();
                follow->PlayerHelmet = helmet;
                follow->PlayerDriver = driver;
                follow->RainCam = rain;
            },
            buildIndex);
        // A frame runs before the target is set, so the scene's components have had their start by
        // then. setTarget already collects the markers once here, which a test that calls it again
        // has to count in.
        rt.frame(kFrame);
        follow->setTarget(&car->transform());
    }
    ~FollowScene() { engine::Input::reset(); }

    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) rt.frame(kFrame);
    }
    // The camera's position in the car's own axes.
    Vec3 cameraInCarSpace() const { return car->transform().inverseTransformPoint(follow->transform().position()); }
};

TEST(PlayerFollowCamN, StartsInTheChaseViewBehindTheCarAtItsHeight) {
    FollowScene s;
    EXPECT_EQ(s.camera->depth, -1);
    // An index of -1 stands for the chase view; from 0 up it is a place in the marker list.
    EXPECT_EQ(s.follow->index, -1);
    // The view eases into place, so the tests let several seconds pass before they measure where
    // it came to rest.
    s.run(8);
    const Vec3 local = s.cameraInCarSpace();
    // In car space z points forward: the camera rests 5 m behind the car, 1.5 m up and centred.
    EXPECT_NEAR(local.x, 0, 0.05f);
    EXPECT_NEAR(local.y, 1.5f, 0.05f);
    EXPECT_NEAR(local.z, -5, 0.05f);
    // It looks at the point above the car's origin.
    const Vec3 toward =
        (s.car->transform().position() + Vec3{0, 0.5f, 0} - s.follow->transform().position()).normalized();
    expectNear(s.follow->transform().forward(), toward, 1e-3f);
}

TEST(PlayerFollowCamN, SpeedPushesTheChaseViewFurtherBack) {
    FollowScene s;
    s.body->setVelocity(s.car->transform().forward() * 20);
    s.run(6);
    // Each metre per second adds 0.05 m to the distance of 5 m, so 20 m/s gives 6 m.
    EXPECT_NEAR(s.follow->currentDistance, 5 + 20 * 0.05f, 0.05f);
}

struct LookCase {
    const char* name;
    // Goes into controllerType: the rows use 0 for the keyboard and 1 for the gamepad. With
    // another value, such as 7, even reversing does not ask for a look back.
    int device;
    // A reverse of 1.9 is too slow to turn the view and 2.5 is enough, so the threshold lies
    // between them.
    float carSpeed;                 // along the car's forward axis; negative reverses
    std::vector<std::string> held;  // keys for the keyboard, buttons for the gamepad
    // Left and right held together also count as back, with all three flags set.
    bool left, right, back;
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class LookRequests : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRequests, FollowTheHeldControlsAndTheCarsReversing) {
    const LookCase& c = GetParam();
    FollowScene s;
    s.settings->controllerType = c.device;
    s.body->setVelocity(s.car->transform().forward() * c.carSpeed);
    for (const std::string& name : c.held) {
        // Buttons and keys are separate inputs, so a name has to be held on the side its device
        // reads. Unknown devices get keys, to show that these are ignored.
        if (c.device == InputSettings::kGamepad)
            engine::Input::setButtonHeld(name, true);
        else
            engine::Input::setKeyHeld(name, true);
    }
    s.run(0.1f);
    EXPECT_EQ(s.follow->lookLeft, c.left);
    EXPECT_EQ(s.follow->lookRight, c.right);
    EXPECT_EQ(s.follow->lookBack, c.back);
}

INSTANTIATE_TEST_SUITE_P(PlayerFollowCamN, LookRequests,
                         ::testing::Values(LookCase{"nothing", 0, 0, {}, false, false, false},
                                           LookCase{"slowReverse", 0, -1.9f, {}, false, false, false},
                                           LookCase{"fastReverse", 0, -2.5f, {}, false, false, true},
                                           LookCase{"fastForward", 0, 10, {}, false, false, false},
                                           LookCase{"leftKey", 0, 0, {"Q"}, true, false, false},
                                           LookCase{"rightKey", 0, 0, {"E"}, false, true, false},
                                           LookCase{"bothLookKeys", 0, 0, {"Q", "E"}, true, true, true},
                                           LookCase{"backKey", 0, 0, {"B"}, false, false, true},
                                           LookCase{"gamepadLeft", 1, 0, {"LookLeft"}, true, false, false},
                                           LookCase{"gamepadBoth", 1, 0, {"LookLeft", "LookRight"}, true, true, true},
                                           LookCase{"gamepadReverse", 1, -3, {}, false, false, true},
                                           LookCase{"otherDeviceReadsNothing", 7, -3, {"B"}, false, false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PlayerFollowCamN, ReversingTurnsTheChaseViewToLookBack) {
    FollowScene s;
    s.body->setVelocity(s.car->transform().forward() * -3);
    s.run(6);
    const Vec3 local = s.cameraInCarSpace();
    EXPECT_NEAR(local.x, 0, 0.1f);
    // The distance grows with the size of the speed, not its sign: 3 m/s in reverse gives 5 + 0.15
    // = 5.15 m.
    EXPECT_NEAR(local.z, 5 + 3 * 0.05f, 0.1f);  // in front of the car, looking at its nose
}

TEST(PlayerFollowCamN, LookingLeftSwingsTheViewToTheCarsSideAndBackWhenReleased) {
    FollowScene s;
    // Lets the chase view settle first, so that the swing to the side starts from rest behind the
    // car.
    s.run(4);
    engine::Input::setKeyHeld("Q", true);
    s.run(5);
    // Looking toward the car's left means standing on its right.
    EXPECT_NEAR(s.cameraInCarSpace().x, 5, 0.1f);
    engine::Input::setKeyHeld("Q", false);
    s.run(6);
    EXPECT_NEAR(s.cameraInCarSpace().z, -5, 0.1f);
}

TEST(PlayerFollowCamN, WithoutInputSettingsTheControlsDoNothing) {
    // A marker is there on purpose: with none, the index would stay at -1 even if the switch key
    // worked.
    FollowScene s({0}, 2, false);
    engine::Input::setKeyHeld("C", true);
    engine::Input::setKeyHeld("B", true);
    s.run(0.2f);
    EXPECT_EQ(s.follow->index, -1);
    EXPECT_FALSE(s.follow->lookBack);
}

TEST(PlayerFollowCamN, TheSwitchKeySwitchesOncePerPress) {
    FollowScene s({0, 0});
    // Held for 30 frames, the key must switch once only, from -1 to 0.
    engine::Input::setKeyHeld("C", true);
    s.run(0.5f);
    EXPECT_EQ(s.follow->index, 0);
    // Some frames have to pass with the key up before a second press counts, which then moves the
    // index to 1.
    engine::Input::setKeyHeld("C", false);
    s.run(0.1f);
    engine::Input::setKeyHeld("C", true);
    s.run(0.1f);
    EXPECT_EQ(s.follow->index, 1);
}

TEST(PlayerFollowCamN, SetTargetCollectsTheMarkersInHierarchyOrderAndKeepsEarlierOnes) {
    FollowScene s({0, 2});
    // The target itself is a marker too, and the list is not cleared.
    s.car->addComponent<ChildCameraPosition2N>();
    s.follow->setTarget(&s.car->transform());
    // Two markers came from the constructor's setTarget and three from this one: the car, then its
    // two children. The size is asserted first because the lines below index into the list.
    ASSERT_EQ(s.follow->fixedCamPosition.size(), 5u);
    EXPECT_EQ(s.follow->fixedCamPosition[0].get(), &s.markers[0]->transform());
    EXPECT_EQ(s.follow->fixedCamPosition[1].get(), &s.markers[1]->transform());
    EXPECT_EQ(s.follow->fixedCamPosition[2].get(), &s.car->transform());
    EXPECT_EQ(s.follow->fixedCamPosition[3].get(), &s.markers[0]->transform());
    // The body is found from the target itself; the test never hands it to the camera.
    EXPECT_EQ(s.follow->rigid.get(), s.body);
}

TEST(PlayerFollowCamN, WithNoMarkersTheSwitchKeepsTheChaseView) {
    FollowScene s;
    s.follow->SwitchCameras();
    EXPECT_EQ(s.follow->index, -1);
    EXPECT_EQ(s.follow->cameraMode, CameraMode2::Chase);
    // This is the car's yaw from the scene. No frame has run since the target was set, so the
    // angle must be taken over at once instead of being eased towards.
    EXPECT_NEAR(s.follow->currentRotationAngle, 90, 1e-3f);
    EXPECT_FALSE(s.helmet->activeSelf());
    EXPECT_TRUE(s.driver->activeSelf());
    EXPECT_FLOAT_EQ(s.camera->nearClipPlane, 0.3f);
}

// The overlay needs both a build index that has rain, here 1, 8 or 17, and the helmet view.
struct SwitchCase {
    int buildIndex;
    bool rainInHelmetView;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << "build index " << c.buildIndex; }

class SwitchCycle : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchCycle, WalksTheMarkersThenReturnsToTheChaseView) {
    // Mode 0 gives a fixed view and mode 2 a first-person one.
    FollowScene s({0, 2, 2}, GetParam().buildIndex);
    struct Step {
        int index;
        CameraMode2 mode;
        bool helmet;
        float nearClip;
    };
    // Markers 1 and 2 share a mode, yet only index 2 puts the helmet on and pulls the near clip in
    // to 0.01, so the mode alone does not decide it. After the last marker comes the chase view,
    // and the fifth step shows that the cycle then starts over at 0.
    const Step steps[] = {{0, CameraMode2::Fixed, false, 0.3f},
                          {1, CameraMode2::FirstPerson, false, 0.3f},
                          {2, CameraMode2::FirstPerson, true, 0.01f},
                          {-1, CameraMode2::Chase, false, 0.3f},
                          {0, CameraMode2::Fixed, false, 0.3f}};
    for (const Step& want : steps) {
        // No frame runs between the switch and the checks, so a switch has to change the objects
        // and the near clip itself, not leave them to a later update.
        s.follow->SwitchCameras();
        SCOPED_TRACE(want.index);
        EXPECT_EQ(s.follow->index, want.index);
        EXPECT_EQ(s.follow->cameraMode, want.mode);
        EXPECT_EQ(s.helmet->activeSelf(), want.helmet);
        // Driver and helmet are never shown together: the driver is hidden exactly while the
        // helmet is on.
        EXPECT_EQ(s.driver->activeSelf(), !want.helmet);
        EXPECT_EQ(s.rain->activeSelf(), want.helmet && GetParam().rainInHelmetView);
        EXPECT_FLOAT_EQ(s.camera->nearClipPlane, want.nearClip);
    }
}

INSTANTIATE_TEST_SUITE_P(PlayerFollowCamN, SwitchCycle,
                         ::testing::Values(SwitchCase{1, true}, SwitchCase{8, true}, SwitchCase{17, true},
                                           SwitchCase{2, false}, SwitchCase{3, false}));

TEST(PlayerFollowCamN, ReturningToTheChaseViewLeavesTheCinematicCameraOffWhileNoReplayPlays) {
    FollowScene s({0});
    GameObject* cinematic = GameObject::create("Cinematic");
    // Starts inactive, so that a switch which turned it on without a replay would show.
    cinematic->setActive(false);
    GameObject::create("Replay")->addComponent<ReplayService>()->cinematicCamera = cinematic;
    // The first switch goes to the only marker and the second returns to the chase view, which is
    // the step under test.
    s.follow->SwitchCameras();
    s.follow->SwitchCameras();
    EXPECT_EQ(s.follow->cameraMode, CameraMode2::Chase);
    EXPECT_FALSE(cinematic->activeSelf());
}

TEST(PlayerFollowCamN, TheFixedViewSitsOnItsMarker) {
    FollowScene s({0, 0});
    // Two switches reach marker 1, whose offset and turn differ from marker 0, so sitting on the
    // wrong marker would fail.
    s.follow->SwitchCameras();
    s.follow->SwitchCameras();
    s.run(0.1f);
    const engine::Transform& marker = s.markers[1]->transform();
    expectNear(s.follow->transform().position(), marker.position(), 1e-4f);
    EXPECT_NEAR(engine::angle(s.follow->transform().rotation(), marker.rotation()), 0, 0.01f);
}

struct OrbitCase {
    const char* name;
    float mouseX, mouseY;
    // Degrees, x for yaw and y for pitch. Yaw stops at 60 either way, but pitch runs from -20 to
    // 30, and a positive Mouse Y lowers it.
    float x, y;  // where the orbit stops
};
void PrintTo(const OrbitCase& c, std::ostream* os) { *os << c.name; }

class FirstPersonOrbit : public ::testing::TestWithParam<OrbitCase> {};

TEST_P(FirstPersonOrbit, StopsAtItsLimitsAndSnapsBackOneSecondAfterRelease) {
    const OrbitCase& c = GetParam();
    FollowScene s({2});
    s.follow->SwitchCameras();
    ASSERT_EQ(s.follow->cameraMode, CameraMode2::FirstPerson);
    engine::Input::setAxisOverride("Mouse X", c.mouseX);
    engine::Input::setAxisOverride("Mouse Y", c.mouseY);
    // Two seconds of full input is long enough to reach the limit, so the values compared are the
    // limits themselves.
    s.run(2);
    EXPECT_FLOAT_EQ(s.follow->x, c.x);
    EXPECT_FLOAT_EQ(s.follow->y, c.y);
    const engine::Transform& marker = s.markers[0]->transform();
    // The orbit is multiplied on the right of the marker's rotation, so it turns about the
    // marker's own axes and follows the car's heading.
    EXPECT_NEAR(engine::angle(s.follow->transform().rotation(), marker.rotation() * Quat::euler(c.y, c.x, 0)), 0,
                0.01f);

    // An axis at zero counts as released, and the snap-back delay runs from here.
    engine::Input::setAxisOverride("Mouse X", 0.0f);
    engine::Input::setAxisOverride("Mouse Y", 0.0f);
    s.run(0.9f);
    EXPECT_FLOAT_EQ(s.follow->x, c.x);  // still held where it was
    EXPECT_FLOAT_EQ(s.follow->y, c.y);
    // This makes 1.2 s since the release, past the delay of one second, so the angles must have
    // begun to shrink.
    s.run(0.3f);
    // An axis that never left zero cannot get smaller, so the strict comparison is made only for
    // one that moved.
    if (c.x != 0) {
        EXPECT_LT(std::abs(s.follow->x), std::abs(c.x));
    }
    if (c.y != 0) {
        EXPECT_LT(std::abs(s.follow->y), std::abs(c.y));
    }
    // The return is eased, hence the long wait and the small tolerance instead of an exact zero.
    s.run(4);
    EXPECT_NEAR(s.follow->x, 0, 0.01f);
    EXPECT_NEAR(s.follow->y, 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(PlayerFollowCamN, FirstPersonOrbit,
                         ::testing::Values(OrbitCase{"right", 1, 0, 60, 0}, OrbitCase{"left", -1, 0, -60, 0},
                                           OrbitCase{"up", 0, -1, 0, 30}, OrbitCase{"down", 0, 1, 0, -20},
                                           OrbitCase{"corner", 1, 1, 60, -20}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PlayerFollowCamN, OrbitInputIsIgnoredWhenOrbitIsNotAllowed) {
    FollowScene s({2});
    // With orbit off, the full Mouse X input below must leave the yaw at 0.
    s.follow->allowOrbit = false;
    s.follow->SwitchCameras();
    engine::Input::setAxisOverride("Mouse X", 1.0f);
    s.run(0.5f);
    EXPECT_EQ(s.follow->x, 0);
    // The timer would count up if the mouse were taken as released, so zero shows that the input
    // is still noticed.
    EXPECT_EQ(s.follow->autoSnapTimer, 0);  // the input still counts as held
}

TEST(PlayerFollowCamN, ClampAngleWrapsOnceThenClamps) {
    struct Row {
        float angle, min, max, want;
    };
    // -370 becomes -10 and 380 becomes 20 after one turn of 360. The last row shows that there is
    // no second turn: -730 + 360 = -370, which its wide limits let through, where full wrapping
    // would give -10.
    const Row rows[] = {{10, -20, 30, 10},    {50, -20, 30, 30},  {-50, -20, 30, -20},
                        {-370, -20, 30, -10}, {380, -60, 60, 20}, {-730, -400, 400, -370}};
    for (const Row& r : rows) EXPECT_FLOAT_EQ(PlayerFollowCamN::ClampAngle(r.angle, r.min, r.max), r.want) << r.angle;
}

}  // namespace
}  // namespace game::test
