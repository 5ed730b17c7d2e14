// The loose things of every track and look (cones, barriers, barrels, parked
// cars) stand on the ground they were put on: over 20 s of play none sinks
// into the road or the terrain, falls through it or is thrown about by the
// ground it stands on; knocked flying, they come down on the ground and stay
// there.

#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/world/road_layout.h"
#include "road_tracks_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using world_test::RoadTracks;

struct Look {
    const char* name;
    int chaseLevel;  // a cop chase level played on it
};

// Every variant of every track, by a chase level that shows it.
const Look kLooks[] = {
    {"Track01 day", 1},   {"Track01 night", 4},  {"Track02 day", 3},    {"Track02 night", 2},   {"Track04 day", 5},
    {"Track04 night", 7}, {"OffRoad summer", 6}, {"OffRoad winter", 8}, {"OffRoad autumn", 10},
};

GameObject* activeTrack(const game::GameManagerzz& gm) {
    for (GameObject* t : {gm.Track01.get(), gm.Track02.get(), gm.Track04.get(), gm.OffRoadTrack.get()})
        if (t && t->activeInHierarchy()) return t;
    return nullptr;
}

// The props of a track that a car may knock about, with where they stood.
struct Loose {
    engine::Rigidbody* body;
    Vec3 start;
};
// The height of what lies under a point, passing over `self` and any other
// loose body: the road or the ground.
float groundHeight(Vec3 p, const engine::Rigidbody* self) {
    Vec3 from = p + Vec3{0, 30, 0};
    for (int tries = 0; tries < 6; ++tries) {
        engine::RaycastHit hit;
        if (!engine::physics::raycast(from, Vec3::down(), 80, &hit)) return -1e9f;
        if (hit.rigidbody != self && (!hit.rigidbody || hit.rigidbody->isKinematic())) return hit.point.y;
        from = hit.point + Vec3{0, -0.05f, 0};
    }
    return -1e9f;
}

std::vector<Loose> looseProps(GameObject& track) {
    std::vector<Loose> loose;
    for (engine::Rigidbody* body : track.getComponentsInChildren<engine::Rigidbody>()) {
        const GameObject& go = body->gameObject();
        if (body->isKinematic() || !(go.compareTag("Propss") || go.compareTag("StaticCar"))) continue;
        loose.push_back({body, go.transform().position()});
    }
    return loose;
}

// Plays the scene's first frame and puts the player's car away (nothing of
// the player's may knock the props about; traffic and the criminal drive
// on): the loose props of the active track, none when something is missing.
std::vector<Loose> startWithoutThePlayer(RoadTracks& scene) {
    scene.play(1.0f / 60);
    EXPECT_NE(scene.gm->PlayerCar.get(), nullptr);
    if (!scene.gm->PlayerCar) return {};
    scene.gm->PlayerCar->setActive(false);
    GameObject* track = activeTrack(*scene.gm);
    EXPECT_NE(track, nullptr);
    return track ? looseProps(*track) : std::vector<Loose>{};
}

TEST(TrackProps, NothingLooseSinksOrFallsWhileTheTrackSettles) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        engine::log::clearRecord();
        RoadTracks scene(game::mode::kCopChase, look.chaseLevel, 0);
        const std::vector<Loose> loose = startWithoutThePlayer(scene);
        ASSERT_GE(loose.size(), 20u);
        scene.play(20);
        EXPECT_FALSE(engine::log::contains("fell below the kill height"));
        for (const Loose& l : loose) {
            const GameObject& go = l.body->gameObject();
            const Vec3 now = go.transform().position();
            EXPECT_FALSE(l.body->fellOutOfWorld()) << go.path();
            // Dropped from a few centimetres onto its feet, or knocked over by a
            // car going by; knocked along a hilly road, on the ground where it lies.
            const bool knockedAlong = game::world::levelDistance(now, l.start) > 2;
            const float floor = knockedAlong ? groundHeight(now, l.body) : l.start.y;
            EXPECT_GT(now.y, floor - 0.5f)
                << go.path() << " sank from " << l.start.y << " to " << now.y
                << (knockedAlong ? " where the ground lies at " + std::to_string(floor) : "");
            EXPECT_LT(now.y, l.start.y + 1.0f) << go.path() << " was thrown up to " << now.y;
        }
    }
}

// Each prop thrown as a car at speed would throw it, up and away at 8 to
// 35 m/s in turn and spinning: it lands on the road or the ground beside it
// and comes to rest there, not under it.
TEST(TrackProps, KnockedPropsComeDownOnTheGround) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        engine::log::clearRecord();
        RoadTracks scene(game::mode::kCopChase, look.chaseLevel, 0);
        const std::vector<Loose> loose = startWithoutThePlayer(scene);
        ASSERT_GE(loose.size(), 20u);
        for (size_t i = 0; i < loose.size(); ++i) {
            const float speed = 8 + static_cast<float>(i % 8) * 3.9f;
            const float heading = static_cast<float>(i) * 2.4f;  // radians, all round
            loose[i].body->setVelocity({std::cos(heading) * speed, speed * 0.45f, std::sin(heading) * speed});
            loose[i].body->setAngularVelocity({3.0f + static_cast<float>(i % 3), 5, 2.0f - static_cast<float>(i % 5)});
        }
        scene.play(8);
        EXPECT_FALSE(engine::log::contains("fell below the kill height"));
        // Where each came down, then the ground there with the props taken
        // away, and the cars that may be driving over it.
        std::vector<Vec3> landed;
        for (const Loose& l : loose) {
            EXPECT_FALSE(l.body->fellOutOfWorld()) << l.body->gameObject().path();
            landed.push_back(l.body->transform().position());
        }
        for (const Loose& l : loose) l.body->gameObject().setActive(false);
        for (const char* cars : {"EnemyCar", "AICar"})
            for (GameObject* car : engine::findGameObjectsWithTag(cars)) car->setActive(false);
        scene.play(1.0f / 60);
        for (size_t i = 0; i < loose.size(); ++i) {
            const Vec3 p = landed[i];
            engine::RaycastHit hit;
            const bool over = engine::physics::raycast(p + Vec3{0, 30, 0}, Vec3::down(), 80, &hit);
            EXPECT_TRUE(over) << loose[i].body->gameObject().path() << " at " << p.x << ", " << p.y << ", " << p.z
                              << " has no ground under it";
            if (over) {
                EXPECT_GT(p.y, hit.point.y - 0.3f)
                    << loose[i].body->gameObject().path() << " lies under " << hit.gameObject->path() << " at " << p.x
                    << ", " << p.y << ", " << p.z;
            }
        }
    }
}

}  // namespace
