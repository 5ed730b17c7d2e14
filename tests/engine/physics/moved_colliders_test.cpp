// Colliders moved, turned, scaled or reparented by game code take effect at the
// next physics step without being told; moving a whole body changes none of
// its shapes.

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {

using MovedColliders = PhysicsScene;

namespace {

// What a ray straight down at x (z = 0) meets first.
RaycastHit hitAt(float x) {
    RaycastHit hit;
    if (!physics::raycast({x, 20, 0}, Vec3::down(), 40, &hit)) hit = {};
    return hit;
}

}  // namespace

TEST_F(MovedColliders, ABodysChildColliderFollowsItsTransform) {
    auto* root = GameObject::create("Body");
    root->transform().setPosition({0, 5, 0});
    auto* rb = root->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    root->addComponent<BoxCollider>();
    auto* part = GameObject::create("Part", root);
    part->transform().setLocalPosition({3, 0, 0});
    part->addComponent<BoxCollider>();
    steps(1);
    ASSERT_EQ(hitAt(3).gameObject, part);

    part->transform().setLocalPosition({6, 0, 0});
    steps(1);
    EXPECT_EQ(hitAt(3).gameObject, nullptr);
    EXPECT_EQ(hitAt(6).gameObject, part);
    EXPECT_EQ(hitAt(0).gameObject, root);

    part->transform().setLocalScale({1, 4, 1});  // 4 m tall
    steps(1);
    EXPECT_NEAR(hitAt(6).point.y, 7.0f, 1e-3f);

    part->transform().setLocalRotation(Quat::euler(0, 0, 90));  // lying along x, from 4 to 8
    steps(1);
    EXPECT_EQ(hitAt(7.5f).gameObject, part);
    EXPECT_NEAR(hitAt(7.5f).point.y, 5.5f, 1e-3f);
    EXPECT_EQ(hitAt(7.5f).rigidbody, rb);

    // Taken from the body it is static geometry where it was left.
    part->transform().setParent(nullptr);
    rb->setVelocity({0, 0, 10});
    steps(10);
    EXPECT_EQ(hitAt(7.5f).gameObject, part);
    EXPECT_EQ(hitAt(7.5f).rigidbody, nullptr);
    EXPECT_EQ(hitAt(0).gameObject, nullptr);  // the body has flown on without it
}

TEST_F(MovedColliders, AKinematicBodyMovedEveryStepKeepsItsShapeAndItsContact) {
    physics::setGravity({0, 0, 0});
    auto* mover = GameObject::create("Mover");
    auto* rb = mover->addComponent<Rigidbody>();
    rb->setKinematic(true);
    auto* blade = GameObject::create("Blade", mover);
    blade->transform().setLocalPosition({0, 0, 0.5f});
    blade->addComponent<BoxCollider>()->size = {2, 1, 0.2f};
    auto* spy = mover->addComponent<ContactSpy>();
    auto* crate = body("Crate", {0, 0, 1.2f});
    steps(1);
    for (int i = 1; i <= 40; ++i) {
        mover->transform().setPosition({0, 0, 0.1f * static_cast<float>(i)});
        steps(1);
    }
    // Pushed all the way by the blade, which it touched once and never let go.
    EXPECT_GT(crate->position().z, 4.5f);
    EXPECT_GT(crate->velocity().z, 3.0f);
    EXPECT_EQ(spy->enters.size(), 1u);
}

TEST_F(MovedColliders, StaticGeometryScaledOrPutBelowABodyIsRebuilt) {
    auto* wall = GameObject::create("Wall");
    wall->transform().setPosition({0, 0.5f, 0});
    wall->addComponent<BoxCollider>();
    steps(1);
    ASSERT_NEAR(hitAt(0).point.y, 1.0f, 1e-3f);
    wall->transform().setLocalScale({1, 3, 1});
    steps(1);
    EXPECT_NEAR(hitAt(0).point.y, 2.0f, 1e-3f);

    auto* cart = GameObject::create("Cart");
    cart->transform().setPosition({0, 10, 0});
    auto* rb = cart->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    cart->addComponent<BoxCollider>();
    wall->transform().setParent(&cart->transform());
    steps(1);
    EXPECT_EQ(hitAt(0).gameObject, cart);
    rb->setVelocity({10, 0, 0});
    steps(10);
    EXPECT_EQ(hitAt(0).gameObject, nullptr);  // the wall went with the cart
    EXPECT_EQ(hitAt(2).rigidbody, rb);
}

// Static geometry is not walked each step: a move reaches it through its
// transform, among many colliders that stay put, whether the collider's own
// object or an object above it was moved.
TEST_F(MovedColliders, StaticGeometryMovedByCodeIsMetWhereItNowStands) {
    for (int i = 0; i < 40; ++i) {
        auto* still = GameObject::create("Still");
        still->transform().setPosition({-20.0f - 2 * static_cast<float>(i), 0.5f, 0});
        still->addComponent<BoxCollider>();
    }
    auto* wall = GameObject::create("Wall");
    wall->transform().setPosition({0, 0.5f, 0});
    wall->addComponent<BoxCollider>();
    auto* holder = GameObject::create("Holder");  // no collider of its own
    auto* post = GameObject::create("Post");
    post->transform().setParent(&holder->transform());
    post->transform().setLocalPosition({0, 0.5f, 3});
    post->addComponent<BoxCollider>();
    steps(1);
    ASSERT_EQ(hitAt(0).gameObject, wall);

    wall->transform().setPosition({6, 0.5f, 0});
    holder->transform().setPosition({10, 0, -3});  // the post comes to (10, 0.5, 0)
    steps(1);
    EXPECT_EQ(hitAt(0).gameObject, nullptr);
    EXPECT_EQ(hitAt(6).gameObject, wall);
    EXPECT_EQ(hitAt(10).gameObject, post);
    EXPECT_EQ(hitAt(-20).gameObject->name, "Still");

    // A body dropped on it lands on its new top, not through it.
    auto* crate = body("Crate", {6, 3, 0});
    steps(100);
    EXPECT_NEAR(crate->transform().position().y, 1.5f, 0.05f);

    // Moved and then destroyed (at the end of the frame) before a step
    // looks: the step carries on.
    class Mover : public Component {
    public:
        GameObject* holder = nullptr;
        GameObject* post = nullptr;
        void update() override {
            if (!post) return;
            holder->transform().setPosition({0, 0, -10});
            destroy(post);
            post = nullptr;
        }
    };
    auto* mover = holder->addComponent<Mover>();
    mover->holder = holder;
    mover->post = post;
    wall->transform().setPosition({0, 0.5f, 0});
    rt.frame(1.0f / 60);
    steps(1);
    EXPECT_EQ(hitAt(0).gameObject, wall);
    EXPECT_EQ(hitAt(10).gameObject, nullptr);
}

}  // namespace physics_test
