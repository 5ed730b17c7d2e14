#include "tests/engine/vehicle/vehicle_fixture.h"

#include "engine/core/registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/vehicle_camera.h"

namespace vehicle_test {

namespace {

std::shared_ptr<Mesh> boxMesh() {
    auto m = std::make_shared<Mesh>();
    // An 11 by 11 grid, 121 points, from x -0.9 to 0.9 and y 0.3 to 1.2, gives an impact many
    // vertices to move.
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) m->positions.push_back({-0.9f + 0.18f * i, 0.3f + 0.09f * j, 2.1f});  // the nose
    // Must stay the last vertex, because the dent test reads it through back().
    m->positions.push_back({0, 1.1f, -2.1f});  // far at the back
    return m;
}

}  // namespace

// The car's shell is drawn by a MeshRenderer on a child, as in the car templates.
struct Dents : VehicleScene {
    MeshRenderer* shell(CarController& c, const AssetRef<Mesh>& mesh) {
        auto* go = GameObject::create("Shell", &c.gameObject());
        auto* drawn = go->addComponent<MeshRenderer>();
        drawn->mesh = mesh;
        c.deformableParts.push_back(go);
        // The car was built before this part was in its list. Switching the controller off and on
        // lets it pick the part up; the first dent test then expects the renderer to hold a
        // different mesh.
        c.setEnabled(false);
        c.setEnabled(true);
        return drawn;
    }
};

TEST_F(Dents, HardImpactDentsTheCarsOwnMeshAndRepairRestoresIt) {
    auto shared = boxMesh();
    // Copied by value, so a write to the shared mesh cannot change the reference as well.
    const auto original = shared->positions;
    makeCar({0, 0.05f, 0}, 0, "A");
    MeshRenderer* a = shell(*car, shared);
    CarController* first = car;
    makeCar({10, 0.05f, 0}, 0, "B");
    MeshRenderer* b = shell(*car, shared);
    // Building B moved the fixture's pointer to B. Without this line drive() and damage() would
    // act on the wrong car.
    car = first;
    ASSERT_NE(a->mesh, shared);  // each car draws a copy of its own
    ASSERT_NE(a->mesh, b->mesh);

    auto* wall = GameObject::create("Wall");
    // The wall is 1 m thick, so its near face is at z 29.5, about 27.4 m ahead of the nose
    // vertices at 2.1. It spans x -5 to 5 and leaves B at x 10 clear.
    wall->transform().setPosition({0, 1, 30});
    wall->addComponent<BoxCollider>()->size = {10, 2, 1};
    run(0.5f);
    car->setSpeed(60);
    // Every control is zero, so the car coasts into the wall on the speed just set.
    drive(0, 0, 0, 0, 2);
    EXPECT_GT(car->damage(), 0.02f);
    EXPECT_LE(car->damage(), car->tuning.maxDent + 1e-4f);
    float pushed = 0;
    // The nose faces +z, so a vertex pushed inward gives a positive difference. Starting from 0
    // ignores any that moved forward.
    for (size_t i = 0; i < original.size(); ++i) pushed = std::max(pushed, original[i].z - a->mesh->positions[i].z);
    EXPECT_GT(pushed, 0.02f);                               // the nose went in
    EXPECT_EQ(a->mesh->positions.back(), original.back());  // the far back did not move
    EXPECT_EQ(shared->positions, original);                 // the shared asset is untouched
    EXPECT_EQ(b->mesh->positions, original);                // and so is the other car
    uint32_t version = a->mesh->version;
    car->repair();
    EXPECT_EQ(a->mesh->positions, original);
    // Restoring the positions is not enough: the version has to rise as well, to mark the mesh as
    // changed.
    EXPECT_GT(a->mesh->version, version);
    EXPECT_EQ(car->damage(), 0.0f);
}

TEST_F(Dents, GentleTouchLeavesNoDent) {
    auto shared = boxMesh();
    makeCar();
    MeshRenderer* a = shell(*car, shared);
    auto* wall = GameObject::create("Wall");
    // The near face is at z 7.5, about 5.4 m from the nose vertices.
    wall->transform().setPosition({0, 1, 8});
    wall->addComponent<BoxCollider>()->size = {10, 2, 1};
    run(0.5f);
    car->setSpeed(8);
    drive(0, 0, 0, 0, 3);
    EXPECT_EQ(car->damage(), 0.0f);
    EXPECT_EQ(a->mesh->positions, shared->positions);
}

using Cameras = VehicleScene;

TEST_F(Cameras, ViewsSwitchWithTheButtonAndInCarIsOne) {
    makeCar();
    auto* camObj = GameObject::create("Main Camera");
    auto* cam = camObj->addComponent<VehicleCamera>();
    run(0.5f);
    EXPECT_EQ(cam->target.get(), car);  // found the player's car by itself
    EXPECT_EQ(cam->cameraMode, VehicleCamera::kChase);
    Vec3 behind = car->transform().inverseTransformPoint(camObj->transform().position());
    EXPECT_NEAR(behind.z, -cam->distance, 0.3f);
    EXPECT_GT(behind.y, 1.0f);

    Input::setKeyHeld("C", true);
    run(0.1f);
    Input::setKeyHeld("C", false);
    run(0.1f);
    EXPECT_EQ(cam->cameraMode, VehicleCamera::kInCar);
    Vec3 seat = car->transform().inverseTransformPoint(camObj->transform().position());
    EXPECT_NEAR(distance(seat, cam->inCarOffset), 0.0f, 1e-3f);
    EXPECT_LT(angle(camObj->transform().rotation(), car->transform().rotation()), 0.5f);

    Input::setPadButton("pad:back", true);  // a pad's button
    run(0.1f);
    Input::setPadButton("pad:back", false);
    run(0.1f);
    EXPECT_EQ(cam->cameraMode, VehicleCamera::kHood);
}

TEST_F(Cameras, RotationDampingZeroHoldsTheHeading) {
    makeCar();
    auto* camObj = GameObject::create("Main Camera");
    auto* cam = camObj->addComponent<VehicleCamera>();
    run(0.5f);
    // With x first and z second, atan2 gives 0 degrees for +z and 90 for +x.
    auto headingOf = [](const Transform& t) { return std::atan2(t.forward().x, t.forward().z) * kRad2Deg; };
    float before = headingOf(camObj->transform());
    // Set after the camera has settled behind the car, so the heading being held is the one stored
    // in before.
    cam->rotationDamping = 0;
    car->transform().setRotation(Quat::euler(0, 90, 0));
    run(1);
    // Takes the heading from the positions, not the camera's rotation, so the camera must really
    // stay on the same side of the car.
    Vec3 toCar = car->transform().position() - camObj->transform().position();
    EXPECT_NEAR(std::atan2(toCar.x, toCar.z) * kRad2Deg, before, 3.0f);  // still looking north
    cam->rotationDamping = 3;
    // Damping turns the camera gradually, so it gets three seconds to come within 5 degrees of the
    // new heading.
    run(3);
    toCar = car->transform().position() - camObj->transform().position();
    EXPECT_NEAR(std::atan2(toCar.x, toCar.z) * kRad2Deg, 90.0f, 5.0f);  // swung round behind the car
}

// The chase view keeps out of a wall the car backs toward, passes through a
// prop (it gets knocked over) and the car itself; with the car on its roof
// every view keeps to the world's up and above the ground.
TEST_F(Cameras, StayOnTheCarsSideOfAWallInReverseAndAboveTheGroundOnTheRoof) {
    makeCar();
    auto* camObj = GameObject::create("Main Camera");
    auto* cam = camObj->addComponent<VehicleCamera>();
    // A tall crate, light enough to knock over, right in the camera's line.
    auto* crate = GameObject::create("Crate");
    crate->transform().setPosition({0, 1.5f, -3});
    crate->addComponent<BoxCollider>()->size = {1, 3, 1};
    crate->addComponent<Rigidbody>()->setMass(20);
    run(0.5f);
    Vec3 behind = car->transform().inverseTransformPoint(camObj->transform().position());
    EXPECT_NEAR(behind.z, -cam->distance, 0.3f) << "a prop does not push the camera in";
    destroy(crate);

    // A wall 5 m behind the car's start; the car backs up to it.
    auto* wall = GameObject::create("Wall");
    wall->transform().setPosition({0, 3, -5.5f});
    wall->addComponent<BoxCollider>()->size = {40, 6, 1};
    const float wallFace = -5.0f;
    Input::setKeyHeld("Down", true);
    for (int i = 0; i < 240; ++i) {
        rt.frame(1.0f / 60);
        const Vec3 c = camObj->transform().position();
        EXPECT_GT(c.z, wallFace) << "frame " << i << ": the camera went into the wall";
        EXPECT_GT(c.y, 0.5f) << "frame " << i;
    }
    Input::setKeyHeld("Down", false);
    EXPECT_GT(car->transform().position().z, wallFace);
    EXPECT_LT(car->transform().position().z, wallFace + 3.5f) << "the car reached the wall";
    destroy(wall);

    // On its roof.
    car->transform().setPositionAndRotation({0, 1.5f, 20}, Quat::euler(0, 30, 180));
    run(2);
    ASSERT_LT(car->transform().up().y, -0.8f);
    for (int view : {VehicleCamera::kChase, VehicleCamera::kInCar, VehicleCamera::kHood, VehicleCamera::kTop}) {
        SCOPED_TRACE(view);
        cam->cameraMode = view;
        run(0.5f);
        const Transform& c = camObj->transform();
        EXPECT_GT(c.position().y, 0.5f) << "above the ground";
        EXPECT_GT(c.up().y, 0.0f) << "not upside down with the car";
        EXPECT_NEAR(c.right().y, 0.0f, 0.05f) << "not rolled over with it: the world's up";
        EXPECT_GT(c.position().y, car->transform().position().y) << "not under the car";
    }
}

}  // namespace vehicle_test
