// Preview screenshots of the generated city in the game's three looks and at
// each quality level, and of the effect presets, drawn offscreen at 1280x720:
// render_preview OUTPUT_DIR [SHOT...] (day_ultra, day_low, night_high,
// snow_medium, effects_night, effects_day, effects_presets; all by default)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/render_city.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"

namespace {

using namespace engine;
using bench::city::Look;

// Creates one object with a particle system. Both callers run it inside the loadSceneNow callback,
// while the scene is being built.
void emitter(Vec3 p, ParticleSystem::Preset preset, Color a, Color b, float rate, float speed, float size, float life,
             Vec3 euler = {}) {
    GameObject* go = GameObject::create("Effect");
    go->transform().setPositionAndRotation(p, Quat::euler(euler));
    auto* ps = go->addComponent<ParticleSystem>();
    ps->preset = preset;
    ps->startColor = a;
    ps->endColor = b;
    ps->rate = rate;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->lifetime = life;
    // Only Sparks get the full positive gravity; the other presets, Snow and Dust included, share
    // a slight negative one.
    ps->gravity = preset == ParticleSystem::Preset::Sparks ? 1.0f : -0.05f;
}

// Draws one city picture with a Runtime of its own, so no objects carry over from the shot before.
// Returns false if the offscreen surface cannot be opened or the capture fails.
bool shot(const std::string& file, Look look, int level, int w, int h, bool closeUp) {
    Runtime rt;
    std::string error;
    auto surface = render::openOffscreen(w, h, false, error);
    if (!surface) {
        std::fprintf(stderr, "render_preview: %s\n", error.c_str());
        return false;
    }
    // The renderer takes over the surface and belongs to rt, so this reference must not outlive
    // rt.
    auto& renderer = rt.addSubsystem<render::Renderer>(std::move(surface));
    // Level and render settings are set through free functions, not through rt, so each shot sets
    // both again before building its scene.
    quality::setLevel(level);
    render_settings::reset();
    rt.loadSceneNow("City", [&](Scene&) {
        bench::city::Builder b(look);
        b.environment();
        b.city(8);
        if (closeUp) {
            // A police car on the avenue, sparks off its flank, flames from the exhaust, smoke.
            b.policeCar({2, 0, -150}, 15);
            // The effects are placed in world coordinates around the car at (2, 0, -150) and are
            // not attached to it. If the car moves, these three emitters and the close-up camera's
            // points have to move with it.
            emitter({1.1f, 0.5f, -149}, ParticleSystem::Preset::Sparks, {1, 0.95f, 0.7f, 1}, {1, 0.5f, 0.1f, 0}, 150, 6,
                    0.04f, 0.5f, {-70, -90, 0});
            emitter({1.5f, 0.4f, -152.2f}, ParticleSystem::Preset::Flames, {0.55f, 0.65f, 1, 0.5f}, {1, 0.45f, 0.1f, 0},
                    80, 5, 0.18f, 0.22f, {-95, 15, 0});
            emitter({4.5f, 0.2f, -147}, ParticleSystem::Preset::Smoke, {0.55f, 0.55f, 0.56f, 0.5f},
                    {0.6f, 0.6f, 0.6f, 0}, 20, 1.2f, 0.5f, 2.5f);
            bench::city::cityCamera({-3.5f, 2.4f, -160}, {2, 0.8f, -150});
        } else {
            bench::city::cityCamera();
        }
        if (look == Look::Snow) b.snowfall({-6, 0, -170});
        // Printed in here because the builder, and its counts with it, is gone once the callback
        // returns.
        std::printf("%s: %d renderers (%d static), %d lights\n", file.c_str(), b.stats.renderers,
                    b.stats.staticRenderers, b.stats.lights);
    });
    // 90 steps of 1/30 s make 3 s of scene time, longer than the 2.5 s lifetime of the close-up
    // smoke.
    for (int i = 0; i < 90; ++i) rt.frame(1.0f / 30);  // let the effects fill in
    // The result is kept and not returned at once, so the renderer's figures are printed even when
    // the capture fails.
    bool ok = renderer.capture(file);
    const auto& s = renderer.stats();
    std::printf("  %s: %d draw calls, %d instances, %d static batches, %d culled, %ld triangles, shadows %s\n",
                renderer.description().c_str(), s.drawCalls, s.instances, s.staticBatches, s.culled, s.triangles,
                s.shadows ? "on" : "off");
    return ok;
}

// The five effect presets side by side in front of a plain wall.
bool effects(const std::string& file, int w, int h) {
    Runtime rt;
    std::string error;
    auto surface = render::openOffscreen(w, h, false, error);
    if (!surface) return false;
    auto& renderer = rt.addSubsystem<render::Renderer>(std::move(surface));
    // The same level as the day_ultra shot.
    quality::setLevel(3);
    render_settings::reset();
    rt.loadSceneNow("Effects", [&](Scene&) {
        bench::city::Builder b(Look::Day);
        b.environment();
        b.add("Ground", meshes::plane({60, 60}, 6), bench::city::material({0.35f, 0.36f, 0.38f, 1}), {});
        b.add("Wall", meshes::box({30, 8, 1}), bench::city::material({0.25f, 0.27f, 0.32f, 1}), {0, 4, 6});
        using P = ParticleSystem::Preset;
        // The emitters stand 3 units apart, from x = -6 to x = 6, which keeps the presets from
        // mixing.
        emitter({-6, 0.3f, 0}, P::Sparks, {1, 0.95f, 0.7f, 1}, {1, 0.55f, 0.15f, 0}, 150, 7, 0.12f, 0.5f);
        emitter({-3, 0.5f, 0}, P::Flames, {0.55f, 0.65f, 1, 0.7f}, {1, 0.45f, 0.1f, 0.2f}, 160, 6, 0.35f, 0.3f,
                {0, 0, 0});
        emitter({0, 0.3f, 0}, P::Smoke, {0.55f, 0.55f, 0.56f, 0.6f}, {0.6f, 0.6f, 0.6f, 0}, 25, 1.5f, 0.5f, 2.5f);
        emitter({3, 0.2f, 0}, P::Dust, {0.55f, 0.45f, 0.32f, 0.6f}, {0.6f, 0.5f, 0.4f, 0}, 30, 2.0f, 0.4f, 1.5f);
        emitter({6, 5, 0}, P::Snow, {1, 1, 1, 0.95f}, {1, 1, 1, 0.8f}, 200, 0.5f, 0.05f, 4, {180, 0, 0});
        bench::city::cityCamera({0, 2.2f, -9}, {0, 1.6f, 0});
    });
    // The same 3 s as in shot(); the snow's lifetime of 4 is longer than that.
    for (int i = 0; i < 90; ++i) rt.frame(1.0f / 30);
    return renderer.capture(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_preview OUTPUT_DIR [SHOT...]\n");
        return 2;
    }
    std::string dir = argv[1];
    // With only the directory given, argv + 2 equals argv + argc and the list is empty, which
    // wanted() takes as every shot. The argc check above must come first, since a smaller argc
    // would make the range invalid.
    std::vector<std::string> only(argv + 2, argv + argc);
    auto wanted = [&](const char* name) {
        return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
    };
    const int w = 1280, h = 720;
    // An existing directory is fine; a failure to create one throws, as no error code is passed.
    std::filesystem::create_directories(dir);
    bool ok = true;
    // The third argument is the quality level: low is 0, medium 1, high 2 and ultra 3. Because &=
    // does not short-circuit, a failed shot still lets the others run and only turns the exit code
    // into 1.
    if (wanted("day_ultra")) ok &= shot(dir + "/day_ultra.png", Look::Day, 3, w, h, false);
    if (wanted("day_low")) ok &= shot(dir + "/day_low.png", Look::Day, 0, w, h, false);
    if (wanted("night_high")) ok &= shot(dir + "/night_high.png", Look::Night, 2, w, h, false);
    if (wanted("snow_medium")) ok &= shot(dir + "/snow_medium.png", Look::Snow, 1, w, h, false);
    if (wanted("effects_night")) ok &= shot(dir + "/effects_night.png", Look::Night, 3, w, h, true);
    if (wanted("effects_day")) ok &= shot(dir + "/effects_day.png", Look::Day, 3, w, h, true);
    if (wanted("effects_presets")) ok &= effects(dir + "/effects_presets.png", w, h);
    return ok ? 0 : 1;
}
