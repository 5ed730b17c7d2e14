#pragma once
// The roads of the track being played, as the autopilot needs them: where on
// a road a point lies, and the way along the roads from one place to another,
// so that it drives round bends and junctions instead of across the verges.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game::world {
class RoadNetwork;
struct RoadLayout;
}  // namespace game::world

namespace game::autopilot {

using engine::Vec3;

// A place on a road: which road, how far along its centre line, and how far
// to the right of it (as the road runs).
struct RoadPlace {
    int road = -1;
    float along = 0;
    float lateral = 0;
    float away = 1e30f;  // level distance from the centre line
    bool valid() const { return road >= 0; }
};

class RoadMap {
public:
    // Takes the roads of the switched-on track nearest to `near`; cheap when they are the same as before.
    void refresh(Vec3 near);
    bool empty() const { return layout() == nullptr; }
    const world::RoadLayout* layout() const;

    RoadPlace locate(Vec3 point, float radius = 60) const;
    // The point of a road at a distance along it and to the right of its centre line.
    Vec3 pointAt(int road, float along, float lateral = 0) const;
    // Direction of a road at a distance along it (level, as the road runs).
    Vec3 directionAt(int road, float along) const;
    float halfWidth(int road) const;
    // The place `distance` metres further along the same road (back when
    // negative), round the loop of a closed road, else stopping at its ends.
    RoadPlace ahead(const RoadPlace& place, float distance) const;
    bool closed(int road) const;
    float length(int road) const;

    // The centre line from one place to another along the roads, a point every
    // couple of metres. It sets off along `heading` where it can: going the
    // other way costs `turnCost` metres more. Empty when there is no way.
    std::vector<Vec3> route(const RoadPlace& from, Vec3 heading, const RoadPlace& to, float turnCost = 80) const;

private:
    engine::Ref<world::RoadNetwork> network_;
};

}  // namespace game::autopilot
