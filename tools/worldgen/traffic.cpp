/*
 * Writes the scene entries for traffic: a route of trigger volumes and the cars that follow it.
 * Both functions must be given the same point list and route id, since a car finds its route by
 * that id and its first target by an index into that list.
 */
#include "tools/worldgen/traffic.h"

#include "game/world/road_layout.h"
#include "tools/worldgen/car_prefabs.h"

namespace worldgen {

using engine::Vec3;

Json trafficRoute(const std::string& name, const std::string& id, const std::vector<RoutePoint>& points,
                  const std::function<float(const RoutePoint&)>& laneWidth) {
    Node route(name);
    route.id(id);
    // Children are added in point order, so a waypoint's place in the route equals its index in
    // `points`.
    for (size_t i = 0; i < points.size(); ++i) {
        Node p("Waypoint" + std::to_string(i));
        p.tag("Waypoint").at(points[i].position, yawEuler(points[i].forward));
        // Half a metre narrower than the lane. The box is 4 m high and centred 2 m up, so it
        // stands on the road.
        p.add("BoxCollider",
              {{"isTrigger", true}, {"size", vec({laneWidth(points[i]) - 0.5f, 4, 6})}, {"center", vec({0, 2, 0})}});
        route.child(std::move(p));
    }
    return route.release();
}

Json trafficCar(const TrafficCarDef& def, const std::vector<RoutePoint>& points, size_t next,
                const std::string& routeId, const Json& sparks) {
    // `next` must lie from 1 to points.size() - 1; the pair never wraps from the last point to the
    // first.
    const RoutePoint& a = points[next - 1];
    const RoutePoint& b = points[next];
    Node car(def.name);
    car.tag("AICar").at((a.position + b.position) * 0.5f, yawEuler(b.position - a.position));
    // Comes before the collider and TrafficAI, which need the body size and part ids it returns.
    const CivilianParts parts = civilianLooks(car, def.shape, false, def.paint, def.idPrefix);
    // Kinematic, so the navigation agent moves the car and physics forces do not.
    car.add("Rigidbody", {{"mass", 1300.0}, {"isKinematic", true}});
    car.add("BoxCollider", {{"center", vec({0, parts.bodyLift, 0})}, {"size", vec(parts.bodySize)}});
    // Without autoBraking the agent does not slow down for each waypoint.
    car.add("NavMeshAgent", {{"speed", num(def.speed)},
                             {"angularSpeed", 160.0},
                             {"acceleration", 12.0},
                             {"radius", 1.1},
                             {"height", 1.8},
                             {"autoBraking", false}});
    car.add("TrafficAI", {{"PathGroup", refTo("#" + routeId)},
                          {"StartPointIndex", static_cast<int>(next)},
                          {"Wheel_FL", refTo("#" + parts.wheelFL)},
                          {"Wheel_FR", refTo("#" + parts.wheelFR)},
                          {"Wheel_RL", refTo("#" + parts.wheelRL)},
                          {"Wheel_RR", refTo("#" + parts.wheelRR)},
                          {"BrakeLight", refTo("#" + parts.brakeLight)},
                          {"SparkEffect", sparks},
                          {"MetalSound", assetRef("sounds/hit_medium")}});
    car.add("AudioSource", {{"playOnAwake", false}});
    return car.release();
}

}  // namespace worldgen
