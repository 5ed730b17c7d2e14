#pragma once
// The four road tracks of the gameplay scene: their road networks, ground,
// scenery, looks by variant, the loops that traffic and criminals drive, and
// the chase levels played on them.

#include <string>
#include <vector>

#include "game/world/road_layout.h"
#include "game/world/scenery.h"
#include "game/world/terrain.h"

namespace worldgen {

// One road of a loop, driven from its start to its end or back.
struct Leg {
    int road;
    bool forward;
};
using Loop = std::vector<Leg>;

struct SunDef {
    engine::Vec3 euler;  // where the light shines along
    engine::Color color;
    float intensity;
    int shadows;  // LightShadows
};

struct LookDef {
    engine::Color skyTop, skyHorizon, skyGround;
    float stars = 0, cloudiness = 0;
    engine::Color ambient, fog;
    float fogDensity = 0.003f;
    SunDef sun;
};

struct VariantDef {
    std::string name;          // the object's name: "Day", "Night", "Summer", "Winter", "Autmn"
    std::string managerField;  // the level controller's field for it
    bool night = false;
    bool snow = false;
    int ground = 0;  // GroundLook, for tracks whose ground changes with the variant
    int trees = 0;   // TreeLook
    LookDef look;
    engine::Color roadColor{0, 0, 0, 0};  // the dirt of tracks whose roads change with the variant
};

struct TrafficDef {
    int loop;
    int cars;
    float speed;  // m/s
};

struct TrackDef {
    std::string name;          // "Track01" ...: the object and the level controller's field
    std::string trafficField;  // "Track01_Traffic" ...
    game::world::RoadNetworkDesc roads;
    int surface = 0;  // RoadSurface
    float sideWidth = 3;
    float kerbHeight = 0.15f;
    bool crossings = true;
    bool centreLine = true;
    engine::Color groundColor{0.36f, 0.52f, 0.25f, 1};
    game::world::TerrainDesc terrain;
    bool groundPerVariant = false;  // roads, ground and trees change with the variant (seasons)
    game::world::SceneryParams scenery;
    std::vector<VariantDef> variants;
    std::vector<Loop> loops;
    std::vector<TrafficDef> traffic;
};

// Track01, Track02, Track04, OffRoadTrack, in that order (level_table::Track).
const std::vector<TrackDef>& roadTracks();

// How a chase level's criminal moves: on the navigation mesh (CarCrashDestination),
// driven as a car by its AI driver (AiCarCrashDestination), or carried along a
// spline (CarCrashAii).
enum class CriminalKind { Agent, Driven, Carried };

struct ChaseLevelDef {
    int level;            // 1..20
    int loop;             // of its track
    float startFraction;  // where along the loop the player starts
    CriminalKind kind;
    float speed;  // m/s for an agent or a spline, km/h top speed for a driven car
    int shape;    // civilian shape of the criminal's car
    int paint;
};
const std::vector<ChaseLevelDef>& chaseLevels();

}  // namespace worldgen
