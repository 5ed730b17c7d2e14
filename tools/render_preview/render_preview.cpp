// Preview screenshots of the generated city in the game's three looks and at
// each quality level, drawn offscreen: render_preview OUTPUT_DIR [WIDTH HEIGHT]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/render_city.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"

namespace {

using namespace engine;
using bench::city::Look;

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
    ps->gravity = preset == ParticleSystem::Preset::Sparks ? 1.0f : -0.05f;
}

bool shot(const std::string& file, Look look, int level, int w, int h, bool closeUp) {
    Runtime rt;
    std::string error;
    auto surface = render::openOffscreen(w, h, false, error);
    if (!surface) {
        std::fprintf(stderr, "render_preview: %s\n", error.c_str());
        return false;
    }
    auto& renderer = rt.addSubsystem<render::Renderer>(std::move(surface));
    quality::setLevel(level);
    render_settings::reset();
    rt.loadSceneNow("City", [&](Scene&) {
        bench::city::Builder b(look);
        b.environment();
        b.city(8);
        if (closeUp) {
            // A police car on the avenue, sparks off its flank, flames from the exhaust, smoke.
            b.policeCar({2, 0, -150}, 15);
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
        std::printf("%s: %d renderers (%d static), %d lights\n", file.c_str(), b.stats.renderers,
                    b.stats.staticRenderers, b.stats.lights);
    });
    for (int i = 0; i < 90; ++i) rt.frame(1.0f / 30);  // let the effects fill in
    bool ok = renderer.capture(file);
    const auto& s = renderer.stats();
    std::printf("  %s: %d draw calls, %d instances, %d static batches, %d culled, %ld triangles, shadows %s\n",
                renderer.description().c_str(), s.drawCalls, s.instances, s.staticBatches, s.culled, s.triangles,
                s.shadows ? "on" : "off");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_preview OUTPUT_DIR [WIDTH HEIGHT]\n");
        return 2;
    }
    std::string dir = argv[1];
    int w = argc > 3 ? std::atoi(argv[2]) : 1280, h = argc > 3 ? std::atoi(argv[3]) : 720;
    std::filesystem::create_directories(dir);
    bool ok = true;
    ok &= shot(dir + "/day_ultra.png", Look::Day, 3, w, h, false);
    ok &= shot(dir + "/day_low.png", Look::Day, 0, w, h, false);
    ok &= shot(dir + "/night_high.png", Look::Night, 2, w, h, false);
    ok &= shot(dir + "/snow_medium.png", Look::Snow, 1, w, h, false);
    ok &= shot(dir + "/effects_night.png", Look::Night, 3, w, h, true);
    ok &= shot(dir + "/effects_day.png", Look::Day, 3, w, h, true);
    return ok ? 0 : 1;
}
