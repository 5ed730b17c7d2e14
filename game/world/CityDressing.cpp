/*
 * Adds one variant's share of the city under its own object. Trees, surfaces, lights and snow are
 * placed from the plan of the CityBlocks it refers to, so they line up with that component's
 * buildings and lamps. `look` chooses which of them are made, and without a CityBlocks nothing is.
 */
#include "game/world/CityDressing.h"

#include "engine/core/registry.h"
#include "game/world/CityBlocks.h"
#include "game/world/city_meshes.h"
#include "game/world/scenery_parts.h"
#include "game/world/world_materials.h"
#include "game/world/world_parts.h"

namespace game::world {

namespace {
// Any other number gives the day's parts: summer trees and lot surfaces, without lights or snow.
enum Look { kDay = 0, kNight = 1, kSnow = 2 };
}

void CityDressing::awake() {
    if (built_) return;
    built_ = true;
    CityBlocks* source = blocks.get();
    if (!source) return;
    const CityPlan& plan = source->plan();
    engine::GameObject& self = gameObject();
    const auto seed = static_cast<uint32_t>(source->seed);
    // The trees' colliders come from CityBlocks::awake, so they are the same in each look.
    addTrees(self, plan.scenery.trees, look == kSnow ? TreeLook::Winter : TreeLook::Summer, seed);
    if (look != kSnow) atOrigin(meshPart(self, "LotSurfaces", lotSurfacesMesh(plan), material(Surface::Matte), false));
    if (look == kNight) {
        // The lamps stand on the pavement, a kerb above the street: their
        // pools of light lie on the street.
        NightLightLook lights;
        lights.poolLift = 0.08f;
        lights.kerbStep = plan.style.kerbHeight;
        addNightLights(self, plan.scenery, seed, lights);
    }
    if (look == kSnow) {
        atOrigin(meshPart(self, "SnowOnRoofs", snowRoofsMesh(plan.scenery.buildings), material(Surface::Matte), false));
        atOrigin(meshPart(self, "SnowOnRoads", snowRoadsMesh(layOutRoads(plan.roads), 0.012f), material(Surface::Matte),
                          false));
    }
}

PURSUIT_COMPONENT(CityDressing) {
    t.field("blocks", &CityDressing::blocks);
    t.field("look", &CityDressing::look);
}

}  // namespace game::world
