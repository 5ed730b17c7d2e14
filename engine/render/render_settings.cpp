#include "engine/render/render_settings.h"

#include <algorithm>

namespace engine {
namespace {

struct Settings {
    AssetRef<Material> sky;
    Color ambient{0.45f, 0.47f, 0.52f, 1};
    bool fog = true;
    Color fogColor{0.75f, 0.82f, 0.92f, 1};
    float fogDensity = 0.004f;
    int quality = 0;
    int frameRateCap = 0;
    bool dynamicResolution = false;
};

// Built on first use, so calls made during static initialisation of other files also find the
// defaults in place.
Settings& store() {
    static Settings s;
    return s;
}

}  // namespace

namespace render_settings {
AssetRef<Material> skybox() { return store().sky; }
void setSkybox(AssetRef<Material> sky) { store().sky = std::move(sky); }
Color ambientLight() { return store().ambient; }
void setAmbientLight(Color c) { store().ambient = c; }
bool fog() { return store().fog; }
void setFog(bool on) { store().fog = on; }
Color fogColor() { return store().fogColor; }
void setFogColor(Color c) { store().fogColor = c; }
float fogDensity() { return store().fogDensity; }
void setFogDensity(float d) { store().fogDensity = std::max(0.0f, d); }
void reset() {
    // Not part of a scene's look: the quality choices stay.
    const Settings kept = store();
    store() = Settings{};
    store().quality = kept.quality;
    store().frameRateCap = kept.frameRateCap;
    store().dynamicResolution = kept.dynamicResolution;
}
}  // namespace render_settings

namespace quality {

int level() { return store().quality; }
void setLevel(int l) { store().quality = std::clamp(l, 0, kLevelCount - 1); }

int frameRateCap() { return store().frameRateCap; }
void setFrameRateCap(int fps) { store().frameRateCap = std::clamp(fps, 0, 1000); }

bool dynamicResolution() { return store().dynamicResolution; }
void setDynamicResolution(bool on) { store().dynamicResolution = on; }

const char* levelName(int l) {
    static const char* kNames[] = {"Low", "Medium", "High", "Ultra"};
    return kNames[std::clamp(l, 0, kLevelCount - 1)];
}

const Settings& settings(int l) {
    // Sized for a software rasteriser on two cores (and old phones) at 1280x720:
    // the light is worked out per vertex at every level (our facets are flat, so
    // per pixel it looked the same for three times the cost); Medium sees and
    // lights further than Low, High adds the sun's shadows, Ultra a finer shadow
    // map over a longer stretch, smoothed edges and the full view.
    static const Settings kLevels[kLevelCount] = {
        {.renderScale = 1.0f,
         .vertexLighting = true,
         .skyClouds = false,
         .drawDistance = 160,
         .particleBudget = 300,
         .maxLights = 4},
        {.renderScale = 1.0f, .vertexLighting = true, .drawDistance = 260, .particleBudget = 700, .maxLights = 8},
        {.renderScale = 1.0f,
         .vertexLighting = true,
         .shadows = true,
         .shadowResolution = 1024,
         .shadowDistance = 40,
         .drawDistance = 400,
         .particleBudget = 1500,
         .maxLights = 8},
        {.renderScale = 1.0f,
         .vertexLighting = true,
         .shadows = true,
         .shadowResolution = 2048,
         .shadowDistance = 60,
         .fxaa = true,
         .drawDistance = 600,
         .particleBudget = 3000,
         .maxLights = 16},
    };
    return kLevels[std::clamp(l, 0, kLevelCount - 1)];
}

}  // namespace quality
}  // namespace engine
