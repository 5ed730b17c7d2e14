#pragma once
// The world of the road-track scene (build index 2): the four tracks with
// their variants, traffic and chase levels, the spawn points, the police car
// templates, the helicopter and the shared effect templates; and the level
// controller's references into it.

#include <string>
#include <utility>
#include <vector>

#include "tools/worldgen/scene_json.h"

namespace worldgen {

struct RoadTracksWorld {
    std::vector<Json> roots;                            // objects at the root of the scene file
    std::vector<std::pair<std::string, Json>> prefabs;  // templates: the police cars
    // The level controller's fields that point into the world, by field name.
    Json managerFields = Json::object();
    // Where every spawn point stands (entries 0..19), for checks and tools.
    std::vector<engine::Vec3> spawnPositions;
};

// `healthBar` names the enemy health bar image of the scene's HUD, which the
// criminals lower. The world brings no camera, HUD or level controller: the
// scene generator adds those, and the prefab "ImpactSparks" that every
// impact of the world instantiates.
RoadTracksWorld buildRoadTracksWorld(const std::string& healthBar);

}  // namespace worldgen
