/*
 * Starts a runtime, creates one root object and checks that it counts as active in the hierarchy.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

TEST(Smoke, CreatesObject) {
    engine::Runtime rt;
    auto* go = engine::GameObject::create("A");
    EXPECT_TRUE(go->activeInHierarchy());
}
