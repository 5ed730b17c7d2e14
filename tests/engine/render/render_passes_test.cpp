// Offscreen frames checked by pixel probes: cameras and their order, the
// overlay, screenshots, the ES context, night lighting, quality switches.

#include <stb_image.h>
#include "engine/render/gl/driver_allocations.h"

#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/core/log.h"
#include "engine/render/builtin_assets.h"
#include "engine/render/draw2d.h"
#include "engine/render/particle_system.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::render::testing {
namespace {

// Compares red, green and blue one by one and leaves alpha out. The bound is strict, and the
// default of 0.08 lets a channel be off by about 20 of 255 steps, which leaves room for rounding
// and small shading differences.
bool close(Color a, Color b, float tol = 0.08f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

// Formats a colour for failure messages, so a failed probe shows what was really drawn. Alpha is
// left out here as it is in close(), and snprintf cuts the text at the buffer's size instead of
// running past it.
std::string text(Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return buf;
}

// Two cameras share one target and the layer masks keep their subjects apart, so the centre pixel
// tells which camera drew last. The same scene is then drawn with the order reversed, by changing
// nothing but the overlay's depth.
TEST_F(RenderTest, AHigherCameraDrawsOnTopAndALowerOneIsCoveredByTheNext) {
    buildScene();
    constexpr int kOverlayLayer = 8;
    // Layer 8 is bit 256 of the mask. The main camera sees every layer but that one, so a blue
    // centre can come only from the overlay camera.
    camera->getComponent<Camera>()->cullingMask = ~(1 << kOverlayLayer);
    GameObject* overlay = addCamera({0, 50, 0}, {0, 50, 10}, 1);
    auto* oc = overlay->getComponent<Camera>();
    // Clearing depth alone keeps the colours already drawn, while geometry of the earlier camera
    // can no longer hide the badge.
    oc->clearFlags = Camera::Clear::DepthOnly;
    oc->cullingMask = 1 << kOverlayLayer;
    GameObject* badge =
        addMesh("Badge", meshes::box({1, 1, 0.2f}), colored({0.1f, 0.2f, 0.9f, 1}, Material::Kind::Unlit), {0, 50, 3});
    // The layer has to be set before the first frame. The overlay camera's mask holds this bit and
    // no other, so it would not draw the badge on a different layer.
    badge->layer = kOverlayLayer;
    Color centre = frame().pixel(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(close(centre, {0.1f, 0.2f, 0.9f})) << text(centre);
    EXPECT_EQ(renderer->stats().cameras, 2);
    // Drawn first, the overlay camera's picture is wiped by the main camera's sky.
    oc->depth = -1;
    Color under = frame().pixel(kWidth / 2, kHeight / 2);
    EXPECT_FALSE(close(under, {0.1f, 0.2f, 0.9f})) << text(under);
}

// Viewports are fractions of the target, given as x, y, width and height. Two cameras split the
// picture into halves and each clears to its own colour. A clear that ignored the viewport would
// wipe the other half, and one of the two probes would then fail.
TEST_F(RenderTest, ViewportsAndSolidClears) {
    GameObject* left = addCamera({0, 0, 0}, {0, 0, 1});
    auto* lc = left->getComponent<Camera>();
    lc->clearFlags = Camera::Clear::SolidColor;
    lc->backgroundColor = {0, 1, 0, 1};
    lc->viewport = {0, 0, 0.5f, 1};
    GameObject* right = addCamera({0, 0, 0}, {0, 0, 1});
    auto* rc = right->getComponent<Camera>();
    rc->clearFlags = Camera::Clear::SolidColor;
    rc->backgroundColor = {1, 0, 1, 1};
    rc->viewport = {0.5f, 0, 0.5f, 1};
    Image img = frame();
    EXPECT_TRUE(close(img.pixel(10, kHeight / 2), {0, 1, 0})) << text(img.pixel(10, kHeight / 2));
    EXPECT_TRUE(close(img.pixel(kWidth - 10, kHeight / 2), {1, 0, 1})) << text(img.pixel(kWidth - 10, kHeight / 2));
}

TEST_F(RenderTest, OverlayQuadsWithTexturesAndClipsOverTheScene) {
    buildScene();
    auto checker = assets::load<Texture>("builtin:checker");
    ASSERT_TRUE(checker);
    // The painter runs while a frame is being drawn and captures checker by reference, so it must
    // be removed before this scope ends. Its three quads cover a plain fill, a textured fill and a
    // clip rectangle.
    int painter = draw2d::addPainter([&] {
        draw2d::quad(10, 10, 40, 30, {1, 1, 0, 1});                               // bottom-left, plain yellow
        draw2d::quad(100, 100, 64, 64, Color::white(), checker, {0, 0}, {1, 1});  // textured
        draw2d::quad(200, 10, 100, 100, {0, 0, 1, 1}, nullptr, {0, 0}, {1, 1}, {200, 10, 20, 100});  // clipped
    });
    Image img = frame();
    // Taking the painter away before the second frame means that yellow found there could only be
    // left over from triangles submitted for the first.
    draw2d::removePainter(painter);
    // Image rows run from the top; overlay pixels from the bottom.
    auto at = [&](int x, int yFromBottom) { return img.pixel(x, kHeight - 1 - yFromBottom); };
    // The first quad spans x 10 to 50 and y 10 to 40 from the bottom, so (30, 25) is its middle,
    // well away from the edges.
    EXPECT_TRUE(close(at(30, 25), {1, 1, 0})) << text(at(30, 25));
    // The probe lies in the corner square of the checker. Either of its two colours passes, so the
    // test does not depend on which square comes first.
    EXPECT_TRUE(close(at(104, 104), {1, 1, 1}) || close(at(104, 104), {0.5f, 0.5f, 0.5f})) << text(at(104, 104));
    EXPECT_TRUE(close(at(210, 50), {0, 0, 1})) << text(at(210, 50));
    // The quad reaches from x 200 to 300 but its clip ends at 220. The probe at 210 must be blue,
    // while 260 is inside the quad and outside the clip, so it must not be.
    EXPECT_FALSE(close(at(260, 50), {0, 0, 1})) << "the clip rectangle was not applied";
    // Submitted triangles are drawn once.
    Image next = frame();
    // Row kHeight - 26 is the row at() gives for 25 from the bottom, so this is the yellow quad's
    // middle again.
    EXPECT_FALSE(close(next.pixel(30, kHeight - 26), {1, 1, 0}));
}

TEST_F(RenderTest, ScreenCaptureWritesThePngOfTheFrame) {
    buildScene();
    Image img = frame();
    std::string path = ::testing::TempDir() + "/render_capture.png";
    // A file left by an earlier run could make a capture that wrote nothing look like a success.
    // Removing a file that is not there is no error.
    std::filesystem::remove(path);
    ASSERT_TRUE(platform::captureScreen(path));
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes the decoder return RGBA whatever the file holds, so the bytes
    // line up with img.rgba. The file's own channel count goes to n, which is not checked.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(data);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // The comparison is exact, byte for byte: PNG is lossless, and no frame is drawn between
    // reading the picture and capturing it.
    EXPECT_TRUE(std::equal(img.rgba.begin(), img.rgba.end(), data));
    // The decoder allocated this buffer, so it goes back through the decoder's own free function.
    stbi_image_free(data);
    // A folder that is not there is a failure, not a crash.
    log::clearRecord();
    // The missing folder has to give false and also leave the file's name in the log. The record
    // is cleared first so that an earlier message cannot satisfy that check.
    EXPECT_FALSE(platform::captureScreen(::testing::TempDir() + "/no/such/dir/x.png"));
    EXPECT_TRUE(log::contains("x.png"));
}

// The desktop picture is taken first as the reference. The scene is then set up by hand in a
// second runtime, whose renderer draws through an ES context, and the two pictures are compared at
// three points. Changes to the shared scene's colours, light or camera must be repeated here, or
// the probes will drift apart.
TEST_F(RenderTest, EsContextDrawsTheSameScene) {
    buildScene();
    Image desktop = frame();
    // A second renderer on an OpenGL ES 3.0 context, as on phones.
    Runtime esRt;
    std::string error;
    auto surface = openOffscreen(kWidth, kHeight, true, error);
    // A machine without ES support skips the test instead of failing it. The skip returns from the
    // test at once, so the surface is valid in all that follows.
    if (!surface) GTEST_SKIP() << "no OpenGL ES context here: " << error;
    auto& es = esRt.addSubsystem<Renderer>(std::move(surface));
    EXPECT_NE(es.description().find("OpenGL ES"), std::string::npos) << es.description();
    GameObject* ground = GameObject::create("Ground");
    auto* r = ground->addComponent<MeshRenderer>();
    r->mesh = meshes::plane({200, 200}, 4);
    r->material = colored({0.45f, 0.55f, 0.35f, 1});
    GameObject* cube = GameObject::create("Cube");
    cube->transform().setPosition({0, 0.5f, 0});
    r = cube->addComponent<MeshRenderer>();
    r->mesh = meshes::box();
    r->material = colored({0.9f, 0.1f, 0.1f, 1});
    GameObject* s = GameObject::create("Sun");
    s->transform().setEulerAngles({45, 30, 0});
    auto* l = s->addComponent<Light>();
    l->type = LightType::Directional;
    l->color = {1.0f, 0.96f, 0.88f, 1};
    l->intensity = 1.1f;
    GameObject* cam = GameObject::create("Camera");
    cam->transform().setPosition({0, 2.5f, -7});
    cam->transform().lookAt({0, 0.5f, 0});
    cam->addComponent<Camera>();
    esRt.frame(1.0f / 60);
    Image img;
    ASSERT_TRUE(es.readFrame(img));
    // The three probes fall on the sky near the top, the ground near the bottom and the cube in
    // the middle. The tolerance of 0.03 is under 8 of 255 steps, much tighter than the default.
    for (auto [x, y] : {std::pair{kWidth / 2, 3}, {kWidth / 2, kHeight - 3}, {kWidth / 2, kHeight / 2}})
        EXPECT_TRUE(close(img.pixel(x, y), desktop.pixel(x, y), 0.03f))
            << "at " << x << "," << y << ": " << text(img.pixel(x, y)) << " vs " << text(desktop.pixel(x, y));
}

// With a night sky, faint ambient light and no fog, brightness has to come from the window's
// emission or from the lamp. Each probe looks at one of those sources or at ground that neither
// should brighten.
TEST_F(RenderTest, AtNightEmissiveSurfacesGlowAndLampsLightTheGround) {
    render_settings::setSkybox(nightSky());
    render_settings::setAmbientLight({0.05f, 0.05f, 0.08f, 1});
    render_settings::setFog(false);
    addMesh("Ground", meshes::plane({200, 200}, 20), colored({0.5f, 0.5f, 0.5f, 1}), {0, 0, 0});
    auto window = colored({0.2f, 0.2f, 0.2f, 1});
    // The base colour is a dark 0.2, so a red value above 0.8 at the probe is owed mainly to this
    // emission.
    window->emission = {1.0f, 0.8f, 0.3f, 1};
    addMesh("Window", meshes::box({1, 1, 0.1f}), window, {-2, 1.5f, 2});
    GameObject* lamp = GameObject::create("Lamp");
    lamp->transform().setPosition({2, 1, 1});
    auto* l = lamp->addComponent<Light>();
    l->type = LightType::Point;
    l->color = {1, 0.6f, 0.25f, 1};
    l->intensity = 3;
    l->range = 6;
    camera = addCamera({0, 3, -6}, {0, 0.5f, 1});
    Image img = frame();
    const Camera& cam = *camera->getComponent<Camera>();
    int wx, wy, lx, ly, dx, dy;
    // The window is 0.1 deep and centred at z 2, so its face toward the camera lies at z 1.95.
    ASSERT_TRUE(project(cam, {-2, 1.5f, 1.95f}, wx, wy));
    ASSERT_TRUE(project(cam, {2, 0, 1}, lx, ly));
    // The lamp at (2, 1, 1) reaches 6 units. This ground point is about 9.1 away, the square root
    // of 1 + 1 + 81, so it gets no lamp light and serves as the dark reference.
    ASSERT_TRUE(project(cam, {3, 0, 10}, dx, dy));
    Color glow = img.pixel(wx, wy), lit = img.pixel(lx, ly), dark = img.pixel(dx, dy);
    EXPECT_GT(glow.r, 0.8f) << text(glow);
    EXPECT_GT(lit.r, dark.r + 0.2f) << "lit " << text(lit) << " dark " << text(dark);
    EXPECT_GT(lit.r, lit.b) << "the lamp's orange " << text(lit);
    EXPECT_EQ(renderer->stats().lights, 1);
}

TEST_F(RenderTest, ALampLightsEveryCopyOfAMeshItReachesInOneDraw) {
    // Copies of one mesh and material are one draw, which gets the lamps that
    // reach any of them: the copy by the lamp is lit, the other not, whichever
    // copy the lamp stands by.
    render_settings::setSkybox(nightSky());
    render_settings::setAmbientLight({0.05f, 0.05f, 0.08f, 1});
    render_settings::setFog(false);
    auto grey = colored({0.7f, 0.7f, 0.7f, 1});
    auto crate = meshes::box({2, 2, 2});
    // Both crates share one mesh and one material object, which is what lets them be drawn as
    // copies in a single draw.
    for (float x : {-3.0f, 3.0f}) addMesh("Crate", crate, grey, {x, 1, 4});
    GameObject* lamp = GameObject::create("Lamp");
    auto* l = lamp->addComponent<Light>();
    l->type = LightType::Point;
    l->color = {1, 0.6f, 0.25f, 1};
    l->intensity = 3;
    // The range is short on purpose. With the lamp at x 3, the near crate's front face is 1.5
    // away, while the other crate begins at x -2, 5 units off and out of reach.
    l->range = 3;
    camera = addCamera({0, 2, -6}, {0, 1, 4});
    const Camera& cam = *camera->getComponent<Camera>();
    // The lamp visits both sides, so lighting that followed only the first or the last copy of the
    // draw would fail on one of them.
    for (float side : {3.0f, -3.0f}) {
        lamp->transform().setPosition({side, 1, 1.5f});
        int lx, ly, dx, dy;
        ASSERT_TRUE(project(cam, {side, 1, 3}, lx, ly));
        ASSERT_TRUE(project(cam, {-side, 1, 3}, dx, dy));
        for (int level : {0, 3}) {
            quality::setLevel(level);
            Image img = frame();
            // Both crates must count as instances, or the brightness check would pass without
            // testing a shared draw.
            EXPECT_EQ(renderer->stats().instances, 2);
            EXPECT_GT(luma(img.pixel(lx, ly)), luma(img.pixel(dx, dy)) + 0.2f)
                << "lamp at x " << side << ", level " << level << ": lit " << text(img.pixel(lx, ly)) << ", unlit "
                << text(img.pixel(dx, dy));
        }
    }
}

// Two boxes of the same unlit red differ only in distance, so a difference in colour between them
// is the fog's work. Density times distance is 0.02 * 4.5 = 0.09 for the near face and 0.02 *
// 149.5, about 3, for the far one: the first stays almost red, the second takes on the fog colour.
TEST_F(RenderTest, FogFadesFarThingsIntoTheFogColour) {
    render_settings::setFogColor({0.9f, 0.9f, 0.9f, 1});
    render_settings::setFogDensity(0.02f);
    camera = addCamera({0, 1, 0}, {0, 1, 1});
    camera->getComponent<Camera>()->clearFlags = Camera::Clear::SolidColor;
    // The background is neither red nor fog grey, so a probe that missed its box would not pass by
    // accident.
    camera->getComponent<Camera>()->backgroundColor = Color::black();
    auto red = colored({0.9f, 0.1f, 0.1f, 1}, Material::Kind::Unlit);
    addMesh("Near", meshes::box({1, 1, 1}), red, {-1, 1, 5});
    addMesh("Far", meshes::box({20, 20, 1}), red, {8, 1, 150});
    Image img = frame();
    const Camera& cam = *camera->getComponent<Camera>();
    int nx, ny, fx, fy;
    ASSERT_TRUE(project(cam, {-1, 1, 4.5f}, nx, ny));
    ASSERT_TRUE(project(cam, {8, 1, 149.5f}, fx, fy));
    EXPECT_TRUE(close(img.pixel(nx, ny), {0.9f, 0.1f, 0.1f}, 0.12f)) << text(img.pixel(nx, ny));
    EXPECT_TRUE(close(img.pixel(fx, fy), {0.9f, 0.9f, 0.9f}, 0.05f)) << text(img.pixel(fx, fy));
}

// A camera draws as far as the nearer of its far clip and the quality level's
// draw distance.
TEST_F(RenderTest, TheNearerOfFarClipAndDrawDistanceEndsTheView) {
    camera = addCamera({0, 1, 0}, {0, 1, 1});
    auto* cam = camera->getComponent<Camera>();
    cam->clearFlags = Camera::Clear::SolidColor;
    cam->backgroundColor = Color::black();
    GameObject* wall =
        addMesh("Wall", meshes::box({400, 400, 1}), colored({0.9f, 0.1f, 0.1f, 1}, Material::Kind::Unlit), {0, 1, 10});
    // Each row puts the wall at half or one and a half times the nearer limit. Both distances are
    // given as ratios, so the rows still hold when a level's draw distance changes.
    const struct {
        int level;
        float farOverDraw;   // the camera's far clip, in the level's draw distances
        float wallOverNear;  // where the wall stands, in the nearer of the two
        bool seen;
    } rows[] = {
        {3, 2.0f, 0.5f, true},  {3, 2.0f, 1.5f, false},  // the draw distance is nearer
        {3, 0.5f, 0.5f, true},  {3, 0.5f, 1.5f, false},  // the far clip is nearer
        {0, 2.0f, 1.5f, false}, {0, 0.5f, 1.5f, false},
    };
    for (const auto& row : rows) {
        quality::setLevel(row.level);
        const float draw = quality::settings(row.level).drawDistance;
        cam->farClipPlane = draw * row.farOverDraw;
        // For the row 3, 0.5, 1.5 and a draw distance d, the far clip is 0.5d and the wall stands
        // at 0.75d: within the draw distance, so only the far clip can hide it. For 3, 2.0, 1.5
        // the wall is at 1.5d, within the far clip of 2d, so only the draw distance can.
        const float z = std::min(draw, cam->farClipPlane) * row.wallOverNear;
        wall->transform().setPosition({0, 1, z});
        Color c = frame().pixel(kWidth / 2, kHeight / 2);
        // The wall is wide enough to fill the centre at any of these distances, so the pixel is
        // either its red or the black background.
        EXPECT_EQ(c.r > 0.5f, row.seen) << "level " << row.level << ", far " << cam->farClipPlane << ", wall at " << z
                                        << ": " << text(c);
    }
}

TEST_F(RenderTest, SeeThroughMaterialsBlendOverWhatIsBehind) {
    buildScene();
    auto glass = colored({0.1f, 0.2f, 1.0f, 0.5f}, Material::Kind::Unlit);
    glass->transparent = true;
    // The glass stands at z -2, between the camera and the cube's front at z -0.5. With ordinary
    // alpha blending at 0.5 it adds about 0.5 blue but only 0.05 red, so red above 0.25 needs a
    // surface behind it of more than 0.4.
    addMesh("Glass", meshes::quad({3, 3}), glass, {0, 0.8f, -2});
    Color c = frame().pixel(kWidth / 2, kHeight / 2 + 8);
    EXPECT_GT(c.b, 0.3f) << text(c);
    EXPECT_GT(c.r, 0.25f) << "the red cube shows through " << text(c);
}

TEST_F(RenderTest, QualitySwitchesWhileRunning) {
    buildScene();
    // The order steps up and down and returns to 0, so resources made for one level must also be
    // right after a jump from a higher or lower one.
    for (int level : {0, 3, 1, 2, 0}) {
        quality::setLevel(level);
        frame();
        const RenderStats& s = renderer->stats();
        const quality::Settings& q = quality::settings(level);
        // The render scale changes only the size the scene is drawn at, rounded to whole pixels.
        // The final picture keeps the full width at every level.
        EXPECT_EQ(s.sceneWidth, static_cast<int>(std::lround(kWidth * q.renderScale))) << "level " << level;
        EXPECT_EQ(s.width, kWidth);
        EXPECT_EQ(s.edgeSmoothing, q.fxaa) << "level " << level;
        EXPECT_EQ(s.shadows, q.shadows) << "level " << level;
    }
}

TEST_F(RenderTest, EdgeSmoothingBlendsTheStairsOfASlantedEdge) {
    // A red card slanted across a black view: without smoothing each pixel is
    // red or black; the edge filter leaves pixels in between along the edge.
    render_settings::setFog(false);
    camera = addCamera({0, 0, -5}, {0, 0, 0});
    auto* cam = camera->getComponent<Camera>();
    cam->clearFlags = Camera::Clear::SolidColor;
    cam->backgroundColor = Color::black();
    GameObject* card = addMesh("Card", meshes::quad({3, 3}), colored({1, 0, 0, 1}, Material::Kind::Unlit), {});
    // A tilt of 17 degrees sets all four edges at a slant to the pixel grid. Upright edges would
    // have no stairs to smooth.
    card->transform().setEulerAngles({0, 0, 17});
    for (int level : {2, 3}) {
        quality::setLevel(level);
        Image img = frame();
        int between = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const float r = img.pixel(x, y).r;
                // The comparison adds 1 or 0. Red from 0.15 to 0.85 belongs to neither card nor
                // background, so it counts pixels the filter has mixed.
                between += r > 0.15f && r < 0.85f;
            }
        // What to expect comes from the level's own settings, so moving the filter to another
        // level does not break the test.
        if (quality::settings(level).fxaa)
            EXPECT_GT(between, 100) << "level " << level;
        else
            EXPECT_LT(between, 10) << "level " << level;
    }
}

TEST_F(RenderTest, StaticBatchesLookLikeTheObjectsTheyMerge) {
    // The order matters: the round without static objects comes first and provides the picture
    // that the batched round is compared with.
    for (bool isStatic : {false, true}) {
        // A fresh scene each time, so that the static renderers are batched when it goes live.
        rt.loadSceneNow("Batch", [&](Scene&) {
            addMesh("Ground", meshes::plane({100, 100}, 4), colored({0.45f, 0.55f, 0.35f, 1}), {}, isStatic);
            // Thirty crates stand in five rows of six, 1.6 apart. Crate 8, for example, is in
            // column 2 and row 1, at x -0.8 and z 1.6.
            for (int i = 0; i < 30; ++i)
                addMesh("Crate", meshes::bevelBox({1, 1, 1}, 0.1f), colored({0.7f, 0.5f, 0.3f, 1}),
                        {static_cast<float>(i % 6) * 1.6f - 4, 0.5f, static_cast<float>(i / 6) * 1.6f}, isStatic);
            sun = addSun({50, -40, 0});
            camera = addCamera({0, 5, -8}, {0, 0, 3});
        });
        rt.frame(1.0f / 60);
        Image img;
        ASSERT_TRUE(renderer->readFrame(img));
        if (isStatic) {
            EXPECT_GT(renderer->stats().staticBatches, 0);
            // Every object in this round is static, so nothing should be left over for instanced
            // drawing.
            EXPECT_EQ(renderer->stats().instances, 0);
        } else {
            EXPECT_EQ(renderer->stats().staticBatches, 0);
        }
        // Being static, the image outlives the loop's first pass and is still there for the
        // second.
        static Image dynamicImage;
        if (!isStatic) {
            dynamicImage = img;
            continue;
        }
        int differ = 0;
        // This counts colour channels, not pixels. Differences of up to 2 of 255 pass as rounding,
        // and fewer than 20 larger ones are allowed in the whole picture.
        for (size_t i = 0; i < img.rgba.size(); ++i) differ += std::abs(img.rgba[i] - dynamicImage.rgba[i]) > 2;
        EXPECT_LT(differ, 20) << "static batching changed the picture";
    }
}

TEST_F(RenderTest, StaticBatchesLiveOnTheGpuOnlyAndMergeAgainFromTheirMembers) {
    GameObject* crate = nullptr;
    rt.loadSceneNow("Batch", [&](Scene&) {
        addMesh("Ground", meshes::plane({100, 100}, 4), colored({0.45f, 0.55f, 0.35f, 1}), {}, true);
        // Out of sight at first: uploaded all the same, so nothing waits on the CPU for a look.
        crate = addMesh("Crate", meshes::box(), colored({0.9f, 0.1f, 0.1f, 1}), {0, 0.5f, -40}, true);
        addMesh("Crate", meshes::box(), colored({0.9f, 0.1f, 0.1f, 1}), {30, 0.5f, 30}, true);
        sun = addSun({50, -40, 0});
        camera = addCamera({0, 2.5f, -7}, {0, 0.5f, 0});
    });
    const Camera& cam = *camera->getComponent<Camera>();
    int cx, cy;
    // The probe is the spot the crate will move to. Until then it shows what lies behind, so red
    // must be below 0.6 before the move and above it after.
    ASSERT_TRUE(project(cam, {0, 0.5f, 0}, cx, cy));
    Image before = frame();
    EXPECT_GT(renderer->stats().staticBatches, 0);
    // Once the merged vertices are uploaded, no copy may stay in main memory, not even for the
    // crate behind the camera. The later merge therefore cannot reuse the old batch and has to
    // read the members' meshes.
    EXPECT_EQ(renderer->stats().staticCpuVertices, 0);
    EXPECT_LT(before.pixel(cx, cy).r, 0.6f);
    // A member that moves leaves its group, which is merged again from the members' meshes.
    crate->transform().setPosition({0, 0.5f, 0});
    Image after = frame();
    EXPECT_GT(renderer->stats().staticBatches, 0);
    EXPECT_EQ(renderer->stats().staticCpuVertices, 0);
    EXPECT_GT(after.pixel(cx, cy).r, 0.6f);
    EXPECT_LT(after.pixel(cx, cy).g, 0.3f);
    // The ground still comes out of its batch.
    ASSERT_TRUE(project(cam, {3, 0, 0}, cx, cy));
    // The ground's colour has more green than blue, 0.55 against 0.35, so this shows it is still
    // drawn after the batches were merged again.
    EXPECT_GT(after.pixel(cx, cy).g, after.pixel(cx, cy).b);
}

TEST_F(RenderTest, ManyCopiesOfAMeshCostOneDraw) {
    buildScene();
    auto crate = meshes::box({0.5f, 0.5f, 0.5f});
    auto wood = colored({0.7f, 0.5f, 0.3f, 1});
    // The crates form a grid of 20 by 20. Crate 45, for example, is at x 45 % 20 - 10 = -5 and z
    // 45 / 20 + 2 = 4.
    for (int i = 0; i < 400; ++i)
        addMesh("Crate", crate, wood, {static_cast<float>(i % 20) - 10, 0.25f, static_cast<float>(i / 20) + 2});
    frame();
    // The bound is 300 and not 400 to leave room for crates outside the view. Fewer than 12 draw
    // calls is possible only if the copies share draws.
    EXPECT_GE(renderer->stats().instances, 300);
    EXPECT_LT(renderer->stats().drawCalls, 12);
}

TEST_F(RenderTest, ABrokenMeshIsLeftOutAndTheRestIsDrawn) {
    buildScene();
    auto broken = std::make_shared<Mesh>();
    broken->path = "meshes/broken";
    broken->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three positions allow indices 0 to 2, so 7 points past the end. The renderer has to notice
    // this before the mesh is drawn.
    broken->indices = {0, 1, 7};
    addMesh("Broken", broken, colored(Color::white()), {0, 1, -3});
    // Clearing the record after the mesh is added means the message naming its path must come from
    // drawing the frame.
    log::clearRecord();
    Image img = frame();
    EXPECT_TRUE(log::contains("meshes/broken"));
    int cx, cy;
    ASSERT_TRUE(project(*camera->getComponent<Camera>(), {0, 0.5f, -0.5f}, cx, cy));
    EXPECT_GT(img.pixel(cx, cy).r, 0.4f);
}

TEST(WindowRender, AWindowShowsTheSameFrame) {
    [[maybe_unused]] gl::DriverAllocations driver;  // the window's GL driver is not ours to leak-check
    // Declared after the driver guard and so destroyed before it, which keeps the guard in place
    // while the renderer and its window shut down.
    Runtime rt;
    std::string error;
    auto surface = openWindow({.width = 320, .height = 180}, error);
    if (!surface) GTEST_SKIP() << "no window here: " << error;
    auto& r = rt.addSubsystem<Renderer>(std::move(surface));
    GameObject* go = GameObject::create("Camera");
    auto* cam = go->addComponent<Camera>();
    cam->clearFlags = Camera::Clear::SolidColor;
    cam->backgroundColor = {0.2f, 0.6f, 0.3f, 1};
    rt.frame(1.0f / 60);
    Image img;
    ASSERT_TRUE(r.readFrame(img));
    // The desktop may give the window another size than the one asked for, so the size is only
    // required to be positive and the probe is taken from the picture's own dimensions.
    EXPECT_GT(img.width, 0);
    EXPECT_TRUE(close(img.pixel(img.width / 2, img.height / 2), {0.2f, 0.6f, 0.3f}, 0.02f));
    EXPECT_EQ(platform::screenWidth(), img.width);
    // While the window is open, shared text reaches the desktop's clipboard.
    EXPECT_TRUE(platform::setClipboardText("Pursuit: catch me if you can"));
}

}  // namespace
}  // namespace engine::render::testing

namespace engine::render::testing {
namespace {

// One camera, tilted about 31 degrees upward, looks at each sky in turn. The skybox is swapped
// between frames without loading a new scene, so each frame must pick up the current one. The
// checks are loose conditions on brightness and tint, which leaves room to adjust a sky without
// breaking the test.
TEST_F(RenderTest, TheSkyOfEachLook) {
    struct Look {
        const char* name;
        std::shared_ptr<Material> sky;
        std::function<bool(Color)> top;
    };
    const Look looks[] = {
        {"day", daySky(), [](Color c) { return c.b > 0.6f && c.b > c.r + 0.15f; }},
        {"night", nightSky(), [](Color c) { return luma(c) < 0.12f; }},
        {"snow", snowSky(), [](Color c) { return luma(c) > 0.55f && std::abs(c.r - c.b) < 0.12f; }},
    };
    camera = addCamera({0, 1, 0}, {0, 1.6f, 1});
    for (const Look& l : looks) {
        render_settings::setSkybox(l.sky);
        Color top = frame().pixel(kWidth / 2, 2);
        EXPECT_TRUE(l.top(top)) << l.name << " sky " << text(top);
    }
}

TEST_F(RenderTest, TexturedSurfacesShowTheirTexture) {
    camera = addCamera({0, 0, -2}, {0, 0, 0});
    camera->getComponent<Camera>()->clearFlags = Camera::Clear::SolidColor;
    auto mat = colored(Color::white(), Material::Kind::Unlit);
    mat->texture = assets::load<Texture>("builtin:checker");

    addMesh("Board", meshes::quad({2, 2}), mat, {0, 0, 0});
    Image img = frame();

    float lo = 1, hi = 0;
    // The strip is 80 pixels wide so that it crosses squares of both colours. The brightest and
    // darkest values found then stand for the two, with no need to know where a square begins.
    for (int x = kWidth / 2 - 40; x < kWidth / 2 + 40; ++x) {
        float l = luma(img.pixel(x, kHeight / 2 + 9));  // mid-way along a row of squares
        lo = std::min(lo, l);
        hi = std::max(hi, l);
    }
    EXPECT_GT(hi, 0.9f);
    EXPECT_LT(lo, 0.6f);
}

// The two ground probes are equally far from the lamp, about 3.2 units and well within its range
// of 15. Distance fades both alike, so only the direction of the cone can make one brighter.
TEST_F(RenderTest, AHeadlightLightsWhatIsInFrontOfIt) {
    render_settings::setSkybox(nightSky());
    render_settings::setAmbientLight({0.02f, 0.02f, 0.03f, 1});
    render_settings::setFog(false);
    addMesh("Ground", meshes::plane({100, 100}, 20), colored({0.6f, 0.6f, 0.6f, 1}), {});
    GameObject* head = GameObject::create("Headlight");
    // Pitched 25 degrees down from a height of 1, the beam's axis meets the ground about 2.1 units
    // ahead. The probe at z 3 is less than 7 degrees off that axis.
    head->transform().setPositionAndRotation({0, 1, 0}, Quat::euler(25, 0, 0));  // looking ahead and down
    auto* l = head->addComponent<Light>();
    l->type = LightType::Spot;
    l->intensity = 4;
    l->range = 15;
    l->spotAngle = 40;
    camera = addCamera({0, 6, -8}, {0, 0, 2});
    Image img = frame();
    const Camera& cam = *camera->getComponent<Camera>();
    int fx, fy, bx, by;
    ASSERT_TRUE(project(cam, {0, 0, 3}, fx, fy));
    ASSERT_TRUE(project(cam, {0, 0, -3}, bx, by));
    EXPECT_GT(luma(img.pixel(fx, fy)), luma(img.pixel(bx, by)) + 0.25f)
        << "ahead " << text(img.pixel(fx, fy)) << " behind " << text(img.pixel(bx, by));
}

TEST_F(RenderTest, SparksShowAsBrightStreaks) {
    camera = addCamera({0, 1, -4}, {0, 1, 0});
    camera->getComponent<Camera>()->clearFlags = Camera::Clear::SolidColor;
    GameObject* go = GameObject::create("Sparks");
    go->transform().setPosition({0, 0.5f, 0});
    auto* ps = go->addComponent<ParticleSystem>();
    ps->rate = 400;
    ps->startSize = 0.1f;
    // Particles are released over time, so a few frames pass before the picture is examined.
    frame();
    frame();
    Image img = frame();
    EXPECT_GT(renderer->stats().particles, 0);
    int bright = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) bright += img.pixel(x, y).r > 0.6f && img.pixel(x, y).g > 0.5f;
    EXPECT_GT(bright, 20);
}

// The quad is submitted directly, before the frame. Although nothing is drawn, the frame must
// still empty the overlay's batches, or they would pile up for as long as the program runs without
// a display. With no picture to save, a capture has to report failure.
TEST(NullRenderer, DrawsNothingAndKeepsNoOverlay) {
    Runtime rt;
    rt.addSubsystem<NullRenderer>();
    draw2d::quad(0, 0, 10, 10, Color::white());
    rt.frame(1.0f / 60);
    EXPECT_TRUE(draw2d::batches().empty());
    EXPECT_FALSE(platform::captureScreen(::testing::TempDir() + "/none.png"));
}

}  // namespace
}  // namespace engine::render::testing
