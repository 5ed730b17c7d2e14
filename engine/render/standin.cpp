// Registrations and scene-wide settings; the OpenGL renderer reads these
// components when it draws.

#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"

namespace engine {
namespace {
// These values hold until a setter runs. RenderEnvironment::apply sets the whole look at once but
// leaves quality alone.
struct Settings {
    AssetRef<Material> sky;
    Color ambient{0.45f, 0.47f, 0.52f, 1};
    bool fog = true;
    Color fogColor{0.75f, 0.82f, 0.92f, 1};
    float fogDensity = 0.004f;
    int quality = 0;
};
Settings& settings() {
    static Settings s;
    return s;
}
}  // namespace

namespace render_settings {
AssetRef<Material> skybox() { return settings().sky; }
// Taken by value and moved in, so the store keeps its own reference to the material.
void setSkybox(AssetRef<Material> sky) { settings().sky = std::move(sky); }
Color ambientLight() { return settings().ambient; }
void setAmbientLight(Color c) { settings().ambient = c; }
bool fog() { return settings().fog; }
void setFog(bool on) { settings().fog = on; }
Color fogColor() { return settings().fogColor; }
void setFogColor(Color c) { settings().fogColor = c; }
float fogDensity() { return settings().fogDensity; }
void setFogDensity(float d) { settings().fogDensity = d; }
}  // namespace render_settings

namespace quality {
int level() { return settings().quality; }
// Clamped on the way in, so level() can index a table of kLevelCount rows: -1 is stored as 0 and 9
// as 3.
void setLevel(int l) { settings().quality = std::clamp(l, 0, kLevelCount - 1); }
const char* levelName(int l) {
    static const char* kNames[] = {"Low", "Medium", "High", "Ultra"};
    // The argument comes from the caller rather than the store, so it needs its own clamp.
    return kNames[std::clamp(l, 0, kLevelCount - 1)];
}
}  // namespace quality

// Prefers an enabled camera tagged MainCamera and falls back to the first enabled one met. With an
// untagged camera first and a tagged one later, the tagged one is returned.
Camera* Camera::main() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    forEachObject(
        [&](GameObject& go) {
            // A disabled camera is passed over even when its object carries the tag.
            if (auto* c = go.getComponent<Camera>(); c && c->enabled()) {
                if (!first) first = c;
                if (go.tag() == "MainCamera") tagged = c;
            }
            // Turns false only once a tagged camera is found; an untagged one must not end the
            // search, as a tagged one may follow.
            return tagged == nullptr;
        },
        false);
    // Null when no enabled camera was found, so callers must check.
    return tagged ? tagged : first;
}

// The strings are the registered names, separate from the C++ members: renaming a member does not
// change them.
PURSUIT_COMPONENT(Camera) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane);
    t.field("depth", &Camera::depth);
    t.field("clearFlags", &Camera::clearFlags);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("cullingMask", &Camera::cullingMask);
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
}

PURSUIT_COMPONENT(Light) {
    t.field("type", &Light::type);
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("range", &Light::range);
    t.field("spotAngle", &Light::spotAngle);
    t.field("shadows", &Light::shadows);
}

// Assigning another mesh needs no new registration, since RenderRegistry::localBounds compares the
// mesh pointer and refreshes its cache.
PURSUIT_COMPONENT(MeshRenderer) {
    t.field("mesh", &MeshRenderer::mesh);
    t.field("material", &MeshRenderer::material);
    t.field("castShadows", &MeshRenderer::castShadows);
    t.field("receiveShadows", &MeshRenderer::receiveShadows);
    t.field("isStatic", &MeshRenderer::isStatic);
}

// Speed, size and lifetime are read when a particle is emitted, so changing them affects new
// particles only. Gravity and preset are read on every advance and so also act on particles
// already alive.
PURSUIT_COMPONENT(ParticleSystem) {
    t.field("preset", &ParticleSystem::preset);
    t.field("rate", &ParticleSystem::rate);
    t.field("burst", &ParticleSystem::burst);
    t.field("lifetime", &ParticleSystem::lifetime);
    t.field("startSpeed", &ParticleSystem::startSpeed);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("startColor", &ParticleSystem::startColor);
    t.field("endColor", &ParticleSystem::endColor);
    t.field("gravity", &ParticleSystem::gravity);
    t.field("spread", &ParticleSystem::spread);
    t.field("loop", &ParticleSystem::loop);
    t.field("worldSpace", &ParticleSystem::worldSpace);
    t.field("boxSize", &ParticleSystem::boxSize);
}

}  // namespace engine
