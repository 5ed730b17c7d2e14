#pragma once
// The world of the road-track scene (build index 2): the four tracks with
// their variants, traffic and chase levels, the spawn points, the police car
// templates, the helicopter and the shared effect templates; and the level
// controller's references into it.

#include <string>
#include <vector>

#include "tools/worldgen/scene_json.h"

namespace worldgen {

struct RoadTracksWorld {
    std::vector<Json> roots;  // objects at the root of the scene file
    // The level controller's fields that point into the world, by field name.
    Json managerFields = Json::object();
    // Where every spawn point stands (entries 0..19), for checks and tools.
    std::vector<engine::Vec3> spawnPositions;
};

// `healthBar` names the enemy health bar image of the scene's HUD, which the
// criminals lower.
RoadTracksWorld buildRoadTracksWorld(const std::string& healthBar);

// The whole scene file: the world, a level controller and the few HUD
// objects the game's components look for.
Json roadTracksScene();

}  // namespace worldgen
