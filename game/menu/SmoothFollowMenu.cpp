/*
 * Places the camera in two stages: the fixed step samples the target's yaw and height into the
 * wanted values, and the late step eases the camera towards them. Without a target both stages
 * leave everything as it is.
 */
#include "game/menu/SmoothFollowMenu.h"

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"

namespace game {

void SmoothFollowMenu::fixedUpdate() {
    engine::Transform* t = target.get();
    if (!t) return;
    wantedRotationAngle = t->eulerAngles().y;
    wantedHeight = t->position().y + height;
}

// Eases round behind the target and up to the wanted height, then looks at it.
void SmoothFollowMenu::lateUpdate() {
    engine::Transform* t = target.get();
    if (!t) return;
    const float dt = engine::Time::deltaTime();
    // The factor is the share of the remaining angle closed this frame: damping 3 at 0.02 s closes
    // 6 percent, and damping 0 keeps the current yaw.
    const float yaw = engine::mathf::lerpAngle(transform().eulerAngles().y, wantedRotationAngle, rotationDamping * dt);
    const float y = engine::mathf::lerp(transform().position().y, wantedHeight, heightDamping * dt);
    engine::Vec3 p = t->position() - engine::Quat::euler(0, yaw, 0) * engine::Vec3::forward() * distance;
    p.y = y;
    transform().setPosition(p);
    // Must follow the move, since the viewing direction depends on the new position.
    transform().lookAt(*t);
}

PURSUIT_COMPONENT(SmoothFollowMenu) {
    t.field("target", &SmoothFollowMenu::target);
    t.field("distance", &SmoothFollowMenu::distance);
    t.field("height", &SmoothFollowMenu::height);
    t.field("rotationDamping", &SmoothFollowMenu::rotationDamping);
    t.field("heightDamping", &SmoothFollowMenu::heightDamping);
    t.field("wantedRotationAngle", &SmoothFollowMenu::wantedRotationAngle);
    t.field("wantedHeight", &SmoothFollowMenu::wantedHeight);
}

}  // namespace game
