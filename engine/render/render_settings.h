#pragma once
// Scene-wide look: the sky material, ambient light and fog, and the four
// quality levels (0 Low .. 3 Ultra).

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

namespace render_settings {
// The sky drawn by cameras that clear to the skybox; null draws a default day sky.
AssetRef<Material> skybox();
void setSkybox(AssetRef<Material> sky);
Color ambientLight();
void setAmbientLight(Color c);
// Exponential squared distance fog; with fog on, geometry also fades into the
// fog colour toward the camera's far plane so the far clip never shows.
bool fog();
void setFog(bool on);
Color fogColor();
void setFogColor(Color c);
float fogDensity();
void setFogDensity(float d);
// Back to the defaults (tests, scene changes that set their own look).
void reset();
}  // namespace render_settings

namespace quality {
constexpr int kLevelCount = 4;
int level();
// Clamped to 0..3; takes effect from the next frame.
void setLevel(int level);
const char* levelName(int level);  // "Low", "Medium", "High", "Ultra"

// What a level means to the renderer.
struct Settings {
    float renderScale = 1.0f;     // 3D scene resolution relative to the screen
    bool vertexLighting = false;  // light worked out per vertex (no specular highlights)
    bool shadows = false;         // the sun's shadow map
    int shadowResolution = 0;     // texels per side
    float shadowDistance = 0;     // metres of view covered by the map
    bool softShadows = false;     // wide filtered edges
    bool skyClouds = true;        // clouds in the sky (worked out at a quarter size); else a plain sky in one pass
    bool fxaa = false;            // edges smoothed by a pass over the finished image
    float drawDistance = 0;       // objects farther than this are not drawn
    int particleBudget = 0;       // live particles in the whole scene
    int maxLights = 0;            // point and spot lights, nearest first
};
const Settings& settings(int level);
inline const Settings& current() { return settings(level()); }

// The frames a second a window run keeps to at most (0: as many as the display
// shows). The game sets it from its options; the run loop paces by it.
int frameRateCap();
void setFrameRateCap(int fps);

// Whether the 3D view's render scale follows the frame time (lower when frames
// run late, back up when there is room); off: the level's own scale.
bool dynamicResolution();
void setDynamicResolution(bool on);
}  // namespace quality

}  // namespace engine
