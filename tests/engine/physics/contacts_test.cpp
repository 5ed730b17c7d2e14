/*
 * Builds small scenes, runs physics steps and checks which collision and trigger callbacks arrive,
 * in what order and with what data. Spy components record the callbacks as they come and the tests
 * read the records afterwards. Other tests cover layer filtering, mesh and heightfield ground, and
 * shape data that cannot be used. Gravity and the layer matrix are set through global functions
 * before the steps that depend on them.
 */
#include <memory>

#include "tests/engine/physics/physics_fixture.h"

#include "engine/core/mesh.h"

namespace physics_test {

using Contacts = PhysicsScene;

// The ball lands and then rests for the remainder of the 100 steps. One entry in each spy shows
// that a lasting contact is not reported as a new one.
TEST_F(Contacts, EnterReachesBothObjectsOnceWithPointsOnTheSurfaces) {
    GameObject* floor = ground(0);
    floor->setTag("Road");
    auto* floorSpy = floor->addComponent<ContactSpy>();
    auto* ball = body<SphereCollider>("Ball", {0, 3, 0}, 2);
    ball->gameObject().setTag("Player");
    auto* ballSpy = ball->gameObject().addComponent<ContactSpy>();
    steps(100);

    ASSERT_EQ(ballSpy->enters.size(), 1u);
    ASSERT_EQ(floorSpy->enters.size(), 1u);
    const Collision& onBall = ballSpy->enters[0];
    EXPECT_EQ(onBall.other(), floor);
    EXPECT_EQ(onBall.tag(), "Road");
    // The floor has a collider but no Rigidbody, so there is no body to name.
    EXPECT_EQ(onBall.rigidbody.get(), nullptr);
    ASSERT_FALSE(onBall.contacts.empty());
    for (const ContactPoint& c : onBall.contacts) {
        // Between the floor's top and the ball's bottom, however deep it went in.
        EXPECT_LE(std::abs(c.point.y), std::abs(c.separation) / 2 + 0.01f);
        EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);  // from the floor toward the ball
    }
    EXPECT_LT(onBall.relativeVelocity.y, -5.0f);  // it was falling onto the floor
    const Collision& onFloor = floorSpy->enters[0];
    EXPECT_EQ(onFloor.other(), &ball->gameObject());
    EXPECT_EQ(onFloor.tag(), "Player");
    EXPECT_EQ(otherBody(onFloor), ball);
    // Each side gets the normal from its own point of view, so the floor sees the ball's normal
    // turned round.
    EXPECT_NEAR(onFloor.contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(Contacts, NormalsPointFromTheOtherBodyTowardThisOne) {
    physics::setGravity({0, 0, 0});
    auto* a = body("A", {0, 0, 0});
    // The small offsets in y and z make the hit slightly off centre, which is why the normals are
    // checked against 0.9 and not against exactly 1.
    auto* b = body<SphereCollider>("B", {3, 0.2f, 0.1f});
    auto* spyA = a->gameObject().addComponent<ContactSpy>();
    auto* spyB = b->gameObject().addComponent<ContactSpy>();
    b->setVelocity({-4, 0, 0});
    steps(40);
    ASSERT_EQ(spyA->enters.size(), 1u);
    ASSERT_EQ(spyB->enters.size(), 1u);
    Vec3 nA = spyA->enters[0].contacts[0].normal;
    Vec3 nB = spyB->enters[0].contacts[0].normal;
    EXPECT_LT(nA.x, -0.9f);  // from B (on the right) toward A
    EXPECT_GT(nB.x, 0.9f);
    Vec3 p = spyA->enters[0].contacts[0].point;
    EXPECT_LE(std::abs(p.x - 0.5f), std::abs(spyA->enters[0].contacts[0].separation) / 2 + 0.01f);  // A's right face
}

namespace {
std::vector<std::string> g_heard;
// Both objects write into one shared list, which keeps the order between them. Separate lists for
// each object could not show who heard first.
class HearingSpy : public Component {
public:
    void onCollisionEnter(const Collision&) override { g_heard.push_back(gameObject().name); }
};
}  // namespace

// Who hears of a contact first does not hang on where the bodies lie in
// memory: the one that entered the simulation first does, though the later
// one takes the place that bodies made before the first left.
TEST_F(Contacts, TheBodyThatEnteredTheSimulationFirstHearsFirst) {
    physics::setGravity({0, 0, 0});
    std::vector<Rigidbody*> early;
    // These stand from x = 100 to 170, well clear of A and B, and only take up places in the
    // simulation ahead of A.
    for (int i = 0; i < 8; ++i) early.push_back(body("Early" + std::to_string(i), {100.0f + 10.0f * i, 0, 0}));
    auto* a = body("A", {0, 0, 0});
    // The step brings A into the simulation before B exists.
    steps(1);
    // Switching the early bodies off frees their places, so B, made next, can get one that lies
    // before A's.
    for (Rigidbody* rb : early) rb->gameObject().setActive(false);
    auto* b = body("B", {3, 0, 0});
    b->setVelocity({-4, 0, 0});
    a->gameObject().addComponent<HearingSpy>();
    b->gameObject().addComponent<HearingSpy>();
    // The list is global and would otherwise keep names from an earlier run in the same process.
    g_heard.clear();
    steps(40);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A", "B"}));
}

TEST_F(Contacts, ChildColliderJoinsTheBodyAboveAndIsNamedInContacts) {
    ground(0);
    auto* car = GameObject::create("Car");
    car->transform().setPosition({0, 2, 0});
    auto* rb = car->addComponent<Rigidbody>();
    rb->setMass(100);
    auto* bumper = GameObject::create("Bumper", car);
    // The bumper's underside is 0.5 + 0.5 / 2 = 0.75 below the car's origin, which gives the
    // resting height checked below.
    bumper->transform().setLocalPosition({0, -0.5f, 0});
    bumper->addComponent<BoxCollider>()->size = {2, 0.5f, 4};
    auto* floorSpy = engine::find("Ground")->addComponent<ContactSpy>();
    auto* carSpy = car->addComponent<ContactSpy>();
    steps(100);
    // One body: it rests on the bumper, 0.75 m above the ground.
    EXPECT_NEAR(car->transform().position().y, 0.75f, 0.03f);
    ASSERT_EQ(floorSpy->enters.size(), 1u);
    EXPECT_EQ(floorSpy->enters[0].other(), car);  // the body, not the part that touched
    EXPECT_EQ(floorSpy->enters[0].collider.get(), bumper);
    EXPECT_EQ(otherBody(floorSpy->enters[0]), rb);
    EXPECT_EQ(carSpy->enters.size(), 1u);  // the body's object hears of its child's contact
}

TEST_F(Contacts, DestroyFromACallbackHappensAtTheEndOfTheFrame) {
    // Asks for the other object's destruction and then looks at it again within the same callback,
    // where it must still be reachable.
    class Smasher : public Component {
    public:
        bool stillThere = false;
        void onCollisionEnter(const Collision& c) override {
            destroy(c.other());
            stillThere = c.other() != nullptr;
        }
    };
    ground(0);
    auto* crate = body("Crate", {0, 1, 0});
    auto* smasher = engine::find("Ground")->addComponent<Smasher>();
    // Runs whole frames because destruction is carried out at the end of a frame. The loop stops
    // as soon as the crate is gone, and from then on its pointer must not be used.
    for (int i = 0; i < 60 && engine::find("Crate"); ++i) rt.frame(1.0f / 60);
    EXPECT_TRUE(smasher->stillThere);
    EXPECT_EQ(engine::find("Crate"), nullptr);
    (void)crate;
    rt.frame(1.0f / 60);  // the world carries on without it
}

TEST_F(Contacts, TriggerEnterAndExitFireOncePerEntry) {
    physics::setGravity({0, 0, 0});
    ground(-5);  // static geometry never counts as inside a trigger
    auto* zone = GameObject::create("Zone");
    auto* box = zone->addComponent<BoxCollider>();
    box->size = {4, 4, 4};
    box->isTrigger = true;
    auto* zoneSpy = zone->addComponent<ContactSpy>();
    auto* car = body("Car", {-6, 0, 0});
    auto* carSpy = car->gameObject().addComponent<ContactSpy>();
    // The car goes through to the right and then back. The zone reaches from -2 to 2 and the car
    // is 1 wide, so they overlap while its centre is between -2.5 and 2.5, and each pass must
    // carry it out of that range.
    for (int pass = 0; pass < 2; ++pass) {
        car->setVelocity({pass == 0 ? 5.0f : -5.0f, 0, 0});
        steps(120);
    }
    EXPECT_EQ(zoneSpy->triggerEnters, (std::vector<std::string>{"Car", "Car"}));
    EXPECT_EQ(zoneSpy->triggerExits, (std::vector<std::string>{"Car", "Car"}));
    EXPECT_EQ(carSpy->triggerEnters, (std::vector<std::string>{"Zone", "Zone"}));
    EXPECT_EQ(carSpy->triggerExits, (std::vector<std::string>{"Zone", "Zone"}));
    EXPECT_TRUE(zoneSpy->enters.empty());  // a trigger blocks and collides with nothing
    EXPECT_LT(car->position().x, -5.0f);
}

TEST_F(Contacts, AVolumeNamesTheBodyThatEntersNotItsPartsOrItsOwnVolume) {
    physics::setGravity({0, 0, 0});
    auto* zone = GameObject::create("Zone");
    auto* box = zone->addComponent<BoxCollider>();
    box->size = {4, 4, 4};
    box->isTrigger = true;
    auto* zoneSpy = zone->addComponent<ContactSpy>();
    // A car whose solid part and whose own volume are untagged children.
    auto* car = GameObject::create("Car");
    car->transform().setPosition({-8, 0, 0});
    auto* rb = car->addComponent<Rigidbody>();
    GameObject::create("Body", car)->addComponent<BoxCollider>()->size = {1, 1, 2};
    auto* sensor = GameObject::create("Sensor", car)->addComponent<SphereCollider>();
    // The sensor's edge starts at x = -6 and meets the zone's face at -2 after 4 m, while the
    // solid part starts at -7.5 and needs 5.5 m. That fixes the order: the sensor under its own
    // name, then the solid part under the name of its body.
    sensor->radius = 2;
    sensor->isTrigger = true;
    rb->setVelocity({5, 0, 0});
    steps(60);
    EXPECT_EQ(zoneSpy->triggerEnters, (std::vector<std::string>{"Sensor", "Car"}));
}

TEST_F(Contacts, TriggerOnAMovingKinematicBodySeesADynamicOne) {
    physics::setGravity({0, 0, 0});
    auto* criminal = body("Criminal", {0, 0, 0}, 1000);
    criminal->setKinematic(true);
    auto* volume = GameObject::create("Volume", &criminal->gameObject());
    auto* box = volume->addComponent<SphereCollider>();
    box->radius = 3;
    box->isTrigger = true;
    // The spy sits on the body's object and not on the volume, so it also shows that a child's
    // trigger events reach the body.
    auto* spy = criminal->gameObject().addComponent<ContactSpy>();
    auto* player = body<SphereCollider>("Player", {0, 0, 10});
    steps(5);
    EXPECT_TRUE(spy->triggerEnters.empty());
    for (int i = 0; i < 50; ++i) {
        // The volume reaches 3 m and the player's radius is 0.5, so they meet once the criminal
        // passes z = 6.5, at i = 44 (6.6). The last position is 7.35, with the player still
        // inside, so no exit may come.
        criminal->transform().setPosition({0, 0, 0.15f * static_cast<float>(i)});
        steps(1);
    }
    EXPECT_EQ(spy->triggerEnters, std::vector<std::string>{"Player"});
    EXPECT_TRUE(spy->triggerExits.empty());
    (void)player;
}

TEST_F(Contacts, LayerMatrixKeepsLayersApart) {
    physics::setLayerCollision(0, 9, false);
    ground(0);
    auto* ghost = body("Ghost", {0, 2, 0});
    // Set before the first step, so the ghost never meets the ground on its former layer.
    ghost->gameObject().layer = 9;
    auto* solid = body("Solid", {3, 2, 0});
    steps(100);
    EXPECT_LT(ghost->position().y, -2.0f);
    EXPECT_NEAR(solid->position().y, 0.5f, 0.03f);
    // The matrix is global, so the pair is switched on again for later tests. The checks above are
    // EXPECTs, which carry on after a failure, so this line is still reached.
    physics::setLayerCollision(0, 9, true);
}

TEST_F(Contacts, StaticMeshAndHeightfieldCarryBodies) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Both triangles are wound so that their normals point up, toward the falling ball.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    auto* road = GameObject::create("Road");
    road->transform().setPosition({0, 1, 0});
    road->addComponent<MeshCollider>()->mesh = mesh;

    auto* hill = GameObject::create("Hill");
    hill->transform().setPosition({50, 0, 0});
    auto* hf = hill->addComponent<HeightfieldCollider>();
    hf->columns = 5;
    hf->rows = 5;
    hf->cellSize = 2;
    hf->heights.assign(25, 3.0f);
    // Index 12 is row 2, column 2 of the 5 x 5 samples. The field is centred on the object, so
    // this peak stands at x = 50, z = 0, where the ray below comes down.
    hf->heights[12] = 4.0f;  // the middle sample

    auto* onRoad = body<SphereCollider>("OnRoad", {0, 5, 0});
    // This lands in the corner cell from x = 46 to 48 and z = -4 to -2, whose four samples are all
    // 3, so the ball rests at 3 + 0.5.
    auto* onFlat = body<SphereCollider>("OnFlat", {47, 8, -3});
    steps(150);
    EXPECT_NEAR(onRoad->position().y, 1.5f, 0.05f);
    EXPECT_NEAR(onFlat->position().y, 3.5f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast({50, 10, 0}, Vec3::down(), 20, &hit));
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
    EXPECT_EQ(hit.gameObject, hill);
}

TEST_F(Contacts, BadShapeDataIsLoggedAndLeftOut) {
    auto* hill = GameObject::create("Hill");
    auto* hf = hill->addComponent<HeightfieldCollider>();
    hf->columns = 4;
    hf->rows = 4;
    // A 4 x 4 field needs 16 heights and gets 5.
    hf->heights.assign(5, 0.0f);
    GameObject::create("Empty")->addComponent<MeshCollider>();
    // The shapes are built during a step, so the messages can be looked for only after one.
    steps(1);
    EXPECT_TRUE(log::contains("HeightfieldCollider on 'Hill': 5 heights for 4 x 4"));
    EXPECT_TRUE(log::contains("MeshCollider on 'Empty': no usable mesh"));
    EXPECT_FALSE(physics::raycast({0, 10, 0}, Vec3::down(), 20));
}

}  // namespace physics_test
