// Scenes 2 (the road tracks: cop chase, drift, free ride) and 3 (the city:
// destruction): the level controller, the world, the HUD.

#include "tools/scenegen/gameplay_hud.h"
#include "tools/scenegen/scenes.h"

namespace scenegen {

Object& addLevelController(Scene& scene) {
    Object& gm = scene.root("GameManager");
    gm.add("GameManagerzz").set("btn_click", asset("sounds/click"));
    gm.add("AudioSource").set("playOnAwake", false);
    // The banner of the level, found by type.
    scene.root("Banner").add("RectangleBannerAd_aa");
    return gm;
}

namespace {

void buildGameplayScene(Scene& scene, bool roads) {
    Object& gm = addLevelController(scene);
    Object& camera = addPlaceholderWorld(scene, gm, roads);
    ui::Kit kit(scene);
    addGameplayHud(kit, gm, camera, {roads});
}

}  // namespace

void buildRoadTracksScene(Scene& scene) { buildGameplayScene(scene, true); }
void buildCityScene(Scene& scene) { buildGameplayScene(scene, false); }

}  // namespace scenegen
