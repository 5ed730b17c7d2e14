/*
 * Builds the meshes and the catalogue of the street props. A private table pairs a prop's
 * description with the function that draws it whole; the description also lists the pieces that
 * have meshes of their own. Callers look up a description by tag, then ask for meshes by name, and
 * the name alone decides between the ground marker, a whole prop and a single numbered piece. The
 * drawing functions keep no state and work in the prop's own space, with the ground at y = 0. The
 * tables are filled on first use and not changed afterwards, while a mesh is built anew on each
 * request.
 */
#include "game/world/city_props.h"

#include <cmath>
#include <functional>
#include <map>

#include "game/world/mesh_kit.h"

namespace game::world {

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::Quat;
using engine::Vec3;

namespace {

using MeshPtr = std::shared_ptr<Mesh>;

// Unscaled placement: position p plus a turn in degrees, so a quarter turn is 90. In the calls
// below a box is placed by its middle and a cylinder by its foot, which is why a box 1.1 high
// standing on the ground sits at y = 0.55 and an upright cylinder at y = 0.
Mat4 at(Vec3 p, Vec3 euler = {}) { return Mat4::trs(p, Quat::euler(euler), Vec3::one()); }

const Color kRed{0.82f, 0.13f, 0.10f, 1}, kWhite{0.94f, 0.94f, 0.92f, 1}, kYellow{0.98f, 0.78f, 0.10f, 1},
    kBlack{0.09f, 0.09f, 0.10f, 1}, kSteel{0.45f, 0.47f, 0.50f, 1}, kWood{0.66f, 0.48f, 0.28f, 1},
    kDarkWood{0.50f, 0.35f, 0.20f, 1}, kBrick{0.66f, 0.30f, 0.20f, 1}, kGlass{0.62f, 0.80f, 0.88f, 1},
    kBlue{0.14f, 0.30f, 0.62f, 1}, kGreen{0.18f, 0.46f, 0.28f, 1}, kOrange{0.95f, 0.45f, 0.08f, 1};

// The kit works on the mesh by reference, so a fill function must not keep the kit after it
// returns. The caller gets a fresh mesh that nothing here holds on to.
MeshPtr build(const std::function<void(MeshKit&)>& fill) {
    auto m = std::make_shared<Mesh>();
    MeshKit k(*m);
    fill(k);
    return m;
}

// The hoops have a radius 5 mm larger than the body; with equal radii the two surfaces would
// coincide and flicker.
void barrel(MeshKit& k) {
    k.cylinder(at({}), 0.3f, 0.9f, 12, kBlue, true);
    for (float y : {0.28f, 0.58f}) k.cylinder(at({0, y, 0}), 0.305f, 0.05f, 12, shade(kBlue, 0.7f), true);
    k.cylinder(at({0, 0.9f, 0}), 0.27f, 0.02f, 12, shade(kBlue, 0.8f));
    k.box(at({0, 0.45f, 0.305f}), {0.34f, 0.22f, 0.01f}, kYellow);
}

void parkLamp(MeshKit& k) {
    k.bevelBox(at({0, 0.25f, 0}), {0.32f, 0.5f, 0.32f}, 0.05f, shade(kSteel, 0.6f));
    k.cylinder(at({}), 0.065f, 4.2f, 8, shade(kSteel, 0.7f));
    // The lantern spans y = 4.14 to 4.56, so the 4.2 pole ends inside it and leaves no gap. The
    // roof cone starts at 4.55, just inside the top, and ends at 4.8, the height given in the
    // table.
    k.bevelBox(at({0, 4.35f, 0}), {0.5f, 0.42f, 0.5f}, 0.14f, {1.0f, 0.95f, 0.8f, 1});
    k.cone(at({0, 4.55f, 0}), 0.34f, 0.25f, 8, shade(kSteel, 0.6f));
}

// A water-filled plastic barrier: red and white sections.
void trafficBlock(MeshKit& k) {
    // Sections 0.53 wide stand 0.54 apart, which leaves a 1 cm seam. The odd index is the middle
    // one, giving red, white, red.
    for (int s = 0; s < 3; ++s)
        k.bevelBox(at({-0.54f + 0.54f * static_cast<float>(s), 0.42f, 0}), {0.53f, 0.84f, 0.48f}, 0.08f,
                   s % 2 ? kWhite : kRed);
    k.box(at({0, 0.86f, 0}), {1.5f, 0.05f, 0.2f}, shade(kRed, 0.7f));
}

void roadSign(MeshKit& k) {
    k.cylinder(at({}), 0.04f, 2.1f, 6, kSteel);
    // The 90 degree pitch lays the upright cylinder on its side, so its round face looks along z.
    k.cylinder(at({0, 2.3f, 0}, {90, 0, 0}), 0.34f, 0.04f, 16, kRed);
    k.cylinder(at({0, 2.3f, 0.005f}, {90, 0, 0}), 0.26f, 0.045f, 16, kWhite);
    k.box(at({0, 2.3f, 0.03f}), {0.36f, 0.09f, 0.01f}, kRed);
    k.box(at({0, 0.05f, 0}), {0.5f, 0.1f, 0.3f}, kBlack);
}

// A road works sign on an A-frame, with a flasher on top.
void specialSign(MeshKit& k) {
    for (float z : {-0.3f, 0.3f}) {
        // The tilt takes its sign from z, so the front and back legs lean opposite ways and form
        // the A.
        k.box(at({-0.55f, 0.8f, z}, {z > 0 ? 12.0f : -12.0f, 0, 0}), {0.06f, 1.6f, 0.06f}, kBlack);
        k.box(at({0.55f, 0.8f, z}, {z > 0 ? 12.0f : -12.0f, 0, 0}), {0.06f, 1.6f, 0.06f}, kBlack);
    }
    k.box(at({0, 1.1f, 0.2f}, {-12, 0, 0}), {1.25f, 1.1f, 0.04f}, kYellow);
    // The stripes repeat the panel's -12 degree pitch, and their centres are 3 cm further forward,
    // to lie along its face. The 45 degree roll makes them diagonal.
    for (int c = 0; c < 3; ++c)
        k.box(at({-0.35f + 0.35f * static_cast<float>(c), 1.1f, 0.23f}, {-12, 0, 45}), {0.12f, 0.5f, 0.01f}, kBlack);
    k.cylinder(at({0, 1.68f, 0.1f}), 0.1f, 0.14f, 8, kOrange);
}

void bricks(MeshKit& k) {
    k.box(at({0, 0.07f, 0}), {1.15f, 0.14f, 1.15f}, kWood);
    // A layer is 0.11 high on a 0.12 step, so a 1 cm joint shows between layers. The first runs
    // from 0.145 to 0.255, just above the pallet top at 0.14; the seventh ends at 0.975.
    for (int layer = 0; layer < 7; ++layer)
        k.box(at({0, 0.2f + 0.12f * static_cast<float>(layer), 0}), {1.05f, 0.11f, 1.05f},
              shade(kBrick, layer % 2 ? 0.9f : 1.05f));
}

// Two panes of glass leaning on a steel A-frame.
void glassRack(MeshKit& k) {
    k.box(at({0, 0.05f, 0}), {1.7f, 0.1f, 0.7f}, kSteel);
    for (float x : {-0.75f, 0.75f}) k.box(at({x, 0.85f, 0}), {0.06f, 1.6f, 0.06f}, kSteel);
    k.box(at({0, 1.65f, 0}), {1.6f, 0.06f, 0.06f}, kSteel);
    for (float z : {-0.14f, 0.14f}) {
        k.box(at({0, 0.92f, z}, {z > 0 ? -6.0f : 6.0f, 0, 0}), {1.5f, 1.55f, 0.03f}, kGlass);
        // Scaling z by 1.25 keeps its sign, so each streak moves outwards on its own side, from
        // 0.14 to 0.175, and shares the tilt of its pane.
        k.box(at({-0.3f, 1.1f, z * 1.25f}, {z > 0 ? -6.0f : 6.0f, 0, 20}), {0.08f, 0.9f, 0.01f}, kWhite);
    }
}

void door(MeshKit& k) {
    for (float x : {-0.62f, 0.62f}) k.box(at({x, 0.03f, 0}), {0.14f, 0.06f, 0.55f}, kBlack);
    for (float x : {-0.55f, 0.55f}) k.box(at({x, 1.15f, 0}), {0.1f, 2.3f, 0.14f}, kWhite);
    k.box(at({0, 2.25f, 0}), {1.2f, 0.1f, 0.14f}, kWhite);
    k.box(at({0, 1.1f, 0}), {1.0f, 2.1f, 0.06f}, kDarkWood);
    // The raised panels start at z = 0.03, exactly the front face of the 0.06 thick leaf. They and
    // the handle are on the +z side only.
    for (float y : {0.6f, 1.55f}) k.box(at({0, y, 0.035f}), {0.75f, 0.7f, 0.01f}, shade(kDarkWood, 1.2f));
    k.box(at({0.38f, 1.1f, 0.06f}), {0.08f, 0.05f, 0.06f}, kYellow);
}

void crate(MeshKit& k) {
    k.box(at({0, 0.55f, 0}), {1.1f, 1.1f, 1.1f}, kWood);
    for (int side = 0; side < 4; ++side) {
        const float yaw = 90.0f * static_cast<float>(side);
        // The yaw stands left of the translation, so the outward offset of 0.56 turns with the
        // side; in the other order the boards would all be stacked on the +z face. The boards
        // reach from 0.545 to 0.575, sunk 5 mm into the crate's face at 0.55.
        for (float y : {0.08f, 1.02f})
            k.box(at({}, {0, yaw, 0}) * Mat4::translation({0, y, 0.56f}), {1.12f, 0.14f, 0.03f}, kDarkWood);
        // The last factor rolls the brace about the middle of its face, after it has been moved
        // there.
        k.box(at({}, {0, yaw, 0}) * Mat4::translation({0, 0.55f, 0.56f}) * at({}, {0, 0, 45}), {1.2f, 0.12f, 0.03f},
              kDarkWood);
    }
}

void fence(MeshKit& k) {
    for (float x : {-1.1f, 1.1f}) {
        k.box(at({x, 0.6f, 0}), {0.1f, 1.2f, 0.1f}, kDarkWood);
        k.box(at({x, 0.04f, 0}), {0.12f, 0.08f, 0.45f}, kBlack);
    }
    // Nine planks 0.2 wide on a 0.25 step leave gaps of 5 cm, with centres from -1 to 1. They
    // start at z = 0.045, where the rails behind them end.
    for (int p = 0; p < 9; ++p)
        k.box(at({-1.0f + 0.25f * static_cast<float>(p), 0.6f, 0.06f}), {0.2f, 1.1f, 0.03f},
              shade(kWood, p % 2 ? 0.92f : 1.04f));
    for (float y : {0.3f, 0.95f}) k.box(at({0, y, 0.03f}), {2.3f, 0.1f, 0.03f}, kDarkWood);
}

void oxygenTank(MeshKit& k) {
    k.cylinder(at({}), 0.21f, 1.3f, 12, kGreen, true);
    // Each part starts where the one below ends: 1.3 + 0.12 + 0.1 gives the 1.52 height in the
    // table.
    k.cylinder(at({0, 1.3f, 0}), 0.15f, 0.12f, 12, kWhite, true);
    k.cylinder(at({0, 1.42f, 0}), 0.05f, 0.1f, 6, kSteel);
    k.box(at({0, 0.7f, 0.21f}), {0.2f, 0.3f, 0.01f}, kWhite);
}

void scaffolding(MeshKit& k) {
    for (float x : {-1.15f, 1.15f})
        for (float z : {-0.6f, 0.6f}) k.cylinder(at({x, 0, z}), 0.045f, 3.2f, 6, kSteel);
    for (float y : {0.15f, 1.6f, 3.1f}) {
        for (float z : {-0.6f, 0.6f}) k.box(at({0, y, z}), {2.35f, 0.07f, 0.07f}, kSteel);
        for (float x : {-1.15f, 1.15f}) k.box(at({x, y, 0}), {0.07f, 0.07f, 1.25f}, kSteel);
    }
    // The decks rest on the upper two rings: a rail at 1.6 tops out at 1.635, where the deck's
    // underside lies. Move the two together.
    for (float y : {1.66f, 3.16f}) k.box(at({0, y, 0}), {2.3f, 0.05f, 1.15f}, kWood);
    // At 32 degrees a 2.6 long brace spans about 2.2 across and 1.38 up, so it runs from about
    // 0.21 to 1.59 and fits between the two lower rings.
    k.box(at({0, 0.9f, 0.6f}, {0, 0, 32}), {2.6f, 0.06f, 0.06f}, kYellow);
}

// A square water tank in a steel cage on a pallet.
void waterTank(MeshKit& k) {
    k.box(at({0, 0.07f, 0}), {1.2f, 0.14f, 1.0f}, kSteel);
    k.bevelBox(at({0, 0.66f, 0}), {1.08f, 1.0f, 0.9f}, 0.08f, {0.88f, 0.92f, 0.95f, 1});
    // The middle strap and the bands below are solid slabs through the tank. They are 0.96 deep
    // against its 0.9, so 3 cm shows at front and back.
    for (float x : {-0.58f, 0.0f, 0.58f}) k.box(at({x, 0.66f, 0}), {0.04f, 1.08f, 0.96f}, kSteel);
    for (float y : {0.4f, 0.9f}) k.box(at({0, y, 0}), {1.2f, 0.04f, 0.96f}, kSteel);
    k.cylinder(at({0, 1.16f, 0}), 0.16f, 0.08f, 10, kBlue);
}

// A ring on the ground round a target, one metre across: the object is scaled to the prop.
MeshPtr marker() {
    return build([](MeshKit& k) {
        constexpr int kSegments = 28;
        for (int s = 0; s < kSegments; ++s) {
            // Dropping one segment in four leaves seven dashes of three segments. The segment
            // count must stay a multiple of 4, or the pattern breaks where the ring closes.
            if (s % 4 == 3) continue;  // dashed
            const float a0 = 2 * engine::kPi * static_cast<float>(s) / kSegments;
            const float a1 = 2 * engine::kPi * static_cast<float>(s + 1) / kSegments;
            auto p = [](float a, float r) { return Vec3{std::cos(a) * r, 0.02f, std::sin(a) * r}; };
            // The outer radius of 0.5 makes the ring one metre across, so the object's scale is
            // its diameter. The height of 0.02 in p keeps it from flickering against the ground.
            k.facet(p(a0, 0.42f), p(a0, 0.5f), p(a1, 0.5f), p(a1, 0.42f), Color::white(), Vec3::up());
        }
    });
}

// The mesh is built round its own origin and ignores the piece's centre, so whoever places it must
// apply that centre.
MeshPtr piece(const PropPiece& p) {
    return build([&](MeshKit& k) {
        if (!p.shard) {
            // The bevel follows the thinnest side, which keeps it below half of any side: 0.28 by
            // 0.85 by 0.5 gives 0.056.
            k.bevelBox(at({}), p.size, std::min({p.size.x, p.size.y, p.size.z}) * 0.2f, p.color);
            return;
        }
        // A wedge: a triangle of glass with a little thickness.
        const float hx = p.size.x * 0.5f, hy = p.size.y * 0.5f, hz = p.size.z * 0.5f;
        // The uneven factors make a lopsided splinter. A 0.7 by 0.7 piece has its corners at
        // (-0.35, -0.35), (0.35, -0.21) and (0.07, 0.35).
        const Vec3 a{-hx, -hy, 0}, b{hx, -hy * 0.6f, 0}, c{hx * 0.2f, hy, 0};
        const Vec3 front{0, 0, hz}, back{0, 0, -hz};
        k.facet(a + front, b + front, c + front, p.color, {0, 0, 1});
        k.facet(a + back, b + back, c + back, p.color, {0, 0, -1});
        const Vec3 corners[3] = {a, b, c};
        for (int e = 0; e < 3; ++e) {
            const Vec3 u = corners[e], v = corners[(e + 1) % 3];
            // The middle of an edge, seen from the origin, points outwards only because the origin
            // lies inside the triangle. Keep it inside when changing the corner factors.
            const Vec3 out = (u + v) * 0.5f;
            k.facet(u + front, v + front, v + back, u + back, shade(p.color, 0.85f), out);
        }
    });
}

PropPiece box(Vec3 centre, Vec3 size, Color color) { return {centre, size, color, false}; }
PropPiece shard(Vec3 centre, Vec3 size) { return {centre, size, kGlass, true}; }

struct Model {
    PropKind kind;
    void (*draw)(MeshKit&);
};

// Piece centres use the same space as the drawing function, so a change to a prop's shape usually
// needs its size and pieces changed too. A piece's place in its list is the number in its mesh
// name, so reordering changes what a name yields. An empty list means the prop has no piece
// meshes.
const std::vector<Model>& models() {
    static const std::vector<Model> list = {
        {{"barrel",
          "BarrelProp",
          {0.6f, 0.9f, 0.6f},
          22,
          true,
          {box({-0.15f, 0.45f, 0}, {0.28f, 0.85f, 0.5f}, kBlue),
           box({0.15f, 0.45f, 0}, {0.28f, 0.85f, 0.5f}, shade(kBlue, 0.85f)),
           box({0, 0.92f, 0}, {0.55f, 0.05f, 0.55f}, shade(kBlue, 0.8f)),
           box({0, 0.3f, 0.2f}, {0.3f, 0.3f, 0.05f}, kYellow)}},
         barrel},
        {{"park-lamp", "PoleProp", {0.32f, 4.8f, 0.32f}, 45, false, {}}, parkLamp},
        {{"traffic-block",
          "TrafficBlock",
          {1.6f, 0.88f, 0.48f},
          30,
          false,
          {box({-0.54f, 0.42f, 0}, {0.5f, 0.8f, 0.45f}, kRed), box({0, 0.42f, 0}, {0.5f, 0.8f, 0.45f}, kWhite),
           box({0.54f, 0.42f, 0}, {0.5f, 0.8f, 0.45f}, kRed)}},
         trafficBlock},
        {{"road-sign", "TrafficSigns", {0.7f, 2.65f, 0.3f}, 16, false, {}}, roadSign},
        {{"works-sign", "TrafficSignSpecial", {1.3f, 1.8f, 0.8f}, 28, false, {}}, specialSign},
        {{"bricks",
          "Bricks",
          {1.15f, 1.05f, 1.15f},
          60,
          false,
          {box({-0.3f, 0.3f, -0.3f}, {0.5f, 0.24f, 0.5f}, kBrick),
           box({0.3f, 0.3f, 0.3f}, {0.5f, 0.24f, 0.5f}, shade(kBrick, 0.9f)),
           box({0.3f, 0.6f, -0.3f}, {0.5f, 0.24f, 0.5f}, kBrick),
           box({-0.3f, 0.6f, 0.3f}, {0.5f, 0.24f, 0.5f}, shade(kBrick, 1.05f)),
           box({0, 0.85f, 0}, {0.45f, 0.2f, 0.3f}, kBrick), box({0, 0.07f, 0}, {1.1f, 0.12f, 0.3f}, kWood)}},
         bricks},
        {{"glass-rack",
          "WindowGlass",
          {1.7f, 1.75f, 0.7f},
          34,
          false,
          {shard({-0.4f, 1.3f, 0.14f}, {0.7f, 0.7f, 0.03f}), shard({0.4f, 1.3f, 0.14f}, {0.6f, 0.8f, 0.03f}),
           shard({-0.4f, 0.6f, -0.14f}, {0.7f, 0.6f, 0.03f}), shard({0.4f, 0.6f, -0.14f}, {0.8f, 0.7f, 0.03f}),
           shard({0, 0.9f, 0.14f}, {0.5f, 0.5f, 0.03f}), box({0, 1.65f, 0}, {1.5f, 0.06f, 0.06f}, kSteel)}},
         glassRack},
        {{"door",
          "Door",
          {1.3f, 2.3f, 0.55f},
          30,
          false,
          {box({-0.25f, 1.1f, 0}, {0.5f, 2.0f, 0.06f}, kDarkWood),
           box({0.25f, 1.1f, 0}, {0.5f, 2.0f, 0.06f}, kDarkWood), box({-0.55f, 1.15f, 0}, {0.1f, 2.2f, 0.14f}, kWhite),
           box({0.55f, 1.15f, 0}, {0.1f, 2.2f, 0.14f}, kWhite)}},
         door},
        {{"crate",
          "Crate",
          {1.1f, 1.1f, 1.1f},
          24,
          false,
          {box({0, 0.1f, 0}, {1.1f, 0.2f, 0.05f}, kWood), box({0, 0.4f, 0}, {1.1f, 0.2f, 0.05f}, kDarkWood),
           box({0, 0.7f, 0}, {1.1f, 0.2f, 0.05f}, kWood), box({0, 1.0f, 0}, {1.1f, 0.2f, 0.05f}, kWood),
           box({0.4f, 0.55f, 0}, {0.05f, 0.2f, 1.1f}, kDarkWood), box({-0.4f, 0.55f, 0}, {0.05f, 0.2f, 1.1f}, kWood)}},
         crate},
        {{"fence",
          "Fence",
          {2.4f, 1.2f, 0.45f},
          18,
          false,
          {box({-0.8f, 0.6f, 0}, {0.6f, 1.1f, 0.04f}, kWood), box({0, 0.6f, 0}, {0.6f, 1.1f, 0.04f}, kWood),
           box({0.8f, 0.6f, 0}, {0.6f, 1.1f, 0.04f}, shade(kWood, 0.9f)),
           box({0, 0.95f, 0}, {2.3f, 0.1f, 0.04f}, kDarkWood)}},
         fence},
        {{"oxygen-tank", "OxygenTank", {0.45f, 1.52f, 0.45f}, 32, true, {}}, oxygenTank},
        {{"scaffolding",
          "Scaffolding",
          {2.4f, 3.25f, 1.3f},
          80,
          false,
          {box({-1.15f, 1.6f, 0}, {0.09f, 3.2f, 0.09f}, kSteel), box({1.15f, 1.6f, 0}, {0.09f, 3.2f, 0.09f}, kSteel),
           box({0, 1.66f, 0}, {2.3f, 0.05f, 0.55f}, kWood), box({0, 3.16f, 0}, {2.3f, 0.05f, 0.55f}, kWood),
           box({0, 0.15f, 0.6f}, {2.35f, 0.07f, 0.07f}, kSteel), box({0, 0.9f, 0.6f}, {2.6f, 0.06f, 0.06f}, kYellow)}},
         scaffolding},
        {{"water-tank",
          "WaterTank",
          {1.2f, 1.2f, 1.0f},
          55,
          false,
          {box({-0.3f, 0.66f, 0}, {0.5f, 0.9f, 0.85f}, {0.88f, 0.92f, 0.95f, 1}),
           box({0.3f, 0.66f, 0}, {0.5f, 0.9f, 0.85f}, {0.85f, 0.9f, 0.94f, 1}),
           box({0, 0.07f, 0}, {1.2f, 0.14f, 1.0f}, kSteel), box({0, 1.16f, 0}, {1.2f, 0.05f, 0.1f}, kSteel),
           box({0, 0.4f, 0.48f}, {1.2f, 0.05f, 0.05f}, kSteel)}},
         waterTank},
    };
    return list;
}

}  // namespace

// Copies the descriptions out of the table once, in table order, and leaves the drawing functions
// private.
const std::vector<PropKind>& cityPropKinds() {
    static const std::vector<PropKind> kinds = [] {
        std::vector<PropKind> out;
        for (const Model& m : models()) out.push_back(m.kind);
        return out;
    }();
    return kinds;
}

// Needs an exact match and gives null for an unknown tag. The pointer leads into the static list,
// so it stays valid while the program runs and must not be deleted.
const PropKind* cityPropKind(const std::string& tag) {
    for (const PropKind& k : cityPropKinds())
        if (tag == k.tag) return &k;
    return nullptr;
}

// Accepts "city/marker", "city/" plus a model name, or that followed by "-piece" and a number from
// 0. Anything else gives null. Nothing is cached, so a caller that wants to share a mesh must keep
// it.
std::shared_ptr<Mesh> cityPropMesh(const std::string& name) {
    if (name == "city/marker") return marker();
    for (const Model& m : models()) {
        const std::string base = std::string("city/") + m.kind.model;
        if (name == base) return build(m.draw);
        const std::string prefix = base + "-piece";
        // A name that ends right after "-piece" has no number; it is passed over here and ends as
        // null.
        if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) continue;
        size_t k = 0;
        // Reads the number digit by digit: "12" gives 1, then 1 * 10 + 2 = 12. Any other character
        // rejects the name. The cast matters because isdigit is undefined for negative char
        // values.
        for (size_t i = prefix.size(); i < name.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(name[i]))) return nullptr;
            k = k * 10 + static_cast<size_t>(name[i] - '0');
        }
        // With four pieces, as the barrel has, 0 to 3 are valid and 4 gives null.
        return k < m.kind.pieces.size() ? piece(m.kind.pieces[k]) : nullptr;
    }
    return nullptr;
}

}  // namespace game::world
