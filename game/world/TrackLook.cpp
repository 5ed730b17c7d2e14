/*
 * Pushes a track's sky, ambient light and fog into the global render settings, and separately
 * keeps an object near the main camera. The settings are shared by the whole scene, so the look
 * enabled last wins, and disabling one restores nothing.
 */
#include "game/world/TrackLook.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"

namespace game::world {

void TrackLook::onEnable() {
    // A new material is made on each enable, so colours edited while the object was off are picked
    // up.
    auto sky = std::make_shared<engine::Material>();
    sky->path = "world:sky/" + gameObject().name;
    sky->kind = engine::Material::Kind::Sky;
    sky->skyTop = skyTop;
    sky->skyHorizon = skyHorizon;
    sky->groundColor = skyGround;
    sky->stars = stars;
    sky->cloudiness = cloudiness;
    engine::render_settings::setSkybox(sky);
    engine::render_settings::setAmbientLight(ambient);
    // A density of zero or less switches fog off altogether.
    engine::render_settings::setFog(fogDensity > 0);
    engine::render_settings::setFogColor(fogColor);
    engine::render_settings::setFogDensity(fogDensity);
}

void StayWithCamera::lateUpdate() {
    // The offset is along world axes, so it does not turn with the camera; without a main camera
    // the object stays put.
    if (engine::Camera* cam = engine::Camera::main()) transform().setPosition(cam->transform().position() + offset);
}

PURSUIT_COMPONENT(TrackLook) {
    t.field("skyTop", &TrackLook::skyTop);
    t.field("skyHorizon", &TrackLook::skyHorizon);
    t.field("skyGround", &TrackLook::skyGround);
    t.field("stars", &TrackLook::stars);
    t.field("cloudiness", &TrackLook::cloudiness);
    t.field("ambient", &TrackLook::ambient);
    t.field("fogColor", &TrackLook::fogColor);
    t.field("fogDensity", &TrackLook::fogDensity);
}

PURSUIT_COMPONENT(StayWithCamera) { t.field("offset", &StayWithCamera::offset); }

}  // namespace game::world
