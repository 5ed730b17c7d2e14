#pragma once
// A track's roads, built when the track is switched on: the drawn pieces, the
// surface cars drive on (which the navigation mesh is made from) and the kerbs
// and pavements beside it (which keep AI cars off them). The roads are given
// as numbers in the scene, so the file stays small and the meshes are the
// same on every load.

#include <vector>

#include "engine/core/object.h"
#include "game/world/road_geometry.h"
#include "game/world/road_layout.h"

namespace game::world {

class RoadNetwork : public engine::Component {
public:
    std::vector<engine::Vec3> nodes;      // junctions, in the object's own space
    std::vector<engine::Vec3> points;     // control points of every road, road after road
    std::vector<int> pointCounts;         // per road: how many of `points` are its own
    std::vector<int> fromNodes, toNodes;  // per road; -1 for both: a closed loop
    std::vector<float> widths;            // per road
    int surface = 0;                      // RoadSurface
    float sideWidth = 3.0f;               // pavement, verge or shoulder
    float kerbHeight = 0.15f;
    bool centreLine = true;
    bool crossings = true;
    engine::Color groundColor{0.36f, 0.52f, 0.25f, 1};  // what dirt shoulders fade into
    engine::Color surfaceColor{0, 0, 0, 0};             // the asphalt or dirt; clear keeps the style's own

    // The network as the generator wrote it, and laid out (world space).
    RoadNetworkDesc desc() const;
    const RoadLayout& layout() const;
    RoadStyle style() const;
    void setDesc(const RoadNetworkDesc& desc);

    void awake() override;

private:
    mutable RoadLayout layout_;
    mutable bool laidOut_ = false;
    bool built_ = false;
};

}  // namespace game::world
