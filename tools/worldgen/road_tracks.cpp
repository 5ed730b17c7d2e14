/*
 * Builds the scene objects of the chase tracks as JSON and fills in the level controller's
 * references to them. buildRoadTracksWorld runs one TrackBuilder per entry of roadTracks(); they
 * all write into a shared World, which gathers the spawn points and controller fields. Inside a
 * builder the laid-out roads are the common ground: whatever needs a place is given as a road and
 * a distance along it, and a SpotBook records which stretches are taken. The chase levels are
 * therefore built before the ramps, props and traffic, which have to keep clear of them. Objects
 * refer to one another by "#id" strings, so an id and the references to it must be changed
 * together.
 */
#include "tools/worldgen/road_tracks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "game/level/level_table.h"
#include "game/world/car_models.h"
#include "game/world/road_geometry.h"
#include "game/world/road_layout.h"
#include "tools/worldgen/car_prefabs.h"
#include "tools/worldgen/routes.h"
#include "tools/worldgen/track_defs.h"
#include "tools/worldgen/traffic.h"

namespace worldgen {

using engine::Color;
using engine::Vec3;
using game::world::LaidRoad;
using game::world::RoadLayout;
using game::world::RoadNetworkDesc;

namespace {

// Distance between reset points along a road. rampLaneClear walks the same steps to keep ramps off
// these points, so both have to use this constant.
constexpr float kResetSpacing = 40;
constexpr float kTrafficSpacing = 45;
constexpr float kCriminalSpacing = 45;
constexpr float kCloseSpacing = 15;
constexpr float kCriminalLead = 40;  // the criminal starts this far ahead of the player
// The stretch round a ramp's base that its kicker (7 m long) and the hole it
// makes in the navigation mesh take, with a margin.
constexpr float kRampClearBefore = 6, kRampClearAfter = 13;
// The spark burst every impact makes: the scene's prefab "ImpactSparks".
Json sparks() { return Json{{"prefab", "ImpactSparks"}}; }

// Sends each coordinate through num, as the writing of the file does, so that a position used here
// equals the one that is read back later.
Vec3 rounded(Vec3 v) {
    return {static_cast<float>(num(v.x)), static_cast<float>(num(v.y)), static_cast<float>(num(v.z))};
}

// The network as the scene file will hold it, so that the layout here is the
// one the game makes from the file.
RoadNetworkDesc asWritten(RoadNetworkDesc desc) {
    // The description is taken by value, so the track definition itself stays as it was. Nodes,
    // road points and widths are the decimal numbers roadNetwork writes from it; the node numbers
    // a road joins are whole and need no rounding.
    for (Vec3& n : desc.nodes) n = rounded(n);
    for (auto& r : desc.roads) {
        for (Vec3& p : r.points) p = rounded(p);
        r.width = static_cast<float>(num(r.width));
    }
    // Without this step a road laid out here could differ slightly from the one in the game, and
    // what was placed by distance along it would shift.
    return desc;
}

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// can hold. Ids are made from names this way, so two names that differ only in case would give the
// same id.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A box collider that reports contact without blocking. A centre at the origin is left out of the
// JSON.
Json trigger(Vec3 size, Vec3 centre = {}) {
    Json f{{"isTrigger", true}, {"size", vec(size)}};
    if (centre != Vec3{}) f["center"] = vec(centre);
    return f;
}

Node modelNode(const std::string& name, const std::string& model, const std::string& surface = "matte") {
    Node n(name);
    n.add("ModelMesh", {{"model", model}, {"surface", surface}});
    return n;
}

// What the track builders share. The spawn map is keyed by entry, so tracks may add their spawns
// in whatever order their levels come, and buildRoadTracksWorld can still write the list by index.
struct World {
    std::string healthBar;
    RoadTracksWorld out;
    std::map<int, Json> spawns;  // entry -> object
};

// Makes the whole object tree of one track. It keeps references to the World and the definition,
// so both must outlive it. A builder is good for one build(): the book and the list of spawns fill
// up as it goes and are not cleared.
class TrackBuilder {
public:
    TrackBuilder(World& world, const TrackDef& def, int index)
        : w_(world),
          def_(def),
          index_(index),
          id_(lower(def.name)),
          spec_(asWritten(def.roads)),
          roads_(game::world::layOutRoads(spec_)) {
        style_.surface = static_cast<game::world::RoadSurface>(def.surface);
        style_.sideWidth = def.sideWidth;
        style_.kerbHeight = def.kerbHeight;
    }

    // Returns the finished tree and leaves its other results in the World: controller fields,
    // spawn objects and spawn positions. Stunts come before props because both draw on the same
    // book, and the first to ask gets the stretch.
    Json build() {
        Node track(def_.name);
        track.id(id_);
        // A track has either one set of roads, ground and scenery shared by its looks, made here,
        // or one set for each look, made in variant(). Ground and scenery find their roads by id,
        // so the ids passed here have to match.
        if (!def_.groundPerVariant) track.child(roadNetwork("Roads", id_ + "-roads", {0, 0, 0, 0}));
        if (!def_.groundPerVariant) {
            track.child(ground("Ground", id_ + "-ground", id_ + "-roads", static_cast<int>(def_.terrain.look)));
            track.child(scenery("Scenery", id_ + "-scenery", id_ + "-roads", id_ + "-ground", 0));
        }
        for (const VariantDef& v : def_.variants) track.child(variant(v));
        // Levels first: their spawn points keep the props and ramps clear.
        Node levels("Levels");
        // chaseLevels() lists the levels of different tracks together, so those of other tracks
        // are passed over.
        for (const ChaseLevelDef& lv : chaseLevels())
            if (onThisTrack(lv)) levels.child(level(lv));
        // The start of 5 m and the spacing are repeated in rampLaneClear; change them in both
        // places, or a ramp may end up on a reset point.
        track.child(worldgen::resetPoints(roads_, 5, kResetSpacing, [this](int r) { return laneOffset(r); }));
        track.child(stunts());
        track.child(props());
        track.child(traffic());
        // Built first but hung in last: the order of building decides who gets the free stretches,
        // the order of adding only the order in the tree.
        track.child(std::move(levels));
        w_.out.managerFields[def_.name] = refTo("#" + id_);
        return track.release();
    }

private:
    // A quarter of the full width right of the centre line is the middle of the right-hand lane: 3
    // m on a road 12 m wide. Twice this value is half the road.
    float laneOffset(int road) const { return roads_.roads[static_cast<size_t>(road)].width * 0.25f; }
    const LaidRoad& road(int r) const { return roads_.roads[static_cast<size_t>(r)]; }

    // Writes the rounded spec_ that roads_ was laid out from, not def_.roads, so that file and
    // layout agree. It is called once for the track or once for each look, with a different id and
    // surface colour.
    Json roadNetwork(const std::string& name, const std::string& id, engine::Color surface) {
        Node n(name);
        n.id(id);
        std::vector<Vec3> points;
        Json counts = Json::array(), from = Json::array(), to = Json::array(), widths = Json::array();
        // The points of all roads go into one flat list, and pointCounts tells where to cut it:
        // roads with 2 and 3 points give five points and the counts 2, 3. The count, from, to and
        // width lists share the road's index, so each road must add one entry to each of them.
        for (const auto& r : spec_.roads) {
            points.insert(points.end(), r.points.begin(), r.points.end());
            counts.push_back(r.points.size());
            from.push_back(r.from);
            to.push_back(r.to);
            widths.push_back(num(r.width));
        }
        n.add("RoadNetwork", {{"nodes", vecList(spec_.nodes)},
                              {"points", vecList(points)},
                              {"pointCounts", counts},
                              {"fromNodes", from},
                              {"toNodes", to},
                              {"widths", widths},
                              {"surface", def_.surface},
                              {"sideWidth", num(def_.sideWidth)},
                              {"kerbHeight", num(def_.kerbHeight)},
                              {"centreLine", def_.centreLine},
                              {"crossings", def_.crossings},
                              {"groundColor", color(def_.groundPerVariant ? engine::Color{0.36f, 0.31f, 0.25f, 1}
                                                                          : groundColorOf(def_.terrain.look))},
                              {"surfaceColor", color(surface)}});
        return n.release();
    }

    // Snow and autumn have colours of their own; every other look gets the green.
    static Color groundColorOf(game::world::GroundLook look) {
        switch (look) {
            case game::world::GroundLook::Snow:
                return {0.88f, 0.9f, 0.94f, 1};
            case game::world::GroundLook::Autumn:
                return {0.58f, 0.45f, 0.2f, 1};
            default:
                return {0.33f, 0.5f, 0.22f, 1};
        }
    }

    // The look is a parameter because each look of a track may bring its own ground. Size, seed
    // and hills come from the definition, so those grounds differ in look but are described by the
    // same relief.
    Json ground(const std::string& name, const std::string& id, const std::string& roadsId, int look) {
        const auto& t = def_.terrain;
        Node n(name);
        n.id(id).at(t.centre);
        n.add("TrackTerrain", {{"roads", refTo("#" + roadsId)},
                               {"size", vec2({t.sizeX, t.sizeZ})},
                               {"cellSize", num(t.cellSize)},
                               {"seed", t.seed},
                               {"hillHeight", num(t.hillHeight)},
                               {"hillScale", num(t.hillScale)},
                               {"flatMargin", num(t.flatMargin)},
                               {"blend", num(t.blend)},
                               {"drop", num(t.drop)},
                               {"look", look}});
        return n.release();
    }

    // Takes the roads and the ground by id, since with ground per variant there are several of
    // each. The tree look is 0 for the shared scenery and comes from the variant otherwise.
    Json scenery(const std::string& name, const std::string& id, const std::string& roadsId,
                 const std::string& groundId, int treeLook) {
        const auto& s = def_.scenery;
        Node n(name);
        n.id(id);
        n.add("TrackScenery", {{"roads", refTo("#" + roadsId)},
                               {"terrain", refTo("#" + groundId)},
                               {"style", static_cast<int>(s.style)},
                               {"treeLook", treeLook},
                               {"seed", s.seed},
                               {"lampSpacing", num(s.lampSpacing)},
                               {"buildings", num(s.buildings)},
                               {"trees", num(s.trees)},
                               {"areaMin", vec2(s.areaMin)},
                               {"areaMax", vec2(s.areaMax)}});
        return n.release();
    }

    // One look of the track, with its sky, fog, light and, where the track asks for it, its own
    // ground. Its id is the track's id plus the lower-case name, which keeps looks of the same
    // name on different tracks apart.
    Json variant(const VariantDef& v) {
        const LookDef& l = v.look;
        Node n(v.name);
        const std::string vid = id_ + "-" + lower(v.name);
        n.id(vid);
        n.add("TrackLook", {{"skyTop", color(l.skyTop)},
                            {"skyHorizon", color(l.skyHorizon)},
                            {"skyGround", color(l.skyGround)},
                            {"stars", num(l.stars)},
                            {"cloudiness", num(l.cloudiness)},
                            {"ambient", color(l.ambient)},
                            {"fogColor", color(l.fog)},
                            {"fogDensity", num(l.fogDensity)}});
        Node sun(v.night ? "Moon" : "Sun");
        sun.at({0, 100, 0}, l.sun.euler);
        sun.add("Light", {{"type", 0},
                          {"color", color(l.sun.color)},
                          {"intensity", num(l.sun.intensity)},
                          {"shadows", l.sun.shadows}});
        n.child(std::move(sun));
        if (v.night) n.add("NightLamps", {{"scenery", refTo("#" + id_ + "-scenery")}});
        if (def_.groundPerVariant) {
            // The three ids are built on the look's id instead of the track's, so that the copies
            // in the different looks do not clash and each ground and scenery refers to the roads
            // beside it.
            n.child(roadNetwork("Roads", vid + "-roads", v.roadColor));
            n.child(ground("Ground", vid + "-ground", vid + "-roads", v.ground));
            n.child(scenery("Scenery", vid + "-scenery", vid + "-roads", vid + "-ground", v.trees));
        }
        // The flakes start in a box 30 m by 30 m and 10 m high. That is far smaller than a track,
        // so the emitter is kept with the camera, 3 m above it.
        if (v.snow) {
            Node snow("Snowfall");
            snow.add("ParticleSystem", {{"preset", 3},
                                        {"rate", 260.0},
                                        {"lifetime", 3.5},
                                        {"startSpeed", 0.3},
                                        {"startSize", 0.08},
                                        {"startColor", color({1, 1, 1, 0.9f})},
                                        {"endColor", color({1, 1, 1, 0.6f})},
                                        {"gravity", 0.2},
                                        {"spread", 180.0},
                                        {"boxSize", vec({30, 10, 30})}});
            snow.add("StayWithCamera", {{"offset", vec({0, 3, 0})}});
            n.child(std::move(snow));
        }
        // The controller's field name comes from the definition and is independent of the object's
        // own name.
        w_.out.managerFields[v.managerField] = refTo("#" + vid);
        return n.release();
    }

    // --- where things stand --------------------------------------------------------------

    // A quiet, straight stretch near `point` along the route (searched ahead), or the point itself.
    size_t quietAhead(const std::vector<RoutePoint>& pts, size_t start, float before, float after) const {
        // Looks at each point once, going on from the end of the list to its beginning. When none
        // is both quiet and unbooked, start comes back untested, so the caller still gets a place.
        // The list must not be empty, because the caller indexes it with the result.
        for (size_t k = 0; k < pts.size(); ++k) {
            const size_t i = (start + k) % pts.size();
            if (quietStretch(roads_, {pts[i].road, pts[i].distance}, before, after) &&
                book_.free({pts[i].road, pts[i].distance}, before, after))
                return i;
        }
        return start;
    }

    // Ramps that carry the car over a jump and pads that flip it, on straights.
    Json stunts() {
        // Walks the roads in order and takes the first places that fit, so the result is the same
        // on every run with the same definition. The limit is two ramps and two pads.
        Node group("Stunts");
        // The counts carry over from the strict pass to the loose one. With one ramp and no pad
        // after the first pass, the second may add one more ramp and two pads.
        int ramps = 0, pads = 0;
        // Straight and level stretches first; on a track with none, the gentlest there are.
        for (bool loose : {false, true}) {
            for (size_t r = 0; r < roads_.roads.size() && (ramps < 2 || pads < 2); ++r) {
                const LaidRoad& lr = road(static_cast<int>(r));
                const float a = lr.samples[static_cast<size_t>(lr.first)].distance;
                const float b = lr.samples[static_cast<size_t>(lr.last)].distance;
                // Keeps 60 m from the first usable sample and 100 m from the last, and tries a
                // spot every 5 m between them. A road shorter than 160 m gets no stunt, as the
                // loop does not start.
                for (float d = a + 60; d < b - 100 && (ramps < 2 || pads < 2); d += 5) {
                    const RoadSpot spot{static_cast<int>(r), d};
                    // A spot that took a ramp is not tried for a pad; without the continue the
                    // same distance would go on to the pad's test.
                    if (ramps < 2 && tryRamp(group, spot, loose, ramps)) continue;
                    if (pads < 2 && quietStretch(roads_, spot, 20, 40, loose) && book_.free(spot, 30, 50)) {
                        group.child(flipPad(lr, d, pads++));
                        book_.take(spot, 30, 50);
                    }
                }
            }
            // One of each is enough to stop here; the loose pass is for a track where the strict
            // one found no ramp or no pad.
            if (ramps > 0 && pads > 0) break;
        }
        return group.release();
    }

    // A ramp at `spot`, in the lane driven from the road's start or, failing
    // that, in the other one: the jump runs 90 m on along that lane.
    bool tryRamp(Node& group, RoadSpot spot, bool loose, int& ramps) {
        // Before and after are measured along the road, not along the drive. A ramp in the other
        // lane is jumped toward smaller distances, so its 90 m lie before the spot and its 20 m
        // run-up after it.
        for (bool forward : {true, false}) {
            const float before = forward ? 20 : 90, after = forward ? 90 : 20;
            if (!quietStretch(roads_, spot, before, after, loose) || !book_.free(spot, before + 10, after + 10) ||
                !rampLaneClear(spot, forward))
                continue;
            group.child(ramp(road(spot.road), spot.distance, forward, ramps++));
            // Books the same stretch that was tested, 10 m longer at both ends than the quiet
            // part: 30 m and 100 m for a forward ramp. A spot names no lane, so the booking holds
            // for the full width of the road.
            book_.take(spot, before + 10, after + 10);
            return true;
        }
        return false;
    }

    // The kicker stands in one lane, and the navigation mesh has a hole round
    // it. No route or reset point and no traffic car's start may fall in the
    // hole, and no criminal that cannot steer round it (driven by its AI or
    // carried on a spline) may use that lane.
    bool rampLaneClear(RoadSpot spot, bool forward) const {
        // The hole in road distances, turned round with the lane. For a ramp at 200 m it runs from
        // 194 to 213 when driven forward, and from 187 to 206 when driven backward.
        const float from = spot.distance - (forward ? kRampClearBefore : kRampClearAfter);
        const float to = spot.distance + (forward ? kRampClearAfter : kRampClearBefore);
        auto inside = [&](int road, float d) { return road == spot.road && d > from && d < to; };
        const LaidRoad& lr = road(spot.road);
        // Repeats the steps in which build() sets the reset points: 5 m past the first usable
        // sample, then every 40 m. Points beyond the hole do not matter, so the walk ends at its
        // far edge.
        if (forward)  // reset points stand in this lane
            for (float d = lr.samples[static_cast<size_t>(lr.first)].distance + 5; d < to; d += kResetSpacing)
                if (inside(spot.road, d)) return false;
        for (size_t l = 0; l < def_.loops.size(); ++l) {
            const Loop& loop = def_.loops[l];
            auto inLane = [&](const Leg& g) { return g.road == spot.road && g.forward == forward; };
            // A loop that does not drive this road in this direction cannot meet the kicker, so
            // its levels and points need no test.
            if (std::none_of(loop.begin(), loop.end(), inLane)) continue;
            for (const ChaseLevelDef& lv : chaseLevels())
                if (lv.kind != CriminalKind::Agent && lv.loop == static_cast<int>(l) && onThisTrack(lv)) return false;
            // Both spacings are tested although they are equal now, so that one can be changed
            // without the other. The points are asked for with no lane offset because just their
            // road and distance count here.
            for (float spacing : {kTrafficSpacing, kCriminalSpacing}) {
                const float half = (forward ? spacing : -spacing) / 2;  // traffic cars start halfway to the next point
                for (const RoutePoint& p : loopPoints(roads_, loop, spacing, 0))
                    if (inside(p.road, p.distance) || inside(p.road, p.distance + half)) return false;
            }
        }
        return true;
    }

    // index_ is the track's place in roadTracks(), so the order there must match the values of the
    // level table's track. The table entry is dereferenced at once: every chase level must have
    // one.
    bool onThisTrack(const ChaseLevelDef& lv) const {
        return static_cast<int>(game::level_table::roadLevel(lv.level)->track) == index_;
    }

    // A kicker in one lane, facing the way that lane is driven; its spline
    // lifts the car off it, over an arc, and lets go high above the road ahead.
    Json ramp(const LaidRoad& lr, float d, bool forward, int k) {
        const auto s = lr.at(d);
        // Puts the kicker 2.5 m in from the edge of its lane's side. On a road 12 m wide that is
        // 3.5 m right of the centre line for the forward lane and 3.5 m left of it for the other,
        // whose drivers have it on their right.
        const float side = forward ? lr.halfWidth() - 2.5f : 2.5f - lr.halfWidth();
        const Vec3 base = s.position + s.right * side;
        Node n("Ramp" + std::to_string(k));
        n.at(base, yawEuler(forward ? s.forward : -s.forward));
        Node kick("Kicker");
        kick.add("ModelMesh", {{"model", "props/kicker"}, {"surface", "matte"}, {"collide", true}});
        kick.add("NavMeshObstacle");
        n.child(std::move(kick));
        // The spline in the ramp's own space: up the kicker and over the jump.
        const std::vector<Vec3> path = {{0, 0.05f, -1}, {0, 1.65f, 7}, {0, 4.6f, 20}, {0, 6.2f, 32},
                                        {0, 5.6f, 42},  {0, 3.2f, 54}, {0, 0.6f, 68}};
        Node in("RampIn");
        in.tag("SplineRampIn").at({0, 1, -1});
        in.add("BoxCollider", trigger({4.2f, 2, 1.5f}));
        Json local = Json::array();
        // The spline sits on RampIn, which stands at (0, 1, -1), so that offset is taken off
        // again: the first point becomes (0, -0.95, 0).
        for (Vec3 p : path) local.push_back(vec(p - Vec3{0, 1, -1}));
        in.add("Spline", {{"points", local}});
        n.child(std::move(in));
        Node out("RampOut");
        // The box covers 42 to 46 m along the jump and heights from 4.2 to 6.6 m. The path passes
        // 42 m at a height of 5.6 m, so the car enters it on the way down, well before the last
        // spline point.
        out.tag("SplineRampOut").at({0, 5.4f, 44});
        out.add("BoxCollider", trigger({6, 2.4f, 4}));
        n.child(std::move(out));
        // The barrels flank the way in. Their inner sides are 2.8 - 0.36 = 2.44 m from the middle,
        // outside the entry trigger, which reaches 2.1 m to each side.
        for (float x : {-2.8f, 2.8f}) {
            Node barrel = prop("Barrel", "props/barrel", {0.72f, 0.95f, 0.72f}, 60);
            barrel.at({x, 0, -2});
            n.child(std::move(barrel));
        }
        return n.release();
    }

    Json flipPad(const LaidRoad& lr, float d, int k) {
        // The pad lies left of the centre line by 0.45 of the half width, 2.7 m on a road 12 m
        // wide. The trigger above it is a separate child, raised by half its height so that it
        // starts at the ground.
        const auto s = lr.at(d);
        Node n("SideFlip" + std::to_string(k));
        n.at(s.position + s.right * (-lr.halfWidth() * 0.45f), yawEuler(s.forward));
        Node pad = modelNode("Pad", "props/flip-pad");
        n.child(std::move(pad));
        Node zone("Zone");
        zone.tag("SideFlip").at({0, 1, 0});
        zone.add("BoxCollider", trigger({4, 2, 4}));
        n.child(std::move(zone));
        return n.release();
    }

    // A knock-over prop that costs penalty points.
    Node prop(const std::string& name, const std::string& model, Vec3 size, float mass) {
        // The collider is raised by half its height, so the node's origin is at the prop's foot
        // and callers can place it straight on the ground. The node is returned unreleased so that
        // they can still position it.
        Node n(name);
        n.tag("Propss");
        // Swept as it flies: a car knocks these about fast enough to drive them into the ground.
        n.add("Rigidbody", {{"mass", num(mass)}, {"continuous", true}});
        n.add("BoxCollider", {{"center", vec({0, size.y * 0.5f, 0})}, {"size", vec(size)}});
        n.add("ModelMesh", {{"model", model}, {"surface", "matte"}});
        return n;
    }

    // Road works with cones, barriers and a flashing arrow board; parked cars.
    Json props() {
        // Works and parked cars take turns, up to four of each. On straight roads the order is
        // works, cars, works, cars; where the road bends, cars may go in out of turn, and the
        // works catch up on later straights until they lead by one again.
        Node group("Props");
        int works = 0, parks = 0;
        for (size_t r = 0; r < roads_.roads.size(); ++r) {
            const LaidRoad& lr = road(static_cast<int>(r));
            const float a = lr.samples[static_cast<size_t>(lr.first)].distance;
            const float b = lr.samples[static_cast<size_t>(lr.last)].distance;
            for (float d = a + 40; d < b - 60; d += 35) {
                const RoadSpot spot{static_cast<int>(r), d};
                // Leaves out whatever the levels and stunts have booked. The 40 m ahead are needed
                // by the works, whose arrow board stands at 36 m.
                if (!book_.free(spot, 20, 40)) continue;
                // Road works stand in the lane's edge: on a straight, where traffic keeps to
                // its lane, not in a bend, whose inside it cuts.
                if (works <= parks && works < 4 && quietStretch(roads_, spot, 5, 40, true)) {
                    group.child(roadWorks(lr, d, works++));
                    book_.take(spot, 20, 40);
                } else if (parks < 4) {
                    group.child(parkedCars(lr, d, parks++));
                    book_.take(spot, 20, 40);
                }
            }
        }
        return group.release();
    }

    // How far beyond the kerb line the pavement or verge takes an object of this half width.
    float besideRoad(const LaidRoad& lr, float halfWidth) const {
        // Measures from the centre line to the object's middle, leaving its outer side 0.1 m
        // inside the edge. With a half width of 6 m, a kerb strip of 0.5 m and a side 2 m wide, a
        // car of half width 1 m stands at 7.4 m and reaches 8.4 of the 8.5 m.
        const float kerb = def_.surface == 2 ? 0.0f : 0.5f;
        return lr.halfWidth() + kerb + def_.sideWidth - halfWidth - 0.1f;
    }
    // Surface 0 has a raised side at kerb height; beside the other surfaces the ground is taken as
    // 0.1 m below the asphalt.
    float sideLift() const { return def_.surface == 0 ? def_.kerbHeight : -0.1f; }

    // A spot on or beside a road: `lateral` metres right of the centre line at
    // `d`, `lift` above the asphalt; turned along the road (half round when `back`).
    static Node& standAt(Node& n, const LaidRoad& lr, float d, float lateral, float lift, bool back = false) {
        // Turning the object round does not mirror its place: lateral is counted to the right of
        // the road's own direction even when back is set, so the left side needs a negative value.
        const auto s = lr.at(d);
        Vec3 e = yawEuler(back ? -s.forward : s.forward);
        return n.at(s.position + s.right * lateral + Vec3{0, lift, 0}, e);
    }

    Json roadWorks(const LaidRoad& lr, float d, int k) {
        Node n("RoadWorks" + std::to_string(k));
        // Cones along the kerb and barriers lengthwise beside them, clear of the lane;
        // a flashing arrow board on the pavement facing the oncoming cars.
        for (int c = 0; c < 7; ++c) {
            Node cone = prop("Cone" + std::to_string(c), "props/cone", {0.45f, 0.75f, 0.45f}, 4);
            // Seven cones, 4 m apart, reach from d to d + 24 m and stand 0.4 m in from the edge of
            // the road.
            standAt(cone, lr, d + static_cast<float>(c) * 4.0f, lr.halfWidth() - 0.4f, 0.1f);
            n.child(std::move(cone));
        }
        for (int c = 0; c < 2; ++c) {
            // Its box takes in the feet, as deep as they stand.
            Node barrier = prop("Barrier" + std::to_string(c), "props/barrier", {1.9f, 1.0f, 0.6f}, 15);
            const auto s = lr.at(d + 30.0f + 2.2f * static_cast<float>(c));
            // The extra 90 degrees turn the barrier's long side along the road. The two centres
            // are 2.2 m apart and each is 1.9 m long, which leaves a gap of 0.3 m.
            barrier.at(s.position + s.right * (lr.halfWidth() - 0.9f) + Vec3{0, 0.15f, 0},
                       {0, static_cast<float>(num(game::world::yawOf(s.forward) + 90)), 0});
            n.child(std::move(barrier));
        }
        Node board = modelNode("ArrowBoard", "props/arrow-board");
        // Turned back to face the cars coming along this side. It has a collider but no rigid
        // body, unlike the cones and barriers, so it is not a loose prop.
        standAt(board, lr, d + 36, besideRoad(lr, 0.95f), sideLift(), true);
        board.add("BoxCollider", {{"center", vec({0, 1.4f, 0.4f})}, {"size", vec({1.9f, 2.8f, 2.4f})}});
        board.add("AudioSource", {{"playOnAwake", false}});
        Json lights{{"SparkEffect", sparks()}, {"MetalSound", assetRef("sounds/hit_small")}};
        // An arrow of eight lamps, lit from its tail to its point.
        const Vec3 spots[8] = {{-0.75f, 2.6f, 1.08f}, {-0.5f, 2.6f, 1.08f}, {-0.25f, 2.6f, 1.08f},
                               {0, 2.6f, 1.08f},      {0.25f, 2.6f, 1.08f}, {0.45f, 2.85f, 1.08f},
                               {0.45f, 2.35f, 1.08f}, {0.7f, 2.6f, 1.08f}};
        // Lamps start switched off and are handed to the Lights component by reference. Ids count
        // from 0 but names and fields from 1, so Light1 points to the id ending in lamp0. Lamps 6
        // and 7 are the two barbs of the arrowhead and share one column; lamp 8 is the point.
        for (int l = 0; l < 8; ++l) {
            const std::string lid = id_ + "-works" + std::to_string(k) + "-lamp" + std::to_string(l);
            Node lamp = modelNode("Lamp" + std::to_string(l + 1), "props/lamp-amber", "glow-amber");
            lamp.id(lid).active(false).at(spots[l]);
            board.child(std::move(lamp));
            lights["Light" + std::to_string(l + 1)] = refTo("#" + lid);
        }
        board.add("Lights", lights);
        n.child(std::move(board));
        return n.release();
    }

    Json parkedCars(const LaidRoad& lr, float d, int k) {
        Node n("Parked" + std::to_string(k));
        // Even groups stand on the right of the road and odd ones on the left, where the cars are
        // also turned round to point the way that side is driven.
        const float side = (k % 2 == 0) ? 1.0f : -1.0f;
        for (int c = 0; c < 3; ++c) {
            // Three cars in a row get three different shapes: group 1 has shapes 1, 2 and 0. The
            // paint also shifts with the track's index.
            const int shape = (k + c) % 3;
            Node car("ParkedCar" + std::to_string(c));
            car.tag("StaticCar");
            standAt(car, lr, d + static_cast<float>(c) * 6.5f, side * besideRoad(lr, 1.0f), sideLift() + 0.12f,
                    side < 0);
            car.add("Rigidbody", {{"mass", 1200.0}});
            const std::string pid = id_ + "-park" + std::to_string(k) + "-" + std::to_string(c) + "-";
            const CivilianParts parts = civilianLooks(car, shape, false, (k * 3 + c + index_) % 8, pid);
            // Down to the ground: a parked car stands on its wheels, not on its sills.
            const float roof = parts.bodyLift + parts.bodySize.y * 0.5f;
            // The box runs from 0.02 m above the origin up to the roof. With a body centre at 0.8
            // m and a body height of 1.0 m, the roof is at 1.3 m, the box is 1.28 m high and its
            // centre lies at 0.66 m.
            car.add("BoxCollider", {{"center", vec({0, (roof + 0.02f) * 0.5f, 0})},
                                    {"size", vec({parts.bodySize.x, roof - 0.02f, parts.bodySize.z})}});
            car.add("StaticCarScript", {{"SparkEffect", sparks()}, {"MetalSound", assetRef("sounds/hit_medium")}});
            car.add("AudioSource", {{"playOnAwake", false}});
            n.child(std::move(car));
        }
        return n.release();
    }

    // --- traffic -----------------------------------------------------------------------------

    Json traffic() {
        // Needs the levels to have been built, because the cars are kept away from the spawn
        // points these record. The group's name is also the controller field that refers to it.
        Node group(def_.trafficField);
        group.id(id_ + "-traffic");
        group.add("TrafficOffOnLowDev");
        // Counts on across the routes, so that car names and id prefixes stay unique within the
        // track.
        int carIndex = 0;
        for (size_t t = 0; t < def_.traffic.size(); ++t) {
            const TrafficDef& td = def_.traffic[t];
            const Loop& loop = def_.loops[static_cast<size_t>(td.loop)];
            // The lane offset of the loop's first road is used all the way round, as it is for the
            // levels.
            const auto pts = loopPoints(roads_, loop, kTrafficSpacing, laneOffset(loop.front().road));
            const std::string rid = id_ + "-route" + std::to_string(t);
            group.child(trafficRoute("Route" + std::to_string(t), rid, pts,
                                     [this](const RoutePoint& p) { return laneOffset(p.road) * 2; }));
            for (int c = 0; c < td.cars; ++c) {
                // Evenly round the loop, clear of every spawn point.
                size_t start = (static_cast<size_t>(c) * pts.size()) / static_cast<size_t>(td.cars) + 1;
                // Moves the car on to the next point until it is 60 m or more from the spawns. The
                // search ends after one full round, so a loop with no such point still gets its
                // car instead of hanging the tool. With 40 points and 4 cars the search begins at
                // 1, 11, 21 and 31.
                for (size_t tries = 0; tries < pts.size() && nearSpawn(pts[start % pts.size()].position, 60); ++tries)
                    ++start;
                start %= pts.size();
                // The index names the point the car drives to next, and 0, which the wrap can
                // produce, is replaced by 1.
                if (start == 0) start = 1;
                group.child(trafficCar(pts, start, rid, td.speed, carIndex++));
            }
        }
        w_.out.managerFields[def_.trafficField] = refTo("#" + id_ + "-traffic");
        return group.release();
    }

    // Looks at the spawns of this track's levels and no others; before level() has run the list is
    // empty and every place passes.
    bool nearSpawn(Vec3 p, float radius) const {
        for (Vec3 s : spawnsHere_)
            if (game::world::levelDistance(p, s) < radius) return true;
        return false;
    }

    // Shapes go round in turn with the car's number. The paint is shifted by 3 for each track, so
    // the first cars of two neighbouring tracks ask for different paints.
    Json trafficCar(const std::vector<RoutePoint>& pts, size_t next, const std::string& routeId, float speed, int k) {
        const TrafficCarDef car{.name = "TrafficCar" + std::to_string(k),
                                .idPrefix = id_ + "-traffic" + std::to_string(k) + "-",
                                .shape = k % game::world::kTrafficShapeCount,
                                .paint = k + index_ * 3,
                                .speed = speed};
        return worldgen::trafficCar(car, pts, next, routeId, sparks());
    }

    // --- chase levels ------------------------------------------------------------------------

    Json level(const ChaseLevelDef& lv) {
        // Sets up one chase: the player's spawn, the criminal's route ahead of it, the
        // helicopter's zones and the criminal's car. It also books the start and records the
        // spawn, which stunts(), props() and traffic() rely on later.
        const Loop& loop = def_.loops[static_cast<size_t>(lv.loop)];
        const float lane = laneOffset(loop.front().road);
        const std::string lid = id_ + "-level" + std::to_string(lv.level);
        // The player's start: a quiet straight near the level's place on its loop.
        const float total = loopLength(roads_, loop);
        // Points every 5 m, turned so that the list begins at the level's share of the loop: a
        // fraction of 0.25 on a loop of 2000 m begins at 500 m. The search for a quiet place can
        // thus start at index 0.
        auto fine = rotated(loopPoints(roads_, loop, 5, lane), lv.startFraction * total, total);
        const size_t at = quietAhead(fine, 0, 30, 60);
        const RoutePoint start = fine[at];
        // Books 80 m ahead, more than the 60 m tested, so that the criminal's place 40 m on is
        // covered with room to spare.
        book_.take({start.road, start.distance}, 30, 80);
        spawnsHere_.push_back(start.position);
        // Spawn entries count from 0 and levels from 1: level 11 uses entry 10.
        addSpawn(lv.level - 1, start);
        // The criminal's route starts ahead of the player and goes round the loop.
        // Cars that run straight from point to point get points close enough to
        // keep them in the lane round the bends, and round the turns of the junctions.
        const bool pointToPoint = lv.kind != CriminalKind::Agent;
        // An agent starts halfway to its first point, not on it: it reads its
        // own place as where it was last sent, and would never set off for a
        // point lying there.
        const float lead = pointToPoint ? kCriminalLead : kCriminalLead - kCriminalSpacing / 2;
        auto sparse =
            rotated(loopPoints(roads_, loop, pointToPoint ? kCloseSpacing : kCriminalSpacing, lane, pointToPoint),
                    start.along + lead, total);
        // The agent's place is looked up among the 5 m points, since the sparse ones are 45 m
        // apart. The other kinds stand right on their first route point.
        const RoutePoint criminalStart =
            pointToPoint ? sparse.front() : rotated(fine, sparse.front().along + kCriminalSpacing / 2, total).front();

        Node level("Level_" + std::to_string(lv.level));
        // Levels are written switched off, and the controller finds them through their Level_
        // fields.
        level.id(lid).active(false);
        const std::string routeId = lid + "-route";
        Node route("CriminalRoute");
        route.id(routeId);
        for (size_t i = 0; i < sparse.size(); ++i) {
            Node p("Point" + std::to_string(i));
            p.at(sparse[i].position, yawEuler(sparse[i].forward));
            if (lv.kind == CriminalKind::Agent) {
                // The point lies in the lane, so the box is shifted back by the lane offset to
                // centre on the road. On a road 12 m wide it is 16 m across and moved 3 m to the
                // left, reaching 2 m past both edges.
                p.add("BoxCollider", trigger({road(sparse[i].road).width + 4, 5, 10}, {-lane, 2.5f, 0}));
                p.add("CarCrashWaypoints");
            }
            route.child(std::move(p));
        }
        // The carried car follows a closed spline through the same points. The route node is left
        // unmoved, so the positions go in unchanged. The component gets an id of its own, which
        // criminal() builds again from the route's id.
        if (lv.kind == CriminalKind::Carried) {
            Json pts = Json::array();
            for (const RoutePoint& p : sparse) pts.push_back(vec(p.position));
            route.add("Spline", {{"points", pts}, {"closed", true}}, true, routeId + "-spline");
        }
        level.child(std::move(route));
        // Two stretches where the helicopter loses the criminal from its light.
        Node zones("HeliLightZones");
        int z = 0;
        for (float f : {0.32f, 0.42f, 0.68f, 0.8f}) {
            // The fractions are below 1, so the index stays inside the list as long as there is a
            // route. With 33 points the zones stand at points 10, 13, 22 and 26.
            const RoutePoint& p = sparse[static_cast<size_t>(f * static_cast<float>(sparse.size()))];
            Node zone("Zone" + std::to_string(z++));
            zone.tag("HeliLightTrig").at(p.position, yawEuler(p.forward));
            zone.add("BoxCollider", trigger({road(p.road).width + 6, 6, 6}, {-lane, 3, 0}));
            zones.child(std::move(zone));
        }
        level.child(std::move(zones));
        level.child(criminal(lv, sparse, criminalStart, routeId, lid));
        w_.out.managerFields["Level_" + std::to_string(lv.level)] = refTo("#" + lid);
        return level.release();
    }

    // The spawn object is stored in the World and not hung under the track, because the spawns of
    // all tracks end up in one list. An entry used twice would keep the later spawn.
    void addSpawn(int entry, const RoutePoint& p) {
        Node spawn("Spawn_" + std::to_string(entry));
        spawn.id("spawn" + std::to_string(entry)).at(p.position + Vec3{0, 0.05f, 0}, yawEuler(p.forward));
        w_.spawns[entry] = spawn.release();
        // Grows the list as far as this entry. Entries skipped on the way hold a default position
        // until a level fills them. The stored position is the point on the road, without the 5 cm
        // lift of the object.
        if (w_.out.spawnPositions.size() <= static_cast<size_t>(entry))
            w_.out.spawnPositions.resize(static_cast<size_t>(entry) + 1);
        w_.out.spawnPositions[static_cast<size_t>(entry)] = p.position;
    }

    Json criminal(const ChaseLevelDef& lv, const std::vector<RoutePoint>& route, const RoutePoint& first,
                  const std::string& routeId, const std::string& lid) {
        Node car("CriminalCar");
        // Faces the second route point, so a route needs at least two. This suits each kind: the
        // agent starts between points 0 and 1, the others on point 0.
        car.tag("EnemyCar").at(first.position, yawEuler(route[1].position - first.position));
        const std::string pid = lid + "-crim-";
        const CivilianParts parts = civilianLooks(car, lv.shape, true, lv.paint, pid);
        Node smoke("Smoke");
        // Switched off until something turns it on through the Smoke reference below; it sits in
        // the front part of the car, a little above the middle of the body.
        smoke.id(pid + "smoke").active(false).at({0, parts.bodyLift + 0.3f, parts.bodySize.z * 0.35f});
        smoke.add("ParticleSystem", {{"preset", 1},
                                     {"rate", 20.0},
                                     {"lifetime", 2.0},
                                     {"startSpeed", 2.0},
                                     {"startSize", 0.8},
                                     {"startColor", color({0.25f, 0.25f, 0.25f, 0.7f})},
                                     {"endColor", color({0.5f, 0.5f, 0.5f, 0})},
                                     {"gravity", -0.1}});
        car.child(std::move(smoke));
        const game::world::CarShape& shape = game::world::civilianShape(lv.shape);
        // A driven criminal is moved by its wheels and needs a real body with the shape's mass.
        // The other two are moved by their agent or spline, so their body is kinematic and forces
        // do not push it off course.
        if (lv.kind == CriminalKind::Driven)
            car.add("Rigidbody", {{"mass", num(shape.mass)}, {"angularDrag", 0.05}});
        else
            car.add("Rigidbody", {{"mass", 1500.0}, {"isKinematic", true}});
        car.add("BoxCollider", {{"center", vec({0, parts.bodyLift, 0})}, {"size", vec(parts.bodySize)}});
        car.add("AudioSource", {{"playOnAwake", false}});
        // Fields the three kinds have in common. Each kind passes them to its own crash component,
        // with additions or removals made on a copy.
        const Json common{{"Healthbar", refTo(w_.healthBar)},
                          {"BrakeLight", refTo("#" + parts.brakeLight)},
                          {"Smoke", refTo("#" + pid + "smoke")},
                          {"SparkEffect", sparks()},
                          {"MetalSound", assetRef("sounds/hit_large")}};
        switch (lv.kind) {
            case CriminalKind::Agent: {
                car.add("NavMeshAgent", {{"speed", num(lv.speed)},
                                         {"angularSpeed", 200.0},
                                         {"acceleration", 14.0},
                                         {"radius", 1.1},
                                         {"height", 1.8},
                                         {"autoBraking", false}});
                Json f = common;
                f["ParentPathObjj"] = refTo("#" + routeId);
                f["Wheel_FL"] = refTo("#" + parts.wheelFL);
                f["Wheel_FR"] = refTo("#" + parts.wheelFR);
                f["Wheel_RL"] = refTo("#" + parts.wheelRL);
                f["Wheel_RR"] = refTo("#" + parts.wheelRR);
                // The car stands past point 0, so its first goal is point 1. The top speed below
                // is cut to a whole number, while the agent keeps the exact value.
                f["StartPointIndex"] = 1;
                f["CarMaxSpeedd"] = static_cast<int>(lv.speed);
                car.add("CarCrashDestination", f);
                break;
            }
            case CriminalKind::Driven: {
                // For this kind lv.speed is in km/h. The car itself can go 20 km/h faster than the
                // route driver asks, which leaves it power in hand to hold the speed. Torque and
                // mass both follow the shape.
                car.add("CarController", {{"playerInput", false},
                                          {"mass", num(shape.mass)},
                                          {"maxEngineTorque", num(shape.mass * 0.42f)},
                                          {"topSpeedKmh", num(lv.speed + 20)},
                                          {"gripFront", 1.15},
                                          {"gripRear", 1.15}});
                car.add("VehicleAIDriver");
                addDrivenWheels(car, shape);
                car.add("RouteDriver", {{"route", refTo("#" + routeId)},
                                        {"healthBar", refTo(w_.healthBar)},
                                        {"topSpeedKmh", num(lv.speed)},
                                        {"startIndex", 1}});
                car.add("AiCarCrashDestination", common);
                break;
            }
            case CriminalKind::Carried: {
                car.add("SplineFollower", {{"spline", refTo("#" + routeId + "-spline")}, {"speed", num(lv.speed)}});
                Json f = common;
                // The brake light goes to CaughtStop for this kind, so it is taken out of the
                // crash component's fields.
                f.erase("BrakeLight");
                car.add("CarCrashAii", f);
                car.add("CaughtStop",
                        {{"healthBar", refTo(w_.healthBar)}, {"brakeLight", refTo("#" + parts.brakeLight)}});
                break;
            }
        }
        return car.release();
    }

    // Wheel colliders for a criminal that drives as a car (its drawn wheels are already there).
    static void addDrivenWheels(Node& car, const game::world::CarShape& s) {
        const char* names[] = {"FL", "FR", "RL", "RR"};
        for (int k = 0; k < 4; ++k) {
            // Even numbers are left and the first two are front, in step with the names: k = 1
            // gives +x and +z, the front right wheel. Steering, drive and handbrake below use the
            // same split.
            const float x = (k % 2 == 0 ? -1.0f : 1.0f) * s.track / 2, z = (k < 2 ? 1.0f : -1.0f) * s.wheelBase / 2;
            Node wheel(std::string("Wheel_") + names[k]);
            // Each spring has 26 times the car's mass and carries a quarter of its weight, so it
            // gives by 9.81 / (4 * 26) = 0.094 m whatever the mass. Mounted at radius + 0.24 -
            // 0.094, the wheel touches the ground when the car rests. If the travel or the spring
            // factor changes, this height must follow.
            wheel.at({x, s.wheelRadius + 0.24f - 0.094f, z});
            wheel.add("WheelCollider", {{"radius", num(s.wheelRadius)},
                                        {"suspensionDistance", 0.24},
                                        {"suspensionSpring", num(26 * s.mass)},
                                        {"suspensionDamper", num(3.2f * s.mass)},
                                        {"steered", k < 2},
                                        {"powered", k < 2 ? s.frontDrive : s.rearDrive},
                                        {"handbraked", k >= 2}});
            car.child(std::move(wheel));
        }
    }

    // Shared with the other tracks' builders, which add to the same maps and lists.
    World& w_;
    const TrackDef& def_;
    int index_;
    std::string id_;
    // Must stay declared before roads_: members are initialised in order of declaration, and
    // roads_ is laid out from this one.
    RoadNetworkDesc spec_;
    RoadLayout roads_;
    game::world::RoadStyle style_;
    // Stretches already used, by road and distance. Levels enter theirs first, then stunts, then
    // props.
    SpotBook book_;
    std::vector<Vec3> spawnsHere_;
};

// One helicopter serves all the tracks. It is written switched off, and its id is the one the
// controller's Helicopter field names.
Json helicopter() {
    Node heli("Helicopter");
    heli.id("helicopter").active(false);
    heli.add("HeliFollow", {{"HeliPos_Y", 26.0}});
    heli.child(modelNode("Body", "heli/body"));
    Node rotor = modelNode("Rotor", "heli/rotor");
    rotor.at({0, 2.75f, 0});
    rotor.add("MainRotater");
    heli.child(std::move(rotor));
    Node tail = modelNode("TailRotor", "heli/tail-rotor");
    // Rolled by 90 degrees, so that the component that turns the main rotor spins this one in an
    // upright plane.
    tail.at({0.3f, 2.2f, -5.6f}, {0, 0, 90});
    tail.add("MainRotater");
    heli.child(std::move(tail));
    Node spot("Spotlight");
    spot.tag("HeliSpotlight").at({0, 0.2f, 1.2f});
    // The light is a child of its own because it has to be tipped 90 degrees to shine down, while
    // the beam model next to it keeps the spotlight's own direction.
    Node light("Light");
    light.at({}, {90, 0, 0});
    light.add("Light", {{"type", 2},
                        {"color", color({0.9f, 0.95f, 1.0f, 1})},
                        {"range", 70.0},
                        {"spotAngle", 28.0},
                        {"intensity", 3.0}});
    spot.child(std::move(light));
    Node beam("Beam");
    beam.add("ModelMesh", {{"model", "heli/beam"}, {"surface", "beam"}, {"castShadows", false}});
    spot.child(std::move(beam));
    heli.child(std::move(spot));
    Node blink = modelNode("Beacon", "cars/lens-red", "glow-red");
    blink.at({0, 2.45f, -5.2f});
    heli.child(std::move(blink));
    return heli.release();
}

}  // namespace

// Runs the track builders first, since the spawn list is made from what they leave in the World.
// The health bar reference is handed through to the criminals.
RoadTracksWorld buildRoadTracksWorld(const std::string& healthBar) {
    World w;
    w.healthBar = healthBar;
    Node tracks("RoadTracks");
    const auto& defs = roadTracks();
    // The index passed on is compared with the track number in the level table, so the order of
    // the definitions matters.
    for (size_t i = 0; i < defs.size(); ++i) tracks.child(TrackBuilder(w, defs[i], static_cast<int>(i)).build());
    w.out.roots.push_back(tracks.release());

    Node spawns("SpawnPoints");
    Json entries = Json::array();
    for (int e = 0; e < 30; ++e) {
        auto it = w.spawns.find(e);
        if (it == w.spawns.end()) {
            // An entry without a spawn is written as null instead of being left out, which keeps
            // the later entries at their index.
            entries.push_back(nullptr);
            continue;
        }
        spawns.child(it->second);
        entries.push_back(refTo("#spawn" + std::to_string(e)));
    }
    w.out.roots.push_back(spawns.release());
    w.out.managerFields["PlayerInsPoint"] = entries;

    // The cars are templates: they never wake, and the game makes copies of them.
    Json cars = Json::array();
    EffectRefs fx;
    fx.sparks = sparks();
    for (int c = 0; c < game::world::kPoliceCarCount; ++c) {
        const std::string name = "PoliceCar" + std::to_string(c);
        w.out.prefabs.emplace_back(name, policeCar(c, fx));
        cars.push_back(Json{{"prefab", name}});
    }
    w.out.managerFields["PlayerCars"] = cars;

    w.out.roots.push_back(helicopter());
    w.out.managerFields["Helicopter"] = refTo("#helicopter");
    // The result is a member of a local, which a plain return would copy; the move hands over the
    // JSON trees instead.
    return std::move(w.out);
}

}  // namespace worldgen
