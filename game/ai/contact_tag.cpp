/*
 * Prefers the tag of the hit body's object, else the collision's own tag.
 */
#include "game/ai/contact_tag.h"

namespace game::ai {

const std::string& bodyTag(const engine::Collision& collision) {
    if (const engine::Component* body = collision.rigidbody.get()) return body->gameObject().tag();
    return collision.tag();
}

}  // namespace game::ai
