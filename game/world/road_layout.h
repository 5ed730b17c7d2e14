#pragma once
// Road networks: centre lines between junction nodes, resampled at even steps,
// trimmed where they meet a junction, and the flat junction patches that join
// them. The scene generator places spawn points, routes and props with it, and
// the RoadNetwork component builds the same roads from the same numbers at load.

#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace game::world {

// One road: from a node through its control points to a node. A road with no
// nodes (both -1) is a closed loop through its control points.
struct RoadDesc {
    int from = -1, to = -1;
    std::vector<engine::Vec3> points;
    float width = 10.0f;  // asphalt, kerb to kerb
};

struct RoadNetworkDesc {
    std::vector<engine::Vec3> nodes;
    std::vector<RoadDesc> roads;
    float step = 1.5f;  // metres between samples of a centre line
};

struct RoadSample {
    engine::Vec3 position;
    engine::Vec3 forward;  // level, along the road
    engine::Vec3 right;    // level, to the right of forward
    float distance = 0;    // from the road's start
    float curvature = 0;   // 1 / bend radius (m), positive when the road bends right
};

struct LaidRoad {
    std::vector<RoadSample> samples;  // the whole centre line
    int first = 0, last = 0;          // the samples between the junctions (inclusive)
    float width = 10.0f;
    bool closed = false;
    int from = -1, to = -1;

    float length() const { return samples.empty() ? 0.0f : samples.back().distance; }
    // Interpolated sample at a distance along the road (wrapped when closed, else clamped).
    RoadSample at(float distance) const;
    float halfWidth() const { return width * 0.5f; }
};

// Where a road leaves a junction: the corners of its mouth, seen looking away
// from the junction centre.
struct JunctionArm {
    int road = -1;
    bool atStart = true;  // the road's start touches this junction
    engine::Vec3 left, right, outward;
};

struct LaidJunction {
    int node = -1;
    engine::Vec3 centre;
    float radius = 0;
    std::vector<JunctionArm> arms;          // counter-clockwise seen from above
    std::vector<engine::Vec3> outline;      // the flat patch, counter-clockwise seen from above
    std::vector<unsigned char> cornerEdge;  // per outline edge i -> i + 1: 1 along a kerbed corner, 0 a road mouth
};

class RoadIndex;

struct RoadLayout {
    float step = 1.5f;  // between the samples of a centre line
    std::vector<LaidRoad> roads;
    std::vector<LaidJunction> junctions;

    RoadLayout();
    ~RoadLayout();
    RoadLayout(RoadLayout&&) noexcept;
    RoadLayout& operator=(RoadLayout&&) noexcept;

    struct Nearest {
        int road = -1;
        int sample = -1;
        float distance = 1e30f;  // level distance from the centre line
        float height = 0;        // of the centre line there
    };
    // The nearest centre-line sample within `radius` (road = -1 when none).
    Nearest nearest(engine::Vec3 point, float radius) const;
    // The junction whose patch holds the point (level test), or -1.
    int junctionAt(engine::Vec3 point) const;
    // The point lies on asphalt: within a road's half width plus `margin` of its
    // centre line, or inside a junction patch.
    bool onRoad(engine::Vec3 point, float margin = 0) const;
    // Total length of the centre lines.
    float totalLength() const;

private:
    const RoadIndex& index() const;
    mutable std::unique_ptr<RoadIndex> index_;
};

RoadLayout layOutRoads(const RoadNetworkDesc& desc);

// Level distance between two points.
inline float levelDistance(engine::Vec3 a, engine::Vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
// Yaw (degrees about the up axis) of a level direction: 0 along +z, 90 along +x.
inline float yawOf(engine::Vec3 direction) { return std::atan2(direction.x, direction.z) * engine::kRad2Deg; }

}  // namespace game::world
