#pragma once
// A menu scene built in code: one MainMenu on an object with an audio source,
// and one object for every reference it holds, named after the field (a text
// or an image where the field wants one). Preferences are in memory and the
// platform facts are the tests' defaults.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/MainMenu.h"

namespace menu_test {

constexpr float kFrame = 1.0f / 60;

// Builds every object a component refers to, by the component's registered fields.
inline std::map<std::string, engine::GameObject*> fillReferences(engine::Component& c) {
    std::map<std::string, engine::GameObject*> made;
    for (const engine::FieldInfo* f : c.typeInfo()->allFields()) {
        engine::GameObject* go = nullptr;
        if (f->kind == engine::FieldKind::Object) {
            go = engine::GameObject::create(f->name);
            f->set(c, static_cast<engine::Object*>(go));
        } else if (f->kind == engine::FieldKind::Component) {
            go = engine::GameObject::create(f->name);
            engine::Component* target = nullptr;
            if (f->refComponent == typeid(engine::Text)) target = go->addComponent<engine::Text>();
            if (f->refComponent == typeid(engine::Image)) target = go->addComponent<engine::Image>();
            if (target) f->set(c, static_cast<engine::Object*>(target));
        } else if (f->kind == engine::FieldKind::Asset) {
            std::shared_ptr<engine::Asset> asset;
            if (f->refType == "AudioClip") asset = std::make_shared<engine::AudioClip>();
            if (f->refType == "Sprite") asset = std::make_shared<engine::Sprite>();
            if (asset) {
                asset->path = f->name;
                f->set(c, asset);
            }
        }
        if (go) made[f->name] = go;
    }
    return made;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::platform::resetForTests();
        engine::Input::reset();
        rt.addSubsystem<engine::InputSubsystem>();
    }
    void TearDown() override { engine::Input::reset(); }

    // A fresh start for one row of a table: an empty store and default platform facts.
    void newRow() {
        prefs.reset();
        prefs = std::make_unique<engine::ScopedPrefsStore>();
        engine::platform::resetForTests();
    }
    engine::PrefsStore& store() { return prefs->store(); }

    // Builds the menu scene; `extra` adds more objects to it. Runs no frame.
    void buildMenu(const std::function<void()>& extra = {}) {
        rt.loadSceneNow(
            "menu",
            [&](engine::Scene&) {
                engine::GameObject* root = engine::GameObject::create("MenuController");
                source = root->addComponent<engine::AudioSource>();
                menu = root->addComponent<game::MainMenu>();
                objects = fillReferences(*menu);
                if (extra) extra();
            },
            1);
    }

    engine::GameObject* obj(const std::string& field) const {
        auto it = objects.find(field);
        EXPECT_NE(it, objects.end()) << field;
        return it == objects.end() ? nullptr : it->second;
    }
    bool active(const std::string& field) const { return obj(field)->activeSelf(); }
    engine::Text& text(const std::string& field) const { return *obj(field)->getComponent<engine::Text>(); }
    engine::Image& image(const std::string& field) const { return *obj(field)->getComponent<engine::Image>(); }
    // Presses a handler by its registered name, as a button does.
    void press(const std::string& handler) { ASSERT_TRUE(menu->callMethod(handler)) << handler; }
    int clicks() const { return source->oneShotCount(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }

    std::unique_ptr<engine::ScopedPrefsStore> prefs = std::make_unique<engine::ScopedPrefsStore>();  // outlives rt
    engine::Runtime rt;
    game::MainMenu* menu = nullptr;
    engine::AudioSource* source = nullptr;
    std::map<std::string, engine::GameObject*> objects;
};

}  // namespace menu_test
