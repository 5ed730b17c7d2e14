// Generated meshes: triangles wound counter-clockwise seen from outside (the
// renderer culls the others), normals that agree, sizes that are asked for.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/asset.h"
#include "engine/render/builtin_assets.h"
#include "engine/render/mesh_builder.h"

namespace engine::meshes {
namespace {

// Takes the triangles one by one and compares the face normal with the direction from the centre
// of the bounds, then with a stored normal. This works for convex shapes only, as a hollow could
// have faces that rightly look towards the centre. A failed ASSERT leaves just this helper, and
// the calling test carries on.
void expectClosedAndOutward(const Mesh& m, const char* name) {
    ASSERT_FALSE(m.indices.empty()) << name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << name;
    ASSERT_EQ(m.normals.size(), m.positions.size()) << name;
    Vec3 centre = (m.boundsMin() + m.boundsMax()) * 0.5f;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        Vec3 n = faceNormal(a, b, c);
        // Convex shapes around their centre: the face looks away from it.
        EXPECT_GT(dot(n, (a + b + c) * (1.0f / 3.0f) - centre), 0.0f) << name << " triangle " << i / 3;
        // A positive product means less than 90 degrees apart, so smooth normals that lean away
        // from the flat face still pass.
        EXPECT_GT(dot(n, m.normals[m.indices[i]]), 0.0f) << name << " normal at triangle " << i / 3;
    }
}

TEST(MeshBuilder, PrimitivesAreWoundOutwardAndSized) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        // Full extent on each axis, not half: a cylinder of radius 0.5 is 1 wide in x and z, and a
        // capsule of height 3 measures 3 with its caps included.
        Vec3 size;
    };
    // The round shapes have segment counts that are multiples of four, so that points can lie on
    // both the x and the z axis. With 6 segments one width would be only about 0.87 of the
    // diameter, outside the tolerance.
    const Case cases[] = {
        {"box",
         [] {
             return box({2, 1, 3});
         },
         {2, 1, 3}},
        {"bevelBox",
         [] {
             return bevelBox({2, 1, 3}, 0.2f);
         },
         {2, 1, 3}},
        {"cylinder", [] { return cylinder(0.5f, 2, 12); }, {1, 2, 1}},
        {"flat cylinder", [] { return cylinder(0.5f, 2, 12, true); }, {1, 2, 1}},
        {"sphere", [] { return sphere(1, 16, 12); }, {2, 2, 2}},
        {"capsule", [] { return capsule(0.5f, 3, 12, 8); }, {1, 3, 1}},
        {"cone", [] { return cone(1, 2, 8); }, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        auto m = c.make();
        expectClosedAndOutward(*m, c.name);
        Vec3 size = m->boundsMax() - m->boundsMin();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.size[k], 0.02f) << c.name << " axis " << k;
    }
}

TEST(MeshBuilder, PlaneAndQuadFaceTheirSide) {
    auto p = plane({4, 6}, 3);
    // 3 x 3 squares with 6 indices each make 54: the second argument is the number of squares
    // along each side, also when the sides differ in length.
    EXPECT_EQ(p->indices.size(), 3u * 3 * 6);
    for (size_t i = 0; i < p->indices.size(); i += 3)
        EXPECT_GT(
            faceNormal(p->positions[p->indices[i]], p->positions[p->indices[i + 1]], p->positions[p->indices[i + 2]]).y,
            0.99f);
    auto q = quad({2, 2});
    // A quad faces -z, towards a viewer who looks along +z.
    EXPECT_LT(faceNormal(q->positions[q->indices[0]], q->positions[q->indices[1]], q->positions[q->indices[2]]).z,
              -0.99f);
}

TEST(MeshBuilder, AppendMovesScalesAndKeepsWindingUnderMirroring) {
    auto cube = box();
    // A scale of -1 on one axis reverses the winding, so append has to turn it back; otherwise the
    // outer faces would be the ones culled.
    for (Vec3 s : {Vec3{1, 1, 1}, Vec3{-1, 1, 1}, Vec3{2, 0.5f, 1}}) {
        Mesh merged;
        MeshBuilder(merged).append(*cube, Mat4::trs({5, 0, 0}, Quat::euler(0, 30, 0), s), Color::red());
        EXPECT_EQ(merged.positions.size(), cube->positions.size());
        // The box is centred on the origin and the move is applied last, so turning, scaling and
        // mirroring leave the centre at x 5.
        EXPECT_NEAR(((merged.boundsMin() + merged.boundsMax()) * 0.5f).x, 5.0f, 1e-4f);
        EXPECT_EQ(merged.colors.front(), Color::red());
        Mesh centred = merged;
        for (Vec3& p : centred.positions) p -= Vec3{5, 0, 0};
        expectClosedAndOutward(centred, "appended cube");
    }
}

TEST(MeshBuilder, MeshesWithoutNormalsBecomeFlatFacets) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    m.indices = {0, 1, 2, 0, 2, 3, 0, 2, 7};  // the last triangle names a vertex that is not there
    Mesh flat = flatShaded(m);
    // Two usable triangles with three corners of their own give 6 positions. The third is dropped,
    // because index 7 lies beyond the last vertex, 3.
    EXPECT_EQ(flat.positions.size(), 6u);
    for (Vec3 n : flat.normals) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
}

TEST(BuiltinAssets, NamedMeshesAndMaterialsLoad) {
    for (const char* name : {"builtin:cube", "builtin:sphere", "builtin:cylinder", "builtin:capsule", "builtin:cone",
                             "builtin:plane", "builtin:quad"})
        EXPECT_TRUE(assets::load<Mesh>(name)) << name;
    auto sky = assets::load<Material>("builtin:sky-night");
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->kind, Material::Kind::Sky);
    EXPECT_GT(sky->stars, 0.5f);
    std::string error;
    // The error argument is optional, as the loads above show; when given, it receives a message
    // with the name that failed.
    EXPECT_FALSE(assets::load<Mesh>("builtin:teapot", &error));
    EXPECT_NE(error.find("builtin:teapot"), std::string::npos);
    // Once a factory is added, its name loads like a built-in one, and the prefix need not be
    // "builtin:".
    render::addMeshFactory("city:lamp", [] { return cylinder(0.1f, 5); });
    EXPECT_TRUE(assets::load<Mesh>("city:lamp"));
}

TEST(MaterialFiles, ReadEveryKeyAndNameTheFaultyOne) {
    std::string error;
    auto m = render::parseMaterial(R"({"kind": "Unlit", "color": "#ff000080", "emission": [0.5, 0.4, 0.1],
        "transparent": true, "smoothness": 2, "textureScale": [4, 2], "doubleSided": true})",
                                   "materials/glass.json", error);
    // Stops the test on failure, since m is dereferenced from here on.
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->kind, Material::Kind::Unlit);
    // The last two digits of the colour are its alpha: hexadecimal 80 is 128, and 128 / 255 is
    // about 0.502.
    EXPECT_NEAR(m->color.a, 128 / 255.0f, 1e-4f);
    EXPECT_NEAR(m->emission.g, 0.4f, 1e-6f);
    EXPECT_TRUE(m->transparent && m->doubleSided);
    EXPECT_EQ(m->smoothness, 1.0f);  // clamped
    EXPECT_EQ(m->textureScale, (Vec2{4, 2}));
    // Pairs a faulty text with a piece of the message it must cause. The last text breaks off
    // inside the object and gets the same message as the array, which is valid JSON but not an
    // object.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"kind": "Shiny"})", "'kind'"},
        {R"({"color": "red"})", "'color'"},
        {R"({"color": [1, "x", 0]})", "'color'"},
        {R"({"glow": 1})", "'glow': unknown key"},
        {R"({"texture": "textures/none"})", "'texture'"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"color": )", "not a JSON object"},
    };
    for (auto [text, want] : bad) {
        // The string is shared by all rows, so a message left from the row before could otherwise
        // satisfy the checks below.
        error.clear();
        EXPECT_FALSE(render::parseMaterial(text, "m.json", error)) << text;
        EXPECT_NE(error.find("m.json"), std::string::npos) << error;
        EXPECT_NE(error.find(want), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine::meshes
