#pragma once
// The street scene of the physics step benchmark, as plain data that both of
// its sides build from: a square loop of road 1 km long on tessellated ground,
// one player car circling on the ground inside the loop, 31 cars driven round
// the loop by navigation agents (one fast criminal, thirty traffic cars), and
// 100 loose boxes along the roadsides.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh.h"

namespace street {

using engine::Mesh;
using engine::Vec3;

constexpr float kSide = 250;  // the loop: 4 × 250 m of road
constexpr float kRoadHalfWidth = 5;
constexpr float kDt = 0.02f;
constexpr int kTrafficCars = 30;
constexpr int kAgents = kTrafficCars + 1;  // the criminal is agent 0
constexpr int kProps = 100;
constexpr float kPropMass = 20;
constexpr float kPropHalf = 0.4f;
constexpr int kGroundLayer = 8;  // not walked by the agents: they keep to the road

// Agents' cars: a box on the ground, as the game's AI cars have.
constexpr float kAgentCarMass = 1200;
const Vec3 kAgentBox{1.8f, 1.4f, 4.2f};
const Vec3 kAgentBoxCenter{0, 0.7f, 0};
constexpr float kAgentRadius = 1;
constexpr float kAgentHeight = 2;
// An agent heads for the next corner once it is this close to the current one.
constexpr float kCornerReach = 25;

// The player car starts inside the loop, clear of the roads, and circles there.
const Vec3 kPlayerStart{125, 0.05f, 70};
constexpr float kPlayerYaw = 90;
constexpr float kPlayerKmh = 50;
constexpr float kPlayerThrottle = 0.5f;
constexpr float kPlayerSteer = 0.35f;

// A point `s` metres along the loop's centre line (the loop runs through the corners in order).
inline Vec3 loopPoint(float s) {
    s = std::fmod(s, 4 * kSide);
    if (s < 0) s += 4 * kSide;
    const int side = static_cast<int>(s / kSide);
    const float t = s - static_cast<float>(side) * kSide;
    switch (side) {
        case 0:
            return {t, 0, 0};
        case 1:
            return {kSide, 0, t};
        case 2:
            return {kSide - t, 0, kSide};
        default:
            return {0, 0, kSide - t};
    }
}

inline Vec3 corner(int k) { return loopPoint(static_cast<float>(((k % 4) + 4) % 4) * kSide); }

// The corner an agent `s` metres along the loop drives to.
inline int cornerAfter(float s) { return static_cast<int>(std::floor(std::fmod(s, 4 * kSide) / kSide)) + 1; }

// The next corner once the current target is within reach.
inline int advanceCorner(int target, Vec3 at) {
    const Vec3 c = corner(target);
    const float dx = c.x - at.x, dz = c.z - at.z;
    return dx * dx + dz * dz < kCornerReach * kCornerReach ? target + 1 : target;
}

struct AgentDesc {
    float along;  // start, metres along the loop
    float speed;  // m/s
};

inline std::vector<AgentDesc> agentDescs() {
    std::vector<AgentDesc> out;
    out.push_back({20, 30});  // the criminal, at 108 km/h
    for (int i = 0; i < kTrafficCars; ++i)
        out.push_back({45 + static_cast<float>(i) * 31.5f, 10 + static_cast<float>(i % 5) * 2});
    return out;
}

inline Vec3 agentStart(const AgentDesc& a) { return loopPoint(a.along); }

// Boxes on alternate sides of the road, 10 m apart, just above the surface.
inline Vec3 propPoint(int i) {
    const float s = static_cast<float>(i) * 10 + 5;
    const Vec3 p = loopPoint(s), q = loopPoint(s + 1);
    const Vec3 dir = (q - p).normalized();
    const Vec3 side{dir.z, 0, -dir.x};
    return p + side * (i % 2 ? 3.5f : -3.5f) + Vec3{0, kPropHalf + 0.05f, 0};
}

inline void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const auto i = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.indices.insert(m.indices.end(), {i, i + 2, i + 1, i, i + 3, i + 2});
}

// The road: strips 10 m wide in 10 m pieces along the loop.
inline std::shared_ptr<Mesh> roadMesh() {
    auto m = std::make_shared<Mesh>();
    m->path = "bench/road";
    for (float s = 0; s < 4 * kSide; s += 10) {
        const Vec3 p0 = loopPoint(s), p1 = loopPoint(s + 10);
        const Vec3 dir = (p1 - p0).normalized();
        const Vec3 side{dir.z * kRoadHalfWidth, 0, -dir.x * kRoadHalfWidth};
        addQuad(*m, p0 - side, p0 + side, p1 + side, p1 - side);
    }
    return m;
}

// The ground around and inside the loop, a little below the road, in 20 m cells.
inline std::shared_ptr<Mesh> groundMesh() {
    auto m = std::make_shared<Mesh>();
    m->path = "bench/ground";
    constexpr float kLo = -40, kCell = 20, kY = -0.05f;
    constexpr int kCells = 17;
    for (int x = 0; x < kCells; ++x)
        for (int z = 0; z < kCells; ++z) {
            const float x0 = kLo + kCell * static_cast<float>(x), z0 = kLo + kCell * static_cast<float>(z);
            addQuad(*m, {x0, kY, z0}, {x0, kY, z0 + kCell}, {x0 + kCell, kY, z0 + kCell}, {x0 + kCell, kY, z0});
        }
    return m;
}

}  // namespace street
