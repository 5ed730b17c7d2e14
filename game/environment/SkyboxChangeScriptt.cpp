/*
 * Hands its sky material to the scene-wide render settings, so the last component enabled decides
 * the sky.
 */
#include "game/environment/SkyboxChangeScriptt.h"

#include "engine/core/registry.h"
#include "engine/render/render_settings.h"

namespace game {

void SkyboxChangeScriptt::onEnable() { engine::render_settings::setSkybox(SkyboxMatt); }

PURSUIT_COMPONENT(SkyboxChangeScriptt) { t.field("SkyboxMatt", &SkyboxChangeScriptt::SkyboxMatt); }

}  // namespace game
