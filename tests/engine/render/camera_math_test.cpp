// The conventions the renderer relies on: a camera looks along its object's +z,
// x is to the right and y up on screen, and depth grows from the near plane (-1)
// to the far plane (+1), both for perspective and orthographic cameras.

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

struct Probe {
    Vec3 world;
    float x, y;  // expected normalised device coordinates (sign matters)
};

class CameraMathTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        platform::setScreenSize(1280, 720);
        GameObject* go = GameObject::create("Camera");
        // Turned and moved so that a wrong inverse or order shows.
        go->transform().setPositionAndRotation({10, 2, -5}, Quat::euler(0, 90, 0));
        cam = go->addComponent<Camera>();
        cam->orthographic = GetParam();
        cam->nearClipPlane = 0.5f;
        cam->farClipPlane = 100;
    }
    void TearDown() override { platform::resetForTests(); }
    Vec3 ndc(Vec3 world) const { return (cam->projectionMatrix() * cam->viewMatrix()).transformPoint(world); }

    Runtime rt;
    Camera* cam = nullptr;
};

TEST_P(CameraMathTest, LooksAlongItsForwardWithRightAndUpOnScreen) {
    // Yawed 90 degrees: forward is +x, right is -z, up is +y.
    Vec3 eye{10, 2, -5};
    const Probe probes[] = {
        {eye + Vec3{20, 0, 0}, 0, 0},
        {eye + Vec3{20, 0, -2}, 1, 0},    // to the camera's right
        {eye + Vec3{20, 2, 0}, 0, 1},     // above
        {eye + Vec3{20, -1, 2}, -1, -1},  // below and to the left
    };
    auto expectSide = [](float got, float want) {
        if (want == 0) {
            EXPECT_NEAR(got, 0, 1e-4f);
        } else {
            EXPECT_GT(got * want, 0.0f);
        }
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "point " << p.world.x << "," << p.world.y << "," << p.world.z);
        Vec3 n = ndc(p.world);
        expectSide(n.x, p.x);
        expectSide(n.y, p.y);
    }
}

TEST_P(CameraMathTest, DepthRunsFromTheNearToTheFarPlane) {
    Vec3 fwd = cam->transform().forward();
    Vec3 eye = cam->transform().position();
    EXPECT_NEAR(ndc(eye + fwd * 0.5f).z, -1.0f, 1e-3f);
    EXPECT_NEAR(ndc(eye + fwd * 100.0f).z, 1.0f, 1e-3f);
    EXPECT_LT(ndc(eye + fwd * 10.0f).z, ndc(eye + fwd * 50.0f).z);
}

INSTANTIATE_TEST_SUITE_P(PerspectiveAndOrthographic, CameraMathTest, ::testing::Bool());

TEST(CameraAspect, FollowsTheScreenAndTheViewport) {
    Runtime rt;
    platform::setScreenSize(1000, 500);
    auto* cam = GameObject::create("Camera")->addComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->viewport = {0, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    platform::resetForTests();
}

}  // namespace
}  // namespace engine
