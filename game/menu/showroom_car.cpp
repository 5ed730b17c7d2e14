/*
 * Activates the model at the saved index and deactivates the others, at start and in every late
 * update, so a new selection shows without a call from the garage.
 */
#include "game/menu/showroom_car.h"

#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "game/state/keys.h"

namespace game {

void ShowroomCar::start() { showSelected(); }

void ShowroomCar::lateUpdate() { showSelected(); }

void ShowroomCar::showSelected() {
    // Without this return the next late update would undo the model browsed in the garage.
    if (engine::GameObject* panel = garagePanel.get(); panel && panel->activeSelf()) return;
    const int selected = engine::Prefs::getInt(keys::CarSelDB);
    if (selected < 0 || selected >= static_cast<int>(cars.size())) return;  // a damaged key: leave the models be
    for (size_t i = 0; i < cars.size(); ++i)
        if (engine::GameObject* car = cars[i].get()) car->setActive(static_cast<int>(i) == selected);
}

PURSUIT_COMPONENT(ShowroomCar) {
    t.field("cars", &ShowroomCar::cars);
    t.field("garagePanel", &ShowroomCar::garagePanel);
}

}  // namespace game
