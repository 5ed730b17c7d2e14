#pragma once
// Meshes of the city (world space): the ground between the streets, the
// surfaces of its lots (asphalt and bay lines, paving, dirt; under snow there
// are none), the lot furniture, and the snow on the roofs and the streets.

#include <memory>
#include <vector>

#include "engine/core/mesh.h"
#include "game/world/city_plan.h"

namespace game::world {

// White, coloured by the ground's material; `far` adds flat ground out to the horizon.
std::shared_ptr<engine::Mesh> cityGroundMesh(const CityPlan& plan, bool far);
std::shared_ptr<engine::Mesh> lotSurfacesMesh(const CityPlan& plan);
std::shared_ptr<engine::Mesh> solidsMesh(const std::vector<Solid>& solids);
std::shared_ptr<engine::Mesh> snowRoofsMesh(const std::vector<BuildingSpot>& buildings);
// Snow over the streets and junctions, `lift` above them: packed, with wheel
// tracks in every lane and slush along the kerbs.
std::shared_ptr<engine::Mesh> snowRoadsMesh(const RoadLayout& layout, float lift);

}  // namespace game::world
