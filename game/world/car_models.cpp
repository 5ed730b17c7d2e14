/*
 * Holds the measures of the cars in fixed tables and answers requests by number with a shape, a
 * livery or a paint. A car or shape number out of range is clamped to the nearest entry, while a
 * paint number wraps round its list. The shapes and liveries are what the body loft takes as
 * input; the wheels, light bar, lenses, driver and hands are built here directly, each as a new
 * mesh with its own origin and the colours baked into its vertices.
 */
#include "game/world/car_models.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/world/mesh_kit.h"

namespace game::world {

using engine::Color;
using engine::Mat4;
using engine::Quat;
using engine::Vec3;

namespace {

using E = CarExtra;

// z, bottom, belt, top, half width, roof half width; rear to front.
const std::array<CarShape, kPoliceCarCount> kPolice = {{
    {"Stratos",
     {{-2.00f, 0.30f, 0.75f, 0.85f, 0.85f, 0.80f},
      {-1.70f, 0.25f, 0.80f, 0.92f, 0.89f, 0.82f},
      {-1.15f, 0.25f, 0.82f, 1.30f, 0.89f, 0.66f},
      {-0.10f, 0.25f, 0.82f, 1.33f, 0.89f, 0.66f},
      {0.55f, 0.25f, 0.80f, 0.90f, 0.88f, 0.80f},
      {1.70f, 0.28f, 0.68f, 0.72f, 0.85f, 0.78f},
      {2.00f, 0.32f, 0.55f, 0.58f, 0.80f, 0.72f}},
     2.40f,
     1.52f,
     0.32f,
     0.24f,
     static_cast<unsigned>(E::RoofSpoiler),
     1150,
     false,
     true},
    {"Raptor",
     {{-2.70f, 0.60f, 1.20f, 1.22f, 1.00f, 0.98f},
      {-0.60f, 0.55f, 1.22f, 1.24f, 1.02f, 1.00f},
      {-0.52f, 0.55f, 1.22f, 1.95f, 1.02f, 0.86f},
      {0.85f, 0.55f, 1.22f, 1.97f, 1.02f, 0.86f},
      {1.40f, 0.55f, 1.25f, 1.32f, 1.02f, 0.96f},
      {2.45f, 0.58f, 1.18f, 1.25f, 1.00f, 0.94f},
      {2.70f, 0.62f, 1.00f, 1.15f, 0.98f, 0.92f}},
     3.55f,
     1.76f,
     0.46f,
     0.34f,
     static_cast<unsigned>(E::PickupBed),
     2300,
     true,
     true},
    {"Vanquish",
     {{-2.37f, 0.30f, 0.78f, 0.86f, 0.90f, 0.82f},
      {-1.90f, 0.27f, 0.85f, 0.95f, 0.95f, 0.84f},
      {-0.95f, 0.27f, 0.86f, 1.30f, 0.95f, 0.66f},
      {0.05f, 0.27f, 0.86f, 1.32f, 0.95f, 0.66f},
      {0.70f, 0.27f, 0.84f, 0.92f, 0.95f, 0.86f},
      {2.05f, 0.28f, 0.72f, 0.76f, 0.92f, 0.82f},
      {2.37f, 0.32f, 0.55f, 0.60f, 0.86f, 0.76f}},
     2.80f,
     1.64f,
     0.35f,
     0.26f,
     0,
     1750,
     false,
     true},
    {"Superfast",
     {{-2.37f, 0.30f, 0.80f, 0.88f, 0.92f, 0.84f},
      {-1.95f, 0.27f, 0.86f, 0.98f, 0.97f, 0.86f},
      {-1.35f, 0.27f, 0.87f, 1.26f, 0.97f, 0.66f},
      {-0.50f, 0.27f, 0.87f, 1.28f, 0.97f, 0.66f},
      {0.10f, 0.27f, 0.86f, 0.94f, 0.97f, 0.88f},
      {2.05f, 0.28f, 0.74f, 0.80f, 0.94f, 0.80f},
      {2.37f, 0.30f, 0.56f, 0.60f, 0.86f, 0.72f}},
     2.75f,
     1.68f,
     0.35f,
     0.27f,
     0,
     1650,
     false,
     true},
    {"Senna",
     {{-2.37f, 0.22f, 0.72f, 0.78f, 0.98f, 0.90f},
      {-1.60f, 0.18f, 0.80f, 0.92f, 1.00f, 0.80f},
      {-0.75f, 0.18f, 0.80f, 1.12f, 1.00f, 0.58f},
      {0.25f, 0.18f, 0.78f, 1.14f, 1.00f, 0.58f},
      {1.05f, 0.18f, 0.66f, 0.72f, 0.98f, 0.84f},
      {2.00f, 0.16f, 0.45f, 0.50f, 0.92f, 0.80f},
      {2.37f, 0.14f, 0.30f, 0.34f, 0.85f, 0.72f}},
     2.70f,
     1.72f,
     0.34f,
     0.30f,
     static_cast<unsigned>(E::BigWing),
     1200,
     false,
     true},
    {"Demon",
     {{-2.52f, 0.30f, 0.88f, 0.92f, 0.96f, 0.92f},
      {-1.85f, 0.28f, 0.92f, 0.98f, 0.98f, 0.94f},
      {-1.25f, 0.28f, 0.93f, 1.36f, 0.98f, 0.74f},
      {-0.05f, 0.28f, 0.93f, 1.38f, 0.98f, 0.74f},
      {0.55f, 0.28f, 0.92f, 1.00f, 0.98f, 0.92f},
      {2.35f, 0.30f, 0.88f, 0.95f, 0.96f, 0.90f},
      {2.52f, 0.32f, 0.62f, 0.85f, 0.94f, 0.88f}},
     2.95f,
     1.64f,
     0.36f,
     0.30f,
     static_cast<unsigned>(E::HoodScoop),
     1900,
     false,
     true},
    {"Diablo",
     {{-2.25f, 0.26f, 0.85f, 0.92f, 1.00f, 0.92f},
      {-1.55f, 0.22f, 0.88f, 0.98f, 1.02f, 0.88f},
      {-0.85f, 0.22f, 0.84f, 1.10f, 1.02f, 0.62f},
      {-0.15f, 0.22f, 0.84f, 1.11f, 1.02f, 0.62f},
      {0.70f, 0.22f, 0.70f, 0.76f, 1.00f, 0.86f},
      {2.25f, 0.22f, 0.38f, 0.42f, 0.92f, 0.80f}},
     2.65f,
     1.70f,
     0.35f,
     0.30f,
     static_cast<unsigned>(E::LowWing),
     1500,
     true,
     true},
    {"Freemont",
     {{-2.45f, 0.45f, 1.02f, 1.10f, 0.94f, 0.88f},
      {-2.30f, 0.40f, 1.05f, 1.62f, 0.96f, 0.82f},
      {0.75f, 0.40f, 1.05f, 1.68f, 0.96f, 0.82f},
      {1.35f, 0.40f, 1.02f, 1.10f, 0.96f, 0.90f},
      {2.25f, 0.42f, 0.92f, 1.00f, 0.94f, 0.88f},
      {2.45f, 0.46f, 0.70f, 0.92f, 0.92f, 0.86f}},
     2.85f,
     1.62f,
     0.38f,
     0.28f,
     static_cast<unsigned>(E::RoofRails),
     1950,
     true,
     true},
}};

// The last two entries are copies of police shapes, so the police table must stay above this one,
// where it is initialised first. Changing either police car changes its civilian twin too.
const std::array<CarShape, kTrafficShapeCount> kCivilian = {{
    {"Sedan",
     {{-2.30f, 0.32f, 0.82f, 0.90f, 0.88f, 0.82f},
      {-1.80f, 0.30f, 0.86f, 0.96f, 0.90f, 0.84f},
      {-1.05f, 0.30f, 0.88f, 1.40f, 0.90f, 0.70f},
      {0.30f, 0.30f, 0.88f, 1.42f, 0.90f, 0.70f},
      {0.95f, 0.30f, 0.86f, 0.96f, 0.90f, 0.84f},
      {2.05f, 0.32f, 0.78f, 0.82f, 0.88f, 0.80f},
      {2.30f, 0.35f, 0.60f, 0.70f, 0.84f, 0.76f}},
     2.70f,
     1.56f,
     0.33f,
     0.24f,
     0,
     1350,
     true,
     false},
    {"Van",
     {{-2.55f, 0.42f, 1.15f, 2.15f, 1.00f, 0.96f},
      {1.05f, 0.42f, 1.15f, 2.18f, 1.00f, 0.96f},
      {1.75f, 0.42f, 1.10f, 1.30f, 1.00f, 0.94f},
      {2.40f, 0.44f, 0.98f, 1.10f, 0.98f, 0.92f},
      {2.55f, 0.46f, 0.70f, 0.98f, 0.96f, 0.90f}},
     3.20f,
     1.70f,
     0.36f,
     0.26f,
     0,
     2400,
     false,
     true,
     0.1f},
    kPolice[7],
    kPolice[1],
}};

const Color kTyre{0.07f, 0.07f, 0.08f, 1};
const Color kRim{0.72f, 0.73f, 0.76f, 1};

Mat4 at(Vec3 p, Quat r = Quat::identity()) { return Mat4::trs(p, r, Vec3::one()); }

// Keep this limit equal to the one used for the body, so that the driver's eyes are placed by the
// same cabin that is drawn.
bool isCabin(const BodyStation& s) { return s.top - s.belt > 0.25f; }

}  // namespace

// Twice the largest half width of the stations: 1.78 for the Stratos. Mirrors and wings are not
// counted.
float CarShape::width() const {
    float w = 0;
    for (const BodyStation& s : stations) w = std::max(w, s.halfWidth * 2);
    return w;
}

float CarShape::roofHeight() const {
    float h = 0;
    for (const BodyStation& s : stations) h = std::max(h, s.top);
    return h;
}

float CarShape::roofZ() const {
    float sum = 0, n = 0;
    for (const BodyStation& s : stations)
        if (s.top > roofHeight() - 0.06f) sum += s.z, n += 1;
    return n > 0 ? sum / n : 0.0f;
}

// The eyes sit left of the middle, 0.22 above the highest belt of the cabin and a little behind
// the middle of the roof. For the Stratos that is {-0.36, 1.04, -0.775}.
Vec3 CarShape::driverEyes() const {
    float belt = 0;
    for (const BodyStation& s : stations)
        if (isCabin(s)) belt = std::max(belt, s.belt);
    return {-0.36f, belt + 0.22f, roofZ() - 0.15f};
}

// Returns a reference into the fixed table, so it may be kept; the same holds for civilianShape().
const CarShape& policeCarShape(int car) {
    return kPolice[static_cast<size_t>(std::clamp(car, 0, kPoliceCarCount - 1))];
}

const CarShape& civilianShape(int shape) {
    return kCivilian[static_cast<size_t>(std::clamp(shape, 0, kTrafficShapeCount - 1))];
}

Livery policeLivery(int car) {
    const Color white{0.93f, 0.94f, 0.95f, 1}, black{0.07f, 0.08f, 0.10f, 1}, blue{0.10f, 0.27f, 0.78f, 1};
    using M = LiveryMark;
    // White cars wear blue, black cars white; each car its own pattern.
    struct Pattern {
        bool white;
        unsigned marks;
    };
    // Rows are looked up by car number and must stay in the order of the police shapes.
    static const Pattern kPatterns[kPoliceCarCount] = {
        {true, M::Doors | M::CentreStripe},            // Stratos: rally stripe over the top
        {false, M::Doors | M::Bonnet},                 // Raptor
        {true, static_cast<unsigned>(M::SideStripe)},  // Vanquish: a band down each side
        {false, M::Doors | M::Roof},                   // Superfast
        {true, static_cast<unsigned>(M::LowerHalf)},   // Senna: two-tone
        {false, M::Doors | M::CentreStripe},           // Demon: a stripe over the bonnet and roof
        {true, M::Bonnet | M::SideStripe},             // Diablo
        {true, M::SideStripe | M::Roof},               // Freemont
    };
    const Pattern& p = kPatterns[static_cast<size_t>(std::clamp(car, 0, kPoliceCarCount - 1))];
    Livery lv;
    lv.police = true;
    lv.trim = {0.09f, 0.09f, 0.10f, 1};
    lv.glass = {0.11f, 0.15f, 0.22f, 1};
    // Car 1, for example, is not white: its body and roof are black, and its panel colour, used on
    // the doors and the bonnet, is white.
    lv.body = p.white ? white : black;
    lv.panel = p.white ? blue : white;
    lv.roof = lv.body;
    lv.marks = p.marks;
    return lv;
}

// Panel and roof repeat the paint, so a marking could not show in another colour.
Livery civilianLivery(Color paint) {
    Livery lv;
    lv.body = paint;
    lv.panel = paint;
    lv.roof = paint;
    lv.trim = {0.12f, 0.12f, 0.13f, 1};
    lv.glass = {0.12f, 0.16f, 0.22f, 1};
    return lv;
}

Color trafficPaint(int index) {
    static const Color kPaints[] = {
        {0.75f, 0.76f, 0.78f, 1}, {0.35f, 0.36f, 0.38f, 1}, {0.14f, 0.20f, 0.36f, 1}, {0.80f, 0.74f, 0.60f, 1},
        {0.90f, 0.90f, 0.88f, 1}, {0.12f, 0.12f, 0.13f, 1}, {0.45f, 0.10f, 0.12f, 1}, {0.30f, 0.42f, 0.34f, 1},
    };
    // The sign is dropped and the number wraps: with eight paints, 9 gives entry 1 and -3 gives
    // entry 3.
    return kPaints[static_cast<size_t>(std::abs(index)) % std::size(kPaints)];
}

Color criminalPaint(int index) {
    static const Color kPaints[] = {
        {0.85f, 0.10f, 0.08f, 1}, {0.95f, 0.75f, 0.05f, 1}, {0.10f, 0.65f, 0.25f, 1},
        {0.95f, 0.45f, 0.05f, 1}, {0.50f, 0.15f, 0.70f, 1}, {0.05f, 0.70f, 0.75f, 1},
    };
    // Wraps in the same way over six colours, so 7 gives entry 1.
    return kPaints[static_cast<size_t>(std::abs(index)) % std::size(kPaints)];
}

// The axle lies along x with the origin at the middle of the wheel. The tyre is a profile swept
// round the axle, and both faces are then built alike, mirrored by `side`.
std::shared_ptr<engine::Mesh> wheelMesh(float radius, float width) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    constexpr int kSegments = 16;
    const float R = radius, w = width * 0.5f;
    // The last segment ends at a full turn and so meets the first.
    auto around = [](int k) { return 2 * engine::kPi * static_cast<float>(k) / kSegments; };
    // The tyre, turned round the axle: a tread, rounded shoulders and the sidewalls
    // down to the rim; smooth round the wheel.
    const std::array<std::pair<float, float>, 8> profile = {{{0.66f * R, -w},
                                                             {0.9f * R, -w},
                                                             {0.985f * R, -0.8f * w},
                                                             {R, -0.45f * w},
                                                             {R, 0.45f * w},
                                                             {0.985f * R, 0.8f * w},
                                                             {0.9f * R, w},
                                                             {0.66f * R, w}}};
    for (int k = 0; k < kSegments; ++k) {
        const float a0 = around(k), a1 = around(k + 1);
        for (size_t j = 0; j + 1 < profile.size(); ++j) {
            const auto [r0, x0] = profile[j];
            const auto [r1, x1] = profile[j + 1];
            // Outward in the profile plane: the strip's direction turned a quarter.
            const float nr = x1 - x0, nx = -(r1 - r0), len = std::sqrt(nr * nr + nx * nx);
            auto point = [](float r, float x, float a) { return Vec3{x, r * std::cos(a), r * std::sin(a)}; };
            auto normal = [&](float a) { return Vec3{nx / len, nr / len * std::cos(a), nr / len * std::sin(a)}; };
            // Strip 3 is the flat tread between the shoulders, drawn a little lighter.
            const Color c = j == 3 ? shade(kTyre, 1.25f) : kTyre;
            const uint32_t i0 = kit.vertex(point(r0, x0, a0), normal(a0), c),
                           i1 = kit.vertex(point(r1, x1, a0), normal(a0), c),
                           i2 = kit.vertex(point(r1, x1, a1), normal(a1), c),
                           i3 = kit.vertex(point(r0, x0, a1), normal(a1), c);
            // Picks the winding that agrees with the outward normal.
            if (engine::dot(facetNormal(point(r0, x0, a0), point(r1, x1, a0), point(r1, x1, a1)), normal(a0)) >= 0)
                kit.quad(i0, i1, i2, i3);
            else
                kit.quad(i0, i3, i2, i1);
        }
    }
    // Each face: the rim's lip and dish, five spokes and the hub.
    const Color dish{0.22f, 0.23f, 0.26f, 1}, hub = shade(kRim, 0.75f);
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 out{side, 0, 0};
        // The lip lies almost flush with the tyre's side, and the dish is set 0.045 in, which
        // leaves room for the spokes.
        const float lipX = side * (w - 0.004f), dishX = side * (w - 0.045f);
        for (int k = 0; k < kSegments; ++k) {
            const float a0 = around(k), a1 = around(k + 1);
            auto ring = [&](float r, float x, float a) { return Vec3{x, r * std::cos(a), r * std::sin(a)}; };
            kit.facet(ring(0.66f * R, lipX, a0), ring(0.66f * R, lipX, a1), ring(0.58f * R, lipX, a1),
                      ring(0.58f * R, lipX, a0), kRim, out);
            // The wall of the dish is seen from inside the ring, so its normal points back towards
            // the axle.
            kit.facet(ring(0.58f * R, lipX, a0), ring(0.58f * R, lipX, a1), ring(0.58f * R, dishX, a1),
                      ring(0.58f * R, dishX, a0), dish, -ring(1, 0, (a0 + a1) * 0.5f));
            kit.facet(Vec3{dishX, 0, 0}, ring(0.58f * R, dishX, a0), ring(0.58f * R, dishX, a1), dish, out);
        }
        for (int s = 0; s < 5; ++s) {
            const float a = 2 * engine::kPi * static_cast<float>(s) / 5;
            // A spoke 0.46 R long centred at 0.36 R reaches from 0.13 R, inside the hub, to 0.59
            // R, just into the rim, so no gap shows at either end. Its thickness of 0.03 rests
            // exactly on the dish.
            const Vec3 mid{side * (w - 0.03f), 0.36f * R * std::cos(a), 0.36f * R * std::sin(a)};
            kit.box(Mat4::trs(mid, Quat::euler(engine::kRad2Deg * a, 0, 0), Vec3::one()), {0.03f, 0.46f * R, 0.12f * R},
                    kRim);
        }
        // The quarter turn lays the hub along the axle, facing outward on each side.
        kit.cylinder(at({dishX, 0, 0}, Quat::euler(0, 0, side > 0 ? -90.0f : 90.0f)), 0.15f * R, 0.04f, 8, hub);
    }
    return mesh;
}

std::shared_ptr<engine::Mesh> lightBarMesh(float length) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    // The origin is at the underside of the bar, so the mesh can be set straight on a surface. The
    // middle block begins at 0.06, inside the 0.08 high base, to leave no seam.
    kit.bevelBox(at({0, 0.04f, 0}), {length, 0.08f, 0.3f}, 0.02f, {0.12f, 0.12f, 0.13f, 1});
    kit.box(at({0, 0.1f, 0}), {0.16f, 0.08f, 0.22f}, {0.85f, 0.85f, 0.85f, 1});
    return mesh;
}

std::shared_ptr<engine::Mesh> lensMesh(Vec3 size, Color color) {
    auto mesh = std::make_shared<engine::Mesh>();
    // A quarter of the shortest side leaves half of it flat, so opposite bevels cannot meet even
    // on a thin lens.
    MeshKit(*mesh).bevelBox(Mat4::identity(), size, std::min({size.x, size.y, size.z}) * 0.25f, color);
    return mesh;
}

// The origin is in the head, slightly below its middle, with the body hanging beneath it.
std::shared_ptr<engine::Mesh> driverMesh() {
    const Color uniform{0.10f, 0.14f, 0.30f, 1}, skin{0.86f, 0.68f, 0.54f, 1}, cap{0.06f, 0.08f, 0.18f, 1};
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    kit.bevelBox(at({0, -0.28f, -0.05f}), {0.42f, 0.5f, 0.26f}, 0.06f, uniform);
    kit.bevelBox(at({0, 0.04f, 0}), {0.2f, 0.24f, 0.22f}, 0.05f, skin);
    kit.bevelBox(at({0, 0.18f, 0.02f}), {0.23f, 0.07f, 0.27f}, 0.02f, cap);
    for (float side : {-1.0f, 1.0f})
        kit.bevelBox(at({side * 0.2f, -0.3f, 0.2f}, Quat::euler(60, 0, 0)), {0.1f, 0.1f, 0.4f}, 0.03f, uniform);
    return mesh;
}

std::shared_ptr<engine::Mesh> drivingHandsMesh(float dashWidth) {
    const Color sleeve{0.10f, 0.14f, 0.30f, 1}, glove{0.08f, 0.08f, 0.08f, 1}, dash{0.16f, 0.16f, 0.18f, 1};
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    // The hands' object sits at the driver's eyes; the wheel is ahead and below.
    const Vec3 wheel{0, -0.3f, 0.48f};
    // The wheel's disc is tipped up to face the driver; the hub takes the same turn to stay in
    // line with it.
    const Quat tilt = Quat::euler(-70, 0, 0);
    kit.cylinder(at(wheel, tilt), 0.19f, 0.035f, 16, {0.1f, 0.1f, 0.1f, 1});
    kit.cylinder(at(wheel + Vec3{0, 0, 0.02f}, tilt), 0.05f, 0.06f, 8, {0.3f, 0.3f, 0.32f, 1});
    // The eyes are 0.36 left of the car's middle in driverEyes(), so moving the dash 0.36 to the
    // right centres it in the car.
    kit.box(at({0.36f, -0.42f, 0.62f}), {dashWidth, 0.18f, 0.35f}, dash);
    for (float side : {-1.0f, 1.0f}) {
        // The hands are 0.17 out from the middle, just within the wheel's radius of 0.19.
        const Vec3 hand = wheel + Vec3{side * 0.17f, 0.06f, -0.02f};
        kit.bevelBox(at(hand), {0.08f, 0.1f, 0.09f}, 0.02f, glove);
        // The elbow lies outward, down and back from the hand. The sleeve is a box centred between
        // the two, turned so that its length runs along the line and made as long as their
        // distance, about 0.39.
        const Vec3 elbow = hand + Vec3{side * 0.1f, -0.2f, -0.32f};
        const Vec3 mid = (hand + elbow) * 0.5f;
        const Quat along = Quat::lookRotation((hand - elbow).normalized());
        kit.bevelBox(at(mid, along), {0.09f, 0.09f, engine::distance(hand, elbow)}, 0.03f, sleeve);
    }
    return mesh;
}

}  // namespace game::world
