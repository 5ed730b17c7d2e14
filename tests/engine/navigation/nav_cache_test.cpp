/*
 * Checks where a navigation mesh comes from: built, read from a cache file or reused from memory.
 * Most steps go through a helper that loads a walled scene in a fresh runtime, finds a path round
 * the wall and reports the mesh's source. Files are keyed by a hash of the geometry, so moving the
 * wall gives a new file, while a damaged file leads to a new build that replaces it. The tests
 * share nothing, as each has its own directory that is removed before and after it.
 */
#include "engine/navigation/nav_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "tests/engine/navigation/nav_fixture.h"

namespace {

using namespace navtest;
namespace fs = std::filesystem;

class NavMeshCache : public ::testing::Test {
protected:
    // The directory carries the test's name, so tests run side by side do not touch each other's
    // files. It is cleared first in case an earlier run ended before TearDown.
    void SetUp() override {
        dir_ = fs::path(PURSUIT_BINARY_DIR) / "test-data" /
               ("navcache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Loads a scene with a wall at `wallX` in a fresh runtime; returns how its mesh came.
    engine::NavMeshInfo load(float wallX, int maxFiles = 16) {
        // A new runtime on each call keeps no mesh from the last one, so an unchanged scene has to
        // come from disk.
        engine::Runtime rt;
        engine::NavigationConfig cfg;
        cfg.cacheDirectory = dir_.string();
        cfg.maxCacheFiles = maxFiles;
        auto& nav = engine::navigation::install(rt, cfg);
        rt.loadSceneNow("walls", [&](engine::Scene&) {
            ground();
            // The wall reaches from z = -12 to 12 on ground that ends at 20, so there is a way
            // round but none straight through.
            box("Wall", {wallX, 1, 0}, {2, 2, 24});
        });
        EXPECT_TRUE(nav.ensureMesh());
        std::vector<Vec3> corners;
        bool complete = false;
        EXPECT_TRUE(nav.findPath({-15, 0, 0}, {15, 0, 0}, &corners, &complete));
        EXPECT_TRUE(complete);
        // Start, goal and at least one bend. Two corners would mean that the path runs straight
        // through the wall.
        EXPECT_GE(corners.size(), 3u) << "round the wall";
        return nav.info();
    }

    // The directory has to exist, since directory_iterator throws otherwise. Call it after a load
    // that has written a file.
    size_t files() const {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(dir_)) n += e.path().extension() == ".bin" ? 1 : 0;
        return n;
    }

    fs::path dir_;
};

TEST_F(NavMeshCache, SameGeometryLoadsChangedGeometryBuilds) {
    engine::NavMeshInfo first = load(0);
    EXPECT_EQ(first.source, engine::NavMeshSource::Built);
    EXPECT_EQ(files(), 1u);

    engine::NavMeshInfo again = load(0);
    EXPECT_EQ(again.source, engine::NavMeshSource::Disk);
    EXPECT_EQ(again.hash, first.hash);
    // The polygon count shows that the mesh read back is the one that was built.
    EXPECT_EQ(again.polygons, first.polygons);

    // Moving the wall by one unit changes the hash, so the first file stays and a second joins it.
    engine::NavMeshInfo moved = load(1);
    EXPECT_EQ(moved.source, engine::NavMeshSource::Built);
    EXPECT_NE(moved.hash, first.hash);
    EXPECT_EQ(files(), 2u);
}

TEST_F(NavMeshCache, DamagedFileIsBuiltAgain) {
    engine::NavMeshInfo first = load(0);
    // The hash leads to the file, so the test can damage exactly the one that the next load will
    // look for.
    const std::string path = engine::navMeshCachePath(dir_.string(), first.hash);
    const auto size = fs::file_size(path);
    struct Damage {
        const char* name;
        std::function<void()> apply;
    };
    const Damage damages[] = {
        {"a flipped byte",
         [&] {
             // Opening for both reading and writing keeps the contents; writing alone would empty
             // the file. The size stays the same, so the length cannot give the damage away.
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(size / 2));
             f.put('\x5a');
         }},
        {"cut short", [&] { fs::resize_file(path, size - 7); }},
        {"empty", [&] { fs::resize_file(path, 0); }},
    };
    // Every round leaves a good file behind, because the rebuild writes it again, and the next
    // damage starts from that.
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        d.apply();
        // Without this, the message of the round before would satisfy the check.
        engine::log::clearRecord();
        EXPECT_EQ(load(0).source, engine::NavMeshSource::Built);
        EXPECT_TRUE(engine::log::contains("building it again"));
        EXPECT_EQ(load(0).source, engine::NavMeshSource::Disk) << "written again";
    }
}

TEST_F(NavMeshCache, ReloadInOneRunComesFromMemoryAndOldFilesArePruned) {
    {
        engine::Runtime rt;
        engine::NavigationConfig cfg;
        cfg.cacheDirectory = dir_.string();
        auto& nav = engine::navigation::install(rt, cfg);
        auto scene = [](engine::Scene&) { ground(); };
        rt.loadSceneNow("a", scene);
        EXPECT_TRUE(nav.ensureMesh());
        EXPECT_EQ(nav.info().source, engine::NavMeshSource::Built);
        // Same runtime and same geometry, so the mesh is taken from memory before the disk is
        // asked.
        rt.loadSceneNow("a", scene);
        EXPECT_TRUE(nav.ensureMesh());
        EXPECT_EQ(nav.info().source, engine::NavMeshSource::Memory);
    }
    // Starts the pruning check from nothing, so the file written above does not enter the count.
    fs::remove_all(dir_);
    // Four wall positions make four different meshes, but with a limit of 2 just two files may
    // remain.
    for (float x : {0.0f, 1.0f, 2.0f, 3.0f}) load(x, 2);
    EXPECT_EQ(files(), 2u);
    EXPECT_EQ(load(3, 2).source, engine::NavMeshSource::Disk) << "the newest are kept";
}

}  // namespace
