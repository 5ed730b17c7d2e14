// The street scene on bare Bullet and Detour. To do the same work as our layer
// it uses what the layer uses for this scene:
//
// - Bullet: the default collision configuration, the dispatcher, a DBVT
//   broadphase and the sequential impulse solver with 10 iterations; one step
//   of 0.02 s with no substeps; static geometry pairs only with dynamic bodies
//   and kinematic bodies only with dynamic ones (the layer's groups); a
//   friction of 0.6 on every contact, no bounce; sleeping below 0.15 m/s and
//   0.15 rad/s; the layer's angular damping for its angular drag. The layer
//   also combines surface materials in a contact callback; that is its own
//   cost, and with one material here the result is the same.
// - Shapes: every body is a compound of its boxes around the centre of mass,
//   as the layer builds it; the road and the ground are the same triangle
//   meshes (quantized BVH); Bullet's default margins throughout.
// - The player car: four wheel rays a step (closest hit, GJK convex ray test,
//   the car's own body skipped) and, for each wheel on the ground, a spring
//   and damper force and one tyre force, plus air drag. That is the Bullet
//   work of our raycast wheels; the rest of our car model is arithmetic
//   (engine curve, gears, anti-roll, stability help), which counts as the
//   layer's own cost. Bullet's btRaycastVehicle is not used: it solves its
//   tyre friction with bilateral impulses per wheel, work our wheels do not
//   do, so it would measure another car.
// - Detour: the same navigation mesh tiles (built from the same road
//   triangles with the same settings, checked by hash), a dtCrowd of the same
//   capacity with the same obstacle avoidance, and the same agent parameters
//   our NavMeshAgents get on a long trip; each kinematic car follows its agent
//   and turns along its velocity as NavMeshAgent does.

#include "bench/physics/bare_street.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/physics/street_scene.h"
#include "engine/navigation/nav_builder.h"
#include "engine/navigation/nav_cache.h"

namespace street {

using engine::Quat;

namespace {

constexpr int kDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kStatic = btBroadphaseProxy::StaticFilter;
constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
// Bullet multiplies the two frictions of a contact; the layer takes their mean,
// 0.6 for every surface of this scene.
const float kFriction = std::sqrt(0.6f);
constexpr float kSleepLinear = 0.15f, kSleepAngular = 0.15f;
constexpr float kAgentAngularSpeed = 120;  // NavMeshAgent's default, degrees per second
constexpr float kAgentAcceleration = 8;    // per unit of speed, as the layer's crowd gives fast agents
constexpr float kMaxAgentRadius = 3;
constexpr int kCrowdCapacity = 64;

btVector3 bv(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion bq(Quat q) { return {q.x, q.y, q.z, q.w}; }

// Bullet keeps (1 - d)^dt of the speed each step; an angular drag keeps 1 / (1 + drag·dt).
float damping(float drag) {
    if (!(drag > 0)) return 0;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * kDt), 1.0f / kDt), 0.0f, 1.0f);
}

struct TriangleMesh {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    btCollisionObject object;

    explicit TriangleMesh(const Mesh& m) {
        for (Vec3 p : m.positions) vertices.insert(vertices.end(), {p.x, p.y, p.z});
        for (uint32_t i : m.indices) indices.push_back(static_cast<int>(i));
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(m.positions.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        part.m_vertexStride = 3 * sizeof(btScalar);
        arrays = std::make_unique<btTriangleIndexVertexArray>();
        arrays->addIndexedMesh(part, PHY_INTEGER);
        shape = std::make_unique<btBvhTriangleMeshShape>(arrays.get(), true);
        object.setCollisionShape(shape.get());
        object.setFriction(kFriction);
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object.setActivationState(ISLAND_SLEEPING);
    }
};

// A body's shape as the layer builds it: its boxes in a compound around the centre of mass.
struct BodyShape {
    btBoxShape box;
    btCompoundShape compound{false, 1};
    BodyShape(Vec3 half, const btTransform& child) : box(bv(half)) { compound.addChildShape(child, &box); }
};

struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self(self) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self;
};

struct Agent {
    btRigidBody* body = nullptr;
    int index = -1;
    int target = 0;
    bool sent = false;  // the layer's route followers first send their agents after the first step
    Quat rotation;
    Vec3 lastHeading{};
};

}  // namespace

struct BareStreet::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<TriangleMesh>> statics;
    std::vector<std::unique_ptr<BodyShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    CarSetup car;
    btRigidBody* chassis = nullptr;
    btTransform carCom = btTransform::getIdentity();
    float lastCompression[4] = {};

    dtNavMesh* navMesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    uint64_t hash = 0;
    std::vector<Agent> agents;

    ~Impl() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(&s->object);
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(navMesh);
    }

    btRigidBody* addBody(float mass, BodyShape& shape, const btTransform& pose, float angularDrag, bool kinematic) {
        btVector3 inertia(0, 0, 0);
        if (!kinematic) shape.compound.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, nullptr, &shape.compound, inertia);
        info.m_friction = kFriction;
        info.m_restitution = 0;
        info.m_linearSleepingThreshold = kSleepLinear;
        info.m_angularSleepingThreshold = kSleepAngular;
        info.m_angularDamping = kinematic ? 0 : damping(angularDrag);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get(), kKinematic, kDynamic);
        } else {
            world.addRigidBody(body.get(), kDynamic, kDynamic | kStatic | kKinematic);
        }
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    bool makeNavigation(std::string* error) {
        auto road = roadMesh();
        engine::NavGeometry g;
        for (Vec3 p : road->positions) g.addVertex(p);
        for (size_t i = 0; i + 2 < road->indices.size(); i += 3)
            g.addTriangle(static_cast<int>(road->indices[i]), static_cast<int>(road->indices[i + 1]),
                          static_cast<int>(road->indices[i + 2]), false);
        engine::NavMeshBuildSettings settings;
        settings.walkableLayers = ~(1u << kGroundLayer);
        hash = engine::navMeshHash(g, settings);
        engine::NavMeshData data;
        if (!engine::buildNavMesh(g, settings, 0, &data, error)) return false;

        navMesh = dtAllocNavMesh();
        dtNavMeshParams params{};
        std::memcpy(params.orig, data.origin, sizeof params.orig);
        params.tileWidth = data.tileWidth;
        params.tileHeight = data.tileHeight;
        params.maxTiles = data.maxTiles;
        params.maxPolys = data.maxPolys;
        if (dtStatusFailed(navMesh->init(&params))) return *error = "dtNavMesh::init failed", false;
        for (const auto& tile : data.tiles) {
            auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
            std::memcpy(copy, tile.data(), tile.size());
            if (dtStatusFailed(navMesh->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr)))
                return *error = "dtNavMesh::addTile failed", false;
        }
        query = dtAllocNavMeshQuery();
        if (dtStatusFailed(query->init(navMesh, 4096))) return *error = "dtNavMeshQuery::init failed", false;
        filter.setIncludeFlags(engine::kWalkablePolyFlag);
        filter.setExcludeFlags(0);

        crowd = dtAllocCrowd();
        if (!crowd->init(kCrowdCapacity, kMaxAgentRadius, navMesh)) return *error = "dtCrowd::init failed", false;
        dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
        avoid.velBias = 0.5f;
        avoid.adaptiveDivs = 5;
        avoid.adaptiveRings = 2;
        avoid.adaptiveDepth = 2;
        crowd->setObstacleAvoidanceParams(0, &avoid);
        *crowd->getEditableFilter(0) = filter;
        return true;
    }

    bool nearest(Vec3 p, Vec3 extents, float* out, dtPolyRef* ref) const {
        *ref = 0;
        return dtStatusSucceed(query->findNearestPoly(&p.x, &extents.x, &filter, ref, out)) && *ref;
    }

    void requestTarget(const Agent& a) {
        float at[3];
        dtPolyRef ref;
        if (nearest(corner(a.target), {2, 4, 2}, at, &ref)) crowd->requestMoveTarget(a.index, ref, at);
    }

    void addAgents() {
        auto descs = agentDescs();
        for (const AgentDesc& desc : descs) {
            Agent a;
            float at[3];
            dtPolyRef ref;
            if (!nearest(agentStart(desc), {2, 4, 2}, at, &ref)) continue;
            dtCrowdAgentParams p{};
            p.radius = kAgentRadius;
            p.height = kAgentHeight;
            p.maxAcceleration = kAgentAcceleration * desc.speed;
            p.maxSpeed = desc.speed;
            p.collisionQueryRange = std::max(kAgentRadius * 12.0f, 8.0f);
            p.pathOptimizationRange = std::max(kAgentRadius * 30.0f, desc.speed * 1.5f);
            p.separationWeight = 2;
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                            DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
            a.index = crowd->addAgent(at, &p);
            if (a.index < 0) continue;
            a.target = cornerAfter(desc.along);
            a.rotation = Quat::identity();
            const Vec3 pos{at[0], at[1], at[2]};
            shapes.push_back(std::make_unique<BodyShape>(kAgentBox * 0.5f, btTransform::getIdentity()));
            a.body = addBody(kAgentCarMass, *shapes.back(),
                             btTransform(btQuaternion::getIdentity(), bv(pos + kAgentBoxCenter)), 0, true);
            agents.push_back(a);
        }
    }

    void addCar(const CarSetup& c) {
        car = c;
        carCom.setOrigin(bv(c.centerOfMass));
        shapes.push_back(std::make_unique<BodyShape>(
            c.bodySize * 0.5f, btTransform(btQuaternion::getIdentity(), bv(c.bodyCenter - c.centerOfMass))));
        const btTransform pose(bq(Quat::euler(0, kPlayerYaw, 0)), bv(kPlayerStart));
        chassis = addBody(c.mass, *shapes.back(), pose * carCom, c.angularDrag, false);
    }

    void addProps() {
        shapes.push_back(
            std::make_unique<BodyShape>(Vec3{kPropHalf, kPropHalf, kPropHalf}, btTransform::getIdentity()));
        BodyShape& shape = *shapes.back();
        for (int i = 0; i < kProps; ++i)
            addBody(kPropMass, shape, btTransform(btQuaternion::getIdentity(), bv(propPoint(i))), 0.05f, false);
    }

    void driveCar() {
        btRigidBody& rb = *chassis;
        const btTransform com = rb.getWorldTransform();
        const btTransform pose = com * carCom.inverse();
        const btMatrix3x3& basis = pose.getBasis();
        const btVector3 up = basis.getColumn(1), fwd = basis.getColumn(2);
        const btVector3 v = rb.getLinearVelocity(), w = rb.getAngularVelocity(), c = com.getOrigin();
        const float len = car.suspension + car.wheelRadius;
        const float forward = v.dot(fwd);
        const float share = car.mass / 4;
        for (int i = 0; i < 4; ++i) {
            const btVector3 from = pose * bv(car.wheelMounts[i]);
            WheelRay ray(from, from - up * len, &rb);
            world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
            if (!ray.hasHit()) {
                lastCompression[i] = 0;
                continue;
            }
            const float distance = ray.m_closestHitFraction * len;
            const float x = std::clamp(len - distance, 0.0f, car.suspension);
            const float load = std::max(0.0f, car.spring * x + car.damper * (x - lastCompression[i]) / kDt);
            lastCompression[i] = x;
            const btVector3 hit = ray.m_hitPointWorld, n = ray.m_hitNormalWorld.normalized();
            rb.applyForce(up * load, hit - c);

            const btVector3 wheelFwd = car.wheelSteered[i] ? fwd.rotate(up, car.steerDegrees * engine::kDeg2Rad) : fwd;
            const btVector3 f = (wheelFwd - n * wheelFwd.dot(n)).normalized();
            const btVector3 s = n.cross(f).normalized();
            const btVector3 vp = v + w.cross(hit - c);
            const float limit = load * car.grip;
            const float fy = std::clamp(-vp.dot(s) * share / kDt, -limit, limit);
            float fx = car.wheelPowered[i] ? std::clamp((car.speed - forward) * car.mass, -limit, limit) : 0;
            fx -= 0.015f * load * (vp.dot(f) > 0 ? 1.0f : -1.0f);
            rb.applyForce(f * fx + s * fy, hit - c);
        }
        const float speed2 = v.length2();
        if (speed2 > 1e-4f) rb.applyCentralForce(-v.normalized() * (0.42f * speed2));
    }

    void followAgents() {
        for (Agent& a : agents) {
            const dtCrowdAgent* ca = crowd->getAgent(a.index);
            const float speed = std::sqrt(ca->vel[0] * ca->vel[0] + ca->vel[2] * ca->vel[2]);
            if (speed > 0.05f) {
                const Vec3 dir{ca->vel[0] / speed, 0, ca->vel[2] / speed};
                float turn = kAgentAngularSpeed * kDt;
                if (a.lastHeading.sqrMagnitude() > 0.5f)
                    turn += std::acos(std::clamp(engine::dot(dir, a.lastHeading), -1.0f, 1.0f)) * engine::kRad2Deg;
                a.rotation = engine::rotateTowards(a.rotation, Quat::lookRotation(dir), turn);
                a.lastHeading = dir;
            }
            const Vec3 pos{ca->npos[0], ca->npos[1], ca->npos[2]};
            a.body->setWorldTransform(btTransform(bq(a.rotation), bv(pos + a.rotation * kAgentBoxCenter)));
        }
    }

    void route() {
        for (Agent& a : agents) {
            const float* p = crowd->getAgent(a.index)->npos;
            const int next = advanceCorner(a.target, {p[0], p[1], p[2]});
            if (next == a.target && a.sent) continue;
            a.target = next;
            a.sent = true;
            requestTarget(a);
        }
    }
};

BareStreet::BareStreet() : impl_(std::make_unique<Impl>()) {}
BareStreet::~BareStreet() = default;

bool BareStreet::init(const CarSetup& car, std::string* error) {
    Impl& w = *impl_;
    w.world.setGravity(btVector3(0, -9.81f, 0));
    w.world.getSolverInfo().m_numIterations = 10;
    if (!w.makeNavigation(error)) return false;
    // In the order the layer adds them: static geometry, then the bodies as they were made.
    w.statics.push_back(std::make_unique<TriangleMesh>(*groundMesh()));
    w.statics.push_back(std::make_unique<TriangleMesh>(*roadMesh()));
    for (auto& s : w.statics) w.world.addCollisionObject(&s->object, kStatic, kDynamic);
    w.addCar(car);
    w.addAgents();
    w.addProps();
    if (w.agents.size() != static_cast<size_t>(kAgents)) return *error = "not every agent is on the mesh", false;
    return true;
}

void BareStreet::step() {
    Impl& w = *impl_;
    w.crowd->update(kDt, nullptr);
    w.followAgents();
    w.driveCar();
    w.world.stepSimulation(kDt, 0, kDt);
    w.route();
}

int BareStreet::awakeBodies() const {
    int n = 0;
    for (const auto& b : impl_->bodies)
        if (!b->isStaticOrKinematicObject() && b->isActive()) ++n;
    return n;
}

double BareStreet::meanAgentSpeed() const {
    double sum = 0;
    for (const Agent& a : impl_->agents) {
        const float* v = impl_->crowd->getAgent(a.index)->vel;
        sum += std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    }
    return impl_->agents.empty() ? 0 : sum / static_cast<double>(impl_->agents.size());
}

uint64_t BareStreet::navMeshHash() const { return impl_->hash; }

}  // namespace street
