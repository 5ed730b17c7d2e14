// Registrations of the render components and their hooks into the registry of
// what is drawn.

#include <cstring>
#include <functional>

#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/render/particles.h"
#include "engine/render/render_registry.h"

namespace engine {

// The registry holds raw pointers that drawing code follows without a check, so a renderer must
// leave it before its memory goes. The destructor covers the case where onDisable did not run;
// after an onDisable, remove is called a second time. Light, Camera and ParticleSystem follow the
// same pattern.
MeshRenderer::~MeshRenderer() { RenderRegistry::remove(this); }
void MeshRenderer::onEnable() { RenderRegistry::add(this); }
void MeshRenderer::onDisable() { RenderRegistry::remove(this); }

Light::~Light() { RenderRegistry::remove(this); }
void Light::onEnable() { RenderRegistry::add(this); }
void Light::onDisable() { RenderRegistry::remove(this); }

Camera::~Camera() { RenderRegistry::remove(this); }
void Camera::onEnable() { RenderRegistry::add(this); }
void Camera::onDisable() { RenderRegistry::remove(this); }

// Remembers the first enabled camera as a fallback while looking for a tagged one: with A untagged
// and B tagged, both enabled, the result is B. A disabled camera is ignored even when tagged, and
// the result is null when no enabled camera is found, so callers must check.
Camera* Camera::main() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    forEachObject(
        [&](GameObject& go) {
            if (auto* c = go.getComponent<Camera>(); c && c->enabled()) {
                if (!first) first = c;
                if (go.tag() == "MainCamera") tagged = c;
            }
            return tagged == nullptr;
        },
        false);
    return tagged ? tagged : first;
}

float Camera::aspect() const {
    float w = static_cast<float>(platform::screenWidth()) * viewport.width;
    float h = static_cast<float>(platform::screenHeight()) * viewport.height;
    // An empty screen or viewport gives 1 instead of a division by zero. On a 1920 x 1080 screen,
    // a viewport of width 0.5 and height 1 gives 960 / 1080, about 0.89.
    return h > 0 && w > 0 ? w / h : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    return Mat4::view(t.position(), t.rotation());
}

Mat4 Camera::projectionMatrix() const {
    // The planes are forced to be positive and apart, since the projection divides by their
    // difference: near 0 and far 0 become 0.0001 and 0.0011.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        // orthographicSize is half the height, so size 5 at aspect 2 shows 10 units vertically and
        // 20 horizontally.
        float h = orthographicSize, w = h * aspect();
        return Mat4::orthographic(-w, w, -h, h, n, f);
    }
    // The clamp keeps the angle off 0 and 180 degrees, where the perspective scale degenerates.
    return Mat4::perspective(std::clamp(fieldOfView, 1.0f, 179.0f), aspect(), n, f);
}

// The state exists from construction on, which is why the other methods dereference state_ without
// a null check.
ParticleSystem::ParticleSystem() : state_(std::make_unique<render::ParticleState>()) {}
ParticleSystem::~ParticleSystem() { RenderRegistry::remove(this); }

void ParticleSystem::onEnable() {
    render::ParticleState& st = *state_;
    // Seeded from where the effect is and when: identical runs show identical
    // effects, and two sparks at different places differ.
    uint32_t seed = static_cast<uint32_t>(std::hash<std::string>{}(gameObject().path()));
    Vec3 p = transform().position();
    for (float f : {p.x, p.y, p.z}) {
        uint32_t bits = 0;
        // Mixes in the exact bits of each coordinate, so even a tiny move changes the input;
        // memcpy is the well-defined way to read a float's bits. Multiplying after each xor makes
        // the order of the coordinates matter, so (1, 2, 0) and (2, 1, 0) are not mixed alike.
        std::memcpy(&bits, &f, sizeof bits);
        seed = (seed ^ bits) * 16777619u;
    }
    // The multiplier is odd, so different 32-bit frame counts give different products, and the
    // same effect enabled again on a later frame gets another seed. Without a runtime the seed
    // depends on path and position alone.
    if (Runtime::exists()) seed ^= static_cast<uint32_t>(Runtime::current().timeState().frameCount) * 2654435761u;
    render::seedParticles(st, seed);
    st.playing = true;
    st.playTime = 0;
    st.emitCarry = 0;
    // Adds to the pending count instead of setting it, so particles requested by emit() before
    // enabling are kept: 5 pending and a burst of 30 make 35. A negative burst counts as 0.
    st.pendingBurst += std::max(0, burst);
    RenderRegistry::add(this);
}

// Live particles are dropped at once, so enabling again does not show old ones. The playing flag
// is not changed, and isPlaying() may stay true while disabled.
void ParticleSystem::onDisable() {
    state_->particles.clear();
    RenderRegistry::remove(this);
}

// Restarts the clock but keeps live particles and the pending count. Each call queues the burst
// again, so calling it right after onEnable queues the burst twice.
void ParticleSystem::play() {
    state_->playing = true;
    state_->playTime = 0;
    state_->pendingBurst += std::max(0, burst);
}
// Clears only the flag; particles already alive stay in the list.
void ParticleSystem::stop() { state_->playing = false; }
bool ParticleSystem::isPlaying() const { return state_->playing; }
// Only queues the particles, so particleCount() does not change within this call.
void ParticleSystem::emit(int count) { state_->pendingBurst += std::max(0, count); }
int ParticleSystem::particleCount() const { return static_cast<int>(state_->particles.size()); }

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
    // The viewport is exposed as two Vec2 properties instead of a field; each setter writes its
    // own half of the rectangle and leaves the other half alone.
    t.property<Vec2>(
        "viewportPosition",
        [](const Camera& c) {
            return Vec2{c.viewport.x, c.viewport.y};
        },
        [](Camera& c, Vec2 v) { c.viewport.x = v.x, c.viewport.y = v.y; }, true);
    t.property<Vec2>(
        "viewportSize",
        [](const Camera& c) {
            return Vec2{c.viewport.width, c.viewport.height};
        },
        [](Camera& c, Vec2 v) { c.viewport.width = v.x, c.viewport.height = v.y; }, true);
}

PURSUIT_COMPONENT(Light) {
    t.field("type", &Light::type);
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("range", &Light::range);
    t.field("spotAngle", &Light::spotAngle);
    t.field("shadows", &Light::shadows);
}

PURSUIT_COMPONENT(MeshRenderer) {
    t.field("mesh", &MeshRenderer::mesh);
    t.field("material", &MeshRenderer::material);
    t.field("castShadows", &MeshRenderer::castShadows);
    t.field("receiveShadows", &MeshRenderer::receiveShadows);
    t.field("isStatic", &MeshRenderer::isStatic);
}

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
    t.method("Play", &ParticleSystem::play);
    t.method("Stop", &ParticleSystem::stop);
}

}  // namespace engine
