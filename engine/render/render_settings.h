#pragma once
// Scene-wide look: the sky material, ambient light and fog, and the four
// quality levels (0 Low .. 3 Ultra).

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

namespace render_settings {
AssetRef<Material> skybox();
void setSkybox(AssetRef<Material> sky);
Color ambientLight();
void setAmbientLight(Color c);
bool fog();
void setFog(bool on);
Color fogColor();
void setFogColor(Color c);
float fogDensity();
void setFogDensity(float d);
}  // namespace render_settings

namespace quality {
constexpr int kLevelCount = 4;
int level();
// Clamped to 0..3; takes effect from the next frame.
void setLevel(int level);
const char* levelName(int level);  // "Low", "Medium", "High", "Ultra"
}  // namespace quality

}  // namespace engine
