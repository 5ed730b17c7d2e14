/*
 * Reads the stored graphics level once, at start, and sets the shadow mode of the linked light
 * from it.
 */
#include "game/environment/SetShadowSettt.h"

#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light.h"
#include "game/state/keys.h"

namespace game {
namespace {

constexpr int kHigh = 2;
constexpr int kUltra = 3;

}  // namespace

void SetShadowSettt::start() {
    engine::Light* light = DirectinlaLighttt.get();
    if (!light) return;
    const int level = engine::Prefs::getInt(keys::GraphicSet);
    // This goes by the stored choice, not by the quality level, which GameManagerzz may have
    // lowered to 0 to suit the device's memory.
    light->shadows = level == kHigh || level == kUltra ? engine::LightShadows::Hard : engine::LightShadows::None;
}

PURSUIT_COMPONENT(SetShadowSettt) { t.field("DirectinlaLighttt", &SetShadowSettt::DirectinlaLighttt); }

}  // namespace game
