#include "engine/render/render_environment.h"

#include "engine/core/registry.h"
#include "engine/render/render_settings.h"

namespace engine {

void RenderEnvironment::apply() const {
    render_settings::setSkybox(skybox);
    render_settings::setAmbientLight(ambientLight);
    render_settings::setFog(fog);
    render_settings::setFogColor(fogColor);
    render_settings::setFogDensity(fogDensity);
}

PURSUIT_COMPONENT(RenderEnvironment) {
    t.field("skybox", &RenderEnvironment::skybox);
    t.field("ambientLight", &RenderEnvironment::ambientLight);
    t.field("fog", &RenderEnvironment::fog);
    t.field("fogColor", &RenderEnvironment::fogColor);
    t.field("fogDensity", &RenderEnvironment::fogDensity);
    t.method("Apply", &RenderEnvironment::apply);
    // The renderer's quality level (the game sets it from its graphics option);
    // here so that tools and scenarios can switch it.
    t.property<int>(
        "qualityLevel", [](const RenderEnvironment&) { return quality::level(); },
        [](RenderEnvironment&, int l) { quality::setLevel(l); });
}

}  // namespace engine
