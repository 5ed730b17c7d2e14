// The state hash sees each part of the state that decides how play goes on,
// and reading it changes nothing.

#include "game/replay/state_hash.h"

#include <cstring>
#include <functional>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/state/keys.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;

// Tests the replay hash from two sides: small changes to bodies, random numbers, points or the
// clock must alter it, and reading it must leave the simulation exactly as it was. The fixture
// lets a box above the ground run for five steps, and the first test then changes that box. The
// second test loads its own scene twice and compares the two runs.
struct StateHash : PhysicsScene {
    Rigidbody* box = nullptr;
    void SetUp() override {
        PhysicsScene::SetUp();
        ground();
        box = body("Box", {0, 2, 0});
        steps(5);
    }
};

TEST_F(StateHash, EachPartOfTheStateChangesIt) {
    struct Row {
        const char* what;
        std::function<void(Rigidbody&)> change;
    };
    // The changes pile up, since nothing is undone between rows; each row is compared with a hash
    // taken just before it.
    const Row rows[] = {
        {"a body moved",
         [](Rigidbody& b) {
             b.transform().setPosition(b.transform().position() + Vec3{0.001f, 0, 0});
         }},
        {"a body turned", [](Rigidbody& b) { b.transform().setRotation(Quat::euler(0, 0.01f, 0)); }},
        {"a velocity",
         [](Rigidbody& b) {
             b.setVelocity(b.velocity() + Vec3{0, 0, 0.001f});
         }},
        {"an angular velocity",
         [](Rigidbody& b) {
             b.setAngularVelocity({0, 0.001f, 0});
         }},
        {"a random number drawn", [](Rigidbody&) { engine::Random::next(); }},
        {"points earned", [](Rigidbody&) { engine::Prefs::setInt(game::keys::ScoreEarnedDB, 50); }},
        {"the clock stopped", [](Rigidbody&) { engine::Time::setTimeScale(0); }},
    };
    for (const Row& row : rows) {
        const uint64_t before = game::replay::stateHash();
        EXPECT_EQ(game::replay::stateHash(), before) << "read twice";
        row.change(*box);
        EXPECT_NE(game::replay::stateHash(), before) << row.what;
    }
    // The time scale is set by a static call and outlasts the row, so the last row's 0 is taken
    // back here.
    engine::Time::setTimeScale(1);
}

TEST_F(StateHash, ReadingItChangesNothing) {
    // A body that has not joined the simulation yet stays out of it until the
    // step, whether or not the hash was read in between.
    auto play = [&](bool hashing) {
        // Loads the scene afresh, so both runs begin with the same bodies in the same places.
        rt.loadSceneNow("physics", [](Scene&) {});
        ground();
        Rigidbody* a = body("A", {0, 3, 0});
        Rigidbody* b = body<SphereCollider>("B", {0.4f, 5, 0.2f});
        b->setVelocity({-1, 0, 0});
        for (int i = 0; i < 80; ++i) {
            // The first read comes before any step has run, while both bodies are still waiting to
            // join.
            if (hashing) game::replay::stateHash();
            steps(1);
        }
        return std::pair{a->transform().position(), b->transform().position()};
    };
    const auto quiet = play(false);
    const auto read = play(true);
    // Compares bits rather than rounded values, so even the smallest drift over the 80 steps
    // counts.
    EXPECT_EQ(std::memcmp(&quiet, &read, sizeof quiet), 0);
}

}  // namespace
