#pragma once
// The few materials the generated world is drawn with. Colour comes from the
// meshes' vertex colours; these say how a surface takes the light.

#include <memory>

#include "engine/render/material.h"

namespace game::world {

enum class Surface {
    Matte,          // ground, roads, walls
    Paint,          // car bodies: a little gloss
    Chrome,         // wheels' rims, bumpers
    Glass,          // windows by day: dark and shiny
    WindowLit,      // windows at night: warm light of their own
    LampGlow,       // lamp heads, lit at night: sodium orange
    LampOff,        // lamp heads by day
    LightPool,      // the glow a lamp casts on the road at night, blended over it
    Beacon,         // self-lit colour (sirens, brake lights, signals): white, tinted by the vertex colours
    Beam,           // a searchlight's cone, faint and blended
    ContactShadow,  // the soft shadow under a car on show: black, blended by the vertex alpha
};

// Shared by every object that uses it.
std::shared_ptr<engine::Material> material(Surface surface);
// A self-lit colour of its own (siren lenses, brake lights).
std::shared_ptr<engine::Material> glowMaterial(engine::Color color);

}  // namespace game::world
