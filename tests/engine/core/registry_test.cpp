// Fields registered through an accessor into data a component holds: read,
// written and copied as member fields are.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/registry.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {

// A plain struct, not a component, so its members can be registered only through the component
// that holds it.
struct Gearbox {
    float finalDrive = 3;
    std::vector<float> ratios{3, 2};
    Vec3 offset{};
};

class GearboxHolder : public Component {
public:
    Gearbox box;
};

}  // namespace

PURSUIT_COMPONENT(GearboxHolder) {
    // The accessor must return a reference, hence the auto&. Without it the lambda would hand back
    // a copy, and writes would never reach the box.
    t.nestedField(
        "finalDrive", [](GearboxHolder & h) -> auto& { return h.box.finalDrive; });
    t.nestedField(
        "ratios", [](GearboxHolder & h) -> auto& { return h.box.ratios; });
    t.nestedField(
        "offset", [](GearboxHolder & h) -> auto& { return h.box.offset; });
}

TEST(Registry, NestedFieldsAreReadWrittenAndCopiedLikeMembers) {
    Runtime rt;
    rt.loadSceneNow("registry", [](Scene&) {});
    const TypeInfo* info = registry::of<GearboxHolder>();
    ASSERT_NE(info, nullptr);
    const FieldInfo* drive = info->findField("finalDrive");
    const FieldInfo* ratios = info->findField("ratios");
    const FieldInfo* offset = info->findField("offset");
    ASSERT_TRUE(drive && ratios && offset);
    // The kinds follow from the type that each accessor refers to, just as for a direct member.
    EXPECT_EQ(drive->kind, FieldKind::Float);
    EXPECT_EQ(ratios->kind, FieldKind::List);
    EXPECT_EQ(ratios->elementKind, FieldKind::Float);
    EXPECT_EQ(offset->kind, FieldKind::Vec3);
    EXPECT_TRUE(drive->persistent && ratios->persistent && offset->persistent);

    auto* a = GameObject::create("A")->addComponent<GearboxHolder>();
    a->box = {4.1f, {3.5f, 2.0f, 1.2f, 0.9f}, {0, 1, 2}};
    auto* b = GameObject::create("B")->addComponent<GearboxHolder>();
    // The last argument maps object references from source to copy. There are none here, so it
    // returns its input.
    copyFields(*a, *b, [](Object* o) { return o; });
    EXPECT_FLOAT_EQ(b->box.finalDrive, 4.1f);
    EXPECT_EQ(b->box.ratios, a->box.ratios);  // the list grew to the template's length
    EXPECT_EQ(b->box.offset, Vec3(0, 1, 2));

    EXPECT_TRUE(drive->set(*b, 5));  // an int where a float is wanted, as scene files give it
    EXPECT_FLOAT_EQ(std::get<float>(drive->get(*b)), 5.0f);
    EXPECT_FALSE(drive->set(*b, std::string("fast")));
    // Cuts the list from four entries to {3.5, 2}; writing 1.5 at index 1 then gives the result
    // checked below.
    ratios->resize(*b, 2);
    EXPECT_TRUE(ratios->setAt(*b, 1, 1.5f));
    EXPECT_FALSE(ratios->setAt(*b, 2, 1.0f));  // beyond the end
    EXPECT_EQ(b->box.ratios, (std::vector<float>{3.5f, 1.5f}));
    EXPECT_EQ(ratios->size(*b), 2u);
    EXPECT_FLOAT_EQ(std::get<float>(ratios->getAt(*b, 0)), 3.5f);
    // Reading past the end yields an empty value instead of failing, so callers must check for
    // monostate before they use it.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ratios->getAt(*b, 5)));
}
