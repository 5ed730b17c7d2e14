// Camera shake, the far clip by device, the helicopter over the criminal car
// and the garage camera's drag.

#include <gtest/gtest.h>
#include <ostream>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/camera/CamShake.h"
#include "game/camera/CameraFarScript.h"
#include "game/camera/CameraRot.h"
#include "game/camera/HeliFollow.h"
#include "game/menu/SmoothFollowMenu.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

void run(engine::Runtime& rt, float seconds) {
    // Adding a half rounds to the nearest frame. Plain truncation could lose a frame when the
    // division lands just under a whole number; 0.05 s gives 3 frames.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) rt.frame(kFrame);
}

// The shake time runs down decreaseFactor times as fast as the clock, so endsAfter is duration /
// decreaseFactor: 2 / 2 = 1 s, and 0.5 / 0.25 = 2 s.
struct ShakeCase {
    float duration, decreaseFactor, endsAfter;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShakeCase.
void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.duration << " s at " << c.decreaseFactor; }

class CamShakeRun : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(CamShakeRun, ShakesWithinItsRadiusThenRestsExactlyWhereItWas) {
    const ShakeCase& c = GetParam();
    engine::Runtime rt;
    CamShake* shake = nullptr;
    // The rest position is local to a rig that stands 100 m off the origin, so a shake that mixed
    // up local and world space would be far outside its radius.
    const Vec3 rest{0.25f, 1.5f, -3.75f};
    rt.loadSceneNow("shake", [&](engine::Scene&) {
        GameObject* rig = GameObject::create("Rig");
        rig->transform().setPosition({100, 0, 0});
        GameObject* cam = GameObject::create("Camera", rig);
        cam->transform().setLocalPosition(rest);
        shake = cam->addComponent<CamShake>();
    });
    rt.frame(kFrame);
    // The scene never assigns camTransform, so by the first frame the component must have taken
    // its own transform.
    EXPECT_EQ(shake->camTransform.get(), &shake->transform());
    shake->shakeDuration = c.duration;
    shake->decreaseFactor = c.decreaseFactor;
    bool moved = false;
    // Stops two frames short of the expected end, since a countdown in floats may finish a frame
    // early or late. For 1 s that is 58 frames, and the four run after the loop go past the end at
    // 60.
    const int shakingFrames = static_cast<int>(c.endsAfter / kFrame + 0.5f) - 2;
    for (int frame = 0; frame < shakingFrames; ++frame) {
        rt.frame(kFrame);
        const Vec3 offset = shake->transform().localPosition() - rest;
        EXPECT_LE(offset.magnitude(), shake->shakeAmount + 1e-4f);
        // Gathered over the whole shake, because a single frame's offset may happen to be close to
        // zero.
        moved = moved || offset.magnitude() > 1e-4f;
        ASSERT_GT(shake->shakeDuration, 0) << "ended early at frame " << frame;
    }
    EXPECT_TRUE(moved);
    run(rt, 4 * kFrame);
    // Exactly zero: the countdown must not be left at the small negative value that its last step
    // can produce.
    EXPECT_EQ(shake->shakeDuration, 0);
    EXPECT_EQ(shake->transform().localPosition(), rest);
}

INSTANTIATE_TEST_SUITE_P(CamShake, CamShakeRun,
                         ::testing::Values(ShakeCase{2, 2, 1}, ShakeCase{1, 1, 1}, ShakeCase{0.5f, 0.25f, 2}));

TEST(CameraFarScript, FarClipFollowsThePlatformAndTheMemoryBand) {
    struct Row {
        engine::PlatformKind platform;
        int memoryMB;
        float far;
    };
    using P = engine::PlatformKind;
    // The rows sit on both sides of each band's edge, such as 1024 and 1025 MB on Android, which
    // give 110 and 150. The same memory means different distances by platform: 513 MB gives 110 on
    // Android, 200 on an iPhone and 150 on a desktop. A size of 0 gets the longest distance, not
    // the shortest.
    const Row rows[] = {
        {P::Android, 1, 110},    {P::Android, 512, 110},  {P::Android, 513, 110},  {P::Android, 1024, 110},
        {P::Android, 1025, 150}, {P::Android, 1548, 150}, {P::Android, 1549, 200}, {P::Android, 2000, 200},
        {P::Android, 2001, 350}, {P::Android, 3000, 350}, {P::Android, 3001, 500}, {P::Android, 4096, 500},
        {P::Android, 0, 500},    {P::IPhone, 512, 150},   {P::IPhone, 513, 200},   {P::IPhone, 1548, 200},
        {P::IPhone, 1549, 300},  {P::IPhone, 2001, 500},  {P::IPhone, 0, 500},     {P::Desktop, 512, 110},
        {P::Desktop, 513, 150},  {P::Desktop, 1549, 200}, {P::Desktop, 3000, 350}, {P::Desktop, 8192, 500},
    };
    engine::Runtime rt;
    rt.loadSceneNow("far", [](engine::Scene&) {});
    for (const Row& r : rows) {
        // Platform and memory must be set before the component is added, because the far clip is
        // read straight afterwards with no frame in between.
        engine::platform::setKind(r.platform);
        engine::platform::setSystemMemoryMB(r.memoryMB);
        GameObject* go = GameObject::create("Camera");
        auto* camera = go->addComponent<engine::Camera>();
        go->addComponent<CameraFarScript>();
        EXPECT_EQ(camera->farClipPlane, r.far) << engine::platform::kindName(r.platform) << " " << r.memoryMB;
    }
    // The platform settings are not held by this test's runtime, so they are put back for the
    // tests that follow.
    engine::platform::resetForTests();
}

TEST(CameraFarScript, SetsTheFarClipAgainEachTimeItIsEnabled) {
    engine::Runtime rt;
    engine::Camera* camera = nullptr;
    CameraFarScript* far = nullptr;
    engine::platform::setKind(engine::PlatformKind::Android);
    engine::platform::setSystemMemoryMB(1024);
    rt.loadSceneNow("far", [&](engine::Scene&) {
        GameObject* go = GameObject::create("Camera");
        camera = go->addComponent<engine::Camera>();
        far = go->addComponent<CameraFarScript>();
    });
    EXPECT_EQ(camera->farClipPlane, 110);
    engine::platform::setSystemMemoryMB(2500);
    // The new memory size is picked up by enabling the component again. 2500 MB lies in the band
    // from 2001 to 3000, hence 350.
    far->setEnabled(false);
    far->setEnabled(true);
    EXPECT_EQ(camera->farClipPlane, 350);
    engine::platform::resetForTests();
}

TEST(HeliFollow, HoversAboveTheCriminalCarWithItsHeadingOnly) {
    engine::Runtime rt;
    GameObject *car = nullptr, *heli = nullptr;
    rt.loadSceneNow("chase", [&](engine::Scene&) {
        car = GameObject::create("Criminal");
        car->setTag("EnemyCar");
        // Pitch and roll are given as well as yaw, so that a helicopter copying the whole rotation
        // would fail the heading check.
        car->transform().setPositionAndRotation({5, 1, -7}, Quat::euler(10, 40, 5));
        heli = GameObject::create("Helicopter");
        heli->addComponent<HeliFollow>()->HeliPos_Y = 12;
    });
    rt.frame(kFrame);
    // The height is added to the car's own: 1 + 12 = 13, and 2 + 12 = 14 after the move.
    EXPECT_EQ(heli->transform().position(), (Vec3{5, 13, -7}));
    EXPECT_NEAR(engine::angle(heli->transform().rotation(), Quat::euler(0, car->transform().eulerAngles().y, 0)), 0,
                1e-3f);
    car->transform().setPosition({-20, 2, 30});
    rt.frame(kFrame);
    EXPECT_EQ(heli->transform().position(), (Vec3{-20, 14, 30}));
}

TEST(HeliFollow, WithoutACriminalCarTheHelicopterStaysPut) {
    engine::Runtime rt;
    GameObject* heli = nullptr;
    rt.loadSceneNow("chase", [&](engine::Scene&) {
        // A car with another tag is present, so the helicopter has to search by tag and not settle
        // for whichever car there is.
        GameObject::create("Traffic")->setTag("AICar");
        heli = GameObject::create("Helicopter");
        heli->transform().setPosition({1, 2, 3});
        heli->addComponent<HeliFollow>()->HeliPos_Y = 12;
    });
    run(rt, 0.1f);
    EXPECT_EQ(heli->transform().position(), (Vec3{1, 2, 3}));
}

struct CameraRotScene {
    engine::Runtime rt;
    CameraRot* rot = nullptr;
    SmoothFollowMenu* orbit = nullptr;
    GameObject* pivot = nullptr;

    CameraRotScene() {
        // Input state is shared between tests, so it is cleared here and again in the destructor;
        // a leftover axis override would otherwise drag the next scene's camera.
        engine::Input::reset();
        rt.addSubsystem<engine::InputSubsystem>();
        rt.loadSceneNow("garage", [&](engine::Scene&) {
            pivot = GameObject::create("CarCamObj");
            // Turned away from identity so that the drag's effect on the pivot can be seen; the
            // test expects identity once a drag has begun.
            pivot->transform().setRotation(Quat::euler(0, 70, 0));
            orbit = GameObject::create("GarageCamera")->addComponent<SmoothFollowMenu>();
            rot = GameObject::create("DragArea")->addComponent<CameraRot>();
            rot->SmoothFollowCamera = orbit;
            rot->CarCamObj = &pivot->transform();
        });
        rt.frame(kFrame);
    }
    ~CameraRotScene() { engine::Input::reset(); }
};

TEST(CameraRot, DraggingRaisesAndLowersTheGarageCameraWithinItsRange) {
    CameraRotScene s;
    EXPECT_EQ(s.rot->xSpeed, 65);
    EXPECT_EQ(s.rot->yspeed, 10);
    EXPECT_EQ(s.rot->yAxis, 1);
    const float authoredHeight = s.orbit->height;

    engine::Input::setAxisOverride("Mouse Y", 1.0f);
    run(s.rt, 1);
    EXPECT_EQ(s.orbit->height, authoredHeight) << "moves only while pressed";
    s.rot->Click1();
    // Three frames are short enough to catch the height on its way, before it reaches the upper
    // limit of 2.
    run(s.rt, 0.05f);
    EXPECT_GT(s.orbit->height, 1);
    EXPECT_LT(s.orbit->height, 2);
    EXPECT_NEAR(engine::angle(s.pivot->transform().rotation(), Quat::identity()), 0, 1e-4f);
    run(s.rt, 5);
    // Exact equality, here and at 0 below, shows that the height is held at the limit however long
    // the drag goes on.
    EXPECT_EQ(s.orbit->height, 2);
    engine::Input::setAxisOverride("Mouse Y", -1.0f);
    run(s.rt, 5);
    EXPECT_EQ(s.orbit->height, 0);
    // The axis then pushes upward for a full second, so a press that had not ended would lift the
    // height off 0.
    s.rot->click2();
    engine::Input::setAxisOverride("Mouse Y", 1.0f);
    run(s.rt, 1);
    EXPECT_EQ(s.orbit->height, 0);
}

}  // namespace
}  // namespace game::test
