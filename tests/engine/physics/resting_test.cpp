// Thin boxes (a road barrier, a plank) dropped onto ground made of big
// triangles, as generated terrain and roads are, come to rest on it: lying
// flat, on an edge or tumbling, from a fall or, swept as continuous bodies,
// thrown down.

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {

using Resting = PhysicsScene;

namespace {

// Flat ground at height 0 over 80 x 80 m in square cells of `cell` metres.
std::shared_ptr<Mesh> flatGrid(float cell) {
    auto mesh = std::make_shared<Mesh>();
    const int n = static_cast<int>(80 / cell);
    for (int r = 0; r <= n; ++r)
        for (int c = 0; c <= n; ++c)
            mesh->positions.push_back({static_cast<float>(c) * cell - 40, 0, static_cast<float>(r) * cell - 40});
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const auto a = static_cast<uint32_t>(r * (n + 1) + c), b = a + 1, d = a + static_cast<uint32_t>(n) + 1,
                       e = d + 1;
            mesh->indices.insert(mesh->indices.end(), {a, d, b, b, d, e});
        }
    return mesh;
}

}  // namespace

TEST_F(Resting, ThinBoxesLandOnBigTrianglesAndHeightFields) {
    struct Ground {
        const char* name;
        float cell;
        bool heightField;
    };
    const Ground grounds[] = {{"mesh of 2 m cells", 2, false},
                              {"mesh of 8 m cells", 8, false},
                              {"one 80 m cell", 80, false},
                              {"height field of 8 m cells", 8, true}};
    for (const Ground& g : grounds) {
        SCOPED_TRACE(g.name);
        auto* ground = GameObject::create("Ground");
        if (g.heightField) {
            // The samples are centred on the object.
            auto* field = ground->addComponent<HeightfieldCollider>();
            field->columns = field->rows = 11;
            field->cellSize = g.cell;
            field->heights.assign(121, 0.0f);
        } else {
            ground->addComponent<MeshCollider>()->mesh = flatGrid(g.cell);
        }
        std::vector<Rigidbody*> boxes;
        int k = 0;
        // Upright, on an edge, nearly and exactly flat, and at odd angles; let go
        // or thrown down as a knocked prop comes down.
        for (float tilt : {0.0f, 33.0f, 60.0f, 71.0f, 80.0f, 90.0f})
            for (float down : {0.0f, 3.0f, 5.0f, 10.0f}) {
                auto* rb = body("Barrier",
                                {-30.0f + 4.0f * static_cast<float>(k % 16), 1.5f,
                                 -30.0f + 5.0f * static_cast<float>(k / 16) + 0.37f * static_cast<float>(k)},
                                15);
                rb->gameObject().getComponent<BoxCollider>()->size = {1.9f, 1.0f, 0.3f};
                rb->setContinuous(true);
                rb->transform().setRotation(Quat::euler(tilt, 0, 0));
                rb->setVelocity({0, -down, 0});
                boxes.push_back(rb);
                ++k;
            }
        steps(150);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Vec3 p = boxes[i]->transform().position();
            // Its centre no lower than half its thickness, less a little sinking in.
            EXPECT_GT(p.y, 0.1f) << "box " << i << " went into the ground to " << p.y;
            destroy(&boxes[i]->gameObject());
        }
        destroy(ground);
        rt.frame(0);
    }
}

}  // namespace physics_test
