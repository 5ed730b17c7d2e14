/*
 * Fills the current scene with a repeatable city of mesh objects and lights, centred on the
 * origin, and sets the sky, ambient light and fog to match a chosen look. A Builder holds that
 * look and running counts; its larger steps place their objects through add and light, which keep
 * the counts. The city step lays streets, junctions and blocks from one seeded number sequence,
 * then closes the scene with a ring road and terrain sized from the grid. Sun and sky, police car,
 * snowfall and camera are separate calls, so a caller picks what it needs.
 */
#pragma once
// A generated city for the renderer's benchmark and previews: a grid of blocks
// with buildings, lit windows, street lamps, trees, parked cars and props, a
// ring road with striped kerbs on its bends and rolling terrain around it.
// Header-only so that the benchmark and tools/render_preview share it.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/builtin_assets.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/road_mesh.h"
#include "engine/render/terrain_mesh.h"

namespace bench::city {

using namespace engine;

// Chosen once per Builder. It affects the colours of materials and the light settings, and Night
// also adds real light sources.
enum class Look { Day, Night, Snow };

// Raised by Builder::add and Builder::light. The sun is not in the count of lights, because
// environment creates it directly.
struct CityStats {
    int renderers = 0;
    int staticRenderers = 0;
    int lights = 0;
};

// Makes a new material on each call. Objects share one only when the caller keeps the pointer and
// passes it again, as city does.
inline std::shared_ptr<Material> material(Color c, float smooth = 0.2f, Color emission = Color::black()) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->smoothness = smooth;
    m->emission = emission;
    return m;
}

// Objects are created in the scene and the builder keeps no list of them, only the counts. Calling
// a step twice therefore adds its objects twice.
class Builder {
public:
    explicit Builder(Look look) : look_(look) {}

    // The builder's mesh objects all go through here, which keeps the counts right. Yaw is in
    // degrees about the vertical axis; pass isStatic as false for things that could move, such as
    // cars and crates.
    GameObject* add(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vec3 pos,
                    float yaw = 0, bool isStatic = true, Vec3 scale = {1, 1, 1}) {
        GameObject* go = GameObject::create(name);
        go->transform().setPositionAndRotation(pos, Quat::euler(0, yaw, 0));
        go->transform().setLocalScale(scale);
        auto* r = go->addComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = std::move(mat);
        r->isStatic = isStatic;
        ++stats.renderers;
        if (isStatic) ++stats.staticRenderers;
        return go;
    }

    Light* light(Vec3 pos, Color c, float intensity, float range, LightType type = LightType::Point, Vec3 euler = {}) {
        GameObject* go = GameObject::create("Light");
        go->transform().setPositionAndRotation(pos, Quat::euler(euler));
        auto* l = go->addComponent<Light>();
        l->type = type;
        l->color = c;
        l->intensity = intensity;
        l->range = range;
        // Set for each type of light, though a cone angle only has meaning for a spot.
        l->spotAngle = 50;
        ++stats.lights;
        return l;
    }

    // Adds one sun per call and overwrites the shared render settings. Each look sets the same
    // full list of values, so nothing of an earlier look stays behind; a new look should do the
    // same.
    void environment() {
        GameObject* sunObj = GameObject::create("Sun");
        auto* sun = sunObj->addComponent<Light>();
        sun->type = LightType::Directional;
        sun->shadows = LightShadows::Hard;
        switch (look_) {
            case Look::Day:
                sunObj->transform().setEulerAngles({28, -50, 0});  // a warm, low sun
                sun->color = {1.0f, 0.88f, 0.70f, 1};
                sun->intensity = 1.25f;
                render_settings::setSkybox(render::daySky());
                render_settings::setAmbientLight({0.52f, 0.56f, 0.64f, 1});
                render_settings::setFogColor({0.80f, 0.84f, 0.88f, 1});
                render_settings::setFogDensity(0.0035f);
                break;
            case Look::Night:
                sunObj->transform().setEulerAngles({35, 140, 0});  // moonlight
                sun->color = {0.55f, 0.65f, 0.95f, 1};
                sun->intensity = 0.35f;
                render_settings::setSkybox(render::nightSky());
                render_settings::setAmbientLight({0.16f, 0.19f, 0.28f, 1});
                render_settings::setFogColor({0.07f, 0.10f, 0.19f, 1});
                render_settings::setFogDensity(0.004f);
                break;
            case Look::Snow:
                sunObj->transform().setEulerAngles({50, -30, 0});
                sun->color = {0.95f, 0.96f, 1.0f, 1};
                sun->intensity = 0.55f;
                render_settings::setSkybox(render::snowSky());
                render_settings::setAmbientLight({0.70f, 0.72f, 0.76f, 1});
                render_settings::setFogColor({0.84f, 0.86f, 0.88f, 1});
                render_settings::setFogDensity(0.007f);
                break;
        }
        render_settings::setFog(true);
    }

    // `blocks` x `blocks` blocks of `block` metres with roads of `road` metres between them.
    void city(int blocks, float block = 44, float road = 12) {
        bool night = look_ == Look::Night, snow = look_ == Look::Snow;
        // The pitch is the distance between the centre lines of neighbouring roads. With 7 blocks
        // of 44 m and roads of 12 m it is 56, and half is 196, so the outermost centre lines lie
        // at -196 and 196.
        float pitch = block + road;
        float half = static_cast<float>(blocks) * pitch * 0.5f;
        // Road meshes carry their colours (asphalt, lines, kerbs) in the vertices.
        auto asphalt = material({1, 1, 1, 1}, 0.3f);
        auto junctionMat = material({0.17f, 0.17f, 0.19f, 1}, 0.3f);
        auto pavement = material(snow ? Color{0.88f, 0.89f, 0.92f, 1} : Color{0.56f, 0.55f, 0.53f, 1});
        // The lit windows glow only at night; in the other looks this material is not used for
        // buildings at all.
        auto windowsLit =
            material({0.95f, 0.82f, 0.50f, 1}, 0.6f, night ? Color{1.0f, 0.78f, 0.42f, 1} : Color::black());
        auto windowsDay = material({0.30f, 0.40f, 0.52f, 1}, 0.8f);
        auto roof = material(snow ? Color{0.93f, 0.94f, 0.97f, 1} : Color{0.32f, 0.31f, 0.30f, 1});
        auto trunk = material({0.38f, 0.27f, 0.18f, 1});
        auto leaves = material(snow ? Color{0.85f, 0.88f, 0.90f, 1} : Color{0.30f, 0.52f, 0.24f, 1});
        auto autumn = material({0.80f, 0.42f, 0.16f, 1});
        auto pole = material({0.24f, 0.25f, 0.27f, 1}, 0.5f);
        auto bulb =
            material({1.0f, 0.85f, 0.6f, 1}, 0.2f, night ? Color{1.0f, 0.62f, 0.25f, 1} : Color{0.2f, 0.18f, 0.1f, 1});
        auto marking = material({0.92f, 0.92f, 0.88f, 1});
        const Color facades[] = {{0.78f, 0.70f, 0.58f, 1}, {0.62f, 0.66f, 0.72f, 1}, {0.84f, 0.80f, 0.74f, 1},
                                 {0.58f, 0.44f, 0.38f, 1}, {0.70f, 0.74f, 0.66f, 1}, {0.52f, 0.54f, 0.60f, 1}};
        std::vector<std::shared_ptr<Material>> facadeMats;
        for (Color c : facades) facadeMats.push_back(material(c));
        const Color paints[] = {{0.75f, 0.10f, 0.10f, 1}, {0.10f, 0.25f, 0.65f, 1}, {0.90f, 0.90f, 0.88f, 1},
                                {0.12f, 0.12f, 0.14f, 1}, {0.85f, 0.65f, 0.10f, 1}, {0.30f, 0.45f, 0.30f, 1}};
        std::vector<std::shared_ptr<Material>> paintMats;
        for (Color c : paints) paintMats.push_back(material(c, 0.7f, Color::black()));
        // These meshes are made once and shared by all their copies. Roads, block slabs and
        // buildings get their own further down.
        auto carBody = meshes::bevelBox({1.9f, 0.8f, 4.3f}, 0.18f);
        auto carCabin = meshes::bevelBox({1.6f, 0.6f, 2.2f}, 0.15f);
        auto crate = meshes::bevelBox({1, 1, 1}, 0.06f);
        auto barrel = meshes::cylinder(0.35f, 1.0f, 10, true);
        auto cone = meshes::cone(0.3f, 0.8f, 8);
        auto coneMat = material({0.95f, 0.45f, 0.08f, 1});
        auto crateMat = material({0.62f, 0.45f, 0.25f, 1});
        auto barrelMat = material({0.20f, 0.35f, 0.60f, 1}, 0.5f);
        auto trunkMesh = meshes::cylinder(0.18f, 2.0f, 6, true);
        auto crown = meshes::cone(1.6f, 4.0f, 7);
        auto poleMesh = meshes::cylinder(0.09f, 6.0f, 6, true);
        auto bulbMesh = meshes::sphere(0.28f, 8, 6);
        // The fixed seed gives the same city on each run, so timings can be compared. An extra or
        // missing draw shifts everything placed after it.
        uint32_t seed = 12345;
        auto rnd = [&seed] {
            // Unsigned overflow wraps by definition. The shift leaves 24 bits, which a float holds
            // exactly, and dividing by 2 to the 24th gives a value from 0 up to but not including
            // 1.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / 16777216.0f;
        };

        // Roads between the blocks, junction squares with zebra crossings.
        meshes::RoadStyle style;
        // Leaves room for the two 1.5 m pavements: a 12 m road has a 9 m carriageway.
        style.width = road - 3.0f;
        style.pavementWidth = 1.5f;
        style.kerbWidth = 0.4f;
        style.dashGap = 3.0f;
        style.step = 4.0f;
        if (snow) style.asphalt = {0.30f, 0.30f, 0.32f, 1};
        // There is one more road line than there are blocks, hence <= for i, while j counts the
        // pieces between junctions. Seven blocks give 8 lines of 7 pieces in each direction.
        for (int i = 0; i <= blocks; ++i)
            for (int j = 0; j < blocks; ++j) {
                float c = -half + static_cast<float>(i) * pitch;
                // A piece runs from the edge of one junction square to the edge of the next. For j
                // = 0 it goes from -190 to -146, and the next junction is centred on -140.
                float a = -half + static_cast<float>(j) * pitch + road * 0.5f, b = a + block;
                // Along z here; the next line swaps the coordinates for the matching piece along
                // x.
                add("Road", meshes::road({{c, 0, a}, {c, 0, b}}, false, style), asphalt, {});
                add("Road", meshes::road({{a, 0, c}, {b, 0, c}}, false, style), asphalt, {});
            }
        auto junction = meshes::plane({road, road}, 1);
        auto zebra = meshes::box({0.5f, 0.02f, 2.6f});
        for (int i = 0; i <= blocks; ++i)
            for (int j = 0; j <= blocks; ++j) {
                Vec3 p{-half + static_cast<float>(i) * pitch, 0.0f, -half + static_cast<float>(j) * pitch};
                add("Junction", junction, snow ? material({0.30f, 0.30f, 0.32f, 1}) : junctionMat, p);
                // Seven stripes 1.1 m apart, from -3.3 to 3.3 across the road. With a 12 m road
                // their centres lie 7.6 m from the junction's centre, so stripes 2.6 m long begin
                // 0.3 m beyond its edge.
                for (int k = -3; k <= 3; ++k)
                    add("Zebra", zebra, marking, p + Vec3{static_cast<float>(k) * 1.1f, 0.02f, road * 0.5f + 1.6f});
            }

        // Blocks: a pavement slab, buildings round the edge, trees and props inside.
        for (int bx = 0; bx < blocks; ++bx)
            for (int bz = 0; bz < blocks; ++bz) {
                // The block's corner with the lowest x and z, half a road's width in from the
                // centre lines: -190 for the first block of seven.
                Vec3 o{-half + static_cast<float>(bx) * pitch + road * 0.5f, 0,
                       -half + static_cast<float>(bz) * pitch + road * 0.5f};
                Vec3 centre = o + Vec3{block * 0.5f, 0, block * 0.5f};
                // The slab is 0.15 m thick and raised by half of that, so its top is at 0.15.
                // Trees and props below start from that height.
                add("Block", meshes::box({block, 0.15f, block}), pavement, centre + Vec3{0, 0.075f, 0});
                float dist = centre.magnitude();
                for (int side = 0; side < 4; ++side)
                    for (int k = 0; k < 2; ++k) {
                        float w = 12 + rnd() * 6, d = 10 + rnd() * 4;
                        // Blocks whose centre is within half * 0.5 of the origin, 98 m for the
                        // default sizes, draw heights of 8 to 48 m; the rest stay between 8 and 26
                        // m.
                        float h = 8 + rnd() * (dist < half * 0.5f ? 40.0f : 18.0f);
                        // Two buildings per side, at -11 and 11 for a 44 m block. Widths stay
                        // below 18 m, so at least 4 m is left between them.
                        float along = -block * 0.25f + static_cast<float>(k) * block * 0.5f;
                        // Subtracting half the depth keeps the outer wall 1.5 m inside the block's
                        // edge whatever the depth. A depth of 10 m gives 15.5, with the wall at
                        // 20.5 of 22.
                        float in = block * 0.5f - d * 0.5f - 1.5f;
                        Vec3 local = side == 0   ? Vec3{along, 0, -in}
                                     : side == 1 ? Vec3{in, 0, along}
                                     : side == 2 ? Vec3{along, 0, in}
                                                 : Vec3{-in, 0, along};
                        // The quarter turns keep the width along the block's edge and the depth
                        // pointing inwards on all four sides.
                        float yaw = static_cast<float>(side) * 90.0f;
                        // Multiplying by 5.99 before truncating gives an index from 0 to 5, within
                        // the six materials. The draw for lit windows happens only at night, so a
                        // night city is laid out differently from a day or snow one.
                        building(centre + local, yaw, {w, h, d}, facadeMats[static_cast<size_t>(rnd() * 5.99f)],
                                 night && rnd() > 0.25f ? windowsLit : windowsDay, roof);
                    }
                for (int t = 0; t < 4; ++t) {
                    // Trees stay within 6 m of the block's centre on each axis. In a 44 m block
                    // the inner walls are at least 6.5 m away, so no trunk stands in a building.
                    Vec3 p = centre + Vec3{(rnd() - 0.5f) * 12, 0.15f, (rnd() - 0.5f) * 12};
                    add("Trunk", trunkMesh, trunk, p + Vec3{0, 1.0f, 0});
                    // The random draw comes before the snow test and is made in each look, so Day
                    // and Snow keep the same sequence and the same layout.
                    add("Crown", crown, rnd() > 0.7f && !snow ? autumn : leaves, p + Vec3{0, 1.6f, 0}, rnd() * 90);
                }
                for (int k = 0; k < 10; ++k) {
                    Vec3 p = centre + Vec3{(rnd() - 0.5f) * 16, 0.15f, (rnd() - 0.5f) * 16};
                    // One draw picks the kind: 40% crates, 30% barrels and 30% cones. Crates and
                    // barrels are 1 m high and centred on their origin, so they are raised by 0.5
                    // to stand on the slab.
                    float r = rnd();
                    if (r < 0.4f)
                        add("Crate", crate, crateMat, p + Vec3{0, 0.5f, 0}, rnd() * 90, false);
                    else if (r < 0.7f)
                        add("Barrel", barrel, barrelMat, p + Vec3{0, 0.5f, 0}, 0, false);
                    else
                        add("Cone", cone, coneMat, p, 0, false);
                }
                // Parked cars along one kerb, lamps on two corners.
                for (int k = 0; k < 3; ++k) {
                    // The cars stand 2.4 m from the road's centre line on the block's low x side,
                    // at 8, 20 and 32 m along it.
                    Vec3 p = o + Vec3{-road * 0.5f + 2.4f, 0, 8 + static_cast<float>(k) * 12};
                    auto paint = paintMats[static_cast<size_t>(rnd() * 5.99f)];
                    add("Car", carBody, paint, p + Vec3{0, 0.6f, 0}, 0, false);
                    add("Cabin", carCabin, windowsDay, p + Vec3{0, 1.25f, -0.2f}, 0, false);
                }
                // Both lamps stand 1.5 m outside the slab, one at the low corner and one halfway
                // along the opposite side in x.
                for (Vec3 corner : {o + Vec3{-1.5f, 0, -1.5f}, o + Vec3{block + 1.5f, 0, block * 0.5f}}) {
                    add("LampPost", poleMesh, pole, corner + Vec3{0, 3.0f, 0});
                    add("LampHead", bulbMesh, bulb, corner + Vec3{0, 6.1f, 0});
                    // Two point lights per block, so 98 for seven blocks a side. They sit 0.3 m
                    // below the centre of the lamp head.
                    if (night) light(corner + Vec3{0, 5.8f, 0}, {1.0f, 0.62f, 0.28f, 1}, 4.0f, 18);
                }
            }
        // The ring lies 30 m beyond the outer streets and the terrain stays flat for 40 m more, so
        // the hills begin outside the ring. For seven blocks that is 226 and 266.
        ringRoad(half + 30, asphalt);
        terrain(half + 70, snow);
    }

    // Takes the centre of the building's footprint as base, and a size of width, height and depth.
    // It adds three renderers: walls, roof and one mesh with all the windows.
    void building(Vec3 base, float yaw, Vec3 size, std::shared_ptr<Material> facade, std::shared_ptr<Material> glass,
                  std::shared_ptr<Material> roofMat) {
        add("Building", meshes::bevelBox(size, 0.25f), std::move(facade), base + Vec3{0, size.y * 0.5f, 0}, yaw);
        // The roof slab is 0.4 m thick, so its centre is 0.2 m above the walls to rest on them. It
        // is set in by 0.5 m on each side.
        add("Roof", meshes::box({size.x - 1.0f, 0.4f, size.z - 1.0f}), std::move(roofMat),
            base + Vec3{0, size.y + 0.2f, 0}, yaw);
        // All windows of the building in one mesh, just proud of the walls.
        auto windows = std::make_shared<Mesh>();
        meshes::MeshBuilder b(*windows);
        auto pane = meshes::quad({1.4f, 1.5f});
        // One row of windows per 3.2 m after 2 m are taken off, and at least one row. A height of
        // 20 m gives 18 / 3.2 = 5.6, so 5 rows.
        int floors = std::max(1, static_cast<int>((size.y - 2.0f) / 3.2f));
        for (int f = 0; f < floors; ++f)
            for (int side = 0; side < 4; ++side) {
                // Odd sides are the ends of the building, so their face is as wide as the building
                // is deep. The extra 0.03 m keeps the panes from flickering against the wall.
                float faceW = side % 2 ? size.z : size.x, depthOff = (side % 2 ? size.x : size.z) * 0.5f + 0.03f;
                int cols = std::max(1, static_cast<int>((faceW - 2.0f) / 2.6f));
                for (int c = 0; c < cols; ++c) {
                    // Centres the panes in equal columns, with a 1 m margin at each end. A 12 m
                    // face has 10 / 2.6 = 3 columns, placed at -3.33, 0 and 3.33.
                    float x = -faceW * 0.5f + 1.0f +
                              (static_cast<float>(c) + 0.5f) * (faceW - 2.0f) / static_cast<float>(cols);
                    Quat r = Quat::euler(0, static_cast<float>(side) * 90.0f, 0);
                    // Each pane is laid out on the face towards -z and then turned about the
                    // building's axis to its own side.
                    Vec3 p = r * Vec3{x, 2.2f + static_cast<float>(f) * 3.2f, -depthOff};
                    b.append(*pane, Mat4::trs(p, r, {1, 1, 1}));
                }
            }
        // The panes are in the building's own coordinates, so base and yaw are applied once, here.
        add("Windows", windows, std::move(glass), base, yaw);
    }

    void ringRoad(float r, std::shared_ptr<Material> asphalt) {
        std::vector<Vec3> pts;
        const int n = 48;
        // The list stops before it would repeat the first point; the true passed to meshes::road
        // below marks this path out from the open streets.
        for (int i = 0; i < n; ++i) {
            // A rounded square: straights with bends at the corners.
            float a = 2.0f * kPi * static_cast<float>(i) / n;
            float c = std::cos(a), s = std::sin(a);
            // Pushes each direction out to the curve where the sixth powers of x and z add up to
            // that of r. Along an axis k is 1; at 45 degrees it is about 1.26, so the bend reaches
            // 0.89 r on both axes, where a circle would reach 0.71 r.
            float k = 1.0f / std::pow(std::pow(std::abs(c), 6.0f) + std::pow(std::abs(s), 6.0f), 1.0f / 6.0f);
            pts.push_back({c * r * k, 0.0f, s * r * k});
        }
        meshes::RoadStyle style;
        style.width = 10;
        style.step = 2;
        if (look_ == Look::Snow) style.asphalt = {0.30f, 0.30f, 0.32f, 1};
        add("Ring", meshes::road(pts, true, style), std::move(asphalt), {});
    }

    // Ground that is flat out to inner metres from the origin and rises to hills beyond it. It
    // extends 200 m past inner on each side.
    void terrain(float inner, bool snow) {
        float size = inner * 2 + 400;
        // Lies 0.3 m below zero, so the flat part does not coincide with the road surfaces. For
        // inner = 266 the side is 932 m and a cell 11.65 m.
        meshes::Heightfield f(80, 80, size / 80, {-size * 0.5f, -0.3f, -size * 0.5f});
        // Both loops include the end value, because 80 cells have 81 corner points along each
        // axis.
        for (int j = 0; j <= f.rows; ++j)
            for (int i = 0; i <= f.columns; ++i) {
                float x = f.origin.x + static_cast<float>(i) * f.cellSize,
                      z = f.origin.z + static_cast<float>(j) * f.cellSize;
                // Distance outside the inner square, negative within it. The clamp turns that into
                // no lift inside, half at 30 m and full lift from 60 m on.
                float edge = std::max(std::abs(x), std::abs(z)) - inner;
                float lift = std::clamp(edge / 60.0f, 0.0f, 1.0f);
                f.at(i, j) = lift * (12 + 10 * meshes::fbm(x * 0.01f, z * 0.01f, 4, 7));
            }
        meshes::TerrainStyle ts;
        // Colours each point by its slope. Level ground, with n.y = 1, gives t = 0.15 and stays
        // green; a steep face reaches t = 1 and turns browner, while the noise breaks up even
        // areas. Snow skips all this for one colour.
        ts.color = [snow](Vec3 c, Vec3 n) {
            if (snow) return Color{0.90f, 0.92f, 0.95f, 1};
            float t = std::clamp(1.0f - n.y * 1.15f + 0.3f, 0.0f, 1.0f);
            float v = 0.5f + 0.5f * meshes::valueNoise(c.x * 0.05f, c.z * 0.05f, 3);
            return Color{0.30f + 0.25f * t + 0.05f * v, 0.50f - 0.12f * t + 0.06f * v, 0.22f, 1};
        };
        // The material is white so that the colours worked out above are not tinted.
        add("Terrain", meshes::terrain(f, ts), material({1, 1, 1, 1}, 0.05f), {});
    }

    // A police car with its siren and headlights (night scenes).
    void policeCar(Vec3 p, float yaw) {
        auto white = material({0.95f, 0.95f, 0.96f, 1}, 0.8f);
        auto blue = material({0.08f, 0.2f, 0.7f, 1}, 0.7f);
        add("PoliceBody", meshes::bevelBox({1.9f, 0.8f, 4.4f}, 0.2f), white, p + Vec3{0, 0.6f, 0}, yaw, false);
        add("PoliceStripe", meshes::box({1.95f, 0.25f, 3.0f}), blue, p + Vec3{0, 0.6f, 0}, yaw, false);
        add("PoliceCabin", meshes::bevelBox({1.6f, 0.6f, 2.2f}, 0.15f), material({0.1f, 0.12f, 0.16f, 1}, 0.9f),
            p + Vec3{0, 1.25f, -0.2f}, yaw, false);
        // Offsets multiplied by this rotation turn with the car, which keeps the siren and the
        // lamps in place on it at any yaw.
        Quat r = Quat::euler(0, yaw, 0);
        // The siren's two materials glow in all looks; the light they cast is added only at night.
        auto red = material({1, 0.1f, 0.1f, 1}, 0.2f, {1, 0.1f, 0.05f, 1});
        auto sirenBlue = material({0.1f, 0.3f, 1, 1}, 0.2f, {0.1f, 0.3f, 1, 1});
        add("SirenRed", meshes::box({0.5f, 0.15f, 0.25f}), red, p + r * Vec3{-0.35f, 1.63f, -0.2f}, yaw, false);
        add("SirenBlue", meshes::box({0.5f, 0.15f, 0.25f}), sirenBlue, p + r * Vec3{0.35f, 1.63f, -0.2f}, yaw, false);
        if (look_ == Look::Night) {
            light(p + r * Vec3{-0.4f, 2.0f, -0.2f}, {1, 0.15f, 0.1f, 1}, 3, 10);
            light(p + r * Vec3{0.4f, 2.0f, -0.2f}, {0.15f, 0.3f, 1, 1}, 3, 10);
            // The headlight starts 0.1 m in front of the 4.4 m body. It takes the car's yaw and a
            // tilt of 8 degrees.
            light(p + r * Vec3{0, 0.8f, 2.3f}, {1, 0.95f, 0.85f, 1}, 4, 30, LightType::Spot, {8, yaw, 0});
        }
    }

    void snowfall(Vec3 around) {
        GameObject* go = GameObject::create("Snow");
        // The emitter hangs 14 m above the given point and stays there, so the snow does not
        // follow a camera that moves away.
        go->transform().setPosition(around + Vec3{0, 14, 0});
        go->transform().setEulerAngles({180, 0, 0});
        auto* ps = go->addComponent<ParticleSystem>();
        ps->preset = ParticleSystem::Preset::Snow;
        ps->rate = 400;
        ps->lifetime = 6;
        ps->startSpeed = 1.5f;
        ps->startSize = 0.06f;
        ps->gravity = 0.05f;
        ps->spread = 10;
        ps->boxSize = {50, 2, 50};
        ps->startColor = {1, 1, 1, 0.95f};
        ps->endColor = {1, 1, 1, 0.8f};
    }

    // Adds up over all calls on this builder, so read it after the last step.
    CityStats stats;

private:
    Look look_;
};

// The view of the benchmark and the previews: along an avenue into the city.
inline GameObject* cityCamera(Vec3 position = {1.5f, 6, -236}, Vec3 target = {4, 3, 0}) {
    GameObject* go = GameObject::create("Camera");
    // The tag marks this camera as the scene's main one.
    go->setTag("MainCamera");
    go->transform().setPosition(position);
    go->transform().lookAt(target);
    auto* c = go->addComponent<Camera>();
    c->fieldOfView = 60;
    c->nearClipPlane = 0.3f;
    // From the default position at z = -236 the last cross street, at z = 196, is 432 m away and
    // still inside this distance.
    c->farClipPlane = 500;
    return go;
}

}  // namespace bench::city
