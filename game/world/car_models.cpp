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
      {-0.85f, 0.22f, 0.88f, 1.10f, 1.02f, 0.62f},
      {-0.15f, 0.22f, 0.86f, 1.11f, 1.02f, 0.62f},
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
     true},
    kPolice[7],
    kPolice[1],
}};

const Color kTyre{0.07f, 0.07f, 0.08f, 1};
const Color kRim{0.72f, 0.73f, 0.76f, 1};
const Color kHeadlight{1.0f, 0.97f, 0.85f, 1};
const Color kTaillight{0.85f, 0.06f, 0.05f, 1};

Mat4 at(Vec3 p, Quat r = Quat::identity()) { return Mat4::trs(p, r, Vec3::one()); }

// Points round a cross-section, right side bottom to top, then the left side top to bottom.
std::array<Vec3, 8> ring(const BodyStation& s) {
    const float lower = s.bottom + 0.4f * (s.belt - s.bottom);
    return {{{s.halfWidth * 0.88f, s.bottom, s.z},
             {s.halfWidth, lower, s.z},
             {s.halfWidth * 0.99f, s.belt, s.z},
             {s.topHalfWidth, s.top, s.z},
             {-s.topHalfWidth, s.top, s.z},
             {-s.halfWidth * 0.99f, s.belt, s.z},
             {-s.halfWidth, lower, s.z},
             {-s.halfWidth * 0.88f, s.bottom, s.z}}};
}

bool isCabin(const BodyStation& s) { return s.top - s.belt > 0.25f; }

void body(MeshKit& kit, const CarShape& shape, const Livery& lv) {
    const auto& st = shape.stations;
    for (size_t i = 0; i + 1 < st.size(); ++i) {
        const BodyStation &a = st[i], &b = st[i + 1];
        const auto ra = ring(a), rb = ring(b);
        const bool glassy = isCabin(a) || isCabin(b);
        const bool slope = std::abs(a.top - b.top) > 0.15f;
        const bool doors = glassy && !(shape.extras & static_cast<unsigned>(E::PickupBed) && !isCabin(a));
        for (int k = 0; k < 8; ++k) {
            Color c = lv.body;
            switch (k) {
                case 0:
                case 6:
                case 7:
                    c = lv.trim;
                    break;
                case 1:
                case 5:
                    c = doors ? lv.panel : lv.body;
                    break;
                case 2:
                case 4:
                    c = glassy ? lv.glass : lv.body;
                    break;
                case 3:
                    c = glassy && slope ? lv.glass : glassy ? lv.roof : lv.body;
                    if ((shape.extras & static_cast<unsigned>(E::PickupBed)) && i == 0) c = shade(lv.trim, 1.6f);
                    break;
            }
            const Vec3 p0 = ra[static_cast<size_t>(k)], p1 = ra[static_cast<size_t>((k + 1) % 8)];
            const Vec3 q0 = rb[static_cast<size_t>(k)], q1 = rb[static_cast<size_t>((k + 1) % 8)];
            const Vec3 mid = (p0 + p1 + q0 + q1) * 0.25f;
            const Vec3 axis{0, (a.bottom + a.top + b.bottom + b.top) * 0.25f, mid.z};
            kit.facet(p0, p1, q1, q0, c, mid - axis);
        }
    }
    // The ends: the tail with its lights, the nose with its grille and lamps.
    for (bool front : {false, true}) {
        const BodyStation& s = front ? st.back() : st.front();
        const auto r = ring(s);
        const Vec3 out{0, 0, front ? 1.0f : -1.0f};
        const Vec3 centre{0, (s.bottom + s.top) * 0.5f, s.z};
        for (int k = 0; k < 8; ++k)
            kit.facet(centre, r[static_cast<size_t>(k)], r[static_cast<size_t>((k + 1) % 8)], front ? lv.trim : lv.body,
                      out);
        const float y0 = s.bottom + 0.55f * (s.belt - s.bottom), y1 = s.belt - 0.02f;
        const float z = s.z + out.z * 0.01f;
        for (float side : {-1.0f, 1.0f}) {
            const float x0 = side * (s.halfWidth * 0.55f), x1 = side * (s.halfWidth * 0.92f);
            kit.facet({x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, front ? kHeadlight : kTaillight, out);
        }
        // Bumper.
        kit.bevelBox(at({0, s.bottom + 0.12f, s.z + out.z * 0.06f}), {s.halfWidth * 1.9f, 0.2f, 0.16f}, 0.04f, lv.trim);
    }
    // Mirrors at the base of the windscreen.
    for (size_t i = 1; i < st.size(); ++i)
        if (isCabin(st[i - 1]) && !isCabin(st[i])) {
            for (float side : {-1.0f, 1.0f})
                kit.bevelBox(at({side * (st[i].halfWidth + 0.08f), st[i].belt + 0.1f, st[i].z - 0.1f}),
                             {0.14f, 0.1f, 0.08f}, 0.02f, lv.body);
            break;
        }
}

void extras(MeshKit& kit, const CarShape& shape, const Livery& lv) {
    const auto& st = shape.stations;
    const BodyStation& tail = st.front();
    const Color dark = shade(lv.trim, 1.2f);
    if (shape.extras & static_cast<unsigned>(E::RoofSpoiler)) {
        const BodyStation& deck = st[1];
        kit.bevelBox(at({0, deck.top + 0.14f, tail.z + 0.2f}), {deck.topHalfWidth * 1.9f, 0.05f, 0.32f}, 0.02f,
                     lv.body);
        for (float side : {-0.6f, 0.6f})
            kit.box(at({side * deck.topHalfWidth, deck.top + 0.06f, tail.z + 0.2f}), {0.05f, 0.14f, 0.12f}, dark);
    }
    if (shape.extras & static_cast<unsigned>(E::BigWing)) {
        kit.bevelBox(at({0, 1.32f, tail.z + 0.22f}, Quat::euler(-8, 0, 0)), {1.9f, 0.06f, 0.46f}, 0.02f, dark);
        for (float side : {-1.0f, 1.0f}) {
            kit.box(at({side * 0.55f, 1.05f, tail.z + 0.25f}), {0.05f, 0.5f, 0.16f}, dark);
            kit.box(at({side * 0.95f, 1.28f, tail.z + 0.22f}), {0.02f, 0.22f, 0.5f}, lv.body);
        }
    }
    if (shape.extras & static_cast<unsigned>(E::LowWing)) {
        kit.bevelBox(at({0, tail.top + 0.16f, tail.z + 0.15f}), {1.6f, 0.05f, 0.3f}, 0.02f, lv.body);
        for (float side : {-0.5f, 0.5f})
            kit.box(at({side * 1.2f, tail.top + 0.07f, tail.z + 0.15f}), {0.05f, 0.14f, 0.1f}, dark);
    }
    if (shape.extras & static_cast<unsigned>(E::HoodScoop)) {
        const BodyStation& hood = st[st.size() - 2];
        kit.bevelBox(at({0, hood.top + 0.05f, hood.z - 0.7f}), {0.62f, 0.14f, 0.8f}, 0.05f, dark);
    }
    if (shape.extras & static_cast<unsigned>(E::PickupBed)) {
        const BodyStation &a = st[0], &b = st[1];
        for (float side : {-1.0f, 1.0f})
            kit.box(at({side * (a.halfWidth - 0.05f), a.top + 0.06f, (a.z + b.z) * 0.5f}), {0.08f, 0.12f, b.z - a.z},
                    lv.body);
        kit.box(at({0, a.top + 0.06f, a.z + 0.05f}), {a.halfWidth * 2, 0.12f, 0.08f}, lv.body);
    }
    if (shape.extras & static_cast<unsigned>(E::RoofRails)) {
        const float z0 = st[1].z, z1 = st[2].z;
        for (float side : {-1.0f, 1.0f})
            kit.box(at({side * (st[1].topHalfWidth - 0.1f), shape.roofHeight() + 0.05f, (z0 + z1) * 0.5f}),
                    {0.05f, 0.06f, (z1 - z0) * 0.8f}, dark);
    }
}

}  // namespace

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

Vec3 CarShape::driverEyes() const {
    float belt = 0;
    for (const BodyStation& s : stations)
        if (isCabin(s)) belt = std::max(belt, s.belt);
    return {-0.36f, belt + 0.22f, roofZ() - 0.15f};
}

const CarShape& policeCarShape(int car) {
    return kPolice[static_cast<size_t>(std::clamp(car, 0, kPoliceCarCount - 1))];
}

const CarShape& civilianShape(int shape) {
    return kCivilian[static_cast<size_t>(std::clamp(shape, 0, kTrafficShapeCount - 1))];
}

Livery policeLivery(int car) {
    const Color white{0.93f, 0.94f, 0.95f, 1}, black{0.08f, 0.09f, 0.11f, 1}, blue{0.10f, 0.25f, 0.70f, 1};
    Livery lv;
    lv.police = true;
    lv.trim = {0.10f, 0.10f, 0.11f, 1};
    lv.glass = {0.10f, 0.14f, 0.20f, 1};
    // White cars wear blue doors, black cars white ones.
    const bool whiteCar = car % 2 == 0;
    lv.body = whiteCar ? white : black;
    lv.panel = whiteCar ? blue : white;
    lv.roof = whiteCar ? white : black;
    return lv;
}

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
    return kPaints[static_cast<size_t>(std::abs(index)) % std::size(kPaints)];
}

Color criminalPaint(int index) {
    static const Color kPaints[] = {
        {0.85f, 0.10f, 0.08f, 1}, {0.95f, 0.75f, 0.05f, 1}, {0.10f, 0.65f, 0.25f, 1},
        {0.95f, 0.45f, 0.05f, 1}, {0.50f, 0.15f, 0.70f, 1}, {0.05f, 0.70f, 0.75f, 1},
    };
    return kPaints[static_cast<size_t>(std::abs(index)) % std::size(kPaints)];
}

std::shared_ptr<engine::Mesh> carBodyMesh(const CarShape& shape, const Livery& livery) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    body(kit, shape, livery);
    extras(kit, shape, livery);
    return mesh;
}

std::shared_ptr<engine::Mesh> wheelMesh(float radius, float width) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    const Quat side = Quat::euler(0, 0, 90);  // the cylinder's y onto the axle
    kit.cylinder(at({width * 0.5f, 0, 0}, side), radius, width, 14, kTyre, true);
    kit.cylinder(at({width * 0.5f + 0.01f, 0, 0}, side), radius * 0.62f, width + 0.02f, 10, kRim);
    kit.cylinder(at({width * 0.5f + 0.02f, 0, 0}, side), radius * 0.2f, width + 0.04f, 6, shade(kRim, 0.6f));
    return mesh;
}

std::shared_ptr<engine::Mesh> lightBarMesh(float length) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    kit.bevelBox(at({0, 0.04f, 0}), {length, 0.08f, 0.3f}, 0.02f, {0.12f, 0.12f, 0.13f, 1});
    kit.box(at({0, 0.1f, 0}), {0.16f, 0.08f, 0.22f}, {0.85f, 0.85f, 0.85f, 1});
    return mesh;
}

std::shared_ptr<engine::Mesh> lensMesh(Vec3 size, Color color) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit(*mesh).bevelBox(Mat4::identity(), size, std::min({size.x, size.y, size.z}) * 0.25f, color);
    return mesh;
}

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
    const Quat tilt = Quat::euler(-70, 0, 0);
    kit.cylinder(at(wheel, tilt), 0.19f, 0.035f, 16, {0.1f, 0.1f, 0.1f, 1});
    kit.cylinder(at(wheel + Vec3{0, 0, 0.02f}, tilt), 0.05f, 0.06f, 8, {0.3f, 0.3f, 0.32f, 1});
    kit.box(at({0.36f, -0.42f, 0.62f}), {dashWidth, 0.18f, 0.35f}, dash);
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 hand = wheel + Vec3{side * 0.17f, 0.06f, -0.02f};
        kit.bevelBox(at(hand), {0.08f, 0.1f, 0.09f}, 0.02f, glove);
        const Vec3 elbow = hand + Vec3{side * 0.1f, -0.2f, -0.32f};
        const Vec3 mid = (hand + elbow) * 0.5f;
        const Quat along = Quat::lookRotation((hand - elbow).normalized());
        kit.bevelBox(at(mid, along), {0.09f, 0.09f, engine::distance(hand, elbow)}, 0.03f, sleeve);
    }
    return mesh;
}

}  // namespace game::world
