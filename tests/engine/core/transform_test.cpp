// Transform math with the game's conventions: x right, y up, z forward,
// Euler angles in degrees applied z, x, then y.

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

using namespace engine;

namespace {

// Compares each component on its own, so a failure names the axis that is off.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerRoundTripsAndYawTurnsForwardToRight) {
    struct Row {
        Vec3 euler;
    } rows[] = {{{0, 0, 0}}, {{10, 20, 30}}, {{350, 181, 2}}, {{45, 270, 0}}, {{0, 90, 180}}};
    for (const auto& r : rows) {
        Quat q = Quat::euler(r.euler);
        // Rotations are compared, not angles, because different Euler triples can describe the
        // same rotation.
        Quat back = Quat::euler(q.eulerAngles());
        // q and -q are the same rotation, so the sign of the dot product is dropped. A value near
        // 1 means equal.
        EXPECT_GT(std::abs(dot(q, back)), 0.99999f) << r.euler.x << "," << r.euler.y << "," << r.euler.z;
    }
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    // A negative pitch raises the nose, which the ramps in the navigation tests rely on too.
    expectNear(Quat::euler(-90, 0, 0) * Vec3::forward(), Vec3::up());
    // Gimbal lock keeps the heading.
    Vec3 e = Quat::euler(90, 30, 0).eulerAngles();
    EXPECT_NEAR(e.x, 90, 1e-2f);
    EXPECT_NEAR(e.y, 30, 1e-2f);
}

TEST(Math, LookRotationSlerpAndAngles) {
    // The direction is not of unit length, so lookRotation has to cope with that itself.
    Quat q = Quat::lookRotation({1, 0, 1});
    expectNear(q * Vec3::forward(), Vec3{1, 0, 1}.normalized());
    expectNear(q * Vec3::up(), Vec3::up());
    Quat half = slerp(Quat::identity(), Quat::euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(half.eulerAngles().y, 45, 1e-3f);
    // Goes the short way, 20 degrees up from 350. Half of it gives 360, which is not wrapped to 0.
    EXPECT_NEAR(mathf::lerpAngle(350, 10, 0.5f), 360, 1e-4f);
    // The short way from 10 to 350 is 20 degrees down, not 340 up.
    EXPECT_NEAR(mathf::deltaAngle(10, 350), -20, 1e-4f);
    expectNear(Quat::fromToRotation(Vec3::up(), {0, 0, -1}) * Vec3::up(), {0, 0, -1});
    // Opposite vectors have a zero cross product and so give no axis. The function has to pick a
    // perpendicular one.
    expectNear(Quat::fromToRotation(Vec3::up(), Vec3::down()) * Vec3::up(), Vec3::down());
}

TEST(Math, ApproximateEqualityAndMoveTowards) {
    // The tolerance lies between the two differences tried, 0.000005 and 0.00002.
    EXPECT_TRUE(approxEqual({1, 2, 3}, {1, 2, 3.000005f}));
    EXPECT_FALSE(approxEqual({1, 2, 3}, {1, 2, 3.00002f}));
    expectNear(moveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0});
    // A step of 4 over a distance of 1 stops at the target instead of passing it.
    expectNear(moveTowards({0, 0, 0}, {1, 0, 0}, 4), {1, 0, 0});
}

TEST(TransformTest, HierarchyComposesAndKeepsWorldPoseOnReparent) {
    Runtime rt;
    auto* root = GameObject::create("root");
    root->transform().setPosition({10, 0, 0});
    root->transform().setEulerAngles({0, 90, 0});
    auto* child = GameObject::create("child", root);
    child->transform().setLocalPosition({0, 0, 2});
    // The parent's yaw of 90 turns the local (0, 0, 2) into (2, 0, 0), and its position adds 10 to
    // x.
    expectNear(child->transform().position(), {12, 0, 0});
    expectNear(child->transform().forward(), Vec3::right());
    EXPECT_NEAR(child->transform().eulerAngles().y, 90, 1e-3f);

    // Leaving the parent keeps the world pose, so the local values are worked out anew. Going back
    // under root must then give the first local position again.
    child->transform().setParent(nullptr);
    expectNear(child->transform().position(), {12, 0, 0});
    EXPECT_EQ(child->transform().parent(), nullptr);
    child->transform().setParent(&root->transform());
    expectNear(child->transform().localPosition(), {0, 0, 2});
    // A cycle is refused.
    root->transform().setParent(&child->transform());
    EXPECT_EQ(root->transform().parent(), nullptr);
}

TEST(TransformTest, RotateAboutOwnAndWorldAxesAndLookAt) {
    Runtime rt;
    auto& t = GameObject::create("o")->transform();
    t.setEulerAngles({0, 0, 90});  // rolled onto its side
    t.rotate(Vec3{0, 30, 0}, Space::Self);
    // Kept as the result of turning about the object's own y axis, which the roll has laid along
    // world x.
    Quat own = t.rotation();
    t.setEulerAngles({0, 0, 90});
    t.rotate(Vec3{0, 30, 0}, Space::World);
    EXPECT_LT(std::abs(dot(own, t.rotation())), 0.9999f);  // different axes, different results
    // A world turn is applied after the rotation already there, so it stands on the left of the
    // product.
    expectNear(t.up(), Quat::euler(0, 30, 0) * (Quat::euler(0, 0, 90) * Vec3::up()));

    t.setPosition({0, 0, 0});
    t.lookAt(Vec3{0, 0, -5});
    expectNear(t.forward(), Vec3::back());
    // A half turn about the vertical line through x = 1 carries the origin to x = 2.
    t.rotateAround({1, 0, 0}, Vec3::up(), 180);
    expectNear(t.position(), {2, 0, 0});
}

TEST(TransformTest, FindBySiblingOrderAndPath) {
    Runtime rt;
    auto* root = GameObject::create("Path1");
    for (const char* n : {"a", "b", "c"}) GameObject::create(n, root);
    // child(1) is b, as children keep the order in which they were created.
    GameObject::create("deep", &root->transform().child(1)->gameObject());
    EXPECT_EQ(root->transform().find("b/deep")->gameObject().name, "deep");
    // Moves c from last to first, which shifts a and b back by one.
    root->transform().child(2)->setSiblingIndex(0);
    EXPECT_EQ(root->transform().child(0)->gameObject().name, "c");
    EXPECT_EQ(root->transform().find("missing"), nullptr);
}

}  // namespace
