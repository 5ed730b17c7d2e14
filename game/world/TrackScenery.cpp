/*
 * Works out what stands beside a track's roads and builds it. layout() combines the RoadNetwork's
 * layout and style with the ground heights and the numbers set here, and awake() makes the objects
 * from the result. NightLamps asks the TrackScenery it refers to for the same layout, so its
 * lights match the lamps whichever component wakes first.
 */
#include "game/world/TrackScenery.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_markers.h"
#include "game/world/RoadNetwork.h"
#include "game/world/TrackTerrain.h"
#include "game/world/scenery_parts.h"

namespace game::world {

const SceneryLayout& TrackScenery::layout() {
    if (laidOut_) return layout_;
    // Set before the roads are looked up: without a RoadNetwork the layout stays empty, even if
    // one is assigned later.
    laidOut_ = true;
    const RoadNetwork* net = roads.get();
    if (!net) return layout_;
    SceneryParams p;
    p.style = static_cast<SceneryStyle>(std::clamp(style, 0, 3));
    p.seed = static_cast<uint32_t>(seed);
    p.lampSpacing = lampSpacing;
    p.buildings = buildings;
    p.trees = trees;
    p.areaMin = areaMin;
    p.areaMax = areaMax;
    TrackTerrain* ground = terrain.get();
    // Stands in for the terrain when there is none: the height of the first road's first sample,
    // or 0 without roads. That road must have at least one sample.
    const float flat = net->layout().roads.empty() ? 0.0f : net->layout().roads.front().samples.front().position.y;
    GroundHeight height = [ground, flat](float x, float z) { return ground ? ground->grid().heightAt(x, z) : flat; };
    layout_ = layOutScenery(net->layout(), net->style(), p, height);
    return layout_;
}

void TrackScenery::awake() {
    if (built_) return;
    built_ = true;
    const SceneryLayout& l = layout();
    // Rooftops and tree tops are never road for the AI cars.
    if (!gameObject().getComponent<engine::NavMeshObstacle>()) gameObject().addComponent<engine::NavMeshObstacle>();
    addLampPosts(gameObject(), l.lamps);
    addBuildings(gameObject(), l.buildings);
    // An out-of-range look is pulled to the nearest valid one, so 5 becomes 2.
    addTrees(gameObject(), l.trees, static_cast<TreeLook>(std::clamp(treeLook, 0, 2)), static_cast<uint32_t>(seed));
    addTreeColliders(gameObject(), l.trees);
}

void NightLamps::awake() {
    if (built_) return;
    built_ = true;
    TrackScenery* source = scenery.get();
    if (!source) return;
    // The source's own seed is passed on, as in its awake(). The braces are filled by position, so
    // colour, range and intensity must keep this order.
    addNightLights(gameObject(), source->layout(), static_cast<uint32_t>(source->seed),
                   {lampColor, lampRange, lampIntensity});
}

PURSUIT_COMPONENT(TrackScenery) {
    t.field("roads", &TrackScenery::roads);
    t.field("terrain", &TrackScenery::terrain);
    t.field("style", &TrackScenery::style);
    t.field("treeLook", &TrackScenery::treeLook);
    t.field("seed", &TrackScenery::seed);
    t.field("lampSpacing", &TrackScenery::lampSpacing);
    t.field("buildings", &TrackScenery::buildings);
    t.field("trees", &TrackScenery::trees);
    t.field("areaMin", &TrackScenery::areaMin);
    t.field("areaMax", &TrackScenery::areaMax);
}

PURSUIT_COMPONENT(NightLamps) {
    t.field("scenery", &NightLamps::scenery);
    t.field("lampColor", &NightLamps::lampColor);
    t.field("lampRange", &NightLamps::lampRange);
    t.field("lampIntensity", &NightLamps::lampIntensity);
}

}  // namespace game::world
