#include "game/menu/SmoothFollowMenu.h"

#include "engine/core/registry.h"

namespace game {

// Placeholder bodies: the menu components are being written.
void SmoothFollowMenu::fixedUpdate() {}
void SmoothFollowMenu::lateUpdate() {}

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
