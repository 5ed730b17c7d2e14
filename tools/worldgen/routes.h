#pragma once
// Points along the roads of a laid-out network: lanes of a loop for traffic
// and criminals, reset points, and quiet straight spots for spawn points,
// ramps and props.

#include <functional>
#include <vector>

#include "game/world/road_layout.h"
#include "tools/worldgen/scene_json.h"
#include "tools/worldgen/track_defs.h"

namespace worldgen {

// Euler angles in degrees that turn an object to face along `forward` (level).
engine::Vec3 yawEuler(engine::Vec3 forward);

// The car's reset points ("Path1"): every `spacing` metres along each road,
// `margin` metres clear of its ends, `lane(road)` metres right of its centre
// line, facing along it.
Json resetPoints(const game::world::RoadLayout& roads, float margin, float spacing,
                 const std::function<float(int)>& lane);

struct RoutePoint {
    engine::Vec3 position;
    engine::Vec3 forward;  // direction of travel, level
    int road = -1;
    float distance = 0;  // along the road (not the loop)
    float along = 0;     // along the loop from its start
};

// Every `spacing` metres round a loop, `lateral` metres right of the centre
// line as one drives, leaving the junctions out; or, `throughJunctions`, from
// the mouth of each road to its far mouth and round the turn between them, for
// cars that run straight from point to point.
std::vector<RoutePoint> loopPoints(const game::world::RoadLayout& roads, const Loop& loop, float spacing, float lateral,
                                   bool throughJunctions = false);
float loopLength(const game::world::RoadLayout& roads, const Loop& loop);
// The same list starting at the point nearest to `along` metres round a loop of length `total`.
std::vector<RoutePoint> rotated(const std::vector<RoutePoint>& points, float along, float total);

// A road spot: a point of a road with its frame.
struct RoadSpot {
    int road = -1;
    float distance = 0;
};
// Whether the road runs straight and level enough around a spot, and away from junctions.
// `loose` accepts gentler bends and more rise (hilly dirt tracks).
bool quietStretch(const game::world::RoadLayout& roads, RoadSpot spot, float before, float after, bool loose = false);

// Keeps things from being placed on top of each other along the roads.
class SpotBook {
public:
    bool free(RoadSpot spot, float before, float after) const;
    void take(RoadSpot spot, float before, float after);

private:
    struct Span {
        int road;
        float from, to;
    };
    std::vector<Span> taken_;
};

}  // namespace worldgen
