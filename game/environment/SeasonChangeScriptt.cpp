/*
 * Reads the stored map choice when the component is enabled and gives the mesh renderer on the
 * same object the matching material. A choice stored later shows only at the next enable.
 */
#include "game/environment/SeasonChangeScriptt.h"

#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "game/state/keys.h"

namespace game {

void SeasonChangeScriptt::onEnable() {
    const engine::AssetRef<engine::Material>* chosen = nullptr;
    switch (engine::Prefs::getInt(keys::SeasonDB)) {
        case 0:
            chosen = &DayMat;
            break;
        case 1:
            chosen = &NightMat;
            break;
        case 2:
            chosen = &SnowMat;
            break;
        default:
            return;  // an unknown map keeps the scene's material
    }
    // The default case has already returned, so chosen is set here; an object without a mesh
    // renderer is left alone.
    if (auto* renderer = gameObject().getComponent<engine::MeshRenderer>()) renderer->material = *chosen;
}

PURSUIT_COMPONENT(SeasonChangeScriptt) {
    t.field("DayMat", &SeasonChangeScriptt::DayMat);
    t.field("NightMat", &SeasonChangeScriptt::NightMat);
    t.field("SnowMat", &SeasonChangeScriptt::SnowMat);
}

}  // namespace game
