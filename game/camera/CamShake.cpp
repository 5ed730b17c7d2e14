/*
 * Jitters a camera by a random offset while shakeDuration runs down, then puts it back. onEnable
 * stores the local position that update works around, so awake must first have settled which
 * transform to use.
 */
#include "game/camera/CamShake.h"

#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"

namespace game {

void CamShake::awake() {
    if (!camTransform) camTransform = &transform();
}

void CamShake::onEnable() {
    if (const engine::Transform* cam = camTransform.get()) originalPos = cam->localPosition();
}

void CamShake::update() {
    engine::Transform* cam = camTransform.get();
    if (!cam) return;
    if (shakeDuration > 0) {
        // Offsetting from originalPos, not from the current position, keeps the jitter from
        // drifting away over many frames.
        cam->setLocalPosition(originalPos + engine::Random::insideUnitSphere() * shakeAmount);
        shakeDuration -= engine::Time::deltaTime() * decreaseFactor;
    } else {
        shakeDuration = 0;
        cam->setLocalPosition(originalPos);
    }
}

PURSUIT_COMPONENT(CamShake) {
    t.field("camTransform", &CamShake::camTransform);
    t.field("shakeDuration", &CamShake::shakeDuration);
    t.field("shakeAmount", &CamShake::shakeAmount);
    t.field("decreaseFactor", &CamShake::decreaseFactor);
    t.field("originalPos", &CamShake::originalPos);
}

}  // namespace game
