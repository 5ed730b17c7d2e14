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

// The static casters' depth is drawn once and kept while the view stays in what
// it covers; what moves is drawn every frame; a static caster that changes, or
// a view that travels, has the static depth drawn again.
TEST_F(RenderTest, StaticShadowsAreKeptWhileMovingOnesFollowEachFrame) {
    GameObject* post = nullptr;
    GameObject* car = nullptr;
    rt.loadSceneNow("Shadows", [&](Scene&) {
        addMesh("Ground", meshes::plane({200, 200}, 4), colored({0.45f, 0.55f, 0.35f, 1}), {}, true);
        post = addMesh("Post", meshes::box({1, 3, 1}), colored({0.6f, 0.6f, 0.6f, 1}), {-2, 1.5f, 2}, true);
        car = addMesh("Car", meshes::box({1, 1, 1}), colored({0.9f, 0.1f, 0.1f, 1}), {2, 0.5f, 0});
        sun = addSun({40, -90, 0});  // from +x: shadows fall toward -x
        camera = addCamera({0, 6, -9}, {0, 0, 1});
    });
    quality::setLevel(2);
    const Camera& cam = *camera->getComponent<Camera>();
    const Vec3 f = sun->transform().forward();
    // Where a point at height h above (x, z) throws its shadow on the ground.
    auto onGround = [&](Vec3 p) { return p + f * (p.y / -f.y); };
    auto shade = [&](const Image& img, Vec3 at) {
        int x = 0, y = 0, rx = 0, ry = 0;
        EXPECT_TRUE(project(cam, at, x, y));
        EXPECT_TRUE(project(cam, {at.x, 0, at.z - 3.0f}, rx, ry));  // ground beside it, in the sun
        return luma(img.pixel(x, y)) / luma(img.pixel(rx, ry));
    };
    Image img = frame();
    EXPECT_EQ(renderer->stats().staticShadowDraws, 1);
    EXPECT_LT(shade(img, onGround({-2, 1.5f, 2})), 0.8f) << "the post's shadow";
    EXPECT_LT(shade(img, onGround({2, 0.5f, 0})), 0.8f) << "the car's shadow";

    // The car drives on: its shadow goes with it; the static depth stays.
    car->transform().setPosition({2, 0.5f, 4});
    camera->transform().setPosition({0, 6, -8.5f});
    img = frame();
    EXPECT_EQ(renderer->stats().staticShadowDraws, 1);
    EXPECT_LT(shade(img, onGround({2, 0.5f, 4})), 0.8f) << "the car's new shadow";
    EXPECT_GT(shade(img, onGround({2, 0.5f, 0})), 0.95f) << "no shadow left where the car was";
    EXPECT_LT(shade(img, onGround({-2, 1.5f, 2})), 0.8f) << "the kept shadow of the post";

    // A static caster that moves is drawn again, with its shadow in its new place.
    post->transform().setPosition({-2, 1.5f, 6});
    img = frame();
    EXPECT_EQ(renderer->stats().staticShadowDraws, 2);
    EXPECT_LT(shade(img, onGround({-2, 1.5f, 6})), 0.8f) << "the moved post's shadow";
    EXPECT_GT(shade(img, onGround({-2, 1.5f, 2})), 0.95f) << "no stale shadow of the post";

    // A view far from what the static depth covers has it drawn again.
    camera->transform().setPosition({0, 6, 120});
    frame();
    EXPECT_EQ(renderer->stats().staticShadowDraws, 3);
    // A level without shadows keeps no map; the next level with them draws afresh.
    quality::setLevel(1);
    frame();
    EXPECT_FALSE(renderer->stats().shadows);
    quality::setLevel(3);
    frame();
    EXPECT_EQ(renderer->stats().staticShadowDraws, 4);
}

TEST_F(RenderTest, NoShadowsFromALightThatCastsNone) {
    buildScene();
    sun->getComponent<Light>()->shadows = LightShadows::None;
    quality::setLevel(3);
    frame();
    EXPECT_FALSE(renderer->stats().shadows);
}

}  // namespace
}  // namespace engine::render::testing
