#pragma once
// The real road-track scene (assets/scenes/road_tracks.json) loaded for one
// level: the saved choices are written, the scene is made active as build
// index 2 and a second of play runs. Navigation meshes are kept in a cache
// shared by the tests, as the game keeps them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/runtime.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_file.h"
#include "game/level/GameManagerzz.h"
#include "game/level/level_table.h"
#include "game/state/keys.h"

namespace world_test {

namespace keys = game::keys;

inline const char* levelKey(int mode) {
    switch (mode) {
        case game::mode::kCopChase:
            return keys::LevelSelDB;
        case game::mode::kDrift:
            return keys::DriftLevelSelDB;
        default:
            return keys::FreeRideLevelSelDB;
    }
}

struct RoadTracks {
    engine::Runtime rt;
    engine::ScopedPrefsStore prefs;
    game::GameManagerzz* gm = nullptr;

    RoadTracks(int mode, int level, int car) {
        engine::assets::setRoot(PURSUIT_SOURCE_DIR "/assets");
        engine::NavigationConfig nav;
        nav.cacheDirectory = std::filesystem::temp_directory_path().string() + "/pursuit-world-test-navmesh";
        engine::navigation::install(rt, nav);
        engine::PhysicsWorld::get();
        engine::Prefs::setInt(keys::ModeDB, mode);
        engine::Prefs::setInt(levelKey(mode), level);
        engine::Prefs::setInt(keys::CarSelDB, car);
        engine::Prefs::setInt(keys::FisrtTimeConDB, 1);
        // The tutorials have been seen: they would stop the clock.
        engine::Prefs::setInt(keys::TutDB, 1);
        engine::Prefs::setInt(keys::DriftTutDB, 1);
        const auto loaded = engine::loadSceneFile(PURSUIT_SOURCE_DIR "/assets/scenes/road_tracks.json", 2);
        EXPECT_TRUE(loaded.ok) << loaded.error;
        gm = engine::findObjectOfType<game::GameManagerzz>();
    }

    void play(float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) rt.frame(1.0f / 60.0f);
    }
};

}  // namespace world_test
