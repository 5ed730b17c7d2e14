// The world of scene 3 (tools/worldgen builds it): the city with its looks,
// traffic and ten destruction levels, the spawn points and the police cars;
// and the camera that follows the player's car.

#include "tools/scenegen/scenes.h"
#include "tools/worldgen/city.h"

namespace scenegen {

Object& addCityWorld(Scene& scene, Object& gm) {
    worldgen::CityWorld world = worldgen::buildCityWorld();
    for (const worldgen::Json& root : world.roots) fillFromJson(scene.root(root.at("name").get<std::string>()), root);
    for (const auto& [name, prefab] : world.prefabs) fillFromJson(scene.prefab(name), prefab);
    for (const auto& [field, value] : world.managerFields.items()) gm.set("GameManagerzz", field, value);
    return addFollowCamera(scene, 600);
}

}  // namespace scenegen
