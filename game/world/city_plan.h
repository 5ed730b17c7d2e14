#pragma once
// The city of the destruction levels as a plan: a grid of streets inside a
// ring road, blocks built up with shops along the pavements and towers behind
// them, or left open as parking lots, yards and plazas where the props stand,
// and a built-up band outside the ring that closes the view. Everything
// follows from a few numbers, so the scene generator (spawn points, props,
// routes) and the city's components (meshes and colliders at load) see the
// same city.

#include <cstdint>
#include <vector>

#include "game/world/road_geometry.h"
#include "game/world/road_layout.h"
#include "game/world/scenery.h"

namespace game::world {

enum class LotKind { Built = 0, Parking, Depot, Market, Works, Industrial, Yard, Plaza };

struct CityDesc {
    int columns = 4, rows = 4;  // blocks along x and z
    float pitch = 130;          // between street centre lines
    float roadWidth = 12;
    float outerBand = 48;  // built ground outside the ring road
    uint32_t seed = 1;
    std::vector<int> lots;  // LotKind per block, column after column within a row (rows along z); missing: built
};

// A level rectangle on the ground.
struct Area {
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    float width() const { return x1 - x0; }
    float depth() const { return z1 - z0; }
    engine::Vec3 centre(float y = 0) const { return {(x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f}; }
    bool contains(engine::Vec3 p, float margin = 0) const {
        return p.x >= x0 - margin && p.x <= x1 + margin && p.z >= z0 - margin && p.z <= z1 + margin;
    }
};

// A solid piece of lot furniture: a box, or an upright cylinder of the box's width.
struct Solid {
    engine::Vec3 base;  // middle of its foot
    engine::Vec3 size;
    float yaw = 0;
    engine::Color color;
    bool round = false;
};

// An open block: where its props may stand, and what must stay clear in it.
struct CityLot {
    int block = -1;
    LotKind kind = LotKind::Parking;
    Area ground;  // the whole open ground, inside the pavements
    Area props;   // the part kept for props
    engine::Vec3 clearCentre;
    float clearRadius = 0;  // a fountain or the like in the middle
};

struct CityPlan {
    CityDesc desc;
    RoadNetworkDesc roads;
    RoadStyle style;
    float groundY = 0;           // top of the ground between the streets
    std::vector<Area> blocks;    // inside the pavements, block after block
    std::vector<LotKind> kinds;  // per block
    std::vector<CityLot> lots;
    // The ground drawn and driven on, as level convex polygons at groundY.
    std::vector<std::vector<engine::Vec3>> ground;
    SceneryLayout scenery;  // buildings, street lamps, trees
    std::vector<Solid> solids;
    Area bounds;  // inside the city's outer walls

    engine::Vec3 node(int column, int row) const;
    int blockAt(int column, int row) const { return row * desc.columns + column; }
    const CityLot* lotOf(int block) const;
};

CityPlan planCity(const CityDesc& desc);

}  // namespace game::world
