/*
 * Builds the city world as scene data: streets, blocks, ground, map variants, destruction levels,
 * traffic, spawn points and the player's car prefabs. CityBuilder plans the city and lays out its
 * roads once in its constructor; build then assembles the nodes and collects them in out_,
 * together with the manager fields that point at them. The order counts, because levels record
 * spawn points that the traffic and the spawn list read afterwards. Random-looking choices come
 * from hashes of the level number and a running count, so the same definition gives the same city.
 */
#include "tools/worldgen/city.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "game/vehicle/PlayerResetScriptt.h"
#include "game/world/car_models.h"
#include "game/world/city_plan.h"
#include "game/world/city_props.h"
#include "game/world/noise.h"
#include "game/world/road_layout.h"
#include "tools/worldgen/car_prefabs.h"
#include "tools/worldgen/city_defs.h"
#include "tools/worldgen/routes.h"
#include "tools/worldgen/traffic.h"

namespace worldgen {

using engine::Vec3;
using game::world::CityLot;
using game::world::CityPlan;
using game::world::LaidRoad;
using game::world::PropKind;

namespace {

constexpr int kFirstCityEntry = 20;  // spawn entries 20..29 are the city's
constexpr float kTrafficSpacing = 40;
constexpr float kRunSpacing = 10.0f;    // between props along a run: at 60 km/h one smash every 0.6 s,
                                        // past the scorer's half-second pause
constexpr float kRunGap = 8.5f;         // between runs side by side: room to drive between them
constexpr float kBaySpacing = 6.2f;     // between parked cars along a car park's edge, nose to tail
constexpr float kKeepClear = 2.5f;      // props keep this far from walls and lot furniture
constexpr float kSpawnClearance = 60;   // no traffic car starts nearer a spawn point
constexpr float kParkedCarMass = 1150;  // light enough to flip when smashed
constexpr float kResetSpacing = 40;     // between the car's reset points along a street

// Refers to the spark burst by prefab name; a prefab of that name has to be in the world for the
// effect to show.
Json sparks() { return Json{{"prefab", "ImpactSparks"}}; }
using worldgen::yawEuler;
// The using declaration above keeps the overload that takes a direction visible; this function
// would otherwise hide it inside the unnamed namespace. addSpawn needs that one, the props this
// one.
Vec3 yawEuler(float yaw) { return {0, static_cast<float>(num(yaw)), 0}; }

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Whether a point lies within `margin` of a turned box footprint.
bool nearBox(Vec3 p, Vec3 centre, float width, float depth, float yawDegrees, float margin) {
    const float a = yawDegrees * engine::kDeg2Rad;
    const float dx = p.x - centre.x, dz = p.z - centre.z;
    // Into the box's own axes (its x turned by the yaw about up).
    const float lx = dx * std::cos(a) - dz * std::sin(a);
    // With a yaw of 90 degrees lx is -dz and lz is dx, so a point 5 m along the world's x lies 5 m
    // along the box's depth.
    const float lz = dx * std::sin(a) + dz * std::cos(a);
    // The margin widens the box on each side and keeps its corners square. A width of 10 and a
    // margin of 3.5 take in points less than 8.5 m from the centre line.
    return std::abs(lx) < width * 0.5f + margin && std::abs(lz) < depth * 0.5f + margin;
}

// Holds the state shared by the build steps: the plan, the laid roads, the spawn points found so
// far and the output. Use one builder for one build, because build moves the output away.
class CityBuilder {
public:
    // Keeps a reference to def, which must outlive the builder.
    explicit CityBuilder(const CityDef& def)
        : def_(def), plan_(game::world::planCity(def.desc)), roads_(game::world::layOutRoads(plan_.roads)) {}

    CityWorld build() {
        Node city("City");
        // The city starts inactive; the manager holds a reference to it in its City field.
        city.id("city").active(false);
        city.child(roadNetwork());
        city.child(blocks());
        city.child(ground());
        for (const CityVariantDef& v : def_.variants) city.child(variant(v));
        // Levels first: traffic starts clear of their spawn points.
        Node levels("Levels");
        // Each call also stores a spawn point, which nearSpawn and spawnPoints depend on. Levels
        // are therefore built before the traffic, though they are attached to the city after it.
        for (const CityLevelDef& lv : def_.levels) levels.child(level(lv));
        city.child(traffic());
        city.child(std::move(levels));
        // Where a stranded car is put back: in the right-hand lane of every street, facing along it.
        city.child(worldgen::resetPoints(roads_, 10, kResetSpacing, [this](int r) { return lane(r); }));
        out_.managerFields["City"] = refTo("#city");
        out_.roots.push_back(city.release());
        // A root of its own, outside the inactive city. It has to come after the levels, which
        // fill spawns_.
        out_.roots.push_back(spawnPoints());
        policeCars();
        // out_ is a member, so without std::move the return would copy the whole world.
        return std::move(out_);
    }

private:
    const game::world::CityDesc& desc() const { return def_.desc; }
    const LaidRoad& road(int r) const { return roads_.roads[static_cast<size_t>(r)]; }
    // Distance from the centre line to the middle of the right-hand half: 3 m on a street 12 m
    // wide.
    float lane(int r) const { return road(r).width * 0.25f; }

    // Streets of the grid: along x first (row after row), then along z (column after column).
    int streetAlongX(int row, int column) const { return row * desc().columns + column; }
    // The streets along z follow the (rows + 1) * columns pieces along x. With 4 columns and 3
    // rows the first 16 indices run along x, and column 2, row 1 is 16 + 2 * 3 + 1 = 23. This must
    // match the order in which the plan lists its roads.
    int streetAlongZ(int column, int row) const {
        return (desc().rows + 1) * desc().columns + column * desc().rows + row;
    }

    // --- the city ------------------------------------------------------------------------

    Json roadNetwork() {
        Node n("Roads");
        n.id("city-roads");
        // The roads' points go into one flat list, and pointCounts tells where each road ends:
        // roads of 2 and 3 points give five points and the counts 2, 3. The lists run in step, so
        // a road has to add its entry to each of them.
        std::vector<Vec3> points;
        Json counts = Json::array(), from = Json::array(), to = Json::array(), widths = Json::array();
        for (const auto& r : plan_.roads.roads) {
            points.insert(points.end(), r.points.begin(), r.points.end());
            counts.push_back(r.points.size());
            from.push_back(r.from);
            to.push_back(r.to);
            widths.push_back(num(r.width));
        }
        n.add("RoadNetwork", {{"nodes", vecList(plan_.roads.nodes)},
                              {"points", vecList(points)},
                              {"pointCounts", counts},
                              {"fromNodes", from},
                              {"toNodes", to},
                              {"widths", widths},
                              {"surface", static_cast<int>(plan_.style.surface)},
                              {"sideWidth", num(plan_.style.sideWidth)},
                              {"kerbHeight", num(plan_.style.kerbHeight)},
                              {"centreLine", true},
                              {"crossings", true}});
        return n.release();
    }

    Json blocks() {
        Node n("Blocks");
        n.id("city-blocks");
        // Stores the description the plan was made from, not the planned buildings. The ground and
        // each variant's dressing refer to this node by its id.
        n.add("CityBlocks", {{"columns", desc().columns},
                             {"rows", desc().rows},
                             {"pitch", num(desc().pitch)},
                             {"roadWidth", num(desc().roadWidth)},
                             {"outerBand", num(desc().outerBand)},
                             {"seed", static_cast<int>(desc().seed)},
                             {"lots", desc().lots}});
        return n.release();
    }

    // The ground between the streets takes the map's material.
    Json ground() {
        Node n("Ground");
        // Starts with the day material; the SeasonChangeScriptt below carries the day, night and
        // snow ones.
        n.add("MeshRenderer", {{"material", assetRef("materials/city/ground_day")}, {"castShadows", false}});
        n.add("CityGround", {{"blocks", refTo("#city-blocks")}});
        n.add("SeasonChangeScriptt", {{"DayMat", assetRef("materials/city/ground_day")},
                                      {"NightMat", assetRef("materials/city/ground_night")},
                                      {"SnowMat", assetRef("materials/city/ground_snow")}});
        return n.release();
    }

    Json variant(const CityVariantDef& v) {
        const LookDef& l = v.look3d;
        // The id is the name in lower case, while the manager field keeps the name as written. Two
        // variants whose names differ only in case would share an id.
        const std::string vid = lower(v.name);
        Node n(v.name);
        // Variants start inactive, and the manager reaches each one through the field named after
        // it.
        n.id(vid).active(false);
        // The sky comes from the map's sky material, set after the look.
        n.add("TrackLook",
              {{"ambient", color(l.ambient)}, {"fogColor", color(l.fog)}, {"fogDensity", num(l.fogDensity)}});
        n.add("SkyboxChangeScriptt", {{"SkyboxMatt", assetRef(v.skyMaterial)}});
        Node sun(v.look == 1 ? "Moon" : "Sun");
        sun.id(vid + "-sun").at({0, 120, 0}, l.sun.euler);
        sun.add("Light", {{"type", 0},
                          {"color", color(l.sun.color)},
                          {"intensity", num(l.sun.intensity)},
                          {"shadows", l.sun.shadows}});
        // The component refers to the light on its own node, so the id set above is needed even
        // though nothing else here uses it.
        sun.add("SetShadowSettt", {{"DirectinlaLighttt", refTo("#" + vid + "-sun")}});
        n.child(std::move(sun));
        Node dressing("Dressing");
        dressing.add("CityDressing", {{"blocks", refTo("#city-blocks")}, {"look", v.look}});
        n.child(std::move(dressing));
        // Snowfall belongs to look 2 alone; the other looks get the same sky, sun and dressing
        // nodes without it.
        if (v.look == 2) {
            Node snow("Snowfall");
            // Flakes all round the camera, from just above the roofs of the cars.
            snow.add("ParticleSystem", {{"preset", 3},
                                        {"rate", 800.0},
                                        {"lifetime", 3.5},
                                        {"startSpeed", 0.3},
                                        {"startSize", 0.1},
                                        {"startColor", color({1, 1, 1, 0.9f})},
                                        {"endColor", color({1, 1, 1, 0.6f})},
                                        {"gravity", 0.2},
                                        {"spread", 180.0},
                                        {"boxSize", vec({34, 10, 34})}});
            snow.add("StayWithCamera", {{"offset", vec({0, 3, 0})}});
            n.child(std::move(snow));
        }
        out_.managerFields[v.name] = refTo("#" + vid);
        return n.release();
    }

    // --- levels --------------------------------------------------------------------------

    struct Start {
        // Where a level begins: the street, the distance along it and the point in the right-hand
        // lane. distance is measured in the street's own direction even when the level drives it
        // backwards, while forward is the driving direction.
        int road;
        float distance;
        Vec3 position, forward;
    };

    // Finds the street on the chosen side of the level's block. With 4 columns and 3 rows, block 6
    // is column 2, row 1, and its sides 0 to 3 are the streets 6, 10, 23 and 26.
    Start startOf(const CityLevelDef& lv) const {
        const int col = lv.block % desc().columns, row = lv.block / desc().columns;
        int r = 0;
        switch (lv.side) {
            case 0:
                r = streetAlongX(row, col);
                break;
            case 1:
                r = streetAlongX(row + 1, col);
                break;
            case 2:
                r = streetAlongZ(col, row);
                break;
            default:
                r = streetAlongZ(col + 1, row);
                break;
        }
        const LaidRoad& lr = road(r);
        // Distances are taken from the first to the last sample the layout marks for the street,
        // so the start is a share of that stretch.
        const float a = lr.samples[static_cast<size_t>(lr.first)].distance;
        const float b = lr.samples[static_cast<size_t>(lr.last)].distance;
        // With road works ahead, start near the street's beginning for the run-up.
        const float f = lv.roadWorks ? 0.1f : 0.45f;
        // Driving backwards measures the share from the far end. For a stretch from 10 to 90, a
        // share of 0.45 starts at 46 forwards or 54 backwards; with road works it is 18 or 82.
        const float d = lv.backwards ? b - f * (b - a) : a + f * (b - a);
        const auto s = lr.at(d);
        const Vec3 fwd = lv.backwards ? -s.forward : s.forward;
        // Taken from the driving direction, not the street's, so the car is in the right-hand lane
        // either way.
        const Vec3 right = engine::cross(Vec3::up(), fwd);
        return {r, d, s.position + right * lane(r), fwd};
    }

    // Runs of props across a lot: straight lines along the street the level
    // starts on, a prop every kRunSpacing, the lines kRunGap apart; spots that
    // are not clear are left out. Line after line from the street inward.
    std::vector<std::vector<Vec3>> runs(const CityLot& lot, const Start& start) const {
        const auto& a = lot.props;
        // The runs follow the main axis of the start direction; length is measured along it and
        // across at right angles to it.
        const bool alongX = std::abs(start.forward.x) > std::abs(start.forward.z);
        const float length = alongX ? a.width() : a.depth(), across = alongX ? a.depth() : a.width();
        // The division rounds down and the minimum is 1, so even a lot shorter than the spacing
        // gets one spot.
        const int perLine = std::max(1, static_cast<int>(length / kRunSpacing));
        const int lines = std::max(1, static_cast<int>(across / kRunGap));
        // Centres the grid in the lot. A length of 64 holds 6 spots covering 50 m, so the first is
        // 7 m in; a depth of 30 holds 3 lines covering 17 m, which leaves 6.5 m on each side.
        const float u0 = (length - static_cast<float>(perLine - 1) * kRunSpacing) * 0.5f;
        const float v0 = (across - static_cast<float>(lines - 1) * kRunGap) * 0.5f;
        // The lines nearest the start street first.
        const Vec3 mid = a.centre(plan_.groundY);
        const bool streetLow = alongX ? start.position.z < mid.z : start.position.x < mid.x;
        std::vector<std::vector<Vec3>> out;
        for (int l = 0; l < lines; ++l) {
            // When the street lies on the high side the lines are counted from that end: three
            // lines come out as 2, 1, 0.
            const int line = streetLow ? l : lines - 1 - l;
            const float v = v0 + static_cast<float>(line) * kRunGap;
            std::vector<Vec3> run;
            for (int k = 0; k < perLine; ++k) {
                const float u = u0 + static_cast<float>(k) * kRunSpacing;
                const Vec3 p =
                    alongX ? Vec3{a.x0 + u, plan_.groundY, a.z0 + v} : Vec3{a.x0 + v, plan_.groundY, a.z0 + u};
                if (clear(p, lot)) run.push_back(p);
            }
            // Empty runs are dropped. level reads the first spot of a run without checking, so
            // each run returned must hold at least one.
            if (!run.empty()) out.push_back(std::move(run));
        }
        return out;
    }

    // Parked cars nose to tail along a car park's two ends: the side on the
    // start street and the far side stay open for the run-ups, and the rows
    // leave no gap a car could be wedged in.
    std::vector<std::pair<Vec3, float>> bays(const CityLot& lot, const Start& start) const {
        std::vector<std::pair<Vec3, float>> out;
        const game::world::Area& g = lot.ground;
        // The ends to be lined are the two sides at right angles to the start street, so along
        // runs away from the street.
        const bool streetAlongX = std::abs(start.forward.x) > std::abs(start.forward.z);
        for (bool low : {true, false}) {
            const float along = streetAlongX ? g.depth() : g.width();
            // Nine metres stay free at both ends of a row. On a side of 40 m the cars stand at 9,
            // 15.2, 21.4 and 27.6, and the next spot at 33.8 is past the limit of 31.
            for (float u = 9; u < along - 9; u += kBaySpacing) {
                Vec3 p;
                float yaw;
                if (streetAlongX) {
                    p = {low ? g.x0 + 1.8f : g.x1 - 1.8f, plan_.groundY, g.z0 + u};
                    yaw = low ? 0.0f : 180.0f;
                } else {
                    p = {g.x0 + u, plan_.groundY, low ? g.z0 + 1.8f : g.z1 - 1.8f};
                    yaw = low ? 90.0f : -90.0f;
                }
                // The yaw lines the car up with the edge it stands on, and the two rows face
                // opposite ways.
                if (clear(p, lot)) out.emplace_back(p, yaw);
            }
        }
        return out;
    }

    // Along the lot's side on the start street, 2 m in from the pavement:
    // where lamp posts and signs stand, a frontage to smash along.
    std::vector<Vec3> frontage(const CityLot& lot, const Start& start) const {
        std::vector<Vec3> out;
        const game::world::Area& g = lot.ground;
        const bool streetAlongX = std::abs(start.forward.x) > std::abs(start.forward.z);
        const Vec3 mid = g.centre(plan_.groundY);
        // Picks the side of the lot that faces the start street by comparing the street with the
        // lot's centre.
        const bool low = streetAlongX ? start.position.z < mid.z : start.position.x < mid.x;
        const float along = streetAlongX ? g.width() : g.depth();
        // Poles stand 13 m apart and keep 20 m from the corners: a side of 80 m takes them at 20,
        // 33, 46 and 59. A side of 40 m or less gets none.
        for (float u = 20; u < along - 20; u += kRunSpacing * 1.3f) {
            const Vec3 p = streetAlongX ? Vec3{g.x0 + u, plan_.groundY, low ? g.z0 + 2 : g.z1 - 2}
                                        : Vec3{low ? g.x0 + 2 : g.x1 - 2, plan_.groundY, g.z0 + u};
            if (clear(p, lot)) out.push_back(p);
        }
        return out;
    }

    // Whether a prop may stand at p: outside the lot's own clear circle and away from solids,
    // buildings and trees. The whole plan is searched, not just this lot, so things on
    // neighbouring lots count too. A clearRadius of 0 means the lot has no circle.
    bool clear(Vec3 p, const CityLot& lot) const {
        if (lot.clearRadius > 0 && game::world::levelDistance(p, lot.clearCentre) < lot.clearRadius + kKeepClear)
            return false;
        // The margin is 3.5 m from the walls, the 2.5 m kept clear plus a metre for the prop
        // itself, since p is only its centre.
        for (const auto& s : plan_.solids)
            if (nearBox(p, s.base, s.size.x, s.size.z, s.yaw, kKeepClear + 1)) return false;
        for (const auto& b : plan_.scenery.buildings)
            if (nearBox(p, b.centre, b.width, b.depth, b.yaw, kKeepClear + 1)) return false;
        for (const auto& t : plan_.scenery.trees)
            if (game::world::levelDistance(p, t.base) < 3.5f) return false;
        return true;
    }

    // The kinds a level's props come in, in the order they are laid out: its
    // four targets, twice as many as it asks for, then the extras.
    static std::vector<std::pair<std::string, int>> propCounts(const CityLevelDef& lv) {
        std::vector<std::pair<std::string, int>> out;
        // A target that asks for 5 gets 10, so the player need not find every single one. The
        // counts are wishes: level places fewer when the lot runs out of clear spots.
        for (const game::OpenTarget& t : game::destructionTargets(lv.level)) out.emplace_back(t.tag, t.left * 2);
        for (const auto& e : lv.extras) out.push_back(e);
        return out;
    }

    // Builds one level: road works on the street first, then parked cars along a car park's edges,
    // poles on the frontage, and the rest in runs across the lot. Each stage lowers the counts it
    // has served, and the later ones place what is left.
    Json level(const CityLevelDef& lv) {
        const std::string lid = "des" + std::to_string(lv.level);
        const Start start = startOf(lv);
        // Level 1 takes entry 20, level 2 entry 21 and so on. spawnPoints later looks the position
        // up by this number.
        addSpawn(kFirstCityEntry + lv.level - 1, start);
        Node level("Des_Level_" + std::to_string(lv.level));
        level.id(lid).active(false);

        // The tags this level counts; props with one of them get a marker ring on the ground.
        std::vector<std::string> targets;
        for (const game::OpenTarget& t : game::destructionTargets(lv.level)) targets.emplace_back(t.tag);
        auto isTarget = [&](const std::string& tag) {
            return std::find(targets.begin(), targets.end(), tag) != targets.end();
        };

        Node props("Props");
        // Numbers the level's props across all stages, because their ids are built from it
        // (des3-0, des3-1). n further down counts only what place puts down and feeds the hashes
        // and the cars' looks.
        int k = 0;
        if (lv.roadWorks) {
            // Barriers across the lane 70 m ahead, barrels further on (past the scoring pause).
            const Vec3 right = engine::cross(Vec3::up(), start.forward);
            // Three barriers side by side around the lane's centre, turned to face along the
            // street.
            for (float x : {-1.6f, 0.0f, 1.7f})
                props.child(prop(lid, k++, "TrafficBlock", start.position + start.forward * 70 + right * x,
                                 game::world::yawOf(start.forward), isTarget("TrafficBlock")));
            for (float x : {-0.9f, 0.9f})
                props.child(prop(lid, k++, "BarrelProp", start.position + start.forward * 88 + right * x, 0,
                                 isTarget("BarrelProp")));
        }
        // May be null when the block has no lot; the level then has only its road works.
        const CityLot* lot = plan_.lotOf(lv.block);
        const auto seed = static_cast<uint32_t>(lv.level * 101);
        uint32_t n = 0;
        // The one way onto the lot: it sends StaticCar to parkedCar and other tags to prop. It
        // raises n, so the callers' hashes of n differ from prop to prop.
        auto place = [&](const std::string& tag, Vec3 p, float yaw) {
            if (tag == "StaticCar")
                props.child(parkedCar(lid, k++, p, yaw, static_cast<int>(n), isTarget(tag)));
            else
                props.child(prop(lid, k++, tag, p, yaw, isTarget(tag)));
            ++n;
        };
        std::vector<std::pair<std::string, int>> counts = propCounts(lv);
        // A car park's edges are lined with parked cars: the level's own to smash first.
        if (lot && lot->kind == game::world::LotKind::Parking) {
            int cars = 0;
            // Takes the level's car count and leaves 0 in its place, so that the runs below do not
            // put the same cars down again.
            for (auto& [tag, count] : counts)
                if (tag == "StaticCar") std::swap(cars, count);
            const auto spots = bays(*lot, start);
            // Each clear bay is filled, whatever the level asks for: 3 cars wanted and 8 bays give
            // 8 cars.
            cars = std::max(cars, static_cast<int>(spots.size()));
            for (size_t b = 0; b < spots.size() && static_cast<int>(b) < cars; ++b)
                place("StaticCar", spots[b].first, spots[b].second);
        }
        // Lamp posts and signs along the lot's side on the street.
        const auto front = lot ? frontage(*lot, start) : std::vector<Vec3>{};
        size_t edge = 0;
        // count is a reference, so what does not fit on the frontage stays in the list for the
        // runs. With 6 poles wanted and 4 spots, 4 go here and 2 into the runs. edge is shared, so
        // a later kind goes on where the earlier one stopped.
        for (auto& [tag, count] : counts) {
            if (tag != "PoleProp" && tag != "TrafficSigns" && tag != "TrafficSignSpecial") continue;
            for (; count > 0 && edge < front.size(); --count)
                place(tag, front[edge++], std::floor(game::world::hash01(n, seed + 3) * 4) * 90.0f);
        }
        // The rest in runs, a kind to a run so that one pass smashes a row of
        // them; each run starts where the last one ended.
        const auto lines = lot ? runs(*lot, start) : std::vector<std::vector<Vec3>>{};
        size_t line = 0, at = 0;
        // Stops when the runs are used up and leaves the remaining props out. With runs of 6
        // spots, 8 props of a kind fill one run and 2 spots of the next, and the following kind
        // begins at the third.
        for (const auto& [tag, count] : counts)
            for (int c = 0; c < count && line < lines.size(); ++c) {
                Vec3 p = lines[line][at];
                // A little out of line, as things stand when put down by hand.
                p.x += (game::world::hash01(n * 2, seed) - 0.5f) * 0.8f;
                // Up to 0.4 m either way. x and z use the hash indices n * 2 and n * 2 + 1, so a
                // prop's two shifts are independent and no two props share a pair.
                p.z += (game::world::hash01(n * 2 + 1, seed) - 0.5f) * 0.8f;
                const float yaw = std::floor(game::world::hash01(n, seed + 7) * 4) * 90.0f;
                // Parked cars get a quarter turn more than the prop yaw, which is a multiple of 90
                // degrees.
                place(tag, p, tag == "StaticCar" ? yaw + 90 : yaw);
                if (++at >= lines[line].size()) at = 0, ++line;
            }
        level.child(std::move(props));
        out_.managerFields["Des_Level_" + std::to_string(lv.level)] = refTo("#" + lid);
        return level.release();
    }

    // A destructible prop: the prop itself (tagged with its kind), its broken
    // version waiting inactive beside it and, for a target, a ring on the ground.
    Json prop(const std::string& lid, int k, const std::string& tag, Vec3 at, float yaw, bool target) {
        // tag must be one that cityPropKind knows, because the result is used without a check.
        // StaticCar does not come through here.
        const PropKind* kind = game::world::cityPropKind(tag);
        const std::string id = lid + "-" + std::to_string(k);
        // The group holds the place and the yaw. Prop, broken pieces and ring are children at its
        // origin, so the pieces appear where the prop was put down.
        Node group(std::string(kind->model) + std::to_string(k));
        group.at(at, yawEuler(yaw));
        Node p("Prop");
        p.tag(tag);
        p.add("Rigidbody", {{"mass", num(kind->mass)}});
        // Colliders are raised by half their height, because the model's origin is on the ground.
        if (kind->round)
            p.add("CylinderCollider", {{"center", vec({0, kind->size.y * 0.5f, 0})},
                                       {"radius", num(kind->size.x * 0.5f)},
                                       {"height", num(kind->size.y)}});
        else
            p.add("BoxCollider", {{"center", vec({0, kind->size.y * 0.5f, 0})}, {"size", vec(kind->size)}});
        p.add("ModelMesh", {{"model", std::string("city/") + kind->model}});
        // A kind without pieces, or a prop that is no target, gets an empty value here and no node
        // below; the conditions must match, or the reference would point at nothing.
        p.add("DestructableScripttt", {{"DestroyObjj", kind->pieces.empty() ? Json() : refTo("#" + id + "-broken")},
                                       {"CircleObjj", target ? refTo("#" + id + "-marker") : Json()}});
        group.child(std::move(p));
        if (!kind->pieces.empty()) group.child(broken(*kind, id));
        if (target) group.child(marker(id, std::max(kind->size.x, kind->size.z)));
        return group.release();
    }

    static Json broken(const PropKind& kind, const std::string& id) {
        Node b("Broken");
        b.id(id + "-broken").active(false);
        b.add("DesssstryScrippt");
        // The prop's mass is shared equally: 20 kg in 4 pieces is 5 kg each. prop calls this only
        // for kinds with pieces, so the division is never by zero.
        const float mass = kind.mass / static_cast<float>(kind.pieces.size());
        for (size_t i = 0; i < kind.pieces.size(); ++i) {
            const game::world::PropPiece& piece = kind.pieces[i];
            Node p("Piece" + std::to_string(i));
            p.at(piece.centre);
            p.add("Rigidbody", {{"mass", num(mass)}});
            p.add("BoxCollider", {{"size", vec(piece.size)}});
            p.add("ModelMesh", {{"model", std::string("city/") + kind.model + "-piece" + std::to_string(i)}});
            p.add("AddddForceToDisObjecctt");
            p.add("DesssstryScrippt");
            b.child(std::move(p));
        }
        return b.release();
    }

    static Json marker(const std::string& id, float across) {
        Node m("Marker");
        // The ring is scaled in x and z by the prop's larger side plus 1.4: a prop 0.6 m wide
        // gives 2, a car 4.3 m long 5.7. Its height stays unscaled.
        const float d = across + 1.4f;
        m.id(id + "-marker").at({}, {}, {d, 1, d});
        m.add("ModelMesh", {{"model", "city/marker"}, {"surface", "glow-amber"}, {"castShadows", false}});
        return m.release();
    }

    // A parked car to smash: thrown over when hit at speed.
    Json parkedCar(const std::string& lid, int k, Vec3 at, float yaw, int n, bool target) {
        const std::string id = lid + "-" + std::to_string(k);
        Node group("ParkedCar" + std::to_string(k));
        group.at(at, yawEuler(yaw));
        Node car("Car");
        car.tag("StaticCar");
        // n picks the shape in turn and the paint in steps of 5. The looks go straight onto the
        // car node, and the body size they return shapes the collider below.
        const CivilianParts parts =
            civilianLooks(car, n % game::world::kTrafficShapeCount, false, n * 5 + 3, id + "-car-");
        car.add("Rigidbody", {{"mass", num(kParkedCarMass)}});
        car.add("BoxCollider", {{"center", vec({0, parts.bodyLift, 0})}, {"size", vec(parts.bodySize)}});
        car.add("StaticCarScript", {{"SparkEffect", sparks()},
                                    {"MetalSound", assetRef("sounds/hit_large")},
                                    {"CircleObjj", target ? refTo("#" + id + "-marker") : Json()}});
        car.add("AudioSource", {{"playOnAwake", false}});
        group.child(std::move(car));
        // The ring belongs to the group, not the car, so it stays on the ground when the car is
        // thrown over.
        if (target) group.child(marker(id, parts.bodySize.z));
        return group.release();
    }

    void addSpawn(int entry, const Start& s) {
        Node spawn("Spawn_" + std::to_string(entry));
        // Five centimetres above the road, so the car is set down on it and not into it.
        spawn.id("spawn" + std::to_string(entry)).at(s.position + Vec3{0, 0.05f, 0}, yawEuler(s.forward));
        spawns_[entry] = spawn.release();
        // Filled in the order of the calls, while spawns_ is sorted by entry; spawnPoints joins
        // the two.
        spawnAt_.push_back(s.position);
    }

    Json spawnPoints() {
        Node group("SpawnPoints");
        Json entries = Json::array();
        // Writes a full list of 30, with null where this city has no spawn, so that an entry's
        // index is its number. A level above 10 would fall outside it.
        for (int e = 0; e < 30; ++e) {
            auto it = spawns_.find(e);
            if (it == spawns_.end()) {
                entries.push_back(nullptr);
                continue;
            }
            group.child(it->second);
            entries.push_back(refTo("#spawn" + std::to_string(e)));
            // Entry 23 reads spawnAt_[3], the fourth position stored. This holds only while the
            // levels are listed in order from 1 without gaps.
            out_.spawnPositions.push_back(spawnAt_[static_cast<size_t>(e - kFirstCityEntry)]);
        }
        out_.managerFields["PlayerInsPoint"] = entries;
        return group.release();
    }

    // --- traffic -------------------------------------------------------------------------

    // The streets from corner to corner of a loop, one block at a time.
    Loop loopOf(const std::vector<GridNode>& corners) const {
        Loop legs;
        for (size_t i = 0; i < corners.size(); ++i) {
            GridNode a = corners[i];
            // The last corner joins up with the first, so the list of corners need not repeat it.
            const GridNode b = corners[(i + 1) % corners.size()];
            while (a.column != b.column || a.row != b.row) {
                // Walks one block per turn. Where two corners differ in both row and column, the
                // row is settled first and the columns follow.
                if (a.row == b.row) {
                    const int step = b.column > a.column ? 1 : -1;
                    // A street is named by its lower end, and the flag tells whether it is driven
                    // in its own direction. From column 2 to 0 on row 1 of a city 4 columns wide,
                    // the legs are the streets 5 and 4, both backwards.
                    legs.push_back({streetAlongX(a.row, std::min(a.column, a.column + step)), step > 0});
                    a.column += step;
                } else {
                    const int step = b.row > a.row ? 1 : -1;
                    legs.push_back({streetAlongZ(a.column, std::min(a.row, a.row + step)), step > 0});
                    a.row += step;
                }
            }
        }
        return legs;
    }

    // Reads the spawns stored so far, so it would find none if the traffic were built before the
    // levels.
    bool nearSpawn(Vec3 p) const {
        for (Vec3 s : spawnAt_)
            if (game::world::levelDistance(p, s) < kSpawnClearance) return true;
        return false;
    }

    Json traffic() {
        Node group("Traffic");
        group.id("city-traffic");
        group.add("TrafficOffOnLowDev");
        // Runs on across the routes, which keeps the cars' names and ids distinct in the whole
        // city.
        int carIndex = 0;
        for (size_t t = 0; t < def_.traffic.size(); ++t) {
            const CityTrafficDef& td = def_.traffic[t];
            const Loop loop = loopOf(td.loop);
            // The lane offset comes from the loop's first street and holds for the whole loop. A
            // loop must therefore have at least one leg, and its streets should be equally wide.
            const auto pts = loopPoints(roads_, loop, kTrafficSpacing, lane(loop.front().road));
            const std::string rid = "city-route" + std::to_string(t);
            group.child(trafficRoute("Route" + std::to_string(t), rid, pts,
                                     [&](const RoutePoint& p) { return road(p.road).width * 0.5f; }));
            for (int c = 0; c < td.cars; ++c) {
                // Spreads the cars evenly along the route: 3 cars on 12 points begin at 1, 5 and
                // 9.
                size_t start = (static_cast<size_t>(c) * pts.size()) / static_cast<size_t>(td.cars) + 1;
                // Moves a car on, point by point, until it is 60 m or more from the spawns. The
                // limit on tries ends the search on a route that is near them all the way.
                for (size_t tries = 0; tries < pts.size() && nearSpawn(pts[start % pts.size()].position); ++tries)
                    ++start;
                start %= pts.size();
                // The start index handed to trafficCar is never 0.
                if (start == 0) start = 1;
                TrafficCarDef car;
                car.name = "TrafficCar" + std::to_string(carIndex);
                car.idPrefix = "city-traffic" + std::to_string(carIndex) + "-";
                car.shape = carIndex % game::world::kTrafficShapeCount;
                car.paint = carIndex * 3 + 1;
                car.speed = td.speed;
                group.child(worldgen::trafficCar(car, pts, start, rid, sparks()));
                ++carIndex;
            }
        }
        return group.release();
    }

    // --- the player's cars ---------------------------------------------------------------

    void policeCars() {
        Json cars = Json::array();
        EffectRefs fx;
        fx.sparks = sparks();
        for (int c = 0; c < game::world::kPoliceCarCount; ++c) {
            const std::string name = "PoliceCar" + std::to_string(c);
            // Each car is stored once as a prefab, and the manager's list refers to it by the same
            // name. c is also the index into the garage's table in policeCar.
            out_.prefabs.emplace_back(name, policeCar(c, fx));
            cars.push_back(Json{{"prefab", name}});
        }
        out_.managerFields["PlayerCars"] = cars;
    }

    const CityDef& def_;
    // Declared before roads_, because members are initialised in this order and the constructor
    // lays out the roads from the finished plan.
    CityPlan plan_;
    game::world::RoadLayout roads_;
    CityWorld out_;
    std::map<int, Json> spawns_;
    std::vector<Vec3> spawnAt_;  // by level
};

}  // namespace

// The temporary builder lives to the end of the statement, and build has moved the world out of it
// by then.
CityWorld buildCityWorld() { return CityBuilder(cityDef()).build(); }

}  // namespace worldgen
