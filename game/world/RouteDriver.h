#pragma once
// Steers a car through its AI driver along a route of points, as fast as its
// bends allow up to a top speed; once the chase's health bar is empty it
// brakes to a stop. A car that sticks fast (against a wall, on its roof) is
// put back on the route after a few seconds.

#include <vector>

#include "engine/core/object.h"

namespace engine {
class Image;
}

namespace game::world {

class RouteDriver : public engine::Component {
public:
    engine::ObjectRef route;               // its children are the points, in order round a loop
    engine::Ref<engine::Image> healthBar;  // the chase is over when its fill is 0
    float topSpeedKmh = 110;
    float cornerGrip = 7.5f;  // m/s² of sideways pull it dares in a bend
    float lookAhead = 12;     // metres, plus a share of the speed
    int startIndex = 0;

    void start() override;
    void fixedUpdate() override;

private:
    engine::Vec3 point(int i) const;
    std::vector<engine::Vec3> points_;
    int next_ = 0;
    float stuck_ = 0;
};

// Slows the car its spline carries to a halt once the health bar is empty.
class CaughtStop : public engine::Component {
public:
    engine::Ref<engine::Image> healthBar;
    engine::ObjectRef brakeLight;
    void fixedUpdate() override;
};

}  // namespace game::world
