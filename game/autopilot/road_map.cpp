/*
 * Places a world point on the scene's roads as a road index, a distance along it and a sideways
 * offset, and turns two such places into a list of points to drive. refresh picks the network,
 * layout() hands its roads to the other methods, locate makes the places and route joins them by
 * the cheapest way. Nothing is cached beyond the chosen network, so each query reads its current
 * layout. Road indices mean something only within that network, so a place must be located again
 * once another one is picked.
 */
#include "game/autopilot/road_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/transform.h"
#include "game/world/RoadNetwork.h"
#include "game/world/road_layout.h"

namespace game::autopilot {
namespace {

using world::LaidRoad;
using world::RoadLayout;

constexpr float kStep = 2.0f;          // metres between the points of a route
constexpr float kNearRadius = 300.0f;  // a track this close to the car is the one it drives on

// Part of one road, driven from `a` to `b` (backwards when b < a; a closed
// road may run past its end, round the loop).
struct Leg {
    int road;
    float a, b;
};

}  // namespace

// Null when no network is held or it is inactive or disabled; the callers test for this and return
// a neutral value.
const world::RoadLayout* RoadMap::layout() const {
    const world::RoadNetwork* n = network_.get();
    return n && n->isActiveAndEnabled() ? &n->layout() : nullptr;
}

// Keeps the network it has while the map is not empty. Otherwise the first one found is the
// fallback, and one with a road within kNearRadius of `near` replaces it, the closest winning:
// with roads 40 m and 25 m away, the second is taken.
void RoadMap::refresh(Vec3 near) {
    if (!empty()) return;
    network_ = {};
    float best = std::numeric_limits<float>::max();
    for (world::RoadNetwork* n : engine::findObjectsOfType<world::RoadNetwork>()) {
        if (!network_) network_ = n;
        RoadLayout::Nearest hit = n->layout().nearest(near, kNearRadius);
        if (hit.road >= 0 && hit.distance < best) best = hit.distance, network_ = n;
    }
}

RoadPlace RoadMap::locate(Vec3 point, float radius) const {
    RoadPlace out;
    const RoadLayout* l = layout();
    if (!l) return out;
    RoadLayout::Nearest hit = l->nearest(point, radius);
    if (hit.road < 0) return out;
    const LaidRoad& r = l->roads[static_cast<size_t>(hit.road)];
    const world::RoadSample& s = r.samples[static_cast<size_t>(hit.sample)];
    Vec3 d = point - s.position;
    d.y = 0;
    out.road = hit.road;
    // The nearest sample is only a coarse place, so the offset along its forward refines it: a
    // sample at 120 m and a point 1.5 m further on give 121.5. The clamp keeps points beyond a
    // road's end on the road.
    out.along = std::clamp(s.distance + engine::dot(d, s.forward), 0.0f, r.length());
    out.lateral = engine::dot(d, s.right);
    out.away = hit.distance;
    return out;
}

Vec3 RoadMap::pointAt(int road, float along, float lateral) const {
    const RoadLayout* l = layout();
    if (!l || road < 0 || road >= static_cast<int>(l->roads.size())) return {};
    const world::RoadSample s = l->roads[static_cast<size_t>(road)].at(along);
    return s.position + s.right * lateral;
}

Vec3 RoadMap::directionAt(int road, float along) const {
    const RoadLayout* l = layout();
    if (!l || road < 0 || road >= static_cast<int>(l->roads.size())) return Vec3::forward();
    return l->roads[static_cast<size_t>(road)].at(along).forward;
}

float RoadMap::halfWidth(int road) const {
    const RoadLayout* l = layout();
    return l && road >= 0 && road < static_cast<int>(l->roads.size()) ? l->roads[static_cast<size_t>(road)].halfWidth()
                                                                      : 0.0f;
}

// On a closed road of 500 m, 480 plus 50 wraps to 30; on an open one it stops at 500. The lateral
// and the distance away carry over unchanged.
RoadPlace RoadMap::ahead(const RoadPlace& place, float distance) const {
    if (!place.valid()) return place;
    RoadPlace out = place;
    const float len = length(place.road);
    out.along = closed(place.road) ? engine::mathf::repeat(place.along + distance, len)
                                   : std::clamp(place.along + distance, 0.0f, len);
    return out;
}

bool RoadMap::closed(int road) const {
    const RoadLayout* l = layout();
    return l && road >= 0 && road < static_cast<int>(l->roads.size()) && l->roads[static_cast<size_t>(road)].closed;
}

float RoadMap::length(int road) const {
    const RoadLayout* l = layout();
    return l && road >= 0 && road < static_cast<int>(l->roads.size()) ? l->roads[static_cast<size_t>(road)].length()
                                                                      : 0.0f;
}

// Costs are metres plus the turn penalty. The points follow the roads' own line, without the
// places' laterals. Empty when there is no layout, a place is invalid or no way joins the two.
std::vector<Vec3> RoadMap::route(const RoadPlace& from, Vec3 heading, const RoadPlace& to, float turnCost) const {
    const RoadLayout* l = layout();
    if (!l || !from.valid() || !to.valid()) return {};
    heading.y = 0;
    heading = heading.sqrMagnitude() > 1e-6f ? heading.normalized() : directionAt(from.road, from.along);
    // Setting off against the heading costs up to a turn round.
    auto setOff = [&](bool forward) {
        // With a turnCost of 40, facing the way to go costs 0, facing sideways 20 and facing
        // against it 40.
        float d = engine::dot(directionAt(from.road, from.along), heading) * (forward ? 1.0f : -1.0f);
        return turnCost * (1 - d) * 0.5f;
    };

    std::vector<Leg> best;
    float bestCost = std::numeric_limits<float>::max();
    const LaidRoad& start = l->roads[static_cast<size_t>(from.road)];
    if (from.road == to.road) {
        const float len = start.length();
        if (start.closed) {
            // On a 400 m loop from 350 to 50, ahead is 100 and back is 300. The leg then runs from
            // 350 to 450, so at() has to accept distances outside the length on closed roads.
            const float ahead = engine::mathf::repeat(to.along - from.along, len);
            const float costAhead = ahead + setOff(true), costBack = len - ahead + setOff(false);
            if (costAhead <= costBack)
                best = {{from.road, from.along, from.along + ahead}}, bestCost = costAhead;
            else
                best = {{from.road, from.along, from.along - (len - ahead)}}, bestCost = costBack;
        } else {
            const bool forward = to.along >= from.along;
            // The direct run sets the cost to beat: a way round through junctions replaces it only
            // when cheaper, as when turning round costs more.
            bestCost = std::abs(to.along - from.along) + setOff(forward);
            best = {{from.road, from.along, to.along}};
        }
    }

    // Junction to junction over the open roads.
    int nodes = 0;
    for (const LaidRoad& r : l->roads) nodes = std::max({nodes, r.from + 1, r.to + 1});
    const LaidRoad& goal = l->roads[static_cast<size_t>(to.road)];
    // Closed roads take no part in the junction search, so a route between one and any other road
    // stays empty.
    if (!start.closed && !goal.closed && nodes > 0) {
        struct Via {
            float cost = std::numeric_limits<float>::max();
            int prev = -1;  // node before, -1 for the start
            int road = -1;  // road taken to get here
            bool done = false;
        };
        std::vector<Via> via(static_cast<size_t>(nodes));
        // Both ends of the starting road are seeded with the part still to drive, since the car
        // may leave either way.
        via[static_cast<size_t>(start.from)] = {from.along + setOff(false), -1, from.road};
        Via ahead{start.length() - from.along + setOff(true), -1, from.road};
        if (ahead.cost < via[static_cast<size_t>(start.to)].cost) via[static_cast<size_t>(start.to)] = ahead;
        // Dijkstra's search with a linear scan: it settles the cheapest open junction each round
        // and stops when the rest cannot be reached.
        for (;;) {
            int n = -1;
            for (int k = 0; k < nodes; ++k)
                if (!via[static_cast<size_t>(k)].done &&
                    (n < 0 || via[static_cast<size_t>(k)].cost < via[static_cast<size_t>(n)].cost))
                    n = k;
            if (n < 0 || via[static_cast<size_t>(n)].cost == std::numeric_limits<float>::max()) break;
            via[static_cast<size_t>(n)].done = true;
            for (size_t r = 0; r < l->roads.size(); ++r) {
                const LaidRoad& road = l->roads[r];
                if (road.closed || (road.from != n && road.to != n)) continue;
                const int other = road.from == n ? road.to : road.from;
                const float cost = via[static_cast<size_t>(n)].cost + road.length();
                if (cost < via[static_cast<size_t>(other)].cost)
                    via[static_cast<size_t>(other)] = {cost, n, static_cast<int>(r)};
            }
        }
        for (bool fromEnd : {false, true}) {
            const int n = fromEnd ? goal.to : goal.from;
            const float last = fromEnd ? goal.length() - to.along : to.along;
            // Also skips a junction that was never reached, whose cost is still the largest float.
            if (via[static_cast<size_t>(n)].cost + last >= bestCost) continue;
            bestCost = via[static_cast<size_t>(n)].cost + last;
            best.clear();
            // Legs are gathered from the goal back to the start, then reversed into driving order.
            best.push_back({to.road, fromEnd ? goal.length() : 0.0f, to.along});
            for (int k = n; k >= 0;) {
                const Via& v = via[static_cast<size_t>(k)];
                const LaidRoad& road = l->roads[static_cast<size_t>(v.road)];
                // Reaching the junction at the road's `to` end means it was driven from 0 up to
                // its length, otherwise from its length down to 0.
                const bool arrivesAtEnd = road.to == k;
                if (v.prev < 0) {
                    best.push_back({v.road, from.along, arrivesAtEnd ? road.length() : 0.0f});
                    break;
                }
                best.push_back({v.road, arrivesAtEnd ? 0.0f : road.length(), arrivesAtEnd ? road.length() : 0.0f});
                k = v.prev;
            }
            std::reverse(best.begin(), best.end());
        }
    }

    std::vector<Vec3> out;
    for (const Leg& leg : best) {
        const LaidRoad& road = l->roads[static_cast<size_t>(leg.road)];
        const float span = std::abs(leg.b - leg.a);
        // Rounding up keeps the spacing at or below kStep: 7 m gives 4 steps of 1.75 m. At least
        // one step means even a leg of no length yields two points, the fewest PathFollower takes
        // as a way.
        const int steps = std::max(1, static_cast<int>(std::ceil(span / kStep)));
        // Later legs skip their first point, which is the junction the leg before ended on.
        for (int k = out.empty() ? 0 : 1; k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            out.push_back(road.at(leg.a + (leg.b - leg.a) * t).position);
        }
    }
    return out;
}

}  // namespace game::autopilot
