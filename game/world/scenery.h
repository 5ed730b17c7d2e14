#pragma once
// What stands beside the roads: street lamps every 36 m, buildings along the
// frontage (shops below, offices and towers above; warehouses and containers
// by the docks; houses in the suburbs), and trees that change with the
// season. Where each thing stands follows from the road layout and a seed
// alone, so the lamps' night lights and the lit windows of a night variant
// land on the same spots as the posts and walls of the track.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/mesh.h"
#include "game/world/road_geometry.h"
#include "game/world/road_layout.h"

namespace game::world {

enum class SceneryStyle { Town = 0, Suburb = 1, Docks = 2, Country = 3 };
enum class TreeLook { Summer = 0, Winter = 1, Autumn = 2 };

struct SceneryParams {
    SceneryStyle style = SceneryStyle::Town;
    uint32_t seed = 1;
    float lampSpacing = 36;                               // along each side of a road; 0 for none
    float buildings = 1;                                  // share of the frontage built on
    float trees = 1;                                      // density of trees
    engine::Vec2 areaMin{-600, -600}, areaMax{600, 600};  // where trees may stand
};

// Ground height at a point (the track's terrain; flat ground without one).
using GroundHeight = std::function<float(float x, float z)>;

struct LampSpot {
    engine::Vec3 base;    // foot of the post, on the pavement
    engine::Vec3 toward;  // level direction from the post over the road
};
struct BuildingSpot {
    engine::Vec3 centre;  // of the footprint, at ground level
    float width, depth, height;
    float yaw;  // degrees; the front (+z of the building) faces the road
    int kind;   // BuildingKind
    engine::Color color;
};
enum BuildingKind { kShop = 0, kOffice, kTower, kHouse, kWarehouse, kContainers, kBarn };
struct TreeSpot {
    engine::Vec3 base;
    float height, radius;
    int kind;  // 0 conifer, 1 broadleaf
};

struct SceneryLayout {
    std::vector<LampSpot> lamps;
    std::vector<BuildingSpot> buildings;
    std::vector<TreeSpot> trees;
};

SceneryLayout layOutScenery(const RoadLayout& roads, const RoadStyle& style, const SceneryParams& params,
                            const GroundHeight& ground);

// Meshes (world space).
std::shared_ptr<engine::Mesh> lampPostsMesh(const std::vector<LampSpot>& lamps);
// The lamp heads: glowing (night) or plain (day).
std::shared_ptr<engine::Mesh> lampHeadsMesh(const std::vector<LampSpot>& lamps);
// Soft pools of light on the road below the heads (drawn blended, at night).
// The pools lie `groundLift` over the lamps' base height less 0.15 m; where
// the lamps stand on a pavement `kerbStep` above the road, the part nearer the
// post than `kerbReach` lies that much higher.
std::shared_ptr<engine::Mesh> lightPoolsMesh(const std::vector<LampSpot>& lamps, float groundLift = 0.03f,
                                             float kerbStep = 0, float kerbReach = 0.85f);
// Where a lamp's light hangs (for a night variant's point lights).
engine::Vec3 lampLightPoint(const LampSpot& lamp);

// Walls and roofs, with dark windows; and the windows lit at night (a share of them).
std::shared_ptr<engine::Mesh> buildingsMesh(const std::vector<BuildingSpot>& buildings);
std::shared_ptr<engine::Mesh> litWindowsMesh(const std::vector<BuildingSpot>& buildings, uint32_t seed);
std::shared_ptr<engine::Mesh> treesMesh(const std::vector<TreeSpot>& trees, TreeLook look, uint32_t seed);

}  // namespace game::world
