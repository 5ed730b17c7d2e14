#pragma once
// A bare scene for the staged movers, spinners and flashers: components are
// made by their registered names and their fields set by name, as a scene
// file does.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/registry.h"
#include "engine/core/runtime.h"

namespace game::test {

inline constexpr float kFrame = 1.0f / 60.0f;

struct AnimationScene {
    engine::Runtime rt;

    explicit AnimationScene(engine::RuntimeConfig config = {}) : rt(config) {
        rt.loadSceneNow("staging", [](engine::Scene&) {});
    }

    // Frames of `dt` until `seconds` have passed.
    void run(float seconds, float dt = kFrame) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) rt.frame(dt);
    }

    static engine::GameObject* object(const std::string& name, engine::Vec3 position = {}) {
        engine::GameObject* go = engine::GameObject::create(name);
        go->transform().setPosition(position);
        return go;
    }

    static engine::Component* add(engine::GameObject* go, const std::string& type) {
        engine::Component* c = go->addComponent(type);
        EXPECT_NE(c, nullptr) << type;
        return c;
    }

    static void set(engine::Component& c, const std::string& field, const engine::FieldValue& value) {
        const engine::FieldInfo* f = c.typeInfo()->findField(field);
        ASSERT_NE(f, nullptr) << c.typeName() << "." << field;
        ASSERT_TRUE(f->set(c, value)) << c.typeName() << "." << field;
    }

    template <class T>
    static T get(const engine::Component& c, const std::string& field) {
        const engine::FieldInfo* f = c.typeInfo()->findField(field);
        EXPECT_NE(f, nullptr) << c.typeName() << "." << field;
        if (!f) return T{};
        const engine::FieldValue v = f->get(c);
        const T* p = std::get_if<T>(&v);
        EXPECT_NE(p, nullptr) << c.typeName() << "." << field;
        return p ? *p : T{};
    }
};

inline engine::Object* ref(engine::Object* o) { return o; }

}  // namespace game::test
