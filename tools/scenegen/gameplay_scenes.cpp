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

void defineImpactSparks(Scene& scene) {
    // Bright yellow-white streaks thrown off a hit, for a moment.
    scene.prefab("ImpactSparks")
        .add("ParticleSystem")
        .set("preset", 0)
        .set("burst", 26)
        .set("rate", 0.0f)
        .set("loop", false)
        .set("lifetime", 0.35f)
        .set("startSpeed", 7.5f)
        .set("startSize", 0.07f)
        .set("startColor", "#fff6c8ff")
        .set("endColor", "#ff9a2000")
        .set("spread", 70.0f);
}

namespace {

void buildGameplayScene(Scene& scene, bool roads) {
    Object& gm = addLevelController(scene);
    defineImpactSparks(scene);
    Object& camera = roads ? addRoadTracksWorld(scene, gm) : addCityWorld(scene, gm);
    ui::Kit kit(scene);
    addGameplayHud(kit, gm, camera, {roads});
}

}  // namespace

void buildRoadTracksScene(Scene& scene) { buildGameplayScene(scene, true); }
void buildCityScene(Scene& scene) { buildGameplayScene(scene, false); }

}  // namespace scenegen
