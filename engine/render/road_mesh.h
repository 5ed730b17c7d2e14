#pragma once
// Roads: a ribbon of asphalt extruded along a smooth curve through points,
// with kerbs (red and white stripes on bends), edge lines, a dashed centre line
// and optional pavements.

#include <memory>
#include <vector>

#include "engine/core/mesh.h"

namespace engine::meshes {

// A curve through control points resampled at even steps.
struct RoadPath {
    std::vector<Vec3> positions;
    std::vector<Vec3> tangents;    // along the road, level (y = 0)
    std::vector<Vec3> rights;      // level, to the right of the tangent
    std::vector<float> distances;  // from the start, metres
    bool closed = false;

    float length() const { return distances.empty() ? 0.0f : distances.back(); }
    // Position, tangent and right at a distance along the road (clamped, or wrapped when closed).
    void sample(float distance, Vec3& position, Vec3& tangent, Vec3& right) const;
    // Radius of the bend at a distance (a large value on straights).
    float bendRadius(float distance) const;
};

// A centripetal Catmull-Rom curve through `points`, sampled every `step` metres.
RoadPath roadPath(const std::vector<Vec3>& points, bool closed, float step = 1.0f);

struct RoadStyle {
    float width = 8.0f;  // asphalt, kerb to kerb
    float kerbWidth = 0.6f;
    float kerbHeight = 0.12f;
    float kerbStripeLength = 1.2f;
    float bendRadius = 80.0f;  // tighter bends get red and white kerbs
    float pavementWidth = 0.0f;
    float edgeLineWidth = 0.15f;
    float edgeLineInset = 0.35f;
    float centreLineWidth = 0.15f;
    float dashLength = 3.0f;
    float dashGap = 4.0f;  // 0: a solid centre line
    bool centreLine = true;
    float skirtDepth = 0.6f;  // the outer edge runs down this far, hiding seams with the ground
    float markingLift = 0.03f;
    float step = 1.0f;  // sampling of the curve
    Color asphalt{0.16f, 0.16f, 0.18f, 1};
    Color marking{0.92f, 0.92f, 0.88f, 1};
    Color kerb{0.72f, 0.72f, 0.70f, 1};
    Color kerbRed{0.80f, 0.12f, 0.10f, 1};
    Color kerbWhite{0.93f, 0.93f, 0.93f, 1};
    Color pavement{0.58f, 0.57f, 0.55f, 1};
};

std::shared_ptr<Mesh> road(const RoadPath& path, const RoadStyle& style = {});
inline std::shared_ptr<Mesh> road(const std::vector<Vec3>& points, bool closed, const RoadStyle& style = {}) {
    return road(roadPath(points, closed, style.step), style);
}

}  // namespace engine::meshes
