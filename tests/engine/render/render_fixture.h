/*
 * Gives each render test its own Runtime with an offscreen Renderer, plus helpers to fill a scene
 * and inspect the result. SetUp() opens the surface, the test adds objects, frame() renders once
 * and reads the image back, and project() finds the pixel where a world point should appear.
 * Quality level and render settings are global, so they are reset both before and after a test to
 * keep one test's changes out of the next.
 */
#pragma once
// An offscreen renderer on a small frame and a plain test scene: ground, a red
// cube, a sun; pixel probes read the finished frame.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"

namespace engine::render::testing {

inline std::shared_ptr<Material> colored(Color c, Material::Kind kind = Material::Kind::Lit) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->kind = kind;
    return m;
}

// The weights add up to 1, so white gives 1 and a grey gives its own value.
inline float luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 180;

    void SetUp() override { open(false); }
    void TearDown() override {
        quality::setLevel(0);
        render_settings::reset();
        render_settings::setSkybox(nullptr);
    }

    void open(bool gles) {
        quality::setLevel(0);
        render_settings::reset();
        render_settings::setSkybox(nullptr);
        std::string error;
        auto surface = openOffscreen(kWidth, kHeight, gles, error);
        // The skip returns from open() only. SetUp() does nothing after it, and gtest then leaves
        // out the test body, so no test runs with a null renderer.
        if (!surface) GTEST_SKIP() << "EGL cannot start here: " << error;
        renderer = &rt.addSubsystem<Renderer>(std::move(surface));
    }

    GameObject* addCamera(Vec3 position, Vec3 lookAt, float depth = 0) {
        GameObject* go = GameObject::create("Camera");
        go->transform().setPosition(position);
        go->transform().lookAt(lookAt);
        auto* c = go->addComponent<Camera>();
        c->depth = depth;
        return go;
    }

    GameObject* addSun(Vec3 eulers, LightShadows shadows = LightShadows::Hard) {
        GameObject* go = GameObject::create("Sun");
        go->transform().setEulerAngles(eulers);
        auto* l = go->addComponent<Light>();
        l->type = LightType::Directional;
        l->color = {1.0f, 0.96f, 0.88f, 1};
        l->intensity = 1.1f;
        l->shadows = shadows;
        return go;
    }

    // Pass the same mesh and material pointers to several calls to make objects that share them;
    // the pointers are moved into the renderer component, not cloned.
    GameObject* addMesh(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vec3 position,
                        bool isStatic = false) {
        GameObject* go = GameObject::create(name);
        go->transform().setPosition(position);
        auto* r = go->addComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = std::move(mat);
        r->isStatic = isStatic;
        return go;
    }

    // Ground, a red cube at the origin, a sun behind the camera's left shoulder.
    void buildScene() {
        addMesh("Ground", meshes::plane({200, 200}, 4), colored({0.45f, 0.55f, 0.35f, 1}), {0, 0, 0});
        addMesh("Cube", meshes::box(), colored({0.9f, 0.1f, 0.1f, 1}), {0, 0.5f, 0});
        sun = addSun({45, 30, 0});
        camera = addCamera({0, 2.5f, -7}, {0, 0.5f, 0});
    }

    // Advances the runtime by one 1/60 s step, so particles move on between calls. A failed read
    // is reported, but the test goes on with whatever the image holds.
    Image frame() {
        rt.frame(1.0f / 60);
        Image img;
        EXPECT_TRUE(renderer->readFrame(img));
        return img;
    }

    // Pixel (from the top-left) where the main camera sees a world point.
    static bool project(const Camera& cam, Vec3 world, int& x, int& y) {
        Vec3 ndc = (cam.projectionMatrix() * cam.viewMatrix()).transformPoint(world);
        // A point outside the view volume leaves x and y untouched, so callers assert the result
        // before using them.
        if (std::abs(ndc.x) > 1 || std::abs(ndc.y) > 1 || std::abs(ndc.z) > 1) return false;
        // The middle of the view, ndc (0, 0), gives pixel (160, 90). Y is flipped because ndc
        // grows upwards while image rows grow downwards.
        x = static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth);
        y = static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight);
        return true;
    }

    Runtime rt;
    Renderer* renderer = nullptr;
    GameObject* camera = nullptr;
    GameObject* sun = nullptr;
};

}  // namespace engine::render::testing
