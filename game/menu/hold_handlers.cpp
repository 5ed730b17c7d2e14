/*
 * Turns pointer events into one round of press handlers and one of release handlers per hold.
 * onPointerDown fills pointer_, and release(), reached from onPointerUp or onDisable, empties it.
 */
#include "game/menu/hold_handlers.h"

#include "engine/core/registry.h"

namespace game {
namespace {

void callAll(const std::vector<engine::Ref<engine::Component>>& targets, const std::vector<std::string>& methods) {
    // Copies: a handler may change the lists.
    auto t = targets;
    auto m = methods;
    // The shorter list sets the count: three targets with two methods make two calls.
    for (size_t i = 0; i < t.size() && i < m.size(); ++i)
        if (engine::Component* c = t[i].get()) c->callMethod(m[i]);
}

}  // namespace

// A second finger on the surface while one holds it changes nothing.
void HoldHandlers::onPointerDown(const engine::PointerEvent& e) {
    if (pointer_) return;
    pointer_ = e.pointerId;
    callAll(pressTargets, pressMethods);
}

void HoldHandlers::onPointerUp(const engine::PointerEvent& e) {
    if (pointer_ == e.pointerId) release();
}

void HoldHandlers::onDisable() {
    if (pointer_) release();
}

void HoldHandlers::release() {
    // Cleared before the handlers run, so one that hides this surface finds no hold in onDisable
    // and release does not run twice.
    pointer_.reset();
    callAll(releaseTargets, releaseMethods);
}

PURSUIT_COMPONENT(HoldHandlers) {
    t.field("pressTargets", &HoldHandlers::pressTargets);
    t.field("pressMethods", &HoldHandlers::pressMethods);
    t.field("releaseTargets", &HoldHandlers::releaseTargets);
    t.field("releaseMethods", &HoldHandlers::releaseMethods);
}

}  // namespace game
