#pragma once
// Hands the car's own view points to the vehicle camera when the car starts:
// the in-car view at the driver's eyes and the bonnet view, which differ from
// a low hypercar to a tall pickup.

#include "engine/core/object.h"

namespace game::world {

class CarViewPoints : public engine::Component {
public:
    engine::ObjectRef driverSeat;  // its place in the car is the in-car view
    engine::ObjectRef bonnet;      // and the bonnet view

    void start() override;
};

}  // namespace game::world
