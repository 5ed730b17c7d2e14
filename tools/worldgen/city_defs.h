#pragma once
// The city of the destruction levels in a few numbers: its plan (the same
// numbers the game's CityBlocks plans it from), its three looks, the lot and
// street each of the ten levels starts by, and the loops its traffic drives.

#include <string>
#include <vector>

#include "game/world/city_plan.h"
#include "tools/worldgen/track_defs.h"

namespace worldgen {

// A crossing of the street grid: column 0..columns, row 0..rows.
struct GridNode {
    int column, row;
};

struct CityVariantDef {
    std::string name;         // the object and the level controller's field: "City_Day" ...
    int look = 0;             // CityDressing: 0 day, 1 night, 2 snow
    std::string skyMaterial;  // the sky (SkyboxChangeScriptt)
    LookDef look3d;           // ambient, fog and the sun or moon
};

// Where a level starts and what it holds besides its four targets.
struct CityLevelDef {
    int level;               // 1..10
    int block;               // the open lot its props stand in
    int side;                // the street the car starts on: 0 south of the block, 1 north, 2 west, 3 east
    bool backwards = false;  // drives that street toward its start (west or south)
    // Road works on the street ahead of the start: barrels and barriers to smash at once.
    bool roadWorks = false;
    std::vector<std::pair<std::string, int>> extras;  // other kinds for the look: tag, count
};

struct CityTrafficDef {
    std::vector<GridNode> loop;  // corners in driving order; straight runs between them
    int cars;
    float speed;  // m/s
};

struct CityDef {
    game::world::CityDesc desc;
    std::vector<CityVariantDef> variants;
    std::vector<CityLevelDef> levels;
    std::vector<CityTrafficDef> traffic;
};

const CityDef& cityDef();

}  // namespace worldgen
