// A scene steps the same after another scene as it does on its own: nothing
// the simulation kept for the last scene's objects changes the next one.

#include <cstring>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

// A heap of boxes thrown onto the ground and into each other: many pairs that
// start and stop touching, so that the order the simulation meets them in shows
// in the result.
void heap(Scene&) {
    auto* g = GameObject::create("Ground");
    g->transform().setPosition({0, -0.5f, 0});
    g->addComponent<BoxCollider>()->size = {60, 1, 60};
    for (int i = 0; i < 40; ++i) {
        auto* box = GameObject::create("Box" + std::to_string(i));
        const float x = static_cast<float>(i % 5) * 1.1f - 2.2f, z = static_cast<float>(i / 5 % 4) * 1.1f - 1.6f;
        box->transform().setPosition({x, 0.6f + static_cast<float>(i / 20) * 1.3f, z});
        box->transform().setRotation(Quat::euler(0, static_cast<float>(i) * 7.0f, 0));
        box->addComponent<BoxCollider>();
        auto* rb = box->addComponent<Rigidbody>();
        rb->setMass(1 + static_cast<float>(i % 3));
        rb->setVelocity({-x * 2.0f, 3.0f, -z * 2.0f});
    }
}

// Another scene first: boxes of another size that slide and tumble about,
// leaving the broadphase, its pair cache and the contact pools in use.
void other(Scene&) {
    auto* g = GameObject::create("Floor");
    g->transform().setPosition({5, -0.5f, 0});
    g->addComponent<BoxCollider>()->size = {80, 1, 80};
    for (int i = 0; i < 25; ++i) {
        auto* box = GameObject::create("Crate" + std::to_string(i));
        box->transform().setPosition({static_cast<float>(i % 5) * 0.9f, 0.4f + static_cast<float>(i / 5) * 0.8f, 0});
        box->addComponent<BoxCollider>()->size = {0.7f, 0.7f, 0.7f};
        auto* rb = box->addComponent<Rigidbody>();
        rb->setVelocity({static_cast<float>(i % 7) - 3.0f, 0, static_cast<float>(i % 4) - 1.5f});
    }
}

// Every box's pose, bit for bit, after each of `frames` frames of the heap.
std::vector<float> heapTrace(int otherFrames, int frames) {
    Runtime rt;
    physics::setGravity({0, -9.81f, 0});
    PhysicsWorld::get();
    if (otherFrames > 0) {
        rt.loadSceneNow("other", other);
        for (int i = 0; i < otherFrames; ++i) rt.frame(1.0f / 60);
    }
    rt.loadSceneNow("heap", heap);
    std::vector<float> trace;
    for (int f = 0; f < frames; ++f) {
        rt.frame(1.0f / 60);
        for (int i = 0; i < 40; ++i) {
            const Transform& t = engine::find("Box" + std::to_string(i))->transform();
            const Vec3 p = t.position();
            const Quat q = t.rotation();
            trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
    }
    return trace;
}

}  // namespace

TEST(SceneChange, ASceneStepsTheSameAfterAnotherAsAlone) {
    const std::vector<float> alone = heapTrace(0, 240);
    for (int before : {30, 200}) {
        const std::vector<float> after = heapTrace(before, 240);
        ASSERT_EQ(after.size(), alone.size());
        size_t first = alone.size();
        for (size_t i = 0; i < alone.size() && first == alone.size(); ++i)
            if (std::memcmp(&alone[i], &after[i], sizeof(float)) != 0) first = i;
        EXPECT_EQ(first, alone.size()) << "after " << before << " frames of another scene, box " << first / 7 % 40
                                       << " differs in frame " << first / 7 / 40;
    }
}

// What outlives a scene stays in the simulation: a kept box resting on a kept
// floor goes on resting there, touching it as before (no second enter), and
// meets the new scene's bodies.
TEST(SceneChange, KeptBodiesCarryOnInTheNextScene) {
    Runtime rt;
    physics::setGravity({0, -9.81f, 0});
    PhysicsWorld::get();
    rt.loadSceneNow("first", [](Scene&) {});
    auto* floor = GameObject::create("KeptFloor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->size = {20, 1, 20};
    dontDestroyOnLoad(floor);
    auto* box = GameObject::create("KeptBox");
    box->transform().setPosition({0, 0.5f, 0});
    box->addComponent<BoxCollider>();
    box->addComponent<Rigidbody>();
    auto* spy = box->addComponent<ContactSpy>();
    dontDestroyOnLoad(box);
    for (int i = 0; i < 60; ++i) rt.frame(1.0f / 60);
    ASSERT_EQ(spy->enters.size(), 1u);
    const float rest = box->transform().position().y;

    rt.loadSceneNow("second", [](Scene&) {
        auto* drop = GameObject::create("Dropped");
        drop->transform().setPosition({0, 3, 0});
        drop->addComponent<BoxCollider>();
        drop->addComponent<Rigidbody>();
    });
    for (int i = 0; i < 90; ++i) rt.frame(1.0f / 60);
    EXPECT_NEAR(box->transform().position().y, rest, 0.02f);
    ASSERT_EQ(spy->enters.size(), 2u);
    EXPECT_EQ(spy->enters[1].gameObject->name, "Dropped");
    EXPECT_NEAR(engine::find("Dropped")->transform().position().y, 1.5f, 0.05f);  // on the kept box
}

}  // namespace physics_test
