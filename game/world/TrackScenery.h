#pragma once
// What stands beside a track's roads, built when the track (or its season
// variant) is switched on: street lamps, buildings and trees, each kind drawn
// as one static mesh, with colliders that spark when a car scrapes them and
// that the AI cars' navigation mesh treats as walls.

#include "engine/core/object.h"
#include "game/world/scenery.h"

namespace game::world {

class RoadNetwork;
class TrackTerrain;

class TrackScenery : public engine::Component {
public:
    engine::Ref<RoadNetwork> roads;
    engine::Ref<TrackTerrain> terrain;  // ground heights; flat at the roads' height without one
    int style = 0;                      // SceneryStyle
    int treeLook = 0;                   // TreeLook
    int seed = 1;
    float lampSpacing = 36;
    float buildings = 1;
    float trees = 1;
    engine::Vec2 areaMin{-600, -600}, areaMax{600, 600};

    // Where everything stands (worked out on first use).
    const SceneryLayout& layout();
    void awake() override;

private:
    SceneryLayout layout_;
    bool laidOut_ = false;
    bool built_ = false;
};

// The night of a track: lamp heads aglow with pools of sodium light under
// them, a light at each lamp (the renderer lights with the nearest), and lit
// windows.
class NightLamps : public engine::Component {
public:
    engine::Ref<TrackScenery> scenery;
    engine::Color lampColor{1.0f, 0.62f, 0.25f, 1};
    float lampRange = 20;
    float lampIntensity = 1.6f;

    void awake() override;

private:
    bool built_ = false;
};

}  // namespace game::world
