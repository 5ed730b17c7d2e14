#pragma once
// The parts of roadside scenery made at load, shared by the tracks and the
// city: lamp posts, buildings and trees, each kind drawn as one static mesh
// with colliders that spark when a car scrapes them; and the lights of a
// night (glowing lamp heads, pools of light, a light at each lamp, lit windows).

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "game/world/scenery.h"

namespace game::world {

void addLampPosts(engine::GameObject& self, const std::vector<LampSpot>& lamps);
void addBuildings(engine::GameObject& self, const std::vector<BuildingSpot>& buildings);
void addTrees(engine::GameObject& self, const std::vector<TreeSpot>& trees, TreeLook look, uint32_t seed);
void addTreeColliders(engine::GameObject& self, const std::vector<TreeSpot>& trees);

struct NightLightLook {
    engine::Color lampColor{1.0f, 0.62f, 0.25f, 1};
    float lampRange = 20;
    float lampIntensity = 1.6f;
    float poolLift = 0.03f;  // the light pools over the lamps' base height less 0.15 m
    float kerbStep = 0;      // the pavement the lamps stand on, over the road
};
void addNightLights(engine::GameObject& self, const SceneryLayout& layout, uint32_t windowSeed,
                    const NightLightLook& look);

// A part at the world origin, unturned and unscaled (the meshes are in world space).
engine::GameObject* atOrigin(engine::GameObject* part);

}  // namespace game::world
