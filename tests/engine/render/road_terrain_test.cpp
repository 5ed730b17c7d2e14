// Roads and terrain from the generators: what content builds tracks and the
// city from, so the shapes must be where they are asked to be.

#include <gtest/gtest.h>

#include <set>

#include "engine/render/mesh_builder.h"
#include "engine/render/road_mesh.h"
#include "engine/render/terrain_mesh.h"

namespace engine::meshes {
namespace {

bool near(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 1e-3f; }

TEST(RoadPath, EvenStepsThroughThePointsWithLevelFrames) {
    RoadPath p = roadPath({{0, 0, 0}, {0, 0, 50}, {50, 0, 100}}, false, 2.0f);
    ASSERT_GT(p.positions.size(), 30u);
    EXPECT_NEAR(distance(p.positions.front(), {0, 0, 0}), 0, 1e-3f);
    EXPECT_NEAR(distance(p.positions.back(), {50, 0, 100}), 0, 1e-3f);
    for (size_t i = 1; i < p.positions.size(); ++i) {
        EXPECT_NEAR(distance(p.positions[i], p.positions[i - 1]), 2.0f, 0.25f);
        EXPECT_NEAR(dot(p.tangents[i], p.rights[i]), 0, 1e-4f);
        EXPECT_EQ(p.rights[i].y, 0.0f);
    }
    // Along +z at the start: the right is +x.
    EXPECT_NEAR(p.rights.front().x, 1.0f, 1e-3f);
    EXPECT_GT(p.bendRadius(0.0f), 200.0f);   // straight
    EXPECT_LT(p.bendRadius(60.0f), 150.0f);  // the bend

    RoadPath loop = roadPath({{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}}, true, 1.0f);
    EXPECT_NEAR(distance(loop.positions.front(), loop.positions.back()), 0, 1e-3f);
    Vec3 a, b, t, r;
    loop.sample(-1.0f, a, t, r);  // wraps round a closed road
    loop.sample(loop.length() - 1.0f, b, t, r);
    EXPECT_NEAR(distance(a, b), 0, 1e-3f);
}

TEST(RoadMesh, AsphaltMarkingsAndKerbsWhereTheStyleSays) {
    RoadStyle st;
    st.width = 8;
    st.dashLength = 3;
    st.dashGap = 3;
    // A straight, then a tight bend.
    std::vector<Vec3> pts = {{0, 0, 0}, {0, 0, 30}, {0, 0, 60}, {10, 0, 80}, {30, 0, 85}};
    auto mesh = road(pts, false, st);
    ASSERT_FALSE(mesh->indices.empty());
    float maxY = -1e9f;
    bool redOnBend = false, redOnStraight = false;
    std::set<int> dashes;
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        Vec3 p = mesh->positions[i];
        Color c = mesh->colors[i];
        maxY = std::max(maxY, p.y);
        if (near(c, st.kerbRed) && p.z < 30) redOnStraight = true;
        if (near(c, st.kerbRed) && p.z > 60) redOnBend = true;
        // Centre-line dashes on the straight part, counted by their start.
        if (near(c, st.marking) && std::abs(p.x) < 0.2f && p.z < 30)
            dashes.insert(static_cast<int>(std::floor(p.z / 6.0f)));
    }
    EXPECT_NEAR(maxY, st.kerbHeight, 1e-4f);
    EXPECT_TRUE(redOnBend);
    EXPECT_FALSE(redOnStraight);
    EXPECT_EQ(dashes.size(), 5u);  // one every 6 m over the first 30 m
    // Every top face looks up, every wall sideways.
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        Vec3 n = faceNormal(mesh->positions[mesh->indices[i]], mesh->positions[mesh->indices[i + 1]],
                            mesh->positions[mesh->indices[i + 2]]);
        EXPECT_TRUE(n.y > 0.99f || std::abs(n.y) < 0.01f) << "triangle " << i / 3 << " normal y " << n.y;
    }
}

TEST(Terrain, HeightAtMatchesTheDrawnTriangles) {
    Heightfield f(8, 6, 2.5f, {-10, 1, -7});
    for (int j = 0; j <= f.rows; ++j)
        for (int i = 0; i <= f.columns; ++i)
            f.at(i, j) = 3 * fbm(static_cast<float>(i) * 0.3f, static_cast<float>(j) * 0.3f, 3, 5);
    auto mesh = terrain(f, {.color = [](Vec3, Vec3 n) { return Color{0, n.y, 0, 1}; }});
    ASSERT_EQ(mesh->indices.size(), 8u * 6 * 2 * 3);
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        Vec3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
             c = mesh->positions[mesh->indices[i + 2]];
        EXPECT_GT(faceNormal(a, b, c).y, 0.0f);
        Vec3 centre = (a + b + c) * (1.0f / 3.0f);
        EXPECT_NEAR(f.heightAt(centre.x, centre.z), centre.y, 1e-3f) << "triangle " << i / 3;
    }
    EXPECT_NEAR(f.heightAt(-100, -100), f.origin.y + f.at(0, 0), 1e-5f);  // clamped to the edge
    EXPECT_GT(f.normalAt(0, 0).y, 0.0f);
}

TEST(Noise, SmoothBoundedAndRepeatable) {
    for (float x = -5; x < 5; x += 0.37f) {
        float v = valueNoise(x, x * 0.5f, 9);
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 1.0f);
        EXPECT_EQ(v, valueNoise(x, x * 0.5f, 9));
        EXPECT_LT(std::abs(valueNoise(x + 0.01f, x * 0.5f, 9) - v), 0.1f);
    }
    EXPECT_NE(valueNoise(1.5f, 2.5f, 1), valueNoise(1.5f, 2.5f, 2));
}

}  // namespace
}  // namespace engine::meshes
