#pragma once
// The turntable outside the garage shows the car the player drives: the one
// saved as selected, not the first model nor the last one browsed (a locked
// car under "Your patrol car is ready" would promise what is not there).
// While the garage is open, MainMenu shows the browsed car itself.

#include <vector>

#include "engine/core/object.h"

namespace game {

class ShowroomCar : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> cars;  // the models, in the garage's order
    engine::Ref<engine::GameObject> garagePanel;        // while it shows, the garage decides

    void start() override;
    void lateUpdate() override;

private:
    void showSelected();
};

}  // namespace game
