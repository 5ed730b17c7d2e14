#pragma once
// A search of the scene by tag walks every object, and the drivers ask every
// frame: a lookup keeps what it found and searches again only when that is
// gone, switched off or retagged, or after a while in case another came first.

#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace game::autopilot {

class TagLookup {
public:
    static constexpr float kLookAgainAfter = 0.5f;  // seconds of unscaled time

    explicit TagLookup(std::string tag) : tag_(std::move(tag)) {}

    engine::GameObject* get() {
        const float now = engine::Time::unscaledTime();
        engine::GameObject* go = found_.get();
        if (!go || go->isDestroying() || !go->activeInHierarchy() || go->tag() != tag_ ||
            now - lookedAt_ >= kLookAgainAfter || now < lookedAt_) {
            go = engine::findWithTag(tag_);
            found_ = go;
            lookedAt_ = now;
        }
        return go;
    }

private:
    std::string tag_;
    engine::Ref<engine::GameObject> found_;
    float lookedAt_ = 0;
};

// The same for the first enabled component of a type.
template <class T>
class TypeLookup {
public:
    T* get() {
        const float now = engine::Time::unscaledTime();
        T* c = found_.get();
        if (!c || c->gameObject().isDestroying() || !c->isActiveAndEnabled() ||
            now - lookedAt_ >= TagLookup::kLookAgainAfter || now < lookedAt_) {
            c = engine::findObjectOfType<T>();
            found_ = c;
            lookedAt_ = now;
        }
        return c;
    }

private:
    engine::Ref<T> found_;
    float lookedAt_ = 0;
};

}  // namespace game::autopilot
