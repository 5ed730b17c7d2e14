/*
 * Builds the game's meshes from code when they are first asked for by name, and finds materials by
 * name. generatedMesh looks in its cache and, on a miss, calls make, which reads the name's
 * prefix, then any numbers and part in it, and hands over to the car, city or showroom builders or
 * to a table of small builders above it. The names are the whole interface, so a change to a
 * prefix must be made in its parsing too. Meshes are shared, so a change to one shows in every
 * object that uses it.
 */
#include "game/world/world_assets.h"

#include <functional>
#include <map>
#include <mutex>

#include "game/world/car_models.h"
#include "game/world/city_props.h"
#include "game/world/mesh_kit.h"
#include "game/world/showroom_meshes.h"
#include "game/world/world_materials.h"

namespace game::world {

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::Quat;
using engine::Vec3;

namespace {

using MeshPtr = std::shared_ptr<Mesh>;

// A placement without scaling; angles are in degrees.
Mat4 at(Vec3 p, Vec3 euler = {}) { return Mat4::trs(p, Quat::euler(euler), Vec3::one()); }

const Color kOrange{0.95f, 0.42f, 0.08f, 1}, kWhite{0.95f, 0.95f, 0.95f, 1}, kYellow{0.98f, 0.80f, 0.10f, 1},
    kBlack{0.08f, 0.08f, 0.09f, 1}, kRed{0.82f, 0.12f, 0.10f, 1};

MeshPtr cone() {
    auto m = std::make_shared<Mesh>();
    MeshKit k(*m);
    k.box(at({0, 0.025f, 0}), {0.5f, 0.05f, 0.5f}, kBlack);
    k.cone(at({0, 0.05f, 0}), 0.2f, 0.72f, 10, kOrange);
    // The band is slightly wider than the cone at its lower edge (0.115 against about 0.108), so
    // it stands out from the orange instead of sinking into it.
    k.cylinder(at({0, 0.38f, 0}), 0.115f, 0.12f, 10, kWhite);
    return m;
}

MeshPtr barrier() {
    auto m = std::make_shared<Mesh>();
    MeshKit k(*m);
    for (float x : {-0.85f, 0.85f}) {
        k.box(at({x, 0.5f, 0}), {0.08f, 1.0f, 0.08f}, kWhite);
        k.box(at({x, 0.03f, 0}), {0.1f, 0.06f, 0.6f}, kBlack);
    }
    // Six planks 0.3 wide with centres from -0.75 to 0.75 fill the span from -0.9 to 0.9 without a
    // gap, red first.
    for (int s = 0; s < 6; ++s)
        k.box(at({-0.9f + 0.3f * static_cast<float>(s) + 0.15f, 0.85f, 0}), {0.3f, 0.22f, 0.05f},
              s % 2 ? kWhite : kRed);
    return m;
}

MeshPtr barrel() {
    auto m = std::make_shared<Mesh>();
    MeshKit k(*m);
    k.cylinder(at({}), 0.36f, 0.95f, 12, kOrange, true);
    // The bands are 5 mm wider than the barrel so that the two surfaces do not coincide and
    // flicker.
    for (float y : {0.3f, 0.6f}) k.cylinder(at({0, y, 0}), 0.365f, 0.1f, 12, kWhite, true);
    return m;
}

// A wedge that rises along +z, striped yellow and black across its slope.
MeshPtr kicker() {
    auto m = std::make_shared<Mesh>();
    MeshKit k(*m);
    constexpr float w = 4.5f, h = 1.6f, len = 7.0f;
    constexpr int kStripes = 7;
    for (int s = 0; s < kStripes; ++s) {
        // Each stripe is 1 m long and rises about 0.23 m. One stripe's end is worked out just as
        // the next one's start, so they meet on the slope.
        const float z0 = len * static_cast<float>(s) / kStripes, z1 = len * static_cast<float>(s + 1) / kStripes;
        const float y0 = h * z0 / len, y1 = h * z1 / len;
        // The direction (0, 1, -h / len) is square to the slope, which runs along (0, h, len): h -
        // h = 0.
        k.facet({-w / 2, y0, z0}, {w / 2, y0, z0}, {w / 2, y1, z1}, {-w / 2, y1, z1}, s % 2 ? kBlack : kYellow,
                {0, 1, -h / len});
    }
    const Color side{0.35f, 0.35f, 0.37f, 1};
    // Two sides and the tall back close the wedge; the underside is left open because it rests on
    // the ground.
    k.facet({-w / 2, 0, 0}, {-w / 2, 0, len}, {-w / 2, h, len}, side, {-1, 0, 0});
    k.facet({w / 2, 0, 0}, {w / 2, 0, len}, {w / 2, h, len}, side, {1, 0, 0});
    k.facet({-w / 2, 0, len}, {w / 2, 0, len}, {w / 2, h, len}, {-w / 2, h, len}, side, {0, 0, 1});
    return m;
}

// A flat plate with yellow chevrons pointing along +z.
MeshPtr flipPad() {
    auto m = std::make_shared<Mesh>();
    MeshKit k(*m);
    k.box(at({0, 0.03f, 0}), {4.2f, 0.06f, 4.2f}, kBlack);
    for (int c = 0; c < 3; ++c) {
        // The chevrons sit at z = -1.2, -0.1 and 1.0. The front one's tip reaches 1.0 + 0.5 + 0.35
        // = 1.85, inside the plate's edge at 2.1, and all lie 5 mm above its top at 0.06.
        const float z = -1.2f + 1.1f * static_cast<float>(c);
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 a{0, 0.065f, z + 0.5f}, b{side * 1.6f, 0.065f, z - 0.4f};
            const Vec3 across = Vec3{0, 0, 0.35f};
            k.facet(a, b, b + across, a + across, kYellow, {0, 1, 0});
        }
    }
    return m;
}

MeshPtr arrowBoard() {
    auto m = std::make_shared<Mesh>();
    MeshKit k(*m);
    k.box(at({0, 0.45f, 0}), {1.6f, 0.5f, 2.4f}, {0.9f, 0.9f, 0.88f, 1});
    // Turned 90 degrees about z so that the axle lies across the trailer; a centre height equal to
    // the radius sets the wheels on the ground.
    for (float x : {-0.7f, 0.7f}) k.cylinder(at({x, 0.3f, -0.6f}, {0, 0, 90}), 0.3f, 0.2f, 10, kBlack);
    k.box(at({0, 1.6f, 0.9f}), {0.12f, 2.2f, 0.12f}, {0.4f, 0.4f, 0.42f, 1});
    k.box(at({0, 2.6f, 1.0f}), {2.6f, 1.4f, 0.12f}, kBlack);
    return m;
}

// The nose points along +z and the tail along -z. The origin is at ground level between the skids,
// whose undersides are at y = 0.
MeshPtr heliBody() {
    auto m = std::make_shared<Mesh>();
    MeshKit k(*m);
    const Color navy{0.10f, 0.16f, 0.36f, 1}, glass{0.15f, 0.2f, 0.28f, 1}, grey{0.5f, 0.5f, 0.53f, 1};
    k.bevelBox(at({0, 1.3f, 0}), {2.0f, 1.9f, 3.8f}, 0.45f, kWhite);
    k.bevelBox(at({0, 1.45f, 1.55f}), {1.8f, 1.3f, 1.3f}, 0.4f, glass);
    // The stripe is 2 cm wider than the hull, so it shows 1 cm proud on each side.
    k.box(at({0, 0.75f, 0}), {2.02f, 0.5f, 3.0f}, navy);
    k.bevelBox(at({0, 1.6f, -3.6f}), {0.45f, 0.5f, 4.2f}, 0.1f, navy);
    k.box(at({0, 2.3f, -5.5f}, {-20, 0, 0}), {0.1f, 1.4f, 0.8f}, navy);
    k.box(at({0, 2.45f, 0}), {0.6f, 0.4f, 1.2f}, grey);
    for (float x : {-0.95f, 0.95f}) {
        k.box(at({x, 0.05f, 0.1f}), {0.1f, 0.1f, 3.4f}, grey);
        k.box(at({x, 0.35f, 0.9f}), {0.08f, 0.6f, 0.08f}, grey);
        k.box(at({x, 0.35f, -0.7f}), {0.08f, 0.6f, 0.08f}, grey);
    }
    return m;
}

// Four blades lying flat round the y axis, the tail rotor's too. Each is first moved out by half
// its length, so that its inner end is at the hub, and then turned to its angle; the other order
// of the product would lose the cross shape.
MeshPtr rotor(float radius, float chord) {
    auto m = std::make_shared<Mesh>();
    MeshKit k(*m);
    const Color blade{0.15f, 0.15f, 0.16f, 1};
    k.cylinder(at({0, -0.1f, 0}), 0.18f, 0.25f, 8, blade);
    for (int b = 0; b < 4; ++b)
        k.box(at({}, {0, 45.0f + 90.0f * static_cast<float>(b), 0}) * Mat4::translation({0, 0, radius * 0.5f}),
              {chord, 0.05f, radius}, blade);
    return m;
}

// A faint cone of light from the origin down to the ground 30 m below.
MeshPtr beam() {
    auto m = std::make_shared<Mesh>();
    MeshKit k(*m);
    constexpr int kSegments = 16;
    constexpr float kLength = 32, kRadius = 7;
    // Alpha falls from 0.2 here to 0 at the rim, so the light fades out with no visible edge. The
    // cone is 32 long, a little more than the 30 m to the ground, so it reaches it.
    const uint32_t tip = k.vertex({0, 0, 0}, Vec3::up(), {1, 1, 1, 0.2f});
    std::vector<uint32_t> rim;
    for (int s = 0; s < kSegments; ++s) {
        const float a = 2 * engine::kPi * static_cast<float>(s) / kSegments;
        rim.push_back(k.vertex({std::cos(a) * kRadius, -kLength, std::sin(a) * kRadius}, Vec3::up(), {1, 1, 1, 0}));
    }
    for (int s = 0; s < kSegments; ++s) {
        // Each side is added in both windings, so the cone has faces inward and outward. The
        // modulo joins the last rim point to the first.
        k.triangle(tip, rim[static_cast<size_t>(s)], rim[static_cast<size_t>((s + 1) % kSegments)]);
        k.triangle(tip, rim[static_cast<size_t>((s + 1) % kSegments)], rim[static_cast<size_t>(s)]);
    }
    return m;
}

// Reads the digits that follow the prefix, by its length alone: the caller must have checked that
// s starts with it. Returns -1 when there are no digits, and sets end to the place after them. For
// "cars/police-2/body" it returns 2 and end is 13, where "/body" begins.
int intAfter(const std::string& s, const std::string& prefix, size_t* end = nullptr) {
    size_t pos = prefix.size();
    int v = 0;
    bool any = false;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])))
        v = v * 10 + (s[pos++] - '0'), any = true;
    if (end) *end = pos;
    return any ? v : -1;
}

bool startsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

// A word not listed gives amber, so an unknown lens or glow name still gets a colour instead of
// failing.
Color lensColor(const std::string& c) {
    if (c == "blue") return {0.25f, 0.45f, 1.0f, 1};
    if (c == "red") return {1.0f, 0.12f, 0.1f, 1};
    if (c == "head") return {1.0f, 0.97f, 0.88f, 1};
    if (c == "brake") return {0.95f, 0.05f, 0.04f, 1};
    return {1.0f, 0.62f, 0.1f, 1};  // amber
}

// Null when the prefix, number or part is not known. No prefix tested here begins another, so the
// order of the tests does not matter.
MeshPtr make(const std::string& name) {
    if (startsWith(name, "cars/police-")) {
        size_t end = 0;
        const int car = intAfter(name, "cars/police-", &end);
        // Catches a missing number (-1) as well as one too large, before it is used to pick a
        // shape.
        if (car < 0 || car >= kPoliceCarCount) return nullptr;
        const std::string part = name.substr(end);
        const CarShape& s = policeCarShape(car);
        if (part == "/body") return carBodyMesh(s, policeLivery(car));
        if (part == "/glass") return carGlassMesh(s, policeLivery(car));
        if (part == "/lamps") return carLampsMesh(s);
        if (part == "/wheel") return wheelMesh(s.wheelRadius, s.wheelWidth);
        // The bar takes 62% of the car's width, up to 1.3 m, a limit reached at a width of about
        // 2.1 m.
        if (part == "/lightbar") return lightBarMesh(std::min(1.3f, s.width() * 0.62f));
        if (part == "/hands") return drivingHandsMesh(s.width() * 0.85f);
        return nullptr;
    }
    for (bool criminal : {false, true}) {
        const std::string prefix = criminal ? "cars/criminal-" : "cars/traffic-";
        if (!startsWith(name, prefix)) continue;
        size_t end = 0;
        const int shape = intAfter(name, prefix, &end);
        if (shape < 0 || shape >= kTrafficShapeCount || end >= name.size() || name[end] != '-') return nullptr;
        // "cars/traffic-0-12" gives shape 0, then the dash at end, then paint 12 read from the
        // rest with an empty prefix. After this call end counts within that rest, not within name.
        const int paint = intAfter(name.substr(end + 1), "", &end);
        if (paint < 0) return nullptr;
        const Color c = criminal ? criminalPaint(paint) : trafficPaint(paint);
        return carBodyMesh(civilianShape(shape), civilianLivery(c));
    }
    if (startsWith(name, "cars/civil-")) {
        size_t end = 0;
        const int shape = intAfter(name, "cars/civil-", &end);
        if (shape < 0 || shape >= kTrafficShapeCount) return nullptr;
        const std::string part = name.substr(end);
        const CarShape& s = civilianShape(shape);
        if (part == "/wheel") return wheelMesh(s.wheelRadius, s.wheelWidth);
        // Only bodies carry a paint number in their names. Glass is made with a default paint, so
        // one mesh per shape serves cars of every colour.
        if (part == "/glass") return carGlassMesh(s, civilianLivery({}));
        if (part == "/lamps") return carLampsMesh(s);
        return nullptr;
    }
    if (startsWith(name, "city/")) return cityPropMesh(name);
    if (startsWith(name, "showroom/")) return showroomMesh(name);
    // 10 is the length of "cars/lens-"; the two must change together.
    if (startsWith(name, "cars/lens-")) return lensMesh({0.4f, 0.14f, 0.24f}, lensColor(name.substr(10)));
    // Holds builders, not meshes, so a prop is made only when its name is asked for.
    static const std::map<std::string, std::function<MeshPtr()>> kFixed = {
        {"cars/driver", driverMesh},
        {"props/cone", cone},
        {"props/barrier", barrier},
        {"props/barrel", barrel},
        {"props/kicker", kicker},
        {"props/flip-pad", flipPad},
        {"props/arrow-board", arrowBoard},
        {"props/lamp-amber",
         [] {
             return lensMesh({0.22f, 0.22f, 0.06f}, lensColor("amber"));
         }},
        {"heli/body", heliBody},
        {"heli/rotor", [] { return rotor(5.2f, 0.32f); }},
        {"heli/tail-rotor", [] { return rotor(0.8f, 0.14f); }},
        {"heli/beam", beam},
    };
    auto it = kFixed.find(name);
    return it == kFixed.end() ? nullptr : it->second();
}

}  // namespace

std::shared_ptr<Mesh> generatedMesh(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, MeshPtr> cache;
    // Held while the mesh is made, so two threads asking for one name get the same mesh. No
    // builder may call generatedMesh, because the lock cannot be taken twice by one thread.
    std::lock_guard<std::mutex> guard(lock);
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    MeshPtr mesh = make(name);
    if (mesh) mesh->path = name;
    // A null is kept too, so an unknown name is worked out only once.
    cache[name] = mesh;
    return mesh;
}

std::shared_ptr<engine::Material> namedMaterial(const std::string& name) {
    static const std::map<std::string, Surface> kSurfaces = {
        {"world/matte", Surface::Matte},
        {"world/paint", Surface::Paint},
        {"world/chrome", Surface::Chrome},
        {"world/glass", Surface::Glass},
        {"world/window-lit", Surface::WindowLit},
        {"world/lamp-glow", Surface::LampGlow},
        {"world/lamp-off", Surface::LampOff},
        {"world/light-pool", Surface::LightPool},
        {"world/beacon", Surface::Beacon},
        {"world/beam", Surface::Beam},
        {"world/contact-shadow", Surface::ContactShadow},
    };
    // Fixed surfaces come first, then glow colours by the word after the prefix, whose length is
    // 11; other names give null.
    if (auto it = kSurfaces.find(name); it != kSurfaces.end()) return material(it->second);
    if (startsWith(name, "world/glow-")) return glowMaterial(lensColor(name.substr(11)));
    return nullptr;
}

}  // namespace game::world
