#pragma once
// Road traffic for the gameplay scenes: a route of "Waypoint" volumes along a
// lane, and traffic cars (tagged "AICar") that drive it on the navigation
// mesh with TrafficAI.

#include <functional>
#include <string>
#include <vector>

#include "tools/worldgen/routes.h"
#include "tools/worldgen/scene_json.h"

namespace worldgen {

// A route object with id `id`: one waypoint volume per point, as wide as
// `laneWidth` says for the point's road.
Json trafficRoute(const std::string& name, const std::string& id, const std::vector<RoutePoint>& points,
                  const std::function<float(const RoutePoint&)>& laneWidth);

struct TrafficCarDef {
    std::string name;
    std::string idPrefix;  // ids of its parts start with this
    int shape = 0;         // civilian car shape
    int paint = 0;
    float speed = 12;  // m/s
};
// A car between points `next - 1` and `next` of its route, heading for `next`.
Json trafficCar(const TrafficCarDef& car, const std::vector<RoutePoint>& points, size_t next,
                const std::string& routeId, const Json& sparks);

}  // namespace worldgen
