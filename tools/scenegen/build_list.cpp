#include "tools/scenegen/scenes.h"

namespace scenegen {

const std::vector<SceneEntry>& buildList() {
    static const std::vector<SceneEntry> kList = {
        {"StartUp", "startup.json", buildStartUpScene},
        {"Menu", "menu.json", buildMenuScene},
        {"RoadTracks", "road_tracks.json", buildRoadTracksScene},
        {"City", "city.json", buildCityScene},
        // The intro cutscenes, made by tools/cutscenes; each loads a fixed build index.
        {"Cutscene1", "cutscene1.json", {}},
        {"Cutscene3", "cutscene3.json", {}},
        {"Cutscene2", "cutscene2.json", {}},
        {"Cutscene4", "cutscene4.json", {}},
    };
    return kList;
}

}  // namespace scenegen
