#include "game/level/NOSControllerzz.h"

#include "engine/core/registry.h"

namespace game {

// Placeholder bodies: the nitro controller's behaviour is being written.
void NOSControllerzz::start() {}
void NOSControllerzz::update() {}
void NOSControllerzz::onDisable() {}
void NOSControllerzz::Initialise() {}
void NOSControllerzz::InitialiseNos() {}
void NOSControllerzz::NOSbtn_Clickk() {}

PURSUIT_COMPONENT(NOSControllerzz) {
    t.field("carFlames", &NOSControllerzz::carFlames);
    t.field("SpeedBlurr", &NOSControllerzz::SpeedBlurr);
    t.field("NosImage", &NOSControllerzz::NosImage);
    t.field("NosBool", &NOSControllerzz::NosBool);
    t.field("FillBool", &NOSControllerzz::FillBool);
    t.method("NOSbtn_Clickk", &NOSControllerzz::NOSbtn_Clickk);
}

}  // namespace game
