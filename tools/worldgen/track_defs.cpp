/*
 * Holds the tables from which the gameplay tracks and their chase levels are built. Each track
 * function fills one TrackDef: roads, terrain, scenery, variants, loops and traffic. The tables
 * refer to each other by position: roads name their end nodes, loops name roads, and traffic and
 * chase levels name loops. Reordering one list therefore changes the meaning of the numbers that
 * point into it. Tracks over hills must set their terrain before drape takes the road heights from
 * it.
 */
#include "tools/worldgen/track_defs.h"

#include <cmath>

namespace worldgen {

using engine::Color;
using engine::Vec3;
using game::world::GroundLook;
using game::world::RoadDesc;
using game::world::RoadNetworkDesc;
using game::world::SceneryStyle;
using game::world::TreeLook;

namespace {

// Points round a corner: centre, radius, from one angle to another (degrees, map view).
std::vector<Vec3> arc(Vec3 centre, float radius, float from, float to, int steps) {
    // Gives steps + 1 points, both ends included, so `steps` must be at least 1. Angle 0 points to
    // +x and 90 to +z, and a falling angle runs clockwise on the map. Centre (375, 225), radius
    // 75, from 90 to 0 starts at (375, 300) and ends at (450, 225).
    std::vector<Vec3> out;
    for (int k = 0; k <= steps; ++k) {
        const float a = (from + (to - from) * static_cast<float>(k) / static_cast<float>(steps)) * engine::kDeg2Rad;
        out.push_back({centre.x + std::cos(a) * radius, centre.y, centre.z + std::sin(a) * radius});
    }
    return out;
}

// Keeps the order of the parts and drops nothing, so parts that share an end point would leave it
// in the list twice.
std::vector<Vec3> join(std::initializer_list<std::vector<Vec3>> parts) {
    std::vector<Vec3> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Puts the network on the ground of a terrain: every node and control point
// at the hills' height there.
void drape(RoadNetworkDesc& net, const game::world::TerrainDesc& t, float lift) {
    // Replaces the height instead of adding to it, so whatever y the lists gave is lost. Nodes and
    // control points get the same lift, which keeps a road level with the junctions it joins.
    for (Vec3& n : net.nodes) n.y = game::world::naturalHeight(t, n.x, n.z) + lift;
    for (RoadDesc& r : net.roads)
        for (Vec3& p : r.points) p.y = game::world::naturalHeight(t, p.x, p.z) + lift;
}

// Looks.
const SunDef kWarmSun{{32, -38, 0}, {1.0f, 0.9f, 0.76f, 1}, 1.25f, 2};
// About a quarter of the warm sun's intensity, so at night the scene leans on the ambient colour
// and on other lights.
const SunDef kMoon{{48, 55, 0}, {0.55f, 0.66f, 1.0f, 1}, 0.32f, 0};

// The fog colour sits close to the horizon colour, so distant ground fades into the sky without a
// visible edge. The other looks keep the two close as well; change them together.
LookDef dayLook() {
    LookDef l;
    l.skyTop = {0.26f, 0.48f, 0.86f, 1};
    l.skyHorizon = {0.80f, 0.86f, 0.93f, 1};
    l.skyGround = {0.42f, 0.42f, 0.40f, 1};
    l.ambient = {0.50f, 0.52f, 0.57f, 1};
    l.fog = {0.78f, 0.85f, 0.93f, 1};
    l.fogDensity = 0.0022f;
    l.sun = kWarmSun;
    return l;
}

// The only look that sets stars. Its fog is about 1.6 times as dense as by day.
LookDef nightLook() {
    LookDef l;
    l.skyTop = {0.01f, 0.02f, 0.06f, 1};
    l.skyHorizon = {0.07f, 0.09f, 0.17f, 1};
    l.skyGround = {0.02f, 0.02f, 0.03f, 1};
    l.stars = 1;
    l.ambient = {0.13f, 0.15f, 0.24f, 1};
    l.fog = {0.05f, 0.07f, 0.13f, 1};
    l.fogDensity = 0.0035f;
    l.sun = kMoon;
    return l;
}

// Full cloud, a weak sun and the densest fog of the four looks. The sky's ground colour is nearly
// as bright as its horizon, to match snow.
LookDef winterLook() {
    LookDef l;
    l.skyTop = {0.60f, 0.64f, 0.70f, 1};
    l.skyHorizon = {0.84f, 0.86f, 0.89f, 1};
    l.skyGround = {0.80f, 0.82f, 0.85f, 1};
    l.cloudiness = 1;
    l.ambient = {0.64f, 0.66f, 0.71f, 1};
    l.fog = {0.82f, 0.84f, 0.87f, 1};
    l.fogDensity = 0.006f;
    l.sun = {{50, -20, 0}, {0.92f, 0.95f, 1.0f, 1}, 0.6f, 1};
    return l;
}

// The sun stands lowest here, pitched 22 degrees against 32 by day, and its light is the most
// orange.
LookDef autumnLook() {
    LookDef l;
    l.skyTop = {0.33f, 0.48f, 0.78f, 1};
    l.skyHorizon = {0.94f, 0.82f, 0.66f, 1};
    l.skyGround = {0.45f, 0.38f, 0.30f, 1};
    l.cloudiness = 0.3f;
    l.ambient = {0.55f, 0.50f, 0.46f, 1};
    l.fog = {0.90f, 0.80f, 0.66f, 1};
    l.fogDensity = 0.003f;
    l.sun = {{22, -60, 0}, {1.0f, 0.78f, 0.55f, 1}, 1.15f, 2};
    return l;
}

// Builds the controller's field names from the track's name: "Track01" gives "Track01_Day" and
// "Track01_Night". Ground and trees stay 0 because the tracks that use this leave groundPerVariant
// off.
std::vector<VariantDef> dayNight(const std::string& track) {
    VariantDef day{"Day", track + "_Day", false, false, 0, 0, dayLook()};
    VariantDef night{"Night", track + "_Night", true, false, 0, 0, nightLook()};
    return {day, night};
}

TrackDef track01() {
    TrackDef t;
    t.name = "Track01";
    t.trafficField = "Track01_Traffic";
    // A ring road round the town, an avenue across it north to south and a
    // street west to east, crossing in the middle.
    RoadNetworkDesc& n = t.roads;
    // Roads refer to these by position: 0 north, 1 south, 2 west, 3 east, 4 the crossing in the
    // middle.
    n.nodes = {{0, 0, 300}, {0, 0, -300}, {-450, 0, 0}, {450, 0, 0}, {0, 0, 0}};
    // Corner radius of the ring. Setting each arc's centre in by the same 75 m on both axes makes
    // the arc meet the two straight sides without a kink.
    const float r = 75;
    // Roads 0 to 3 form the ring, each starting at the node where the one before ends, clockwise
    // from the north. Roads 4 and 5 run down the avenue, 6 and 7 eastward along the street.
    n.roads = {
        {0, 3, join({{{200, 0, 300}}, arc({450 - r, 0, 300 - r}, r, 90, 0, 3), {{450, 0, 120}}}), 11},
        {3, 1, join({{{450, 0, -120}}, arc({450 - r, 0, -300 + r}, r, 0, -90, 3), {{200, 0, -300}}}), 11},
        {1, 2, join({{{-200, 0, -300}}, arc({-450 + r, 0, -300 + r}, r, -90, -180, 3), {{-450, 0, -120}}}), 11},
        {2, 0, join({{{-450, 0, 120}}, arc({-450 + r, 0, 300 - r}, r, 180, 90, 3), {{-200, 0, 300}}}), 11},
        {0, 4, {{12, 0, 200}, {-8, 0, 100}}, 12},
        {4, 1, {{8, 0, -100}, {-12, 0, -200}}, 12},
        {2, 4, {{-300, 0, 15}, {-150, 0, -10}}, 10},
        {4, 3, {{150, 0, 10}, {300, 0, -15}}, 10},
    };
    t.surface = 0;
    t.sideWidth = 3.2f;
    // The roads here stay at height 0, as this track is not draped, and the ground's centre lies
    // 0.2 m below them.
    t.terrain.centre = {0, -0.2f, 0};
    t.terrain.sizeX = 1800;
    t.terrain.sizeZ = 1500;
    t.terrain.cellSize = 8;
    t.terrain.seed = 101;
    t.terrain.hillHeight = 4;
    t.terrain.hillScale = 260;
    t.terrain.look = GroundLook::Lawn;
    t.scenery.style = SceneryStyle::Town;
    t.scenery.seed = 11;
    t.scenery.buildings = 0.9f;
    t.scenery.trees = 0.6f;
    // Kept inside the terrain, which reaches 900 m in x and 750 m in z from its centre; widen both
    // together.
    t.scenery.areaMin = {-880, -720};
    t.scenery.areaMax = {880, 720};
    t.variants = dayNight(t.name);
    // Each leg must end at the node where the next one starts, and the last must lead back to the
    // first. In the third loop road 4 goes from node 0 to 4, road 7 from 4 to 3, and road 0 driven
    // backwards from 3 to 0.
    t.loops = {
        {{0, true}, {1, true}, {2, true}, {3, true}},      // the ring, clockwise
        {{3, false}, {2, false}, {1, false}, {0, false}},  // the ring, the other way
        {{4, true}, {7, true}, {0, false}},                // down the avenue, east, back round the north-east
        {{6, true}, {5, true}, {2, true}},                 // west street, south avenue, south-west ring
        {{0, true}, {1, true}, {5, false}, {4, false}},    // east half of the ring and up the avenue
    };
    // Twelve cars on the first three loops; the last two carry no traffic.
    t.traffic = {{0, 6, 13}, {1, 4, 12}, {2, 2, 11}};
    return t;
}

TrackDef track02() {
    TrackDef t;
    t.name = "Track02";
    t.trafficField = "Track02_Traffic";
    t.terrain.centre = {0, 0, 0};
    t.terrain.sizeX = 2000;
    t.terrain.sizeZ = 1800;
    t.terrain.cellSize = 8;
    t.terrain.seed = 202;
    t.terrain.hillHeight = 12;
    t.terrain.hillScale = 320;
    t.terrain.look = GroundLook::Meadow;
    // A wide highway loop over rolling country, with a road across the middle.
    RoadNetworkDesc& n = t.roads;
    // Just two junctions, west and east. Road 0 joins them round the north, road 1 leads back
    // round the south, and road 2 crosses the middle eastward.
    n.nodes = {{-640, 0, 40}, {650, 0, 20}};
    n.roads = {
        {0,
         1,
         {{-600, 0, 260}, {-420, 0, 440}, {-180, 0, 560}, {80, 0, 600}, {330, 0, 520}, {540, 0, 360}, {640, 0, 190}},
         12},
        {1,
         0,
         {{630, 0, -180},
          {480, 0, -410},
          {230, 0, -560},
          {-40, 0, -600},
          {-300, 0, -540},
          {-520, 0, -380},
          {-630, 0, -170}},
         12},
        {0, 1, {{-430, 0, 10}, {-210, 0, -70}, {0, 0, -10}, {220, 0, 80}, {440, 0, 45}}, 11},
    };
    // Must follow both the terrain settings and the road lists: it reads the hills' seed, height
    // and scale, and overwrites the zero heights written above.
    drape(n, t.terrain, 0.4f);
    t.surface = 1;
    t.sideWidth = 2.8f;
    t.scenery.style = SceneryStyle::Suburb;
    t.scenery.seed = 22;
    t.scenery.buildings = 0.45f;
    t.scenery.trees = 0.9f;
    t.scenery.areaMin = {-980, -880};
    t.scenery.areaMax = {980, 880};
    t.variants = dayNight(t.name);
    t.loops = {
        {{0, true}, {1, true}},    // the loop, clockwise
        {{1, false}, {0, false}},  // the other way
        {{0, true}, {2, false}},   // the north half and back across
        {{2, true}, {1, true}},    // across and round the south
    };
    // The third loop, index 2, has no traffic of its own, though its roads are shared with loops
    // that do.
    t.traffic = {{0, 5, 15}, {1, 4, 15}, {3, 2, 13}};
    return t;
}

TrackDef track04() {
    TrackDef t;
    t.name = "Track04";
    t.trafficField = "Track04_Traffic";
    // A figure of eight round the warehouses, crossing in the middle, and a
    // road along the quay joining its two loops.
    RoadNetworkDesc& n = t.roads;
    n.nodes = {{0, 0, 0}, {-380, 0, -250}, {380, 0, -250}};
    // Road 1 reaches the centre from (-130, -130) and road 2 leaves it towards (110, 110), so
    // driving roads 0 to 3 in order goes straight over the crossing. The west half runs
    // anticlockwise and the east half clockwise.
    n.roads = {
        {0, 1, {{-110, 0, 110}, {-260, 0, 200}, {-440, 0, 190}, {-560, 0, 60}, {-560, 0, -100}, {-490, 0, -215}}, 11},
        {1, 0, {{-250, 0, -240}, {-130, 0, -130}}, 11},
        {0, 2, {{110, 0, 110}, {260, 0, 200}, {440, 0, 190}, {560, 0, 60}, {560, 0, -100}, {490, 0, -215}}, 11},
        {2, 0, {{250, 0, -240}, {130, 0, -130}}, 11},
        {1, 2, {{-370, 0, -345}, {-180, 0, -375}, {0, 0, -380}, {180, 0, -375}, {370, 0, -345}}, 12},
    };
    t.surface = 0;
    t.sideWidth = 3.0f;
    t.terrain.centre = {0, -0.2f, 0};
    t.terrain.sizeX = 1700;
    t.terrain.sizeZ = 1400;
    t.terrain.cellSize = 8;
    t.terrain.seed = 404;
    t.terrain.hillHeight = 3;
    t.terrain.hillScale = 240;
    t.terrain.look = GroundLook::Lawn;
    t.scenery.style = SceneryStyle::Docks;
    t.scenery.seed = 44;
    t.scenery.buildings = 0.85f;
    t.scenery.trees = 0.4f;
    t.scenery.areaMin = {-830, -680};
    t.scenery.areaMax = {830, 680};
    t.variants = dayNight(t.name);
    // The quay, road 4, runs from west to east, so the loop that follows it westward takes it with
    // `false`.
    t.loops = {
        {{0, true}, {1, true}, {2, true}, {3, true}},      // the figure of eight
        {{3, false}, {2, false}, {1, false}, {0, false}},  // the other way round
        {{0, true}, {4, true}, {3, true}},                 // west loop, along the quay, home from the east
        {{2, true}, {4, false}, {1, true}},                // east loop, the quay westward, home from the west
    };
    t.traffic = {{0, 5, 13}, {1, 4, 12}, {2, 2, 12}};
    return t;
}

TrackDef offRoad() {
    TrackDef t;
    t.name = "OffRoadTrack";
    t.trafficField = "OffRoadTrack_Traffic";
    t.terrain.centre = {0, 0, 0};
    t.terrain.sizeX = 1800;
    t.terrain.sizeZ = 1700;
    t.terrain.cellSize = 7;
    t.terrain.seed = 505;
    t.terrain.hillHeight = 15;
    t.terrain.hillScale = 260;
    // Dirt tracks over the hills: a long loop and a short cut across it.
    RoadNetworkDesc& n = t.roads;
    n.nodes = {{-520, 0, 0}, {520, 0, 30}};
    n.roads = {
        {0, 1, {{-480, 0, 280}, {-300, 0, 450}, {-60, 0, 520}, {200, 0, 480}, {400, 0, 330}, {510, 0, 170}}, 9},
        {1, 0, {{540, 0, -150}, {430, 0, -350}, {200, 0, -470}, {-80, 0, -500}, {-320, 0, -420}, {-480, 0, -240}}, 9},
        {0, 1, {{-330, 0, -40}, {-150, 0, 60}, {40, 0, -30}, {220, 0, 60}, {380, 0, -20}}, 8.5f},
    };
    // As on Track02, this needs the terrain and the lists filled in first.
    drape(n, t.terrain, 0.3f);
    t.surface = 2;
    t.sideWidth = 2.2f;
    t.crossings = false;
    t.centreLine = false;
    // Makes the ground, trees and road colour come from the variants below, so each of them has to
    // set all three.
    t.groundPerVariant = true;
    t.scenery.style = SceneryStyle::Country;
    t.scenery.seed = 55;
    t.scenery.lampSpacing = 0;
    t.scenery.buildings = 0.05f;
    t.scenery.trees = 1.0f;
    t.scenery.areaMin = {-880, -830};
    t.scenery.areaMax = {880, 830};
    VariantDef summer{"Summer",
                      "OffRoadTrack_Summer",
                      false,
                      false,
                      static_cast<int>(GroundLook::Meadow),
                      static_cast<int>(TreeLook::Summer),
                      dayLook()};
    // The only variant with the snow flag set.
    VariantDef winter{"Winter",
                      "OffRoadTrack_Winter",
                      false,
                      true,
                      static_cast<int>(GroundLook::Snow),
                      static_cast<int>(TreeLook::Winter),
                      winterLook()};
    // The object's name and the controller's field both carry this spelling, which VariantDef
    // lists too; keep them the same.
    VariantDef autumn{"Autmn",
                      "OffRoadTrack_Autmn",
                      false,
                      false,
                      static_cast<int>(GroundLook::Autumn),
                      static_cast<int>(TreeLook::Autumn),
                      autumnLook()};
    // Set afterwards because the initialisers above stop at the look, which leaves roadColor at
    // its default of all zeros.
    summer.roadColor = {0.46f, 0.38f, 0.29f, 1};
    winter.roadColor = {0.66f, 0.64f, 0.64f, 1};  // packed snow over the ruts
    autumn.roadColor = {0.36f, 0.26f, 0.19f, 1};  // wet dark earth among the leaves
    t.variants = {summer, winter, autumn};
    t.loops = {
        {{0, true}, {1, true}},
        {{1, false}, {0, false}},
        {{0, true}, {2, false}},
        {{2, true}, {1, true}},
    };
    // The lightest traffic of the four tracks: five cars, on the long loop in both directions.
    t.traffic = {{0, 3, 12}, {1, 2, 12}};
    return t;
}

}  // namespace

// Built on the first call and kept for the whole run, so references to its entries stay valid. The
// order is relied on as an index: Track04 stands at 2, not 3.
const std::vector<TrackDef>& roadTracks() {
    static const std::vector<TrackDef> kTracks = {track01(), track02(), track04(), offRoad()};
    return kTracks;
}

// Rows are in level order, so level n stands at index n - 1. Speed depends on the kind: level 1's
// agent does 20 m/s, while level 3's 115 is a top speed in km/h, about 32 m/s. Loop 4, used by
// level 13, exists only on Track01; the other tracks stop at 3.
const std::vector<ChaseLevelDef>& chaseLevels() {
    using K = CriminalKind;
    // level, loop, start, kind, speed, shape, paint
    static const std::vector<ChaseLevelDef> kLevels = {
        {1, 0, 0.05f, K::Agent, 20, 0, 0},   {2, 0, 0.10f, K::Agent, 22, 0, 1},    {3, 1, 0.30f, K::Driven, 115, 2, 2},
        {4, 1, 0.40f, K::Agent, 22, 0, 3},   {5, 0, 0.08f, K::Agent, 23, 3, 4},    {6, 0, 0.12f, K::Agent, 21, 3, 5},
        {7, 2, 0.30f, K::Agent, 22, 0, 0},   {8, 1, 0.55f, K::Agent, 21, 2, 1},    {9, 1, 0.45f, K::Carried, 21, 0, 2},
        {10, 3, 0.20f, K::Driven, 95, 3, 3}, {11, 3, 0.10f, K::Carried, 19, 2, 4}, {12, 3, 0.60f, K::Agent, 22, 1, 5},
        {13, 4, 0.30f, K::Agent, 20, 0, 0},  {14, 3, 0.20f, K::Agent, 23, 2, 1},   {15, 2, 0.10f, K::Driven, 135, 0, 2},
        {16, 2, 0.35f, K::Agent, 21, 0, 3},  {17, 3, 0.15f, K::Agent, 23, 3, 4},   {18, 3, 0.30f, K::Agent, 22, 3, 5},
        {19, 0, 0.70f, K::Agent, 23, 0, 0},  {20, 2, 0.50f, K::Agent, 22, 2, 1},
    };
    return kLevels;
}

}  // namespace worldgen
