#pragma once
// Every scene the generator makes, with its file name, and the build list.
// One function per scene; parts shared by scenes live in files of their own.

#include <functional>
#include <string>
#include <vector>

#include "tools/scenegen/scene_model.h"

namespace scenegen {

struct SceneEntry {
    std::string name;  // in the build list
    std::string file;
    std::function<void(Scene&)> build;  // empty: a file made elsewhere (listed, not written)
};

// The build list in build-index order: 0 start-up, 1 menu, 2 road tracks, 3 city,
// then the cutscenes.
const std::vector<SceneEntry>& buildList();

void buildStartUpScene(Scene& scene);
void buildMenuScene(Scene& scene);
void buildRoadTracksScene(Scene& scene);
void buildCityScene(Scene& scene);

// Parts of both gameplay scenes.
Object& addLevelController(Scene& scene);
// The spark effect of impacts: the prefab "ImpactSparks", a template for the cars.
void defineImpactSparks(Scene& scene);
// The road tracks' world; returns the camera.
Object& addRoadTracksWorld(Scene& scene, Object& gameManager);
// The city's world; returns the camera.
Object& addCityWorld(Scene& scene, Object& gameManager);
// The camera that follows the player's car (the vehicle camera).
Object& addFollowCamera(Scene& scene, float farClip);

}  // namespace scenegen
