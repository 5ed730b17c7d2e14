/*
 * Builds a small road network in a bare runtime and probes it with downward raycasts, so the
 * checks read the collision surface a wheel would meet. The fixture turns one sample description
 * into a live network; the tests take positions from its layout and compare the measured heights
 * with them. One test walks lanes along each road looking for gaps and steps, the other samples
 * across a single road, from asphalt to pavement to the empty ground beyond.
 */
#include "game/world/RoadNetwork.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace {

using engine::Vec3;
using game::world::RoadNetwork;
using game::world::RoadNetworkDesc;

// Two junctions joined by three roads: a straight, a bend to the north and a
// hilly bend to the south; and a closed loop on its own further east.
RoadNetworkDesc sampleNetwork() {
    RoadNetworkDesc s;
    s.nodes = {{0, 0, 0}, {150, 0, 0}};
    // The first two numbers index the nodes: this road runs from x = 0 to x = 150 through the two
    // points between.
    s.roads.push_back({0, 1, {{50, 0, 0}, {100, 0, 0}}, 10});
    s.roads.push_back({1, 0, {{190, 0, 60}, {150, 0, 120}, {0, 0, 120}, {-40, 0, 60}}, 10});
    s.roads.push_back({0, 1, {{-30, 0.5f, -70}, {75, 3.5f, -130}, {180, 1, -70}}, 9});
    // With -1 at both ends the loop touches no node, so the layout has four roads but only two
    // junctions.
    s.roads.push_back({-1, -1, {{400, 0, 0}, {500, 1.5f, 0}, {500, 1.5f, 100}, {400, 0, 100}}, 8});
    return s;
}

struct RoadScene : ::testing::Test {
    engine::Runtime rt;
    RoadNetwork* net = nullptr;
    void SetUp() override {
        rt.loadSceneNow("roads", [this](engine::Scene&) {
            auto* go = engine::GameObject::create("Roads");
            go->setActive(false);
            net = go->addComponent<RoadNetwork>();
            // Set while the object is still inactive, so the network already has its roads when it
            // is activated.
            net->setDesc(sampleNetwork());
            go->setActive(true);
        });
    }
    // Height of what a wheel meets below the point, or NaN.
    static float ground(Vec3 p) {
        engine::RaycastHit hit;
        // The ray starts 5 m above the point and ends 5 m below it; ground outside that span
        // counts as a miss.
        if (!engine::physics::raycast(p + Vec3{0, 5, 0}, Vec3::down(), 10, &hit)) return NAN;
        return hit.point.y;
    }
};

TEST_F(RoadScene, SurfaceIsSmoothAlongEveryLaneThroughTheJunctions) {
    const auto& layout = net->layout();
    ASSERT_EQ(layout.roads.size(), 4u);
    ASSERT_EQ(layout.junctions.size(), 2u);
    for (size_t r = 0; r < layout.roads.size(); ++r) {
        const auto& road = layout.roads[r];
        for (float lateral : {-road.halfWidth() + 0.6f, -2.5f, 0.0f, 2.5f, road.halfWidth() - 0.6f}) {
            SCOPED_TRACE("road " + std::to_string(r) + " lateral " + std::to_string(lateral));
            // From the junction centre (or the start of a loop) along the lane, 25 cm at a time.
            float prev = NAN, prevSlope = NAN;
            int misses = 0;
            for (float d = 0; d <= road.length(); d += 0.25f) {
                auto s = road.at(d);
                const Vec3 p = s.position + s.right * lateral;
                const float h = ground(p);
                if (std::isnan(h)) {
                    ++misses;
                    continue;
                }
                if (!std::isnan(prev)) {
                    const float slope = (h - prev) / 0.25f;
                    EXPECT_LT(std::abs(slope), 0.2f) << "at " << d;
                    // No steps where pieces meet: the grade changes only gradually.
                    if (!std::isnan(prevSlope)) {
                        // A 5 mm step between two samples already shifts the slope by 0.005 / 0.25
                        // = 0.02 and fails.
                        EXPECT_LT(std::abs(slope - prevSlope), 0.02f) << "at " << d;
                    }
                    prevSlope = slope;
                }
                prev = h;
            }
            // Missed samples skip the slope checks above, so a hole would go unnoticed without
            // this count.
            EXPECT_EQ(misses, 0);
        }
    }
    for (const auto& j : layout.junctions) {
        EXPECT_NEAR(ground(j.centre), j.centre.y, 1e-3f);
        EXPECT_TRUE(layout.onRoad(j.centre));
    }
}

TEST_F(RoadScene, KerbsAndPavementsStandBesideTheAsphalt) {
    const auto& road = net->layout().roads[0];
    const auto s = road.at(road.length() / 2);
    EXPECT_NEAR(ground(s.position + s.right * (road.halfWidth() - 0.2f)), s.position.y, 1e-3f);
    EXPECT_NEAR(ground(s.position + s.right * (road.halfWidth() + 1.5f)), s.position.y + 0.15f, 1e-3f);
    EXPECT_NEAR(ground(s.position - s.right * (road.halfWidth() + 1.5f)), s.position.y + 0.15f, 1e-3f);
    // Past the pavement the network lays no collider, so the ray finds nothing.
    EXPECT_TRUE(std::isnan(ground(s.position + s.right * (road.halfWidth() + 5))));
    // The pavement is solid but does not count as road.
    EXPECT_FALSE(net->layout().onRoad(s.position + s.right * (road.halfWidth() + 1.0f)));
    EXPECT_TRUE(net->layout().onRoad(s.position + s.right * (road.halfWidth() - 1.0f)));
}

}  // namespace
