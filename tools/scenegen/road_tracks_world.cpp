// The world of scene 2 (tools/worldgen builds it): the four road tracks with
// their variants, traffic and chase levels, the spawn points, the police cars
// and the helicopter; and the camera that follows the player's car.

#include "tools/scenegen/scenes.h"
#include "tools/worldgen/road_tracks.h"

namespace scenegen {

Object& addRoadTracksWorld(Scene& scene, Object& gm) {
    // The criminals lower the HUD's health bar (hud_top_bar.cpp).
    worldgen::RoadTracksWorld world =
        worldgen::buildRoadTracksWorld("GamePlayCanvas/GamePlayBtns/EnemyHealth/Track/Fill");
    for (const worldgen::Json& root : world.roots) fillFromJson(scene.root(root.at("name").get<std::string>()), root);
    for (const auto& [name, prefab] : world.prefabs) fillFromJson(scene.prefab(name), prefab);
    for (const auto& [field, value] : world.managerFields.items()) gm.set("GameManagerzz", field, value);

    Object& camera = addFollowCamera(scene, 700);
    // Switched on by the level start, only in drift levels whose player wants it.
    Object& music = scene.root("DriftMusic").active(false);
    music.add("AudioSource").set("clip", asset("sounds/music_drift")).set("loop", true).set("music", true);
    gm.set("GameManagerzz", "DriftBGMusicc", ref("DriftMusic"));
    return camera;
}

Object& addFollowCamera(Scene& scene, float farClip) {
    Object& camera = scene.root("Main Camera").tag("MainCamera").position({0, 6, -14}).rotation({18, 0, 0});
    camera.add("Camera").set("farClipPlane", farClip);
    // The device's memory sets the far clip (the quality level's draw distance
    // still wins where it is nearer); `farClip` stands on platforms it does not know.
    camera.add("CameraFarScript");
    camera.add("AudioListener");
    camera.add("VehicleCamera");
    return camera;
}

}  // namespace scenegen
