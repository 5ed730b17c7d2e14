#pragma once
// Small null-safe steps shared by the level's components: a missing scene
// reference leaves the step undone.

#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

inline void setActive(const engine::ObjectRef& object, bool active) {
    if (engine::GameObject* go = object.get()) go->setActive(active);
}

inline void setText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->text = std::move(text);
}

// The first component of type T on an object that is active as authored, even
// while the scene is still waking up (later objects are not yet active in the
// hierarchy when the first ones are created).
template <class T>
T* findSceneComponent() {
    T* found = nullptr;
    engine::forEachObject(
        [&](engine::GameObject& go) {
            if (go.isTemplate()) return true;
            for (engine::Transform* t = &go.transform(); t; t = t->parent())
                if (!t->gameObject().activeSelf()) return true;
            found = go.getComponent<T>();
            return found == nullptr;
        },
        true);
    return found;
}

}  // namespace game
