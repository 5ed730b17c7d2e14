/*
 * Builds the showroom's meshes in code, picked by name: the room, the turntable, the lamps round
 * its edge and a soft shadow. Light and shade are painted into the vertex colours. The round
 * shapes are made of rings about the y axis, each stitched to the one before, so the order of the
 * rings decides which way a surface faces. The lamps are separate facets whose radius and height
 * are matched by hand to the turntable's rim.
 */
#include "game/world/showroom_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/world/mesh_kit.h"

namespace game::world {

using engine::Color;
using engine::Vec3;

namespace {

// Segments in a full turn, 7.5 degrees each. A ring has one vertex more than this: the last lies
// on the first, so the stitching needs no wrap-around.
constexpr int kAround = 48;

// Angle 0 points along +z and grows toward +x, so k = 12 lies on the +x axis.
float angle(int k) { return 2 * engine::kPi * static_cast<float>(k) / kAround; }

Color mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A surface of revolution through the profile points (radius, height), with a
// colour per point and per direction round the axis; smooth round it.
struct ProfilePoint {
    float r, y;
    Color c;
};

// Faces up where the profile runs outward, and toward the axis where it runs up.
void lathe(MeshKit& kit, const std::vector<ProfilePoint>& profile, const auto& tint) {
    // The ring of the previous profile point; empty on the first pass, which therefore adds no
    // quads.
    std::vector<uint32_t> prev;
    for (size_t j = 0; j < profile.size(); ++j) {
        std::vector<uint32_t> row;
        for (int k = 0; k <= kAround; ++k) {
            const float a = angle(k);
            const Vec3 p{profile[j].r * std::sin(a), profile[j].y, profile[j].r * std::cos(a)};
            // The normal is up whatever the slope; a caller that needs others must replace them
            // afterwards, as turntable does.
            row.push_back(kit.vertex(p, Vec3::up(), tint(profile[j], a)));
        }
        if (!prev.empty())
            for (int k = 0; k < kAround; ++k) {
                const auto i = static_cast<size_t>(k);
                // Swapping prev and row, or reversing the profile, would turn the surface inside
                // out. At radius 0 a ring shrinks to a point and its quads become triangles.
                kit.quad(prev[i], prev[i + 1], row[i + 1], row[i]);
            }
        prev = std::move(row);
    }
}

std::shared_ptr<engine::Mesh> studio() {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    // Light as it would fall from a soft box over the car and a lamp band
    // behind it, in the interface's night blue; police red and blue washes
    // on two sides of the wall.
    const Color pool{0.50f, 0.55f, 0.66f, 1}, floor{0.18f, 0.21f, 0.30f, 1}, edge{0.12f, 0.14f, 0.21f, 1};
    const Color cove{0.24f, 0.28f, 0.40f, 1}, band{0.32f, 0.37f, 0.51f, 1}, high{0.06f, 0.07f, 0.12f, 1};
    const Color ceiling{0.03f, 0.035f, 0.07f, 1};
    // Runs out over the floor, up the curved cove and the wall at 14.8, then back in to the axis.
    // That order makes the floor face up, the wall inward and the ceiling down, so the room is
    // seen from inside. Colours blend between neighbouring points, so extra points are what shape
    // the gradients.
    const std::vector<ProfilePoint> profile = {{0.0f, 0, pool},
                                               {1.5f, 0, pool},
                                               {3.0f, 0, mix(pool, floor, 0.45f)},
                                               {4.5f, 0, floor},
                                               {7.0f, 0, mix(floor, edge, 0.5f)},
                                               {10.0f, 0, edge},
                                               {12.5f, 0, mix(edge, cove, 0.4f)},
                                               {13.4f, 0.12f, cove},
                                               {14.1f, 0.5f, mix(cove, band, 0.5f)},
                                               {14.6f, 1.1f, band},
                                               {14.8f, 2.6f, band},
                                               {14.8f, 4.2f, mix(band, high, 0.55f)},
                                               {14.8f, 6.5f, high},
                                               {14.8f, 11.0f, ceiling},
                                               {10.0f, 11.5f, ceiling},
                                               {0.0f, 11.5f, ceiling}};
    const Color red{0.55f, 0.08f, 0.12f, 1}, blue{0.10f, 0.22f, 0.62f, 1};
    auto tint = [&](const ProfilePoint& p, float a) {
        // The washes only on the wall, strongest at the band's height.
        if (p.r < 13.0f || p.y > 8.0f) return p.c;
        // Full strength at height 2, fading to nothing 3.5 above or below. The band's top point at
        // 2.6 gets about 0.83, the one at 4.2 about 0.37.
        const float h = std::clamp(1.0f - std::abs(p.y - 2.0f) / 3.5f, 0.0f, 1.0f);
        // Red peaks at 1.2 radians and blue at -1.9, nearly opposite each other. The clamp removes
        // the far half of the circle, and the cubes below narrow what is left: 60 degrees off the
        // peak, 0.5 becomes 0.125.
        const float w = std::max(0.0f, std::cos(a - 1.2f)), v = std::max(0.0f, std::cos(a + 1.9f));
        Color c = mix(p.c, red, 0.45f * h * w * w * w);
        return mix(c, blue, 0.45f * h * v * v * v);
    };
    lathe(kit, profile, tint);
    return mesh;
}

std::shared_ptr<engine::Mesh> turntable() {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    const Color top{0.34f, 0.37f, 0.46f, 1}, rim{0.12f, 0.13f, 0.18f, 1};
    const std::vector<ProfilePoint> profile = {
        {0.0f, 0.0f, top}, {3.3f, 0.0f, top}, {3.42f, -0.03f, rim}, {3.46f, -0.1f, rim}};
    lathe(kit, profile, [](const ProfilePoint& p, float) { return p.c; });
    // Lathe normals are all up: the bevel and the side take the right ones from their facets.
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        const Vec3 p = mesh->positions[i];
        const float r = std::sqrt(p.x * p.x + p.z * p.z);
        // Picks the two outer rings, at 3.42 and 3.46. The bevel ring at height -0.03 gets a
        // normal halfway between out and up, the lower ring at -0.1 one straight out. The limit
        // also keeps the centre, where r is 0, out of the division.
        if (r > 3.35f)
            mesh->normals[i] = (Vec3{p.x / r, 0, p.z / r} + Vec3::up() * (p.y > -0.05f ? 1.0f : 0.0f)).normalized();
    }
    return mesh;
}

std::shared_ptr<engine::Mesh> turntableLamps() {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    const Color lamp{0.35f, 0.6f, 1.0f, 1};
    constexpr int kLamps = 36;
    for (int k = 0; k < kLamps; ++k) {
        // Every 10 degrees; angle() would not do here, as it divides the turn by kAround.
        const float a = 2 * engine::kPi * static_cast<float>(k) / kLamps;
        const Vec3 c{3.43f * std::sin(a), -0.055f, 3.43f * std::cos(a)};
        const Vec3 out{std::sin(a), 0, std::cos(a)}, along{std::cos(a), 0, -std::sin(a)};
        // Radius 3.465, just outside the rim's 3.46, so the lamps aren't buried in it. If the
        // turntable's profile changes, this radius and the height of -0.055 must follow.
        const Vec3 p = c + out * 0.035f;
        kit.facet(p - along * 0.09f - Vec3{0, 0.02f, 0}, p + along * 0.09f - Vec3{0, 0.02f, 0},
                  p + along * 0.09f + Vec3{0, 0.02f, 0}, p - along * 0.09f + Vec3{0, 0.02f, 0}, lamp, out);
    }
    return mesh;
}

// A flat disc of radius 1 at height 0, with the darkness held in the vertex alpha. It needs a
// blended material to show as a shadow, and the mesh itself carries neither a car's size nor a
// lift off the floor.
std::shared_ptr<engine::Mesh> contactShadow() {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshKit kit(*mesh);
    // Rings from the middle out, darkest under the car and fading to nothing.
    const std::vector<std::pair<float, float>> rings = {
        {0.0f, 0.78f}, {0.55f, 0.72f}, {0.8f, 0.5f}, {0.92f, 0.22f}, {1.0f, 0.0f}};
    std::vector<uint32_t> prev;
    for (const auto& [r, alpha] : rings) {
        std::vector<uint32_t> row;
        for (int k = 0; k <= kAround; ++k)
            row.push_back(
                kit.vertex({r * std::sin(angle(k)), 0, r * std::cos(angle(k))}, Vec3::up(), {0, 0, 0, alpha}));
        if (!prev.empty())
            for (int k = 0; k < kAround; ++k) {
                const auto i = static_cast<size_t>(k);
                // Rings run outward, so the disc faces up, as in lathe.
                kit.quad(prev[i], prev[i + 1], row[i + 1], row[i]);
            }
        prev = std::move(row);
    }
    return mesh;
}

}  // namespace

// Names must match exactly; an unknown one gives null, which the caller has to handle. Each call
// builds a new mesh, so keep the result rather than asking again.
std::shared_ptr<engine::Mesh> showroomMesh(const std::string& name) {
    if (name == "showroom/studio") return studio();
    if (name == "showroom/turntable") return turntable();
    if (name == "showroom/turntable-lamps") return turntableLamps();
    if (name == "showroom/shadow") return contactShadow();
    return nullptr;
}

}  // namespace game::world
