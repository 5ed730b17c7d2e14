// What a view draws: grouping into instanced draws, culling by the view and
// the draw distance, and static batches that stay right when members change.

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_registry.h"

namespace engine::render {
namespace {

// Fixture whose tests add renderers to the scene, build static batches where they need them, and
// gather a view into list. Meshes and materials are shared by pointer, so that many objects can
// fall into one group.
class DrawListTest : public ::testing::Test {
protected:
    MeshRenderer* add(Vec3 pos, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, bool isStatic = false) {
        GameObject* go = GameObject::create("Thing");
        go->transform().setPosition(pos);
        auto* r = go->addComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = std::move(mat);
        r->isStatic = isStatic;
        return r;
    }
    // A camera at the origin looking along +z, 60 degrees, 16:9.
    ViewInfo view(float maxDistance = 1000) const {
        ViewInfo v;
        v.eye = {};
        v.frustum = Frustum(Mat4::perspective(60, 16.0f / 9, 0.3f, 1000) * Mat4::view({}, Quat::identity()));
        // The frustum's far plane stays at 1000 whatever is passed in, so a smaller maxDistance
        // tests the distance limit on its own.
        v.maxDistance = maxDistance;
        return v;
    }
    // An opaque group stands for count objects, while the transparent list has one entry per
    // object.
    int drawnObjects(const DrawList& l) const {
        int n = 0;
        for (const auto& g : l.opaque) n += static_cast<int>(g.count);
        return n + static_cast<int>(l.transparent.size());
    }

    // Declared first, so the runtime exists before the members below are made and is destroyed
    // after them.
    Runtime rt;
    std::shared_ptr<Mesh> cube = meshes::box();
    std::shared_ptr<Mesh> ball = meshes::sphere();
    std::shared_ptr<Material> red = std::make_shared<Material>(), blue = std::make_shared<Material>();
    StaticBatches statics;
    DrawList list;
};

TEST_F(DrawListTest, OneInstancedGroupPerMeshAndMaterial) {
    for (int i = 0; i < 100; ++i)
        add({static_cast<float>(i % 10) - 5, 0, 10.0f + static_cast<float>(i / 10)}, cube, red);
    for (int i = 0; i < 20; ++i) add({static_cast<float>(i) - 10, 2, 20}, ball, red);
    for (int i = 0; i < 5; ++i) add({static_cast<float>(i), -2, 15}, cube, blue);
    gather(view(), statics, list);
    EXPECT_EQ(list.opaque.size(), 3u);
    EXPECT_EQ(drawnObjects(list), 125);
    EXPECT_EQ(list.instances.size(), 125u);
    // Element (1, 3) of an instance matrix is its y translation. The three sets were placed at
    // heights 0, 2 and -2, so an instance in the wrong group's range shows up here.
    for (const DrawGroup& g : list.opaque)
        for (uint32_t k = g.first; k < g.first + g.count; ++k)
            EXPECT_EQ(list.instances[k].at(1, 3), g.mesh == ball ? 2.0f : g.material == blue ? -2.0f : 0.0f);
}

TEST_F(DrawListTest, LeavesOutWhatIsBehindOffToTheSideOrTooFar) {
    add({0, 0, 10}, cube, red);   // seen
    add({0, 0, -10}, cube, red);  // behind
    add({60, 0, 10}, cube, red);  // far off to the side
    add({0, 0, 300}, cube, red);  // past the draw distance
    MeshRenderer* hidden = add({1, 0, 10}, cube, red);
    // This cube stands in plain view; only its layer, taken out of the mask below, keeps it from
    // being drawn.
    hidden->gameObject().layer = 3;
    ViewInfo v = view(200);
    v.cullingMask = ~(1 << 3);
    gather(v, statics, list);
    EXPECT_EQ(drawnObjects(list), 1);
    // Behind, off to the side and too far make 3. The cube on the masked layer is left out without
    // being counted as culled.
    EXPECT_EQ(list.culled, 3);
    // A renderer that is switched off is not drawn at all.
    RenderRegistry::renderers().front().renderer->setEnabled(false);
    gather(v, statics, list);
    // Reaches 0 only if the renderer switched off was the first cube, the single one seen before.
    EXPECT_EQ(drawnObjects(list), 0);
}

TEST_F(DrawListTest, TransparentObjectsFarToNear) {
    auto glass = std::make_shared<Material>();
    glass->transparent = true;
    // Added at 10, 30 and 20, an order that is neither rising nor falling, so the order of adding
    // cannot pass for sorting.
    add({0, 0, 10}, cube, glass);
    add({0, 0, 30}, cube, glass);
    add({0, 0, 20}, cube, glass);
    gather(view(), statics, list);
    ASSERT_EQ(list.transparent.size(), 3u);
    EXPECT_GT(list.transparent[0].distance, list.transparent[1].distance);
    EXPECT_GT(list.transparent[1].distance, list.transparent[2].distance);
}

TEST_F(DrawListTest, OpaqueGroupsNearToFarEachWithTheBoxOfAllItsCopies) {
    // Drawn near to far, hidden pixels fail the depth test before they are shaded.
    add({0, 0, 40}, ball, blue);
    add({0, 0, 12}, cube, red);
    add({30, 0, 80}, cube, red);  // the same group as the cube at 12 m
    add({0, 0, 25}, ball, red);
    add({0, -5, 60}, meshes::plane({40, 40}), red, true);
    statics.build(rt.activeScene());
    gather(view(), statics, list);
    ASSERT_EQ(list.opaque.size(), 4u);
    for (size_t i = 1; i < list.opaque.size(); ++i)
        EXPECT_LE(list.opaque[i - 1].distance, list.opaque[i].distance) << "group " << i;
    EXPECT_NEAR(list.opaque[0].distance, 11.5f, 0.01f) << "the nearest face of the nearest cube";
    const DrawGroup& cubes = list.opaque[0];
    ASSERT_EQ(cubes.count, 2u);
    EXPECT_NEAR(cubes.bounds.min.z, 11.5f, 1e-3f);
    EXPECT_NEAR(cubes.bounds.max.x, 30.5f, 1e-3f) << "the box holds every copy, not just the nearest";
    EXPECT_NEAR(cubes.bounds.max.z, 80.5f, 1e-3f);

    // A shadow view takes the static batches or the rest apart.
    ViewInfo casters = view();
    casters.castersOnly = true;
    casters.casters = ViewInfo::Casters::Static;
    gather(casters, statics, list);
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_TRUE(list.opaque[0].isStatic);
    casters.casters = ViewInfo::Casters::Dynamic;
    gather(casters, statics, list);
    EXPECT_EQ(list.opaque.size(), 3u);
    for (const DrawGroup& g : list.opaque) EXPECT_FALSE(g.isStatic);
}

TEST_F(DrawListTest, StaticRenderersMergeIntoCellBatchesDrawnOnce) {
    for (int i = 0; i < 50; ++i)
        add({static_cast<float>(i % 5), 0, 10.0f + static_cast<float>(i / 5)}, cube, red, true);
    add({0, 0, 12}, cube, red);  // dynamic: drawn on its own
    statics.build(rt.activeScene());
    ASSERT_EQ(statics.batches().size(), 1u);  // one material, one cell
    // The batch has its own copy of the vertices of all 50 static cubes, and the dynamic cube adds
    // none.
    EXPECT_EQ(statics.batches()[0]->mesh->positions.size(), 50 * cube->positions.size());
    gather(view(), statics, list);
    // One batch and one group for the dynamic cube: they stay apart although mesh and material are
    // the same.
    ASSERT_EQ(list.opaque.size(), 2u);
    int staticDraws = 0;
    for (const auto& g : list.opaque) staticDraws += g.isStatic;
    EXPECT_EQ(staticDraws, 1);
    EXPECT_EQ(list.instances.size(), 1u);  // only the dynamic cube
}

TEST_F(DrawListTest, BigStaticMeshesAreCutAlongTheCells) {
    // Has to be set before build, which does the cutting.
    statics.cellSize = 50;
    // 400 / 50 gives 8 cells along each side. The plane has 40 squares per side, each 10 wide, so
    // five of them span a cell.
    add({0, 0, 0}, meshes::plane({400, 400}, 40), red, true);
    statics.build(rt.activeScene());
    EXPECT_EQ(statics.batches().size(), 64u);  // 8 x 8 cells of 50 m
    gather(view(150), statics, list);
    EXPECT_LT(list.opaque.size(), 20u);  // the cells in front, within the distance
    EXPECT_GT(list.opaque.size(), 2u);
}

TEST_F(DrawListTest, AChangedMemberLeavesItsBatch) {
    // Four members in one batch: three change in different ways below, and d stays to show that
    // the rest of the batch survives.
    MeshRenderer* a = add({0, 0, 10}, cube, red, true);
    MeshRenderer* b = add({1, 0, 10}, cube, red, true);
    MeshRenderer* c = add({2, 0, 10}, cube, red, true);
    MeshRenderer* d = add({3, 0, 10}, cube, red, true);
    statics.build(rt.activeScene());
    EXPECT_EQ(statics.validate(), 0);
    a->transform().setPosition({0, 5, 10});  // moved
    b->material = blue;                      // new material
    c->gameObject().setActive(false);        // switched off
    // The result counts the batch and not its members: three of them changed, yet it is 1.
    EXPECT_EQ(statics.validate(), 1);
    ASSERT_EQ(statics.batches().size(), 1u);
    EXPECT_EQ(statics.batches()[0]->mesh->positions.size(), cube->positions.size());  // only d is left
    gather(view(), statics, list);
    EXPECT_EQ(list.instances.size(), 2u);  // a and b on their own, c not at all
    // d is the last member, so the batch has to disappear with it and not stay behind with an
    // empty mesh.
    destroy(&d->gameObject());
    rt.frame(0.01f);
    statics.validate();
    EXPECT_TRUE(statics.batches().empty());
}

TEST_F(DrawListTest, ABatchedSceneThatUnloadsLetsGo) {
    MeshRenderer* a = add({0, 0, 10}, cube, red, true);
    statics.build(rt.activeScene());
    ASSERT_TRUE(RenderRegistry::entry(*a)->batch);
    // The link has two ends. The batch leaves the list, and the renderer's entry must be cleared
    // too, or it would still name a batch that is gone.
    statics.drop(rt.activeScene());
    EXPECT_TRUE(statics.batches().empty());
    EXPECT_FALSE(RenderRegistry::entry(*a)->batch);
}

}  // namespace
}  // namespace engine::render
