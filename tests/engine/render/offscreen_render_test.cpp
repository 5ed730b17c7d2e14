/*
 * Draws a small shared scene offscreen and judges it by single pixels read back from the frame. A
 * test calls buildScene(), changes the sun or the quality level where it needs to, then calls
 * frame(); project() turns world points into the pixels to probe. The shadow test runs once per
 * quality level and holds both the picture and the renderer's stats against that level's own
 * settings.
 */
#include <filesystem>

#include "tests/engine/render/render_fixture.h"

namespace engine::render::testing {
namespace {

TEST_F(RenderTest, SkyAboveGroundBelowRedCubeInTheMiddle) {
    buildScene();
    Image img = frame();
    ASSERT_EQ(img.width, kWidth);
    Color sky = img.pixel(kWidth / 2, 3);
    Color ground = img.pixel(kWidth / 2, kHeight - 3);
    int cx = 0, cy = 0;
    ASSERT_TRUE(project(*camera->getComponent<Camera>(), {0, 0.5f, -0.5f}, cx, cy));
    Color cube = img.pixel(cx, cy);
    EXPECT_GT(sky.b, sky.r) << "sky " << sky.r << "," << sky.g << "," << sky.b;
    EXPECT_GT(ground.g, ground.b) << "ground " << ground.r << "," << ground.g << "," << ground.b;
    EXPECT_GT(cube.r, 0.4f);
    EXPECT_GT(cube.r, 2.5f * cube.g) << "cube " << cube.r << "," << cube.g << "," << cube.b;
    writePng(std::string(PURSUIT_BINARY_DIR) + "/render_basic.png", img);
}

}  // namespace
}  // namespace engine::render::testing

namespace engine::render::testing {
namespace {

// The cube's shadow falls to its left when the sun stands to the right.
class ShadowTest : public RenderTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShadowTest, ShadowsOnlyAtLevelsThatHaveThem) {
    buildScene();
    sun->transform().setEulerAngles({40, -90, 0});
    quality::setLevel(GetParam());
    Image img = frame();
    const Camera& cam = *camera->getComponent<Camera>();
    Vec3 f = sun->transform().forward();
    // With pitch 40 and yaw -90, f is about (-0.77, -0.64, 0). Stretched by 0.5 / 0.64 it lands at
    // x = -0.6, just outside the cube's half width of 0.5.
    Vec3 shadowAt = Vec3{0, 0.5f, 0} + f * (0.5f / -f.y);  // where the cube's centre falls on the ground
    int sx = 0, sy = 0, lx = 0, ly = 0;
    ASSERT_TRUE(project(cam, shadowAt, sx, sy));
    ASSERT_TRUE(project(cam, {-shadowAt.x, 0, shadowAt.z}, lx, ly));  // the same spot mirrored, in the sun
    // Dividing by a sunlit spot on the same ground cancels the ground and sun colours, so a ratio
    // near 1 means no shadow.
    float shade = luma(img.pixel(sx, sy)) / luma(img.pixel(lx, ly));
    bool expectShadow = quality::settings(GetParam()).shadows;
    if (expectShadow)
        EXPECT_LT(shade, 0.8f) << "no shadow at level " << GetParam();
    else
        EXPECT_GT(shade, 0.95f) << "a shadow at level " << GetParam();
    EXPECT_EQ(renderer->stats().shadows, expectShadow);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShadowTest, ::testing::Values(0, 1, 2, 3));

TEST_F(RenderTest, NoShadowsFromALightThatCastsNone) {
    buildScene();
    sun->getComponent<Light>()->shadows = LightShadows::None;
    quality::setLevel(3);
    frame();
    EXPECT_FALSE(renderer->stats().shadows);
}

}  // namespace
}  // namespace engine::render::testing
