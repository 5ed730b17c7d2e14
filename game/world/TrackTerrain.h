#pragma once
// A track's ground, built when the track (or the season variant holding it)
// is switched on: hills from noise, levelled along the track's roads, with a
// collider that blocks the AI cars' navigation mesh rather than carrying it.

#include "engine/core/object.h"
#include "game/world/terrain.h"

namespace game::world {

class RoadNetwork;

class TrackTerrain : public engine::Component {
public:
    engine::Ref<RoadNetwork> roads;  // levelled along; none keeps the hills as they are
    engine::Vec2 size{1000, 1000};   // centred on the object
    float cellSize = 6;
    int seed = 1;
    float hillHeight = 6;
    float hillScale = 220;
    float flatMargin = 9;
    float blend = 30;
    float drop = 0.12f;
    int look = 1;  // GroundLook

    TerrainDesc desc() const;
    // The shaped ground (made on first use).
    const TerrainGrid& grid();

    void awake() override;

private:
    TerrainGrid grid_;
    bool shaped_ = false;
    bool built_ = false;
};

}  // namespace game::world
