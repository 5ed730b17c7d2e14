/*
 * Checks rays, sphere casts and overlap tests against boxes at known heights. The expected numbers
 * come from the boxes being 1 m on a side, so each top face is half a metre above its object's
 * position. Layer masks and the trigger flag are varied to decide which box may answer.
 */
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {

using Queries = PhysicsScene;

TEST_F(Queries, RaysAndSphereCastsFindTheNearestOnTheirLayers) {
    ground(0);
    auto* low = GameObject::create("Low");
    low->transform().setPosition({0, 2, 0});
    low->addComponent<BoxCollider>();
    low->layer = 4;
    auto* high = GameObject::create("High");
    high->transform().setPosition({0, 6, 0});
    high->addComponent<BoxCollider>();
    high->layer = 5;
    auto* zone = GameObject::create("Zone");
    zone->transform().setPosition({0, 9, 0});
    auto* z = zone->addComponent<BoxCollider>();
    z->isTrigger = true;

    struct Row {
        uint32_t mask;
        bool triggers;
        const char* expected;
        float y;
    };
    const Row rows[] = {
        {kAllLayers, false, "High", 6.5f}, {kAllLayers, true, "Zone", 9.5f}, {~(1u << 5), false, "Low", 2.5f},
        {1u << 0, false, "Ground", 0.0f},  {1u << 7, false, nullptr, 0},
    };
    // All rows shoot the same ray from y = 20 through a stack of Zone, High, Low and Ground, so
    // only the mask and the flag change the answer. With bit 5 cleared, High is skipped and Low
    // answers at 2.5, a distance of 17.5.
    for (const Row& r : rows) {
        RaycastHit hit;
        bool got = physics::raycast({0, 20, 0}, Vec3::down(), 40, &hit, r.mask, r.triggers);
        ASSERT_EQ(got, r.expected != nullptr) << r.mask;
        // After a miss there is no object to read from the hit.
        if (!got) continue;
        EXPECT_EQ(hit.gameObject->name, r.expected);
        EXPECT_NEAR(hit.point.y, r.y, 1e-3f);
        EXPECT_NEAR(hit.distance, 20 - r.y, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    }
    RaycastHit hit;
    // It ends at y = 10, half a metre above the highest box.
    EXPECT_FALSE(physics::raycast({0, 20, 0}, Vec3::down(), 10, &hit));  // too short
    // The box's side is at x = 0.5, so the centre passes 0.4 m from its edge. Contact comes when
    // the centre is sqrt(0.5² - 0.4²) = 0.3 m above the top.
    ASSERT_TRUE(physics::sphereCast({0.9f, 20, 0}, 0.5f, Vec3::down(), 40, &hit, ~(1u << 5)));
    EXPECT_EQ(hit.gameObject, low);
    // It meets the box's edge 0.4 m to its side, 0.3 m above the top.
    EXPECT_NEAR(hit.distance, 20 - 2.5f - 0.3f, 0.04f);  // within the shapes' margin
    // A ray that passes beside the box misses it; a sphere of the same path does not.
    EXPECT_TRUE(physics::raycast({1.2f, 20, 0}, Vec3::down(), 40, &hit, ~(1u << 5)));
    EXPECT_EQ(hit.gameObject->name, "Ground");
}

TEST_F(Queries, OverlapSphereListsCollidersOnce) {
    ground(0);
    auto* a = body("A", {0, 0.5f, 0});
    auto* b = body("B", {5, 0.5f, 0});
    b->gameObject().layer = 3;
    steps(1);
    auto found = physics::overlapSphere({0, 1, 0}, 1.5f);
    ASSERT_EQ(found.size(), 2u);  // the ground and A
    // The ground is within reach here too, but the mask leaves only B's layer.
    auto masked = physics::overlapSphere({5, 1, 0}, 1.0f, 1u << 3);
    ASSERT_EQ(masked.size(), 1u);
    EXPECT_EQ(&masked[0]->gameObject(), &b->gameObject());
    (void)a;
}

TEST_F(Queries, BadRaysAreRefused) {
    ground(0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(physics::raycast({nan, 1, 0}, Vec3::down(), 10));
    EXPECT_FALSE(physics::raycast({0, 1, 0}, Vec3::zero(), 10));
    // An infinite length is accepted, unlike a NaN origin or a direction of zero length.
    EXPECT_TRUE(physics::raycast({0, 1, 0}, Vec3::down(), std::numeric_limits<float>::infinity()));
}

}  // namespace physics_test
