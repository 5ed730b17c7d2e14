#pragma once
// The world of the city scene (build index 3): the city with its streets,
// blocks and ground, its day, night and snow looks, its traffic, the ten
// destruction levels with their props, parked cars and target markers, the
// spawn points and the police car templates; and the level controller's
// references into it.

#include <string>
#include <utility>
#include <vector>

#include "tools/worldgen/scene_json.h"

namespace worldgen {

struct CityWorld {
    std::vector<Json> roots;                            // objects at the root of the scene file
    std::vector<std::pair<std::string, Json>> prefabs;  // templates: the police cars
    Json managerFields = Json::object();                // the level controller's fields, by name
    std::vector<engine::Vec3> spawnPositions;           // entries 20..29 of the spawn list, in order
};

// The world brings no camera, HUD or level controller; every impact names the
// scene's prefab "ImpactSparks".
CityWorld buildCityWorld();

}  // namespace worldgen
