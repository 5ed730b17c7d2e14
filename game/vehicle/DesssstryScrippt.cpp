/*
 * Schedules DelayFalse by its registered name when enabled; that call destroys the whole object,
 * not just this component.
 */
#include "game/vehicle/DesssstryScrippt.h"

#include "engine/core/registry.h"

namespace game {

void DesssstryScrippt::onEnable() { invoke("DelayFalse", 8.0f); }

void DesssstryScrippt::DelayFalse() { engine::destroy(&gameObject()); }

PURSUIT_COMPONENT(DesssstryScrippt) { t.method("DelayFalse", &DesssstryScrippt::DelayFalse); }

}  // namespace game
