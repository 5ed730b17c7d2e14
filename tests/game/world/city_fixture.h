#pragma once
// The real city scene (assets/scenes/city.json) loaded for one destruction
// level: the saved choices are written and the scene is made active as build
// index 3. Navigation meshes are kept in a cache shared by the tests, as the
// game keeps them.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/asset.h"
#include "engine/core/runtime.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_file.h"
#include "game/level/GameManagerzz.h"
#include "game/state/game_mode.h"
#include "game/state/keys.h"

namespace world_test {

struct City {
    engine::Runtime rt;
    engine::ScopedPrefsStore prefs;
    game::GameManagerzz* gm = nullptr;

    City(int level, int season = 0, int car = 0) {
        namespace keys = game::keys;
        engine::assets::setRoot(PURSUIT_SOURCE_DIR "/assets");
        engine::NavigationConfig nav;
        nav.cacheDirectory = std::filesystem::temp_directory_path().string() + "/pursuit-world-test-navmesh";
        engine::navigation::install(rt, nav);
        engine::PhysicsWorld::get();
        engine::Prefs::setInt(keys::ModeDB, game::mode::kDestruction);
        engine::Prefs::setInt(keys::DesLevelSelDB, level);
        engine::Prefs::setInt(keys::SeasonDB, season);
        engine::Prefs::setInt(keys::CarSelDB, car);
        engine::Prefs::setInt(keys::FisrtTimeConDB, 1);
        engine::Prefs::setInt(keys::DesTutDB, 1);
        const auto loaded = engine::loadSceneFile(PURSUIT_SOURCE_DIR "/assets/scenes/city.json", 3);
        EXPECT_TRUE(loaded.ok) << loaded.error;
        gm = engine::findObjectOfType<game::GameManagerzz>();
    }

    void play(float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) rt.frame(1.0f / 60.0f);
    }
};

}  // namespace world_test
