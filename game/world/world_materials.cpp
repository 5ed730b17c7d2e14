/*
 * Makes the materials of the generated world on first use and keeps them for the rest of the run,
 * one for each surface and one for each glow colour. Callers get the kept object itself, so
 * changing it changes everything drawn with it.
 */
#include "game/world/world_materials.h"

#include <map>
#include <tuple>

namespace game::world {

using engine::Color;
using engine::Material;

namespace {

// Sets only what differs from a new Material's defaults. The path holds the surface's number
// ("world:0" for Matte), so reordering the enum changes the paths.
std::shared_ptr<Material> make(Surface s) {
    auto m = std::make_shared<Material>();
    m->path = "world:" + std::to_string(static_cast<int>(s));
    switch (s) {
        case Surface::Matte:
            m->smoothness = 0.1f;
            break;
        case Surface::Paint:
            m->smoothness = 0.65f;
            m->metallic = 0.2f;
            break;
        case Surface::Chrome:
            m->smoothness = 0.8f;
            m->metallic = 0.9f;
            break;
        case Surface::Glass:
            m->color = {0.55f, 0.62f, 0.70f, 1};
            m->smoothness = 0.9f;
            break;
        case Surface::WindowLit:
            // A dark base under a strong emission, so the window's look comes mainly from its own
            // light.
            m->color = {0.2f, 0.18f, 0.12f, 1};
            m->emission = {1.0f, 0.78f, 0.45f, 1};
            break;
        case Surface::LampGlow:
            m->emission = {1.0f, 0.62f, 0.22f, 1};
            break;
        case Surface::LampOff:
            m->color = {0.85f, 0.85f, 0.8f, 1};
            m->smoothness = 0.7f;
            break;
        case Surface::LightPool:
            m->kind = Material::Kind::Unlit;
            m->color = {1.0f, 0.6f, 0.22f, 1};
            m->transparent = true;
            break;
        case Surface::Beacon:
            m->kind = Material::Kind::Unlit;
            break;
        case Surface::ContactShadow:
            m->kind = Material::Kind::Unlit;
            m->color = {0, 0, 0, 1};
            m->transparent = true;
            break;
        case Surface::Beam:
            m->kind = Material::Kind::Unlit;
            m->color = {0.85f, 0.9f, 1.0f, 1};
            m->transparent = true;
            // Lets the cone show from inside as well as outside.
            m->doubleSided = true;
            break;
    }
    return m;
}

}  // namespace

std::shared_ptr<Material> material(Surface s) {
    static std::map<Surface, std::shared_ptr<Material>> cache;
    // A first request creates an empty slot, which is then filled in place through the reference.
    auto& slot = cache[s];
    if (!slot) slot = make(s);
    return slot;
}

std::shared_ptr<Material> glowMaterial(Color c) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<Material>> cache;
    // Alpha is not in the key: colours that differ only in alpha share the material made first.
    auto& slot = cache[{c.r, c.g, c.b}];
    if (!slot) {
        slot = std::make_shared<Material>();
        slot->path = "world:glow";
        slot->color = c;
        slot->emission = c;
    }
    return slot;
}

}  // namespace game::world
