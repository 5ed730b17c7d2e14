#pragma once
// The meshes of a laid-out road network: what is drawn (asphalt or dirt,
// markings, kerbs striped red and white on bends, pavements or verges, a skirt
// that hides the seam with the ground) and what is driven on (a clean surface
// with no markings on it, and the kerbs and pavements apart from it, so that
// the navigation mesh can keep AI cars on the asphalt).

#include <memory>
#include <vector>

#include "engine/core/mesh.h"
#include "game/world/road_layout.h"

namespace game::world {

enum class RoadSurface { Town = 0, Highway = 1, Dirt = 2 };

struct RoadStyle {
    RoadSurface surface = RoadSurface::Town;
    float kerbWidth = 0.5f;
    float kerbHeight = 0.15f;
    float sideWidth = 3.0f;       // pavement (town), verge (highway) or shoulder (dirt)
    float stripeRadius = 160.0f;  // bends tighter than this get red and white kerbs
    float skirtDepth = 1.2f;
    bool centreLine = true;
    bool crossings = true;  // zebra crossings where roads meet a junction (town)
    engine::Color asphalt{0.17f, 0.17f, 0.19f, 1};
    engine::Color marking{0.93f, 0.93f, 0.88f, 1};
    engine::Color kerb{0.70f, 0.70f, 0.68f, 1};
    engine::Color kerbRed{0.78f, 0.13f, 0.11f, 1};
    engine::Color kerbWhite{0.94f, 0.94f, 0.94f, 1};
    engine::Color side{0.56f, 0.55f, 0.53f, 1};  // pavement or verge
    engine::Color dirt{0.46f, 0.38f, 0.29f, 1};
    engine::Color ground{0.36f, 0.52f, 0.25f, 1};  // what a dirt shoulder fades into
};

struct RoadMeshes {
    std::vector<std::shared_ptr<engine::Mesh>> visual;  // pieces of a few hundred metres, then the junctions
    std::shared_ptr<engine::Mesh> surface;              // to drive on: the asphalt and the junction patches
    std::shared_ptr<engine::Mesh> edges;                // to drive on: kerbs, pavements, verges
};

RoadMeshes buildRoadMeshes(const RoadLayout& layout, const RoadStyle& style);

// How far out from the centre line a road's drawn edge reaches (kerb, side and all).
float roadOuterHalfWidth(const LaidRoad& road, const RoadStyle& style);

}  // namespace game::world
